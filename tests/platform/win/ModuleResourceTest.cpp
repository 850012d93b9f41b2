// Menus, toolbars and accelerator tables of the resource libraries.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

namespace fs = std::filesystem;

// Reads a caption by position. The buffer holds 127 bytes and the ending zero, so a longer caption
// would come back cut.
std::string MenuText(HMENU h, int pos) {
  char buf[128];
  ::GetMenuString(h, static_cast<UINT>(pos), buf, sizeof buf, MF_BYPOSITION);
  return buf;
}

// A resource library of this test process in the module folder, written by the test.
class ScratchLibrary {
 public:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder. strings.txt is written at once because a folder without it does not load as a resource
  // library.
  ScratchLibrary() : m_name("qoResTest" + std::to_string(::getpid())) {
    m_folder = fs::path(win::GetModuleFolder()) / m_name;
    fs::create_directories(m_folder);
    Write("strings.txt", "1\tone\n");
  }
  ~ScratchLibrary() {
    // The module is released before its folder goes. The error_code form of remove_all keeps a
    // failed removal from throwing out of the destructor.
    if (m_module) FreeLibrary(m_module);
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }
  // Binary mode writes \r\n and the byte order mark exactly as given. The temporary stream closes
  // at the end of the statement, so the file is complete when the caller goes on.
  void Write(const char* file, const std::string& text) {
    std::ofstream(m_folder / file, std::ios::binary) << text;
  }
  // Asks for name + ".dll" although a folder of text files stands on disk. Call it once per
  // object: one handle is kept, and the destructor gives back one reference.
  HMODULE Load() {
    m_module = LoadLibrary((m_name + ".dll").c_str());
    return m_module;
  }

 private:
  std::string m_name;
  fs::path m_folder;
  HMODULE m_module = nullptr;
};

class ModuleResourceTest : public UiTest {
 protected:
  // The resource handle is shared by the whole process. Pointing it back at the program keeps a
  // library chosen in one test from serving the next.
  void TearDown() override { AfxSetResourceHandle(AfxGetInstanceHandle()); }
};

TEST_F(ModuleResourceTest, MenuTwoOfBothRegionsHasTheFrameCommands) {
  // One row per resource library. The command ids must be the same in both; only the texts differ.
  struct Case {
    const char* library;
    const char* file;
    const char* view;
    const char* pane;
    const char* service;
    const char* report;
  } cases[] = {{"qoVersion.dll", "檔案(&F)", "檢視(&V)", "窗格(&P)", "服務(&E)", "成交回報(&R)"},
               {"qoVersionTWCN.dll", "文件(&F)", "视图(&V)", "窗格(&P)", "服务(&E)", "成交回报(&R)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    HMODULE h = LoadLibrary(c.library);
    ASSERT_NE(h, nullptr);
    // Released even when an assertion ends the case early: the module test counts references.
    std::unique_ptr<std::remove_pointer_t<HMODULE>, BOOL (*)(HMODULE)> release(h, FreeLibrary);
    HMENU menu = LoadMenu(h, MAKEINTRESOURCE(2));
    ASSERT_NE(menu, nullptr);
    // File, the nine places of the menus built from the user's rights, View, Pane, Service.
    ASSERT_EQ(GetMenuItemCount(menu), 13);
    EXPECT_EQ(MenuText(menu, 0), c.file);
    // Positions 1 to 9 carry the ids 6450 to 6458.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(6449 + i));
    EXPECT_EQ(MenuText(menu, 10), c.view);
    EXPECT_EQ(MenuText(menu, 11), c.pane);
    HMENU file = GetSubMenu(menu, 0);
    std::vector<UINT> fileIds;
    for (int i = 0; i < GetMenuItemCount(file); ++i) fileIds.push_back(GetMenuItemID(file, i));
    // The 0 is a separator, which takes up a position like any other item.
    EXPECT_EQ(fileIds, (std::vector<UINT>{6001, 6002, 6430, 0, 57665}));
    std::vector<UINT> ids;
    HMENU view = GetSubMenu(menu, 10);
    for (int i = 0; i < GetMenuItemCount(view); ++i) ids.push_back(GetMenuItemID(view, i));
    // With the separators counted, 6207 stands at position 11, the item whose shortcut text is
    // checked next.
    EXPECT_EQ(ids, (std::vector<UINT>{6211, 6212, 6213, 6222, 0, 6215, 6216, 0, 6225, 6226, 0, 6207,
                                      6251, 6256}));
    // The shortcut text follows a tab.
    EXPECT_NE(MenuText(view, 11).find("\tF11"), std::string::npos);
    // The pane popup: tabs, the sixteen pane types in mode order, the settings sheet.
    std::vector<UINT> paneIds;
    HMENU pane = GetSubMenu(menu, 11);
    for (int i = 0; i < GetMenuItemCount(pane); ++i) paneIds.push_back(GetMenuItemID(pane, i));
    std::vector<UINT> expected{6124, 6128, 6130, 0};
    // The finished list has 22 entries: 4 before the pane types, the 16 ids 6151 to 6166, and 2
    // after them.
    for (UINT id = 6151; id <= 6166; ++id) expected.push_back(id);
    expected.insert(expected.end(), {0, 6115});
    EXPECT_EQ(paneIds, expected);
    // The service popup: the match-report bar's popup, then the mini and hidden modes. Its
    // caption and the report popup's begin with the texts the frame looks them up by.
    EXPECT_EQ(MenuText(menu, 12), c.service);
    // With a start of 0, rfind can match only at the very beginning, so this is a starts-with
    // test: 0 when the caption begins with string 47281, npos when it does not.
    EXPECT_EQ(MenuText(menu, 12).rfind(win::LoadStringText(h, 47281), 0), 0u);
    HMENU service = GetSubMenu(menu, 12);
    std::vector<UINT> serviceIds;
    for (int i = 0; i < GetMenuItemCount(service); ++i)
      serviceIds.push_back(GetMenuItemID(service, i));
    // GetMenuItemID gives -1 for an item that opens a popup, so the first entry stands for the
    // report popup.
    EXPECT_EQ(serviceIds, (std::vector<UINT>{static_cast<UINT>(-1), 0, 6266, 6267}));
    EXPECT_EQ(MenuText(service, 0), c.report);
    EXPECT_EQ(MenuText(service, 0).rfind(win::LoadStringText(h, 47282), 0), 0u);
    HMENU report = GetSubMenu(service, 0);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(GetMenuItemID(report, 0), 6262u);
    EXPECT_EQ(GetMenuItemID(report, 1), 6263u);
    // Destroying a menu destroys its popups too, so file, view, pane, service and report are no
    // longer usable after this call.
    DestroyMenu(menu);

    // EXPECT instead of ASSERT lets one run name every toolbar that is missing, since the id is
    // printed with each failure.
    for (UINT id :
         {6992u, 6993u, 6994u, 6995u, 6996u, 6997u, 6998u, 6999u, 7000u, 7001u, 7009u, 7010u}) {
      std::vector<UINT> commands;
      EXPECT_TRUE(win::LoadToolBarResource(h, id, commands)) << id;
      EXPECT_FALSE(commands.empty()) << id;
    }
    std::vector<ACCEL> fifteen, sixteen;
    ASSERT_TRUE(win::LoadAcceleratorEntries(h, 15, fifteen));
    ASSERT_TRUE(win::LoadAcceleratorEntries(h, 16, sixteen));
    EXPECT_EQ(fifteen.front().fVirt, FVIRTKEY);
    EXPECT_EQ(fifteen.front().key, VK_F5);
    EXPECT_EQ(fifteen.front().cmd, 6203);
  }
}

TEST_F(ModuleResourceTest, MissingIdsAndModulesFail) {
  HMODULE h = LoadLibrary("qoVersion.dll");
  ASSERT_NE(h, nullptr);
  // Cleared first, so the code read after the failed load must have been set by that load.
  SetLastError(0);
  EXPECT_EQ(LoadMenu(h, MAKEINTRESOURCE(9999)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  std::vector<UINT> commands{1, 2};
  EXPECT_FALSE(win::LoadToolBarResource(h, 9999, commands));
  EXPECT_EQ(commands, (std::vector<UINT>{1, 2})) << "left alone on failure";
  std::vector<ACCEL> entries;
  EXPECT_FALSE(win::LoadAcceleratorEntries(h, 9999, entries));
  EXPECT_EQ(LoadAccelerators(h, MAKEINTRESOURCE(9999)), nullptr);
  // A name instead of an id is not a resource of ours.
  EXPECT_EQ(LoadMenu(h, "IDR_MAINFRAME"), nullptr);

  // CMenu::LoadMenu reads the resource handle; none set: the program, which has no menus.
  CMenu menu;
  EXPECT_FALSE(menu.LoadMenu(2));
  AfxSetResourceHandle(h);
  EXPECT_TRUE(menu.LoadMenu(2));
  EXPECT_FALSE(menu.LoadMenu(2)) << "already holds a menu";
  // The resource handle still names h after this call; TearDown points it back at the program.
  FreeLibrary(h);
  // A freed module answers nothing.
  EXPECT_EQ(LoadMenu(h, MAKEINTRESOURCE(2)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Feeds the three text formats good, odd and bad lines together. A bad line must be dropped
// without harming its neighbours.
TEST_F(ModuleResourceTest, FormatsSkipWhatDoesNotParse) {
  ScratchLibrary lib;
  // The byte order mark, \r\n endings, comments and indentation are all accepted. The item with id
  // x and the BOGUS line are dropped, which leaves Outer with two entries: item 100 and the popup
  // Inner.
  lib.Write("menus.txt",
            "\xEF\xBB\xBF# comment\r\n"
            "MENU\t7\r\n"
            "  POPUP\tOuter\r\n"
            "    ITEM\t100\tFirst\tGRAYED CHECKED\r\n"
            "    ITEM\tx\tnot a number\r\n"
            "    BOGUS\tline\r\n"
            "    POPUP\tInner\r\n"
            "      ITEM\t101\tA && B\r\n"
            "    END\r\n"
            "  END\r\n"
            "  ITEM\t102\tTop\r\n"
            // The next MENU closes the unclosed one.
            "MENU\t8\n"
            "ITEM\t200\tEight\n");
  // Spaces and commas both separate ids, and 0 stays as an entry: "4,5 , 0" reads as 4, 5, 0. The
  // line with "two" gives no toolbar 7 at all, instead of a shortened list 1, 3.
  lib.Write("toolbars.txt",
            "5\t1 2 0 3\n"
            "6\t4,5 , 0\n"
            "7\t1 two 3\n"
            "x\t1\n");
  // Seven lines give four entries. The unknown flag HYPER, the unknown key NOSUCHKEY and the last
  // line, which has no command, are left out. Key names are read without regard to case (f2), and
  // 0x41 is taken as the key code itself.
  lib.Write("accelerators.txt",
            "3\tVIRTKEY+CONTROL+SHIFT\tf2\t300\n"
            "3\t-\ta\t301\n"
            "3\tVIRTKEY+ALT\tRETURN\t302\n"
            "3\tVIRTKEY+HYPER\tA\t303\n"
            "3\tVIRTKEY\tNOSUCHKEY\t304\n"
            "3\tVIRTKEY\t0x41\t305\n"
            "3\tVIRTKEY\tNUMPAD7\n");
  HMODULE h = lib.Load();
  ASSERT_NE(h, nullptr);

  HMENU seven = LoadMenu(h, MAKEINTRESOURCE(7));
  ASSERT_NE(seven, nullptr);
  ASSERT_EQ(GetMenuItemCount(seven), 2);
  EXPECT_EQ(MenuText(seven, 0), "Outer");
  EXPECT_EQ(GetMenuItemID(seven, 1), 102u);
  HMENU outer = GetSubMenu(seven, 0);
  ASSERT_EQ(GetMenuItemCount(outer), 2);
  EXPECT_EQ(GetMenuItemID(outer, 0), 100u);
  // The mask keeps only the two bits under test, so other state bits cannot disturb the
  // comparison.
  EXPECT_EQ(GetMenuState(outer, 0, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED),
            MF_GRAYED | MF_CHECKED);
  HMENU inner = GetSubMenu(outer, 1);
  ASSERT_NE(inner, nullptr);
  // The doubled ampersand is stored as written; it becomes a single visible one only when a menu
  // is drawn.
  EXPECT_EQ(MenuText(inner, 0), "A && B");
  DestroyMenu(seven);
  HMENU eight = LoadMenu(h, MAKEINTRESOURCE(8));
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(GetMenuItemID(eight, 0), 200u);
  DestroyMenu(eight);

  std::vector<UINT> commands;
  ASSERT_TRUE(win::LoadToolBarResource(h, 5, commands));
  EXPECT_EQ(commands, (std::vector<UINT>{1, 2, 0, 3}));
  // The vector still holds the four ids of toolbar 5, so getting exactly three shows that a load
  // replaces the list instead of adding to it.
  ASSERT_TRUE(win::LoadToolBarResource(h, 6, commands));
  EXPECT_EQ(commands, (std::vector<UINT>{4, 5, 0}));
  EXPECT_FALSE(win::LoadToolBarResource(h, 7, commands)) << "a bad id drops the line";

  std::vector<ACCEL> a;
  ASSERT_TRUE(win::LoadAcceleratorEntries(h, 3, a));
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].fVirt, FVIRTKEY | FCONTROL | FSHIFT);
  EXPECT_EQ(a[0].key, VK_F2);
  // A "-" in the flags column means no flags. The key is then a character to compare with WM_CHAR,
  // not a virtual key code.
  EXPECT_EQ(a[1].fVirt, 0);
  EXPECT_EQ(a[1].key, 'a') << "a character accelerator keeps its case";
  EXPECT_EQ(a[2].fVirt, FVIRTKEY | FALT);
  EXPECT_EQ(a[2].key, VK_RETURN);
  EXPECT_EQ(a[3].key, 0x41);
  EXPECT_EQ(a[3].cmd, 305);
}

TEST_F(ModuleResourceTest, AcceleratorTablesTranslateMatchingKeysOnly) {
  CRecordingWnd wnd("target");
  ASSERT_TRUE(wnd.CreateTop(0, 0, 50, 50));
  HMODULE h = LoadLibrary("qoVersion.dll");
  ASSERT_NE(h, nullptr);
  HACCEL table = LoadAccelerators(h, MAKEINTRESOURCE(15));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAccelerators(h, MAKEINTRESOURCE(15)), table) << "one handle per table";
  // A null buffer asks only for the number of entries. The same count of 8 after the destroy call
  // shows that the table is still whole.
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 8);
  EXPECT_TRUE(DestroyAcceleratorTable(table)) << "a resource table stays with its module";
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 8);

  MSG msg{wnd.m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, table, &msg), 1);
  const RecordedMsg* cmd = wnd.Last(WM_COMMAND);
  ASSERT_NE(cmd, nullptr);
  // The high word 1 marks a command that came from an accelerator; a menu choice has 0 there.
  EXPECT_EQ(cmd->wParam, MAKEWPARAM(6203, 1));

  // Ctrl+1 needs Ctrl down; 1 alone is no shortcut.
  wnd.Clear();
  msg.wParam = '1';
  EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, table, &msg), 0);
  // The message carries no Ctrl state, so the key has to be pressed through keybd_event for the
  // translation to see it. It is released again below, or it would stay down for later tests in
  // this process.
  keybd_event(VK_CONTROL, 0, 0, 0);
  EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, table, &msg), 1);
  msg.message = WM_KEYUP;
  EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, table, &msg), 0) << "key-up messages pass";
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  // Three tries since Clear gave one command: the key press made while Ctrl was down.
  ASSERT_EQ(wnd.Count(WM_COMMAND), 1);
  EXPECT_EQ(wnd.Last(WM_COMMAND)->wParam, MAKEWPARAM(6460, 1));

  // Tables made in code are destroyed for good.
  const ACCEL own[] = {{0, 'q', 900}};
  HACCEL made = CreateAcceleratorTable(own, 1);
  // The entry has no FVIRTKEY flag, so it is matched by a WM_CHAR message with 'q' rather than by
  // WM_KEYDOWN.
  MSG ch{wnd.m_hWnd, WM_CHAR, 'q', 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, made, &ch), 1);
  EXPECT_TRUE(DestroyAcceleratorTable(made));
  EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, made, &ch), 0);
  // A second destroy fails here, unlike the resource table above, where the call succeeds and
  // changes nothing.
  EXPECT_FALSE(DestroyAcceleratorTable(made));
  FreeLibrary(h);
  wnd.DestroyWindow();
}

}  // namespace
