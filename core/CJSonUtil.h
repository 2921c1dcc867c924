#pragma once

#include <json/value.h>

#include <string>

// Reads the JSON tables among the app's resources. Stateless.
//
// Get_JSONData takes the file through the engine's resource lookup, drops everything after the last
// "}" and parses the rest with comments allowed. A missing file, a text without "}" or one that does
// not parse logs "error" and gives a null value, in which every lookup below yields its default.
//
// The lookups never throw, whatever the shape of the value: a member of something that is not an
// object, or an element of something that is not an array, reads as null.
class CJSonUtil {
public:
    CJSonUtil() {}
    ~CJSonUtil() {}

    static Json::Value Get_JSONData(std::string file);

    // The same algorithm on a text already in memory (the part after "read the file").
    static Json::Value ParseText(const std::string& text);

    static const Json::Value& Member(const Json::Value& object, const std::string& key);
    static const Json::Value& Element(const Json::Value& array, unsigned index);
    // Members of an object; 0 for anything else.
    static unsigned Count(const Json::Value& value);
    // Elements of an array; 0 for anything else (a table row list that is not an array is empty).
    static unsigned Size(const Json::Value& value);
    // Numbers convert (a fraction is cut off, a number outside the int range gives the default),
    // true and false give 1 and 0; a missing key or any other value gives the default.
    static int GetInt(const Json::Value& object, const std::string& key, int fallback = 0);
    static float GetFloat(const Json::Value& object, const std::string& key, float fallback = 0.0f);
    // Texts as they are, numbers and booleans in their JSON spelling; anything else the default.
    static std::string GetString(const Json::Value& object, const std::string& key,
                                 const std::string& fallback = std::string());
    static int ToInt(const Json::Value& value, int fallback = 0);
};
