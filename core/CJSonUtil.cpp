/*
 * Turns a JSON resource into a value tree and reads it without exceptions, whatever shape the data
 * has. Parsing ends in either a full tree or a null value, and Member and Element answer a bad
 * step with one shared null, so lookups can be chained without checks in between. The typed
 * getters all go through Member and then test the type before converting, which is where the
 * caller's fallback comes in.
 */
#include "core/CJSonUtil.h"

#include <json/reader.h>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

// A function-local static gives the lookups something to refer to that outlives every call; a
// temporary would leave their callers with a dangling reference.
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}

}  // namespace

Json::Value CJSonUtil::Get_JSONData(std::string file) {
    return ParseText(engine::Files::instance().readText(file));
}

Json::Value CJSonUtil::ParseText(const std::string& text) {
    // Text such as {"a":1}xyz is cut to {"a":1}. The root has to be an object: [{"a":1}] would
    // lose its closing bracket and fail to parse. Without any "}" the text becomes empty and fails
    // too.
    std::size_t last = text.rfind('}');
    std::string cut = last == std::string::npos ? std::string() : text.substr(0, last + 1);

    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    Json::Value root;
    std::string errors;
    bool ok = false;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        ok = reader->parse(cut.data(), cut.data() + cut.size(), &root, &errors);
    } catch (const std::exception&) {
        // Nesting beyond the reader's depth limit ends in an exception: the table is as broken as
        // one that does not parse.
        ok = false;
    }
    if (!ok) {
        engine::writeLog("error");
        // A fresh null rather than root, which a failed parse may have left partly filled.
        return Json::Value();
    }
    return root;
}

// The result refers into object, so it is valid only as long as object lives unchanged. The type
// test comes first because find expects an object.
const Json::Value& CJSonUtil::Member(const Json::Value& object, const std::string& key) {
    if (!object.isObject()) return nullValue();
    const Json::Value* found = object.find(key.data(), key.data() + key.size());
    return found ? *found : nullValue();
}

const Json::Value& CJSonUtil::Element(const Json::Value& array, unsigned index) {
    if (!array.isArray() || index >= array.size()) return nullValue();
    return array[index];
}

unsigned CJSonUtil::Count(const Json::Value& value) {
    return value.isObject() ? value.size() : 0;
}

unsigned CJSonUtil::Size(const Json::Value& value) {
    return value.isArray() ? value.size() : 0;
}

// The order of the tests matters: isDouble also accepts integers, so one too large for int, such
// as 3000000000, falls through to the range check and gives the fallback.
int CJSonUtil::ToInt(const Json::Value& value, int fallback) {
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isInt()) return value.asInt();
    if (value.isDouble()) {
        double d = value.asDouble();
        // NaN passes both range comparisons below as false and would reach the cast, which is
        // undefined for it.
        if (std::isnan(d)) return fallback;
        // Cut before the range check, so -2.7 gives -2 and 2147483647.9 still fits as 2147483647.
        d = std::trunc(d);
        if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
            d > static_cast<double>(std::numeric_limits<int>::max()))
            return fallback;
        return static_cast<int>(d);
    }
    return fallback;
}

int CJSonUtil::GetInt(const Json::Value& object, const std::string& key, int fallback) {
    return ToInt(Member(object, key), fallback);
}

float CJSonUtil::GetFloat(const Json::Value& object, const std::string& key, float fallback) {
    const Json::Value& value = Member(object, key);
    if (value.isBool()) return value.asBool() ? 1.0f : 0.0f;
    if (value.isNumeric()) {
        double d = value.asDouble();
        // Checked while still a double: 1e39 is finite here but beyond the float range, so it
        // gives the fallback instead of an undefined conversion.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return fallback;
        return static_cast<float>(d);
    }
    return fallback;
}

std::string CJSonUtil::GetString(const Json::Value& object, const std::string& key,
                                 const std::string& fallback) {
    const Json::Value& value = Member(object, key);
    // asString throws on arrays and objects and turns null into an empty text, so only these types
    // may reach it.
    if (value.isString() || value.isNumeric() || value.isBool()) return value.asString();
    return fallback;
}
