#pragma once

#include <map>
#include <string>
#include <vector>

namespace server {

// The object data text that travels in OBJECT_DATA: "{k=v, k=v}" in byte-wise key order.
std::string writeObjectData(const std::map<std::string, std::string>& data);

// The client's first reader: drop the braces, cut at every "," and every blank, drop empty pieces; a
// piece is key=value at its first "=" (no "=": empty key); a repeated key keeps its first value.
// Pieces come back in order so that counts can be checked against what the client will read.
std::vector<std::pair<std::string, std::string>> readObjectData(const std::string& text);

}  // namespace server
