/*
 * Drives a base pane and a recording test pane through real page windows and checks the messages,
 * texts, menus and settings that come out. The plain tests call static helpers or a pane with no
 * window, while the fixture tests first call Open to build a page, then AddPane to put a recording
 * pane into a frame. Mode, sync group and settings are set on the frame's record, and rotation,
 * lock and system flags on the document's page set, so a test steers a pane through the state it
 * reads rather than through the pane itself. Sent messages arrive synchronously, which is why
 * results are checked straight after a call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PaneFrameFixture.h"
#include "feed/Fields.h"
#include "qo/app/qoApp.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneWnd.h"
#include "qo/pane/UnassignedPane.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/DrawRecorder.h"
#include "win/Menu.h"

using namespace pagewnd_test;

namespace {

// A pane that records its paint phases and the symbols and lists it is given.
class CTestPane : public CPaneWnd {
 public:
  // The three paint overrides only log their names and draw nothing, so the order of the entries
  // is the order in which the base pane calls them.
  void OnPrePaint(CDC*) override { phases.push_back("pre"); }
  void OnDraw(CDC*) override { phases.push_back("draw"); }
  void OnPostPaint(CDC*) override { phases.push_back("post"); }
  int GetSymbolText(std::string* pText) override {
    *pText = symbol;
    // An empty symbol is still written to the caller's string, and 0 tells the caller that there
    // is none.
    return symbol.empty() ? 0 : 1;
  }
  // The list is borrowed: tests point it at a list of their own and the pane does not delete it.
  CStockList* GetStockList() override { return list; }
  // Two answers: the return value says whether this pane judges symbols at all, and pResult
  // whether it takes this one. With accepted set to "2330", the text "1101" returns 1 with a
  // result of 0; with accepted empty the return is 0, as in the base pane.
  int ResolveSymbol(const std::string& text, int* pResult) override {
    *pResult = text == accepted ? 1 : 0;
    return !accepted.empty();
  }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // The text is copied into a string here, so the sender's buffer only has to last for the call.
    if (message == QOM_SYMBOL_TEXT) received.push_back(reinterpret_cast<const char*>(wParam));
    // Only the pointer is kept. Tests may compare it or count entries, but should not read through
    // it once the sender's list may be gone.
    if (message == QOM_SYMBOL_LIST) lists.push_back(reinterpret_cast<CListID*>(wParam));
    if (message == kNotice) ++notices;
    // Recording comes first and the base still handles the message, so the log does not alter what
    // the pane does or returns.
    return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
  static constexpr UINT kNotice = 0x7F01;
  std::vector<std::string> phases;
  std::vector<std::string> received;
  std::vector<CListID*> lists;
  std::string symbol;
  std::string accepted;
  CStockList* list = nullptr;
  int notices = 0;
};

// Page fixture whose document and view pointers stay null until a test calls Open. Neither pointer
// is owned here.
class PaneWndTest : public PageWindowTest {
 protected:
  // The global hub pointer is cleared here as well as in the test that sets it, because an ASSERT
  // can end that test early and the next one must not start with a pointer to a hub that was local
  // to it.
  void TearDown() override {
    PageWindowTest::TearDown();
    g_pStockMgr = nullptr;
  }
  // A page of nPanes areas side by side.
  void Open(int nPanes, int nRotate = 0) {
    auto set = MakeSet(1);
    set->m_nRotate = nRotate;
    m_pDoc = OpenPage(*set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    // The page starts with one pane, so only the extra ones are split off: Open(3) sends two split
    // commands. The count can be checked at once because SendMessage returns after the split is
    // done.
    for (int i = 1; i < nPanes; ++i) m_pView->SendMessage(WM_COMMAND, ID_PAGE_SPLIT_VERT, 0);
    ASSERT_EQ(m_pView->GetPaneCount(), nPanes);
  }
  // A pane of the type as the current pane of frame i, made by the frame.
  template <class T = CTestPane>
  T* AddPane(int nFrame) {
    // The returned pointer is good only while the pane stays in its frame; resetting the frame
    // destroys the pane's window.
    T* pane = PutPaneInFrame<T>(m_pView->GetPaneFrame(nFrame));
    EXPECT_NE(pane, nullptr);
    return pane;
  }
  // Asks the frame afresh on each call, so the answer is the record that is current at that
  // moment.
  CPaneRecord* Record(int nFrame) const {
    return m_pView->GetPaneFrame(nFrame)->GetCurrentRecord();
  }

  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
};

TEST(PaneWnd, PaneTypeTable) {
  // Valid types run from 0 to 16, so -1 and 17 are the nearest values outside on either side. Type
  // 0 is a real entry, the unassigned pane, and not an error value.
  EXPECT_EQ(CPaneWnd::GetPaneClass(-1), nullptr);
  EXPECT_EQ(CPaneWnd::GetPaneClass(17), nullptr);
  EXPECT_EQ(CPaneWnd::GetPaneClass(0), RUNTIME_CLASS(CUnassignedPaneWnd));
  EXPECT_STREQ(CPaneWnd::GetPaneClassName(5), "ZAVPaneWnd");
  EXPECT_STREQ(CPaneWnd::GetPaneClassName(16), "CEffectPaneWnd");
  // Both the base and the unassigned pane are creatable by class name.
  for (const char* name : {"CPaneWnd", "CUnassignedPaneWnd"}) {
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
    // The downcast gives null both when no object was created and when its class is not a pane, so
    // this one check covers both failures.
    EXPECT_NE(DYNAMIC_DOWNCAST(CPaneWnd, object.get()), nullptr) << name;
  }
}

TEST(PaneWnd, JoinAndFormatSymbolLinks) {
  struct Case {
    std::string symbol, list, expected;
  };
  // The list is appended behind a bar only when both parts exist. A list without a symbol gives an
  // empty text, not "|L1".
  for (const Case& c :
       std::vector<Case>{{"AB", "", "AB"}, {"AB", "L1", "AB|L1"}, {"", "L1", ""}, {"", "", ""}})
    EXPECT_EQ(CPaneWnd::JoinSymbolList(c.symbol, c.list), c.expected) << c.symbol << "," << c.list;

  EXPECT_EQ(CPaneWnd::FormatSymbolLink(nullptr, "L1", 1, 0), "");
  CStockKey key("2330", 1, 0);
  // The last argument asks for special lists to be left out. Type 1 is not special, so its list
  // stays even with the flag set.
  EXPECT_EQ(CPaneWnd::FormatSymbolLink(&key, "L1", 1, 1), "2330|L1");
  // A special list (type 5) is left out only when asked.
  EXPECT_EQ(CPaneWnd::FormatSymbolLink(&key, "L1", 5, 1), "2330");
  EXPECT_EQ(CPaneWnd::FormatSymbolLink(&key, "L1", 5, 0), "2330|L1");
}

TEST(PaneWnd, SuspendedPaneStaysOff) {
  CPaneWnd pane;
  EXPECT_EQ(pane.IsUpdatePending(), 0);
  // An update is made pending first, so that suspending has something to drop. Suspending clears
  // the pending update and also makes later requests have no effect.
  pane.SetNeedUpdate();
  EXPECT_EQ(pane.IsUpdatePending(), 1);
  EXPECT_EQ(pane.SuspendUpdates(), 1);
  EXPECT_EQ(pane.IsUpdatePending(), 0);
  pane.SetNeedUpdate();
  EXPECT_EQ(pane.IsUpdatePending(), 0);
}

TEST(PaneWnd, BaseAnswersOfTheProtocol) {
  CPaneWnd pane;
  // The value is set to -7 before each call because no answer here is -7; a call that forgot to
  // write its output would be noticed. Without the reset, the 1 left by one call could pass for
  // the answer of the next.
  int value = -7;
  EXPECT_EQ(pane.GetPrintScale(&value), 0);
  EXPECT_EQ(value, 1);
  value = -7;
  EXPECT_EQ(pane.HandleTypedKey('A', &value), 0);
  EXPECT_EQ(value, 1);
  value = -7;
  EXPECT_EQ(pane.ResolveSymbol("2330", &value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(pane.CanEditSettings(1), 1);
  EXPECT_EQ(pane.CanEditSettings(0), 0);
  EXPECT_EQ(pane.PreparePrint(1, 0, 0, 0, 0, 0, 0), 1);
  // Outside a frame there is no record: no symbol is accepted and the title is the unassigned.
  EXPECT_EQ(pane.AcceptSymbol("2330"), 0);
  EXPECT_EQ(pane.GetPaneRecord(), nullptr);
  EXPECT_EQ(pane.GetPaneMode(), 0);
  std::string link = "x";
  EXPECT_EQ(pane.GetSymbolLinkText(&link), 0);
  // Key messages go to the pane only with a drawing tool in use.
  MSG msg{};
  msg.message = WM_CHAR;
  EXPECT_EQ(pane.WantsKeyMessage(&msg), 0);
  pane.SetShown(3);
  EXPECT_EQ(pane.GetShown(), 3);
}

TEST(PaneWnd, PriceRecordForTheOrderEntry) {
  // No key: empty symbol and price 0.
  PanePriceRecord none = CPaneWnd::MakePriceRecord(nullptr);
  EXPECT_STREQ(none.szSymbol, "");
  EXPECT_EQ(none.dPrice, 0.0);

  // The price is scaled by the key's own decimal places.
  struct Case {
    int decimals;
    int32_t last;  // field 48; FIELD_NO_VALUE: missing
    int32_t ref;   // field 6
    double price;
  };
  // Field 48 wins when it is present, otherwise field 6 is used, and the integer is divided by ten
  // to the power of the decimals. With 2 decimals, 5230 gives 52.30 although field 6 holds 100;
  // with field 48 missing, 5000 gives 50.0.
  for (const Case& c : std::vector<Case>{{2, 5230, 100, 52.30},
                                         {2, FIELD_NO_VALUE, 5000, 50.0},
                                         {1, FIELD_NO_VALUE, 100, 10.0},
                                         {0, 12345, 0, 12345.0},
                                         {3, 12345, 0, 12.345}}) {
    CStockKey key("2330", 1, 0);
    key.SetDecimalPt(c.decimals);
    key.SetField(6, c.ref);
    // The missing case leaves the field unset instead of storing the marker, so the key itself has
    // to report it as missing.
    if (c.last != FIELD_NO_VALUE) key.SetField(48, c.last);
    PanePriceRecord priced = CPaneWnd::MakePriceRecord(&key);
    EXPECT_STREQ(priced.szSymbol, "2330");
    // The comparison allows for rounding, since a price such as 12.345 has no exact binary form.
    EXPECT_DOUBLE_EQ(priced.dPrice, c.price) << c.decimals << " " << c.last;
  }
  // Neither price: 0, not the missing-value marker.
  CStockKey empty("1101", 1, 0);
  EXPECT_EQ(CPaneWnd::MakePriceRecord(&empty).dPrice, 0.0);
}

// The items a menu holds, in order (0 for a separator).
std::vector<UINT> Items(const CMenu& menu) {
  std::vector<UINT> ids;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(i));
  return ids;
}

TEST(PaneWnd, AccountItemsLeaveNoDoubledSeparator) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // Zeros stand for separators. Items 6113, 6114, 6116 and 6124 go, which leaves two separators
  // side by side before 6115 and again before 6200; each pair must shrink to one.
  for (UINT id : {6100u, 0u, 6113u, 0u, 6114u, 6115u, 0u, 6116u, 0u, 6124u, 6200u}) {
    if (id == 0)
      menu.AppendMenu(MF_SEPARATOR);
    else
      menu.AppendMenu(MF_STRING, id, "x");
  }
  CPaneWnd::TrimAccountItems(&menu);
  EXPECT_EQ(Items(menu), (std::vector<UINT>{6100, 0, 6115, 0, 6200}));
}

TEST_F(PaneWndTest, ContextMenuOffersOnlyTheProgramsPaneTypes) {
  Open(1);
  CTestPane* pane = AddPane(0);
  for (int product : {0, 1, 2, 3}) {
    // The product mode is not passed to PreparePaneMenu, so it has to come from the application
    // object that exists during the call. Each round makes a new one and drops it before the next.
    CqoApp app;
    app.SetProductMode(product);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (int type = 1; type <= 16; ++type) menu.AppendMenu(MF_STRING, ID_PANE_MENU + type, "t");
    pane->PreparePaneMenu(&menu);
    const std::vector<UINT> ids = Items(menu);
    auto has = [&](int type) {
      return std::find(ids.begin(), ids.end(), ID_PANE_MENU + type) != ids.end();
    };
    EXPECT_FALSE(has(16)) << product;
    EXPECT_EQ(has(14), product == 1 || product == 2) << product;
    // Sixteen items go in. Type 16 is removed for each of these products, leaving 15, and type 14
    // stays only for products 1 and 2, so the others end with 14. The size check shows that
    // nothing else was removed.
    EXPECT_EQ(ids.size(), has(14) ? 15u : 14u) << product;
  }
}

TEST_F(PaneWndTest, RightButtonSwallowedWhileThePageRotates) {
  Open(1, 1);
  CTestPane* pane = AddPane(0);
  MSG msg{};
  msg.hwnd = pane->GetSafeHwnd();
  for (UINT message : {WM_CONTEXTMENU, WM_RBUTTONDOWN, WM_RBUTTONUP}) {
    msg.message = message;
    EXPECT_TRUE(pane->PreTranslateMessage(&msg)) << message;
  }
  // Other messages pass, and so do right-button ones once the page stops rotating.
  msg.message = WM_LBUTTONDOWN;
  EXPECT_FALSE(pane->PreTranslateMessage(&msg));
  // The flag is changed on the live page set after the pane was made, so the pane must look it up
  // for each message and not remember it.
  m_pDoc->GetPageSet()->m_nRotate = 0;
  msg.message = WM_RBUTTONDOWN;
  EXPECT_FALSE(pane->PreTranslateMessage(&msg));
}

TEST_F(PaneWndTest, RightButtonSwallowedOutsideAFrame) {
  // A plain window as parent means that the pane finds no frame above it, and so no page to ask
  // about rotation.
  CRecordingWnd parent;
  ASSERT_TRUE(parent.CreateTop(0, 0, 100, 100));
  auto* pane = new CTestPane;
  ASSERT_TRUE(
      pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 100));
  MSG msg{};
  msg.message = WM_RBUTTONUP;
  EXPECT_TRUE(pane->PreTranslateMessage(&msg));
  // With no frame to say otherwise, the pane counts as shown.
  EXPECT_EQ(pane->IsShownPane(), 1);
  parent.DestroyWindow();
}

TEST_F(PaneWndTest, PaintsInThreePhases) {
  Open(1);
  CTestPane* pane = AddPane(0);
  // Creating the pane may already have painted it, so the log is emptied to leave just the paint
  // forced below.
  pane->phases.clear();
  // UpdateWindow paints at once, but only if some area is invalid, so the pane is invalidated
  // first.
  pane->Invalidate();
  pane->UpdateWindow();
  EXPECT_EQ(pane->phases, (std::vector<std::string>{"pre", "draw", "post"}));
}

TEST_F(PaneWndTest, RegistersWithTheMarketDataHubWhileItExists) {
  CStockMgr hub;
  // The hub is put in place before the page and pane are made, so that the pane can register with
  // it when its window is created.
  g_pStockMgr = &hub;
  Open(1);
  CTestPane* pane = AddPane(0);
  // The handle is saved now because the pane must not be used after the frame has replaced it.
  const HWND hwnd = pane->GetSafeHwnd();
  hub.SendNotifyWndMsg(CTestPane::kNotice, 0, 0);
  EXPECT_EQ(pane->notices, 1);
  // The frame replaces the pane.
  m_pView->GetPaneFrame(0)->ResetToUnassigned();
  ASSERT_FALSE(::IsWindow(hwnd));
  // Gone from the list with its window.
  EXPECT_FALSE(hub.RemoveNotifyWnd(hwnd));
  // The hub is local to this test while the page is torn down later, so the global must be null
  // before the hub goes out of scope.
  g_pStockMgr = nullptr;
}

TEST_F(PaneWndTest, SettingsComeFromThePaneRecord) {
  Open(1);
  CPaneRecord* record = Record(0);
  // Mode and settings are put on the record before the pane is placed in the frame. The pane later
  // reports the same record, so the record is not replaced when the pane arrives.
  record->SetMode(10);
  CModeData* settings = record->CreateModeData(10);
  ASSERT_NE(settings, nullptr);
  CTestPane* pane = AddPane(0);
  EXPECT_EQ(pane->GetPaneRecord(), record);
  EXPECT_EQ(pane->GetPaneMode(), 10);
  // Pointers are compared: the pane hands out the record's own settings object, and a change made
  // through it reaches the record.
  EXPECT_EQ(pane->GetCurrentModeData(), settings);
  EXPECT_EQ(pane->GetModeData(10), settings);
  // No settings were made for mode 4, and asking for them gives null instead of creating them.
  EXPECT_EQ(pane->GetModeData(4), nullptr);
  EXPECT_EQ(pane->IsShownPane(), 1);
  // Titles: the pane type's name, the unassigned title for mode 0.
  EXPECT_EQ(pane->GetTitle(0), win::LoadStringText(36011));
  // Guards the check above, which would also pass if both sides were empty.
  EXPECT_FALSE(pane->GetTitle(0).empty());
  record->SetMode(0);
  EXPECT_EQ(pane->GetTitle(0), win::LoadStringText(58450));
  // The page's lock is the page set's.
  EXPECT_EQ(pane->GetPageLock(), 0);
  m_pDoc->GetPageSet()->m_nLock = 1;
  EXPECT_EQ(pane->GetPageLock(), 1);
}

TEST_F(PaneWndTest, ToolsCommandFollowsThePaneType) {
  Open(1);
  CPaneRecord* record = Record(0);
  CTestPane* pane = AddPane(0);
  struct Case {
    int mode;
    int enabled;
  };
  for (const Case& c : std::vector<Case>{
           {1, 1}, {2, 0}, {4, 1}, {5, 0}, {10, 1}, {13, 0}, {14, 1}, {15, 0}, {16, 1}}) {
    record->SetMode(c.mode);
    // Settings are made for each mode in turn, so the command's state is asked of a pane whose
    // record has settings to match its mode.
    record->CreateModeData(c.mode);
    EXPECT_EQ(State(pane, ID_PANE_SHOW_TOOLS).enabled, c.enabled) << c.mode;
  }
  // Pane type commands: only on a page set that is neither system nor locked.
  EXPECT_EQ(State(pane, ID_PANE_MENU + 4).enabled, 1);
  m_pDoc->GetPageSet()->m_nSystem = 1;
  EXPECT_EQ(State(pane, ID_PANE_MENU + 4).enabled, 0);
}

TEST_F(PaneWndTest, SymbolsAndListsGoToTheSyncGroup) {
  Open(3);
  CTestPane* panes[3] = {AddPane(0), AddPane(1), AddPane(2)};
  for (int i = 0; i < 3; ++i) Record(i)->SetMode(4);
  // Panes 0 and 1 share group 2, while -1 puts pane 2 in no group.
  Record(0)->SetSyncID(2);
  Record(1)->SetSyncID(2);
  Record(2)->SetSyncID(-1);

  // The source is not told again; a pane outside the group is not told at all.
  ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(0)));
  EXPECT_EQ(panes[0]->BroadcastSymbol("2330", FALSE, TRUE, std::string(), -1), 1);
  EXPECT_EQ(panes[1]->received, std::vector<std::string>{"2330"});
  EXPECT_TRUE(panes[0]->received.empty());
  EXPECT_TRUE(panes[2]->received.empty());
  EXPECT_EQ(panes[0]->BroadcastSymbol("", FALSE, TRUE, std::string(), -1), 0);

  // A published empty text stays home.
  panes[1]->received.clear();
  panes[0]->PublishSymbol("");
  EXPECT_TRUE(panes[1]->received.empty());
  panes[0]->PublishSymbol("1101");
  EXPECT_EQ(panes[1]->received, std::vector<std::string>{"1101"});

  // List changes: message 1538 to the group only; nothing without a group.
  Record(0)->CreateModeData(4);
  EXPECT_EQ(panes[0]->NotifyListChange(), 1);
  EXPECT_EQ(panes[1]->lists.size(), 1u);
  EXPECT_TRUE(panes[2]->lists.empty());
  // A pane without a group reports 0, and the count for pane 1 stays at 1 from the earlier call.
  EXPECT_EQ(panes[2]->NotifyListChange(), 0);
  EXPECT_EQ(panes[1]->lists.size(), 1u);

  // The link text is the pane's symbol.
  std::string link;
  panes[2]->symbol = "2330";
  EXPECT_EQ(panes[2]->GetSymbolLinkText(&link), 1);
  EXPECT_EQ(link, "2330");
}

TEST_F(PaneWndTest, PageViewHandsAListToTheOtherPanesOfTheGroup) {
  Open(3);
  CTestPane* panes[3] = {AddPane(0), AddPane(1), AddPane(2)};
  Record(0)->SetSyncID(1);
  Record(1)->SetSyncID(1);
  Record(2)->SetSyncID(2);
  CListID list(1, "ID_1");
  EXPECT_EQ(m_pView->NotifyPanesInGroup(panes[0], 1, &list), 1);
  // The address is compared, so the receiver gets the sender's own list object, which has to live
  // until the call returns.
  EXPECT_EQ(panes[1]->lists, std::vector<CListID*>{&list});
  EXPECT_TRUE(panes[0]->lists.empty());
  EXPECT_TRUE(panes[2]->lists.empty());
  // No group: nobody.
  EXPECT_EQ(m_pView->NotifyPanesInGroup(panes[0], -1, &list), 0);
  EXPECT_EQ(panes[1]->lists.size(), 1u);
  // Without a source every pane of the group hears it.
  EXPECT_EQ(m_pView->NotifyPanesInGroup(nullptr, 2, &list), 1);
  EXPECT_EQ(panes[2]->lists, std::vector<CListID*>{&list});
}

TEST_F(PaneWndTest, ActivePaneOutsideTheGroupGetsTheSymbolWhenItTakesIt) {
  Open(2);
  CTestPane* source = AddPane(0);
  CTestPane* active = AddPane(1);
  Record(0)->SetSyncID(1);
  Record(1)->SetSyncID(-1);
  ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(1)));
  active->accepted = "2330";
  // The group has no other member, so only the active pane could receive anything. The result is 1
  // although "1101" is refused, so it does not tell whether a pane took the symbol.
  EXPECT_EQ(source->BroadcastSymbol("1101", FALSE, TRUE, std::string(), -1), 1);
  EXPECT_TRUE(active->received.empty());
  EXPECT_EQ(source->BroadcastSymbol("2330", FALSE, TRUE, std::string(), -1), 1);
  EXPECT_EQ(active->received, std::vector<std::string>{"2330"});
}

TEST_F(PaneWndTest, PaneTypeRequestOnlyForTheActiveUnassignedPane) {
  Open(2);
  CTestPane* first = AddPane(0);
  CTestPane* second = AddPane(1);
  // No application object: its initialisation is not ready.
  ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(0)));
  // The request needs an application object, the active frame, mode 0 and a page set that does not
  // rotate. Each step below breaks one of these and keeps the others, so that a refusal has a
  // single cause.
  EXPECT_FALSE(first->CanRequestPaneType());
  CqoApp app;
  EXPECT_TRUE(first->CanRequestPaneType());
  // Not the active frame.
  EXPECT_FALSE(second->CanRequestPaneType());
  // A typed pane.
  Record(0)->SetMode(10);
  EXPECT_FALSE(first->CanRequestPaneType());
  // Sent while the pane still has a type, so the double click must not lead to a request.
  first->SendMessage(WM_LBUTTONDBLCLK, 0, 0);
  // Back to mode 0, which leaves rotation as the only reason for the next refusal.
  Record(0)->SetMode(0);
  // A rotating page set.
  m_pDoc->GetPageSet()->m_nRotate = 1;
  EXPECT_FALSE(first->CanRequestPaneType());
}

TEST_F(PaneWndTest, SymbolPageCommandsOpenThePanesLinkText) {
  Open(1);
  CTestPane* pane = AddPane(0);
  CPaneFrame* frame = m_pView->GetPaneFrame(0);
  // A user list the pane shows, and a list without an id.
  CQOSymbolListMgr lists;
  ASSERT_TRUE(lists.AddSymbolList("L1", LIST_TYPE_USER, "Mine", "", 0));
  CListID user(LIST_TYPE_USER, "L1");
  CStockList shown;
  ASSERT_TRUE(shown.Setup(nullptr, &lists, &user, nullptr, 0));
  CListID ids(LIST_TYPE_IDS, "");
  CStockList blank;
  ASSERT_TRUE(blank.Setup(nullptr, &lists, &ids, nullptr, 0));

  // No symbol: nothing opens.
  frame->SendMessage(WM_COMMAND, ID_PANE_OPEN_LINK, 0);
  EXPECT_TRUE(m_pFrame->pages.empty());

  // The old text shows that the string is emptied even when the answer is 0.
  std::string text = "x";
  EXPECT_EQ(pane->GetListText(&text), 0) << "no list";
  EXPECT_EQ(text, "");
  pane->list = &blank;
  EXPECT_EQ(pane->GetListText(&text), 0) << "a list without an id";
  pane->symbol = "2330.TW";
  frame->SendMessage(WM_COMMAND, ID_PANE_OPEN_LINK, 0);
  pane->list = &shown;
  EXPECT_EQ(pane->GetListText(&text), 1);
  EXPECT_EQ(text, "1,L1");
  frame->SendMessage(WM_COMMAND, ID_PANE_OPEN_LINK2, 0);
  frame->SendMessage(WM_COMMAND, ID_PANE_OPEN_LINK, 0);
  // The blank list adds nothing, so the first page opens with the symbol alone. The user list's
  // text "1,L1" is then joined behind a bar. The number with each page tells the two commands
  // apart: 1 for ID_PANE_OPEN_LINK and 0 for ID_PANE_OPEN_LINK2.
  EXPECT_EQ(m_pFrame->pages, (std::vector<std::pair<std::string, int>>{
                                 {"2330.TW", 1}, {"2330.TW|1,L1", 0}, {"2330.TW|1,L1", 1}}));
}

}  // namespace
