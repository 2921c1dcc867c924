#pragma once

#include <string>
#include <utility>
#include <vector>

namespace server {

// The client's second reader, for design records (OBJ_EFFECT): drop the braces, cut only at ", ";
// a piece is key=value at its first "=".
std::vector<std::pair<std::string, std::string>> readDesignEffect(const std::string& text);

// The load-time checks of a design record of a type: braces at the ends, no key holding "=", ", ",
// "{" or "}", no value holding ", " or "=", the key count a multiple of the row width where the
// client reads rows by count, and every key the client reads of the fixed-key types. False with
// the problem.
bool checkDesignRecord(int type, const std::string& id, const std::string& effect, std::string& problem);

}  // namespace server
