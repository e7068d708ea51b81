/*
 * Opens SQLite connections, runs SQL on them and reads rows back, turning SQLite's result codes
 * into values a caller can test. open() gives a live connection, or an empty one with the error
 * beside it; prepare() hands out a statement to bind, step and read, in that order. The
 * connection's methods check for a missing handle, while bind() and the column readers pass theirs
 * straight to SQLite, so test isValid() before them. Waiting for a held file happens inside
 * SQLite's own calls, through the handler that open() registers.
 */
#include "platform/store/sqlite_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace quillo {

struct SqliteDb::BusyWait {
    std::chrono::milliseconds budget;
    std::chrono::steady_clock::time_point firstTry;
};

namespace {

// Called by SQLite each time the file is found held: short pauses first, since most holds
// are a single quick write, growing to a tenth of a second, until the budget is spent.
int waitWhileBusy(void* data, int attempt) {
    auto* wait = static_cast<SqliteDb::BusyWait*>(data);
    const auto now = std::chrono::steady_clock::now();
    // Attempt 0 marks a new wait, so the clock restarts and each wait gets the whole budget.
    if (attempt == 0) wait->firstTry = now;
    const auto spent = now - wait->firstTry;
    if (spent >= wait->budget) return 0;
    // The pauses run 1, 2, 4 and so on to 64 ms, then 100: from attempt 7 the shift gives 128 and
    // the 100 wins. The third bound trims the last pause, so with 30 ms left a 64 ms pause becomes
    // 30.
    const auto pause = std::min<std::chrono::steady_clock::duration>(
        {std::chrono::milliseconds(1 << std::min(attempt, 7)), std::chrono::milliseconds(100), wait->budget - spent});
    std::this_thread::sleep_for(pause);
    return 1;
}

}  // namespace

SqliteDb::SqliteDb(sqlite3* db) : handle_(db) {}

void SqliteDb::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteDb::Opened SqliteDb::open(const std::string& location, Mode mode, BusyBudget budget) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::ReadWriteCreate ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    // Owned before rc is checked, because a failed open usually still yields a handle that must be
    // closed.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        std::string error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return {SqliteDb(), std::move(error), rc};
    }
    sqlite3_extended_result_codes(raw, 1);
    db.busy_ = std::make_shared<BusyWait>(BusyWait{budget.total, {}});
    sqlite3_busy_handler(raw, waitWhileBusy, db.busy_.get());
    return {std::move(db), {}, 0};
}

SqliteDb::Opened SqliteDb::openInMemory() { return open(":memory:", Mode::ReadWriteCreate, BusyBudget{}); }

void SqliteDb::skipCheckpointOnClose() {
    if (handle_) sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool SqliteDb::isReadOnly() const { return handle_ && sqlite3_db_readonly(handle_.get(), "main") == 1; }

bool SqliteDb::fileHasMoved() const {
    int moved = 0;
    if (!handle_ || sqlite3_file_control(handle_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) {
        return false;
    }
    return moved != 0;
}

bool SqliteDb::exec(const char* sql) {
    return handle_ && sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDb::prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (!handle_ || sqlite3_prepare_v2(handle_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return SqliteStatement();
    }
    return SqliteStatement(raw);
}

std::string SqliteDb::lastError() const { return handle_ ? sqlite3_errmsg(handle_.get()) : "no database"; }

int SqliteDb::lastErrorCode() const { return handle_ ? sqlite3_extended_errcode(handle_.get()) : SQLITE_CANTOPEN; }

bool SqliteDb::lastErrorIsBusy() const {
    if (!handle_) return false;
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    const int primary = sqlite3_errcode(handle_.get()) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteStatement::bind(int index, std::int64_t value) { sqlite3_bind_int64(handle_.get(), index, value); }

void SqliteStatement::bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    static const char kEmpty[] = "";
    const char* data = text.data() ? text.data() : kEmpty;
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may die before
    // step().
    sqlite3_bind_text64(handle_.get(), index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

StepResult SqliteStatement::step() {
    if (!handle_) return StepResult::Error;
    switch (sqlite3_step(handle_.get())) {
        case SQLITE_ROW: return StepResult::Row;
        case SQLITE_DONE: return StepResult::Done;
        default: return StepResult::Error;
    }
}

// Ask this before reading the value: a read may convert the column, after which SQLite leaves its
// type undefined.
bool SqliteStatement::columnIsInteger(int column) const {
    return sqlite3_column_type(handle_.get(), column) == SQLITE_INTEGER;
}

bool SqliteStatement::columnIsText(int column) const {
    return sqlite3_column_type(handle_.get(), column) == SQLITE_TEXT;
}

std::int64_t SqliteStatement::columnInteger(int column) const {
    return sqlite3_column_int64(handle_.get(), column);
}

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
    // The size is taken after the text, since fetching the text may convert it to UTF-8 and change
    // the byte count.
    const int size = sqlite3_column_bytes(handle_.get(), column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace quillo
