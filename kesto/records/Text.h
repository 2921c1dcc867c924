#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One text of the server's text table.
class Text {
public:
    Text() = default;
    explicit Text(const TextMap& row);
    Text(const Text&) = default;
    Text& operator=(const Text&) = default;
    virtual ~Text();

    int TEXT_TYPE = 0;
    int TEXT_ID = 0;
    std::string TEXT;
};

}  // namespace Kesto
