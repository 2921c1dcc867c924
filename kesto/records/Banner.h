/*
 * Holds a banner as plain values, default-built or read from a row.
 */
#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One banner.
class Banner {
public:
    Banner() = default;
    explicit Banner(const TextMap& row);
    // Declaring copies and the destructor suppresses implicit moves, so moving a Banner copies it.
    Banner(const Banner&) = default;
    Banner& operator=(const Banner&) = default;
    virtual ~Banner();

    int IDX = 0;
    int BAN_TYPE = 0;
    std::string IMG_URL;
    std::string LINK_URL;
    std::string TITLE;
};

}  // namespace Kesto
