#pragma once

#include <cstdint>
#include <string>

#include "server/Call.h"

namespace server {

struct MailRecord {
    int64_t toSeq = 0;
    int64_t fromSeq = 0;
    std::string text;  // a 4-digit code, then the text
    std::string attr = "1";
    int type = 0;  // 0 from a player, 1 from the game
    int itemType = 1;
    int itemId = 0;
    int itemAttr = 0;
    int64_t itemCount = 0;
    int64_t regMs = 0;
    int64_t endMs = 0;  // 0: no end
};

// The mailbox: messagedata sends, messageinfos lists, messageresults answers (read, delete, take).
class MailMethods {
public:
    explicit MailMethods(ServerContext& context) : m_context(context) {}

    int messageData(Call& call);
    int messageInfos(Call& call);
    int messageResults(Call& call);

    // Stores a mail under a new random key; false on a storage fault.
    static bool insertMail(Database& db, RandomSource& random, const MailRecord& mail);

private:
    ServerContext& m_context;
};

}  // namespace server
