/*
 * Answers the account calls: the handlers read the call's parameters, work through
 * m_context.accounts and return a code, with any answer in call.reply or call.rows. login() is the
 * way in: it matches game and password, finds the account or creates and provisions it, records
 * the login and opens the session whose id goes back as authid. The handlers from deviceData() on
 * work for call.account or call.authId, which must be filled before they run. The helpers at the
 * top serve the checks on text; nicknames are judged by code point, not by byte.
 */
#include "server/AccountMethods.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>

#include "server/Provisioning.h"
#include "server/Schema.h"
#include "server/ServerLog.h"

namespace server {

namespace {

constexpr size_t kMaxLoginIdBytes = 128;
constexpr size_t kMaxDeviceFieldBytes = 64;
constexpr size_t kMaxImageUrlBytes = 256;

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xE3 is negative and would pass for less than 0x20,
        // so without the cast all non-ASCII text would count as control characters.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Decodes one UTF-8 sequence at `at`; false on malformed or overlong input.
bool nextCodePoint(const std::string& text, size_t& at, uint32_t& codePoint) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The lead byte's top bits give the length: 110 starts two bytes, 1110 three, 11110 four. A
    // continuation byte (10) cannot start a sequence and gets 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return false;
    // The shift leaves just the lead's payload bits. E3 85 A4 has length 3 and mask 0x0F, so 3,
    // then 0xC5, then 0x3164.
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return false;
        codePoint = (codePoint << 6) | (byte(at + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. C1 81 decodes to 0x41,
    // below 0x80, so this second spelling of "A" is refused. Surrogates and values past 0x10FFFF
    // are refused too.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < minimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return false;
    }
    // Moved only on success; after a failure `at` still points to the bad sequence, so a caller
    // must stop there or it would loop for ever.
    at += length;
    return true;
}

// Characters that show nothing or turn the text around: Unicode's format characters (soft hyphen,
// zero-width ones, direction marks, embeddings, overrides and isolates, the byte-order mark, tags)
// and the Hangul fillers, which draw as blanks.
bool invisible(uint32_t c) {
    // Both ends of a pair belong to the range; a single character is written as a pair of itself.
    static const std::pair<uint32_t, uint32_t> ranges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x180E, 0x180E},   {0x200B, 0x200F},
        {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0x3164, 0x3164},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const auto& [first, last] : ranges) {
        if (c >= first && c <= last) return true;
    }
    return false;
}

// The form reserved names are compared in: full-width forms read as the ASCII they copy, and
// letters in lower case, so that neither "ADMIN" nor its full-width look-alike passes for "admin".
void appendFolded(std::string& out, uint32_t c) {
    // The full-width block lies 0xFEE0 above ASCII: U+FF21 becomes 0x41, "A", and then "a" below.
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    if (c < 0x80) {
        out += static_cast<char>(std::tolower(static_cast<int>(c)));
        return;
    }
    out += '?';  // no reserved name holds anything else
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
    // The lengths are public (16 characters); only the content is compared in constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// Walks the name once, checking each code point while building the folded copy, then judges the
// length and the reserved names, which need the whole name.
bool AccountMethods::acceptableNickname(const std::string& nickname) {
    size_t at = 0;
    size_t codePoints = 0;
    std::string folded;
    while (at < nickname.size()) {
        uint32_t c = 0;
        if (!nextCodePoint(nickname, at, c)) return false;
        ++codePoints;
        appendFolded(folded, c);
        // The first test covers the ASCII controls and the space, the next ones DEL and the C1
        // controls. The blanks beyond ASCII are named here because invisible() lists format
        // characters and fillers, not spaces.
        bool forbidden = c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == ',' || c == '=' ||
                         c == '{' || c == '}' || c == '%' || c == '<' || c == '>' || c == '&' || c == '"' ||
                         c == '\'' || c == 0xA0 || c == 0x2028 || c == 0x2029 || c == 0x3000 ||
                         (c >= 0x2000 && c <= 0x200B) || invisible(c);
        if (forbidden) return false;
    }
    // Counted in code points: twelve Hangul syllables take 36 bytes and still fit. An empty name
    // falls out here, as the loop never runs.
    if (codePoints < 2 || codePoints > 12) return false;
    return folded != "null" && folded != "admin" && folded != "admin2";
}

// All three values are compared as text, so a marketid of "01" does not match.
bool AccountMethods::gameMatches(const Call& call) const {
    const ServerConfig& config = m_context.config;
    const auto& packages = config.packageNames;
    return call.param("gameid") == config.gameId && call.param("marketid") == "1" &&
           std::find(packages.begin(), packages.end(), call.param("appid")) != packages.end();
}

int AccountMethods::gameInfo(Call& call) {
    if (!gameMatches(call)) return code::kConfiguration;
    call.reply["GM_VER"] = readSetting(m_context.db, "GM_VER", m_context.config.gmVersion);
    call.reply["GM_DOWNURL"] = readSetting(m_context.db, "GM_DOWNURL", m_context.config.gmDownloadUrl);
    return code::kOk;
}

int AccountMethods::serverVersion(Call& call) {
    call.reply["VERSION"] = readSetting(m_context.db, "VERSION", m_context.config.serverVersion);
    call.reply["IP"] = readSetting(m_context.db, "IP", m_context.config.serverIp);
    return code::kOk;
}

int AccountMethods::login(Call& call) {
    const ServerConfig& config = m_context.config;
    if (!gameMatches(call)) return code::kConfiguration;
    // With no password configured every login is refused; without the first test an empty loginps
    // would equal the empty setting.
    if (config.loginPassword.empty() || !constantTimeEquals(call.param("loginps"), config.loginPassword)) {
        return code::kConfiguration;
    }
    const std::string& loginId = call.param("loginid");
    if (loginId.empty() || loginId.size() > kMaxLoginIdBytes || hasControlCharacter(loginId)) {
        return code::kRefused;
    }
    int32_t authType = 0, marketId = 0, gameVer = 0;
    parseInt32(call.param("authtype"), authType);
    parseInt32(call.param("marketid"), marketId);
    parseInt32(call.param("gamever"), gameVer);

    // byLoginId() passes over dropped accounts, so the login id of one leads to create() like an
    // unknown id.
    std::optional<Account> account = m_context.accounts.byLoginId(loginId);
    if (!account) {
        bool isAdmin = !config.adminLoginId.empty() && loginId == config.adminLoginId;
        std::optional<int64_t> seq = m_context.accounts.create(loginId, isAdmin, call.nowMs);
        // The admin account holds stock only; it has none of a player's saved objects.
        if (!seq || (!isAdmin && !Provisioning::provisionAccount(m_context.db, *seq, call.nowMs))) {
            return code::kInternal;
        }
        // Read back from the database, so that the columns create() does not set, and the
        // first-login flag it does, arrive as stored.
        account = m_context.accounts.bySeq(*seq);
        if (!account) return code::kInternal;
        serverLog("login: new account " + std::to_string(account->seq));
    }
    // Stands before recordLogin() and openSession(), so an account with status 1 gets neither a
    // login time nor a session.
    if (account->status == 1) return code::kConfiguration;
    if (!m_context.accounts.recordLogin(account->seq, authType, call.param("appid"), marketId, gameVer, call.nowMs)) {
        return code::kInternal;
    }
    std::optional<std::string> authId =
        m_context.accounts.openSession(account->seq, call.nowMs, m_context.sessions, m_context.random);
    if (!authId) return code::kInternal;
    call.account = *account;
    call.reply["authid"] = *authId;
    call.reply["authseq"] = std::to_string(account->seq);
    // Pending until the first-login gift is granted, so a lost first reply still gets the gift.
    call.reply["firstlogin"] = std::to_string(account->firstLoginPending ? 1 : 0);
    return code::kOk;
}

int AccountMethods::deviceData(Call& call) {
    const std::string& model = call.param("model");
    const std::string& osVersion = call.param("osver");
    const std::string& os = call.param("os");
    const std::string& languageCode = call.param("lancode");
    // The sizes are bytes, not characters. One field over the limit refuses the call before
    // anything is stored; empty fields pass.
    for (const std::string* field : {&model, &osVersion, &os, &languageCode}) {
        if (field->size() > kMaxDeviceFieldBytes) return code::kRefused;
    }
    return m_context.accounts.setDevice(call.account.seq, model, osVersion, os, languageCode) ? code::kOk
                                                                                              : code::kInternal;
}

int AccountMethods::userData(Call& call) {
    const std::string& nickname = call.param("nickname");
    const std::string& imageUrl = call.param("imageurl");
    if (!acceptableNickname(nickname) || imageUrl.size() > kMaxImageUrlBytes || hasControlCharacter(imageUrl)) {
        return code::kRefused;
    }
    // The own account is left out of the search, so a player can send the same nickname again with
    // a new image.
    if (m_context.accounts.nicknameTaken(nickname, call.account.seq)) return code::kRefused;
    return m_context.accounts.setNickname(call.account.seq, nickname, imageUrl) ? code::kOk : code::kInternal;
}

int AccountMethods::userInfo(Call& call) {
    // 0 and 1 ask for the own account, 3 (and the unused 2) for a nickname, 4 for a login id. No
    // row means "not found", never an error.
    if (call.request.rows.empty()) return code::kOk;
    const Attributes& query = call.request.rows.front();
    auto category = query.find("category");
    auto name = query.find("name");
    const std::string wanted = name == query.end() ? "" : name->second;
    std::optional<Account> account;
    if (category == query.end()) return code::kOk;
    if (category->second == "0" || category->second == "1") {
        account = m_context.accounts.bySeq(call.account.seq);
    } else if (category->second == "2" || category->second == "3") {
        account = m_context.accounts.byNickname(wanted);
    } else if (category->second == "4") {
        // An empty login id is stopped here, while byNickname() makes that test itself.
        if (!wanted.empty()) account = m_context.accounts.byLoginId(wanted);
    }
    if (!account) return code::kOk;
    call.rows.push_back({{"AUTH_SEQ", std::to_string(account->seq)},
                         {"AUTH_TYPE", std::to_string(account->authType)},
                         {"IMG_URL", account->imgUrl},
                         {"LOGIN_ID", account->loginId},
                         {"NICK_NAME", account->nickname}});
    return code::kOk;
}

int AccountMethods::logout(Call& call) {
    // Ends just the session of this call; other sessions of the account stay open. userDropOut()
    // ends them all.
    return m_context.accounts.endSession(call.authId) ? code::kOk : code::kInternal;
}

int AccountMethods::userDropOut(Call& call) {
    if (!m_context.accounts.drop(call.account.seq)) return code::kInternal;
    serverLog("userdropout: account " + std::to_string(call.account.seq) + " dropped");
    return code::kOk;
}

}  // namespace server
