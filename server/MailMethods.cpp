/*
 * Sends, lists and answers mails between accounts, kept as rows of the mails table. messageData
 * checks a send and stores it through insertMail, messageInfos lists unanswered mails, and
 * messageResults marks a mail read, deleted or taken. Taking also adds the mail's item to the
 * account's stock through ItemStore. The state column ties these together: once deleted or taken,
 * a mail leaves the list and accepts no further answer.
 */
#include "server/MailMethods.h"

#include <algorithm>

#include "server/Clock.h"
#include "server/ItemStore.h"

namespace server {

namespace {

constexpr int64_t kDayMs = 86400000;
// An item can still be taken for one day after its mail's end time.
constexpr int64_t kTakeGraceMs = kDayMs;
constexpr size_t kMaxTextBytes = 200;
constexpr int kMaxListed = 50;

// Stored in mails.state, so the numbers must not change; the list query also spells out 0 and 1 as
// the unanswered states.
enum State { kNew = 0, kRead = 1, kDeleted = 2, kTaken = 3 };

bool startsWithCode(const std::string& text) {
    return text.size() >= 4 &&
           std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a mail of this code from the sender already went out: 9000 (a gift to a friend) once per
// pair and day, 9001 once per account.
bool overLimit(Database& db, const std::string& code, int64_t fromSeq, int64_t toSeq, int64_t nowMs) {
    // The limit follows the calendar day, not the last 24 hours: a gift just before the day
    // changes does not block one just after. The mail's state is not looked at, so a deleted gift
    // still counts.
    if (code == "9000") {
        Statement query = db.prepare(
            "SELECT 1 FROM mails WHERE from_seq = ? AND to_seq = ? AND substr(msg_text, 1, 4) = '9000' AND "
            "reg_ms >= ?");
        query.bind(1, fromSeq).bind(2, toSeq).bind(3, startOfDay(civilDateOf(nowMs)));
        return query.step();
    }
    if (code == "9001") {
        // Neither recipient nor time is part of the test, so one stored 9001 mail blocks the
        // sender's next one to anybody.
        Statement query =
            db.prepare("SELECT 1 FROM mails WHERE from_seq = ? AND substr(msg_text, 1, 4) = '9001'");
        query.bind(1, fromSeq);
        return query.step();
    }
    return false;
}

// Looks in one direction only: loginId must be on the list of seq, not the other way round.
bool isFriend(Database& db, int64_t seq, const std::string& loginId) {
    Statement query = db.prepare("SELECT 1 FROM friends WHERE account_seq = ? AND friend_login_id = ?");
    query.bind(1, seq).bind(2, loginId);
    return query.step();
}

}  // namespace

// The random auth_key may collide with a stored one. The insert then succeeds but changes no row,
// so db.changes() tells a stored mail from a collision, and a new key is tried up to 16 times.
// False means a storage fault or 16 collisions.
bool MailMethods::insertMail(Database& db, RandomSource& random, const MailRecord& mail) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        Statement insert = db.prepare(
            "INSERT INTO mails(auth_key, to_seq, from_seq, msg_text, msg_attr, msg_type, item_type, item_id, "
            "item_attr, item_cnt, reg_ms, end_ms) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(auth_key) DO NOTHING");
        insert.bind(1, random.hex(16))
            .bind(2, mail.toSeq)
            .bind(3, mail.fromSeq)
            .bind(4, mail.text)
            .bind(5, mail.attr)
            .bind(6, mail.type)
            .bind(7, mail.itemType)
            .bind(8, mail.itemId)
            .bind(9, mail.itemAttr)
            .bind(10, mail.itemCount);
        // An endMs of 0 or less is stored as NULL, which messageInfos lists as "null" and
        // messageResults reads as 0, never late.
        if (mail.endMs > 0) {
            insert.bind(11, mail.regMs).bind(12, mail.endMs);
        } else {
            insert.bind(11, mail.regMs).bindNull(12);
        }
        if (!insert.run()) return false;
        if (db.changes() == 1) return true;
    }
    return false;
}

int MailMethods::messageData(Call& call) {
    int32_t toSeq = 0, itemType = 0, itemId = 0, itemAttr = 0, itemCount = 0, validDay = 0;
    const std::string& text = call.param("message");
    if (!parseInt32(call.param("toauthseq"), toSeq) || !parseInt32(call.param("itemtype"), itemType) ||
        !parseInt32(call.param("itemid"), itemId) || !parseInt32(call.param("itemcnt"), itemCount) ||
        !parseInt32(call.param("validday"), validDay)) {
        return code::kRefused;
    }
    // Unlike the numbers above, itemattr may be empty and then stays 0; text that is no number is
    // still refused.
    if (!call.param("itemattr").empty() && !parseInt32(call.param("itemattr"), itemAttr))
        return code::kRefused;
    if (!startsWithCode(text) || text.size() > kMaxTextBytes || validDay < 1 || validDay > 30 ||
        itemCount < 0 || itemId < 0 || itemId > 99999 || (itemType != 0 && itemType != 1)) {
        return code::kRefused;
    }
    std::optional<Account> recipient = m_context.accounts.bySeq(toSeq);
    if (!recipient || recipient->status != 0) return code::kRefused;
    const std::string code = text.substr(0, 4);
    // The text must be exactly the code and the sender's nickname: "9000Ann" from Ann. An empty
    // nickname is refused, or a bare "9000" would match it.
    if (code == "9000") {
        // A gift to a friend names its sender; only a friend of the sender receives it.
        if (text.substr(4) != call.account.nickname || call.account.nickname.empty() ||
            !isFriend(m_context.db, call.account.seq, recipient->loginId)) {
            return code::kRefused;
        }
    }
    // Over a limit the send succeeds and no mail goes out: a refusal would end the player's job.
    if (overLimit(m_context.db, code, call.account.seq, recipient->seq, call.nowMs)) return code::kOk;
    MailRecord mail;
    mail.toSeq = recipient->seq;
    mail.fromSeq = call.account.seq;
    mail.text = text;
    mail.attr = call.param("attr").empty() ? "1" : call.param("attr");
    // Item type 0 is accepted in a request but stored as 1, the type under which a taken item is
    // added.
    mail.itemType = itemType == 0 ? 1 : itemType;
    mail.itemId = itemId;
    mail.itemAttr = itemAttr;
    mail.itemCount = itemCount;
    mail.regMs = call.nowMs;
    // kDayMs makes the product 64-bit; 30 days are 2592000000 ms, more than an int32 holds.
    mail.endMs = call.nowMs + validDay * kDayMs;
    return insertMail(m_context.db, m_context.random, mail) ? code::kOk : code::kInternal;
}

int MailMethods::messageInfos(Call& call) {
    int32_t pos = 0, count = kMaxListed, expiryDays = 30;
    // Bad paging values fall back to defaults instead of refusing the call. A count of 0 is kept
    // and gives an empty list, and 500 is cut to 50.
    if (!parseInt32(call.param("pos"), pos) || pos < 0) pos = 0;
    if (!parseInt32(call.param("count"), count) || count < 0) count = kMaxListed;
    if (!parseInt32(call.param("expirydays"), expiryDays) || expiryDays < 1) expiryDays = 30;
    count = std::min(count, kMaxListed);
    // Unanswered mails (new or read) of the last expirydays, newest first.
    Statement query = m_context.db.prepare(
        "SELECT active, auth_key, end_ms, item_attr, item_cnt, item_id, item_type, msg_attr, msg_text, "
        "msg_type, "
        "reg_ms, from_seq FROM mails WHERE to_seq = ? AND state IN (0, 1) AND reg_ms >= ? "
        "ORDER BY reg_ms DESC, rowid DESC LIMIT ? OFFSET ?");
    query.bind(1, call.account.seq)
        .bind(2, call.nowMs - static_cast<int64_t>(expiryDays) * kDayMs)
        .bind(3, count)
        .bind(4, pos);
    while (query.step()) {
        call.rows.push_back(
            {{"ACTIVE", std::to_string(query.integer(0))},
             {"AUTH_KEY", query.text(1)},
             // A mail without an end says "null", which the client accepts.
             {"END_TIME", query.isNull(2) ? std::string("null") : formatTimestamp(query.integer(2))},
             {"ITEM_ATTR", std::to_string(query.integer(3))},
             {"ITEM_CNT", std::to_string(query.integer(4))},
             {"ITEM_ID", std::to_string(query.integer(5))},
             {"ITEM_TYPE", std::to_string(query.integer(6))},
             {"MSG_ATTR", query.text(7)},
             {"MSG_TEXT", query.text(8)},
             {"MSG_TYPE", std::to_string(query.integer(9))},
             {"REG_TIME", formatTimestamp(query.integer(10))},
             {"REQUEST_AUTH_SEQ", std::to_string(query.integer(11))}});
    }
    // step() ends the loop on a fault as well as after the last row; ok() tells the two apart.
    return query.ok() ? code::kOk : code::kInternal;
}

int MailMethods::messageResults(Call& call) {
    ItemStore items(m_context.db);
    for (const Attributes& row : call.request.rows) {
        auto keyField = row.find("authkey");
        auto resultField = row.find("result");
        // A row without authkey still gets its reply row, with an empty key, so replies match the
        // request's rows in number and order.
        const std::string key = keyField == row.end() ? "" : keyField->second;
        int32_t result = 0;
        int error = code::kRefused;
        if (resultField != row.end() && parseInt32(resultField->second, result) && result >= 1 &&
            result <= 3) {
            Statement mail = m_context.db.prepare(
                "SELECT state, item_type, item_id, item_cnt, IFNULL(end_ms, 0) FROM mails WHERE auth_key = ? "
                "AND "
                "to_seq = ?");
            // Binding the caller's account means that another account's mail is not found, and its
            // key is answered with kRefused like an unknown one.
            mail.bind(1, key).bind(2, call.account.seq);
            if (mail.step()) {
                const int64_t state = mail.integer(0);
                const int itemType = static_cast<int>(mail.integer(1));
                const int itemId = static_cast<int>(mail.integer(2));
                const int64_t count = mail.integer(3);
                const int64_t endMs = mail.integer(4);
                // The columns are copied out above, because the reset ends the row before the same
                // tables are written.
                mail.reset();
                const bool answered = state == kDeleted || state == kTaken;
                // Only taking can be late; an ended mail can still be marked read or deleted. One
                // that ended Monday at noon can be taken until Tuesday at noon.
                const bool late = result == 3 && endMs > 0 && call.nowMs > endMs + kTakeGraceMs;
                if (!answered && !late) {
                    error = code::kOk;
                    if (result == 3 && itemId > 0 && count > 0) {
                        int64_t total = 0;
                        // When the new total would pass the int32 bound, add refuses and the state
                        // below stays as it was, so the mail can be taken later. A storage fault
                        // ends the whole call instead.
                        error = items.add(call.account.seq, itemType, itemId, count, call.nowMs, total);
                        if (error == code::kInternal) return error;
                    }
                    // The new state is what stops a second grant: if one request takes the same
                    // key twice, the second row finds kTaken and is refused. A mail without an
                    // item becomes taken too.
                    const int next = result == 1 ? kRead : result == 2 ? kDeleted : kTaken;
                    if (error == code::kOk &&
                        !m_context.db
                             .prepare("UPDATE mails SET state = ?, answered_ms = ? WHERE auth_key = ?")
                             .bind(1, next)
                             .bind(2, call.nowMs)
                             .bind(3, key)
                             .run()) {
                        return code::kInternal;
                    }
                }
            }
        }
        // Each answer succeeds or fails alone; the client ignores ERROR.
        call.rows.push_back({{"AUTHKEY", key}, {"ERROR", std::to_string(error)}});
    }
    return code::kOk;
}

}  // namespace server
