/*
 * Loads modules by their Windows names and checks what comes back: string tables from resource
 * folders, and functions from shared objects. Tests follow a handle from LoadLibrary through
 * lookups to FreeLibrary, and read GetLastError right after a failure to tell the reasons apart.
 * The resource handle is state shared by the whole process, so the fixture resets it after each
 * test. String table tests write strings.txt into a folder of their own before they load it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// The %s stays in these texts because the tests compare the string as stored, before anything is
// formatted into it.
const char* const kStartFailTW = "%s 啟動失敗，程式即將結束。";
const char* const kStartFailCN = "%s 启动失败，程序即将结束。";

class ModuleTest : public ::testing::Test {
 protected:
  void TearDown() override { AfxSetResourceHandle(AfxGetInstanceHandle()); }
};

TEST_F(ModuleTest, ResourceLibrariesServeTheirRegionsTexts) {
  struct Case {
    const char* library;
    const char* text37171;
  } cases[] = {{"qoVersion.dll", kStartFailTW}, {"qoVersionTWCN.dll", kStartFailCN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    HMODULE h = LoadLibrary(c.library);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(win::LoadStringText(h, 37171), c.text37171);
    EXPECT_EQ(win::LoadStringText(h, 57344), "qozRuvo");
    // An id that is not in the table gives an empty text.
    EXPECT_EQ(win::LoadStringText(h, 1), "");
    AfxSetResourceHandle(h);
    EXPECT_EQ(AfxGetResourceHandle(), h);
    // Without a module argument the text comes from the current resource handle, so after the call
    // above it must equal the text read from h directly.
    EXPECT_EQ(win::LoadStringText(37171), c.text37171);
    EXPECT_EQ(GetProcAddress(h, "anything"), nullptr) << "a data module has no code";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(h));
  }
}

TEST_F(ModuleTest, ProgramOwnTableAndResourceHandleDefaults) {
  HINSTANCE self = GetModuleHandle(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(AfxGetInstanceHandle(), self);
  EXPECT_EQ(AfxGetResourceHandle(), self) << "until the program sets one";
  // The program has a string table of its own, which answers here without any library being
  // loaded.
  EXPECT_EQ(win::LoadStringText(self, 60108), "TW");
  char path[MAX_PATH];
  EXPECT_GT(GetModuleFileName(self, path, MAX_PATH), 0u);
  EXPECT_EQ(std::string(path), win::GetModulePath());
  // No resource library: every text loads empty.
  AfxSetResourceHandle(nullptr);
  // Null is kept as given; it does not turn back into the program's own handle.
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
  EXPECT_EQ(win::LoadStringText(57344), "");
}

TEST_F(ModuleTest, LoadingCountsReferencesAndFreedHandlesFail) {
  HMODULE a = LoadLibrary("qoVersion.dll");
  HMODULE b = LoadLibrary("QOVERSION");  // names compare without case, ".dll" optional
  ASSERT_NE(a, nullptr);
  // Two loads give one handle with two references. Two FreeLibrary calls therefore succeed, and
  // the third fails.
  EXPECT_EQ(a, b);
  // Finding a module by name takes no reference, which is why two calls to FreeLibrary are still
  // enough below.
  EXPECT_EQ(GetModuleHandle("qoversion.dll"), a);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(win::LoadStringText(a, 57344), "qozRuvo") << "one reference left";
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_FALSE(FreeLibrary(a));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Starts as "x" to show that a failed LoadString still writes an empty string into the buffer.
  char buffer[16] = "x";
  EXPECT_EQ(LoadString(a, 57344, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetModuleHandle("qoVersion.dll"), nullptr);
  HMODULE again = LoadLibrary("qoVersion.dll");
  EXPECT_NE(again, a) << "handle values are not reused";
  FreeLibrary(again);
}

TEST_F(ModuleTest, CodeLibrariesLoadFromTheModuleFolderOnly) {
  HMODULE plugin = LoadLibrary("qoTestPlugin.dll");
  ASSERT_NE(plugin, nullptr);
  // GetProcAddress knows nothing about the function's type. The cast has to match the exported
  // function, int without arguments, since the compiler cannot check it.
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(plugin, "QoTestPluginAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(plugin, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileName(plugin, path, MAX_PATH), 0u);
  // The Windows name is turned into the platform's form: qoTestPlugin.dll becomes
  // libqoTestPlugin.so in the module folder.
  EXPECT_EQ(std::string(path), win::GetModuleFolder() + "/libqoTestPlugin.so");
  EXPECT_TRUE(FreeLibrary(plugin));

  // A folder part is dropped, so a name cannot reach a library elsewhere.
  HMODULE outside = LoadLibrary("C:\\..\\..\\lib\\qoTestPlugin.dll");
  ASSERT_NE(outside, nullptr);
  ASSERT_GT(GetModuleFileName(outside, path, MAX_PATH), 0u);
  EXPECT_EQ(std::string(path), win::GetModuleFolder() + "/libqoTestPlugin.so");
  FreeLibrary(outside);

  // A proper name that matches no file gives ERROR_MOD_NOT_FOUND, while ".." and the empty name
  // are refused as names with ERROR_INVALID_PARAMETER.
  struct Bad {
    const char* name;
    LONG error;
  } bad[] = {{"NoSuchLibrary.dll", ERROR_MOD_NOT_FOUND},
             {"..", ERROR_INVALID_PARAMETER},
             {"", ERROR_INVALID_PARAMETER}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadLibrary(c.name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
  }
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

// A plug-in folder that is a link, or that others could write into, loads nothing; the same
// library loads once the folder is the user's own and closed.
TEST_F(ModuleTest, CodeLoadsOnlyFromAFolderNobodyElseControls) {
  const std::string name = "qoPluginCheck" + std::to_string(::getpid());
  const fs::path module(win::GetModuleFolder());
  const fs::path folder = module / name;
  const fs::path elsewhere = module / (name + "-target");
  // Leftovers of a stopped run that had the same process id would make the steps below fail, so
  // both names are removed first.
  fs::remove_all(folder);
  fs::remove_all(elsewhere);
  fs::create_directories(elsewhere);
  ::chmod(elsewhere.c_str(), 0755);
  // The copy gets a different file name from the plug-in in the module folder, so a successful
  // load shows that the subfolder was used.
  fs::copy_file(module / "libqoTestPlugin.so", elsewhere / "libqoFolderCheck.so");
  const std::string library = name + "\\qoFolderCheck.dll";

  // The folder is a link to a folder of the same user's: still refused.
  fs::create_directory_symlink(elsewhere, folder);
  // The check and the loader are asked separately, so a loader that left out the check would be
  // noticed.
  EXPECT_FALSE(win::IsTrustedModuleSubfolder(name));
  EXPECT_EQ(win::LoadLibraryBelowModuleFolder(library.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // This removes the link only. The folder it pointed to is then renamed into its place, so the
  // same library is tried in each case.
  fs::remove(folder);

  fs::rename(elsewhere, folder);
  // Each mode lets somebody else write: 0777 the group and others, 0775 the group, 0757 others.
  // One such bit is enough for a refusal; 0755 below has neither and passes.
  for (mode_t open : {0777, 0775, 0757}) {
    SCOPED_TRACE(open);
    ::chmod(folder.c_str(), open);
    EXPECT_FALSE(win::IsTrustedModuleSubfolder(name));
    EXPECT_EQ(win::LoadLibraryBelowModuleFolder(library.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(win::IsTrustedModuleSubfolder(name));
  HMODULE loaded = win::LoadLibraryBelowModuleFolder(library.c_str());
  ASSERT_NE(loaded, nullptr);
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(loaded, "QoTestPluginAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_TRUE(FreeLibrary(loaded));
  EXPECT_FALSE(win::IsTrustedModuleSubfolder(name + "/../x"));
  fs::remove_all(folder);
}

// A string table of this test's own, in a library folder beside the executable.
class StringTableTest : public ModuleTest {
 protected:
  // Makes the folder but no strings.txt. A test that wants a library writes the file before
  // LoadLibrary, and one test relies on its absence.
  void SetUp() override {
    name_ = "qoTestStrings" + std::to_string(::getpid());
    folder_ = fs::path(win::GetModuleFolder()) / name_;
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The base class goes first, so the resource handle points at the program again before the
    // folder is deleted.
    ModuleTest::TearDown();
    fs::remove_all(folder_);
  }
  void Write(const std::string& bytes) {
    std::ofstream(folder_ / "strings.txt", std::ios::binary) << bytes;
  }
  std::string name_;
  fs::path folder_;
};

TEST_F(StringTableTest, FormatEscapesCommentsAndBadLines) {
  Write(
      "\xEF\xBB\xBF# comment\r\n"
      "100\tplain\r\n"
      "\n"
      "101\ttwo\\nlines\\tand a tab \\\\ and \\q\n"
      "102 no tab\n"
      "x103\tbad id\n"
      "\t104 no id\n"
      "105\t\n"
      "100\treplaced\n"
      "4294967295\tlargest\n"
      "4294967296\ttoo large\n");
  HMODULE h = LoadLibrary((name_ + ".dll").c_str());
  ASSERT_NE(h, nullptr);
  // 4294967296 is one more than a UINT can hold. Cut to 32 bits it would become 0, so the row for
  // id 0 shows that the line was dropped and not wrapped round.
  struct Case {
    UINT id;
    const char* text;
  } cases[] = {{100, "replaced"},
               {101, "two\nlines\tand a tab \\ and \\q"},
               {102, ""},
               {103, ""},
               {104, ""},
               {105, ""},
               {4294967295u, "largest"},
               {0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(win::LoadStringText(h, c.id), c.text);
  }
  FreeLibrary(h);
}

TEST_F(StringTableTest, LoadStringCutsOnACharacterBoundary) {
  Write("7\t台積電\n8\tabc\n");
  HMODULE h = LoadLibrary(name_.c_str());
  ASSERT_NE(h, nullptr);
  // Each of the three Chinese characters takes 3 bytes in UTF-8. Size 9 leaves 8 bytes beside the
  // ending zero, room for two characters or 6 bytes; size 3 leaves 2 bytes, so not even one fits
  // and the result is empty.
  struct Case {
    UINT id;
    int size;
    int length;
    const char* text;
  } cases[] = {{7, 16, 9, "台積電"}, {7, 9, 6, "台積"}, {7, 7, 6, "台積"},
               {7, 3, 0, ""},        {8, 3, 2, "ab"},   {8, 1, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " into " << c.size);
    char buffer[16];
    // Filled with # so that a missing ending zero would show in the string comparison.
    std::fill(buffer, buffer + sizeof buffer, '#');
    EXPECT_EQ(LoadString(h, c.id, buffer, c.size), c.length);
    EXPECT_STREQ(buffer, c.text);
  }
  char buffer[4];
  EXPECT_EQ(LoadString(h, 9, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  FreeLibrary(h);
}

TEST_F(StringTableTest, AFolderWithoutStringsIsNoResourceLibrary) {
  // The folder exists, as in the other tests; only strings.txt is missing, and that alone makes
  // the load fail.
  HMODULE h = LoadLibrary((name_ + ".dll").c_str());
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
