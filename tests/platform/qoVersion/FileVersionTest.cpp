/*
 * Checks how version records are found and read: by library name, by the folder of a loaded
 * module, and from a file written by the test. CFileVersion opens a record and formats its
 * version, while VersionInfo also fills a CVerInfo with the texts. A record that fails to load
 * leaves both without text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qoVersion/FileVersion.h"
#include "support/TestEnv.h"
#include "win/Module.h"

namespace {

namespace fs = std::filesystem;

TEST(FileVersion, RecordsOfBothRegions) {
  struct Case {
    const char* module;
    const char* lang;
    const char* description;
  } cases[] = {{"", "TW", "qozRuvo 看盤交易系統"},
               {"qoVersion.dll", "TW", "qozRuvo 看盤交易系統"},
               {"qoVersionTWCN.dll", "CN", "qozRuvo 看盘交易系统"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    CFileVersion fv;
    CVerInfo info;
    ASSERT_TRUE(fv.VersionInfo(c.module, info));
    EXPECT_EQ(info.GetText(VI_APPID), "QOZ");
    EXPECT_EQ(info.GetText(VI_COMPANY), "Qozu");
    EXPECT_EQ(info.GetText(VI_PRODUCTKEY), "qozRuvo");
    EXPECT_EQ(info.GetText(VI_PRODUCTNAME), "qozRuvo");
    EXPECT_EQ(info.GetText(VI_EXECUTABLE), "qozRuvo");
    EXPECT_EQ(info.GetText(VI_CFGFILE), "Qov.cfg");
    EXPECT_EQ(info.GetText(VI_EDITIONLOGIN), "") << "the data-service edition";
    EXPECT_EQ(info.GetText(VI_EDITION), "2") << "an edition with the account report views";
    EXPECT_EQ(info.GetText(VI_DESCRIPTION), c.description);
    EXPECT_EQ(info.GetText(VI_COUNT), "");
    // The argument chooses the short form with three parts or the long one with four; the full
    // form adds the build number behind the four.
    EXPECT_EQ(fv.QoVerString(1), "1.0.0");
    EXPECT_EQ(fv.QoVerString(0), "1.0.0.1");
    EXPECT_EQ(fv.QoFullVerString(), "1.0.0.1.20261216");
    EXPECT_EQ(fv.QoLangString(), c.lang);
  }
}

// The record of a loaded resource library is found through its module handle's folder too.
TEST(FileVersion, FolderOfALoadedLibrary) {
  HMODULE h = LoadLibrary("qoVersionTWCN.dll");
  ASSERT_NE(h, nullptr);
  CFileVersion fv;
  // The folder is looked up from the handle, so the library has to stay loaded until this call is
  // done.
  EXPECT_TRUE(fv.Open(win::GetModuleDataFolder(h)));
  EXPECT_EQ(fv.QoLangString(), "CN");
  FreeLibrary(h);
}

class FileVersionFile : public ::testing::Test {
 protected:
  // Binary mode keeps the line ends as given, since one case mixes both kinds. Each call
  // overwrites the same file, so a record must be read before the next is written.
  std::string Write(const std::string& body) {
    fs::path p = QoTestScratch() / "version.ini";
    std::ofstream(p, std::ios::binary) << body;
    return p.string();
  }
};

TEST_F(FileVersionFile, VersionFormsAndRequiredKeys) {
  struct Case {
    const char* body;
    bool ok;
    const char* shortForm;
    const char* longForm;
    const char* full;
  } cases[] = {
      {"[Version]\nAppID=X\nVersion=2.5\n", true, "2.5.0", "2.5.0.0", "2.5.0.0"},
      {"; c\n[other]\nAppID=no\n[VERSION]\r\n appid = Y \r\nversion=3.1.4.15\nbuild=7\n", true,
       "3.1.4", "3.1.4.15", "3.1.4.15.7"},
      {"[Version]\nVersion=1.0.0.1\n", false, "", "", ""},
      {"[Version]\nAppID=X\n", false, "", "", ""},
      {"[Version]\nAppID=X\nVersion=1.2.3.4.5\n", false, "", "", ""},
      {"[Version]\nAppID=X\nVersion=1..2\n", false, "", "", ""},
      {"[Version]\nAppID=X\nVersion=70000\n", false, "", "", ""},
      {"[Version]\nAppID=X\nVersion=1.2a\n", false, "", "", ""},
      {"AppID=X\nVersion=1\n", false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    CFileVersion fv;
    CVerInfo info;
    // Filled beforehand to show that a failed read clears the texts and does not leave those of an
    // earlier record.
    info.m_text[VI_APPID] = "stale";
    EXPECT_EQ(fv.VersionInfo(Write(c.body), info), c.ok ? TRUE : FALSE);
    EXPECT_EQ(fv.QoVerString(1), c.shortForm);
    EXPECT_EQ(fv.QoVerString(0), c.longForm);
    EXPECT_EQ(fv.QoFullVerString(), c.full);
    if (!c.ok) {
      EXPECT_EQ(info.GetText(VI_APPID), "");
    }
  }
}

TEST(FileVersion, MissingRecordFails) {
  CFileVersion fv;
  // A failed Open is no error state to recover from: the object stays closed, its texts are empty,
  // and it can be asked to open another record.
  EXPECT_FALSE(fv.Open("NoSuchLibrary.dll"));
  EXPECT_FALSE(fv.IsOpen());
  EXPECT_EQ(fv.QoLangString(), "");
  EXPECT_FALSE(fv.Open((QoTestScratch() / "absent.ini").string()));
}

}  // namespace
