/*
 * Fills an event page from one text row, field by field.
 */
#include "kesto/records/Event.h"

namespace Kesto {

Event::Event(const TextMap& row) {
    readField(row, "IDX", IDX);
    readField(row, "PAGE_URL", PAGE_URL);
    readField(row, "TITLE", TITLE);
}

Event::~Event() = default;

}  // namespace Kesto
