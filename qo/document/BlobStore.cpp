#include "qo/document/BlobStore.h"

#include <sqlite3.h>

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "qo/document/SqliteDb.h"

namespace {

constexpr const char* kTable = "tn_string_data";
constexpr const char* kCreateTable = "CREATE TABLE tn_string_data(id char(128), FileContent blob);";
// Load, Update and Delete all compare the stored key and the given one with their surrounding
// blanks removed: what Load finds, Update changes and Delete removes, so a save after loading a
// blank-padded key never lands nowhere.
constexpr const char* kLoadSql = "select FileContent from tn_string_data where trim(id) = trim(?1)";
constexpr const char* kInsertSql = "insert into tn_string_data(id, FileContent) values(?1, ?2)";
constexpr const char* kUpdateSql =
    "update tn_string_data set FileContent = ?2 where trim(id) = trim(?1)";
constexpr const char* kDeleteSql = "delete from tn_string_data where trim(id) = trim(?1)";

std::string CommandFailed(const char* sql) {
  return std::string("sqlcloth err : sqlcmd: ") + sql + " fail";
}

// Rolls back unless committed, so a failed or interrupted write leaves the old rows.
class CWriteTransaction {
 public:
  explicit CWriteTransaction(CSqliteDb& db) : m_db(db) { m_db.RunStatement("BEGIN IMMEDIATE"); }
  ~CWriteTransaction() {
    if (m_bDone) return;
    try {
      if (!m_db.InAutoCommit()) m_db.RunStatement("ROLLBACK");
    } catch (const CppSQLite3Exception&) {
    }
  }
  void Commit() {
    m_db.RunStatement("COMMIT");
    m_bDone = true;
  }

 private:
  CSqliteDb& m_db;
  bool m_bDone = false;
};

}  // namespace

CBlobStore::CBlobStore() = default;
CBlobStore::~CBlobStore() = default;

bool CBlobStore::Open(const std::string& folder, const std::string& fileName) {
  m_pDb.reset();
  try {
    auto db = std::make_unique<CSqliteDb>();
    db->SetWaitTime(60000);
    db->OpenFileInFolder(folder, fileName);
    m_pDb = std::move(db);
    return true;
  } catch (const CppSQLite3Exception&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CBlobStore::Close() {
  if (!m_pDb) return false;
  try {
    m_pDb->CloseConnection();
  } catch (const CppSQLite3Exception&) {
    // Statements still alive: the connection closes when they are gone.
    m_pDb.reset();
  }
  return true;
}

bool CBlobStore::IsOpen() const { return m_pDb && m_pDb->IsOpen(); }

CBlobStore::FileCheck CBlobStore::CheckFile(std::string& reason) {
  if (!IsOpen()) {
    reason = "no database open";
    return FILE_UNCHECKED;
  }
  try {
    // Reading the whole (small) file once tells a damaged one before anything is trusted to it.
    CSqliteQuery check = m_pDb->RunQuery("PRAGMA quick_check");
    if (!check.AtEnd() && std::string(check.TextAt(0)) != "ok") {
      reason = std::string("damaged: ") + check.TextAt(0);
      return FILE_UNUSABLE;
    }
    check.Release();

    bool hasTable = false;
    CSqliteQuery objects = m_pDb->RunQuery("select type, name from sqlite_master");
    for (; !objects.AtEnd(); objects.Advance()) {
      const std::string type = objects.TextAt(0);
      const std::string name = objects.TextAt(1);
      if (type == "table" && name == kTable) {
        hasTable = true;
        continue;
      }
      reason = "another program's database (" + type + " " + name + ")";
      return FILE_UNUSABLE;
    }
    objects.Release();

    if (hasTable) {
      std::vector<std::string> columns;
      CSqliteQuery info = m_pDb->RunQuery("PRAGMA table_info(tn_string_data)");
      for (; !info.AtEnd(); info.Advance()) columns.emplace_back(info.TextAt("name"));
      if (columns != std::vector<std::string>{"id", "FileContent"}) {
        reason = "another program's database (table tn_string_data of other columns)";
        return FILE_UNUSABLE;
      }
    }
    reason.clear();
    return FILE_USABLE;
  } catch (const CppSQLite3Exception& e) {
    reason = e.ErrorMessage();
    switch (e.ErrorCode()) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_FORMAT:
      case SQLITE_SCHEMA:
        return FILE_UNUSABLE;
      default:
        return FILE_UNCHECKED;
    }
  }
}

bool CBlobStore::EnsureTable() {
  if (!IsOpen()) return false;
  try {
    if (m_pDb->HasTable(kTable)) return true;
    m_pDb->RunStatement(kCreateTable);
    return true;
  } catch (const CppSQLite3Exception&) {
    return false;
  }
}

bool CBlobStore::Load(const std::string& key, std::string& content, std::string& message) {
  if (!IsOpen()) {
    message = "sqlcloth err : database not exists";
    return false;
  }
  try {
    if (!m_pDb->HasTable(kTable)) {
      message = "sqlcloth err : table not exists";
      return false;
    }
    CSqliteStatement stmt = m_pDb->Prepare(kLoadSql);
    stmt.BindValue(1, key);
    CSqliteQuery rows = stmt.RunQuery();
    for (; !rows.AtEnd(); rows.Advance()) {
      CSqliteBinary binary;
      binary.SetText(std::string(rows.TextAt(0), static_cast<size_t>(rows.TextLengthAt(0))));
      const int length = binary.GetByteCount();
      if (length == 0) continue;
      const unsigned char* bytes = binary.GetBytes();
      content.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
      return true;
    }
    message = CommandFailed(kLoadSql);
    return false;
  } catch (const CppSQLite3Exception&) {
    message = "sqlcloth err : load fail";
    return false;
  } catch (const std::bad_alloc&) {
    message = "sqlcloth err : load fail";
    return false;
  }
}

bool CBlobStore::Write(const char* sql, const std::string& key, const std::string* content,
                       std::string& message) {
  if (!IsOpen()) {
    message = "sqlcloth err : database not exists";
    return false;
  }
  try {
    CWriteTransaction transaction(*m_pDb);
    {
      CSqliteStatement stmt = m_pDb->Prepare(sql);
      stmt.BindValue(1, key);
      if (content) {
        if (content->size() > static_cast<size_t>(INT_MAX / 2)) throw std::bad_alloc();
        CSqliteBinary binary;
        binary.SetBytes(reinterpret_cast<const unsigned char*>(content->data()),
                        static_cast<int>(content->size()));
        stmt.BindValue(2,
                       std::string(binary.GetText(), static_cast<size_t>(binary.GetTextLength())));
      }
      stmt.Run();
    }
    transaction.Commit();
    return true;
  } catch (const CppSQLite3Exception&) {
    message = CommandFailed(sql);
    return false;
  } catch (const std::bad_alloc&) {
    message = CommandFailed(sql);
    return false;
  }
}

bool CBlobStore::Insert(const std::string& key, const std::string& content, std::string& message) {
  return Write(kInsertSql, key, &content, message);
}

bool CBlobStore::Update(const std::string& key, const std::string& content, std::string& message) {
  return Write(kUpdateSql, key, &content, message);
}

bool CBlobStore::Delete(const std::string& key, std::string& message) {
  return Write(kDeleteSql, key, nullptr, message);
}
