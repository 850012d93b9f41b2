// The plug-in table over the sample plug-ins of the test build's plug-in folder: loading, further
// objects of a loaded library, user-interface actions and the message filter, ending single
// objects (also at a plug-in's own request) and everything, and the refusal of every library
// outside the plug-in folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/services/PluginTable.h"
#include "qo/services/VexaAppImpl.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "win/Error.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

constexpr char kFull[] = "qoQuickTrade.dll";
constexpr char kInitFiniOnly[] = "qoWisdomTrade.dll";
constexpr char kNoInit[] = "qoSamplePluginNoInit.dll";

// The frame manager's part: the table, the site, and the objects it was asked to end.
class CTestPluginHost : public IPluginHost {
 public:
  CPluginTable* GetPluginTable() override { return &table; }
  CPluginSite* GetPluginSite() override { return &site; }
  CVexaAppImpl* GetHostObject() const override { return const_cast<CVexaAppImpl*>(&hostObject); }
  CFrameMgr* GetPluginFrameMgr() override { return reinterpret_cast<CFrameMgr*>(this); }
  void UnloadPluginObject(IVexaPlugin* pObject) override {
    unloadRequests.push_back(pObject);
    table.UnloadObject(pObject, &site);
  }

  BOOL Load(const std::string& file, BOOL show = TRUE) {
    return table.Load(file, nullptr, show, &hostObject, GetPluginFrameMgr(), &site);
  }

  CVexaAppImpl hostObject;
  CPluginTable table;
  CPluginSite site{this};
  std::vector<IVexaPlugin*> unloadRequests;
};

// The sample's exports, found in the loaded library.
struct SampleExports {
  explicit SampleExports(const CPluginTable& table, const std::string& file) {
    const CPluginLibrary* record = table.Find(file);
    if (!record) return;
    trace =
        reinterpret_cast<const char* (*)()>(GetProcAddress(record->hModule, "SamplePluginTrace"));
    clear = reinterpret_cast<void (*)()>(GetProcAddress(record->hModule, "SamplePluginClearTrace"));
  }
  std::string Take() {
    std::string text = trace ? trace() : "<not loaded>";
    if (clear) clear();
    return text;
  }
  const char* (*trace)() = nullptr;
  void (*clear)() = nullptr;
};

class PluginTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_logs = QoTestScratch() / "plugin-logs";
    std::filesystem::remove_all(m_logs);
    ASSERT_TRUE(QoLog().Open(m_logs.string().c_str(), "Qo", "QO", FALSE, TRUE));
  }
  void TearDown() override { QoLog().Close(); }
  std::string Logs() {
    QOLogFlush();
    return ReadFolder(m_logs);
  }
  std::filesystem::path m_logs;
};

TEST_F(PluginTable, LoadsAgainAsFurtherObjectsOfOneLibraryAndEndsThemOneByOne) {
  CTestPluginHost host;
  ASSERT_TRUE(host.Load(kFull));
  SampleExports sample(host.table, kFull);
  // A new library: made, attached, shown as asked.
  EXPECT_EQ(sample.Take(), "init1;attach1;show1=1");

  // Loaded again: the same library, a second object, shown only when it asks (it does not).
  const HMODULE module = host.table.Find(kFull)->hModule;
  ASSERT_TRUE(host.Load(kFull));
  EXPECT_EQ(host.table.GetCount(), 1);
  ASSERT_EQ(host.table.Find(kFull)->objects.size(), 2u);
  EXPECT_EQ(host.table.Find(kFull)->hModule, module);
  EXPECT_EQ(sample.Take(), "init2;attach2;wants2");

  host.table.UIAction(7, 8);
  EXPECT_EQ(sample.Take(), "action1=7,8;action2=7,8");

  // Ending the first leaves the second working and the library loaded.
  IVexaPlugin* first = host.table.Find(kFull)->objects[0];
  host.table.UnloadObject(first, &host.site);
  EXPECT_EQ(sample.Take(), "detach1;fini1");
  host.table.UIAction(1, 0);
  EXPECT_EQ(sample.Take(), "action2=1,0");
  // An object the table does not hold (any more) changes nothing.
  host.table.UnloadObject(first, &host.site);
  host.table.UnloadObject(nullptr, &host.site);
  EXPECT_EQ(sample.Take(), "");

  // With no object left the library is told once with none, and stays.
  host.table.UnloadObject(host.table.Find(kFull)->objects[0], &host.site);
  EXPECT_EQ(sample.Take(), "detach2;fini2");
  host.table.UIAction(3, 4);
  EXPECT_EQ(sample.Take(), "action-none=3,4");
  ASSERT_NE(host.table.Find(kFull), nullptr);

  // A further object that asks to be shown is.
  auto configure = reinterpret_cast<void (*)(int, int)>(
      GetProcAddress(host.table.Find(kFull)->hModule, "SamplePluginConfigure"));
  ASSERT_NE(configure, nullptr);
  configure(0, 1);
  ASSERT_TRUE(host.Load(kFull, FALSE));
  EXPECT_EQ(sample.Take(), "init3;attach3;wants3;show3=1");
  configure(0, 0);
}

TEST_F(PluginTable, AnObjectAskingItsSiteToEndIsEndedAndItsLibraryStays) {
  CTestPluginHost host;
  ASSERT_TRUE(host.Load(kInitFiniOnly));
  ASSERT_TRUE(host.Load(kFull));
  ASSERT_TRUE(host.Load(kFull));
  SampleExports sample(host.table, kFull);
  sample.Take();
  const std::vector<IVexaPlugin*> objects = host.table.Find(kFull)->objects;
  // Each object asks (event 2) while the actions go round: the walk goes on safely.
  host.table.UIAction(99, 0);
  EXPECT_EQ(host.unloadRequests, objects);
  EXPECT_TRUE(host.table.Find(kFull)->objects.empty());
  EXPECT_EQ(sample.Take(), "action1=99,0;detach1;fini1;action2=99,0;detach2;fini2");
  EXPECT_EQ(host.table.GetCount(), 2);
}

TEST_F(PluginTable, ALibraryWithoutActionOrFilterGetsNeitherAndTheFirstFilterThatConsumesWins) {
  CTestPluginHost host;
  MSG key{nullptr, WM_KEYDOWN, 0x7B, 0, 0, {}};
  MSG other{nullptr, WM_KEYDOWN, 0x41, 0, 0, {}};
  // Nothing loaded: nothing consumes.
  EXPECT_FALSE(host.table.PreTranslateMessage(&key));

  ASSERT_TRUE(host.Load(kInitFiniOnly));
  SampleExports initFini(host.table, kInitFiniOnly);
  initFini.Take();
  host.table.UIAction(1, 2);
  EXPECT_FALSE(host.table.PreTranslateMessage(&key));
  EXPECT_EQ(initFini.Take(), "");

  ASSERT_TRUE(host.Load(kFull));
  SampleExports full(host.table, kFull);
  full.Take();
  EXPECT_TRUE(host.table.PreTranslateMessage(&key));
  EXPECT_FALSE(host.table.PreTranslateMessage(&other));
  EXPECT_EQ(full.Take(), "filter-consumed;filter");
}

TEST_F(PluginTable, EndingAllDetachesAndEndsEveryObjectThenUnloadsEveryLibrary) {
  CTestPluginHost host;
  ASSERT_TRUE(host.Load(kFull));
  ASSERT_TRUE(host.Load(kFull));
  const HMODULE module = host.table.Find(kFull)->hModule;
  // A second reference of our own keeps the library's trace readable after the table let go.
  HMODULE keep = win::LoadLibraryBelowModuleFolder("Plugin\\qoQuickTrade.dll");
  ASSERT_EQ(keep, module);
  auto trace = reinterpret_cast<const char* (*)()>(GetProcAddress(keep, "SamplePluginTrace"));
  host.table.UnloadAll(&host.site);
  EXPECT_EQ(host.table.GetCount(), 0);
  const std::string text = trace();
  EXPECT_NE(text.find("detach1;fini1;detach2;fini2"), std::string::npos) << text;
  EXPECT_TRUE(FreeLibrary(keep));
  // The table's reference went too: the handle is dead now.
  EXPECT_EQ(GetProcAddress(keep, "SamplePluginTrace"), nullptr);
}

TEST_F(PluginTable, LibrariesThatMakeNoObjectAddNothing) {
  CTestPluginHost host;
  // Without VexaPluginInit: loaded and unloaded again at once.
  EXPECT_FALSE(host.Load(kNoInit));
  EXPECT_EQ(host.table.Find(kNoInit), nullptr);
  // Missing and empty names.
  EXPECT_FALSE(host.Load("qoNoSuchPlugin.dll"));
  EXPECT_FALSE(host.Load(""));
  EXPECT_EQ(host.table.GetCount(), 0);

  // An init that refuses: nothing kept.
  HMODULE keep = win::LoadLibraryBelowModuleFolder("Plugin\\qoQuickTrade.dll");
  ASSERT_NE(keep, nullptr);
  auto configure =
      reinterpret_cast<void (*)(int, int)>(GetProcAddress(keep, "SamplePluginConfigure"));
  configure(1, 0);
  EXPECT_FALSE(host.Load(kFull));
  EXPECT_EQ(host.table.Find(kFull), nullptr);
  configure(0, 0);
  FreeLibrary(keep);
}

// A check that must hold: plug-ins load from the plug-in folder only; a path outside is refused.
TEST_F(PluginTable, PlugInsLoadFromThePluginFolderOnlyAndAPathOutsideIsRefused) {
  CTestPluginHost host;
  // The module folder holds a loadable library of its own (libqoTestPlugin.so) beside the
  // plug-in folder: no name reaches it.
  ASSERT_TRUE(std::filesystem::exists(win::GetModuleFolder() + "/libqoTestPlugin.so"));
  const char* outside[] = {"..\\qoTestPlugin.dll",
                           "../qoTestPlugin.dll",
                           "/usr/lib/qoTestPlugin.dll",
                           "C:\\qoTestPlugin.dll",
                           "Plugin\\..\\..\\qoTestPlugin.dll",
                           ".."};
  for (const char* name : outside) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(host.Load(name));
  }
  EXPECT_EQ(host.table.GetCount(), 0);
  EXPECT_EQ(GetModuleHandle("qoTestPlugin"), nullptr);
  const std::string logs = Logs();
  EXPECT_NE(logs.find("..\\qoTestPlugin.dll is outside the plug-in folder: refused"),
            std::string::npos)
      << logs;

  // A link in the plug-in folder that leads elsewhere is refused as well, and logged.
  const std::filesystem::path link =
      std::filesystem::path(win::GetModuleFolder()) / "Plugin" / "libqoLinkedPlugin.so";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(win::GetModuleFolder() + "/libqoTestPlugin.so", link);
  EXPECT_FALSE(host.Load("qoLinkedPlugin.dll"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  std::filesystem::remove(link);
  EXPECT_NE(Logs().find("qoLinkedPlugin.dll leads outside the plug-in folder: refused"),
            std::string::npos);

  // The loader itself takes relative paths of plain names below the module folder only.
  const char* refused[] = {"qoTestPlugin.dll", "/tmp/Plugin/x.dll", "Plugin\\.\\x.dll",
                           "Plugin\\\\x.dll",  "Plugin\\..",        ""};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    EXPECT_EQ(win::LoadLibraryBelowModuleFolder(path), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(win::LoadLibraryBelowModuleFolder("Plugin\\qoNoSuchPlugin.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
