// The blob store: byte strings under text keys, key matching, several rows of one key, and writes
// that a crash or a failed commit cannot half-apply.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "qo/document/BlobStore.h"
#include "qo/document/SqliteDb.h"
#include "support/FileText.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

class BlobStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = QoTestScratch() / "blobstore";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ASSERT_TRUE(m_store.Open(m_folder.string(), "b.db"));
    ASSERT_TRUE(m_store.EnsureTable());
  }
  // Rows written behind the store, as another writer of the same file would.
  void RawInsert(const std::string& key, const std::string& bytes) {
    CSqliteDb db;
    db.OpenFileInFolder(m_folder.string(), "b.db");
    CSqliteBinary binary;
    binary.SetBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    CSqliteStatement insert = db.Prepare("insert into tn_string_data values(?, ?)");
    insert.BindValue(1, key);
    insert.BindValue(2, binary.GetText());
    insert.Run();
  }
  int Rows(const std::string& key) {
    CSqliteDb db;
    db.OpenFileInFolder(m_folder.string(), "b.db");
    CSqliteStatement count = db.Prepare("select count(*) from tn_string_data where id = ?");
    count.BindValue(1, key);
    return count.RunQuery().IntAt(0);
  }

  fs::path m_folder;
  CBlobStore m_store;
  std::string m_message;
};

TEST_F(BlobStoreTest, BinaryContentRoundTrips) {
  const std::string contents[] = {std::string("\x00\x01\x27\x27\x00", 5), Bytes(70000, 1),
                                  std::string("<Page a='1'/>\n")};
  const std::string keys[] = {"User\\Page\\a.qop", "it's \"quoted\"; drop table x; --",
                              "\xE4\xB8\xAD\xE6\x96\x87"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(keys[i]);
    ASSERT_TRUE(m_store.Insert(keys[i], contents[i], m_message)) << m_message;
  }
  for (int i = 0; i < 3; ++i) {
    std::string loaded = "old";
    ASSERT_TRUE(m_store.Load(keys[i], loaded, m_message)) << m_message;
    EXPECT_EQ(loaded, contents[i]);
  }
  ASSERT_TRUE(m_store.Update(keys[1], contents[0], m_message));
  std::string loaded;
  ASSERT_TRUE(m_store.Load(keys[1], loaded, m_message));
  EXPECT_EQ(loaded, contents[0]);
  ASSERT_TRUE(m_store.Delete(keys[1], m_message));
  loaded = "kept";
  EXPECT_FALSE(m_store.Load(keys[1], loaded, m_message));
  EXPECT_EQ(loaded, "kept");
  EXPECT_EQ(m_message,
            "sqlcloth err : sqlcmd: select FileContent from tn_string_data where trim(id) = "
            "trim(?1) fail");
  // The table holds the encoded text, not the raw bytes.
  CSqliteDb db;
  db.OpenFileInFolder(m_folder.string(), "b.db");
  CSqliteStatement raw = db.Prepare("select FileContent from tn_string_data where id = ?");
  raw.BindValue(1, keys[0]);
  CSqliteQuery row = raw.RunQuery();
  EXPECT_EQ(row.ColumnValueType(0), SQLITE_TEXT);
  EXPECT_EQ(std::string(row.TextAt(0)).find('\''), std::string::npos);
}

TEST_F(BlobStoreTest, KeysMatchWithSurroundingBlanksIgnored) {
  RawInsert("  a.qop ", "blank");
  std::string loaded;
  ASSERT_TRUE(m_store.Load("a.qop", loaded, m_message));
  EXPECT_EQ(loaded, "blank");
  // What Load finds, Update changes and Delete removes: a save never lands nowhere.
  ASSERT_TRUE(m_store.Update("a.qop", "saved", m_message));
  ASSERT_TRUE(m_store.Load(" a.qop", loaded, m_message));
  EXPECT_EQ(loaded, "saved");
  ASSERT_TRUE(m_store.Delete("a.qop", m_message));
  EXPECT_EQ(Rows("  a.qop "), 0);
  // Other texts stay apart.
  ASSERT_TRUE(m_store.Insert("a", "1", m_message));
  EXPECT_FALSE(m_store.Load("A", loaded, m_message));
  EXPECT_FALSE(m_store.Load("a%", loaded, m_message));
}

TEST_F(BlobStoreTest, SeveralRowsOfOneKey) {
  RawInsert("k", "");
  RawInsert("k", "first");
  RawInsert("k", "second");
  std::string loaded;
  ASSERT_TRUE(m_store.Load("k", loaded, m_message));
  EXPECT_EQ(loaded, "first");  // the first that is not empty
  ASSERT_TRUE(m_store.Update("k", "all", m_message));
  EXPECT_EQ(Rows("k"), 3);
  CSqliteDb db;
  db.OpenFileInFolder(m_folder.string(), "b.db");
  EXPECT_EQ(db.QueryInteger("select count(distinct FileContent) from tn_string_data"), 1);
  ASSERT_TRUE(m_store.Delete("k", m_message));
  EXPECT_EQ(Rows("k"), 0);
}

TEST_F(BlobStoreTest, EmptyContentIsNeverLoaded) {
  ASSERT_TRUE(m_store.Insert("e", "", m_message));
  EXPECT_EQ(Rows("e"), 1);
  std::string loaded = "unchanged";
  EXPECT_FALSE(m_store.Load("e", loaded, m_message));
  EXPECT_EQ(loaded, "unchanged");
}

TEST_F(BlobStoreTest, WithoutConnectionOrTable) {
  CBlobStore closed;
  std::string loaded;
  EXPECT_FALSE(closed.Load("k", loaded, m_message));
  EXPECT_EQ(m_message, "sqlcloth err : database not exists");
  EXPECT_FALSE(closed.Insert("k", "x", m_message));
  EXPECT_FALSE(closed.Update("k", "x", m_message));
  EXPECT_FALSE(closed.Delete("k", m_message));
  EXPECT_FALSE(closed.EnsureTable());
  EXPECT_FALSE(closed.Close());

  CBlobStore other;
  ASSERT_TRUE(other.Open(m_folder.string(), "empty.db"));
  EXPECT_FALSE(other.Load("k", loaded, m_message));
  EXPECT_EQ(m_message, "sqlcloth err : table not exists");
  EXPECT_FALSE(other.Insert("k", "x", m_message));
  EXPECT_EQ(m_message,
            "sqlcloth err : sqlcmd: insert into tn_string_data(id, FileContent) values(?1, ?2) "
            "fail");
  EXPECT_TRUE(other.Close());
  EXPECT_FALSE(other.IsOpen());
  EXPECT_FALSE(other.Open((m_folder / "no-such-folder").string(), "x.db"));
}

TEST_F(BlobStoreTest, CheckFileTellsOurFileFromOthers) {
  std::string reason;
  EXPECT_EQ(m_store.CheckFile(reason), CBlobStore::FILE_USABLE);
  struct Case {
    const char* name;
    std::string bytes;  // written as the file, when not empty
    const char* sql;    // else run on a new database
  } cases[] = {
      {"garbage", std::string(4096, 'G'), nullptr},
      {"other table", "", "create table accounts(name text)"},
      {"our table with an index", "",
       "create table tn_string_data(id char(128), FileContent blob);"
       "create index i on tn_string_data(id)"},
      {"other columns", "", "create table tn_string_data(id text, body blob, extra int)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = m_folder / (std::string(c.name) + ".db");
    if (c.sql) {
      CSqliteDb db;
      db.OpenFile(file.string());
      db.RunStatement(c.sql);
    } else {
      std::ofstream(file, std::ios::binary) << c.bytes;
    }
    CBlobStore store;
    ASSERT_TRUE(store.Open(m_folder.string(), file.filename().string()));
    EXPECT_EQ(store.CheckFile(reason), CBlobStore::FILE_UNUSABLE);
    EXPECT_FALSE(reason.empty());
  }
  CBlobStore closed;
  EXPECT_EQ(closed.CheckFile(reason), CBlobStore::FILE_UNCHECKED);
}

// Makes every later connection of this process fail or die at its commit.
int g_commitAction = 0;  // 1: refuse the commit (rolled back); 2: the process dies there
int OnCommit(void*) {
  if (g_commitAction == 2) _exit(7);
  return g_commitAction == 1 ? 1 : 0;
}
int InstallCommitHook(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
  sqlite3_commit_hook(db, OnCommit, nullptr);
  return SQLITE_OK;
}
struct CCommitHookScope {
  explicit CCommitHookScope(int action) {
    g_commitAction = action;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(InstallCommitHook));
  }
  ~CCommitHookScope() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(InstallCommitHook));
    g_commitAction = 0;
  }
};

TEST_F(BlobStoreTest, RefusedCommitKeepsTheOldContent) {
  ASSERT_TRUE(m_store.Insert("page", "old", m_message));
  {
    CCommitHookScope refuse(1);
    CBlobStore writer;
    ASSERT_TRUE(writer.Open(m_folder.string(), "b.db"));
    EXPECT_FALSE(writer.Update("page", "new", m_message));
    EXPECT_EQ(m_message,
              "sqlcloth err : sqlcmd: update tn_string_data set FileContent = ?2 where trim(id) "
              "= trim(?1) fail");
    EXPECT_FALSE(writer.Insert("page2", "new", m_message));
    // The failed write left no transaction open behind it.
    std::string loaded;
    ASSERT_TRUE(writer.Load("page", loaded, m_message));
    EXPECT_EQ(loaded, "old");
  }
  std::string loaded;
  ASSERT_TRUE(m_store.Load("page", loaded, m_message));
  EXPECT_EQ(loaded, "old");
  EXPECT_FALSE(m_store.Load("page2", loaded, m_message));
}

TEST_F(BlobStoreTest, CrashDuringSaveLeavesTheOldContent) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // Large enough to spill into the database file before the commit.
  const std::string oldBytes = Bytes(3 << 20, 2);
  const std::string newBytes = Bytes(3 << 20, 3);
  ASSERT_TRUE(m_store.Insert("page", oldBytes, m_message));
  ASSERT_TRUE(m_store.Close());
  const std::string before = ReadAll(m_folder / "b.db");

  EXPECT_EXIT(
      {
        CCommitHookScope die(2);
        CBlobStore writer;
        std::string message;
        if (writer.Open(m_folder.string(), "b.db")) writer.Update("page", newBytes, message);
        _exit(0);
      },
      ::testing::ExitedWithCode(7), "");

  // The writer died mid-save: its journal is left, the file itself already partly rewritten.
  EXPECT_TRUE(fs::exists(m_folder / "b.db-journal"));
  EXPECT_NE(ReadAll(m_folder / "b.db"), before);

  CBlobStore reader;
  ASSERT_TRUE(reader.Open(m_folder.string(), "b.db"));
  std::string reason;
  EXPECT_EQ(reader.CheckFile(reason), CBlobStore::FILE_USABLE) << reason;
  std::string loaded;
  ASSERT_TRUE(reader.Load("page", loaded, m_message)) << m_message;
  EXPECT_TRUE(loaded == oldBytes);
}

}  // namespace
