#include "server/Schema.h"

#include <cstdlib>
#include <vector>

#include "server/ServerLog.h"

namespace server {

namespace {

// Step n brings version n-1 to n. Later work adds steps at the end; a shipped step never changes.
const std::vector<const char*>& steps() {
    static const std::vector<const char*> list = {
        // 1: accounts, sessions, items, saved objects, templates of a new account.
        R"sql(
CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE accounts(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  login_id TEXT NOT NULL,
  nickname TEXT,
  img_url TEXT NOT NULL DEFAULT '',
  auth_type INT, app_id TEXT, market_id INT, game_ver INT,
  is_admin INT NOT NULL DEFAULT 0,
  first_login_pending INT NOT NULL DEFAULT 1,
  status INT NOT NULL DEFAULT 0,
  device_model TEXT, device_osver TEXT, device_os TEXT, device_lancode TEXT,
  push_key TEXT NOT NULL DEFAULT '',
  created_ms INT NOT NULL, last_login_ms INT);
INSERT INTO sqlite_sequence(name, seq) VALUES('accounts', 1000000);
CREATE UNIQUE INDEX accounts_login ON accounts(login_id) WHERE status <> 2;
CREATE UNIQUE INDEX accounts_nickname ON accounts(nickname) WHERE status <> 2 AND nickname IS NOT NULL;
CREATE TABLE sessions(
  authid TEXT PRIMARY KEY,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  created_ms INT NOT NULL, last_used_ms INT NOT NULL, expires_ms INT NOT NULL);
CREATE INDEX sessions_by_account ON sessions(account_seq, created_ms);
CREATE TABLE items(
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  item_type INT NOT NULL, item_id INT NOT NULL, item_attr INT NOT NULL DEFAULT 0,
  count INT NOT NULL CHECK(count BETWEEN 0 AND 2147483647), up_ms INT,
  PRIMARY KEY(account_seq, item_type, item_id)) WITHOUT ROWID;
CREATE TABLE objects(
  idx INTEGER PRIMARY KEY AUTOINCREMENT,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  obj_type INT NOT NULL, obj_name TEXT NOT NULL, obj_data TEXT NOT NULL, reg_ms INT, upd_ms INT);
CREATE INDEX objects_by_type ON objects(account_seq, obj_type, idx);
CREATE UNIQUE INDEX objects_unique ON objects(account_seq, obj_type, obj_name) WHERE obj_type < 1000;
CREATE TABLE template_objects(obj_type INT, obj_name TEXT, obj_data TEXT NOT NULL, ord INT,
  PRIMARY KEY(obj_type, obj_name));
CREATE TABLE template_items(item_type INT DEFAULT 1, item_id INT, count INT NOT NULL,
  PRIMARY KEY(item_type, item_id));
)sql",
    };
    return list;
}

int readVersion(Database& db) {
    Statement query = db.prepare("SELECT value FROM meta WHERE key = 'schema_version'");
    return query.step() ? std::atoi(query.text(0).c_str()) : 0;
}

}  // namespace

int currentSchemaVersion() { return static_cast<int>(steps().size()); }

bool migrateSchema(Database& db) {
    if (!db.execute("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) return false;
    int version = readVersion(db);
    if (version > currentSchemaVersion()) {
        serverLog("database: schema version " + std::to_string(version) + " is newer than this server's " +
                  std::to_string(currentSchemaVersion()));
        return false;
    }
    for (int step = version; step < currentSchemaVersion(); ++step) {
        if (!db.begin()) return false;
        bool ok = db.execute(steps()[static_cast<size_t>(step)]) &&
                  db.prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('schema_version', ?)")
                      .bind(1, std::to_string(step + 1))
                      .run();
        if (!ok || !db.commit()) {
            db.rollback();
            serverLog("database: schema step " + std::to_string(step + 1) + " failed");
            return false;
        }
    }
    return true;
}

std::string readSetting(Database& db, const std::string& key, const std::string& fallback) {
    Statement query = db.prepare("SELECT value FROM settings WHERE key = ?");
    query.bind(1, key);
    return query.step() ? query.text(0) : fallback;
}

bool writeSetting(Database& db, const std::string& key, const std::string& value) {
    return db.prepare("INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)").bind(1, key).bind(2, value).run();
}

}  // namespace server
