#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One record of a design table sent by the server; its values travel in "OBJ_EFFECT".
class ObjectEffect {
public:
    static constexpr int kMissing = -9999;

    ObjectEffect() = default;
    explicit ObjectEffect(const TextMap& row);
    ObjectEffect(const ObjectEffect&) = default;
    ObjectEffect& operator=(const ObjectEffect&) = default;
    virtual ~ObjectEffect();

    int getEffectToInt(const std::string& key) const;             // atoi rules; kMissing when absent
    std::string getEffectToString(const std::string& key) const;  // empty when absent
    // Reads an object data text, cutting only at ", " so that values keep blanks and lone commas.
    static TextMap getEffectHash(const std::string& text);

    std::string OBJ_ID;
    int OBJ_TYPE = 0;
    TextMap effect;
};

}  // namespace Kesto
