/*
 * Holds a file's download details as plain values.
 */
#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One downloadable file.
class FileInfo {
public:
    // There is no virtual destructor, so don't delete derived objects through FileInfo.
    FileInfo() = default;
    explicit FileInfo(const TextMap& row);

    int TYPE = 0;
    std::string NAME;
    int VER = 0;
    int SIZE = 0;
    std::string HASH;
    std::string URL;
    std::string DESC;
};

}  // namespace Kesto
