#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "server/Call.h"

namespace server {

// The content services: design records (objecteffect), events, push keys, coupons, support
// tickets, random boxes and the records of the methods the game never sends.
class ContentMethods {
public:
    explicit ContentMethods(ServerContext& context) : m_context(context) {}

    int objectEffect(Call& call);
    int eventInfos(Call& call);
    int pushData(Call& call);
    int pushInfo(Call& call);
    int couponResult(Call& call);
    int csData(Call& call);
    int randomBoxResult(Call& call);
    int randomBoxInfo(Call& call);
    int messagePush(Call& call);
    // bannerinfos, itemseffect, textinfo, fileinfo: the rows of the records fixture.
    int records(Call& call);

    // The next draws of a box come from this queue of slots (tests); an empty queue draws again.
    void scriptBox(const std::string& box, std::vector<int> slots);
    void clearScripts() { m_scripts.clear(); }

private:
    ServerContext& m_context;
    std::map<std::string, std::deque<int>> m_scripts;
};

}  // namespace server
