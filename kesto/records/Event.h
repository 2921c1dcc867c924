/*
 * Holds an event page's index, address and title as plain values.
 */
#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// One event page.
class Event {
public:
    // Needed because the row constructor suppresses the implicit default one.
    Event() = default;
    explicit Event(const TextMap& row);
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event();

    int IDX = 0;
    std::string PAGE_URL;
    std::string TITLE;
};

}  // namespace Kesto
