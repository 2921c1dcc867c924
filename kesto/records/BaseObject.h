#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One saved object of the server's per-account object store. Its data travels in the attribute
// "OBJECT_DATA" as the object data text.
class BaseObject {
public:
    // What the int and long getters give for an absent key, so that callers can tell it from 0.
    static constexpr int kMissing = -9999;

    BaseObject() = default;
    BaseObject(const BaseObject&) = default;
    BaseObject& operator=(const BaseObject&) = default;
    virtual ~BaseObject();

    // "OBJECT_TYPE", "OBJECT_NAME" and "OBJECT_DATA" (which replaces the data map).
    void setBaseObject(const TextMap& row);

    // A key already present keeps its old value.
    void setDataToString(const std::string& key, const std::string& value);
    void setDataToInt(const std::string& key, int value);
    void setDataToLong(const std::string& key, long value);

    int getDataToInt(const std::string& key) const;             // atoi rules; kMissing when absent
    long getDataToLong(const std::string& key) const;           // atol rules; kMissing when absent
    std::string getDataToString(const std::string& key) const;  // empty when absent

    // The row an object write carries: "OBJECT_DATA", "OBJECT_TYPE", "OBJECT_NAME".
    TextMap toBaseHashMap() const;
    // Reads an object data text, cutting at every comma and every blank.
    static TextMap getSubData(const std::string& text);

    int OBJECT_TYPE = 0;
    std::string OBJECT_NAME;
    TextMap data;
};

}  // namespace Kesto
