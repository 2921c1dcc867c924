#pragma once

// JobRun: the game's own jobs run from the test opener against the local server in process, with
// the shipped fixtures loaded and an account that is new until the first login. At hand:
//
//   startUp()              runs 0 -> 1 -> 2 (game info, login, start-up load); true when it ended
//                          with LoginState 1 and no error box left open
//   runJob(code)           opens the job's layer and runs frames until it has gone (error boxes are
//                          closed as a player would, up to `boxes` of them); false when it never ended
//   openAt(code, step)     opens a job and puts it on a later step before its first tick (a test
//                          that sets up the state a step reads); then runUntilGone()
//   setServerTime(text)    the server's clock, "yyyy-mm-dd hh:mm:ss" (the game's clock follows at the
//                          next game info; setGameTime sets it at once)
//   mark() / calls(mark)   the server's request log from a mark on, each entry as "method key"
//                          (key: the object type, design table, product, rank type or nothing)
//   control()              the server's test control: addFault(server::FaultRule), sessions, ...
//   boxesClosed            how many error boxes the last runJob closed
//
// The reports of the last job opened are in opener->reports() ("post:1", "netend", "popup:0").

#include <string>
#include <vector>

#include "network/NetworkJobs.h"
#include "server/Clock.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {

class JobRun : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
        InstallJobs();
    }

    static CGlobalData* G() { return CGlobalData::get_Instance(); }

    bool runUntilGone(int boxes = 0, double limit = 120) {
        boxesClosed = 0;
        engine::Node* closing = nullptr;
        const long frames = std::lround(limit / kFrame);
        for (long i = 0; i < frames; ++i) {
            if (layerGone()) return true;
            engine::Node* box = errorBox();
            if (box != nullptr && box != closing) {
                if (boxesClosed >= boxes) return false;
                ++boxesClosed;
                closing = box;  // it may stay on while the job ends
                closeErrorBox();
                continue;
            }
            frame();
        }
        return layerGone();
    }

    bool runJob(int code, int boxes = 0) {
        clearReports();
        open(code);
        return runUntilGone(boxes);
    }

    void openAt(int code, int step) {
        clearReports();
        open(code);
        G()->NetStep = step;
    }

    bool startUp(int boxes = 0) {
        G()->LoginState = 0;
        return runJob(0, boxes) && G()->LoginState == 1;
    }

    void setServerTime(const std::string& when) {
        std::int64_t ms = 0;
        ASSERT_TRUE(server::parseTimestamp(when, ms)) << when;
        serverClock().set(ms);
    }
    static void setGameTime(const std::string& when) {
        G()->ServerTimeMs = CBasicUtil::GetConvertTime(when + ".000");
        G()->DeviceTimeMs = platform::WallClock::nowMs();
    }

    std::size_t mark() { return control().requestLog().entries().size(); }
    std::vector<std::string> calls(std::size_t from = 0) {
        std::vector<std::string> out;
        const std::vector<server::RequestLogEntry> all = control().requestLog().entries();
        for (std::size_t i = from; i < all.size(); ++i) out.push_back(label(all[i]));
        return out;
    }

    // "method key" of one logged request.
    static std::string label(const server::RequestLogEntry& entry) {
        auto param = [&entry](const char* name) {
            auto it = entry.params.find(name);
            return it == entry.params.end() ? std::string() : it->second;
        };
        auto row = [&entry](const char* name) {
            if (entry.rows.empty()) return std::string();
            auto it = entry.rows[0].find(name);
            return it == entry.rows[0].end() ? std::string() : it->second;
        };
        std::string key;
        if (entry.method == "objectinfo" || entry.method == "objecteffect") {
            key = param("value");
        } else if (entry.method == "pointshopresult") {
            key = param("PRODUCT_ID");
        } else if (entry.method == "ranksdata") {
            key = row("ranktype");
        } else if (entry.method == "eventinfos") {
            key = param("category");
        } else if (entry.method == "objectdata" && !entry.rows.empty()) {
            // A row names its object (a fish record by its code); a delete row names only its IDX.
            key = row("operator") + ":" + (row("OBJECT_NAME").empty() ? row("IDX") : row("OBJECT_NAME"));
            if (entry.rows.size() > 1) key += "+" + std::to_string(entry.rows.size() - 1);
        }
        return key.empty() ? entry.method : entry.method + " " + key;
    }

    void clearReports() {
        opener->posts.clear();
        opener->netEnds = 0;
        opener->popupCloses.clear();
        opener->endResults.clear();
    }

    int boxesClosed = 0;
};

}  // namespace network_test
