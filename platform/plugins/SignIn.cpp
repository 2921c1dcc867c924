/*
 * Answers sign-in queries from the installed backend at each call, caching nothing, and gives
 * false or an empty id when there is none.
 */
#include "platform/plugins/SignIn.h"

namespace platform::plugins {

SignInListener::~SignInListener() {
    SignIn::instance().forget(this);
}

void SignIn::init() {
    if (backend()) backend()->init();
}

bool SignIn::isSignedIn() {
    return backend() && backend()->isSignedIn();
}

void SignIn::signIn() {
    if (backend()) backend()->signIn();
}

std::string SignIn::playerId() {
    return backend() ? backend()->playerId() : std::string();
}

}  // namespace platform::plugins
