// The program's folders below the root, the user id part, temporary names and the program XML
// name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qoUtil/XmlDoc.h"
#include "support/TestEnv.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

// Checks how CUserFolders builds its paths, under a root fixed through SetModuleFolderOverride so
// that the results do not depend on where the test program lies. The fixture sets the override,
// lets the object take its root from it, and each test then changes the user id or asks for names.
// Paths are compared as text with the backslashes the class writes; win::NativePath gives the form
// the disk uses. The XML loading test stands outside the fixture, because it works with real files
// in a scratch folder.
class UserFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override must come before SetRootFromModule, which takes the root from it.
    SetModuleFolderOverride("/opt/qo/bin");
    ASSERT_TRUE(m_folders.SetRootFromModule(nullptr));
  }
  // The override is not part of the fixture object, so it would stay in force for later tests in
  // the same process if it were not taken back here.
  void TearDown() override { SetModuleFolderOverride(""); }
  CUserFolders m_folders;
};

TEST_F(UserFoldersTest, FolderTree) {
  using Getter = std::string (CUserFolders::*)() const;
  // Member pointers let one loop run every getter twice, without and with a user id. Rows with two
  // equal paths show folders shared by all users; in the others the id adds one level below User.
  struct Case {
    const char* name;
    Getter get;
    const char* withoutId;
    const char* withId;
  } cases[] = {
      {"root", &CUserFolders::GetRootFolder, "/opt/qo/bin", "/opt/qo/bin"},
      {"system", &CUserFolders::GetSystemFolder, "/opt/qo/bin\\System", "/opt/qo/bin\\System"},
      {"system page", &CUserFolders::GetSystemPageFolder, "/opt/qo/bin\\System\\Page",
       "/opt/qo/bin\\System\\Page"},
      {"system layout", &CUserFolders::GetSystemLayoutFolder, "/opt/qo/bin\\System\\Layout",
       "/opt/qo/bin\\System\\Layout"},
      {"web template", &CUserFolders::GetWebTemplateFolder, "/opt/qo/bin\\System\\WebTemplate",
       "/opt/qo/bin\\System\\WebTemplate"},
      {"config", &CUserFolders::GetConfigFolder, "/opt/qo/bin\\Config", "/opt/qo/bin\\Config"},
      {"user root", &CUserFolders::GetUserRoot, "/opt/qo/bin\\User", "/opt/qo/bin\\User"},
      {"page", &CUserFolders::GetPageFolder, "/opt/qo/bin\\User\\Page",
       "/opt/qo/bin\\User\\A123\\Page"},
      {"layout", &CUserFolders::GetLayoutFolder, "/opt/qo/bin\\User\\Layout",
       "/opt/qo/bin\\User\\A123\\Layout"},
      {"favorite", &CUserFolders::GetFavoriteFolder, "/opt/qo/bin\\User\\Favorite",
       "/opt/qo/bin\\User\\A123\\Favorite"},
      {"recent", &CUserFolders::GetRecentFolder, "/opt/qo/bin\\User\\Recent",
       "/opt/qo/bin\\User\\A123\\Recent"},
      {"data", &CUserFolders::GetDataFolder, "/opt/qo/bin\\User\\Data",
       "/opt/qo/bin\\User\\A123\\Data"},
      {"dsl", &CUserFolders::GetDslFolder, "/opt/qo/bin\\User\\Data\\Dsl",
       "/opt/qo/bin\\User\\A123\\Data\\Dsl"},
      {"mini mode", &CUserFolders::GetMiniModeFile, "\\User\\Data\\minimode.xml",
       "\\User\\A123\\Data\\minimode.xml"},
      {"def.xml", &CUserFolders::GetDefXmlPath, "/opt/qo/bin\\User\\Data\\def.xml",
       "/opt/qo/bin\\User\\A123\\Data\\def.xml"},
      {"match report", &CUserFolders::GetMatchReportXmlPath,
       "/opt/qo/bin\\User\\Data\\MatchReport.xml",
       "/opt/qo/bin\\User\\A123\\Data\\MatchReport.xml"},
  };
  // The mini mode row is the one path without the root in front: GetMiniModeFile answers relative
  // to it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The id is cleared for each row because the row before left A123 in the shared object.
    m_folders.SetUserID("");
    EXPECT_EQ((m_folders.*c.get)(), c.withoutId);
    m_folders.SetUserID("A123");
    EXPECT_EQ((m_folders.*c.get)(), c.withId);
  }
  m_folders.SetUserID("");
  // Without an id the TRUE form adds nothing, not even a trailing backslash.
  EXPECT_EQ(m_folders.GetUserFolder(TRUE), "/opt/qo/bin\\User");
  EXPECT_EQ(m_folders.GetUserIdPart(TRUE), "");
  m_folders.SetUserID("A123");
  EXPECT_EQ(m_folders.GetUserFolder(TRUE), "/opt/qo/bin\\User\\A123");
  EXPECT_EQ(m_folders.GetUserFolder(FALSE), "/opt/qo/bin\\User");
  // The flag means something else here than in GetUserFolder: it asks for the leading backslash,
  // while the id is given either way.
  EXPECT_EQ(m_folders.GetUserIdPart(TRUE), "\\A123");
  EXPECT_EQ(m_folders.GetUserIdPart(FALSE), "A123");
  EXPECT_EQ(win::NativePath(m_folders.GetPageFolder()), "/opt/qo/bin/User/A123/Page");
}

// An id is escaped into a single folder name. Separators, colons, percent signs and control
// characters become % and two hex digits, and so does a dot in first place; later dots stay. So
// "..\..\etc" gives "%2E.%5C..%5Cetc", which holds no separator and is not a parent reference.
// UTF-8 letters pass unchanged.
TEST_F(UserFoldersTest, UserIdNeverLeavesItsFolder) {
  struct Case {
    const char* id;
    const char* folder;  // the id part without its backslash
  } cases[] = {
      {"..", "%2E."},
      {".", "%2E"},
      {"..\\..\\etc", "%2E.%5C..%5Cetc"},
      {"../../etc", "%2E.%2F..%2Fetc"},
      {"a/../../b", "a%2F..%2F..%2Fb"},
      {"/etc", "%2Fetc"},
      {"C:\\Windows", "C%3A%5CWindows"},
      {"\\\\server\\share", "%5C%5Cserver%5Cshare"},
      {"a%2Fb", "a%252Fb"},  // a literal % cannot pose as an escape
      {"line\nfeed", "line%0Afeed"},
      {"user.name@x.com", "user.name@x.com"},
      {"\xE5\xBC\xB5\xE4\xB8\x89", "\xE5\xBC\xB5\xE4\xB8\x89"},
  };
  const std::string userRoot = win::NativePath(m_folders.GetUserRoot());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_folders.SetUserID(c.id);
    // The id itself stays as given; the escaping touches the folder name alone.
    EXPECT_EQ(m_folders.GetUserID(), c.id);
    EXPECT_EQ(m_folders.GetUserIdPart(FALSE), c.folder);
    EXPECT_EQ(m_folders.GetUserIdPart(TRUE), std::string("\\") + c.folder);
    // Two of these paths go on below the id folder and the third ends with it, so the check below
    // must cope with a missing next slash.
    for (const std::string& path :
         {m_folders.GetPageFolder(), m_folders.GetDataFolder(), m_folders.GetUserFolder(TRUE)}) {
      const std::string native = win::NativePath(path);
      EXPECT_TRUE(win::IsPathInside(userRoot, native)) << native;
      // Exactly one folder below root/User.
      EXPECT_EQ(native.compare(0, userRoot.size() + 1, userRoot + "/"), 0) << native;
      // Cuts out the path component after User. For the id ".." the root is 16 characters long,
      // the component starts at 17 and the next slash of the page folder is at 21, so 21 - 16 - 1
      // = 4 characters, "%2E.", are compared.
      EXPECT_EQ(native.find('/', userRoot.size() + 1) == std::string::npos
                    ? native.substr(userRoot.size() + 1)
                    : native.substr(userRoot.size() + 1,
                                    native.find('/', userRoot.size() + 1) - userRoot.size() - 1),
                c.folder);
    }
  }
  // Different ids, different folders.
  EXPECT_NE(CUserFolders::FolderNameOf("a/b"), CUserFolders::FolderNameOf("a%2Fb"));
  // Replacing the colon with an underscore would send both ids to one folder; escaping keeps them
  // apart.
  EXPECT_NE(CUserFolders::FolderNameOf("a:b"), CUserFolders::FolderNameOf("a_b"));
}

// The number belongs to the object and moves on with each call, whether or not a file of that name
// was made.
TEST_F(UserFoldersTest, TempFileNamesCountFromZero) {
  EXPECT_EQ(m_folders.MakeTempFileName(), "/opt/qo/bin\\Config0.TMP");
  EXPECT_EQ(m_folders.MakeTempFileName(), "/opt/qo/bin\\Config1.TMP");
  CUserFolders again;  // a new object starts the numbering again
  again.SetRootFromModule(nullptr);
  EXPECT_EQ(again.MakeTempFileName(), "/opt/qo/bin\\Config0.TMP");
}

// The name is what follows the last slash or backslash, cut at its first dot and put in upper
// case: "Abc.Def.exe" gives ABC. A bare QO becomes QOZ, but only as the whole name, so qo2 stays
// QO2.
TEST_F(UserFoldersTest, ProgramXmlName) {
  struct Case {
    const char* program;
    const char* xml;
  } cases[] = {
      {"/opt/qo/bin/qo", "QOZ.XML"},
      {"/opt/qo/bin/QO.exe", "QOZ.XML"},
      {"qO.exe", "QOZ.XML"},
      {"/opt/qo/bin/Abc.Def.exe", "ABC.XML"},
      {"C:\\Program\\qozRuvo.exe", "QOZRUVO.XML"},
      {"/x/qoz", "QOZ.XML"},
      {"/x/qo2", "QO2.XML"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CUserFolders::ProgramXmlName(c.program), c.xml) << c.program;
  // The expected name is worked out from the running module, so the test program may be called
  // anything.
  EXPECT_EQ(m_folders.GetProgramXmlPath(),
            "/opt/qo/bin\\" + CUserFolders::ProgramXmlName(win::GetModulePath()));
}

TEST(UserFoldersXml, UnreadableFileIsDeleted) {
  const fs::path folder = QoTestScratch() / "xmlfiles";
  // Does not fail when the folder is still there from an earlier run.
  fs::create_directories(folder);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // LoadXmlFile reads it.
  std::ofstream(folder / "good.xml") << "<Page a=\"1\"/>\n";
  // The tag is never closed, which makes the file unparsable. It is written anew on each run,
  // since a passing run deletes it.
  std::ofstream(folder / "bad.xml") << "<Page a=\"1\"";
  CXmlDoc doc;
  EXPECT_TRUE(LoadXmlFile(doc, (folder / "good.xml").string()));
  EXPECT_TRUE(doc.IsLoaded());
  EXPECT_TRUE(fs::exists(folder / "good.xml"));
  EXPECT_FALSE(LoadXmlFile(doc, (folder / "bad.xml").string()));
  EXPECT_FALSE(fs::exists(folder / "bad.xml"));
  // A file that does not exist is a plain failure, reported through the same FALSE as an
  // unreadable one.
  EXPECT_FALSE(LoadXmlFile(doc, (folder / "missing.xml").string()));
  EXPECT_FALSE(LoadColorSetsFor(nullptr));
}

}  // namespace
