/*
 * Copies a friend row into four texts, unconverted; the key's case must match, since the map
 * compares bytes.
 */
#include "kesto/records/UserFriend.h"

namespace Kesto {

UserFriend::UserFriend(const TextMap& row) {
    readField(row, "AUTH_SEQ", AUTH_SEQ);
    readField(row, "login_id", login_id);
    readField(row, "nick_name", nick_name);
    readField(row, "img_url", img_url);
}

UserFriend::~UserFriend() = default;

}  // namespace Kesto
