/*
 * Reads sprite sheets from JSON into one table of frames by name, shared by all sheets. loadSheet
 * checks the file, loads the texture it names, then tests the frames one by one; a bad or repeated
 * frame is logged and skipped while the rest still load. find only searches that table, so a sheet
 * has to be loaded before its frames are asked for.
 */
#include "engine/graphics/SpriteFrames.h"

#include <json/json.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/graphics/Textures.h"

namespace engine {
namespace {

// A JSON array of `count` finite numbers.
bool numbers(const Json::Value& v, unsigned count, float* out) {
    if (!v.isArray() || v.size() != count) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!v[i].isNumeric()) return false;
        double d = v[i].asDouble();
        // Tested as a double, before narrowing to float. On false, `out` may be partly written, so
        // callers must drop its values.
        if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool parse(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::string errors;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // The root must be an object because loadSheet reads it by key, which throws on an array.
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject();
    } catch (const std::exception&) {
        return false;  // nested beyond the reader's limit
    }
}

// The folder part of a resource path, with its separator ("a/b/c.plist" -> "a/b/").
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrames& SpriteFrames::instance() {
    static auto* frames = new SpriteFrames();  // never destroyed: sprites may die at exit
    return *frames;
}

bool SpriteFrames::loadSheet(const std::string& path) {
    // Only sheets that got through to the end are listed here, so one that failed can be tried
    // again.
    if (m_sheets.count(path)) return true;
    Files& files = Files::instance();
    if (path.empty() || !files.exists(path)) {
        writeLog("engine: sprite sheet \"%s\" not found", path.c_str());
        return false;
    }
    Json::Value root;
    if (!parse(files.readText(path), root) || !root["texture"].isString() || !root["frames"].isArray()) {
        writeLog("engine: sprite sheet \"%s\" is not a sheet (needs \"texture\" and \"frames\")",
                 path.c_str());
        return false;
    }
    // The texture's path is relative to the sheet: "ui/a.plist" naming "a.png" loads "ui/a.png".
    std::string texturePath = folderOf(path) + root["texture"].asString();
    Texture* texture = Textures::instance().load(texturePath);
    if (!texture) {
        writeLog("engine: sprite sheet \"%s\": its texture \"%s\" did not load", path.c_str(),
                 texturePath.c_str());
        return false;
    }

    const Json::Value& frames = root["frames"];
    for (Json::ArrayIndex i = 0; i < frames.size(); ++i) {
        static const Json::Value kNone(Json::objectValue);
        const Json::Value& f = frames[i].isObject() ? frames[i] : kNone;  // reads of a non-object would throw
        float rect[4], offset[2] = {0, 0}, original[2];
        std::string name = f["name"].isString() ? f["name"].asString() : std::string();
        bool rotated = f["rotated"].isBool() && f["rotated"].asBool();
        // The order matters: rect holds nothing until numbers() has filled it. On a texture 256
        // wide, x 200 with width 56 just fits, while width 57 drops the frame.
        bool ok = !name.empty() && numbers(f["rect"], 4, rect) && rect[0] >= 0 && rect[1] >= 0 &&
                  rect[2] > 0 && rect[3] > 0 && rect[0] + rect[2] <= texture->size().width &&
                  rect[1] + rect[3] <= texture->size().height;
        // A missing key keeps its default, but one of the wrong type rejects the frame.
        if (ok && f.isMember("rotated") && !f["rotated"].isBool()) ok = false;
        if (ok && f.isMember("offset") && !numbers(f["offset"], 2, offset)) ok = false;
        // The picture's own size: the region's, turned when it lies rotated.
        if (ok) {
            // A rotated region 30 wide and 50 high gives a picture of 50x30. An "originalSize" in
            // the sheet overwrites this.
            original[0] = rotated ? rect[3] : rect[2];
            original[1] = rotated ? rect[2] : rect[3];
        }
        if (ok && f.isMember("originalSize") &&
            (!numbers(f["originalSize"], 2, original) || original[0] <= 0 || original[1] <= 0))
            ok = false;
        if (!ok) {
            writeLog(
                "engine: sprite sheet \"%s\": frame %u (\"%s\") is not a region of its texture: left out",
                path.c_str(), i, name.c_str());
            continue;
        }
        // This catches repeats within one sheet as well as across sheets.
        if (m_frames.count(name)) {
            writeLog("engine: sprite sheet \"%s\": frame \"%s\" is defined already: the first is kept",
                     path.c_str(), name.c_str());
            continue;
        }
        m_frames.emplace(name,
                         SpriteFrame::create(name, texture, Rect(rect[0], rect[1], rect[2], rect[3]), rotated,
                                             Vec2(offset[0], offset[1]), Size(original[0], original[1])));
    }
    // Marked as loaded even if frames were left out, so a second call does not log them again.
    m_sheets.insert(path);
    return true;
}

SpriteFrame* SpriteFrames::find(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) return it->second.get();
    writeLog("engine: sprite frame \"%s\" not found", name.c_str());
    return nullptr;
}

// Both are cleared together: a path left in m_sheets would make loadSheet return true without
// bringing its frames back.
void SpriteFrames::reset() {
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace engine
