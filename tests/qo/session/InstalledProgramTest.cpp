// The installed-program table: the registry's program keys, their history, the download folder's
// installers and partial downloads, and what launching one does here (nothing starts).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SessionTestSupport.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/InstalledProgram.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Registry.h"

namespace {

namespace fs = std::filesystem;

// The list sits below Software\Qozu, the key that SetUp and TearDown both delete, so entries
// written elsewhere would be left behind for later tests.
constexpr char kAppList[] = "Software\\Qozu\\QOZ\\AppList";

// A test registers programs with Program, loads them into a table and looks them up by command id
// or by name. Installed files are looked for in a scratch folder that the module folder override
// points to. ScanDownloads comes after Load, because it attaches the files it finds to programs
// the table already holds.
class InstalledProgramTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Cleared at the start as well as in TearDown, since an entry left by an interrupted run could
    // take a command id and shift the 1900 and 1901 expected below.
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    install = QoTestScratch() / "installed-programs";
    // A leftover installer in Download would be found by the next scan. Removing a folder that
    // does not exist is no error, so the first run passes here too.
    fs::remove_all(install);
    fs::create_directories(install / "Download");
    // The paths expected from PendingInstaller and InstallerPath begin with this folder. The
    // override outlasts the fixture object, so TearDown has to call the function again.
    SetModuleFolderOverride(install.string());
  }
  void TearDown() override {
    SetModuleFolderOverride("");
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
  }
  // Writes one entry below kAppList. A non-empty exe also creates that file, because Load leaves
  // out an entry whose file is missing. A failed ASSERT in here returns from this helper only; the
  // calling test goes on.
  void Program(const std::string& key, const std::string& exe, const std::string& name,
               const std::string& version) {
    const std::string path = std::string(kAppList) + "\\" + key;
    if (!exe.empty()) {
      // The temporary stream is destroyed at the end of the statement, so the file is closed
      // before Load looks for it.
      std::ofstream(install / exe) << "program";
      ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, path, "Executable", exe));
    } else {
      // An entry without an executable is still created, and this checked write proves it, so a
      // program missing from the table was skipped by Load and not by a failed setup.
      ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, path, "Version", version));
    }
    if (!name.empty()) win::RegWriteString(HKEY_CURRENT_USER, path, "Name", name);
    win::RegWriteString(HKEY_CURRENT_USER, path, "Version", version);
    win::RegWriteString(HKEY_CURRENT_USER, path, "InstallDate", "20240101");
  }
  // Binary mode keeps the byte count exact, which matters for partial downloads, where one byte
  // decides whether the file is kept.
  void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path install;
};

// Ids are given to accepted entries, not to registry keys: beta has no executable and delta's file
// is gone, so alpha gets 1900, gamma 1901 and the count is 2.
TEST_F(InstalledProgramTest, ProgramsWithAnExecutableGetTheNextCommandIds) {
  Program("alpha", "alpha.exe", "Alpha", "1.2");
  Program("beta", "", "Beta", "1.0");  // no executable
  Program("gamma", "gamma.exe", "", "3.0");
  Program("delta", "missing.exe", "Delta", "1.0");
  // Program creates the file it registers, so it is deleted again to get an entry whose Executable
  // value names nothing on disk.
  fs::remove(install / "missing.exe");
  // A history text is split at commas into date and version; what follows the second field is
  // dropped, so this one becomes the pair 20230101 and 1.0.
  win::RegWriteString(HKEY_CURRENT_USER, std::string(kAppList) + "\\alpha\\History", "1",
                      "20230101,1.0,extra");
  win::RegWriteString(HKEY_CURRENT_USER, std::string(kAppList) + "\\alpha\\History", "2",
                      "20220101,0.00");
  CInstalledProgramTable table;
  ASSERT_TRUE(table.Load(FALSE, kAppList));
  ASSERT_EQ(table.GetCount(), 2);
  CInstalledProgram* alpha = table.Find(1900);
  CInstalledProgram* gamma = table.Find(1901);
  ASSERT_NE(alpha, nullptr);
  ASSERT_NE(gamma, nullptr);
  EXPECT_EQ(alpha->m_strName, "Alpha");
  // The key was registered as "alpha"; the table keeps it in upper case.
  EXPECT_EQ(alpha->m_strKeyName, "ALPHA");
  EXPECT_EQ(alpha->m_strVersion, "1.2");
  EXPECT_EQ(alpha->m_strInstallDate, "20240101");
  EXPECT_EQ(alpha->m_nPresent, 1);
  // A version of "0.00" was never one.
  ASSERT_EQ(alpha->m_arrHistory.size(), 1u);
  EXPECT_EQ(alpha->m_arrHistory[0], std::make_pair(std::string("20230101"), std::string("1.0")));
  // Without a name the executable names it.
  EXPECT_EQ(gamma->m_strName, "gamma.exe");
  // The lookup goes by the displayed name, so it also finds a program that took its name from its
  // executable.
  EXPECT_EQ(table.FindByName("gamma.exe"), gamma);
  EXPECT_FALSE(table.Load(FALSE, "Software\\Qozu\\QOZ\\NoSuchList"));
}

// The scan reads an installer's product, note and version from its file name, and a partial
// download's from the record at the head of the file. The download state ends as 2 for a complete
// installer, 1 for a whole partial file and 0 for neither.
TEST_F(InstalledProgramTest, DownloadFolderMarksNewerInstallersAndWholePartialFiles) {
  Program("alpha", "alpha.exe", "Alpha", "1.2");
  Program("beta", "beta.exe", "Beta", "1.0");
  Program("gamma", "gamma.exe", "Gamma", "1.0");
  CInstalledProgramTable table;
  ASSERT_TRUE(table.Load(FALSE, kAppList));
  const fs::path folder = install / "Download";
  // Installers: the application's version (2.0) is not newer; 2.5 is; a stranger's is kept.
  Write(folder / "Alpha_full_2.0_setup.exe", "x");
  // Split at underscores this gives Beta, full and 2.5; the further underscore in "setup_v2" does
  // no harm. The nine bytes of "installer" are the nTotal checked below.
  Write(folder / "Beta_full_2.5_setup_v2.exe", "installer");
  Write(folder / "Nobody_full_9.0_setup.exe", "x");
  // Partial downloads: whole, one byte short, another signature, nobody's.
  CUpdateRecord record;
  record.strProduct = "Gamma";
  record.strVersion = "3.0";
  // A partial file counts as whole when as many bytes as this follow its record: ten 'd' pass,
  // nine get the file deleted.
  record.nReceived = 10;
  record.strPath = "http://example.invalid/setup.exe";
  Write(folder / "whole.zk!", record.ToFileBytes() + std::string(10, 'd'));
  Write(folder / "short.zk!", record.ToFileBytes() + std::string(9, 'd'));
  std::string foreign = record.ToFileBytes();
  // The index has to lie inside the record's bytes, so this line depends on ToFileBytes giving
  // more than 560 of them.
  foreign[560] = 'X';
  Write(folder / "foreign.zk!", foreign + std::string(10, 'd'));
  CUpdateRecord nobody = record;
  nobody.strProduct = "Nobody";
  // The upper-case extension shows that case is ignored: the scan deletes this file too, which it
  // could not do without recognising it.
  Write(folder / "nobody.ZK!", nobody.ToFileBytes() + std::string(10, 'd'));

  // The version passed in is the one installers are measured against, not the program's own:
  // Alpha's 2.0 is above its registered 1.2 and still leaves state 0.
  ASSERT_TRUE(table.ScanDownloads("2.0"));
  CInstalledProgram* alpha = table.FindByName("Alpha");
  CInstalledProgram* beta = table.FindByName("Beta");
  CInstalledProgram* gamma = table.FindByName("Gamma");
  EXPECT_EQ(alpha->m_nDownloadState, 0);
  EXPECT_EQ(beta->m_nDownloadState, 2);
  EXPECT_EQ(beta->m_update.strVersion, "2.5");
  EXPECT_EQ(beta->m_update.strNote, "full");
  EXPECT_EQ(beta->m_update.nTotal, 9u);
  EXPECT_EQ(beta->m_update.strTime.size(), 14u);
  EXPECT_EQ(gamma->m_nDownloadState, 1);
  EXPECT_EQ(gamma->m_update.strPath, "http://example.invalid/setup.exe");
  EXPECT_TRUE(fs::exists(folder / "whole.zk!"));
  EXPECT_FALSE(fs::exists(folder / "short.zk!"));
  EXPECT_FALSE(fs::exists(folder / "foreign.zk!"));
  EXPECT_FALSE(fs::exists(folder / "nobody.ZK!"));
  // An unknown product's installer stays on disk, while an unknown product's partial download was
  // deleted above.
  EXPECT_TRUE(fs::exists(folder / "Nobody_full_9.0_setup.exe"));

  std::string pending;
  // Beta's installer is the one candidate: Gamma has just a partial file and Alpha's was not
  // newer. That is why hiding Beta makes the same call return FALSE.
  ASSERT_TRUE(table.PendingInstaller(pending, FALSE));
  EXPECT_EQ(pending, install.string() + "\\Download\\Beta_full_2.5_setup_v2.exe");
  // A hidden program's installer is not offered.
  beta->m_nShow = 0;
  EXPECT_FALSE(table.PendingInstaller(pending, FALSE));
  beta->m_nShow = 1;
  // Clearing deletes the downloaded file.
  beta->ClearDownload();
  EXPECT_FALSE(fs::exists(folder / "Beta_full_2.5_setup_v2.exe"));
  EXPECT_EQ(beta->m_nDownloadState, 0);
  gamma->ClearDownload();
  EXPECT_EQ(gamma->m_update.strPath, "");
}

// The name is built as product, note, version and the last part of the address, which may follow a
// slash or a backslash. An address with neither gets a fixed file name instead.
TEST_F(InstalledProgramTest, InstallerPathOfAnAddress) {
  CUpdateRecord record;
  record.strProduct = "Alpha";
  record.strNote = "full";
  record.strVersion = "2.5";
  struct Case {
    const char* address;
    const char* name;
  };
  for (const Case& c : {Case{"http://host/path/setup.exe", "Alpha_full_2.5_setup.exe"},
                        Case{"c:\\files\\setup2.exe", "Alpha_full_2.5_setup2.exe"},
                        Case{"noslash", "Alpha_full_2.5_DoDorav.exe"}}) {
    record.strPath = c.address;
    std::string path;
    ASSERT_TRUE(CInstalledProgramTable::InstallerPath(record, path)) << c.address;
    EXPECT_EQ(path, install.string() + "\\Download\\" + c.name);
  }
  // The record's own texts never take the file out of the folder.
  record.strProduct = "../../etc";
  record.strPath = "http://host/setup.exe";
  std::string path = "old";
  // A refused record leaves the caller's text as it was, so the return value has to be checked
  // before the path is used.
  EXPECT_FALSE(CInstalledProgramTable::InstallerPath(record, path));
  EXPECT_EQ(path, "old");
}

TEST_F(InstalledProgramTest, ProgramsAndTheirHelpAreNotStartedHere) {
  Program("alpha", "alpha.exe", "Alpha", "1.2");
  CInstalledProgramTable table;
  ASSERT_TRUE(table.Load(FALSE, kAppList));
  CInstalledProgram* alpha = table.Find(1900);
  ASSERT_NE(alpha, nullptr);
  // The result is 0 here and also in the error case below, so it cannot tell the two apart; the
  // recorded message box does.
  EXPECT_EQ(alpha->Launch(""), 0);
  EXPECT_EQ(alpha->ShowHelp(""), 0);
  // Without an executable the error is shown.
  CInstalledProgram empty;
  empty.m_strName = "Nameless";
  empty.m_nCommandId = 1905;
  win::CModalScript script;
  // The answer is queued before Launch runs, because the message box is raised inside that call
  // and needs its reply there.
  script.Push(IDOK);
  EXPECT_EQ(empty.Launch(""), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "Error Command Nameless(1905)!");
}

}  // namespace
