// The main frame's commands, menus, bars, keys and links on the program's start road: the
// login gate of the command routing, the menu bar and popups built from the user's rights, what
// choosing an item, a typed page number or a key command opens, the toolbars' groups, the user
// toolbars and the display modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/MenuModuleList.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOToolBar.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/RiseFallColorDlg.h"
#include "qo/pane/PaneWnd.h"
#include "qo/quote/SymbolListSelector.h"
#include "qo/services/PluginTable.h"
#include "qo/services/StatusBar.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/session/MgrQov.h"
#include "qo/session/Entitlements.h"
#include "qo/session/UidMgr.h"
#include "qo/base/AppWnd.h"
#include "qo/trade/LoginNoticeDlg.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "QOLog/QOLog.h"
#include "QOVProxy/QOVProxy.h"
#include "qoTrade/DealMgr.h"
#include "NXProxy2/NXProxy2.h"
#include "toolkit/PopupBar.h"
#include "toolkit/DockingPane.h"
#include "qoSymbol/SymbolSearchDlg.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "support/UiTest.h"
#include "win/UrlLaunch.h"

namespace {

class CCommandsApp : public CTraceApp {
 public:
  CCommandsApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

// Writes down what the main frames hand to the frame manager.
class CHandoverFrameMgr : public CFrameMgr {
  DECLARE_DYNCREATE(CHandoverFrameMgr)

 public:
  BOOL OpenMainWindow(int nKind, int nArg) override {
    if (nKind == 0) return CFrameMgr::OpenMainWindow(nKind, nArg);
    m_calls.push_back("open " + std::to_string(nKind));
    return TRUE;
  }
  void RunListItem(const std::string& pane, const std::string& key, CWnd*) override {
    m_calls.push_back("item " + pane + " " + key);
  }
  void RunDockPaneCommand(const std::string& pane, CWnd*) override {
    m_calls.push_back("pane " + pane);
  }
  void SetFrameMode(int nMode) override { m_calls.push_back("mode " + std::to_string(nMode)); }
  BOOL ShowStartMessage(const std::string& serviceId) override {
    m_startMessages.push_back(serviceId);
    return m_bStartMessage;
  }
  BOOL AddCommLog(int nKind, const char* text, int nValue) override {
    m_logs.push_back(std::to_string(nKind) + " " + (text ? text : ""));
    return CFrameMgr::AddCommLog(nKind, text, nValue);
  }
  void RefreshServerClock(BOOL bResync) override {
    m_clockRefreshes.push_back(bResync);
    CFrameMgr::RefreshServerClock(bResync);
  }
  std::vector<BOOL> m_clockRefreshes;
  std::vector<std::string> m_calls;
  std::vector<std::string> m_logs;
  std::vector<std::string> m_startMessages;
  BOOL m_bStartMessage = TRUE;
};
IMPLEMENT_DYNCREATE(CHandoverFrameMgr, CFrameMgr)

class CHandoverApp : public CTraceApp {
 public:
  CHandoverApp() { m_pFrameMgrClass = RUNTIME_CLASS(CHandoverFrameMgr); }
};

// The rights document of these tests: three top menus, a symbol menu and two address types.
constexpr char kRights[] = R"(<Configuration>
  <TopMenu>
    <Menu ID="0" Text="Sys">
      <MenuItem Text="Titles" Url="command://sz_Map_TitleMgr" Desc="Quote titles" Code="7"/>
      <MenuItem Text=""/>
      <PopupMenu Text="Colours">
        <MenuItem Text="One" Url="command://sz_Map_SysColor1"/>
      </PopupMenu>
    </Menu>
    <Menu ID="1" Text="Pages">
      <MenuItem Text="Default" Url="page://[QOZ.RCFILE]\Default" Code="2"/>
    </Menu>
    <Menu ID="2" Text="Web">
      <MenuItem Text="Site" Url="ohttps://example.com/a"/>
    </Menu>
  </TopMenu>
  <SymbolMenu>
    <Menu SymbolType="1"><MenuItem Text="Titles" Url="command://sz_Map_TitleMgr?[QOZ.SYMBOL]"/></Menu>
  </SymbolMenu>
  <Urls>
    <Item Type="0" Url="command://sz_Map_SymbolMgr" Desc="Symbols"/>
    <Item Type="2000" Url="command://sz_Map_TitleMgr"/>
  </Urls>
</Configuration>)";

// Records what the update handlers made of a command.
class CRecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_nEnabled = bOn ? 1 : 0;
  }
  void SetCheck(int nCheck) override { m_nChecked = nCheck; }
  int m_nEnabled = -1;
  int m_nChecked = -1;
};

class MainFrameCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
    std::ofstream(m_install / CUserFolders::ProgramXmlName(win::GetModulePath())) << kRights;
  }

  void Start(CTraceApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(GetFrameMgr(), nullptr);
    ASSERT_TRUE(CancelStartLogin());
    m_frame = GetFrameMgr()->GetMainFrame(0);
    ASSERT_NE(m_frame, nullptr);
  }

  static void SetLoggedIn(bool bIn) { GetMgrQov()->SetState(bIn ? 2 : 0); }

  // The update handlers' answer for a command: 1 enabled, 0 disabled.
  int EnabledOf(UINT nID) {
    CRecordingCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(m_frame, TRUE);
    return ui.m_nEnabled;
  }

  // The WM_COMMAND ids posted to the frame, taken out of its queue.
  std::vector<UINT> TakePostedCommands() {
    std::vector<UINT> ids;
    MSG msg;
    while (::PeekMessage(&msg, m_frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
      ids.push_back(LOWORD(msg.wParam));
    return ids;
  }

  CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameCommandsTest, BeforeTheLoginOnlyTheAllowedCommandsRunAndLookEnabled) {
  CCommandsApp app;
  Start(app);
  ASSERT_FALSE(CMainFrame::IsUserLoggedIn());
  struct Case {
    UINT id;
    int before;  // enabled before the login
  };
  const Case updates[] = {{1912, 1},  {1940, 1}, {6258, 1}, {7007, 1}, {7008, 1},
                          {59393, 0}, {2001, 0}, {6207, 0}, {6211, 0}, {20001, 0}};
  for (const Case& c : updates) EXPECT_EQ(EnabledOf(c.id), c.before) << c.id;

  // The status bar toggle is swallowed; a page tab runs.
  const BOOL shown = m_frame->IsStatusBarVisible();
  m_frame->SendMessage(WM_COMMAND, 59393, 0);
  EXPECT_EQ(m_frame->IsStatusBarVisible(), shown);
  m_frame->SendMessage(WM_COMMAND, 6461, 0);
  EXPECT_EQ(m_frame->GetActivePageID(), 1);
  m_frame->SendMessage(WM_COMMAND, 6460, 0);
  EXPECT_EQ(m_frame->GetActivePageID(), 0);
  // A menu item is swallowed, so its command link posts nothing.
  TakePostedCommands();
  m_frame->SendMessage(WM_COMMAND, 2001, 0);
  EXPECT_TRUE(TakePostedCommands().empty());

  SetLoggedIn(true);
  EXPECT_EQ(EnabledOf(59393), 1);
  EXPECT_EQ(EnabledOf(2001), 1);
  m_frame->SendMessage(WM_COMMAND, 59393, 0);
  EXPECT_NE(m_frame->IsStatusBarVisible(), shown);
  m_frame->SendMessage(WM_COMMAND, 2001, 0);
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6411}) << "the item's command link runs";
  SetLoggedIn(false);
  EndApp(app);
}

// Lines of the spreadsheet server library's log that hold the text.
int ExcelLogLinesWith(const std::string& text) {
  QOLogFlush();
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(win::GetUserLogFolder(), ec)) {
    if (entry.path().filename().string().rfind("Qo_ExcelAp_", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

TEST_F(MainFrameCommandsTest, SpreadsheetLinksGoToTheServerLibraryUnderItsName) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  const std::string name = win::LoadStringText(47300);
  const char* links[] = {"DDEQuote(", "DDEKLine(", "DDEHist("};
  int before[3];
  for (int i = 0; i < 3; ++i) before[i] = ExcelLogLinesWith(links[i] + name + ")");
  for (UINT id : {6427u, 6428u, 6429u, 6427u}) m_frame->SendMessage(WM_COMMAND, id, 0);
  EXPECT_EQ(ExcelLogLinesWith(links[0] + name + ")"), before[0] + 2);
  EXPECT_EQ(ExcelLogLinesWith(links[1] + name + ")"), before[1] + 1);
  EXPECT_EQ(ExcelLogLinesWith(links[2] + name + ")"), before[2] + 1);
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, MenuBarAndPopupsComeFromTheRights) {
  CCommandsApp app;
  Start(app);
  CXTPMenuBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
  ASSERT_NE(menuBar, nullptr);
  std::vector<std::string> captions;
  for (int i = 0; i < menuBar->GetControls()->GetCount(); ++i)
    captions.push_back(menuBar->GetControls()->GetAt(i)->GetCaption());
  // The fixed popups stay; the rights' three menus take the first places, the others go.
  std::string all;
  for (const std::string& c : captions) all += c + "|";
  ASSERT_EQ(captions.size(), 7u) << "File, three menus, View, Pane and Service: " << all;
  EXPECT_EQ(std::vector<std::string>(captions.begin() + 1, captions.begin() + 4),
            (std::vector<std::string>{"Sys", "Pages", "Web"}));
  for (const std::string& caption : captions)
    EXPECT_EQ(caption.find(win::LoadStringText(58200)), std::string::npos) << caption;
  EXPECT_EQ(menuBar->GetControls()->FindControl(6453), nullptr);

  // Popup 0: the item, a separator, the colour popup; ids and keys from the menu key map.
  auto* sys = dynamic_cast<CXTPControlPopup*>(menuBar->GetControls()->FindControl(6450));
  ASSERT_NE(sys, nullptr);
  CXTPControls* items = sys->GetCommandBar()->GetControls();
  ASSERT_GE(items->GetCount(), 2);
  EXPECT_EQ(items->GetAt(0)->GetID(), 2001);
  EXPECT_EQ(items->GetAt(0)->GetCaption(), "Titles [07]");
  EXPECT_TRUE(items->GetAt(1)->GetBeginGroup()) << "the separator";
  const CCommandKeyMap::CEntry* entry = m_frame->GetMenuKeyMap().Find(2001);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, "command://sz_Map_TitleMgr");
  std::string prompt;
  static_cast<CFrameWnd*>(m_frame)->GetMessageString(2001, prompt);
  EXPECT_EQ(prompt, "Quote titles");
  // The page numbers of the menus.
  std::string link, title;
  EXPECT_TRUE(GetPageNoTable()->GetEntry(7, link, title));
  EXPECT_EQ(link, "command://sz_Map_TitleMgr");

  // The easy toolbar's popups show the same menus.
  auto* easy =
      dynamic_cast<CXTPControlPopup*>(m_frame->GetToolBarSlot(8)->GetControls()->FindControl(5031));
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(easy->GetCommandBar()->GetControls()->GetAt(0)->GetCaption(), "Titles [07]");

  // A notice that the rights changed builds the menus again from the first ids; a group notice
  // for a group no menu shows rebuilds nothing.
  const int count = m_frame->GetMenuKeyMap().GetCount();
  m_frame->SendMessage(1124, 12, 0);
  EXPECT_EQ(m_frame->GetMenuKeyMap().GetCount(), count);
  ASSERT_NE(m_frame->GetMenuKeyMap().Find(2001), nullptr);
  const void* before = m_frame->GetMainPopup(0);
  BYTE record[384] = {1, 0, 'X', 0};
  m_frame->SendMessage(1124, 14, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(m_frame->GetMainPopup(0), before);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, LinksRunCommandsGoToTheBrowserOrOpenDocuments) {
  CCommandsApp app;
  Start(app);
  static std::vector<std::string> launched;
  launched.clear();
  win::SetUrlLaunchHook([](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  TakePostedCommands();
  // A registered command name posts its command.
  EXPECT_TRUE(m_frame->OpenLink("command://sz_Map_TitleMgr?x", 0));
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6411});
  // An unknown one opens nothing and posts nothing.
  EXPECT_FALSE(m_frame->OpenLink("command://sz_Map_Nothing", 2));
  EXPECT_TRUE(TakePostedCommands().empty());
  // A query naming a plug-in is the plug-in loader's, with or without its question marks.
  EXPECT_TRUE(m_frame->OpenLink("command://sz_Map_Nothing?QUICKTRADE", 2));
  EXPECT_TRUE(m_frame->OpenLink("command://sz_Map_TitleMgr??WISDOMTRADE", 2));
  EXPECT_TRUE(TakePostedCommands().empty());
  EXPECT_FALSE(m_frame->OpenLink("command://sz_Map_Nothing?QUICKTRADEX", 2));
  // The notice link runs the login notice dialog modally and posts nothing.
  {
    int notices = 0;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.resourceId == CLoginNoticeDlg::IDD) ++notices;
      return IDOK;
    });
    EXPECT_TRUE(m_frame->OpenLink("command://sz_EscapeClauseDlg?x", 0));
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(TakePostedCommands().empty());
  }
  // The report-service module page needs the report service; the other module pages do not.
  SetLoggedIn(true);
  EXPECT_EQ(EnabledOf(6281), 0);
  EXPECT_EQ(EnabledOf(6280), 1);
  EXPECT_EQ(EnabledOf(7076), 1);
  SetLoggedIn(false);
  // A link of outside input never runs a command.
  EXPECT_FALSE(m_frame->OpenLink("command://sz_Map_TitleMgr", CMainFrame::kLinkFromOutside | 2));
  EXPECT_TRUE(TakePostedCommands().empty());
  // Web links go to the desktop's browser as https; OpenLink then answers FALSE.
  EXPECT_FALSE(m_frame->OpenLink("ohttps://example.com/a?b=1", 0));
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/a?b=1"});
  // Message 1329 hands an address to the browser as an ohttp link.
  const std::string address = "example.com/x";
  m_frame->SendMessage(1329, reinterpret_cast<WPARAM>(address.c_str()), 0);
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[1], "http://example.com/x");
  win::SetUrlLaunchHook(nullptr);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, TheQuickTradeLinkOpensTheOrderEntryViewWhenThePlugInGivesNoView) {
  CCommandsApp app;
  Start(app);
  TakePostedCommands();
  // The test build's plug-in folder has a sample quick-trade plug-in: it shows its own object,
  // and nothing else runs.
  const char kLink[] = "command://sz_MAP_QuickTrade?QUICKTRADE";
  EXPECT_TRUE(m_frame->OpenLink(kLink, 0));
  EXPECT_TRUE(TakePostedCommands().empty());
  CPluginTable* table = GetFrameMgr()->GetPluginTable();
  ASSERT_NE(table, nullptr);
  const CPluginLibrary* record = table->Find("qoQuickTrade.dll");
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->objects.size(), 1u);
  auto configure = reinterpret_cast<void (*)(int, int)>(
      GetProcAddress(record->hModule, "SamplePluginConfigure"));
  ASSERT_NE(configure, nullptr);
  // A plug-in that declines gives no view: the stock order entry view takes its place, with no
  // message in between.
  configure(1, 0);
  std::vector<std::string> boxes;
  {
    win::CModalScript script([&](const win::ModalRequest& r) {
      boxes.push_back(r.text);
      return IDOK;
    });
    EXPECT_TRUE(m_frame->OpenLink(kLink, 0));
    EXPECT_EQ(m_frame->LoadPlugin("??QUICKTRADE", 1), 1);
  }
  configure(0, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(record->objects.size(), 1u);
  EXPECT_EQ(TakePostedCommands(), (std::vector<UINT>{6272, 6272}));
  EndApp(app);
}

// A companion program that knows every page.
class CTestCompanion : public CVexaUSNamedPipeMgr {
 public:
  BOOL CheckEOD(int) override { return m_bEOD; }
  BOOL OpenPage(const std::string& tag) override {
    m_opened.push_back(tag);
    return TRUE;
  }
  BOOL ExecTick(const std::string& id) override {
    m_opened.push_back("tick:" + id);
    return FALSE;
  }
  BOOL Execk(const std::string& id) override {
    m_opened.push_back("k:" + id);
    return FALSE;
  }
  BOOL m_bEOD = FALSE;
  std::vector<std::string> m_opened;
};

TEST_F(MainFrameCommandsTest, CompanionKeysOpenInTheCompanionProgram) {
  CCommandsApp app;
  Start(app);
  auto companion = std::make_unique<CTestCompanion>();
  CTestCompanion* pipe = companion.get();
  GetFrameMgr()->SetNamedPipeMgr(std::move(companion));
  GetPageNoTable()->SetPageKey("page://US\\Quote", "US-Q");
  EXPECT_TRUE(m_frame->OpenLink("page://US\\Quote?;PG,AAPL.US", 0));
  EXPECT_EQ(pipe->m_opened, std::vector<std::string>{"US-Q"});
  // At the end of day the frame opens the link itself.
  pipe->m_bEOD = TRUE;
  m_frame->OpenLink("page://US\\Quote", 2);
  EXPECT_EQ(pipe->m_opened.size(), 1u);

  // The panes' companion items send the symbol of the pane's link text; no text, nothing.
  pipe->m_opened.clear();
  SetLoggedIn(true);
  m_frame->SetCommandText("AAPL.US|US,AAPL.US,MSFT.US");
  m_frame->SendMessage(WM_COMMAND, ID_PANE_PIPE_TICK, 0);
  m_frame->SendMessage(WM_COMMAND, ID_PANE_PIPE_K, 0);
  m_frame->SetCommandText("|US");
  m_frame->SendMessage(WM_COMMAND, ID_PANE_PIPE_TICK, 0);
  EXPECT_EQ(pipe->m_opened, (std::vector<std::string>{"tick:AAPL.US", "k:AAPL.US"}));
  SetLoggedIn(false);
  GetFrameMgr()->SetNamedPipeMgr(nullptr);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, KeyCommandsKeepTheirTextAndPostTheirCommand) {
  CCommandsApp app;
  Start(app);
  TakePostedCommands();
  struct Case {
    int code;
    UINT posted;  // 0: nothing
  };
  const Case cases[] = {{0, 6475},  {6, 6475},  {11, 6475}, {31, 6481}, {32, 6482}, {50, 6476},
                        {51, 6473}, {52, 6474}, {3, 0},     {7, 0},     {-1, 0},    {53, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(m_frame->PostKeyCommand(c.code, "2330.TW"), c.posted != 0) << c.code;
    const std::vector<UINT> posted = TakePostedCommands();
    EXPECT_EQ(posted, c.posted ? std::vector<UINT>{c.posted} : std::vector<UINT>{}) << c.code;
  }
  // Code 40 turns a group id into its list text.
  m_frame->PostKeyCommand(40, "2,TSE");
  EXPECT_EQ(m_frame->GetKeyListText(), "2,TSE");
  EXPECT_EQ(m_frame->GetKeyCode(), 40);
  TakePostedCommands();

  // 6475 opens the link of the address type of the key code: type 0 is a command link here.
  SetLoggedIn(true);
  m_frame->PostKeyCommand(0, "2330.TW");
  ASSERT_EQ(TakePostedCommands(), std::vector<UINT>{6475});
  m_frame->SendMessage(WM_COMMAND, 6475, 0);
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6410});
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, TypedPageNumbersAndPrefixedCodes) {
  CCommandsApp app;
  Start(app);
  TakePostedCommands();
  // Page 7 of the menus is a command link: typing 7 or 07 runs it.
  EXPECT_TRUE(m_frame->HandleSymbolInput("7", 5014));
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6411});
  EXPECT_TRUE(m_frame->HandleSymbolInput(" 07 ", 5014));
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6411});
  // A number no menu registered is not a page, nor is 891 (89 made long) without a login and a
  // product mode: the hub knows no such code, so the symbol search opens with the text.
  {
    std::vector<std::string> searched;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (auto* dlg = dynamic_cast<CSymbolSearchDlg*>(CWnd::FromHandlePermanent(r.window))) {
        std::string text;
        dlg->GetDlgItemText(CSymbolSearchDlg::kEdit, text);
        searched.push_back(text);
      }
      return IDCANCEL;
    });
    EXPECT_FALSE(m_frame->HandleSymbolInput("8", 5014));
    EXPECT_FALSE(m_frame->HandleSymbolInput("89", 5014));
    EXPECT_EQ(searched, (std::vector<std::string>{"8", "891"}));
    EXPECT_EQ(script.Requests().size(), 2u);
  }
  EXPECT_TRUE(TakePostedCommands().empty());
  // "*2" switches to page tab 1 with the keyboard of type 0.
  EXPECT_TRUE(m_frame->HandleSymbolInput("*2", 5014));
  EXPECT_EQ(m_frame->GetActivePageID(), 1);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, MenuLinksTakeTheSymbolOfTheSymbolBox) {
  CCommandsApp app;
  Start(app);
  CXTPControlComboBox* box = m_frame->FindSymbolBox(FALSE);
  ASSERT_NE(box, nullptr);
  std::string known;
  ASSERT_TRUE(ResolveSymbolText("2330.TW", known)) << "the hub's symbol table holds it";
  box->SetEditText("2330.TW");
  struct Case {
    const char* key;
    std::string expected;
  };
  const std::string install = app.ExpandPlaceholders("[QOZ.INSTALLFOLDER]");
  const Case cases[] = {
      // No symbol placeholder: the program's placeholders only.
      {"page://[QOZ.INSTALLFOLDER]\\p", "page://" + install + "\\p"},
      // A page link takes the symbol as the program's symbol.
      {"page://p?[QOZ.MENUSYMBOL]", "page://p?2330.TW"},
      // A web page gets no symbol of an exchange the login does not list: the default one.
      {"http://h/q?s=[QOZ.MENUSYMBOL]", "http://h/q?s=TSE.TW"},
  };
  for (const Case& c : cases) EXPECT_EQ(m_frame->ExpandMenuLink(c.key), c.expected) << c.key;
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, SymbolMenusComeFromTheRightsAndRunAfterTheyClose) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  std::unique_ptr<CMenu> menu(m_frame->BuildSymbolMenu(1, 0, "2330.TW"));
  ASSERT_NE(menu, nullptr);
  // The address types 0 and 1 would come first when their captions exist; then the entries.
  const int count = menu->GetMenuItemCount();
  ASSERT_GE(count, 1);
  const UINT first = menu->GetMenuItemID(0);
  EXPECT_GE(first, 3501u);
  EXPECT_EQ(m_frame->GetLastMenuSymbol(), "2330.TW");
  // A second menu hands out the same ids again.
  std::unique_ptr<CMenu> again(m_frame->BuildSymbolMenu(1, 0, "2330.TW"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetMenuItemID(0), first);
  // No menu for a type the rights do not configure.
  EXPECT_EQ(m_frame->BuildSymbolMenu(2, 0, "FITX00.TF"), nullptr);

  // The service trades the symbol: its buy and sell items end the menu between separators.
  ASSERT_GE(count, 6);
  EXPECT_EQ(menu->GetMenuItemID(count - 1), 0u);
  EXPECT_EQ(menu->GetMenuItemID(count - 2), 6730u);
  EXPECT_EQ(menu->GetMenuItemID(count - 3), 6729u);
  EXPECT_EQ(menu->GetMenuItemID(count - 4), 0u);
  // 2330 has warrants, whose group the market names: 相關資訊 (8070) comes before them.
  EXPECT_EQ(menu->GetMenuItemID(count - 5), 8070u);
  // Choosing an item posts it on; running it opens its key (a command link here).
  const UINT last = menu->GetMenuItemID(count - 6);
  TakePostedCommands();
  m_frame->SendMessage(WM_COMMAND, last, 0);
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{last + 500});
  m_frame->SetCommandText("2330.TW");
  m_frame->SendMessage(WM_COMMAND, last + 500, 0);
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6411});
  // Command 6426 forgets the menu's symbol.
  m_frame->SendMessage(WM_COMMAND, 6426, 0);
  EXPECT_EQ(m_frame->GetLastMenuSymbol(), "");
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, TheToolbarListPickerIsEnabledAndItsFamilyChoiceFillsItsLists) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  for (UINT id : {5003u, 5004u, 5005u}) EXPECT_EQ(EnabledOf(id), 1) << id;
  auto* bar = dynamic_cast<CQOToolBar*>(m_frame->GetToolBarSlot(2));
  ASSERT_NE(bar, nullptr);
  CSymbolListSelector* picker = bar->GetGroupSelector();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetFamilyCombo(), bar->GetControls()->FindControl(5003));
  EXPECT_EQ(picker->GetListCombo(), bar->GetControls()->FindControl(5004));
  ASSERT_NE(picker->GetListMgr(), nullptr);
  // A pane type that offers families, a group chosen: its subgroups fill the list drop-down
  // once the frame hears of the choice.
  picker->FillFamilies(1);
  ASSERT_GT(picker->GetFamilyCombo()->GetCount(), 1);
  picker->GetFamilyCombo()->SetCurSel(1);
  NMXTPCONTROL nm{};
  nm.hdr.idFrom = 5003;
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = picker->GetFamilyCombo();
  m_frame->SendMessage(WM_NOTIFY, 5003, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(picker->GetLastFamily(), 1);
  EXPECT_GT(picker->GetListCombo()->GetCount(), 0);
  EXPECT_EQ(picker->GetListCombo()->GetCurSel(), 0);
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, ToolbarGroupsExpandAndTheDerivedBarsAddTheirControls) {
  CCommandsApp app;
  Start(app);
  auto ids = [](CXTPToolBar* bar) {
    std::vector<int> out;
    for (int i = 0; i < bar->GetControls()->GetCount(); ++i)
      out.push_back(bar->GetControls()->GetAt(i)->GetID());
    return out;
  };
  // 6995 holds the placeholders 5011, 5001 and 5021.
  EXPECT_EQ(ids(m_frame->GetToolBarSlot(2)),
            (std::vector<int>{5013, 5014, 5015, 5016, 5017, 5002, 5003, 5004, 5005, 5023}));
  auto* bar = dynamic_cast<CQOToolBar*>(m_frame->GetToolBarSlot(2));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetPaneTypeCombo(), nullptr);
  std::vector<int> types;
  for (int i = 0; i < bar->GetPaneTypeCombo()->GetCount(); ++i)
    types.push_back(static_cast<int>(bar->GetPaneTypeCombo()->GetItemData(i)));
  EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}));
  EXPECT_EQ(bar->GetSymbolBox()->GetCaption(), win::LoadStringText(5012));

  // The fill-report bar: its own buttons in front, symbol box and go button on the right.
  const std::vector<int> match = ids(m_frame->GetToolBarSlot(9));
  ASSERT_GE(match.size(), 10u);
  EXPECT_EQ(std::vector<int>(match.begin(), match.begin() + 8),
            (std::vector<int>{6290, 6286, 7121, 7122, 7123, 6105, 6106, 6107}));
  EXPECT_EQ(std::vector<int>(match.end() - 2, match.end()), (std::vector<int>{5013, 5014}));
  CXTPControl* box = m_frame->GetToolBarSlot(9)->GetControls()->FindControl(5013);
  EXPECT_TRUE(box->GetFlags() & xtpFlagRightAlign);
  // The full-screen bar ends with its three window buttons.
  const std::vector<int> full = ids(m_frame->GetToolBarSlot(7));
  EXPECT_EQ(std::vector<int>(full.end() - 3, full.end()), (std::vector<int>{6440, 6441, 6442}));
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, FullScreenAndUserToolbars) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  CXTPMenuBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
  m_frame->SendMessage(WM_COMMAND, 6207, 0);
  EXPECT_TRUE(m_frame->IsFullScreen());
  EXPECT_FALSE(menuBar->IsVisible());
  EXPECT_TRUE(m_frame->GetToolBarSlot(7)->IsVisible());
  EXPECT_FALSE(m_frame->GetStyle() & WS_CAPTION);
  // It covers the screen without the desktop's frame.
  EXPECT_TRUE(m_frame->IsZoomed());
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ASSERT_TRUE(m_frame->GetWindowPlacement(&placement));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  m_frame->SendMessage(WM_COMMAND, 6441, 0);
  EXPECT_EQ(m_frame->GetDisplayMode(), 0);
  EXPECT_TRUE(m_frame->GetStyle() & WS_THICKFRAME);
  // Back to the default layout: the menu bar shows exactly while the easy toolbar is hidden.
  EXPECT_TRUE(m_frame->GetToolBarSlot(8)->IsVisible());
  EXPECT_FALSE(menuBar->IsVisible());
  EXPECT_FALSE(m_frame->GetToolBarSlot(7)->IsVisible());
  EXPECT_TRUE(m_frame->GetStyle() & WS_CAPTION);

  // A user toolbar with buttons is made at the top and shown; emptied, it goes.
  m_frame->GetUserToolbarButtons(0) = {6001, 0, 6203};
  ASSERT_TRUE(m_frame->BuildUserToolbar(0, TRUE));
  CXTPToolBar* user = m_frame->GetToolBarSlot(3);
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->IsVisible());
  ASSERT_EQ(user->GetControls()->GetCount(), 2);
  EXPECT_TRUE(user->GetControls()->GetAt(1)->GetBeginGroup());
  m_frame->GetUserToolbarButtons(0).clear();
  ASSERT_TRUE(m_frame->BuildUserToolbar(0, TRUE));
  EXPECT_EQ(m_frame->GetToolBarSlot(3), nullptr);
  EXPECT_EQ(EnabledOf(6215), 0) << "no toolbar to toggle";
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, TheFramesKeysReachTheirCommands) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  // F11 as the message loop hands it on: to the window with the focus, then up to the frame.
  MSG key{m_frame->GetSafeHwnd(), WM_KEYDOWN, VK_F11, 0, 0, {}};
  EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&key));
  EXPECT_TRUE(m_frame->IsFullScreen());
  EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&key));
  EXPECT_FALSE(m_frame->IsFullScreen());
  // Ctrl+Tab's command shows the trade page's tab, which the status bar names by its id.
  const int trade = m_frame->GetStatusBar()->FindFirstTabOfType3();
  ASSERT_GT(trade, 0);
  m_frame->SendMessage(WM_COMMAND, 6469, 0);
  EXPECT_EQ(m_frame->GetActivePageID(), trade);
  m_frame->SendMessage(WM_COMMAND, 6460, 0);
  EXPECT_EQ(m_frame->GetActivePageID(), 0);
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, CommandsThatCannotRunShowItOrSaySo) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  // New page and open page file are the rights' to refuse outside settings kept per account:
  // they look disabled rather than do nothing.
  EXPECT_EQ(EnabledOf(6001), 0);
  EXPECT_EQ(EnabledOf(6002), 0);
  EXPECT_EQ(EnabledOf(6431), 1);
  // Dialogs whose owners are not built tell the user so, once each.
  const std::string notAvailable = win::LoadStringText(43695);
  ASSERT_FALSE(notAvailable.empty());
  for (UINT id : {26091u}) {
    std::vector<std::string> boxes;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
      return IDOK;
    });
    m_frame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{notAvailable}) << id;
  }
  // The system parameters open their sheet; the colour dialogs open theirs, or say so while
  // there is nothing to colour.
  for (UINT id : {6418u, 6419u, 6420u}) {
    std::vector<std::string> dialogs, boxes;
    win::CModalScript script([&](const win::ModalRequest& r) {
      (r.kind == win::ModalKind::Dialog ? dialogs : boxes).push_back(r.text);
      return IDCANCEL;
    });
    m_frame->SendMessage(WM_COMMAND, id, 0);
    if (id == 6418u) {
      EXPECT_EQ(dialogs, std::vector<std::string>{win::LoadStringText(60090)});
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_EQ(dialogs.size() + boxes.size(), 1u) << id;
      if (!boxes.empty()) EXPECT_EQ(boxes[0], notAvailable) << id;
    }
  }
  SetLoggedIn(false);
  EndApp(app);
}

// 6421: the rise and fall colour dialog; 綠漲紅跌 confirmed paints the up and down slots of the
// frame's colours, shows in the dialog's boxes the next time and is read back at the next start.
TEST_F(MainFrameCommandsTest, RiseAndFallColoursAreConfirmedKeptAndReadBack) {
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  CColorScheme* scheme = m_frame->GetColorTable();
  ASSERT_NE(scheme, nullptr);
  std::vector<UINT> templates;
  {
    win::CModalScript script([&](const win::ModalRequest& r) {
      templates.push_back(r.resourceId);
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(CRiseFallColorDlg::kGreenRise, BN_CLICKED), 0);
      return IDOK;
    });
    m_frame->SendMessage(WM_COMMAND, 6421, 0);
  }
  EXPECT_EQ(templates, std::vector<UINT>{CRiseFallColorDlg::IDD});
  EXPECT_EQ(scheme->GetColor(CColorScheme::kRiseSlot), CRiseFallColorDlg::kGreen);
  EXPECT_EQ(scheme->GetColor(CColorScheme::kFallSlot), CRiseFallColorDlg::kRed);

  COLORREF shownRise = 0, shownFall = 0;
  {
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (auto* dlg = dynamic_cast<CRiseFallColorDlg*>(CWnd::FromHandle(r.window))) {
        shownRise = dlg->GetCustomRise();
        shownFall = dlg->GetCustomFall();
      }
      return IDCANCEL;
    });
    m_frame->SendMessage(WM_COMMAND, 6421, 0);
  }
  EXPECT_EQ(shownRise, CRiseFallColorDlg::kGreen);
  EXPECT_EQ(shownFall, CRiseFallColorDlg::kRed);

  // A scheme that forgot the pair takes it again from the frame's settings.
  scheme->SetCustomColor1(CColorScheme::kNoCustomColor);
  scheme->SetCustomColor2(CColorScheme::kNoCustomColor);
  m_frame->LoadSettings();
  EXPECT_EQ(scheme->GetColor(CColorScheme::kRiseSlot), CRiseFallColorDlg::kGreen);
  EXPECT_EQ(scheme->GetColor(CColorScheme::kFallSlot), CRiseFallColorDlg::kRed);
  SetLoggedIn(false);
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, FrameManagerCommandsAndTheTradeUserIdsOfTheActivePane) {
  CHandoverApp app;
  Start(app);
  auto* mgr = dynamic_cast<CHandoverFrameMgr*>(GetFrameMgr());
  ASSERT_NE(mgr, nullptr);
  SetLoggedIn(true);

  // Another main window with start mode 1 or 2.
  m_frame->SendMessage(WM_COMMAND, 6491, 0);
  m_frame->SendMessage(WM_COMMAND, 6492, 0);
  EXPECT_EQ(mgr->m_calls, (std::vector<std::string>{"open 1", "open 2"}));
  mgr->m_calls.clear();

  // The trading modes: the menu commands and the requests of other windows.
  m_frame->SendMessage(WM_COMMAND, 6266, 0);
  m_frame->SendMessage(WM_COMMAND, 6267, 0);
  m_frame->SendMessage(1036, 1, 0);
  m_frame->SendMessage(1036, 5, 0);
  EXPECT_EQ(m_frame->SendMessage(1036, 4, 0), 0) << "no text";
  EXPECT_EQ(mgr->m_calls, (std::vector<std::string>{"mode 1", "mode 2", "mode 2", "mode 0"}));
  mgr->m_calls.clear();

  // Store item 2000 of the rights opens its link.
  EXPECT_EQ(EnabledOf(6432), 1);
  TakePostedCommands();
  m_frame->SendMessage(WM_COMMAND, 6432, 0);
  EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{6411});

  // Without an active docking pane there is no service: nothing is enabled or handed over.
  EXPECT_EQ(EnabledOf(6699), 0);
  m_frame->SendMessage(WM_COMMAND, 6699, 0);
  EXPECT_TRUE(mgr->m_calls.empty());

  CXTPDockingPane* pane =
      m_frame->GetDockingPaneManager()->CreatePane(9901, CRect(0, 0, 200, 200), xtpPaneDockRight);
  ASSERT_NE(pane, nullptr);
  // The frame's panes are trade panes: the current one names its service.
  auto* trade = dynamic_cast<CTradePane*>(pane);
  ASSERT_NE(trade, nullptr);
  trade->SetServiceId("TS9");
  m_frame->GetDockingPaneManager()->ShowPane(pane, FALSE);
  ASSERT_EQ(GetActiveDockPaneName(m_frame), "TS9");
  CUidMgr* service = GetUidMgrArray().AddTradeService("TS9");
  GetUidMgrArray().AddUid("TS9", "A1", "Alpha");
  GetUidMgrArray().AddUid("TS9", "B2", "");
  service->SetLoginState("A1", 1);
  service->SetCurrentUid("B2");

  // The user-id popup: nothing while the service keeps one id only.
  auto* sys = dynamic_cast<CXTPControlPopup*>(
      m_frame->GetCommandBars()->GetMenuBar()->GetControls()->FindControl(6450));
  ASSERT_NE(sys, nullptr);
  CXTPControls* items = sys->GetCommandBar()->GetControls();
  items->RemoveAll();
  m_frame->BuildUserIdMenu(items);
  EXPECT_EQ(items->GetCount(), 0);
  EXPECT_EQ(EnabledOf(6699), 0);

  service->SetMultiUID(1);
  EXPECT_EQ(EnabledOf(6699), 1);
  m_frame->BuildUserIdMenu(items);
  ASSERT_EQ(items->GetCount(), 2);
  EXPECT_EQ(items->GetAt(0)->GetID(), 24001);
  EXPECT_EQ(items->GetAt(0)->GetCaption(), "Alpha (" + win::LoadStringText(37376) + ")");
  EXPECT_EQ(items->GetAt(1)->GetCaption(), "B2 (" + win::LoadStringText(37374) + ")");
  CRecordingCmdUI first, second;
  first.m_nID = 24001;
  first.DoUpdate(m_frame, TRUE);
  second.m_nID = 24002;
  second.DoUpdate(m_frame, TRUE);
  EXPECT_EQ(first.m_nEnabled, 1);
  EXPECT_EQ(first.m_nChecked, 0);
  EXPECT_EQ(second.m_nChecked, 1) << "the id in use";

  m_frame->SendMessage(WM_COMMAND, 24001, 0);
  m_frame->SendMessage(WM_COMMAND, 6699, 0);
  m_frame->SendMessage(WM_COMMAND, 24050, 0);  // no entry
  EXPECT_EQ(mgr->m_calls, (std::vector<std::string>{"item TS9 A1", "pane TS9"}));

  // Before the login the trade commands are swallowed.
  SetLoggedIn(false);
  mgr->m_calls.clear();
  m_frame->SendMessage(WM_COMMAND, 24001, 0);
  m_frame->SendMessage(WM_COMMAND, 6491, 0);
  EXPECT_TRUE(mgr->m_calls.empty());
  GetUidMgrArray().ClearTradeService("TS9", TRUE);
  EndApp(app);
}

// Message 1477 (1): the frame manager shows the active trade service's start message; only when
// it has none does the user read that there is no start message.
TEST_F(MainFrameCommandsTest, TheStartMessageRequestShowsTheActiveServicesMessage) {
  CHandoverApp app;
  Start(app);
  auto* mgr = dynamic_cast<CHandoverFrameMgr*>(GetFrameMgr());
  ASSERT_NE(mgr, nullptr);
  const std::string service = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  for (BOOL shown : {TRUE, FALSE}) {
    mgr->m_bStartMessage = shown;
    mgr->m_startMessages.clear();
    std::vector<std::string> boxes;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) boxes.push_back(r.text);
      return IDOK;
    });
    EXPECT_EQ(m_frame->SendMessage(1477, 1, 0), 0);
    EXPECT_EQ(mgr->m_startMessages, std::vector<std::string>{service});
    if (shown)
      EXPECT_TRUE(boxes.empty());
    else
      EXPECT_EQ(boxes, std::vector<std::string>{win::LoadStringText(61135)});
  }
  EndApp(app);
}

// The report service's notice 205 is a line of the user's communication log; another code
// is a state of the report connections.
TEST_F(MainFrameCommandsTest, ReportServiceNotice205IsACommunicationLogLine) {
  CHandoverApp app;
  Start(app);
  auto* mgr = dynamic_cast<CHandoverFrameMgr*>(GetFrameMgr());
  ASSERT_NE(mgr, nullptr);
  mgr->m_logs.clear();
  EXPECT_EQ(m_frame->SendMessage(1144, 7, 205), 0);
  EXPECT_EQ(mgr->m_logs, std::vector<std::string>{"0 " + win::LoadStringText(38986)});
  mgr->m_logs.clear();
  m_frame->SendMessage(1144, 6, 205);
  EXPECT_TRUE(mgr->m_logs.empty()) << "only wParam 7 is the report service's";
  EndApp(app);
}

// A login-state record (1134, type 18) for this frame's user: a state the status bar tells by
// text goes to the communication log once, when it changes; the indicator states and a record
// for another user's pane add nothing.
TEST_F(MainFrameCommandsTest, LoginStatesToldByTextGoToTheCommunicationLogWhenTheyChange) {
  CHandoverApp app;
  Start(app);
  auto* mgr = dynamic_cast<CHandoverFrameMgr*>(GetFrameMgr());
  ASSERT_NE(mgr, nullptr);
  auto tell = [&](const char* text) {
    QOV_NOTIFY_CMD record{};
    record.nCommand = 18;
    std::strcpy(record.szText, text);
    m_frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  };
  mgr->m_logs.clear();
  mgr->m_clockRefreshes.clear();
  tell("3 ");
  tell("3 ");
  tell("1 ");
  tell("4 OTHER");
  tell("5");
  EXPECT_EQ(mgr->m_logs,
            (std::vector<std::string>{"0 " + mgr->GetStateText(3), "0 " + mgr->GetStateText(5)}));
  EXPECT_FALSE(mgr->GetStateText(3).empty());
  EXPECT_TRUE(mgr->m_clockRefreshes.empty()) << "no login yet";

  // Logged in: the clocks catch up with the server and the forced log-out time is checked;
  // not for another user's pane.
  tell("2 OTHER");
  EXPECT_TRUE(mgr->m_clockRefreshes.empty());
  tell("2 ");
  EXPECT_EQ(mgr->m_clockRefreshes, std::vector<BOOL>{TRUE});
  EndApp(app);
}

// The service button's popup (6258) offers the companion set-up (6443) only while the active
// trading service holds an account of kind 3.
TEST_F(MainFrameCommandsTest, TheServicePopupOffersTheCompanionSetUpForAccountsOfKind3) {
  CCommandsApp app;
  Start(app);
  ITSObject* object = nullptr;
  ASSERT_EQ(NXPGetTSObject("RUVO", &object, nullptr), 1);
  ASSERT_NE(object, nullptr);
  auto companionShown = [&](std::vector<int> kinds) {
    object->ClearAccounts();
    for (int kind : kinds) {
      NXP_ACCOUNT_RECORD account;
      std::memset(&account, 0, sizeof account);
      account.nAccType = kind;
      std::snprintf(account.szAccount, sizeof account.szAccount, "A%d", kind);
      object->AddAccount(&account);
    }
    EXPECT_TRUE(DealMgr()->UpdateAccount("RUVO", 0));
    DealMgr()->SetActService("RUVO");
    std::unique_ptr<CXTPPopupBar> popup(CXTPPopupBar::CreatePopupBar(m_frame->GetCommandBars()));
    std::unique_ptr<CXTPControlPopup> owner(
        CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup));
    owner->SetID(6258);
    popup->SetControlPopup(owner.get());
    popup->GetControls()->Add(xtpControlButton, 6443);
    m_frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(popup.get()));
    CXTPControl* item = popup->GetControls()->FindControl(xtpControlError, 6443, FALSE, TRUE);
    EXPECT_NE(item, nullptr);
    return item && item->IsVisible();
  };
  EXPECT_FALSE(companionShown({1, 2}));
  EXPECT_TRUE(companionShown({1, 3}));
  EXPECT_FALSE(companionShown({}));
  object->ClearAccounts();
  DealMgr()->UpdateAccount("RUVO", 1);
  object->Release();
  EndApp(app);
}

TEST(MainFrameHotkeyText, AHotKeyIsNamedByItsNumberFromF1) {
  struct Case {
    const char* format;
    int key;
    const char* text;
  } cases[] = {
      {"F%d", 112, "F1"},      {"F%d", 113, "F2"},  {"F%d", 123, "F12"},
      {"Key %d", 116, "Key 5"}, {"F%d", 0, ""},     // no key: nothing to show
      // A format that would read more than one number, or another kind, is not used.
      {"%s", 112, "F1"},       {"%d%d", 113, "F2"}, {"", 114, "F3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMainFrame::FormatHotkeyText(c.format, c.key), c.text) << c.format << " " << c.key;
}

// The menu bar's 服務 popup and the service button's drop-down (6258) offer the mini and hidden
// modes with the frame manager's hot keys as shortcuts, and a changed key shows at once.
TEST_F(MainFrameCommandsTest, TheServiceMenusOfferTheMiniModesWithTheirHotKeys) {
  CCommandsApp app;
  Start(app);
  CXTPMenuBar* menuBar = m_frame->GetCommandBars()->GetMenuBar();
  ASSERT_NE(menuBar, nullptr);
  CXTPControlPopup* service = nullptr;
  for (int i = 0; i < menuBar->GetControls()->GetCount() && !service; ++i) {
    auto* popup = dynamic_cast<CXTPControlPopup*>(menuBar->GetControls()->GetAt(i));
    if (popup && popup->GetCaption().rfind(win::LoadStringText(47281), 0) == 0) service = popup;
  }
  ASSERT_NE(service, nullptr) << "the menu bar has its 服務 popup";
  CXTPControls* items = service->GetCommandBar()->GetControls();
  auto caption = [](CXTPControls* controls, int id) {
    CXTPControl* c = controls->FindControl(xtpControlError, id, FALSE, TRUE);
    return c ? c->GetCaption() : std::string("(none)");
  };
  EXPECT_EQ(caption(items, 6266), "迷你模式(&M)\tF1");
  EXPECT_EQ(caption(items, 6267), "隱藏模式(&H)\tF2");
  // The match-report bar's commands sit in the 成交回報 popup inside, shown with feature 14.
  CXTPControl* reportBar = items->FindControl(xtpControlError, 6262, FALSE, TRUE);
  ASSERT_NE(reportBar, nullptr);
  EXPECT_EQ(reportBar->IsVisible(), IsFeatureAllowed(14));
  EXPECT_EQ(items->FindControl(6262), nullptr) << "inside the 成交回報 popup";

  // The frame manager tells of a new first key: the menu bar shows it, the second keeps its own.
  m_frame->SetHotkeyTexts(116, 0);
  EXPECT_EQ(caption(items, 6266), "迷你模式(&M)\tF5");
  EXPECT_EQ(caption(items, 6267), "隱藏模式(&H)\tF2");

  // The service button's drop-down is menu 17, with the same texts.
  std::unique_ptr<CXTPPopupBar> popup(CXTPPopupBar::CreatePopupBar(m_frame->GetCommandBars()));
  std::unique_ptr<CXTPControlPopup> owner(
      CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup));
  owner->SetID(6258);
  popup->SetControlPopup(owner.get());
  m_frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(popup.get()));
  CXTPControls* drop = popup->GetControls();
  EXPECT_EQ(caption(drop, 6266), "迷你模式(&M)\tF5");
  EXPECT_EQ(caption(drop, 6267), "隱藏模式(&H)\tF2");
  EXPECT_NE(drop->FindControl(xtpControlError, 6443, FALSE, TRUE), nullptr);
  EXPECT_NE(drop->FindControl(xtpControlError, 6699, FALSE, TRUE), nullptr) << "the user ids";
  EndApp(app);
}

TEST_F(MainFrameCommandsTest, ANewsProviderItemGivesTheRightsNewsGroupItsLinkFormat) {
  std::string rights = kRights;
  const std::string item =
      R"(<MenuItem Text="News" ExtType="2" Url="ohttps://news.example.com/list?p=%s"/>)";
  rights.insert(rights.find("</Menu>"), item);
  std::ofstream(m_install / CUserFolders::ProgramXmlName(win::GetModulePath())) << rights;
  CCommandsApp app;
  Start(app);
  // No providers: the popup with the all-providers item, then a separator.
  CMenu* sys = m_frame->GetMainPopup(0);
  ASSERT_NE(sys, nullptr);
  ASSERT_GE(sys->GetMenuItemCount(), 5);
  CMenuModuleGroup group;
  ASSERT_TRUE(GetMenuRights()->GetGroup(5000, group));
  ASSERT_FALSE(group.entries.empty());
  EXPECT_EQ(group.entries[0].link, "ohttps://news.example.com/list?p=");
  EndApp(app);
}

}  // namespace

namespace {

constexpr char kTradeRights[] = R"(<Configuration>
  <TopMenu>
    <Menu ID="0" name="System" Text="Sys">
      <MenuItem Text="Titles" Url="command://sz_Map_TitleMgr"/>
    </Menu>
    <Menu ID="1" name="Trade" Text="Trade">
      <MenuItem Text="Settings" Url="command://sz_MAP_TradeSetting"/>
      <MenuItem Text="Reports" Url="command://sz_MAP_Report_Main"/>
    </Menu>
  </TopMenu>
</Configuration>)";

// The items of a popup: "id" or "caption>" for a popup, " " before the items of a popup in it.
std::vector<std::string> ItemsOf(CMenu* menu, const std::string& indent = "") {
  std::vector<std::string> items;
  for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
    if (CMenu* sub = menu->GetSubMenu(i)) {
      std::string caption;
      menu->GetMenuString(static_cast<UINT>(i), caption, MF_BYPOSITION);
      items.push_back(indent + caption + ">");
      for (const std::string& item : ItemsOf(sub, indent + " ")) items.push_back(item);
    } else {
      items.push_back(indent + std::to_string(menu->GetMenuItemID(i)));
    }
  }
  return items;
}

}  // namespace

TEST_F(MainFrameCommandsTest, TradeLoginsUnderTradeAndTheTrayMenuUnderSystemWithoutATray) {
  std::ofstream(m_install / CUserFolders::ProgramXmlName(win::GetModulePath())) << kTradeRights;
  CCommandsApp app;
  Start(app);
  SetLoggedIn(true);
  ASSERT_FALSE(GetFrameMgr()->HasTrayIcon()) << "the offscreen desktop has no notification area";
  const std::vector<std::string> system = ItemsOf(m_frame->GetMainPopup(0));
  const std::vector<std::string> trade = ItemsOf(m_frame->GetMainPopup(1));
  // The tray's menu closes 系統: its login items, the trading services' popups, its dialogs.
  const auto tray = std::find(system.begin(), system.end(), win::LoadStringText(37690) + ">");
  ASSERT_NE(tray, system.end()) << ::testing::PrintToString(system);
  for (const char* id : {" 1940", " 1941", " 1923", " 1942"})
    EXPECT_NE(std::find(tray, system.end(), id), system.end()) << id;
  // Each trading service's log-in and log-out follow 交易's own items and a separator.
  ASSERT_GE(trade.size(), 6u) << ::testing::PrintToString(trade);
  EXPECT_EQ(trade[2], "0") << "the separator";
  EXPECT_EQ(trade[3].back(), '>');
  EXPECT_EQ(trade[4], " 1950");
  EXPECT_EQ(trade[5], " 1975");
  // The tray's rules decide: the service not connected offers its log-in only; 登入 is off
  // while logged in.
  EXPECT_EQ(EnabledOf(1950), 1);
  EXPECT_EQ(EnabledOf(1975), 0);
  EXPECT_EQ(EnabledOf(1940), 0);
  EXPECT_EQ(EnabledOf(1941), 1);
  // Chosen, the log-in reaches the trading service's manager through the frame manager.
  win::CModalScript script(
      [](const win::ModalRequest& r) { return r.kind == win::ModalKind::Dialog ? IDCANCEL : IDOK; });
  m_frame->SendMessage(WM_COMMAND, 1950, 0);
  PumpPosted();
  EXPECT_NE(ReadLogs().find("NX DoTradeConnect: UserAction Mode"), std::string::npos);
  // 帳務查詢 shows the report page tab, which the frame does not have: it looks disabled, as
  // the command it runs does; 交易設定 stays enabled.
  const UINT settings = static_cast<UINT>(std::stoi(trade[0]));
  const UINT reports = static_cast<UINT>(std::stoi(trade[1]));
  EXPECT_EQ(EnabledOf(settings), 1);
  EXPECT_EQ(EnabledOf(reports), 0);
  EndApp(app);
}
