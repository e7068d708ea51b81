// Thin owning wrappers over a SQLite connection and its prepared statements, so the
// settings store never leaks a handle and never builds SQL from values.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quillo {

class SqliteStatement;

// How long one statement keeps retrying while another connection holds the file, with a
// growing pause between tries.
struct BusyBudget {
    std::chrono::milliseconds total{6000};
};

class SqliteDb {
public:
    struct Opened;
    struct BusyWait;  // the busy handler's state
    enum class Mode { ReadWriteCreate, ReadWrite };

    SqliteDb() = default;

    static Opened open(const std::string& location, Mode mode, BusyBudget budget);
    // A private in-memory database.
    static Opened openInMemory();

    bool isOpen() const { return handle_ != nullptr; }
    bool isReadOnly() const;
    // True once the file behind the connection has been deleted or renamed.
    bool fileHasMoved() const;
    // Closing will not write the write-ahead log into the file: for a log that may not be ours.
    void skipCheckpointOnClose();

    // Runs SQL text that takes no values (schema, pragmas). False on failure, see lastError().
    bool exec(const char* sql);
    SqliteStatement prepare(const char* sql) const;

    std::string lastError() const;
    int lastErrorCode() const;  // extended result code
    // The last failure was another connection holding the file, not a fault of the file.
    bool lastErrorIsBusy() const;
    sqlite3* handle() const { return handle_.get(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    explicit SqliteDb(sqlite3* db);
    std::unique_ptr<sqlite3, Closer> handle_;
    std::shared_ptr<BusyWait> busy_;  // the busy handler's state; its address must not move
};

struct SqliteDb::Opened {
    SqliteDb db;
    std::string error;  // empty when `db` is open
    int code = 0;       // SQLite's result code when it failed
};

enum class StepResult { Row, Done, Error };

class SqliteStatement {
public:
    SqliteStatement() = default;

    // False when the SQL did not compile; the connection's lastError() says why.
    bool isValid() const { return handle_ != nullptr; }

    // Parameters are numbered from 1, as in the SQL text (?1, ?2...).
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);

    StepResult step();

    bool columnIsInteger(int column) const;
    bool columnIsText(int column) const;
    std::int64_t columnInteger(int column) const;
    std::string columnText(int column) const;

private:
    friend class SqliteDb;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    explicit SqliteStatement(sqlite3_stmt* statement) : handle_(statement) {}
    std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
};

}  // namespace quillo
