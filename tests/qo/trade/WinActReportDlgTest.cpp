// The account-notice dialog: the cards it makes of the reports, the filters and their counts,
// the refresh timer, closing a card and purging it, delete-all, the notice menu, the sizing
// rules and the painted card.

#include <gtest/gtest.h>

#include <string>

#include "qo/base/AppLog.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/ActReportControl.h"
#include "qo/trade/ActReportItem.h"
#include "qo/trade/ActReportPaintManager.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Surface.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

// Drives the account-notice dialog with the messages the user and the toolkit would send, and
// checks what it keeps, shows, counts and passes to its owner. SetUp loads the resources first and
// then creates a recording owner window with the dialog on it. Add stores a notice but leaves the
// view dirty; Tick sends the timer message that refreshes the view; Paint makes the grid draw,
// after which each card knows the rectangle of its close icon. Tests that click therefore keep the
// order Add, Tick, Paint, click. Report builds the order behind a notice.
COrder Report(int flags, int side, const std::string& symbol = "2330") {
  COrder o;
  o.m_nReportFlags = flags;
  o.m_nSide = side;
  o.m_strSymbol = symbol;
  o.m_strAccountID = "9801-1234567";
  o.m_strOrderNo = "L0001";
  return o;
}

// Counts refreshes and then runs the real one, so the dialog behaves as usual. The count is
// complete only while the dialog calls RefreshView as a virtual method, from its timer handler
// too.
class CCountingNoticeDlg : public CWinActReportDlg {
 public:
  void RefreshView() override {
    ++refreshes;
    CWinActReportDlg::RefreshView();
  }
  // Compare it with a value taken at the start of the test, so that refreshes made while the
  // dialog is created do not matter.
  int refreshes = 0;
};

class WinActReportDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A failed ASSERT inside Load would only leave Load; this wrapper makes SetUp stop as well,
    // before a dialog is created without its resources.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    app.SetRegistryKey("Qozu");
    ASSERT_TRUE(owner.CreateTop(0, 0, 100, 100));
    ASSERT_TRUE(dlg.Create(CWinActReportDlg::IDD, &owner));
    dlg.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // ClosingHidesAndClearAllEmpties destroys the dialog itself, so there may be no window left
    // here. The dialog goes before its owner, and the resources are unloaded last.
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    owner.DestroyWindow();
    resources.Unload();
  }
  // SendMessage returns after the handler has run, so a test sees the refreshed view without
  // waiting for the real timer.
  void Tick() { dlg.SendMessage(WM_TIMER, CWinActReportDlg::kRefreshTimer, 0); }
  // Sends what a button sends its parent: the id in the low word and BN_CLICKED in the high word,
  // here with no control handle.
  void Click(int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::string Caption(int id) {
    std::string text;
    dlg.GetDlgItem(id)->GetWindowText(text);
    return text;
  }
  static std::string Res(UINT id) { return win::LoadStringText(id); }
  // Both lower texts start with a line break, because the stripping of that break is one of the
  // things checked.
  void Add(const COrder& o) { dlg.AddNotice(o, "title", "\nsecond", "\nthird", "09:30:01"); }
  // UpdateWindow has the paint message handled at once instead of leaving it in the queue, so the
  // cards' m_rcClose is set when this returns.
  void Paint() {
    dlg.GetGrid()->Invalidate(FALSE);
    dlg.GetGrid()->UpdateWindow();
  }
  // A click on the grid as the toolkit reports it.
  void GridClick(int row, CPoint pt) {
    CXTPReportRow* pRow = dlg.GetGrid()->GetRows()->GetAt(row);
    // A failure here leaves only GridClick; the calling test is marked as failed but runs on.
    ASSERT_NE(pRow, nullptr);
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = dlg.GetGrid()->GetSafeHwnd();
    nm.hdr.idFrom = CWinActReportDlg::kGridId;
    nm.hdr.code = NM_CLICK;
    nm.pRow = pRow;
    // The item has to be set: the dialog ignores a click notification that names none, as
    // ACardClickedElsewhereGoesToTheOwner checks.
    nm.pItem = pRow->GetRecord()->GetItem(0);
    nm.pColumn = dlg.GetGrid()->GetColumns()->GetAt(0);
    nm.pt = POINT{pt.x, pt.y};
    dlg.SendMessage(WM_NOTIFY, CWinActReportDlg::kGridId, reinterpret_cast<LPARAM>(&nm));
  }

  // Members are destroyed in reverse order, so the dialog object goes first, while its owner, the
  // application object and the resources still exist.
  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CRecordingWnd owner{"owner"};
  CCountingNoticeDlg dlg;
};

// Three reports take three paths: a deal, an order that is a futures spread, and a report that
// falls into no group. Added in that order, they are read back at index 2, 1 and 0.
TEST_F(WinActReportDlgTest, ANoticeTakesItsTextsAndItsLook) {
  COrder deal = Report(ACTREP_DEAL, NX_SIDE_BUY);
  Add(deal);
  COrder spread = Report(ACTREP_ORDER, NX_SIDE_SELL);
  spread.m_nTradeType = NX_TT_FUT_SPREAD;
  Add(spread);
  Add(Report(ACTREP_CANCEL, NX_SIDE_BUY, ""));
  ASSERT_EQ(dlg.GetNoticeCount(), 3);
  // Newest first.
  const ActReportNotice* other = dlg.GetNotice(0);
  const ActReportNotice* order = dlg.GetNotice(1);
  const ActReportNotice* buy = dlg.GetNotice(2);
  EXPECT_EQ(buy->m_strTitle, "title");
  EXPECT_EQ(buy->m_strText2, "second") << "the leading line break goes";
  EXPECT_EQ(buy->m_strText3, "third");
  EXPECT_EQ(buy->m_strTime, "09:30:01");
  EXPECT_EQ(buy->m_nGroup, 2);
  EXPECT_EQ(buy->m_nIconIndex, 3);
  EXPECT_EQ(buy->m_clrText, GetColor(70));
  EXPECT_EQ(buy->m_clrBack, GetColor(71));
  EXPECT_EQ(buy->m_clrTime, GetColor(74));
  // The model's card colours are its own, not the black of an unknown index.
  for (int i = 70; i <= 78; ++i) {
    // Index 74 is left out, so black stays allowed for the colour of the time.
    if (i != 74) {
      EXPECT_NE(GetColor(i), RGB(0, 0, 0)) << i;
    }
  }
  EXPECT_NE(GetColor(70), GetColor(72)) << "buys and sells differ";
  EXPECT_EQ(buy->m_order.m_strOrderNo, "L0001");
  EXPECT_FALSE(buy->m_bDeleted);
  EXPECT_EQ(order->m_strText2, "\nsecond") << "a spread's second text stays whole";
  EXPECT_EQ(order->m_nIconIndex, 2);
  // A report of no kind without a symbol: the close icon, white, one more character off.
  EXPECT_EQ(other->m_nGroup, 0);
  EXPECT_EQ(other->m_nIconIndex, 0);
  EXPECT_EQ(other->m_clrBack, RGB(255, 255, 255));
  EXPECT_EQ(other->m_clrText, RGB(0, 0, 0));
  // The text came in as "\nthird": two characters are gone here, against one for the deal.
  EXPECT_EQ(other->m_strText3, "hird");
  EXPECT_EQ(dlg.GetIconId(other->m_nIconIndex), 26252u);
  EXPECT_EQ(dlg.GetIconId(buy->m_nIconIndex), 26255u);
}

TEST_F(WinActReportDlgTest, FiltersShowTheirGroupAndCountAtOnce) {
  Add(Report(ACTREP_ORDER, NX_SIDE_BUY));
  Add(Report(ACTREP_DEAL, NX_SIDE_SELL));
  Add(Report(0, NX_SIDE_BUY));
  Tick();
  // A caption is the resource text, a space and the count. Here 1 and 1 add up to less than 3,
  // because the third report belongs to neither group.
  EXPECT_EQ(Caption(1101), Res(64650) + " 3");
  EXPECT_EQ(Caption(1102), Res(64651) + " 1");
  EXPECT_EQ(Caption(1103), Res(64652) + " 1");
  EXPECT_EQ(dlg.GetViewCount(), 3) << "the notice of no group only under the first filter";

  // A filter click rebuilds the view within the message itself, so no Tick is needed before the
  // checks.
  Click(1103);
  EXPECT_EQ(dlg.GetFilter(), 2);
  ASSERT_EQ(dlg.GetViewCount(), 1);
  EXPECT_EQ(dlg.GetViewNotice(0)->m_nGroup, 2);
  EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(1103))->GetCheck(), BST_CHECKED);
  EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(1101))->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(dlg.GetGrid()->GetRows()->GetCount(), 1);

  // Under the deals, a new order report is kept but not shown; its count is there.
  Add(Report(ACTREP_NEW, NX_SIDE_BUY));
  Tick();
  EXPECT_EQ(dlg.GetNoticeCount(), 4);
  EXPECT_EQ(dlg.GetViewCount(), 1);
  // ACTREP_NEW counts in the same group as ACTREP_ORDER: the count goes from 1 to 2 while the
  // deals stay on screen.
  EXPECT_EQ(Caption(1102), Res(64651) + " 2");
  Click(1102);
  EXPECT_EQ(dlg.GetViewCount(), 2);
  Click(1101);
  EXPECT_EQ(dlg.GetViewCount(), 4);
}

TEST_F(WinActReportDlgTest, ABurstOfNoticesCostsOneRefresh) {
  const int before = dlg.refreshes;
  for (int i = 0; i < 3; ++i) Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  EXPECT_TRUE(dlg.IsDirty());
  EXPECT_EQ(dlg.refreshes, before) << "nothing until the timer";
  Tick();
  // The second tick finds nothing dirty; if it refreshed all the same, the count would be before +
  // 2.
  Tick();
  EXPECT_EQ(dlg.refreshes, before + 1);
  EXPECT_FALSE(dlg.IsDirty());
  EXPECT_EQ(dlg.GetGrid()->GetRows()->GetCount(), 3);
  // The real timer does it too.
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  // Nobody calls Tick here: messages are pumped until the dialog's own timer has made the second
  // refresh.
  EXPECT_TRUE(PumpUntil([&] { return dlg.refreshes == before + 2; }));
  EXPECT_EQ(dlg.GetGrid()->GetRows()->GetCount(), 4);
}

TEST_F(WinActReportDlgTest, ThePaintedCard) {
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  Tick();
  Paint();
  CXTPReportRow* row = dlg.GetGrid()->GetRows()->GetAt(0);
  ASSERT_NE(row, nullptr);
  const CRect R = row->GetRect();
  EXPECT_EQ(R.Height(), CWinActReportDlg::ScaleByDpi(130));
  const ActReportNotice* card = dlg.GetNotice(0);
  // Only the row height goes through ScaleByDpi. The close rectangle is 16 by 16 plain pixels:
  // right - 25 to right - 9 and top + 9 to top + 25.
  EXPECT_EQ(card->m_rcClose, CRect(R.right - 25, R.top + 9, R.right - 9, R.top + 25));
  const win::CSurface& s = dlg.GetGrid()->GetSurface();
  EXPECT_EQ(s.GetPixel(R.left + 3, R.bottom - 4), GetColor(71)) << "the card's background";
  EXPECT_EQ(s.GetPixel(R.right - 25, R.top + 9), ActReportItem::IconColor(26252))
      << "the close icon";
  EXPECT_EQ(s.GetPixel(R.left + 12, R.bottom - 4 - 60), GetColor(71));
  // The card icon stands below the title's line, at the left.
  bool icon = false;
  // The icon's exact top is left open: the loop walks down one column, 20 pixels from the left,
  // for at most 60 rows and stops at the first pixel in the icon's colour.
  for (int y = R.top + 11; y < R.top + 11 + 60 && !icon; ++y)
    icon = s.GetPixel(R.left + 20, y) == ActReportItem::IconColor(26255);
  EXPECT_TRUE(icon);
}

// Deleting has two stages. The close icon marks the notice, which takes it out of the view and the
// counts; the next filter click removes it from the list.
TEST_F(WinActReportDlgTest, ClosingACardKeepsItUntilTheNextFilterClick) {
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  Tick();
  Paint();
  const CRect close = dlg.GetNotice(0)->m_rcClose;
  // Guards the click below: the centre of an empty rectangle would prove nothing about the icon.
  ASSERT_FALSE(close.IsRectEmpty());
  GridClick(0, close.CenterPoint());
  EXPECT_EQ(dlg.GetViewCount(), 0);
  EXPECT_EQ(dlg.GetGrid()->GetRows()->GetCount(), 0) << "an empty grid without a record";
  EXPECT_FALSE(dlg.GetGrid()->IsVirtualMode());
  EXPECT_EQ(Caption(1101), Res(64650)) << "the counts drop at once";
  EXPECT_EQ(Caption(1103), Res(64652));
  ASSERT_EQ(dlg.GetNoticeCount(), 1);
  EXPECT_TRUE(dlg.GetNotice(0)->m_bDeleted);
  EXPECT_EQ(owner.Count(1481), 0);
  // Clicking the selected filter again purges it.
  Click(1101);
  EXPECT_EQ(dlg.GetNoticeCount(), 0);
}

TEST_F(WinActReportDlgTest, ACardClickedElsewhereGoesToTheOwner) {
  Add(Report(ACTREP_ORDER, NX_SIDE_SELL));
  Tick();
  Paint();
  // The point lies on the card but off the close icon, which ends at top + 25 while the click is
  // at top + 50.
  GridClick(0, CPoint(60, dlg.GetGrid()->GetRows()->GetAt(0)->GetRect().top + 50));
  PumpPosted();
  ASSERT_EQ(owner.Count(1481), 1);
  EXPECT_EQ(owner.Last(1481)->wParam, 1u);
  // The message's lParam is looked up with FindNotice rather than used as a pointer directly.
  EXPECT_EQ(dlg.FindNotice(owner.Last(1481)->lParam), dlg.GetNotice(0));
  EXPECT_EQ(dlg.GetNoticeCount(), 1) << "the notice stays the dialog's";
  // A click that names no item is ignored.
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.idFrom = CWinActReportDlg::kGridId;
  nm.hdr.code = NM_CLICK;
  dlg.SendMessage(WM_NOTIFY, CWinActReportDlg::kGridId, reinterpret_cast<LPARAM>(&nm));
  PumpPosted();
  EXPECT_EQ(owner.Count(1481), 1);
}

// The mouse on the grid itself: the close icon's place as painted is where the click lands, for
// every row, and the rest of the card opens its order.
TEST_F(WinActReportDlgTest, MouseClicksOnTheGridCloseOrOpen) {
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  Add(Report(ACTREP_ORDER, NX_SIDE_SELL));
  Tick();
  Paint();
  ActReportControl* grid = dlg.GetGrid();
  auto mouse = [&](CPoint pt) {
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpPosted();
  };
  // The newest card, the order, is row 0, so this is the deal. The pointer may be read after the
  // click, since closing only marks the notice.
  const ActReportNotice* older = dlg.GetViewNotice(1);
  const CRect close = older->m_rcClose;
  // Makes sure the rectangle belongs to the second row; a rectangle relative to its own card would
  // send the click to the first one.
  ASSERT_EQ(close.top, grid->GetRows()->GetAt(1)->GetRect().top + 9);
  mouse(close.CenterPoint());
  EXPECT_TRUE(older->m_bDeleted) << "the second row's close icon closes the second card";
  ASSERT_EQ(dlg.GetViewCount(), 1);
  EXPECT_FALSE(dlg.GetViewNotice(0)->m_bDeleted);
  EXPECT_EQ(owner.Count(1481), 0);

  // The remaining card has moved up to row 0, so the grid is drawn again before its place is used.
  Paint();
  const CRect row = grid->GetRows()->GetAt(0)->GetRect();
  mouse(CPoint(row.left + 60, row.top + 60));
  ASSERT_EQ(owner.Count(1481), 1);
  EXPECT_EQ(dlg.FindNotice(owner.Last(1481)->lParam), dlg.GetViewNotice(0));
  EXPECT_EQ(dlg.GetViewCount(), 1);
}

// Eight cards with row 3 on top. Closing card 3 moves the top to 2; closing card 4, which lies
// below the new top, leaves it at 2; 8 - 2 leaves 6 cards.
TEST_F(WinActReportDlgTest, TheTopRowStaysNearAClosedCard) {
  for (int i = 0; i < 8; ++i) Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  Tick();
  ActReportControl* grid = dlg.GetGrid();
  grid->SetTopRow(3);
  ASSERT_EQ(grid->GetTopRowIndex(), 3);
  Paint();
  // Closing the card on top moves the top one row up.
  dlg.OnCardClick(3, dlg.GetViewNotice(3)->m_rcClose.CenterPoint());
  EXPECT_EQ(grid->GetTopRowIndex(), 2);
  // Closing one below the top keeps the top.
  Paint();
  dlg.OnCardClick(4, dlg.GetViewNotice(4)->m_rcClose.CenterPoint());
  EXPECT_EQ(grid->GetTopRowIndex(), 2);
  EXPECT_EQ(dlg.GetViewCount(), 6);
}

TEST_F(WinActReportDlgTest, DeleteAllAsksFirst) {
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  Add(Report(ACTREP_ORDER, NX_SIDE_BUY));
  win::CModalScript script;
  // The answer has to be queued before the click, because Click returns only after the question
  // has been answered.
  script.Push(IDCANCEL);
  Click(1105);
  EXPECT_EQ(dlg.GetNoticeCount(), 2) << "Cancel keeps every card";
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, Res(64655));
  script.Push(IDOK);
  Click(1105);
  EXPECT_EQ(dlg.GetNoticeCount(), 0);
  EXPECT_EQ(dlg.GetViewCount(), 0);
  EXPECT_EQ(Caption(1101), Res(64650));
}

TEST_F(WinActReportDlgTest, TheMenuSwitchesTheNoticeKinds) {
  CLoginInfo* login = GetLoginInfo();
  // With 0xA here and 1 below, orders show as on and deals as off. Switching orders off clears bit
  // 0x2 (0xA to 0x8) and sets the second value to 0; switching deals on sets the bit again and
  // makes the second value 2.
  login->SetLoginInfoInt19(0xA);
  login->SetLoginInfoInt20(1);
  CMenu& menu = dlg.GetMenuButton().GetMenu();
  win::CModalScript script;
  // Opening shows the kinds that are on; cancelling changes nothing.
  script.Push(0);
  Click(1104);
  EXPECT_TRUE(menu.GetMenuState(CWinActReportDlg::kMenuOrders, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(menu.GetMenuState(CWinActReportDlg::kMenuDeals, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(login->GetLoginInfoInt20(), 1);
  // Orders off while deals are off: the notices flip off.
  script.Push(CWinActReportDlg::kMenuOrders);
  Click(1104);
  EXPECT_EQ(login->GetLoginInfoInt19(), 0x8);
  EXPECT_EQ(login->GetLoginInfoInt20(), 0);
  // The default of -1 makes the check fail when the setting was never written.
  EXPECT_EQ(app.GetProfileInt("Settings", "ActReportAuto", -1), 0x8);
  EXPECT_EQ(app.GetProfileInt("Settings", "ActReportWarn", -1), 0);
  // With the notices off neither item is checked; turning deals on turns the notices on.
  script.Push(CWinActReportDlg::kMenuDeals);
  Click(1104);
  // The check marks date from the opening of the menu, before the choice was applied, so they
  // still show the notices as off.
  EXPECT_FALSE(menu.GetMenuState(CWinActReportDlg::kMenuOrders, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(login->GetLoginInfoInt19(), 0xA);
  EXPECT_EQ(login->GetLoginInfoInt20(), 2);
  EXPECT_EQ(app.GetProfileInt("Settings", "ActReportWarn", -1), 2);
}

TEST_F(WinActReportDlgTest, OnlyTheHeightChangesAndNotBelow235) {
  CRect rc;
  dlg.GetWindowRect(&rc);
  MINMAXINFO info{};
  dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // Equal smallest and largest track widths are what keep the width fixed.
  EXPECT_EQ(info.ptMinTrackSize.x, rc.Width());
  EXPECT_EQ(info.ptMaxTrackSize.x, rc.Width());
  RECT bottom{10, 10, 300, 110};
  dlg.SendMessage(WM_SIZING, 6, reinterpret_cast<LPARAM>(&bottom));  // the bottom edge
  // The rectangle is 100 high, from 10 to 110. Dragging the bottom edge moves the bottom to 10 +
  // 235; dragging the top edge, below, moves the top to 110 - 235 instead. A height of 390 is left
  // alone.
  EXPECT_EQ(bottom.bottom, 245);
  RECT top{10, 10, 300, 110};
  dlg.SendMessage(WM_SIZING, 3, reinterpret_cast<LPARAM>(&top));  // the top edge
  EXPECT_EQ(top.top, 110 - 235);
  RECT tall{10, 10, 300, 400};
  dlg.SendMessage(WM_SIZING, 6, reinterpret_cast<LPARAM>(&tall));
  EXPECT_EQ(tall.bottom, 400);

  // A taller dialog: the grid spans down to 10 pixels above the client bottom.
  dlg.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height() + 100);
  CRect client, grid;
  dlg.GetClientRect(&client);
  dlg.GetGrid()->GetWindowRect(&grid);
  dlg.ScreenToClient(&grid);
  EXPECT_EQ(grid.bottom, client.bottom - 10);
  CRect button;
  dlg.GetDlgItem(1101)->GetWindowRect(&button);
  dlg.ScreenToClient(&button);
  EXPECT_EQ(grid.top, button.bottom + 5);
}

TEST_F(WinActReportDlgTest, ClosingHidesAndClearAllEmpties) {
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  dlg.SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.GetNoticeCount(), 1) << "closing keeps the cards";
  dlg.ClearAll();
  EXPECT_EQ(dlg.GetNoticeCount(), 0);
  EXPECT_EQ(dlg.GetGrid()->GetRows()->GetCount(), 0);
  // Destroyed with cards in it: they go with it.
  Add(Report(ACTREP_DEAL, NX_SIDE_BUY));
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.GetNoticeCount(), 0);
  EXPECT_EQ(dlg.GetGrid(), nullptr);
}

}  // namespace
