#include "server/FriendMethods.h"

#include <optional>

namespace server {

namespace {

// The list a reply can carry at most.
constexpr int kMaxFriendRows = 1000;
constexpr size_t kMaxNameBytes = 128;

}  // namespace

int FriendMethods::friendsInfo(Call& call) {
    if (call.param("category") != "0") return code::kOk;
    // Each friend as the account is now (its nickname may have changed since it was added); a
    // friend whose account was dropped is left out.
    Statement query = m_context.db.prepare(
        "SELECT a.seq, a.img_url, a.login_id, IFNULL(a.nickname, '') FROM friends f "
        "JOIN accounts a ON a.login_id = f.friend_login_id AND a.status <> 2 "
        "WHERE f.account_seq = ? ORDER BY f.added_ms, f.rowid LIMIT ?");
    query.bind(1, call.account.seq).bind(2, kMaxFriendRows);
    while (query.step()) {
        call.rows.push_back({{"AUTH_SEQ", std::to_string(query.integer(0))},
                             {"img_url", query.text(1)},
                             {"login_id", query.text(2)},
                             {"nick_name", query.text(3)}});
    }
    return query.ok() ? code::kOk : code::kInternal;
}

int FriendMethods::friendsData(Call& call) {
    // Anything but an add or a removal naming another existing account is a no-op: the client
    // runs these inside friend phases, where a refusal would end its job half-way.
    const std::string& type = call.param("TYPE");
    if (type != "0" && type != "1") return code::kOk;
    for (const Attributes& row : call.request.rows) {
        auto id = row.find("id");
        if (id == row.end() || id->second.empty() || id->second.size() > kMaxNameBytes) continue;
        std::optional<Account> other = m_context.accounts.byLoginId(id->second);
        if (!other || other->seq == call.account.seq) continue;
        if (type == "0") {
            auto name = row.find("name");
            auto url = row.find("url");
            std::string nameText = name == row.end() ? "" : name->second.substr(0, kMaxNameBytes);
            std::string urlText = url == row.end() ? "" : url->second.substr(0, kMaxNameBytes);
            if (!m_context.db
                     .prepare(
                         "INSERT OR IGNORE INTO friends(account_seq, friend_login_id, friend_name, url, added_ms) "
                         "VALUES(?, ?, ?, ?, ?)")
                     .bind(1, call.account.seq)
                     .bind(2, other->loginId)
                     .bind(3, nameText)
                     .bind(4, urlText)
                     .bind(5, call.nowMs)
                     .run())
                return code::kInternal;
        } else if (!m_context.db.prepare("DELETE FROM friends WHERE account_seq = ? AND friend_login_id = ?")
                        .bind(1, call.account.seq)
                        .bind(2, other->loginId)
                        .run()) {
            return code::kInternal;
        }
    }
    return code::kOk;
}

}  // namespace server
