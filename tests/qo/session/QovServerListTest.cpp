// The server list file "\Qov.cfg": the writer's exact text in the code page of the interface
// language, reading it back, what the reader keeps and skips, and the rebuild from the older
// registry values or the built-in servers when the file cannot be read.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SessionTestApp.h"
#include "qo/session/QovServerList.h"
#include "support/TestEnv.h"
#include "win/Codec.h"
#include "win/Module.h"

namespace {

class QovServerListTest : public SessionAppTest {
 protected:
  void SetUp() override {
    SessionAppTest::SetUp();
    m_folder = QoTestScratch() / "install";
    std::filesystem::create_directories(m_folder);
    m_file = m_folder / "Qov.cfg";
    std::filesystem::remove(m_file);
    m_list.SetFolder(m_folder.string());
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }

  // The interface language follows the resource library in use.
  static void UseResources(const char* library) {
    HMODULE module = LoadLibrary(library);
    ASSERT_NE(module, nullptr) << library;
    AfxSetResourceHandle(module);
  }
  void WriteFile(const std::string& bytes) { std::ofstream(m_file, std::ios::binary) << bytes; }
  std::string FileBytes() const {
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Name(QOV_SERVERINFO* r, const std::string& name) {
    std::strncpy(r->szName, name.c_str(), sizeof r->szName - 1);
  }

  std::filesystem::path m_folder, m_file;
  CQovServerList m_list;
};

TEST_F(QovServerListTest, WritesTheExactTextAndReadsItBackInBothCodePages) {
  struct Case {
    const char* library;
    const char* header;
    UINT cp;
    const char* name;
  } cases[] = {
      {"qoVersion.dll", "<?xml version='1.0' encoding='big5' ?>\r\n", win::CP_BIG5, "台北主機"},
      {"qoVersionTWCN.dll", "<?xml version='1.0' encoding='gb2312' ?>\r\n", win::CP_GBK,
       "上海主机"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    UseResources(c.library);
    CQovServerList list;
    list.SetFolder(m_folder.string());
    ASSERT_TRUE(list.AddHostPath("qov1.example/qovsvr", TRUE));
    ASSERT_TRUE(list.AddHostPath("qov2.example/a/b", FALSE));
    ASSERT_TRUE(list.AddHostPath("qov3.example/backup", FALSE));
    std::vector<QOV_SERVERINFO*> records;
    list.AppendTo(records);
    ASSERT_EQ(records.size(), 3u);
    Name(records[0], c.name);
    ASSERT_TRUE(list.Write());

    const std::string text = std::string(c.header) +
                             "<Config>\r\n<Server>\r\n"
                             "<Qov Name='" +
                             c.name +
                             "' IP='qov1.example' Path='qovsvr' Backup='0' />\r\n"
                             "<Qov Name='' IP='qov2.example' Path='a/b' Backup='1' />\r\n"
                             "<Qov Name='' IP='qov3.example' Path='backup' Backup='1' />\r\n"
                             "</Server>\r\n</Config>";
    EXPECT_EQ(FileBytes(), win::ToCodePage(text, c.cp));

    CQovServerList read;
    read.SetFolder(m_folder.string());
    ASSERT_TRUE(read.Read());
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_STREQ(read.GetAt(0)->szName, c.name);
    EXPECT_STREQ(read.GetAt(1)->szPath, "a/b");
    for (int i = 0; i < 3; ++i) {
      EXPECT_STREQ(read.GetAt(i)->szHost, records[i]->szHost);
      EXPECT_EQ(read.GetAt(i)->nBackup, i == 0 ? 0 : 1);
    }
    AfxSetResourceHandle(nullptr);
  }
}

TEST_F(QovServerListTest, ReaderKeepsAndSkipsByAttribute) {
  const std::string name70(70, 'n');
  const std::string host200(200, 'h');
  WriteFile(
      "<?xml version='1.0' encoding='big5' ?>\r\n<Config><Server>"
      "<Qov IP='h1' Path='p1' />"
      "<Qov Name='b1' IP='h2' Path='p2' Backup='1' />"
      "<Qov Name='b0' IP='h3' Path='p3' Backup='0' />"
      "<Qov Name='yes' IP='h4' Path='p4' Backup='yes' />"
      "<Qov Name='noip' Path='p5' />"
      "<Qov Name='emptypath' IP='h6' Path='' />"
      "<Qov Name='" +
      name70 + "' IP='" + host200 +
      "' Path='p7' Backup='10' />"
      "<Other IP='x' Path='y' />"
      "</Server></Config>");
  ASSERT_TRUE(m_list.Read());
  ASSERT_EQ(m_list.GetCount(), 5);
  EXPECT_STREQ(m_list.GetAt(0)->szName, "");
  EXPECT_EQ(m_list.GetAt(0)->nBackup, 0);
  EXPECT_EQ(m_list.GetAt(1)->nBackup, 1);
  EXPECT_EQ(m_list.GetAt(2)->nBackup, 0);
  EXPECT_EQ(m_list.GetAt(3)->nBackup, 0);
  EXPECT_EQ(std::string(m_list.GetAt(4)->szName), name70.substr(0, 64));
  EXPECT_EQ(std::string(m_list.GetAt(4)->szHost), host200.substr(0, 128));
  EXPECT_EQ(m_list.GetAt(4)->nBackup, 1) << "first character '1'";
  // Big5 text in the file arrives as UTF-8 records.
  WriteFile("<?xml version='1.0' encoding='big5' ?><Config><Server><Qov Name='" +
            win::Utf8ToBig5("備援") + "' IP='h' Path='p' /></Server></Config>");
  CQovServerList big5;
  big5.SetFolder(m_folder.string());
  ASSERT_TRUE(big5.Read());
  EXPECT_STREQ(big5.GetAt(0)->szName, "備援");
}

TEST_F(QovServerListTest, MarkupTabsAndLineBreaksInValuesReadBackAsWritten) {
  ASSERT_TRUE(m_list.AddHostPath("h/p", TRUE));
  std::vector<QOV_SERVERINFO*> records;
  m_list.AppendTo(records);
  const std::string name = "a\tb\r\nc\nd<&'\"e";
  Name(records[0], name);
  ASSERT_TRUE(m_list.Write());
  CQovServerList read;
  read.SetFolder(m_folder.string());
  ASSERT_TRUE(read.Read());
  ASSERT_EQ(read.GetCount(), 1);
  EXPECT_EQ(std::string(read.GetAt(0)->szName), name);
}

TEST_F(QovServerListTest, AddHostPathSplitsAtTheFirstSlash) {
  EXPECT_FALSE(m_list.AddHostPath("", TRUE));
  EXPECT_TRUE(m_list.AddHostPath("hostonly", TRUE));
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_TRUE(m_list.AddHostPath("h/p/q", FALSE));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_STREQ(m_list.GetAt(0)->szHost, "h");
  EXPECT_STREQ(m_list.GetAt(0)->szPath, "p/q");
  EXPECT_EQ(m_list.GetAt(0)->nBackup, 1);
}

TEST_F(QovServerListTest, AReadableFileWithoutServersIsKeptAsItIs) {
  const std::string bytes = "<Config><Server></Server></Config>";
  WriteFile(bytes);
  win::RegWriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qozu\\QOZ\\Qov", "Primary", "r1/p");
  EXPECT_TRUE(m_list.Load());
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(FileBytes(), bytes);
  std::string still;
  EXPECT_TRUE(win::RegReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qozu\\QOZ\\Qov", "Primary", still));
}

TEST_F(QovServerListTest, AnUnreadableFileIsRebuiltFromTheMachineValues) {
  WriteFile("<Config><Server><Qov IP='x' Path='y'></Server>");  // not well-formed
  const std::string key = "SOFTWARE\\Qozu\\QOZ";
  ASSERT_TRUE(
      win::RegWriteString(HKEY_LOCAL_MACHINE, key + "\\Qov", "Primary", "qp.example/qovsvr"));
  ASSERT_TRUE(
      win::RegWriteString(HKEY_LOCAL_MACHINE, key + "\\Qov", "Backup", "qb.example/qovbak"));
  ASSERT_TRUE(win::RegWriteString(HKEY_LOCAL_MACHINE, key + "\\Other\\Deep", "V", "1"));
  UseResources("qoVersion.dll");
  EXPECT_TRUE(m_list.Load());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.GetAt(0)->nBackup, 0);
  EXPECT_EQ(m_list.GetAt(1)->nBackup, 1);
  EXPECT_EQ(FileBytes(),
            "<?xml version='1.0' encoding='big5' ?>\r\n<Config>\r\n<Server>\r\n"
            "<Qov Name='' IP='qp.example' Path='qovsvr' Backup='0' />\r\n"
            "<Qov Name='' IP='qb.example' Path='qovbak' Backup='1' />\r\n"
            "</Server>\r\n</Config>");
  // The program's whole machine key goes once its values are in the file.
  HKEY gone = nullptr;
  EXPECT_NE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &gone), ERROR_SUCCESS);
  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qozu", 0, KEY_READ, &parent), ERROR_SUCCESS)
      << "only the program's own key is deleted";
  RegCloseKey(parent);

  // The next start reads the file.
  CQovServerList next;
  next.SetFolder(m_folder.string());
  EXPECT_TRUE(next.Load());
  EXPECT_EQ(next.GetCount(), 2);
}

TEST_F(QovServerListTest, AMissingFileWithoutMachineValuesGetsTheBuiltInServers) {
  UseResources("qoVersion.dll");
  ASSERT_FALSE(win::LoadStringText(65001).empty());
  EXPECT_TRUE(m_list.Load());
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.GetAt(0)->nBackup, 0);
  EXPECT_EQ(m_list.GetAt(1)->nBackup, 1);
  const std::string primary = win::LoadStringText(65001);
  EXPECT_EQ(std::string(m_list.GetAt(0)->szHost) + "/" + m_list.GetAt(0)->szPath, primary);
  EXPECT_TRUE(std::filesystem::exists(m_file));

  // Without any source the list stays empty and no file is made.
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  std::filesystem::remove(m_file);
  CQovServerList none;
  none.SetFolder(m_folder.string());
  ASSERT_TRUE(win::LoadStringText(65001).empty());
  EXPECT_FALSE(none.Load());
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(m_file));
}

}  // namespace
