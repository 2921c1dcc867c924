/*
 * Builds and upgrades the SQLite database from an ordered list of SQL steps, and reads and writes
 * the named settings kept in it. The version in the meta table is the number of steps applied, so
 * a step's place in the list is its version and the order must stay fixed. migrateSchema runs the
 * missing steps, each in a transaction together with its new version number, so an interrupted
 * upgrade resumes at the step that did not finish. The settings table is created by the first
 * step, so readSetting and writeSetting need a migrated database.
 */
#include "server/Schema.h"

#include <cstdlib>
#include <vector>

#include "server/ServerLog.h"

namespace server {

namespace {

// Step n brings version n-1 to n. Later work adds steps at the end; a shipped step never changes.
const std::vector<const char*>& steps() {
    // Entry 0 is step 1. In it, the row put into sqlite_sequence makes 1000001 the first account
    // number, and the partial indexes on login_id and nickname skip status 2, so a dropped account
    // frees both. In step 2, purchases with a NULL result or limit_key stay outside the unique
    // index on that column. Step 3 fills object_usage from the existing objects before it creates
    // the triggers that keep it. Its sizes go through a cast to BLOB because LENGTH of a TEXT
    // counts characters: "é" is 1 character but 2 bytes in UTF-8.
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
        // 2: the global content tables (design records, shops, point shop, boxes, events, coupons, rank
        // periods, records of the methods the game never sends) and the player tables that go with
        // them (ranks, mails, friends, purchases, coupon uses, box draws, support tickets).
        R"sql(
CREATE TABLE design_records(id INTEGER PRIMARY KEY, obj_type INT NOT NULL, obj_id TEXT NOT NULL,
  effect TEXT NOT NULL, ord INT NOT NULL);
CREATE INDEX design_by_type ON design_records(obj_type, ord);
CREATE TABLE shop_products(bill_code TEXT PRIMARY KEY, idx INT NOT NULL, shop_type INT NOT NULL,
  item_price INT NOT NULL, item_desc TEXT NOT NULL, item_name TEXT NOT NULL, img_url TEXT NOT NULL,
  item_option1 INT NOT NULL, ord INT NOT NULL);
CREATE TABLE point_products(product_id INT PRIMARY KEY, product_type INT NOT NULL, product_name TEXT NOT NULL,
  point_item_id INT NOT NULL, product_price INT NOT NULL, product_sale_price INT NOT NULL, listed INT NOT NULL,
  limit_rule TEXT NOT NULL DEFAULT 'none');
CREATE TABLE grants(owner_kind TEXT NOT NULL CHECK(owner_kind IN('shop','point','coupon')), owner_key TEXT NOT NULL,
  ord INT NOT NULL, item_type INT NOT NULL DEFAULT 1, item_id INT NOT NULL, item_cnt INT NOT NULL,
  PRIMARY KEY(owner_kind, owner_key, ord));
CREATE TABLE purchases(id INTEGER PRIMARY KEY,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  kind TEXT NOT NULL, product_key TEXT NOT NULL, limit_key TEXT, result TEXT, at_ms INT NOT NULL);
CREATE UNIQUE INDEX purchases_result ON purchases(account_seq, result) WHERE result IS NOT NULL;
CREATE UNIQUE INDEX purchases_limit ON purchases(account_seq, product_key, limit_key) WHERE limit_key IS NOT NULL;
CREATE TABLE boxes(name TEXT PRIMARY KEY, idx INT NOT NULL, cost_item INT NOT NULL, cost_per_draw INT NOT NULL,
  max_count INT NOT NULL DEFAULT 10, box_type INT NOT NULL DEFAULT 0, descr TEXT NOT NULL DEFAULT '');
CREATE TABLE box_slots(box_name TEXT NOT NULL, slot INT NOT NULL, item_type INT NOT NULL DEFAULT 1,
  item_id INT NOT NULL, item_cnt INT NOT NULL, rate INT NOT NULL CHECK(rate >= 0), message TEXT NOT NULL DEFAULT '',
  object_id TEXT NOT NULL DEFAULT '', PRIMARY KEY(box_name, slot), UNIQUE(box_name, item_id, item_cnt));
CREATE TABLE box_draws(id INTEGER PRIMARY KEY,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  box_name TEXT NOT NULL, slot INT NOT NULL, at_ms INT NOT NULL);
CREATE TABLE events(category INT NOT NULL, idx INT NOT NULL, title TEXT NOT NULL, page_url TEXT NOT NULL,
  ord INT NOT NULL, PRIMARY KEY(category, idx));
CREATE TABLE coupons(code TEXT PRIMARY KEY, valid_from_ms INT NOT NULL, valid_to_ms INT NOT NULL,
  max_uses INT NOT NULL DEFAULT 0, used INT NOT NULL DEFAULT 0);
CREATE TABLE coupon_uses(code TEXT NOT NULL,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  at_ms INT NOT NULL, PRIMARY KEY(code, account_seq));
CREATE TABLE cs_tickets(id INTEGER PRIMARY KEY,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  category TEXT NOT NULL, content TEXT NOT NULL, email TEXT NOT NULL, phone TEXT NOT NULL, at_ms INT NOT NULL);
CREATE TABLE rank_categories(category INT PRIMARY KEY,
  period_kind TEXT NOT NULL CHECK(period_kind IN('none','daily','weekly','monthly')),
  period_no INT NOT NULL DEFAULT 0, period_start_ms INT, period_end_ms INT);
CREATE TABLE ranks(category INT NOT NULL, period_no INT NOT NULL,
  account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  score INT NOT NULL, reg_ms INT NOT NULL, PRIMARY KEY(category, period_no, account_seq));
CREATE INDEX ranks_board ON ranks(category, period_no, score DESC, reg_ms, account_seq);
CREATE TABLE mails(auth_key TEXT PRIMARY KEY,
  to_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  from_seq INT NOT NULL DEFAULT 0, msg_text TEXT NOT NULL, msg_attr TEXT NOT NULL DEFAULT '0',
  msg_type INT NOT NULL DEFAULT 0, item_type INT NOT NULL DEFAULT 1, item_id INT NOT NULL DEFAULT 0,
  item_attr INT NOT NULL DEFAULT 0, item_cnt INT NOT NULL DEFAULT 0, active INT NOT NULL DEFAULT 1,
  state INT NOT NULL DEFAULT 0, reg_ms INT NOT NULL, end_ms INT, answered_ms INT);
CREATE INDEX mails_by_recipient ON mails(to_seq, state, reg_ms);
CREATE TABLE friends(account_seq INT NOT NULL REFERENCES accounts(seq) ON DELETE CASCADE,
  friend_login_id TEXT NOT NULL, friend_name TEXT NOT NULL DEFAULT '', url TEXT NOT NULL DEFAULT '',
  added_ms INT NOT NULL, PRIMARY KEY(account_seq, friend_login_id));
CREATE TABLE misc_records(method TEXT NOT NULL, ord INT NOT NULL, attrs_json TEXT NOT NULL,
  PRIMARY KEY(method, ord));
)sql",
        // 3: what each account's saved objects take (count and data bytes), kept by the database
        // itself on every write, so that a bound costs one row to read.
        R"sql(
CREATE TABLE object_usage(
  account_seq INTEGER PRIMARY KEY REFERENCES accounts(seq) ON DELETE CASCADE,
  objects INT NOT NULL, bytes INT NOT NULL);
INSERT INTO object_usage(account_seq, objects, bytes)
  SELECT account_seq, COUNT(*), SUM(LENGTH(CAST(obj_data AS BLOB))) FROM objects GROUP BY account_seq;
CREATE TRIGGER objects_usage_insert AFTER INSERT ON objects BEGIN
  INSERT INTO object_usage(account_seq, objects, bytes) VALUES(NEW.account_seq, 1, LENGTH(CAST(NEW.obj_data AS BLOB)))
    ON CONFLICT(account_seq) DO UPDATE SET objects = objects + 1, bytes = bytes + excluded.bytes;
END;
CREATE TRIGGER objects_usage_delete AFTER DELETE ON objects BEGIN
  UPDATE object_usage SET objects = objects - 1, bytes = bytes - LENGTH(CAST(OLD.obj_data AS BLOB))
    WHERE account_seq = OLD.account_seq;
END;
CREATE TRIGGER objects_usage_update AFTER UPDATE OF obj_data, account_seq ON objects BEGIN
  UPDATE object_usage SET objects = objects - 1, bytes = bytes - LENGTH(CAST(OLD.obj_data AS BLOB))
    WHERE account_seq = OLD.account_seq;
  INSERT INTO object_usage(account_seq, objects, bytes) VALUES(NEW.account_seq, 1, LENGTH(CAST(NEW.obj_data AS BLOB)))
    ON CONFLICT(account_seq) DO UPDATE SET objects = objects + 1, bytes = bytes + excluded.bytes;
END;
)sql",
    };
    return list;
}

// 0 stands for a database with no version row yet: migrateSchema then starts at the first step.
int readVersion(Database& db) {
    Statement query = db.prepare("SELECT value FROM meta WHERE key = 'schema_version'");
    return query.step() ? std::atoi(query.text(0).c_str()) : 0;
}

}  // namespace

// The version this server brings a database to is the length of the list, so adding a step at the
// end raises it with no other number to change.
int currentSchemaVersion() { return static_cast<int>(steps().size()); }

// Example: a database at version 1 enters the loop with step = 1, runs list entry 1, which is step
// 2, and stores "2"; the next pass runs entry 2 and stores "3". At version 3 the loop has nothing
// to do and the result is true. After a failure, the steps committed before it stay.
bool migrateSchema(Database& db) {
    // meta must exist before the version can be read, so it is made here and not by a step; IF NOT
    // EXISTS lets this run on each call.
    if (!db.execute("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) return false;
    int version = readVersion(db);
    // Steps only go forward, so a database with a higher version is refused as it is, before any
    // step runs on tables this code does not know.
    if (version > currentSchemaVersion()) {
        serverLog("database: schema version " + std::to_string(version) + " is newer than this server's " +
                  std::to_string(currentSchemaVersion()));
        return false;
    }
    for (int step = version; step < currentSchemaVersion(); ++step) {
        // Creating tables, indexes and triggers is part of a SQLite transaction, so a step that
        // fails halfway takes them back with it.
        if (!db.begin()) return false;
        // The step and its version number must be committed together. Were the version written
        // apart, a stop between the two would run the step again at the next start, and its CREATE
        // TABLE would fail on the tables already there. When the step's SQL fails, && skips the
        // version row.
        bool ok = db.execute(steps()[static_cast<size_t>(step)]) &&
                  db.prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('schema_version', ?)")
                      .bind(1, std::to_string(step + 1))
                      .run();
        if (!ok || !db.commit()) {
            // A commit that fails can leave the transaction open in SQLite, so the rollback covers
            // that case as well as a failed step.
            db.rollback();
            serverLog("database: schema step " + std::to_string(step + 1) + " failed");
            return false;
        }
    }
    return true;
}

// fallback stands in for a key with no row; a stored empty text is returned as it is, so setting a
// key to "" does not bring the fallback back.
std::string readSetting(Database& db, const std::string& key, const std::string& fallback) {
    Statement query = db.prepare("SELECT value FROM settings WHERE key = ?");
    query.bind(1, key);
    return query.step() ? query.text(0) : fallback;
}

// key is the table's primary key, so a second write of the same key replaces the row instead of
// failing or adding another.
bool writeSetting(Database& db, const std::string& key, const std::string& value) {
    return db.prepare("INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)").bind(1, key).bind(2, value).run();
}

}  // namespace server
