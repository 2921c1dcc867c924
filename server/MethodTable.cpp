/*
 * Holds the fixed list of server methods and answers look-ups on it by method name or by service.
 * Both look-ups scan the one table that allMethods builds, so adding a row there is enough to make
 * a method and its service known. findMethod does not look at the service: a caller that must
 * match the two compares the service of the entry it gets.
 */
#include "server/MethodTable.h"

#include <algorithm>

namespace server {

const std::vector<MethodInfo>& allMethods() {
    // Built once, on the first call, and kept until the program ends, so the pointers findMethod
    // returns stay usable. A row without a fourth value takes the default needsSession = true; a
    // method open to callers without a session needs an explicit false.
    static const std::vector<MethodInfo> methods = {
        {"serverversion", "Auth", "", false},
        {"gameinfo", "Auth", "default", false},
        {"login", "Auth", "default", false},
        {"logout", "Auth", "default"},
        {"devicedata", "Auth", "default"},
        {"userdata", "User", "default"},
        {"userinfo", "User", "user"},
        {"userdropout", "User", "default"},
        {"userlogdata", "User", "log"},
        {"userloginfo", "User", "log"},
        {"userfriendsdata", "User", "friend"},
        {"userfriendsinfo", "User", "friend"},
        {"ranksdata", "Rank", "rank"},
        {"ranksinfo", "Rank", "rank"},
        {"rankextra", "Rank", "rank"},
        {"eventinfos", "Event", "event"},
        {"eventresultinfos", "Event", "event"},
        {"bannerinfos", "Event", "banner"},
        {"bannerresult", "Event", "banner"},
        {"messagedata", "Event", "default"},
        {"messageinfos", "Event", "message"},
        {"messageresults", "Event", "message"},
        {"messagepush", "Event", "push"},
        {"itemseffect", "Item", "item"},
        {"itemsdata", "Item", "item"},
        {"itemsinfo", "Item", "item"},
        {"objecteffect", "Item", "object"},
        {"objectdata", "Item", "object"},
        {"objectinfo", "Item", "object"},
        {"textinfo", "Item", "text"},
        {"objecttoitem", "Item", "item"},
        {"itemobjectdata", "Item", "itemobject"},
        {"couponresult", "Event", "item"},
        {"shopinfos", "Shop", "shop"},
        {"shopresult", "Shop", "shop"},
        {"shoploginfos", "Shop", "shoplog"},
        {"pointshopinfo", "Shop", "shop"},
        {"pointshopresult", "Shop", "shop"},
        {"randomboxinfo", "Shop", "box"},
        {"randomboxresult", "Shop", "box"},
        {"teameventinfos", "Team", "team"},
        {"teamdata", "Team", "default"},
        {"teaminfos", "Team", "team"},
        {"teamresults", "Team", "team"},
        {"teamrankinfos", "Team", "team"},
        {"teammemberinfos", "Team", "team"},
        {"csdata", "Event", "cs"},
        {"pushdata", "Push", "push"},
        {"pushinfo", "Push", "push"},
        {"fileinfo", "Info", "file"},
    };
    return methods;
}

const MethodInfo* findMethod(std::string_view name) {
    // Names in the table are distinct, so row order does not change the result; a second row with
    // the same name would never be reached.
    for (const MethodInfo& method : allMethods()) {
        if (method.name == name) return &method;
    }
    return nullptr;
}

// Case counts: "Shop" is known, "shop" is not.
bool isKnownService(std::string_view service) {
    const auto& methods = allMethods();
    return std::any_of(methods.begin(), methods.end(),
                       [&](const MethodInfo& method) { return method.service == service; });
}

}  // namespace server
