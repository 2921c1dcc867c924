/*
 * Fills a banner from one text row, each attribute going to the field of the same name.
 */
#include "kesto/records/Banner.h"

namespace Kesto {

Banner::Banner(const TextMap& row) {
    readField(row, "IDX", IDX);
    readField(row, "BAN_TYPE", BAN_TYPE);
    readField(row, "IMG_URL", IMG_URL);
    readField(row, "LINK_URL", LINK_URL);
    readField(row, "TITLE", TITLE);
}

Banner::~Banner() = default;

}  // namespace Kesto
