// The installed-program table: the programs read from the registry with their command ids and
// histories, and the update downloads found in the download folder.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "SessionTestSupport.h"
#include "qo/app/qoApp.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/InstalledProgram.h"
#include "support/TestEnv.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Path.h"
#include "win/Registry.h"

namespace {

class CVersionApp : public CqoApp {
 public:
  const std::string& GetVersionText() const override { return m_strVersion; }
  std::string m_strVersion = "1.2.3";
};

class InstalledProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = QoTestScratch() / "InstalledProgram";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "Download");
    SetModuleFolderOverride(m_folder.string());
    RegDeleteKey(HKEY_CURRENT_USER, kKey);
  }
  void TearDown() override {
    RegDeleteKey(HKEY_CURRENT_USER, kKey);
    SetModuleFolderOverride("");
  }
  // A program file in the scratch folder; its path.
  std::string MakeFile(const std::string& name, const std::string& bytes = "MZ") {
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::filesystem::path Download(const std::string& name) { return m_folder / "Download" / name; }
  void Write(const std::string& program, const std::string& name, const std::string& value) {
    ASSERT_TRUE(
        win::RegWriteString(HKEY_CURRENT_USER, std::string(kKey) + "\\" + program, name, value));
  }
  static constexpr char kKey[] = "Software\\Qozu\\qozRuvo\\AppList";

  CVersionApp m_app;
  std::filesystem::path m_folder;
};

TEST_F(InstalledProgramTest, ProgramsWithAnExecutableAreListedInOrder) {
  EXPECT_EQ(CInstalledProgramTable::MakeKeyPath("Qozu", "qozRuvo"), kKey);
  Write("qoz", "Executable", MakeFile("qoz.exe"));
  Write("qoz", "Name", "qozRuvo");
  Write("qoz", "Version", "1.2.3");
  Write("qoz", "Lang", "TW");
  Write("qoz", "CfgFile", "Config\\qoz.cfg");
  Write("qoz\\History", "Hist0", "20240101,1.2.0,TW");
  Write("qoz\\History", "Hist1", "20230101,0.00,TW");  // no release: not listed
  Write("nothing", "Name", "no executable");
  Write("tiny", "Executable", "a.e");          // four bytes or fewer
  Write("gone", "Executable", "missing.exe");  // relative to the program folder, not there
  Write("other", "Executable", "other.exe");
  MakeFile("other.exe");

  CInstalledProgramTable table;
  ASSERT_TRUE(table.Load(0, kKey));
  ASSERT_EQ(table.GetCount(), 2);
  CInstalledProgram* first = table.Find(1900);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_strName, "qozRuvo");
  EXPECT_EQ(first->m_strKeyName, "QOZ");
  EXPECT_EQ(first->m_strVersion, "1.2.3");
  EXPECT_EQ(first->m_strCfgFile, "Config\\qoz.cfg");
  EXPECT_EQ(first->m_nPresent, 1);
  ASSERT_EQ(first->m_history.size(), 1u);
  EXPECT_EQ(first->m_history[0], (std::pair<std::string, std::string>{"20240101", "1.2.0"}));
  CInstalledProgram* second = table.Find(1901);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_strName, "other.exe") << "without a name the executable names it";
  EXPECT_EQ(table.FindByName("other.exe"), second);

  CInstalledProgramTable none;
  EXPECT_FALSE(none.Load(0, "Software\\Qozu\\NoSuchKey"));
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(InstalledProgramTest, DownloadsMarkTheirProgramsOrAreDeleted) {
  Write("qoz", "Executable", MakeFile("qoz.exe"));
  Write("qoz", "Name", "QOZ");
  CInstalledProgramTable table;
  ASSERT_TRUE(table.Load(0, kKey));
  CInstalledProgram* program = table.FindByName("QOZ");
  ASSERT_NE(program, nullptr);

  // Installers: only one newer than this program counts.
  std::ofstream(Download("QOZ_TW_1.2.3_setup.exe"), std::ios::binary) << "same version";
  std::ofstream(Download("ABC_TW_9.9.9_setup.exe"), std::ios::binary) << "no such program";
  EXPECT_FALSE(table.ScanDownloads());
  EXPECT_EQ(program->m_nDownloadState, CInstalledProgram::kNoDownload);
  // 1.2.10 is later than 1.2.3: versions compare by their numbers.
  std::ofstream(Download("QOZ_TW_1.2.10_setup.exe"), std::ios::binary) << "newer";
  EXPECT_TRUE(table.ScanDownloads());
  EXPECT_EQ(program->m_nDownloadState, CInstalledProgram::kNewerInstaller);
  EXPECT_EQ(std::string(program->m_download.szVersion), "1.2.10");
  EXPECT_EQ(std::string(program->m_download.szPart2), "TW");
  EXPECT_EQ(program->m_download.nSize, 5);
  EXPECT_EQ(std::strlen(program->m_download.szTime), 14u);
  std::string pending;
  ASSERT_TRUE(table.PendingInstaller(pending, FALSE));
  EXPECT_EQ(std::filesystem::path(win::NativePath(pending)), Download("QOZ_TW_1.2.10_setup.exe"));

  // The installer's path for a download address is made the same way.
  std::string path;
  DOWNLOAD_RECORD bare = program->m_download;
  std::strcpy(bare.szPath, "https://update.host/qoz/setup.exe");
  ASSERT_TRUE(CInstalledProgramTable::InstallerPath(bare, path));
  EXPECT_EQ(path, CInstalledProgramTable::GetDownloadFolder() + "QOZ_TW_1.2.10_setup.exe");
  std::strcpy(bare.szPath, "no-separator");
  ASSERT_TRUE(CInstalledProgramTable::InstallerPath(bare, path));
  EXPECT_EQ(path, CInstalledProgramTable::GetDownloadFolder() + "QOZ_TW_1.2.10_DoDorav.exe");

  // Clearing it deletes the installer; a reset only forgets it.
  program->ClearDownload();
  EXPECT_FALSE(std::filesystem::exists(Download("QOZ_TW_1.2.10_setup.exe")));
  EXPECT_FALSE(table.PendingInstaller(pending, FALSE));

  // Partial downloads: complete with the right signature, else deleted.
  const auto partial = [&](const char* file, const char* signature, int dataBytes) {
    DOWNLOAD_RECORD record{};
    record.nExpectedSize = 10;
    std::strcpy(record.szName, "QOZ");
    std::strcpy(record.szVersion, "1.2.5");
    std::memcpy(record.szSignature, signature, sizeof record.szSignature);
    std::ofstream out(Download(file), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&record), sizeof record);
    out << std::string(static_cast<size_t>(dataBytes), 'x');
  };
  partial("short.zk!", kDownloadSignature, 9);
  partial("other.ZK!", "SOMEONE", 10);
  EXPECT_FALSE(table.ScanDownloads());
  EXPECT_FALSE(std::filesystem::exists(Download("short.zk!"))) << "one byte short";
  EXPECT_FALSE(std::filesystem::exists(Download("other.ZK!"))) << "another signature";
  partial("done.zk!", kDownloadSignature, 10);
  EXPECT_TRUE(table.ScanDownloads());
  EXPECT_EQ(program->m_nDownloadState, CInstalledProgram::kDownloadComplete);
  EXPECT_EQ(std::string(program->m_download.szVersion), "1.2.5");
  EXPECT_TRUE(std::filesystem::exists(Download("done.zk!")));
}

TEST_F(InstalledProgramTest, AProgramWithoutAnExecutableCannotBeLaunched) {
  CInstalledProgram program;
  program.m_strName = "Help";
  program.m_nCommandId = 1903;
  win::CModalScript script;
  script.Push(IDOK);
  EXPECT_EQ(program.Launch(""), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_NE(script.Requests()[0].text.find("Error Command Help(1903)!"), std::string::npos);
  // The maker's other programs have no form here: nothing starts.
  program.m_strExecutable = "qoz.exe";
  EXPECT_EQ(program.Launch("-x"), 0);
}

}  // namespace
