/*
 * Converts a saved object between its row form and a key-to-text map. Numbers are stored as text
 * and parsed again on each read.
 */
#include "kesto/records/BaseObject.h"

#include "kesto/ObjectDataText.h"

namespace Kesto {

BaseObject::~BaseObject() = default;

void BaseObject::setBaseObject(const TextMap& row) {
    readField(row, "OBJECT_TYPE", OBJECT_TYPE);
    readField(row, "OBJECT_NAME", OBJECT_NAME);
    auto it = row.find("OBJECT_DATA");
    // The parsed map replaces the old one whole; without the attribute the old data stays.
    if (it != row.end()) data = getSubData(it->second);
}

void BaseObject::setDataToString(const std::string& key, const std::string& value) {
    // Setting "hp" to "5" and then to "9" leaves "5"; erase the key from data first to change it.
    data.emplace(key, value);
}

void BaseObject::setDataToInt(const std::string& key, int value) {
    data.emplace(key, std::to_string(value));
}

void BaseObject::setDataToLong(const std::string& key, long value) {
    data.emplace(key, std::to_string(value));
}

int BaseObject::getDataToInt(const std::string& key) const {
    auto it = data.find(key);
    // A stored "-9999" reads the same as an absent key.
    return it == data.end() ? kMissing : atoiText(it->second);
}

long BaseObject::getDataToLong(const std::string& key) const {
    auto it = data.find(key);
    return it == data.end() ? kMissing : atolText(it->second);
}

std::string BaseObject::getDataToString(const std::string& key) const {
    return textAt(data, key);
}

TextMap BaseObject::toBaseHashMap() const {
    // These keys match the ones setBaseObject reads.
    return {{"OBJECT_DATA", writeObjectDataText(data)},
            {"OBJECT_TYPE", std::to_string(OBJECT_TYPE)},
            {"OBJECT_NAME", OBJECT_NAME}};
}

TextMap BaseObject::getSubData(const std::string& text) {
    return readObjectDataText(text, ObjectDataCut::EveryCommaAndBlank);
}

}  // namespace Kesto
