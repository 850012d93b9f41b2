// The tick pane's commands: their update states, the context menu built from menu 7510, the
// commands' effects on the pane, its keys and the indicator dialog it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/pane/PaneShared.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/quote/BenchmarkListDlg.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/tick/TickLayoutDlg.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/marketdata/StockList.h"
#include "qoStock/StockData.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/CmdUI.h"
#include "win/Controls.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

class CCommandsTestChild : public CTickChildWnd {
  DECLARE_DYNCREATE(CCommandsTestChild)

 public:
  void OnFontChanged() override { ++fontChanges; }
  int fontChanges = 0;
};
IMPLEMENT_DYNCREATE(CCommandsTestChild, CTickChildWnd)

// The pane with its record and colours; the classes in `available` are in the program.
class CCommandsTestPane : public CTickPaneWnd {
 public:
  // Without settings the record gets no mode data; ContextMenuNeedsSettings uses such a pane to
  // see the menu preparation refuse.
  explicit CCommandsTestPane(bool bWithSettings = true) {
    if (bWithSettings) m_record.SetModeData(new CTickModeData, kModeId);
  }
  CTickModeData* Settings() const { return GetTickModeData(); }
  // The method is const but hands out a writable record, which is why m_record is declared
  // mutable.
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CColorScheme* GetPaneColorScheme() const override { return m_pColors; }
  // Class indexes count from 1. An index outside 1..kClassCount gives null, and so does one that
  // is missing from m_available, which is how a test makes a class absent from the program.
  CRuntimeClass* GetChildClass(int nClassIndex) override {
    if (nClassIndex < 1 || nClassIndex > kClassCount) return nullptr;
    return m_available.count(nClassIndex) ? RUNTIME_CLASS(CCommandsTestChild) : nullptr;
  }
  BOOL GetTickModeList(std::string* pText) override {
    *pText = "1,2,3";
    return TRUE;
  }
  BOOL IsExchangeAuthorized(CStockKey*) override { return TRUE; }
  CVexaUSNamedPipeMgr* GetCompanionLink() override { return m_pLink; }
  BOOL IsAtEndOfDay(CStockKey*) override { return m_bEndOfDay; }
  // The reason is noted first and the base still runs, so the pane reacts as usual while a test
  // can read afterwards which levels were reported.
  void NotifyPageChanged(int nReason) override {
    pageChanges.push_back(nReason);
    CTickPaneWnd::NotifyPageChanged(nReason);
  }

  std::vector<int> pageChanges;
  mutable CPaneRecord m_record;
  CVexaUSNamedPipeMgr* m_pLink = nullptr;
  BOOL m_bEndOfDay = FALSE;
  CColorScheme* m_pColors = nullptr;
  // A test that needs further classes inserts them before Open(), as the menu test for kinds 48 to
  // 55 does.
  std::set<int> m_available{1, 2, 3, 4, 30};
};

// What an update handler made of one command.
class CRecordedCmdUI : public CCmdUI {
 public:
  // The base is not called, so the flag that marks the enable state as decided has to be set here.
  // The members start at -1, which differs from both FALSE and 0, so an untouched state can be
  // told from one switched off.
  void Enable(BOOL bOn) override {
    enabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { checked = nCheck; }
  BOOL enabled = -1;
  int checked = -1;
};

// Each test gets loaded resources, a colour scheme, a font manager, a running simulated engine and
// a pane with default settings for 2330.TW, but no pane window yet. Settings that must be in place
// when the window appears are changed first; then Open() creates it.
class TickPaneCommandsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    // Init() must report 1 here, so the font manager is ended first in case it is still
    // initialised.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    // Set before the engine starts, so that TearDown also cleans up after a start that failed
    // halfway. If the notification window could not be created, the flag stays false and the
    // engine part of TearDown is skipped.
    m_engine = true;
    // The engine is given this window's handle, so the window has to exist before the start and is
    // destroyed after the engine has stopped.
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    m_pane = new CCommandsTestPane;
    m_pane->m_pColors = &m_colors;
    m_pane->Settings()->ApplyDefaults();
    m_pane->Settings()->SetSymbolID("2330.TW", TRUE, FALSE);
    // The keyboard type belongs to the shared system parameters and several tests change it. It is
    // remembered here and put back in TearDown so that the next test does not inherit it.
    m_keyboard = GetSysParam()->GetKeyBoardType();
  }
  void TearDown() override {
    GetSysParam()->SetKeyBoardType(m_keyboard);
    // Once the window exists, destroying it also frees the pane, and a delete on top would free it
    // twice. A test that ended before Open() has a pane without a window, which must be deleted
    // directly. Either way the pane is gone before the engine stops.
    if (m_pane && m_pane->GetSafeHwnd())
      m_pane->DestroyWindow();
    else
      delete m_pane;
    if (m_engine) {
      // The stock layer is shut down while the engine still runs, then the engine, then the window
      // it reports to, and the object module is reset last.
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // After a successful Open() the pane holds a stock key, so tests use GetStockKey() without a
  // further check. The assertions leave just this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Open() {
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "tick", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600),
                                 nullptr, 0));
    m_pane->SetNeedUpdate();
    ASSERT_NE(m_pane->GetStockKey(), nullptr);
  }
  // Sends the update request through the pane's command routing, as the framework would. The
  // EXPECT fails when nothing handles the id, so a command without an update handler is not
  // mistaken for one that leaves its state alone.
  CRecordedCmdUI Update(UINT id) {
    CRecordedCmdUI ui;
    ui.m_nID = id;
    EXPECT_TRUE(m_pane->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    return ui;
  }
  // SendMessage returns after the handler has finished, so effects can be checked on the next
  // line. For a command that opens a dialog, a CModalScript must already be in place to answer it.
  void Command(UINT id) { m_pane->SendMessage(WM_COMMAND, id, 0); }
  // The pane numbers its children from 0 and the classes from 1: child index 2 is class 3.
  int SlotClass(int slot) const { return m_pane->GetVisibleSlot(slot) + 1; }
  // Gives the child's place in the pane's client coordinates, so that it does not depend on where
  // the pane is on the screen. A missing child or one without a window leaves the rectangle as it
  // was constructed.
  CRect ChildRect(int slot) const {
    CTickChildWnd* child = m_pane->GetChild(m_pane->GetVisibleSlot(slot));
    CRect rc;
    if (!child || !child->GetSafeHwnd()) return rc;
    child->GetWindowRect(&rc);
    m_pane->ScreenToClient(&rc);
    return rc;
  }

  CResourceLibrary m_resources;
  CColorScheme m_colors;
  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
  int m_keyboard = 0;
  CCommandsTestPane* m_pane = nullptr;  // deletes itself with its window
};

TEST_F(TickPaneCommandsTest, UpdateStatesOfTheCommands) {
  struct Case {
    const char* what;
    std::function<void(CCommandsTestPane*)> setup;
    UINT id;
    BOOL enabled;
    int checked;  // -1: the handler leaves the check alone
  };
  auto none = [](CCommandsTestPane*) {};
  // Builds a setup step for a given layout. The number is captured by value because the returned
  // function runs later, in the loop. SetNeedUpdate makes the pane take the new layout before the
  // state is asked for.
  auto layout = [](int n) {
    return [n](CCommandsTestPane* p) {
      p->Settings()->SetLayout(n);
      p->SetNeedUpdate();
    };
  };
  auto symbolType = [](int type, int sub) {
    return [type, sub](CCommandsTestPane* p) {
      p->GetStockKey()->SetSymbolType(type);
      p->GetStockKey()->SetSubType(sub);
    };
  };
  // In layout 4 the chart (7516) and the quote table (7517) are checked but disabled, as both have
  // fixed places. Layout 2 frees the quote table and layout 1 the chart as well, so these become
  // selectable and are unchecked.
  const Case cases[] = {
      {"settings", none, 6115, TRUE, -1},
      {"add to list", none, 6118, TRUE, -1},
      {"add to list (second id)", none, 6123, TRUE, -1},
      {"default font", none, 6107, TRUE, -1},
      {"title shown", none, 7502, TRUE, 1},
      {"title hidden", [](CCommandsTestPane* p) { p->Settings()->SetShowTitle(0); }, 7502, TRUE,
       0},
      {"benchmarks: no list has entries", none, 7511, FALSE, 0},
      {"indicator for a stock", symbolType(1, 0), 7512, TRUE, 1},
      {"indicator hidden", [](CCommandsTestPane* p) { p->Settings()->SetShowInd(0); }, 7512, TRUE,
       0},
      {"indicator: type 15 sub-type 2", symbolType(15, 2), 7512, TRUE, 1},
      {"no indicator: type 15 sub-type 3", symbolType(15, 3), 7512, FALSE, 0},
      {"no indicator: type 5", symbolType(5, 0), 7512, FALSE, 0},
      {"symbol search", none, 7513, TRUE, -1},
      {"symbol search, symbol locked",
       [](CCommandsTestPane* p) { p->Settings()->SetLockSymbol(1); }, 7513, FALSE, -1},
      {"chart fixed in layout 4", none, 7516, FALSE, 1},
      {"quote table fixed in layout 4", none, 7517, FALSE, 1},
      {"the selectable child shown", none, 7518, TRUE, 1},
      {"another child", none, 7519, TRUE, 0},
      {"quote table free in layout 2", layout(2), 7517, TRUE, 0},
      {"chart fixed in layout 2", layout(2), 7516, FALSE, 1},
      {"chart free in layout 1", layout(1), 7516, TRUE, 0},
      {"the Y scale set", none, 7591, TRUE, 1},
      {"another Y scale", none, 7594, TRUE, 0},
      {"percent scale set",
       [](CCommandsTestPane* p) { p->Settings()->SetYScale(4); }, 7594, TRUE, 1},
  };
  // One pane serves the whole table, which is why the loop restores the settings and the key
  // before each case.
  ASSERT_NO_FATAL_FAILURE(Open());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the cases change, back as the page has it.
    CTickModeData* settings = m_pane->Settings();
    // The baseline goes in before the case's own setup. Without it the layout 1 of one case would
    // still hold for the next, and a symbol lock or hidden title would spill over too.
    settings->SetLayout(4);
    settings->SetShowTitle(1);
    settings->SetShowInd(1);
    settings->SetLockSymbol(0);
    settings->SetYScale(1);
    m_pane->GetStockKey()->SetSymbolType(1);
    m_pane->GetStockKey()->SetSubType(0);
    m_pane->SetNeedUpdate();
    c.setup(m_pane);
    const CRecordedCmdUI ui = Update(c.id);
    EXPECT_EQ(ui.enabled, c.enabled);
    if (c.checked >= 0) {
      EXPECT_EQ(ui.checked, c.checked);
    }
  }
}

// A child's command id is kFirstChildCommand plus its class: classes 3, 4 and 30 give 7518, 7519
// and 7545. Choosing 7545 must therefore bring class 30 into the selectable slot.
TEST_F(TickPaneCommandsTest, ContextMenuOffersTheAllowedChildrenAndThePercentScale) {
  m_pane->Settings()->SetRotatePaneID({3, 4, 30});
  m_pane->Settings()->SetPercent(7);
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<win::ModalMenuItem> items;
  // The script answers the popup with the id of the chosen command and keeps a copy of its items,
  // since the menu is gone by the time they are checked. Returning 0 chooses nothing.
  win::CModalScript script([&](const win::ModalRequest& req) {
    if (req.kind != win::ModalKind::PopupMenu) return 0;
    items = req.items;
    return static_cast<int>(CTickPaneWnd::kFirstChildCommand + 30);
  });
  m_pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pane->GetSafeHwnd()),
                      MAKELPARAM(100, 100));
  // Items 3 and 4 are indexed below: the submenu of the children and that of the Y scales.
  ASSERT_GT(items.size(), 4u);
  std::vector<UINT> children;
  for (const win::ModalMenuItem& item : items[3].subItems) children.push_back(item.id);
  EXPECT_EQ(children, (std::vector<UINT>{7518, 7519, 7545}));
  std::vector<UINT> scales;
  for (const win::ModalMenuItem& item : items[4].subItems) scales.push_back(item.id);
  // The scale ids are 7590 plus the scale, so 7594 is scale 4, the percent scale. Its text carries
  // the 7 set above.
  EXPECT_EQ(scales, (std::vector<UINT>{7591, 7592, 7593, 7594, 7595}));
  ASSERT_EQ(items[4].subItems.size(), 5u);
  EXPECT_EQ(items[4].subItems[3].text, "百分比 7%");
  // The chosen class went to the selectable slot.
  EXPECT_EQ(m_pane->Settings()->GetSubchart(), 30);
  // The setting and the slot are checked separately: one shows that the choice was remembered, the
  // other that the pane really shows that child.
  EXPECT_EQ(SlotClass(2), 30);
}

TEST_F(TickPaneCommandsTest, ContextMenuOffersTheLaterKindsToo) {
  // These classes are not in the default set, so GetChildClass would return null for them. They
  // are added before Open(), when the pane is built.
  m_pane->m_available.insert({48, 51, 54, 55});
  m_pane->Settings()->SetRotatePaneID({48, 51, 54, 55});
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<win::ModalMenuItem> items;
  win::CModalScript script([&](const win::ModalRequest& req) {
    if (req.kind != win::ModalKind::PopupMenu) return 0;
    items = req.items;
    return static_cast<int>(CTickPaneWnd::kFirstChildCommand + 54);
  });
  m_pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pane->GetSafeHwnd()),
                      MAKELPARAM(100, 100));
  ASSERT_GT(items.size(), 3u);
  std::vector<UINT> children;
  std::vector<std::string> names;
  for (const win::ModalMenuItem& item : items[3].subItems) {
    children.push_back(item.id);
    names.push_back(item.text);
  }
  EXPECT_EQ(children, (std::vector<UINT>{7563, 7566, 7569, 7570}));
  EXPECT_EQ(names, (std::vector<std::string>{"委買委賣佇列", "零股交易", "港股個股模組", "商品屬性"}));
  EXPECT_EQ(m_pane->Settings()->GetSubchart(), 54);
  EXPECT_EQ(SlotClass(2), 54);
}

// A companion link that tells whether it has a close text of its own.
class CCompanionLink : public CVexaUSNamedPipeMgr {
 public:
  // Noting each exchange asked about lets the test check the question as well as the effect of the
  // answer.
  BOOL CheckEOD(int nExch) override {
    asked.push_back(nExch);
    return m_bOwnCloseText;
  }
  BOOL m_bOwnCloseText = FALSE;
  std::vector<int> asked;
};

TEST_F(TickPaneCommandsTest, ContextMenuOffersTheCompanionItemsAfterTheClose) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CCompanionLink link;
  struct Case {
    const char* name;
    bool link;
    BOOL endOfDay;
    BOOL ownCloseText;
    bool offered;
  } cases[] = {
      {"after the close with the link", true, TRUE, FALSE, true},
      {"the companion tells its own close text", true, TRUE, TRUE, false},
      {"before the close", true, FALSE, FALSE, false},
      {"no companion link", false, TRUE, FALSE, false},
  };
  // The menu is opened anew for each case on the same pane; the two items appear if there is a
  // link, the day is over and the link has no close text of its own.
  for (const Case& c : cases) {
    m_pane->m_pLink = c.link ? &link : nullptr;
    m_pane->m_bEndOfDay = c.endOfDay;
    link.m_bOwnCloseText = c.ownCloseText;
    link.asked.clear();
    std::vector<UINT> ids;
    win::CModalScript script([&](const win::ModalRequest& req) {
      if (req.kind != win::ModalKind::PopupMenu) return 0;
      for (const win::ModalMenuItem& item : req.items) ids.push_back(item.id);
      // Nothing is chosen, so no command runs and the pane stays as it was for the next case.
      return 0;
    });
    m_pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pane->GetSafeHwnd()),
                        MAKELPARAM(100, 100));
    ASSERT_FALSE(ids.empty()) << c.name;
    const auto tick = std::find(ids.begin(), ids.end(), ID_PANE_PIPE_TICK);
    EXPECT_EQ(tick != ids.end(), c.offered) << c.name;
    if (c.offered && tick != ids.end()) {
      // The second item must directly follow the first. The end is checked before the iterator is
      // read, because reading at the end would be undefined.
      ASSERT_NE(tick + 1, ids.end()) << c.name;
      EXPECT_EQ(*(tick + 1), ID_PANE_PIPE_K) << c.name;
    }
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ID_PANE_PIPE_K), c.offered ? 1 : 0) << c.name;
    // With a link after the close the companion is asked exactly once, for exchange 12. The other
    // cases do not check what was asked.
    if (c.link && c.endOfDay) EXPECT_EQ(link.asked, std::vector<int>{12}) << c.name;
  }
  // The menu over the title's symbol name offers them too.
  m_pane->m_pLink = &link;
  m_pane->m_bEndOfDay = TRUE;
  link.m_bOwnCloseText = FALSE;
  const CRect name = m_pane->GetTitleRect(m_pane->Settings()->GetPageType(), TRUE);
  ASSERT_FALSE(name.IsRectEmpty());
  CPoint at = name.CenterPoint();
  // WM_CONTEXTMENU carries screen coordinates while the title rectangle is in client coordinates.
  // Without the conversion the point could miss the symbol name and open the pane's general menu.
  m_pane->ClientToScreen(&at);
  std::vector<UINT> ids;
  win::CModalScript script([&](const win::ModalRequest& req) {
    if (req.kind != win::ModalKind::PopupMenu) return 0;
    for (const win::ModalMenuItem& item : req.items) ids.push_back(item.id);
    return 0;
  });
  m_pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pane->GetSafeHwnd()),
                      MAKELPARAM(at.x, at.y));
  EXPECT_NE(std::find(ids.begin(), ids.end(), 6118u), ids.end()) << "the title's own menu";
  EXPECT_NE(std::find(ids.begin(), ids.end(), ID_PANE_PIPE_TICK), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), ID_PANE_PIPE_K), ids.end());
  m_pane->m_pLink = nullptr;
}

TEST_F(TickPaneCommandsTest, ContextMenuNeedsSettings) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(CTickPaneWnd::kMenuId));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  // This pane has no window, so it can live on the stack; one with a window would delete itself
  // when the window goes.
  CCommandsTestPane bare(false);
  EXPECT_FALSE(bare.PreparePaneMenuItems(popup));
}

TEST_F(TickPaneCommandsTest, CommandsChangeThePane) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CTickModeData* settings = m_pane->Settings();
  // The title band goes and the chart column moves up.
  ASSERT_TRUE(settings->GetShowTitle());
  // The top is measured with the title shown. Hiding the title must make it smaller, and showing
  // it again must restore exactly this value.
  const int chartTop = ChildRect(0).top;
  Command(7502);
  EXPECT_FALSE(settings->GetShowTitle());
  EXPECT_LT(ChildRect(0).top, chartTop);
  Command(7502);
  EXPECT_EQ(ChildRect(0).top, chartTop);

  // The id gives the scale, 7592 - 7590 = 2. Id 7590 would mean scale 0, which is ignored and
  // leaves the 2 in place.
  Command(7592);
  EXPECT_EQ(settings->GetYScale(), 2);
  Command(7590);  // no scale
  EXPECT_EQ(settings->GetYScale(), 2);

  const int size = settings->GetFontSize();
  auto* chart = dynamic_cast<CCommandsTestChild*>(m_pane->GetChild(0));
  ASSERT_NE(chart, nullptr);
  // Command 6105 changes the font size and tells the chart once. The pane started from
  // ApplyDefaults(), so the default-font command 6107 must come back to the size noted above.
  Command(6105);
  EXPECT_NE(settings->GetFontSize(), size);
  EXPECT_EQ(chart->fontChanges, 1);
  Command(6107);
  EXPECT_EQ(settings->GetFontSize(), size);

  // 7515 names no class.
  Command(7515);
  EXPECT_EQ(settings->GetSubchart(), 3);
}

TEST_F(TickPaneCommandsTest, SpaceAndBackspaceCycleTheTabsAndWrap) {
  m_pane->Settings()->SetRotatePaneID({3, 4, 30});
  ASSERT_NO_FATAL_FAILURE(Open());
  GetSysParam()->SetKeyBoardType(0);
  // With tabs 3, 4, 30 and class 3 shown, Space goes to 4, two more go through 30 back to 3, and
  // Backspace from 3 goes to 30.
  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(SlotClass(2), 4);
  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(SlotClass(2), 3) << "wraps to the first";
  m_pane->SendMessage(WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(SlotClass(2), 30) << "wraps to the last";

  // The other scheme: Space does not cycle, the keypad's * does.
  GetSysParam()->SetKeyBoardType(1);
  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(SlotClass(2), 30);
  // Starting at -1 shows that HandleTypedKey writes the value in both cases: 1 for a key it took
  // and 0 for one it did not.
  int pass = -1;
  EXPECT_TRUE(m_pane->HandleTypedKey(VK_MULTIPLY, &pass));
  EXPECT_EQ(pass, 1);
  EXPECT_EQ(SlotClass(2), 3);
  EXPECT_FALSE(m_pane->HandleTypedKey(VK_ADD, &pass));
  EXPECT_EQ(pass, 0);
  GetSysParam()->SetKeyBoardType(0);
  EXPECT_FALSE(m_pane->HandleTypedKey(VK_MULTIPLY, &pass));
}

TEST_F(TickPaneCommandsTest, WantedCharactersAndTheWheel) {
  ASSERT_NO_FATAL_FAILURE(Open());
  MSG msg{};
  msg.message = WM_CHAR;
  GetSysParam()->SetKeyBoardType(0);
  msg.wParam = ' ';
  // Which character is wanted depends on the keyboard type at the time of the call: Space for type
  // 0, '*' for type 1.
  EXPECT_TRUE(m_pane->WantsKeyMessage(&msg));
  msg.wParam = '*';
  EXPECT_FALSE(m_pane->WantsKeyMessage(&msg));
  GetSysParam()->SetKeyBoardType(1);
  EXPECT_TRUE(m_pane->WantsKeyMessage(&msg));

  // A full wheel notch is 120, so 60 is half a notch and is not taken, while -240 is two notches
  // down. The delta travels in the high word, and the cast to WORD keeps the bits of the negative
  // number.
  EXPECT_FALSE(m_pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0));
  EXPECT_TRUE(m_pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0));
}

// Code 99 opens the symbol's page of the user rights' address 8: the symbol link (with
// ";SetSymbolToDoc"), the symbol's kind and sub type go into the template in that order, as text.
TEST_F(TickPaneCommandsTest, RightsPageAddressIsFilledFromTheSymbol) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tickrights"));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(m_pane->GetStockKey()->IsQuoteValid());
  IStockMgrService* service = pane::shared::Service();
  ASSERT_NE(service, nullptr);
  int kind = 0;
  int sub = 0;
  // The expected kind and sub type are read from the same service instead of being written down,
  // so the test checks the order and the formatting and does not depend on the market data.
  service->LookUpSymbolGetInt(SYMQ_KIND, "2330.TW", "", kind);
  service->LookUpSymbolGetInt(SYMQ_SUBTYPE, "2330.TW", "", sub);
  std::string link;
  ASSERT_TRUE(m_pane->GetSymbolLinkText(&link));
  // In the XML text &amp; stands for a plain &. The link fills %s, the kind %d and the sub type
  // %ld, and %% becomes a single %, so the address ends in "&%".
  ASSERT_TRUE(GetMenuRights()->LoadFromText(
      R"(<Configuration><Urls><Item Type="8" Url="page://info?%s&amp;k=%d&amp;s=%ld&amp;%%"/></Urls></Configuration>)"));
  EXPECT_EQ(m_pane->GetRightsPageLink(), "page://info?" + link + ";SetSymbolToDoc&k=" +
                                             std::to_string(kind) + "&s=" + std::to_string(sub) +
                                             "&%");
  // A template with more conversions than values keeps the rest as it is.
  ASSERT_TRUE(GetMenuRights()->LoadFromText(
      R"(<Configuration><Urls><Item Type="8" Url="a%sb%dc%dd%se%x"/></Urls></Configuration>)"));
  EXPECT_EQ(m_pane->GetRightsPageLink(), "a" + link + ";SetSymbolToDocb" + std::to_string(kind) +
                                             "c" + std::to_string(sub) + "d%se%x");
  // Without the address there is nothing to open, and the user is told so.
  ASSERT_TRUE(GetMenuRights()->LoadFromText("<Configuration/>"));
  EXPECT_EQ(m_pane->GetRightsPageLink(), "");
  win::CModalScript script;
  // The message box is modal, so its answer is queued before OpenRightsPage() is called.
  script.Push(IDOK);
  m_pane->OpenRightsPage();
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(43695));
}

TEST_F(TickPaneCommandsTest, CtrlUpZoomsToTheSelectableChild) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(m_pane->Settings()->GetPageType(), 4);
  // WM_KEYDOWN does not say whether Ctrl is held, so the key state is set by a simulated press. It
  // is released before the checks so that Ctrl does not stay down for later tests.
  keybd_event(static_cast<BYTE>(VK_CONTROL), 0, 0, 0);
  m_pane->SendMessage(WM_KEYDOWN, VK_UP, 0);
  keybd_event(static_cast<BYTE>(VK_CONTROL), 0, KEYEVENTF_KEYUP, 0);
  // The page goes from type 4 to type 1, whose first slot now holds class 3, the child that was in
  // the selectable slot.
  EXPECT_EQ(m_pane->Settings()->GetPageType(), 1);
  EXPECT_EQ(SlotClass(0), 3);
}

TEST_F(TickPaneCommandsTest, IndicatorDialogTakesTheChoice) {
  ASSERT_NO_FATAL_FAILURE(Open());
  m_pane->GetStockKey()->SetSymbolType(1);
  CTickModeData* settings = m_pane->Settings();
  settings->SetShowInd(1);
  const int before = settings->GetInd();
  int chosen = 0;
  {
    win::CModalScript script([&](const win::ModalRequest& req) {
      CWnd* dlg = CWnd::FromHandle(req.window);
      auto* list = dlg ? dynamic_cast<CListBox*>(dlg->GetDlgItem(CTickLayoutDlg::kList)) : nullptr;
      if (!list || list->GetCount() < 2) return IDCANCEL;
      // Another arrangement than the current one.
      const int line = static_cast<int>(list->GetItemData(0)) == before ? 1 : 0;
      list->SetCurSel(line);
      chosen = static_cast<int>(list->GetItemData(line));
      return IDOK;
    });
    Command(7512);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].resourceId, CTickLayoutDlg::IDD);
  }
  // A chosen value other than 0 proves that the script found the list and answered OK; otherwise
  // the next comparison would say nothing.
  ASSERT_NE(chosen, 0);
  EXPECT_EQ(settings->GetInd(), chosen);

  // Cancel keeps the choice.
  {
    win::CModalScript cancel;
    cancel.Push(IDCANCEL);
    Command(7512);
    EXPECT_EQ(settings->GetInd(), chosen);
  }

  // OK without a change tells the page that nothing changed (level 0).
  m_pane->pageChanges.clear();
  win::CModalScript same;
  same.Push(IDOK);
  Command(7512);
  ASSERT_EQ(same.Requests().size(), 1u);
  EXPECT_EQ(settings->GetInd(), chosen);
  EXPECT_EQ(m_pane->pageChanges, std::vector<int>{0});
}

// The pane's benchmark lists are the engine's lists of the symbol (here its related symbols,
// all checked by default); the check flags are kept per symbol and come back after a reload.
TEST_F(TickPaneCommandsTest, BenchmarkListsFollowTheEngineAndKeepTheFlagsPerSymbol) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tickbench"));
  // Nothing stored for the symbol from an earlier case.
  CStockKey stored("2330.TW", 1, 0);
  // A list can be stored under its name as a number, strings or numbers in a row, so each form is
  // removed for both kinds of list. Leftover flags would otherwise change the defaults checked
  // below.
  for (int kind = 0; kind < 2; ++kind) {
    fnRemoveStockDataInt(&stored, CBenchmarkList::GetStoreName(kind));
    fnRemoveStockDataStrings(&stored, CBenchmarkList::GetStoreName(kind));
    fnRemoveStockDataInts(&stored, CBenchmarkList::GetStoreName(kind));
  }
  fnRemoveStockDataInt(&stored, win::LoadStringText(39114));
  ASSERT_NO_FATAL_FAILURE(Open());
  CTickModeData* settings = m_pane->Settings();
  CStockKey* key = m_pane->GetStockKey();
  const auto related = settings->GetBenchmarkList(1);
  ASSERT_GT(related->GetCount(), 0);
  EXPECT_EQ(related->GetOnCount(), related->GetCount());
  EXPECT_EQ(settings->GetBenchmarkList(0)->GetCount(), 0) << "the engine names no benchmarks";
  EXPECT_EQ(settings->GetBenchmarkIndex(), 1) << "nothing stored: the related symbols";
  EXPECT_EQ(Update(7511).enabled, TRUE);

  // Without reload the settings' flags hold and are stored; a reload takes the stored ones.
  related->SetOn(0, FALSE);
  EXPECT_TRUE(m_pane->UpdateBenchmarkLists(settings, key, FALSE));
  EXPECT_FALSE(settings->GetBenchmarkList(1)->IsOn(0));
  // The flag goes back on in the settings alone, while the stored one is still off. The two must
  // differ here, or the reload below could not show that it takes the stored flag.
  settings->GetBenchmarkList(1)->SetOn(0, TRUE);
  CBenchmarkList kept(1);
  kept.LoadFromStock(key);
  ASSERT_EQ(kept.GetCount(), related->GetCount());
  EXPECT_FALSE(kept.IsOn(0));
  EXPECT_TRUE(m_pane->UpdateBenchmarkLists(settings, key, TRUE));
  EXPECT_FALSE(settings->GetBenchmarkList(1)->IsOn(0));

  // A symbol the engine has no lists for: empty lists replace what was stored, index 0.
  CStockKey unknown("NOSUCH.TW", 1, 0);
  // An index of 1 and a list with one entry are stored on purpose, so that the later 0 and the
  // empty list can come from the update and not from a symbol that had nothing stored.
  ASSERT_TRUE(CTickPaneWnd::SaveBenchmarkIndex(&unknown, 1));
  CBenchmarkList old(1);
  old.Add("2317.TW", TRUE);
  old.SaveToStock(&unknown);
  EXPECT_TRUE(m_pane->UpdateBenchmarkLists(settings, &unknown, TRUE));
  EXPECT_EQ(settings->GetBenchmarkList(1)->GetCount(), 0);
  EXPECT_EQ(settings->GetBenchmarkIndex(), 0);
  old.LoadFromStock(&unknown);
  EXPECT_EQ(old.GetCount(), 0);
  EXPECT_EQ(Update(7511).enabled, FALSE);

  // Without a key both lists are emptied.
  EXPECT_FALSE(m_pane->UpdateBenchmarkLists(settings, key, TRUE) &&
               m_pane->UpdateBenchmarkLists(settings, nullptr, FALSE));
  EXPECT_EQ(settings->GetBenchmarkList(1)->GetCount(), 0);
  EXPECT_FALSE(m_pane->UpdateBenchmarkLists(nullptr, key, FALSE));
}

// Command 7511 opens the benchmark dialog on the lists; what the user changed is kept and
// stored for the symbol.
TEST_F(TickPaneCommandsTest, BenchmarkDialogKeepsWhatTheUserChanged) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tickbenchdlg"));
  ASSERT_NO_FATAL_FAILURE(Open());
  CTickModeData* settings = m_pane->Settings();
  settings->SetShowBenchmark(true);
  ASSERT_TRUE(m_pane->UpdateBenchmarkLists(settings, m_pane->GetStockKey(), FALSE));
  const auto related = settings->GetBenchmarkList(1);
  ASSERT_GT(related->GetCount(), 0);
  // Every flag is switched on first, so an off flag after the dialog must come from the script.
  for (int i = 0; i < related->GetCount(); ++i) related->SetOn(i, TRUE);
  // With a single related symbol the script leaves its check mark alone, and the checks on the
  // flags are skipped.
  const bool several = related->GetCount() > 1;
  {
    win::CModalScript script([&](const win::ModalRequest& req) {
      // The script answers OK to whatever else may pop up besides the dialog, which is why the
      // number of requests is checked as at least one.
      if (req.kind != win::ModalKind::Dialog) return IDOK;
      CWnd* dlg = CWnd::FromHandle(req.window);
      auto* show = dynamic_cast<CButton*>(dlg->GetDlgItem(CBenchmarkListDlg::kShowCheck));
      auto* list = dynamic_cast<CCheckListBox*>(dlg->GetDlgItem(CBenchmarkListDlg::kSymbolList));
      if (!show || !list) return IDCANCEL;
      EXPECT_EQ(list->GetCount(), related->GetCount());
      show->SetCheck(BST_UNCHECKED);
      if (several) list->SetCheck(0, BST_UNCHECKED);
      return IDOK;
    });
    Command(7511);
    ASSERT_GE(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].resourceId, CBenchmarkListDlg::kTemplateId);
  }
  EXPECT_FALSE(settings->GetShowBenchmark());
  EXPECT_EQ(Update(7511).checked, 0);
  if (several) {
    EXPECT_FALSE(related->IsOn(0));
    CBenchmarkList kept(1);
    kept.LoadFromStock(m_pane->GetStockKey());
    ASSERT_GT(kept.GetCount(), 0);
    EXPECT_FALSE(kept.IsOn(0));
  }
  // Cancel changes nothing.
  win::CModalScript cancel;
  cancel.Push(IDCANCEL);
  Command(7511);
  EXPECT_FALSE(settings->GetShowBenchmark());
}

// The intraday chart's indicator stays when it suits the symbol's kind, else the choice kept for
// that kind, else the kind's default; what is chosen is kept for the kind.
TEST_F(TickPaneCommandsTest, IndicatorChoiceSuitsTheSymbolKind) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CStockKey* key = m_pane->GetStockKey();
  key->SetSymbolType(1);
  key->SetSubType(0);
  // The dialog object is not shown; it serves as the source of the arrangements allowed for a kind
  // and of its default.
  const CTickLayoutDlg table(0, 1, 0, 0);
  const std::vector<int> allowed = table.GetAllowedArrangements(1, 0);
  ASSERT_GE(allowed.size(), 2u);
  const std::string name = win::LoadStringText(39117);
  CTickModeData* settings = m_pane->Settings();
  int stored = 0;

  settings->SetInd(allowed[1]);
  EXPECT_TRUE(m_pane->SelectIndicatorForSymbol(settings, key));
  EXPECT_EQ(settings->GetInd(), allowed[1]);
  ASSERT_TRUE(fnSymbolTypeGetInt(key, name, &stored));
  EXPECT_EQ(stored, allowed[1]);

  constexpr int kNotAnArrangement = 9999;
  // An arrangement that suits no kind forces the fallback. The store still holds allowed[1] from
  // the step before, so that is what comes back.
  settings->SetInd(kNotAnArrangement);
  m_pane->SelectIndicatorForSymbol(settings, key);
  EXPECT_EQ(settings->GetInd(), allowed[1]) << "the kind's kept choice";

  // Now the kept choice is unusable too, which leaves the kind's default. That default must also
  // replace the 9999 in the store.
  fnSymbolTypeSetInt(key, name, kNotAnArrangement);
  settings->SetInd(kNotAnArrangement);
  m_pane->SelectIndicatorForSymbol(settings, key);
  EXPECT_EQ(settings->GetInd(), table.GetDefaultArrangement(1, 0));
  ASSERT_TRUE(fnSymbolTypeGetInt(key, name, &stored));
  EXPECT_EQ(stored, table.GetDefaultArrangement(1, 0));

  // The choice of the indicator dialog is kept for the kind too.
  int chosen = 0;
  win::CModalScript script([&](const win::ModalRequest& req) {
    CWnd* dlg = CWnd::FromHandle(req.window);
    auto* list = dlg ? dynamic_cast<CListBox*>(dlg->GetDlgItem(CTickLayoutDlg::kList)) : nullptr;
    if (!list || list->GetCount() < 2) return IDCANCEL;
    const int line = static_cast<int>(list->GetItemData(0)) == settings->GetInd() ? 1 : 0;
    list->SetCurSel(line);
    chosen = static_cast<int>(list->GetItemData(line));
    return IDOK;
  });
  Command(7512);
  ASSERT_NE(chosen, 0);
  ASSERT_TRUE(fnSymbolTypeGetInt(key, name, &stored));
  EXPECT_EQ(stored, chosen);
}

// Timer 1's rotation walks the tabs in order and wraps from the last to the first; a tab bar of
// one tab does not rotate.
TEST_F(TickPaneCommandsTest, RotationWalksTheTabsAndWraps) {
  m_pane->Settings()->SetRotatePaneID({3, 4, 30});
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(SlotClass(2), 3);
  // The rotation is called directly, so the test need not wait for the timer. From class 3 it goes
  // to 4; from 30, the last tab, it goes back to 3.
  m_pane->RotateChild();
  EXPECT_EQ(SlotClass(2), 4);
  m_pane->SelectSubchart(30);
  m_pane->RotateChild();
  EXPECT_EQ(SlotClass(2), 3) << "from the last tab to the first";
  m_pane->Settings()->SetRotatePaneID({3});
  m_pane->SetNeedUpdate();
  m_pane->RotateChild();
  EXPECT_EQ(SlotClass(2), 3);
}

// Commands 6204 and 6205 step through the pane's list; a locked symbol does not step.
TEST_F(TickPaneCommandsTest, SymbolSteppingFollowsTheList) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("tickstep"));
  CTickModeData* settings = m_pane->Settings();
  CListID ids(LIST_TYPE_IDS, "2330.TW,2317.TW");
  // The list is set before Open() so that the pane has both symbols when it loads. 2330.TW is
  // entry 0, so there is one step forward to take.
  settings->SetListID(&ids);
  ASSERT_NO_FATAL_FAILURE(Open());
  CStockList* list = m_pane->GetStockList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2);
  ASSERT_EQ(list->GetSymbolID(0, FALSE), "2330.TW");
  EXPECT_EQ(Update(6205).enabled, TRUE);
  Command(6205);
  std::string symbol;
  settings->GetSymbolID(symbol);
  EXPECT_EQ(symbol, list->GetSymbolID(1, FALSE));
  // The step loads another symbol, so the key is fetched again; a pointer kept from before the
  // command might no longer be valid.
  ASSERT_NE(m_pane->GetStockKey(), nullptr);
  std::string keyId;
  m_pane->GetStockKey()->GetID(keyId);
  EXPECT_EQ(keyId, symbol);
  Command(6204);
  settings->GetSymbolID(symbol);
  EXPECT_EQ(symbol, list->GetSymbolID(0, FALSE));
  settings->SetLockSymbol(1);
  EXPECT_EQ(Update(6205).enabled, FALSE);
  settings->SetLockSymbol(0);
}

}  // namespace
