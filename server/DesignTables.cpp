/*
 * Cuts the braced key=value text of design records into pairs, and checks such text against rules
 * that depend on the record's type. readDesignEffect is lenient: it skips empty pieces and keeps
 * one without "=" under an empty key. checkDesignRecord cuts at the same ", " but refuses both
 * kinds, then holds the distinct keys against the type's row width and fixed key set. Neither
 * calls the other, and they share no state.
 */
#include "server/DesignTables.h"

#include <cstdio>
#include <set>

namespace server {

namespace {

// The format must take exactly one int. The result has room for 31 characters; snprintf cuts
// anything longer.
std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The width of a row for the types the client reads as key count / width rows.
int rowWidth(int type) {
    switch (type) {
        case 20:
        case 21:
        case 22:
        case 23:
        case 27:
        case 28:
        case 29:
        case 32:
            return 2;
        case 24:
            return 5;
        case 30:
            return 3;
        case 36:
            return 4;
        // One divides every count, so the other types pass the row check with whatever number of
        // keys. The width is never zero, which the remainder in checkDesignRecord depends on.
        default:
            return 1;
    }
}

// The keys the client reads of the types with a fixed key set; a missing one reads -9999.
std::vector<std::string> requiredKeys(int type) {
    std::vector<std::string> keys;
    if (type == 16) {
        // The number goes in twice, padded in front and plain at the end: 1 gives 01_bait1 and 8
        // gives 08_bait8.
        for (int i = 1; i <= 8; ++i) keys.push_back(numbered("%02d_bait", i) + std::to_string(i));
        for (const char* key :
             {"09_traptime", "10_Whale", "11_WhaleResult", "12_traptime2", "13_traptime3", "14_traptime4",
              "15_Chance10_1", "16_Chance10_2", "17_Chance100_1", "18_Chance100_2"}) {
            keys.push_back(key);
        }
    } else if (type == 31) {
        keys.push_back("01_couponpoint");
        // The leading number runs one ahead because 01 is already used: 1 gives 02_baitcp1, 7
        // gives 08_baitcp7, and the list below goes on at 09.
        for (int i = 1; i <= 7; ++i) keys.push_back(numbered("%02d_baitcp", i + 1) + std::to_string(i));
        for (const char* key : {"09_ticket1", "10_ticket2", "11_ticket3", "12_updateval", "13_rankshow"}) {
            keys.push_back(key);
        }
    } else if (type == 33) {
        for (const char* key :
             {"01_initlv", "02_initquest", "03_initad", "04_initcoupon", "05_initfishcount", "06_initgp"}) {
            keys.push_back(key);
        }
    } else if (type == 37) {
        // Four courses of five holes with two keys each make 40 keys, from 101_id and 101_count to
        // 405_id and 405_count.
        for (int course = 1; course <= 4; ++course) {
            for (int hole = 1; hole <= 5; ++hole) {
                const std::string k = std::to_string(course * 100 + hole);
                keys.push_back(k + "_id");
                keys.push_back(k + "_count");
            }
        }
    }
    // Still empty for the other types, which therefore cannot fail on a missing key.
    return keys;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> readDesignEffect(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pieces;
    // Shorter text has no two end characters to drop, and size() - 2 would wrap round to a huge
    // unsigned number.
    if (text.size() < 2) return pieces;
    const std::string inner = text.substr(1, text.size() - 2);
    size_t start = 0;
    // For "a=1, b=2" (8 characters) the first cut is at 3 and the next piece starts at 5; the last
    // piece ends at 8, which moves start to 10 and ends the loop.
    while (start <= inner.size()) {
        size_t end = inner.find(", ", start);
        if (end == std::string::npos) end = inner.size();
        std::string piece = inner.substr(start, end - start);
        if (!piece.empty()) {
            size_t equals = piece.find('=');
            if (equals == std::string::npos) {
                pieces.emplace_back(std::string(), piece);
            } else {
                pieces.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
            }
        }
        start = end + 2;
    }
    return pieces;
}

bool checkDesignRecord(int type, const std::string& id, const std::string& effect, std::string& problem) {
    if (id.empty() || id.find_first_of(" ,={}") != std::string::npos) {
        problem = "the id \"" + id + "\" is empty or holds a blank, \",\", \"=\", \"{\" or \"}\"";
        return false;
    }
    // The size is tested first: front() and back() need a non-empty string, and a lone brace must
    // not count as both ends.
    if (effect.size() < 2 || effect.front() != '{' || effect.back() != '}') {
        problem = "the effect is not braced";
        return false;
    }
    const std::string inner = effect.substr(1, effect.size() - 2);
    std::set<std::string> keys;
    size_t start = 0;
    while (start <= inner.size()) {
        size_t end = inner.find(", ", start);
        if (end == std::string::npos) end = inner.size();
        const std::string piece = inner.substr(start, end - start);
        start = end + 2;
        // Plain "{}" is a record without keys and goes on to the checks below. In longer text an
        // empty piece, as after a trailing ", ", is refused.
        if (piece.empty() && inner.empty()) break;
        size_t equals = piece.find('=');
        if (piece.empty() || equals == std::string::npos || equals == 0) {
            problem = "the piece \"" + piece + "\" is not key=value";
            return false;
        }
        const std::string key = piece.substr(0, equals);
        const std::string value = piece.substr(equals + 1);
        // The key ends at the first "=", so only the value can hold another. A comma without a
        // blank does not cut: "a=1,2" passes, while "a=1,b=2" is one piece and fails here.
        if (key.find_first_of("{}") != std::string::npos || value.find('=') != std::string::npos ||
            value.find_first_of("{}") != std::string::npos) {
            problem = "the piece \"" + piece + "\" holds \"=\", \"{\" or \"}\" in its key or value";
            return false;
        }
        if (!keys.insert(key).second) {
            problem = "the key " + key + " is given twice";
            return false;
        }
    }
    const int width = rowWidth(type);
    // Type 24 has rows of five: 10 keys make two rows, 11 leave one over and are refused.
    if (keys.size() % static_cast<size_t>(width) != 0) {
        problem = std::to_string(keys.size()) + " keys are not whole rows of " + std::to_string(width);
        return false;
    }
    // Only absence is a fault here; keys beyond the fixed set pass.
    for (const std::string& key : requiredKeys(type)) {
        if (!keys.count(key)) {
            problem = "the key " + key + " is missing";
            return false;
        }
    }
    return true;
}

}  // namespace server
