#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The codings of the wire: percent coding of attribute values, Base64 (libb64 layout) for level-1
// payloads and AES-128 for level-2 payloads.

// Copies A-Z a-z 0-9 - . and writes every other byte as % and two upper-case hex digits, exactly as
// the client does. Every reply value goes through it: the client entity-unescapes the whole reply
// before parsing, so a raw & or " in a value would restructure the reply.
std::string percentEncode(std::string_view text);
// The same, appended to out.
void percentEncodeTo(std::string& out, std::string_view text);
// %XX (either case) becomes the byte; everything else, + included, is kept.
std::string percentDecode(std::string_view text);

// libb64's encoder: standard alphabet, = padding, a line feed after every 18 complete 3-byte groups
// and one at the end (53 bytes: 72 characters + LF; 54 bytes: 72 characters + LF + LF).
std::string base64Encode(std::string_view bytes);
// libb64's decoder: every character outside the alphabet (line feeds, =) is skipped.
std::string base64Decode(std::string_view text);

// Breaks every "S128/" and "S128*" inside a Base64 text with a line feed after "S128": the client looks
// for those markers over the whole reply before "S064/", and its Base64 decoder skips the line feed.
std::string guardAesMarkers(std::string text);

// AES-128-ECB with PKCS#7 padding; the cipher text travels as upper-case hex digit pairs. The key is
// the 16 characters of the setting. Empty optional on a key of the wrong length, bad hex or bad padding.
std::optional<std::string> aesEncryptHex(std::string_view plain, std::string_view key);
std::optional<std::string> aesDecryptHex(std::string_view hex, std::string_view key);

}  // namespace server
