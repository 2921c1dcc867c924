/*
 * Parses a design record's effect text once, at construction, and answers lookups by key from the
 * map.
 */
#include "kesto/records/ObjectEffect.h"

#include "kesto/ObjectDataText.h"

namespace Kesto {

ObjectEffect::ObjectEffect(const TextMap& row) {
    readField(row, "OBJ_ID", OBJ_ID);
    readField(row, "OBJ_TYPE", OBJ_TYPE);
    auto it = row.find("OBJ_EFFECT");
    // Without the attribute the map stays empty, so getEffectToInt gives -9999 for every key.
    if (it != row.end()) effect = getEffectHash(it->second);
}

ObjectEffect::~ObjectEffect() = default;

int ObjectEffect::getEffectToInt(const std::string& key) const {
    auto it = effect.find(key);
    return it == effect.end() ? kMissing : atoiText(it->second);
}

std::string ObjectEffect::getEffectToString(const std::string& key) const {
    return textAt(effect, key);
}

TextMap ObjectEffect::getEffectHash(const std::string& text) {
    // BaseObject cuts its text differently, so the two parsers are not interchangeable.
    return readObjectDataText(text, ObjectDataCut::CommaBlankPairs);
}

}  // namespace Kesto
