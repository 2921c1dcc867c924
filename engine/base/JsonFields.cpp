/*
 * Parses JSON text strictly into an object, then reads its members with type and range checks.
 * parseJson and readJsonFile report through their return value and an error text; JsonFields works
 * on a parsed object and keeps its state in the caller's error string, where any text means
 * failure. Each typed read fetches its value through member(), which also records the key, and
 * writes its output only after the checks pass. finish() comes last, comparing the object's keys
 * with those recorded.
 */
#include "engine/base/JsonFields.h"

#include <json/reader.h>
#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/base/Files.h"

namespace engine {
namespace {

// For error texts: 0.5 and 10 give "0.5..10".
std::string range(float lo, float hi) {
    std::ostringstream out;
    out << lo << ".." << hi;
    return out.str();
}

}  // namespace

bool parseJson(const std::string& text, Json::Value& root, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = false;
    // Otherwise a repeated key would silently replace the earlier value.
    builder["rejectDupKeys"] = true;
    // Text left over after the closing brace is an error too.
    builder["failIfExtra"] = true;
    // The root must be an array or an object; arrays are turned away further down, once parsing
    // has succeeded.
    builder["strictRoot"] = true;
    builder["stackLimit"] = kJsonDepth;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool ok = false;
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {  // the reader throws past its depth limit
        errors = e.what();
        ok = false;
    }
    if (!ok) {
        // jsoncpp writes "* Line 1, Column 20\n  Missing ',' ...\n" per problem: the first one, on
        // one line, says enough for a log line.
        std::istringstream lines(errors);
        // An error text of a single line leaves the second part empty, and the message then ends
        // without a dangling colon.
        std::string where, what;
        std::getline(lines, where);
        std::getline(lines, what);
        auto trim = [](std::string t) {
            std::size_t a = t.find_first_not_of("* \t");
            std::size_t b = t.find_last_not_of(" \t\r");
            return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
        };
        where = trim(where);
        what = trim(what);
        error = "not valid JSON: " + where + (what.empty() ? "" : (where.empty() ? "" : ": ") + what);
        return false;
    }
    if (!root.isObject()) {
        error = "the document must be a JSON object";
        return false;
    }
    return true;
}

bool readJsonFile(const std::string& name, Json::Value& root, std::string& error) {
    std::string path = Files::instance().resolve(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        error = "file not found";
        return false;
    }
    // Checked before reading, so an oversized file is never loaded. A file of exactly
    // kJsonFileBytes still passes.
    if (st.st_size > kJsonFileBytes) {
        error = "file larger than " + std::to_string(kJsonFileBytes) + " bytes";
        return false;
    }
    return parseJson(Files::instance().readText(name), root, error);
}

// The object and the error string are held by reference and must outlive this reader. If error
// already holds text, it is kept and every read here does nothing, so several readers can share
// one string.
JsonFields::JsonFields(const Json::Value& object, std::string path, std::string& error)
    : m_object(object), m_path(std::move(path)), m_error(error) {
    if (!m_object.isObject()) fail("must be an object");
}

bool JsonFields::has(const char* key) const {
    // isMember may only be asked of an object, hence the type test first.
    return m_object.isObject() && m_object.isMember(key);
}

const Json::Value* JsonFields::member(const char* key) {
    // Recorded before the early return, so finish() counts the key as asked for whatever the
    // outcome.
    m_known.insert(key);
    if (!ok() || !has(key)) return nullptr;
    return &m_object[key];
}

void JsonFields::fail(const std::string& what) {
    // Only the first problem is stored; later ones are usually its consequences.
    if (ok()) m_error = (m_path.empty() ? std::string() : m_path + ": ") + what;
}

void JsonFields::failAt(const char* key, const std::string& what) {
    // Path "panel" and key "width" give "panel.width: ...".
    if (ok()) m_error = (m_path.empty() ? std::string() : m_path + ".") + key + ": " + what;
}

bool JsonFields::numberAt(const Json::Value& v, const std::string& where, float& out, float lo, float hi) {
    if (!v.isNumeric() || v.isBool()) {
        failAt(where.c_str(), "must be a number");
        return false;
    }
    double d = v.asDouble();
    // Comparisons with NaN are false, so the range test alone would let it through. The bounds are
    // compared in double, before narrowing to float.
    if (!std::isfinite(d) || d < lo || d > hi) {
        failAt(where.c_str(), "must be within " + range(lo, hi));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

void JsonFields::number(const char* key, float& out, float lo, float hi) {
    if (const Json::Value* v = member(key)) numberAt(*v, key, out, lo, hi);
}

void JsonFields::integer(const char* key, int& out, int lo, int hi) {
    const Json::Value* v = member(key);
    if (!v) return;
    // 3.0 counts as whole; 3.5 does not, and 3000000000 does not fit an int.
    if (!v->isIntegral() || v->isBool() || !v->isInt()) {
        failAt(key, "must be a whole number");
        return;
    }
    int i = v->asInt();
    if (i < lo || i > hi) {
        failAt(key, "must be a whole number within " + std::to_string(lo) + ".." + std::to_string(hi));
        return;
    }
    out = i;
}

void JsonFields::boolean(const char* key, bool& out) {
    const Json::Value* v = member(key);
    if (!v) return;
    if (!v->isBool()) {
        failAt(key, "must be true or false");
        return;
    }
    out = v->asBool();
}

void JsonFields::text(const char* key, std::string& out, bool nonEmpty) {
    const Json::Value* v = member(key);
    if (!v) return;
    if (!v->isString()) {
        failAt(key, "must be a text");
        return;
    }
    std::string s = v->asString();
    if (nonEmpty && s.empty()) {
        failAt(key, "must not be empty");
        return;
    }
    out = std::move(s);
}

void JsonFields::pair(const char* key, Vec2& out, float lo, float hi) {
    const Json::Value* v = member(key);
    if (!v) return;
    if (!v->isArray() || v->size() != 2) {
        failAt(key, "must be a list of two numbers");
        return;
    }
    // Filled first and copied only when both numbers pass, so [1, "x"] leaves out untouched and
    // blames element [1].
    Vec2 p;
    if (numberAt((*v)[0], std::string(key) + "[0]", p.x, lo, hi) &&
        numberAt((*v)[1], std::string(key) + "[1]", p.y, lo, hi))
        out = p;
}

void JsonFields::pairOrNumber(const char* key, Vec2& out, float lo, float hi) {
    const Json::Value* v = member(key);
    if (!v) return;
    if (v->isArray()) {
        // pair() looks the member up again; marking the key twice changes nothing.
        pair(key, out, lo, hi);
        return;
    }
    float both = 0;
    if (numberAt(*v, key, both, lo, hi)) out = Vec2(both, both);
}

void JsonFields::size(const char* key, Size& out, float hi) {
    // Starts from the current size, so an absent or bad member writes the same values back.
    Vec2 p(out.width, out.height);
    pair(key, p, 0, hi);
    out = Size(p.x, p.y);
}

// May leave out partly filled on failure: [10, 20, 300] stores two channels before it fails.
// Callers therefore pass a local array and use it only on true.
bool JsonFields::channels(const char* key, unsigned count, const char* names, std::uint8_t* out) {
    const Json::Value* v = member(key);
    if (!v) return false;
    if (!v->isArray() || v->size() != count) {
        failAt(key, "must be a list of " + std::to_string(count) + " whole numbers (" + names + ")");
        return false;
    }
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value& e = (*v)[i];
        if (!e.isInt() || e.isBool() || e.asInt() < 0 || e.asInt() > 255) {
            failAt(key, "each channel must be a whole number within 0..255");
            return false;
        }
        out[i] = static_cast<std::uint8_t>(e.asInt());
    }
    return true;
}

void JsonFields::color(const char* key, Rgb& out) {
    std::uint8_t c[3];
    if (channels(key, 3, "red, green, blue", c)) out = Rgb(c[0], c[1], c[2]);
}

void JsonFields::color(const char* key, Color4B& out) {
    std::uint8_t c[4];
    if (channels(key, 4, "red, green, blue, alpha", c)) out = Color4B(c[0], c[1], c[2], c[3]);
}

// Call it after all the reads: a key not yet asked for would be reported as unknown. An earlier
// failure also gives false, with its message kept.
bool JsonFields::finish() {
    if (!ok() || !m_object.isObject()) return false;
    for (const std::string& key : m_object.getMemberNames())
        if (!m_known.count(key)) {
            failAt(key.c_str(), "unknown field");
            return false;
        }
    return true;
}

}  // namespace engine
