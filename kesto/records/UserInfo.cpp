/*
 * Copies an account row into five texts; AUTH_TYPE too stays text, so no value is changed by
 * number parsing.
 */
#include "kesto/records/UserInfo.h"

namespace Kesto {

UserInfo::UserInfo(const TextMap& row) {
    readField(row, "AUTH_SEQ", AUTH_SEQ);
    readField(row, "LOGIN_ID", LOGIN_ID);
    readField(row, "NICK_NAME", NICK_NAME);
    readField(row, "IMG_URL", IMG_URL);
    readField(row, "AUTH_TYPE", AUTH_TYPE);
}

UserInfo::~UserInfo() = default;

}  // namespace Kesto
