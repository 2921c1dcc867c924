#pragma once

// The inventory's popups over a test opener, against the local server in process after the title's
// start-up requests, with the game's own jobs. The player's account and the shared stock are the
// test's: PlayerItems() and StockItems() name what they hold before the start-up. At hand: Open<P>()
// puts a popup over the opener as its openers do, Tap(node) touches a node in its middle, Held(id)
// the server's count of the player's item, SharedStock(id) the shared stock's, Settle(node) runs
// frames until no request is out on it, BoxText(screen) and CloseBox(screen) the message box over a
// screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "network/NetworkJobs.h"
#include "scenes/CPopupNoti.h"
#include "tests/network/JobRun.h"

namespace inventory_test {

struct Holding {
    int id;
    int count;
};

class InvenFixture : public network_test::JobRun {
protected:
    void SetUp() override {
        // The test's accounts go in before the shipped ones, which keep any account already there.
        NetworkFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string json = R"({"accounts": [{"admin": true, "nickname": "admin", "items": [)";
        json += ItemList(StockItems());
        json += std::string(R"(]}, {"loginId": ")") + network_test::kPlayerId + R"(", "nickname": "Marlowe", "items": [)";
        json += ItemList(PlayerItems());
        json += R"(], "objects": [)" + PlayerObjects() + "]}]}";
        writeTempFile("inven/accounts.json", json);
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/inven", error)) << error;
        ASSERT_TRUE(m_server->loadFixtures(sourceDir() + "/server/fixtures", error)) << error;
        InstallJobs();
        LoadStartupSpriteSheets();
        setServerTime("2024-05-20 09:30:00");
        ASSERT_TRUE(startUp());
        G()->LanguageCode = "en";
        G()->Load_Language();
        G()->Load_ItemName();
        G()->Load_FishDataString();
        control().requestLog().clear();
        clearReports();
    }

    // What the player holds before the start-up.
    virtual std::vector<Holding> PlayerItems() { return {}; }
    // The player's saved objects before the start-up, as the fixture file's JSON list entries.
    virtual std::string PlayerObjects() { return std::string(); }
    // The shared stock before the start-up.
    virtual std::vector<Holding> StockItems() { return {{1015, 100}, {1016, 100}, {1018, 100}, {1019, 100}}; }

    static std::string ItemList(const std::vector<Holding>& items) {
        std::string out;
        for (const Holding& h : items) {
            if (!out.empty()) out += ", ";
            out += R"({"id": )" + std::to_string(h.id) + R"(, "count": )" + std::to_string(h.count) + "}";
        }
        return out;
    }

    // A popup over the opener as its openers open it (the opener busy, black at the alpha given).
    template <class P>
    P* Open(int alpha = 180, int openerId = network_test::kOpenerId) {
        opener->busy = 1;
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim(alpha));
        popup->SetCreate(network_test::kChannel, openerId, P::kTag);
        opener->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        run(0.5);
        return popup;
    }

    template <class P>
    static P* Child(engine::Node* screen) {
        return screen != nullptr ? dynamic_cast<P*>(screen->childByTag(P::kTag)) : nullptr;
    }

    // A touch in the middle of a node, as a player's finger gives it, then a frame.
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isShown()) << node->name();
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
        frame();
    }

    // The list moved so that the row stands in the middle of its scroll view (as far as it goes),
    // then the node touched.
    void TapInList(engine::ScrollView* view, engine::Node* row, engine::Node* node) {
        ASSERT_NE(view, nullptr);
        ASSERT_NE(row, nullptr);
        engine::Node* inner = view->inner();
        ASSERT_NE(inner, nullptr);
        const float lowest = view->size().height - view->innerSize().height;
        const float y = std::clamp(view->size().height / 2 - row->position().y, std::min(lowest, 0.0f), 0.0f);
        inner->setPosition(inner->position().x, y);
        Tap(node);
    }

    static CPopupNoti* Box(engine::Node* screen) {
        return screen != nullptr ? dynamic_cast<CPopupNoti*>(screen->childByTag(CPopupNoti::kTag)) : nullptr;
    }
    static std::string BoxText(engine::Node* screen) {
        CPopupNoti* box = Box(screen);
        return box && box->GetMessageLabel() ? box->GetMessageLabel()->text() : std::string();
    }
    static std::string Text(int id) { return CBasicUtil::GetLangText(id); }
    void CloseBox(engine::Node* screen) {
        CPopupNoti* box = Box(screen);
        ASSERT_NE(box, nullptr);
        run(0.3);
        Tap(find(box->GetBase(), "Btn_ok"));
        run(0.3);
        ASSERT_EQ(Box(screen), nullptr);
    }

    // Frames until no network layer stands on the node.
    bool Settle(engine::Node* on, double limit = 60) {
        const long frames = std::lround(limit / kFrame);
        for (long i = 0; i < frames; ++i) {
            if (on->childByTag(CNetworkLayer::kTag) == nullptr) return true;
            frame();
        }
        return on->childByTag(CNetworkLayer::kTag) == nullptr;
    }

    int HeldOn(const std::string& loginId, int id) {
        Json::Value account;
        if (!control().inspect(control().accountOf(loginId), account)) return -1;
        for (const Json::Value& item : account["items"])
            if (item["id"].asInt() == id && item["type"].asInt() == 1) return item["count"].asInt();
        return 0;
    }
    int Held(int id) { return HeldOn(network_test::kPlayerId, id); }
    int SharedStock(int id) { return HeldOn(network_test::kAdminId, id); }
    // The requests the server saw since the last look, as "method key".
    std::vector<std::string> Requests() {
        std::vector<std::string> out = calls(0);
        control().requestLog().clear();
        return out;
    }
};

}  // namespace inventory_test
