/*
 * Fills a file's description from one text row; it copies values and does not fetch or check the
 * file.
 */
#include "kesto/records/FileInfo.h"

namespace Kesto {

FileInfo::FileInfo(const TextMap& row) {
    readField(row, "TYPE", TYPE);
    readField(row, "NAME", NAME);
    readField(row, "VER", VER);
    readField(row, "SIZE", SIZE);
    readField(row, "HASH", HASH);
    readField(row, "URL", URL);
    readField(row, "DESC", DESC);
}

}  // namespace Kesto
