#include "server/Database.h"

#include <mutex>

#include "server/ServerLog.h"

namespace server {

Statement::~Statement() {
    if (m_statement) sqlite3_reset(m_statement);
}

Statement& Statement::bind(int index, int64_t value) {
    if (m_statement && sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) m_ok = false;
    return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
    if (m_statement && sqlite3_bind_text(m_statement, index, value.data(), static_cast<int>(value.size()),
                                         SQLITE_TRANSIENT) != SQLITE_OK) {
        m_ok = false;
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (m_statement && sqlite3_bind_null(m_statement, index) != SQLITE_OK) m_ok = false;
    return *this;
}

bool Statement::step() {
    if (!m_statement || !m_ok) {
        m_ok = false;
        return false;
    }
    int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        m_ok = false;
        serverLog(std::string("database: ") + sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    }
    return false;
}

bool Statement::run() {
    while (step()) {
    }
    return m_ok;
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string Statement::text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    int size = sqlite3_column_bytes(m_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

bool Statement::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

void Statement::reset() {
    if (!m_statement) return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_ok = true;
}

Database::~Database() {
    for (auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
    if (m_db) sqlite3_close(m_db);
}

bool Database::open(const std::string& path, int busyMs) {
    // By default SQLite counts every allocation under a process-wide lock, for statistics nothing here
    // reads; the setting is taken only before its first use in the process.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        serverLog("database: cannot open " + path + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, busyMs);
    // The server is its database's only user and holds the file while it runs: no file locks to take
    // and drop on every transaction, and the WAL index lives in memory instead of a shared file.
    // A new file gets small pages: each commit writes its changed pages to the log, and each byte of
    // the log is written once more at the checkpoint, while most of our rows are small.
    // WAL with synchronous=NORMAL, the standard safe setting: a commit that returned survives a crash
    // of the server (it is in the system's file cache); a power cut or system crash can lose the last
    // commits but never corrupts the file. Only checkpoints sync; FULL would sync every request.
    // The file is taken at once (BEGIN EXCLUSIVE), so that a second server on it is told at its start.
    bool ready = execute("PRAGMA foreign_keys=ON") && execute("PRAGMA locking_mode=EXCLUSIVE") &&
                 execute("PRAGMA page_size=1024") && execute("PRAGMA journal_mode=WAL") &&
                 execute("PRAGMA synchronous=NORMAL") && execute("BEGIN EXCLUSIVE") && execute("COMMIT");
    if (!ready && sqlite3_errcode(m_db) == SQLITE_BUSY) {
        serverLog("database: " + path + " is in use by another process");
    }
    return ready;
}

bool Database::execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        serverLog("database: " + std::string(message ? message : "error") + " in: " + sql.substr(0, 80));
        sqlite3_free(message);
        return false;
    }
    return true;
}

Statement Database::prepare(std::string_view sql) {
    auto found = m_statements.find(sql);
    if (found != m_statements.end()) {
        Statement statement(found->second);
        statement.reset();
        return statement;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        serverLog("database: " + std::string(sqlite3_errmsg(m_db)) +
                  " in: " + std::string(sql.substr(0, 80)));
        return Statement(nullptr);  // its step() reports the failure
    }
    m_statements.emplace(sql, raw);
    return Statement(raw);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int Database::changes() const { return sqlite3_changes(m_db); }

int64_t Database::totalChanges() const { return m_db ? sqlite3_total_changes64(m_db) : -1; }

std::string Database::lastError() const { return m_db ? sqlite3_errmsg(m_db) : "not open"; }

bool Database::run(const char* sql) {
    return prepare(sql).run();
}

bool Database::begin() {
    return run("BEGIN IMMEDIATE");
}

bool Database::inTransaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool Database::commit() {
    return run("COMMIT");
}

void Database::rollback() {
    if (inTransaction()) run("ROLLBACK");
}

bool Database::savepoint() {
    return run("SAVEPOINT method");
}

bool Database::releaseSavepoint() {
    return run("RELEASE method");
}

void Database::onLogWritten(std::function<void(int pages)> hook) {
    m_logWritten = std::move(hook);
    sqlite3_wal_hook(
        m_db,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<Database*>(self)->m_logWritten(pages);
            return SQLITE_OK;
        },
        this);
}

bool Database::checkpoint() {
    int logPages = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied) != SQLITE_OK) {
        serverLog(std::string("database: checkpoint: ") + sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

bool Database::rollbackToSavepoint() {
    return run("ROLLBACK TO method") && releaseSavepoint();
}

}  // namespace server
