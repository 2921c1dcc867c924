/*
 * Keeps the latest push user id in a static, then passes it to the callback if set; the token is
 * ignored.
 */
#include "core/CustomListener.h"

std::string CustomListener::UserID;
void (*CustomListener::update_user_id_fun)(const std::string&) = nullptr;

CustomListener* CustomListener::instance() {
    static auto* listener = new CustomListener();
    return listener;
}

void CustomListener::onPushIds(const std::string& userId, const std::string&) {
    UserID = userId;
    if (update_user_id_fun) update_user_id_fun(UserID);
}
