#pragma once

#include <string>

#include "server/Database.h"

namespace server {

// Brings the database up to the current schema with forward-only steps, by meta.schema_version.
// Player data is never touched by a step that is not its own.
bool migrateSchema(Database& db);
int currentSchemaVersion();

// The global settings table (GM_VER, GM_DOWNURL, VERSION, IP, ...).
std::string readSetting(Database& db, const std::string& key, const std::string& fallback);
bool writeSetting(Database& db, const std::string& key, const std::string& value);

}  // namespace server
