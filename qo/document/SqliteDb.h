#pragma once
// A thin object layer over SQLite 3: a connection, a forward-only query, a fully fetched table, a
// prepared statement, a formatted text and a binary-to-text codec. Every error is thrown as one
// exception type. Values reach SQL through the statement's Bind calls; text is never pasted into
// SQL.
//
// Queries, tables and statements can be moved but not copied: the statement or result array goes
// with the move, and the source then reports "Null Virtual Machine pointer" (or "Null Results
// pointer").

#include <cstdarg>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The layer's own errors.
constexpr int CPPSQLITE_ERROR = 1000;

class CppSQLite3Exception : public std::exception {
 public:
  // detail may be null. With takeOwnership the detail was allocated by SQLite's formatter and is
  // freed here after formatting.
  CppSQLite3Exception(int code, const char* detail, bool takeOwnership = false);
  CppSQLite3Exception(int code, const std::string& detail);

  int ErrorCode() const { return m_nCode; }
  // "<code name>[<code>]: <detail>".
  const char* ErrorMessage() const { return m_strMessage.c_str(); }
  const char* what() const noexcept override { return m_strMessage.c_str(); }

  // "SQLITE_OK" ... "SQLITE_RANGE", "SQLITE_ROW", "SQLITE_DONE", "CPPSQLITE_ERROR",
  // else "UNKNOWN_ERROR".
  static const char* ErrorCodeAsString(int code);

 private:
  int m_nCode;
  std::string m_strMessage;
};

class CSqliteQuery {
 public:
  CSqliteQuery() = default;
  CSqliteQuery(sqlite3* db, sqlite3_stmt* stmt, bool atEnd, bool ownsStatement);
  CSqliteQuery(CSqliteQuery&& other) noexcept;
  CSqliteQuery& operator=(CSqliteQuery&& other) noexcept;
  CSqliteQuery(const CSqliteQuery&) = delete;
  CSqliteQuery& operator=(const CSqliteQuery&) = delete;
  ~CSqliteQuery();

  int ColumnCount() const;
  int ColumnIndex(const char* name) const;
  const char* ColumnName(int column) const;
  const char* ColumnDeclaredType(int column) const;
  int ColumnValueType(int column) const;  // SQLITE_INTEGER ... SQLITE_NULL

  const char* ColumnText(int column) const;
  const char* ColumnText(const char* name) const;
  int IntAt(int column, int nullValue = 0) const;
  int IntAt(const char* name, int nullValue = 0) const;
  int64_t Int64At(int column, int64_t nullValue = 0) const;
  int64_t Int64At(const char* name, int64_t nullValue = 0) const;
  double DoubleAt(int column, double nullValue = 0.0) const;
  double DoubleAt(const char* name, double nullValue = 0.0) const;
  const char* TextAt(int column, const char* nullValue = "") const;
  const char* TextAt(const char* name, const char* nullValue = "") const;
  // The text value's length in bytes (a text may hold any byte but 0).
  int TextLengthAt(int column) const;
  const unsigned char* BlobAt(int column, int& length) const;
  bool IsNullAt(int column) const;
  bool IsNullAt(const char* name) const;

  bool AtEnd() const;
  void Advance();
  // Finalizes an owned statement; a failure is thrown.
  void Release();

 private:
  void CheckStatement() const;
  void CheckColumn(int column) const;
  void Finalize() noexcept;

  sqlite3* m_pDb = nullptr;         // not owned
  sqlite3_stmt* m_pStmt = nullptr;  // finalized here when m_bOwnsStatement
  bool m_bAtEnd = true;
  int m_nColumns = 0;
  bool m_bOwnsStatement = false;
};

class CSqliteTable {
 public:
  CSqliteTable() = default;
  CSqliteTable(char** results, int rows, int columns);
  CSqliteTable(CSqliteTable&& other) noexcept;
  CSqliteTable& operator=(CSqliteTable&& other) noexcept;
  CSqliteTable(const CSqliteTable&) = delete;
  CSqliteTable& operator=(const CSqliteTable&) = delete;
  ~CSqliteTable();

  int ColumnCount() const;
  int RowCount() const;
  void SelectRow(int row);
  // Cells of the current row; null for a NULL value.
  const char* CellText(int column) const;
  const char* CellText(const char* name) const;
  int IntAt(int column, int nullValue = 0) const;
  int IntAt(const char* name, int nullValue = 0) const;
  double DoubleAt(int column, double nullValue = 0.0) const;
  double DoubleAt(const char* name, double nullValue = 0.0) const;
  const char* TextAt(int column, const char* nullValue = "") const;
  const char* TextAt(const char* name, const char* nullValue = "") const;
  bool IsNullAt(int column) const;
  bool IsNullAt(const char* name) const;
  const char* ColumnName(int column) const;
  void Release();

 private:
  void CheckResults() const;
  int IndexOf(const char* name) const;

  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nCurrentRow = 0;
  char** m_ppResults = nullptr;  // owned: sqlite3_free_table
};

class CSqliteStatement {
 public:
  CSqliteStatement() = default;
  CSqliteStatement(sqlite3* db, sqlite3_stmt* stmt);
  CSqliteStatement(CSqliteStatement&& other) noexcept;
  CSqliteStatement& operator=(CSqliteStatement&& other) noexcept;
  CSqliteStatement(const CSqliteStatement&) = delete;
  CSqliteStatement& operator=(const CSqliteStatement&) = delete;
  ~CSqliteStatement();

  // Parameters count from 1. Text and blobs are copied by SQLite.
  void BindValue(int param, const char* text);
  void BindValue(int param, const std::string& text);  // any bytes, embedded zeros included
  void BindValue(int param, int value);
  void BindValue(int param, int64_t value);
  void BindValue(int param, double value);
  void BindValue(int param, const unsigned char* blob, int length);
  void BindNullValue(int param);
  // By name (":key", "@key", "$key" or "?NNN" as written in the SQL).
  void BindValue(const char* name, const char* text);
  void BindValue(const char* name, const std::string& text);
  void BindValue(const char* name, int value);
  void BindValue(const char* name, int64_t value);
  void BindValue(const char* name, double value);
  void BindValue(const char* name, const unsigned char* blob, int length);
  void BindNullValue(const char* name);

  // Steps once; the number of changed rows.
  int Run();
  // Steps once; the query leaves the statement to this object.
  CSqliteQuery RunQuery();
  void Rewind();
  void Release();

 private:
  void CheckDb() const;
  void CheckStatement() const;
  int ParamIndex(const char* name) const;

  sqlite3* m_pDb = nullptr;         // not owned
  sqlite3_stmt* m_pStmt = nullptr;  // owned: finalized in the destructor
};

class CSqliteDb {
 public:
  CSqliteDb();
  ~CSqliteDb();
  CSqliteDb(const CSqliteDb&) = delete;
  CSqliteDb& operator=(const CSqliteDb&) = delete;

  // Paths are Windows-style or native. The file is created when missing.
  void OpenFile(const std::string& fileName);
  // The file fileName in folder (the folder is not made current: the path is joined instead).
  void OpenFileInFolder(const std::string& folder, const std::string& fileName);
  void CloseConnection();
  bool IsOpen() const { return m_pDb != nullptr; }

  bool HasTable(const std::string& name);
  // Runs one or more statements without values; the number of changed rows.
  int RunStatement(const char* sql);
  CSqliteQuery RunQuery(const char* sql);
  // First column of the first row; the default when it is NULL.
  int QueryInteger(const char* sql, int nullValue = 0);
  CSqliteTable FetchAll(const char* sql);
  CSqliteStatement Prepare(const char* sql);
  int64_t GetLastInsertRowId() const;
  void SetWaitTime(int milliseconds);
  bool InAutoCommit() const;
  // The connection, for what this layer does not wrap.
  sqlite3* GetHandle() const { return m_pDb; }

 private:
  void CheckDb() const;
  sqlite3_stmt* Compile(const char* sql);

  sqlite3* m_pDb = nullptr;  // owned: closed by Close and the destructor
  int m_nWaitMs = 60000;
};

// One text formatted by SQLite's printf (%q doubles quotes, %Q also quotes, %w for names). Not for
// building SQL from outside values: bind them instead.
class CSqliteBuffer {
 public:
  CSqliteBuffer() = default;
  CSqliteBuffer(const CSqliteBuffer&) = delete;
  CSqliteBuffer& operator=(const CSqliteBuffer&) = delete;
  ~CSqliteBuffer();

  const char* Print(const char* format, ...);
  const char* PrintV(const char* format, va_list args);
  void Clear();
  const char* Text() const { return m_pText ? m_pText : ""; }

 private:
  char* m_pText = nullptr;  // owned: sqlite3_free
};

// Bytes as a text without 0 bytes or quotes: an offset byte e, then each byte minus e, where the
// differences 0, 1 and 39 are escaped as 1 1, 1 2 and 1 3; e is chosen to need the fewest
// escapes. An empty input is the text "x".
class CSqliteBinary {
 public:
  void SetBytes(const unsigned char* data, int length);
  // The encoded text, without its terminator.
  void SetText(const char* text);
  void SetText(const std::string& text);
  // The encoded text (encodes once).
  const char* GetText();
  int GetTextLength();
  // The bytes (decodes once); throws "Cannot decode binary" for a malformed text.
  const unsigned char* GetBytes();
  int GetByteCount();
  void Clear();

 private:
  void Encode();
  void Decode();

  std::vector<unsigned char> m_bytes;
  std::vector<unsigned char> m_text;  // with its terminating 0
  bool m_bHaveBytes = true;
  bool m_bHaveText = false;
};
