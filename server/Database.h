#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

// One SQLite statement, bound by position. Values are only ever bound, never spliced into SQL.
// It stays prepared in the database's cache; this handle resets it when it goes, so that no read
// stays open behind a finished request.
class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept : m_statement(other.m_statement), m_ok(other.m_ok) {
        other.m_statement = nullptr;
    }
    Statement& operator=(Statement&&) = delete;
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, const std::string& value);
    Statement& bindNull(int index);
    // True while a row is available; false at the end or on an error (see ok()).
    bool step();
    bool ok() const { return m_ok; }
    // Runs to the end; false on an error.
    bool run();
    int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;
    void reset();

private:
    sqlite3_stmt* m_statement;
    bool m_ok = true;
};

// The server's connection: WAL journal, foreign keys on, cached prepared statements; it holds the
// file for as long as it is open.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // ":memory:" for a private in-memory database; busyMs is how long it waits for a file that
    // another connection holds. False with a log line on failure.
    bool open(const std::string& path, int busyMs = 5000);
    bool isOpen() const { return m_db != nullptr; }
    // Plain SQL of our own (schema, pragmas); never request text.
    bool execute(const std::string& sql);
    // A statement from the cache, reset and with its bindings cleared.
    Statement prepare(std::string_view sql);
    int64_t lastInsertId() const;
    int changes() const;
    // Rows changed by this connection since it opened, rolled back or not: unchanged means nothing
    // was written in between.
    int64_t totalChanges() const;
    std::string lastError() const;

    // The request's transaction. BEGIN IMMEDIATE takes the write lock at once, so a request never
    // fails half-way on a lock it could not upgrade.
    bool begin();
    bool inTransaction() const;
    bool commit();
    void rollback();
    // A nested point inside the transaction: rollbackToSavepoint() undoes what followed it and
    // keeps what came before (the session's use when the method itself is refused).
    bool savepoint();
    bool releaseSavepoint();
    bool rollbackToSavepoint();

    // Called after each commit that wrote to the log, with the log's length in pages. Setting it
    // turns off SQLite's own checkpoints, which would run inside that commit, on a request's time.
    void onLogWritten(std::function<void(int pages)> hook);
    // Copies the log into the database file and starts it afresh.
    bool checkpoint();

private:
    // A statement of our own SQL without bindings, run from the cache.
    bool run(const char* sql);

    // Looked up by the caller's text without copying it into a key.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* m_db = nullptr;
    std::function<void(int)> m_logWritten;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> m_statements;
};

}  // namespace server
