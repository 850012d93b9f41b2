// The page store: the database file of the Config folder, made on first use, removed by Reset,
// retried after a failed open, and replaced when it is damaged or another program's database.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qo/base/AppLog.h"
#include "qo/app/SharedUtil.h"
#include "qo/document/PageDbStore.h"
#include "qo/document/SqliteDb.h"
#include "qo/document/UserFolders.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

// The store is one object shared by the whole process, as are the folder settings and the log.
// Each test therefore points them at a scratch root, and TearDown puts them back. Tests reach the
// database in two ways: through m_store, or by opening m_file with a connection of their own to
// inspect or prepare it.
class PageDbStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = QoTestScratch() / "pagestore";
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Config");
    // The order matters: the override has to be in place before the root is taken from it, and the
    // root before the store is asked for its file path.
    SetModuleFolderOverride(m_root.string());
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    m_store = GetPageDbStore();
    m_store->Reset();  // nothing of another test's store stays open
    m_file = win::NativePath(m_store->GetFilePath());
    ASSERT_TRUE(QoLog().Open((m_root / "Log").string().c_str(), "Qo", "QO", FALSE));
  }
  void TearDown() override {
    // The store is reset while the root is still the scratch folder. The override is cleared
    // before the root is set again, or the scratch folder would be taken once more.
    m_store->Reset();
    QoLog().Close();
    SetModuleFolderOverride("");
    GetUserFolders()->SetRootFromModule(nullptr);
  }
  // Reads the whole log of the current test, so lines from earlier steps are still in it. In a
  // loop, only text special to one case tells the cases apart.
  std::string Log() { return ReadAll(QoLog().GetFilePath()); }

  fs::path m_root;
  std::string m_file;
  CPageDbStore* m_store = nullptr;
  // Receives the store's error text; the assertions print it when a call fails.
  std::string m_message;
};

TEST_F(PageDbStoreTest, FirstUseMakesTheFileAndResetRemovesIt) {
  EXPECT_EQ(fs::path(m_file), m_root / "Config" / "QoTempFileSQLite.db");
  EXPECT_FALSE(m_store->Exists());
  std::string content = "unchanged";
  // A missing key gives 0 and leaves the caller's string alone. The lookup still creates the file
  // and its table, although nothing is written.
  EXPECT_EQ(m_store->Load("User\\Page\\a.qop", content, m_message), 0);
  EXPECT_EQ(content, "unchanged");
  EXPECT_TRUE(m_store->Exists());
  CSqliteDb db;
  db.OpenFile(m_file);
  EXPECT_TRUE(db.HasTable("tn_string_data"));
  // This second connection is closed before the store writes, so it can't hold a lock on the file.
  db.CloseConnection();

  static const char kPage[] = "<Page>\x00\x01\x27</Page>\n";
  // The length is passed because the text holds a zero byte. From the pointer alone the string
  // would end after the six characters of "<Page>". The - 1 leaves out the terminator.
  const std::string page(kPage, sizeof(kPage) - 1);
  ASSERT_EQ(m_store->Insert("User\\Page\\a.qop", page, m_message), 1) << m_message;
  EXPECT_EQ(page, std::string(kPage, sizeof(kPage) - 1));  // the caller's bytes are as they were
  ASSERT_EQ(m_store->Load("User\\Page\\a.qop", content, m_message), 1);
  EXPECT_EQ(content, page);
  ASSERT_EQ(m_store->Update("User\\Page\\a.qop", "v2", m_message), 1);
  ASSERT_EQ(m_store->Load("User\\Page\\a.qop", content, m_message), 1);
  EXPECT_EQ(content, "v2");
  ASSERT_EQ(m_store->Delete("User\\Page\\a.qop", m_message), 1);
  EXPECT_EQ(m_store->Load("User\\Page\\a.qop", content, m_message), 0);

  // A start-up finds the file of the run before and removes it: no entry survives.
  ASSERT_EQ(m_store->Insert("k", "kept?", m_message), 1);
  // Reset returns true when it removed a file and false when there was none, as the second call
  // shows. The Load after it makes a new, empty file.
  EXPECT_TRUE(m_store->Reset());
  EXPECT_FALSE(m_store->Exists());
  EXPECT_FALSE(m_store->Reset());
  EXPECT_EQ(m_store->Load("k", content, m_message), 0);
  EXPECT_TRUE(m_store->Exists());
}

TEST_F(PageDbStoreTest, ReadOnlyFileIsMadeWritable) {
  ASSERT_EQ(m_store->Insert("k", "v", m_message), 1);
  m_store->Reset();
  {
    // The braces close this connection before the attribute is set. The table has the columns the
    // store expects, so the file isn't turned down as foreign and read-only is the one obstacle
    // left.
    CSqliteDb db;
    db.OpenFile(m_file);
    db.RunStatement("CREATE TABLE tn_string_data(id char(128), FileContent blob);");
  }
  ASSERT_TRUE(SetFileAttributes(m_file.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(m_store->Insert("k", "v", m_message), 1) << m_message;
  // Set again while the store is in use, because Reset has to clear it too: Windows refuses to
  // delete a read-only file.
  ASSERT_TRUE(SetFileAttributes(m_file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(m_store->Reset());
  EXPECT_FALSE(m_store->Exists());
}

TEST_F(PageDbStoreTest, UnusableConfigFolderFailsUntilItIsFixed) {
  fs::remove_all(m_root / "Config");
  // A plain file takes the folder's name, so no path below it can be opened or created. The calls
  // report this by returning 0, with the reason in m_message.
  std::ofstream(m_root / "Config") << "not a folder";
  std::string content;
  EXPECT_EQ(m_store->Load("k", content, m_message), 0);
  EXPECT_EQ(m_message, "sqlcloth err : database not exists");
  EXPECT_EQ(m_store->Insert("k", "v", m_message), 0);
  EXPECT_EQ(m_store->Delete("k", m_message), 0);

  fs::remove(m_root / "Config");
  fs::create_directories(m_root / "Config");
  // The same store object is used without a Reset in between. An earlier failure must not be
  // remembered; the next call tries to open again.
  ASSERT_EQ(m_store->Insert("k", "v", m_message), 1) << m_message;
  ASSERT_EQ(m_store->Load("k", content, m_message), 1);
  EXPECT_EQ(content, "v");
}

TEST_F(PageDbStoreTest, DamagedOrForeignFileIsReportedAndReplaced) {
  struct Case {
    const char* name;
    const char* sql;  // null: the file is garbage bytes
    const char* logged;
  } cases[] = {
      {"garbage", nullptr, "file is not a database"},
      {"foreign tables", "create table orders(no int); insert into orders values(1);",
       "another program's database (table orders)"},
      {"foreign columns", "create table tn_string_data(id text, Body blob);",
       "table tn_string_data of other columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the store and removes the file that the previous case left behind, so each case
    // builds its file from nothing.
    m_store->Reset();
    if (c.sql) {
      CSqliteDb db;
      db.OpenFile(m_file);
      db.RunStatement(c.sql);
    } else {
      std::ofstream(m_file, std::ios::binary) << std::string(8192, '\x5A');
    }
    std::string content = "unchanged";
    // The caller sees an ordinary miss, 0 with the string untouched. Only the log tells that the
    // file was unusable.
    EXPECT_EQ(m_store->Load("k", content, m_message), 0);
    EXPECT_EQ(content, "unchanged");
    const std::string log = Log();
    EXPECT_NE(log.find("CPageDbStore::Prepare unusable page store"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;

    // The new file is this store's alone, and works.
    ASSERT_EQ(m_store->Insert("k", "v", m_message), 1) << m_message;
    CSqliteDb db;
    db.OpenFile(m_file);
    // sqlite_master holds one row for each table or index. A count of 1 shows that the file was
    // made anew, since a leftover orders table would make it 2.
    EXPECT_EQ(db.QueryInteger("select count(*) from sqlite_master"), 1);
    EXPECT_TRUE(db.HasTable("tn_string_data"));
  }
}

TEST_F(PageDbStoreTest, DamagedPagesInAValidHeaderAreFound) {
  // Enough rows for several pages, then the pages after the first overwritten.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(m_store->Insert("k" + std::to_string(i), std::string(500, 'x'), m_message), 1);
  // Reset deletes the file together with the rows just stored. An equal table is filled below
  // through the test's own connection, which closes at the brace so that the bytes read back are
  // complete.
  m_store->Reset();
  {
    CSqliteDb db;
    db.OpenFile(m_file);
    db.RunStatement("CREATE TABLE tn_string_data(id char(128), FileContent blob);");
    for (int i = 0; i < 50; ++i) {
      CSqliteStatement insert = db.Prepare("insert into tn_string_data values(?, ?)");
      insert.BindValue(1, "k" + std::to_string(i));
      insert.BindValue(2, std::string(500, 'x'));
      insert.Run();
    }
  }
  std::string bytes = ReadAll(m_file);
  // Fifty rows of 500 bytes come to about 25,000 bytes, well over the 12,288 asked for here, so
  // there are pages to damage after the first.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Starting at 4104 leaves the first 4096-byte page with the file header and the schema intact.
  // The file still opens as a database with the right table, and only a look at the later pages
  // finds the damage.
  for (size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = '\x7F';
  std::ofstream(m_file, std::ios::binary) << bytes;

  std::string content;
  EXPECT_EQ(m_store->Load("k1", content, m_message), 0);
  EXPECT_NE(Log().find("CPageDbStore::Prepare unusable page store"), std::string::npos);
  // The key was in the damaged file, but its rows are not carried over, so this insert goes into
  // an empty table.
  ASSERT_EQ(m_store->Insert("k1", "fresh", m_message), 1);
  ASSERT_EQ(m_store->Load("k1", content, m_message), 1);
  EXPECT_EQ(content, "fresh");
}

TEST_F(PageDbStoreTest, ResetRemovesALeftoverJournal) {
  ASSERT_EQ(m_store->Insert("k", "v", m_message), 1);
  // SQLite keeps its rollback journal under the database name plus "-journal". One left beside a
  // new database of the same name could be played back into it, so Reset has to remove both.
  std::ofstream(m_file + "-journal", std::ios::binary) << std::string(1024, '\x01');
  EXPECT_TRUE(m_store->Reset());
  EXPECT_FALSE(fs::exists(m_file + "-journal"));
  EXPECT_FALSE(fs::exists(m_file));
}

}  // namespace
