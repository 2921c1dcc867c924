#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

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

// The server's connection: WAL journal, foreign keys on, cached prepared statements.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // ":memory:" for a private in-memory database. False with a log line on failure.
    bool open(const std::string& path);
    bool isOpen() const { return m_db != nullptr; }
    // Plain SQL of our own (schema, pragmas); never request text.
    bool execute(const std::string& sql);
    // A statement from the cache, reset and with its bindings cleared.
    Statement prepare(const std::string& sql);
    int64_t lastInsertId() const;
    int changes() const;
    std::string lastError() const;

    bool begin();
    bool commit();
    void rollback();

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

}  // namespace server
