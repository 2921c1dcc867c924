/*
 * Holds a write's outcome with the object's index and name, apart from the object's data.
 */
#pragma once

#include <string>

#include "kesto/records/TextMap.h"

namespace Kesto {

// The result of one saved-object write.
class ObjectResult {
public:
    ObjectResult() = default;
    explicit ObjectResult(const TextMap& row);
    ObjectResult(const ObjectResult&) = default;
    ObjectResult& operator=(const ObjectResult&) = default;
    virtual ~ObjectResult();

    int error = 0;
    // Filled from the attribute "operator", without the underscore.
    int operator_ = 0;
    int IDX = 0;
    std::string OBJECT_NAME;
};

}  // namespace Kesto
