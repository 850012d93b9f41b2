/*
 * Wraps SQLite's C calls in classes that own its handles and turn its error codes into
 * CppSQLite3Exception. CSqliteDb holds the connection and compiles SQL: Prepare hands the
 * statement to a CSqliteStatement for binding and repeated runs, RunQuery to a CSqliteQuery that
 * walks the rows, while FetchAll puts a whole result into a CSqliteTable. A query made by
 * CSqliteStatement::RunQuery merely borrows its statement, which must outlive it. CSqliteBuffer
 * formats text with SQLite's own printf, and CSqliteBinary turns bytes into text free of 0 bytes
 * and quotes, and back.
 */
#include "qo/document/SqliteDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "qo/document/SqliteApi.h"
#include "win/Path.h"
#include "win/SideLibrary.h"

namespace {

// SQLite's calls, from the library opened by the first call that needs one; a start that opens no
// database never loads SQLite. Its absence fails that call (and every later one) with an error.
const document::detail::SqliteApi& Sql() {
  // Set once, even when several threads make the first call together. A null result is kept as
  // well, so a failed load is not tried again.
  static const auto* api = static_cast<const document::detail::SqliteApi*>(
      win::OpenSideLibrary(document::detail::kSqliteLibrary, document::detail::kSqliteEntryName,
                           document::detail::kSqliteVersion, "SQLite"));
  if (!api) throw CppSQLite3Exception(CPPSQLITE_ERROR, "SQLite cannot be loaded");
  return *api;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CppSQLite3Exception

CppSQLite3Exception::CppSQLite3Exception(int code, const char* detail, bool takeOwnership)
    : m_nCode(code) {
  // Formatted here, not by SQLite: the error may be that SQLite could not be loaded.
  m_strMessage = std::string(ErrorCodeAsString(code)) + "[" + std::to_string(code) +
                 "]: " + (detail ? detail : "");
  // Freed only after the text has been copied into the message. Ownership is for text SQLite
  // allocated, such as that of mprintf or exec. Code 1 with the detail "no such table: t" reads
  // "SQLITE_ERROR[1]: no such table: t".
  if (takeOwnership && detail) Sql().free(const_cast<char*>(detail));
}

CppSQLite3Exception::CppSQLite3Exception(int code, const std::string& detail)
    : CppSQLite3Exception(code, detail.c_str(), false) {}

const char* CppSQLite3Exception::ErrorCodeAsString(int code) {
  static const char* const kNames[] = {
      "SQLITE_OK",       "SQLITE_ERROR",     "SQLITE_INTERNAL", "SQLITE_PERM",
      "SQLITE_ABORT",    "SQLITE_BUSY",      "SQLITE_LOCKED",   "SQLITE_NOMEM",
      "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR",    "SQLITE_CORRUPT",
      "SQLITE_NOTFOUND", "SQLITE_FULL",      "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",
      "SQLITE_EMPTY",    "SQLITE_SCHEMA",    "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
      "SQLITE_MISMATCH", "SQLITE_MISUSE",    "SQLITE_NOLFS",    "SQLITE_AUTH",
      "SQLITE_FORMAT",   "SQLITE_RANGE"};
  // The code is the index, so the names must stay in SQLite's numeric order: 5 gives SQLITE_BUSY.
  // A code outside the table that is not named below gives UNKNOWN_ERROR.
  if (code >= 0 && code <= 25) return kNames[code];
  if (code == SQLITE_ROW) return "SQLITE_ROW";
  if (code == SQLITE_DONE) return "SQLITE_DONE";
  if (code == CPPSQLITE_ERROR) return "CPPSQLITE_ERROR";
  return "UNKNOWN_ERROR";
}

namespace {

[[noreturn]] void ThrowOwn(const char* text) { throw CppSQLite3Exception(CPPSQLITE_ERROR, text); }

// With a connection the text is that of its latest error, so no other call on it may come between
// the failure and this one. Without a connection it is SQLite's general text for the code.
[[noreturn]] void ThrowDb(int code, sqlite3* db) {
  throw CppSQLite3Exception(code, db ? Sql().errmsg(db) : Sql().errstr(code));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSqliteQuery

CSqliteQuery::CSqliteQuery(sqlite3* db, sqlite3_stmt* stmt, bool atEnd, bool ownsStatement)
    : m_pDb(db),
      m_pStmt(stmt),
      m_bAtEnd(atEnd),
      m_nColumns(stmt ? Sql().column_count(stmt) : 0),
      m_bOwnsStatement(ownsStatement) {}

// The source loses its statement, so its destructor finalizes nothing and its accessors throw.
CSqliteQuery::CSqliteQuery(CSqliteQuery&& other) noexcept
    : m_pDb(other.m_pDb),
      m_pStmt(std::exchange(other.m_pStmt, nullptr)),
      m_bAtEnd(other.m_bAtEnd),
      m_nColumns(other.m_nColumns),
      m_bOwnsStatement(other.m_bOwnsStatement) {}

CSqliteQuery& CSqliteQuery::operator=(CSqliteQuery&& other) noexcept {
  if (this != &other) {
    // The statement held so far would leak if it were overwritten without this.
    Finalize();
    m_pDb = other.m_pDb;
    m_pStmt = std::exchange(other.m_pStmt, nullptr);
    m_bAtEnd = other.m_bAtEnd;
    m_nColumns = other.m_nColumns;
    m_bOwnsStatement = other.m_bOwnsStatement;
  }
  return *this;
}

CSqliteQuery::~CSqliteQuery() { Finalize(); }

// The quiet way out, for the destructor and assignment: SQLite's result is dropped, where Release
// throws it. A borrowed statement is just forgotten, not reset.
void CSqliteQuery::Finalize() noexcept {
  if (m_pStmt && m_bOwnsStatement) Sql().finalize(m_pStmt);
  m_pStmt = nullptr;
}

void CSqliteQuery::CheckStatement() const {
  if (!m_pStmt) ThrowOwn("Null Virtual Machine pointer");
}

void CSqliteQuery::CheckColumn(int column) const {
  CheckStatement();
  // Checked here because SQLite leaves the result of an index out of range undefined. Four columns
  // allow 0 to 3.
  if (column < 0 || column > m_nColumns - 1) ThrowOwn("Invalid field index requested");
}

int CSqliteQuery::ColumnCount() const {
  CheckStatement();
  return m_nColumns;
}

// Compares with case, and the first of several equal names wins. It scans the names on each call,
// so a loop over many rows does better to look the index up once and use the index overloads.
int CSqliteQuery::ColumnIndex(const char* name) const {
  CheckStatement();
  if (name) {
    for (int column = 0; column < m_nColumns; ++column) {
      const char* columnName = Sql().column_name(m_pStmt, column);
      if (columnName && std::strcmp(name, columnName) == 0) return column;
    }
  }
  ThrowOwn("Invalid field name requested");
}

const char* CSqliteQuery::ColumnName(int column) const {
  CheckColumn(column);
  return Sql().column_name(m_pStmt, column);
}

const char* CSqliteQuery::ColumnDeclaredType(int column) const {
  CheckColumn(column);
  return Sql().column_decltype(m_pStmt, column);
}

int CSqliteQuery::ColumnValueType(int column) const {
  CheckColumn(column);
  return Sql().column_type(m_pStmt, column);
}

const char* CSqliteQuery::ColumnText(int column) const {
  CheckColumn(column);
  // The text belongs to SQLite and lasts until the query advances or its statement is reset or
  // finalized. It is null for a NULL value.
  return reinterpret_cast<const char*>(Sql().column_text(m_pStmt, column));
}

const char* CSqliteQuery::ColumnText(const char* name) const {
  return ColumnText(ColumnIndex(name));
}

int CSqliteQuery::IntAt(int column, int nullValue) const {
  // The type is asked first because SQLite returns 0 for NULL, which could not be told from a
  // stored 0. The same call also checks the statement and the index.
  return ColumnValueType(column) == SQLITE_NULL ? nullValue : Sql().column_int(m_pStmt, column);
}

int CSqliteQuery::IntAt(const char* name, int nullValue) const {
  return IntAt(ColumnIndex(name), nullValue);
}

int64_t CSqliteQuery::Int64At(int column, int64_t nullValue) const {
  return ColumnValueType(column) == SQLITE_NULL ? nullValue : Sql().column_int64(m_pStmt, column);
}

int64_t CSqliteQuery::Int64At(const char* name, int64_t nullValue) const {
  return Int64At(ColumnIndex(name), nullValue);
}

double CSqliteQuery::DoubleAt(int column, double nullValue) const {
  return ColumnValueType(column) == SQLITE_NULL ? nullValue : Sql().column_double(m_pStmt, column);
}

double CSqliteQuery::DoubleAt(const char* name, double nullValue) const {
  return DoubleAt(ColumnIndex(name), nullValue);
}

const char* CSqliteQuery::TextAt(int column, const char* nullValue) const {
  if (ColumnValueType(column) == SQLITE_NULL) return nullValue;
  return reinterpret_cast<const char*>(Sql().column_text(m_pStmt, column));
}

const char* CSqliteQuery::TextAt(const char* name, const char* nullValue) const {
  return TextAt(ColumnIndex(name), nullValue);
}

// Counts bytes of UTF-8, not characters, without the terminator: the integer 120 has length 3.
int CSqliteQuery::TextLengthAt(int column) const {
  if (ColumnValueType(column) == SQLITE_NULL) return 0;
  Sql().column_text(m_pStmt, column);  // converts first, so the length is the text's
  return Sql().column_bytes(m_pStmt, column);
}

const unsigned char* CSqliteQuery::BlobAt(int column, int& length) const {
  CheckColumn(column);
  // The blob is fetched before its size, the order SQLite asks for, since fetching may convert the
  // value. A zero-length blob also comes back as a null pointer with length 0; IsNullAt tells it
  // from NULL.
  const auto* blob = static_cast<const unsigned char*>(Sql().column_blob(m_pStmt, column));
  length = Sql().column_bytes(m_pStmt, column);
  return blob;
}

bool CSqliteQuery::IsNullAt(int column) const { return ColumnValueType(column) == SQLITE_NULL; }

bool CSqliteQuery::IsNullAt(const char* name) const { return IsNullAt(ColumnIndex(name)); }

bool CSqliteQuery::AtEnd() const {
  CheckStatement();
  // RunQuery has already made the first step, so this is valid before the first Advance. The loop
  // is: while not AtEnd, read the row, then Advance.
  return m_bAtEnd;
}

void CSqliteQuery::Advance() {
  CheckStatement();
  const int rc = Sql().step(m_pStmt);
  if (rc == SQLITE_DONE) {
    // The caller should stop here: stepping a finished statement again makes SQLite start it over.
    m_bAtEnd = true;
  } else if (rc == SQLITE_ROW) {
    m_bAtEnd = false;
  } else {
    // A statement that belongs to a CSqliteStatement is only reset: it stays its owner's.
    const int code = m_bOwnsStatement ? Sql().finalize(m_pStmt) : Sql().reset(m_pStmt);
    // Cleared before the throw, so that the destructor does not finalize the statement a second
    // time. Later calls on this query throw for want of a statement.
    m_pStmt = nullptr;
    // Finalizing or resetting normally repeats the error of the failed step; rc stands in when it
    // reports none.
    ThrowDb(code != SQLITE_OK ? code : rc, m_pDb);
  }
}

// Ends the query early and throws what finalizing reports. A borrowed statement is let go without
// a reset, so its owner must call Rewind before binding new values.
void CSqliteQuery::Release() {
  if (m_pStmt && m_bOwnsStatement) {
    const int rc = Sql().finalize(m_pStmt);
    m_pStmt = nullptr;
    if (rc != SQLITE_OK) ThrowDb(rc, m_pDb);
  }
  m_pStmt = nullptr;
}

// ---------------------------------------------------------------------------------------------
// CSqliteTable

CSqliteTable::CSqliteTable(char** results, int rows, int columns)
    : m_nColumns(columns), m_nRows(rows), m_ppResults(results) {}

// The result array has one owner at a time; the source's accessors throw after the move.
CSqliteTable::CSqliteTable(CSqliteTable&& other) noexcept
    : m_nColumns(other.m_nColumns),
      m_nRows(other.m_nRows),
      m_nCurrentRow(other.m_nCurrentRow),
      m_ppResults(std::exchange(other.m_ppResults, nullptr)) {}

CSqliteTable& CSqliteTable::operator=(CSqliteTable&& other) noexcept {
  if (this != &other) {
    if (m_ppResults) Sql().free_table(m_ppResults);
    m_nColumns = other.m_nColumns;
    m_nRows = other.m_nRows;
    m_nCurrentRow = other.m_nCurrentRow;
    m_ppResults = std::exchange(other.m_ppResults, nullptr);
  }
  return *this;
}

CSqliteTable::~CSqliteTable() {
  if (m_ppResults) Sql().free_table(m_ppResults);
}

void CSqliteTable::CheckResults() const {
  if (!m_ppResults) ThrowOwn("Null Results pointer");
}

int CSqliteTable::ColumnCount() const {
  CheckResults();
  return m_nColumns;
}

int CSqliteTable::RowCount() const {
  CheckResults();
  return m_nRows;
}

void CSqliteTable::SelectRow(int row) {
  CheckResults();
  // A table without rows has no valid index, so even row 0 throws.
  if (row < 0 || row > m_nRows - 1) ThrowOwn("Invalid row index requested");
  m_nCurrentRow = row;
}

int CSqliteTable::IndexOf(const char* name) const {
  CheckResults();
  if (name) {
    for (int column = 0; column < m_nColumns; ++column)
      if (m_ppResults[column] && std::strcmp(name, m_ppResults[column]) == 0) return column;
  }
  ThrowOwn("Invalid field name requested");
}

// The array is flat, with the names first. With 3 columns, column 2 of row 1 is element (1 + 1) *
// 3 + 2 = 8. The pointer belongs to the table and dies with its results.
const char* CSqliteTable::CellText(int column) const {
  CheckResults();
  if (column < 0 || column > m_nColumns - 1) ThrowOwn("Invalid field index requested");
  // Row 0 of the result array holds the column names.
  return m_ppResults[(m_nCurrentRow + 1) * m_nColumns + column];
}

const char* CSqliteTable::CellText(const char* name) const { return CellText(IndexOf(name)); }

int CSqliteTable::IntAt(int column, int nullValue) const {
  const char* text = CellText(column);
  // Values come as text, and a null pointer stands for NULL. Text that does not start with a
  // number gives 0, not nullValue.
  return text ? std::atoi(text) : nullValue;
}

int CSqliteTable::IntAt(const char* name, int nullValue) const {
  return IntAt(IndexOf(name), nullValue);
}

double CSqliteTable::DoubleAt(int column, double nullValue) const {
  const char* text = CellText(column);
  return text ? std::atof(text) : nullValue;
}

double CSqliteTable::DoubleAt(const char* name, double nullValue) const {
  return DoubleAt(IndexOf(name), nullValue);
}

const char* CSqliteTable::TextAt(int column, const char* nullValue) const {
  const char* text = CellText(column);
  return text ? text : nullValue;
}

const char* CSqliteTable::TextAt(const char* name, const char* nullValue) const {
  return TextAt(IndexOf(name), nullValue);
}

bool CSqliteTable::IsNullAt(int column) const { return CellText(column) == nullptr; }

bool CSqliteTable::IsNullAt(const char* name) const { return IsNullAt(IndexOf(name)); }

const char* CSqliteTable::ColumnName(int column) const {
  CheckResults();
  if (column < 0 || column > m_nColumns - 1) ThrowOwn("Invalid field index requested");
  return m_ppResults[column];
}

// May be called again without harm; after it, the accessors throw.
void CSqliteTable::Release() {
  if (m_ppResults) Sql().free_table(m_ppResults);
  m_ppResults = nullptr;
}

// ---------------------------------------------------------------------------------------------
// CSqliteStatement

CSqliteStatement::CSqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : m_pDb(db), m_pStmt(stmt) {}

CSqliteStatement::CSqliteStatement(CSqliteStatement&& other) noexcept
    : m_pDb(other.m_pDb), m_pStmt(std::exchange(other.m_pStmt, nullptr)) {}

CSqliteStatement& CSqliteStatement::operator=(CSqliteStatement&& other) noexcept {
  if (this != &other) {
    // The old statement is finalized before the new one takes its place.
    if (m_pStmt) Sql().finalize(m_pStmt);
    m_pDb = other.m_pDb;
    m_pStmt = std::exchange(other.m_pStmt, nullptr);
  }
  return *this;
}

CSqliteStatement::~CSqliteStatement() {
  if (m_pStmt) Sql().finalize(m_pStmt);
}

void CSqliteStatement::CheckDb() const {
  if (!m_pDb) ThrowOwn("Database not open");
}

void CSqliteStatement::CheckStatement() const {
  if (!m_pStmt) ThrowOwn("Null Virtual Machine pointer");
}

int CSqliteStatement::ParamIndex(const char* name) const {
  CheckStatement();
  // The name must include its prefix, as in ":id". SQLite numbers parameters from 1, so 0 means
  // not found.
  const int index = name ? Sql().bind_parameter_index(m_pStmt, name) : 0;
  if (index == 0) {
    char* text = Sql().mprintf("Parameter '%s' is not valid for this statement", name ? name : "");
    // The text was allocated by SQLite, so the exception is told to free it.
    throw CppSQLite3Exception(CPPSQLITE_ERROR, text, true);
  }
  return index;
}

void CSqliteStatement::BindValue(int param, const char* text) {
  CheckStatement();
  // A null pointer is bound as an empty text; BindNullValue is the way to store NULL.
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go at once.
  const int rc = Sql().bind_text(m_pStmt, param, text ? text : "", -1, SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding string param");
}

// Binds the string by its size, so 0 bytes inside it are kept, unlike the pointer overload, which
// stops at the first.
void CSqliteStatement::BindValue(int param, const std::string& text) {
  CheckStatement();
  const int rc =
      Sql().bind_text64(m_pStmt, param, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding string param");
}

void CSqliteStatement::BindValue(int param, int value) {
  CheckStatement();
  const int rc = Sql().bind_int(m_pStmt, param, value);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding int param");
}

void CSqliteStatement::BindValue(int param, int64_t value) {
  CheckStatement();
  const int rc = Sql().bind_int64(m_pStmt, param, value);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding int param");
}

void CSqliteStatement::BindValue(int param, double value) {
  CheckStatement();
  const int rc = Sql().bind_double(m_pStmt, param, value);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding double param");
}

void CSqliteStatement::BindValue(int param, const unsigned char* blob, int length) {
  CheckStatement();
  // A zero-length blob is a blob, not NULL: SQLite needs a non-null pointer for that.
  static const unsigned char kEmpty = 0;
  // A negative length counts as 0.
  const int rc = Sql().bind_blob(m_pStmt, param, blob ? blob : &kEmpty, length < 0 ? 0 : length,
                                 SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding blob param");
}

void CSqliteStatement::BindNullValue(int param) {
  CheckStatement();
  const int rc = Sql().bind_null(m_pStmt, param);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, "Error binding NULL param");
}

void CSqliteStatement::BindValue(const char* name, const char* text) {
  BindValue(ParamIndex(name), text);
}
void CSqliteStatement::BindValue(const char* name, const std::string& text) {
  BindValue(ParamIndex(name), text);
}
void CSqliteStatement::BindValue(const char* name, int value) {
  BindValue(ParamIndex(name), value);
}
void CSqliteStatement::BindValue(const char* name, int64_t value) {
  BindValue(ParamIndex(name), value);
}
void CSqliteStatement::BindValue(const char* name, double value) {
  BindValue(ParamIndex(name), value);
}
void CSqliteStatement::BindValue(const char* name, const unsigned char* blob, int length) {
  BindValue(ParamIndex(name), blob, length);
}
void CSqliteStatement::BindNullValue(const char* name) { BindNullValue(ParamIndex(name)); }

// Meant for statements that return no rows: a row is not SQLITE_DONE and ends in the throw below.
// On success the statement is reset, so it can be bound and run again; values bound earlier stay
// until they are replaced.
int CSqliteStatement::Run() {
  CheckDb();
  CheckStatement();
  const int rc = Sql().step(m_pStmt);
  if (rc == SQLITE_DONE) {
    // Read before anything else runs on the connection. For a statement that is not an insert,
    // update or delete, SQLite still gives the count of the last one that was.
    const int changes = Sql().changes(m_pDb);
    const int reset = Sql().reset(m_pStmt);
    if (reset != SQLITE_OK) ThrowDb(reset, m_pDb);
    return changes;
  }
  const int reset = Sql().reset(m_pStmt);
  ThrowDb(reset != SQLITE_OK ? reset : rc, m_pDb);
}

// Makes the first step and returns a query that borrows the statement (last argument false). The
// statement stays active afterwards: call Rewind before binding again.
CSqliteQuery CSqliteStatement::RunQuery() {
  CheckDb();
  CheckStatement();
  const int rc = Sql().step(m_pStmt);
  if (rc == SQLITE_DONE) return CSqliteQuery(m_pDb, m_pStmt, true, false);
  if (rc == SQLITE_ROW) return CSqliteQuery(m_pDb, m_pStmt, false, false);
  const int reset = Sql().reset(m_pStmt);
  ThrowDb(reset != SQLITE_OK ? reset : rc, m_pDb);
}

// Makes the statement ready to run from the start. SQLite refuses to bind to a statement that has
// been stepped and not reset. Bound values are kept.
void CSqliteStatement::Rewind() {
  CheckStatement();
  const int rc = Sql().reset(m_pStmt);
  if (rc != SQLITE_OK) ThrowDb(rc, m_pDb);
}

void CSqliteStatement::Release() {
  if (!m_pStmt) return;
  const int rc = Sql().finalize(m_pStmt);
  // Cleared before the possible throw, so neither the destructor nor a second Release finalizes it
  // again.
  m_pStmt = nullptr;
  if (rc != SQLITE_OK) ThrowDb(rc, m_pDb);
}

// ---------------------------------------------------------------------------------------------
// CSqliteDb

CSqliteDb::CSqliteDb() = default;

CSqliteDb::~CSqliteDb() {
  // Statements still alive keep the connection until they are finalized.
  if (m_pDb) Sql().close_v2(m_pDb);
}

void CSqliteDb::OpenFile(const std::string& fileName) {
  // If the old connection cannot be closed, this throws and the old one stays open.
  if (m_pDb) CloseConnection();
  sqlite3* db = nullptr;
  // Never through a symbolic link: the file is ours, in our own folder.
  const int rc =
      Sql().open_v2(win::NativePath(fileName).c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails. The message is copied first, because
    // closing the handle frees it.
    const std::string detail = db ? Sql().errmsg(db) : Sql().errstr(rc);
    Sql().close(db);
    throw CppSQLite3Exception(rc, detail);
  }
  m_pDb = db;
  // The wait time belongs to a connection, so a value set earlier, even before opening, is applied
  // to the new one.
  SetWaitTime(m_nWaitMs);
}

void CSqliteDb::OpenFileInFolder(const std::string& folder, const std::string& fileName) {
  // Joined rather than made the current directory: the process's current directory is shared by
  // every thread.
  OpenFile(folder.empty() ? fileName : folder + "\\" + fileName);
}

void CSqliteDb::CloseConnection() {
  if (!m_pDb) return;
  // SQLite refuses to close while statements are not finalized. The handle is then kept, so the
  // call can be repeated once they are gone.
  if (Sql().close(m_pDb) != SQLITE_OK) ThrowOwn("Unable to close database");
  m_pDb = nullptr;
}

void CSqliteDb::CheckDb() const {
  if (!m_pDb) ThrowOwn("Database not open");
}

// The caller owns the returned statement. Only the first statement of the text is compiled: the
// position of the rest is not asked for, so "a; b" prepares a alone.
sqlite3_stmt* CSqliteDb::Compile(const char* sql) {
  CheckDb();
  sqlite3_stmt* stmt = nullptr;
  const int rc = Sql().prepare_v2(m_pDb, sql ? sql : "", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    Sql().finalize(stmt);
    ThrowDb(rc, m_pDb);
  }
  if (!stmt) ThrowOwn("Null Virtual Machine pointer");  // an empty or comment-only text
  return stmt;
}

bool CSqliteDb::HasTable(const std::string& name) {
  CheckDb();
  CSqliteStatement stmt =
      Prepare("select count(*) from sqlite_master where type='table' and name=?");
  stmt.BindValue(1, name);
  // Borrows stmt, and being declared after it, is destroyed before it. The name is compared with
  // case, and views do not count.
  CSqliteQuery query = stmt.RunQuery();
  if (query.AtEnd()) ThrowOwn("Invalid scalar query");
  return query.IntAt(0) > 0;
}

int CSqliteDb::RunStatement(const char* sql) {
  CheckDb();
  char* error = nullptr;
  // Runs the statements of the text one after another. When one fails, those before it keep their
  // effect unless a transaction is open and rolled back.
  const int rc = Sql().exec(m_pDb, sql ? sql : "", nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    if (!error) ThrowDb(rc, m_pDb);
    // The error text was allocated by exec; the exception copies it and then frees it.
    throw CppSQLite3Exception(rc, error, true);
  }
  return Sql().changes(m_pDb);
}

CSqliteQuery CSqliteDb::RunQuery(const char* sql) {
  sqlite3_stmt* stmt = Compile(sql);
  const int rc = Sql().step(stmt);
  // Here the query owns the statement (last argument true) and finalizes it itself.
  if (rc == SQLITE_DONE) return CSqliteQuery(m_pDb, stmt, true, true);
  if (rc == SQLITE_ROW) return CSqliteQuery(m_pDb, stmt, false, true);
  // No object owns the statement yet, so it must be finalized before the throw.
  const int code = Sql().finalize(stmt);
  ThrowDb(code != SQLITE_OK ? code : rc, m_pDb);
}

int CSqliteDb::QueryInteger(const char* sql, int nullValue) {
  CSqliteQuery query = RunQuery(sql);
  // No row is an error, while a NULL in the first column gives nullValue. Further rows are
  // ignored.
  if (query.AtEnd() || query.ColumnCount() < 1) ThrowOwn("Invalid scalar query");
  return query.IntAt(0, nullValue);
}

CSqliteTable CSqliteDb::FetchAll(const char* sql) {
  CheckDb();
  char** results = nullptr;
  char* error = nullptr;
  int rows = 0;
  int columns = 0;
  const int rc = Sql().get_table(m_pDb, sql ? sql : "", &results, &rows, &columns, &error);
  if (rc != SQLITE_OK) {
    if (results) Sql().free_table(results);
    if (!error) ThrowDb(rc, m_pDb);
    throw CppSQLite3Exception(rc, error, true);
  }
  // The table takes over the array and frees it.
  return CSqliteTable(results, rows, columns);
}

CSqliteStatement CSqliteDb::Prepare(const char* sql) {
  sqlite3_stmt* stmt = Compile(sql);
  return CSqliteStatement(m_pDb, stmt);
}

int64_t CSqliteDb::GetLastInsertRowId() const {
  CheckDb();
  // The value is kept per connection; it is 0 when nothing has been inserted through this one.
  return Sql().last_insert_rowid(m_pDb);
}

// How long SQLite retries a locked database before it reports SQLITE_BUSY; 0 or less turns waiting
// off. Without a connection the value is stored for OpenFile.
void CSqliteDb::SetWaitTime(int milliseconds) {
  m_nWaitMs = milliseconds;
  if (m_pDb) Sql().busy_timeout(m_pDb, milliseconds);
}

bool CSqliteDb::InAutoCommit() const {
  CheckDb();
  // False from a BEGIN until its COMMIT or ROLLBACK.
  return Sql().get_autocommit(m_pDb) != 0;
}

// ---------------------------------------------------------------------------------------------
// CSqliteBuffer

CSqliteBuffer::~CSqliteBuffer() { Clear(); }

// The format is SQLite's, so %q doubles single quotes: O'Neil becomes O''Neil. The result lasts
// until the next Print or Clear.
const char* CSqliteBuffer::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = PrintV(format, args);
  va_end(args);
  return text;
}

const char* CSqliteBuffer::PrintV(const char* format, va_list args) {
  // The earlier text is freed before formatting, so an argument must not point into this same
  // buffer.
  Clear();
  m_pText = Sql().vmprintf(format, args);
  return Text();
}

void CSqliteBuffer::Clear() {
  if (m_pText) Sql().free(m_pText);
  m_pText = nullptr;
}

// ---------------------------------------------------------------------------------------------
// CSqliteBinary

namespace {
constexpr int kQuote = 39;
}

void CSqliteBinary::SetBytes(const unsigned char* data, int length) {
  try {
    // A null pointer or a length of 0 or less gives an empty value.
    m_bytes.assign(data, data + (data && length > 0 ? length : 0));
    m_text.clear();
  } catch (const std::bad_alloc&) {
    ThrowOwn("Cannot allocate memory");
  }
  // The flags tell which form is current. Setting one form drops the other, which is made again
  // when it is asked for.
  m_bHaveBytes = true;
  m_bHaveText = false;
}

void CSqliteBinary::SetText(const char* text) { SetText(std::string(text ? text : "")); }

void CSqliteBinary::SetText(const std::string& text) {
  try {
    // Up to the first 0 byte, as the terminated text it stands for.
    const size_t length = std::min(text.size(), std::strlen(text.c_str()));
    m_text.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    // Decode relies on this terminator to find the end.
    m_text.push_back(0);
    m_bytes.clear();
  } catch (const std::bad_alloc&) {
    ThrowOwn("Cannot allocate memory");
  }
  m_bHaveText = true;
  m_bHaveBytes = false;
}

// Writes an offset e, then the difference (b - e) mod 256 for each byte, then 0. The differences
// 0, 1 and 39 become the pairs 1 1, 1 2 and 1 3, so neither 0 nor the quote occurs inside. The
// bytes 0 39 65 get offset 1 and become 1 255 38 64 0.
void CSqliteBinary::Encode() {
  const size_t n = m_bytes.size();
  std::vector<unsigned char> out;
  try {
    // Room for the worst case. A byte is escaped under at most three of the 254 possible offsets,
    // so the best offset escapes at most 3n/254 bytes; offset and terminator add two. For 254
    // bytes that is 254 + 3 + 2 = 259, within the 260 reserved.
    out.reserve(n * 257 / 254 + 3);
  } catch (const std::bad_alloc&) {
    ThrowOwn("Cannot allocate memory");
  }
  if (n == 0) {
    // An offset with no data after it, which Decode reads back as no bytes.
    out.push_back('x');
    out.push_back(0);
    m_text.swap(out);
    m_bHaveText = true;
    return;
  }
  size_t counts[256] = {};
  for (unsigned char b : m_bytes) ++counts[b];
  // The offset whose three escaped differences (0, 1, 39) occur least; never 0 or the quote.
  int best = 1;
  size_t bestCount = static_cast<size_t>(-1);
  for (int e = 1; e < 256; ++e) {
    // The offset is written unescaped: 0 would end the text and 39 would put a quote in it.
    if (e == kQuote) continue;
    // Counts the bytes whose differences would be 0, 1 and 39. The sums wrap at 256: offset 250
    // looks at byte 33 for the quote.
    const size_t count = counts[e] + counts[(e + 1) & 0xFF] + counts[(e + kQuote) & 0xFF];
    if (count < bestCount) {
      bestCount = count;
      best = e;
      // No later offset can do better. Among equal counts the lowest offset wins.
      if (count == 0) break;
    }
  }
  out.push_back(static_cast<unsigned char>(best));
  for (unsigned char b : m_bytes) {
    // The mask keeps a negative difference in range: 0 - 1 becomes 255.
    const int d = (b - best) & 0xFF;
    if (d == 0) {
      out.push_back(1);
      out.push_back(1);
    } else if (d == 1) {
      out.push_back(1);
      out.push_back(2);
    } else if (d == kQuote) {
      out.push_back(1);
      out.push_back(3);
    } else {
      out.push_back(static_cast<unsigned char>(d));
    }
  }
  out.push_back(0);
  m_text.swap(out);
  m_bHaveText = true;
}

// Undoes Encode by adding the offset to each value: 1 255 38 64 0 gives 0 39 65. A text without a
// first character gives no bytes.
void CSqliteBinary::Decode() {
  std::vector<unsigned char> out;
  const unsigned char* p = m_text.data();
  if (!m_text.empty() && p[0] != 0) {
    try {
      out.reserve(m_text.size());
    } catch (const std::bad_alloc&) {
      ThrowOwn("Cannot allocate memory");
    }
    const int e = p[0];
    for (size_t i = 1; p[i] != 0; ++i) {
      int v = p[i];
      if (v == 1) {
        // If the text ends after the 1, this reads the terminator, which matches no pair and
        // throws before the loop can run past the end.
        const int next = p[++i];
        if (next == 1) {
          v = 0;
        } else if (next == 2) {
          v = 1;
        } else if (next == 3) {
          v = kQuote;
        } else {
          ThrowOwn("Cannot decode binary");
        }
      }
      out.push_back(static_cast<unsigned char>((v + e) & 0xFF));
    }
  }
  // The bytes are replaced only once the whole text has been decoded.
  m_bytes.swap(out);
  m_bHaveBytes = true;
}

const char* CSqliteBinary::GetText() {
  // A text given to SetText comes back as it was set; encoding happens only after SetBytes or
  // Clear. The pointer lasts until the value is next changed.
  if (!m_bHaveText) Encode();
  return reinterpret_cast<const char*>(m_text.data());
}

int CSqliteBinary::GetTextLength() {
  // Called first so that m_text is filled; the terminator is not counted.
  GetText();
  return static_cast<int>(m_text.size()) - 1;
}

const unsigned char* CSqliteBinary::GetBytes() {
  // Throws when the text set is not a valid encoding. For an empty value the pointer may be null,
  // so go by GetByteCount.
  if (!m_bHaveBytes) Decode();
  return m_bytes.data();
}

int CSqliteBinary::GetByteCount() {
  GetBytes();
  return static_cast<int>(m_bytes.size());
}

void CSqliteBinary::Clear() {
  m_bytes.clear();
  m_text.clear();
  // A cleared object is an empty byte value, so GetText then gives the encoded "x".
  m_bHaveBytes = true;
  m_bHaveText = false;
}
