#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server {

struct TemplateObject {
    int type = 0;
    std::string name;
    std::string data;  // object data text
};

struct TemplateItem {
    int type = 1;
    int id = 0;
    int64_t count = 0;
};

// What a new account starts with: the fixed saved objects the client only ever replaces (it creates
// none of them), the ten tanks, and the item rows whose absence the client checks at every start.
// Kept in the template tables so that fixtures can replace them; the built-in set seeds empty tables.
class Provisioning {
public:
    static std::vector<TemplateObject> defaultObjects();
    static std::vector<TemplateItem> defaultItems();

    // Fills the template tables with the built-in set when they are empty.
    static bool seedTemplates(Database& db);
    // Loads DIR/settings.json (flat object: settings table) and DIR/template.json
    // ({"objects": [{"type", "name", "data"}], "items": [{"type", "id", "count"}]}, each list
    // replacing its template table); a missing file is skipped. False with a reason on a bad file.
    static bool loadFixtures(Database& db, const std::string& dir, std::string& error);
    // Copies the templates into a new account, inside the caller's transaction.
    static bool provisionAccount(Database& db, int64_t accountSeq, int64_t nowMs);
};

}  // namespace server
