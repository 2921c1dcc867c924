/*
 * Goes through a resource folder and lists what is wrong in it, by loading the files with the
 * engine's own loaders. checkResources collects the .plist and .csb files, points the shared Files
 * object at the folder, and runs a Checker over the sheets and particle files first and the
 * layouts second. Checker gathers two kinds of findings in the report: problems it sees itself,
 * and lines the loaders log, which it catches by replacing the log sink for as long as it lives.
 */
#include "engine/layout/ResourceCheck.h"

#include <json/value.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/base/Files.h"
#include "engine/base/JsonFields.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/base/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/graphics/Textures.h"

namespace engine {
namespace {

// The sink captures `this`, so a Checker must stay where it was constructed; a copy would not
// receive the lines and would restore the sink a second time.
class Checker {
public:
    explicit Checker(ResourceReport& report) : m_report(report) {
        m_previousSink = setLogSink([this](const std::string& line) { m_logged.push_back(line); });
    }
    ~Checker() { setLogSink(m_previousSink); }

    void sheetOrParticles(const std::string& file) {
        Json::Value root;
        std::string error;
        if (!readJsonFile(file, root, error)) {
            problem(file, error);
            return;
        }
        // Both kinds share the .plist extension, so the content decides: a "frames" member makes
        // it a sprite sheet, anything else is tried as particles.
        if (root.isMember("frames")) {
            ++m_report.sheets;
            // The general message is for a sheet that fails without a word. If the loader logged a
            // reason, flushLog reports that instead.
            if (!SpriteFrames::instance().loadSheet(file) && m_logged.empty())
                problem(file, "not a sprite sheet");
        } else {
            ++m_report.particleFiles;
            // Loaded only for what the loader logs on the way; the system itself is not looked at.
            Retained<ParticleSystem> p = ParticleSystem::load(file);
        }
        flushLog(file);
    }

    void layout(const std::string& file) {
        ++m_report.layouts;
        LayoutDocument doc;
        std::string error;
        if (!LayoutLoader::read(file, doc, error)) {
            problem(file, error);
            return;
        }
        // node() and picture() name this file in their messages, so it has to be set before they
        // run.
        m_file = file;
        node(doc.root, "root");
        if (doc.timeline) {
            for (const TimelineTrack& t : doc.timeline->tracks)
                for (const TimelineKey& k : t.keys)
                    if (t.property == TrackProperty::Frame)
                        picture(k.picture, "timeline frame " + std::to_string(k.frame));
        }
        flushLog(file);
    }

private:
    void node(const NodeSpec& n, const std::string& where) {
        // Tries all six pictures whatever the node's type, because picture() ignores the empty
        // ones.
        for (const Picture* p : {&n.picture, &n.normal, &n.pressed, &n.disabled, &n.box, &n.mark})
            picture(*p, where);
        if (!n.atlas.empty()) picture(Picture(n.atlas, PictureSource::File), where);
        if (!n.particleFile.empty() && !Files::instance().exists(n.particleFile))
            problem(m_file, where + ": particle file \"" + n.particleFile + "\" not found");
        std::map<std::string, int> names;
        int i = 0;
        for (const NodeSpec& c : n.children) {
            std::string at = where + "/" + (c.name.empty() ? "#" + std::to_string(i) : c.name);
            // Equal to 2, not above 1: three children named "ok" count 1, 2, 3 and give a single
            // message.
            if (!c.name.empty() && ++names[c.name] == 2)
                problem(m_file, where + ": two children named \"" + c.name + "\"");
            node(c, at);
            ++i;
        }
    }

    void picture(const Picture& p, const std::string& where) {
        if (p.empty()) return;
        if (p.source == PictureSource::Frame) {
            if (!SpriteFrames::instance().has(p.name))
                problem(m_file, where + ": frame \"" + p.name + "\" is in no sprite sheet");
            return;
        }
        // Cuts off just what this load logged: with 3 lines before and 5 after, the list goes back
        // to 3, and the message below takes their place.
        std::size_t before = m_logged.size();
        bool loads = Textures::instance().load(p.name) != nullptr;
        m_logged.resize(before);  // said once, below
        if (!loads) problem(m_file, where + ": picture file \"" + p.name + "\" is missing or not a picture");
    }

    void problem(const std::string& file, const std::string& what) {
        m_report.problems.push_back(file + ": " + what);
    }

    // What the loaders said while reading the file counts against it.
    void flushLog(const std::string& file) {
        // rfind with position 0 tests for a prefix. "engine: " is 8 characters long, so "engine:
        // bad sheet" is reported as "bad sheet".
        for (const std::string& line : m_logged)
            problem(file, line.rfind("engine: ", 0) == 0 ? line.substr(8) : line);
        m_logged.clear();
    }

    ResourceReport& m_report;
    LogSink m_previousSink;
    std::vector<std::string> m_logged;
    std::string m_file;
};

}  // namespace

ResourceReport checkResources(const std::string& resDir) {
    ResourceReport report;
    std::error_code ec;
    if (!std::filesystem::is_directory(resDir, ec)) {
        report.problems.push_back(resDir + ": no such folder");
        return report;
    }
    std::vector<std::string> layouts, plists;
    for (auto it = std::filesystem::recursive_directory_iterator(resDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to the folder and with forward slashes, the form in which the loaders are then
        // given the name.
        std::string rel = std::filesystem::relative(it->path(), resDir, ec).generic_string();
        std::string ext = it->path().extension().string();
        if (ext == ".csb") layouts.push_back(rel);
        if (ext == ".plist") plists.push_back(rel);
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(layouts.begin(), layouts.end());
    std::sort(plists.begin(), plists.end());

    Files& files = Files::instance();
    // Root and search folders are shared by the whole program, so they are saved here and put back
    // at the end. Without clearing them, a file missing from resDir could be found in another
    // folder and go unreported.
    std::string root = files.resourceRoot();
    std::vector<std::string> dirs = files.searchDirs();
    files.clearSearchDirs();
    files.setResourceRoot(resDir);
    {
        // The block ends the Checker, and with it the log capture, before the old root and folders
        // return.
        Checker check(report);
        // Sheets first: the layouts' frames come from them.
        for (const std::string& f : plists) check.sheetOrParticles(f);
        for (const std::string& f : layouts) check.layout(f);
    }
    files.setResourceRoot(root);
    for (const std::string& d : dirs) files.addSearchDir(d);
    return report;
}

}  // namespace engine
