#pragma once

#include "server/Call.h"

namespace server {

// userfriendsinfo and userfriendsdata: the session account's ordered friend list. The client
// writes both sides of a friendship itself, logging into the friend's account for the other one,
// so each call changes only the session account's list.
class FriendMethods {
public:
    explicit FriendMethods(ServerContext& context) : m_context(context) {}

    int friendsInfo(Call& call);
    int friendsData(Call& call);

private:
    ServerContext& m_context;
};

}  // namespace server
