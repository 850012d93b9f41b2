// The mini quote window: its frame rules, caption text, fade and placement as tables; the window
// on the simulated market under a frame manager stand-in with a mini-mode window: the chart
// strip, the symbol, the hover fade, the close button, F5 and 1541, data notices, the alert
// icon's registration, and the order hand-off's answers.

#include "qo/quicktrade/MiniQuoteDlg.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "MiniQuoteTradeSideDouble.h"
#include "ProductListMarket.h"
#include "feed/Messages.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/MKTabContainerWnd.h"
#include "qo/quicktrade/MKTickQuoteWnd.h"
#include "qo/quicktrade/MiniQuoteDlgRules.h"
#include "qo/quicktrade/MiniTradeRules.h"
#include "qo/quicktrade/MiniVexaChartWnd.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "support/NullFrameMgrHost.h"

namespace {

// ---- Rules ----

TEST(MiniQuoteDlgRules, TheCaptionIsNameAndCodeWithTheAmpersandReplaced) {
  struct Case {
    const char* id;
    const char* name;
    const char* caption;
  };
  // The code in the brackets is the id cut at its last dot, so "A.B.HK" gives "A.B" and an id
  // without a dot stays whole. An empty name is replaced by the full id, suffix included:
  // "FITX00.TF" becomes "FITX00.TF(FITX00)". The ampersand is replaced in the name and in the code
  // alike.
  const Case cases[] = {
      {"2330.TW", "N", "N(2330)"},
      {"TXO00", "", "TXO00(TXO00)"},
      {"FITX00.TF", "", "FITX00.TF(FITX00)"},
      {"A.B.HK", "AB", "AB(A.B)"},
      {"P&G.US", "P&G", "P＆G(P＆G)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(MiniQuoteCaption(c.id, c.name, "＆"), c.caption);
  }
}

// A step takes a tenth of 255 off the alpha and the fraction is dropped: step 1 is 229.5 and gives
// 229, step 2 gives 204, step 3 is 178.5 and gives 178.
TEST(MiniQuoteDlgRules, TheFadeStepsToItsLimitAwayAndBackOverTheWindow) {
  struct Tick {
    BOOL overQuote;
    BOOL overMini;
    BOOL changed;
    int alpha;
    int step;
  };
  // Limit 3 from step 0: away three times, a fourth changes nothing; over the mini-mode window
  // alone nothing moves; back over the window to opaque.
  const Tick ticks[] = {
      {FALSE, FALSE, TRUE, 229, 1}, {FALSE, FALSE, TRUE, 204, 2}, {FALSE, FALSE, TRUE, 178, 3},
      {FALSE, FALSE, FALSE, -1, 3}, {FALSE, TRUE, FALSE, -1, 3},  {TRUE, TRUE, TRUE, 204, 2},
      {TRUE, FALSE, TRUE, 229, 1},  {TRUE, FALSE, TRUE, 255, 0},  {TRUE, FALSE, FALSE, -1, 0}};
  // The step is carried from row to row, so the rows are one sequence: reordering or removing one
  // changes what the later ones expect.
  int step = 0;
  int i = 0;
  for (const Tick& t : ticks) {
    SCOPED_TRACE(i++);
    // The preset -1 shows that a tick without a change leaves the output alone; a caller must look
    // at the return value before using the alpha.
    int alpha = -1;
    EXPECT_EQ(MiniQuoteFadeTick(step, 3, t.overQuote, t.overMini, &alpha), t.changed);
    EXPECT_EQ(alpha, t.alpha);
    EXPECT_EQ(step, t.step);
  }
  // The two ends of the scale: step 0 is opaque and step 10 fully transparent.
  EXPECT_EQ(MiniQuoteFadeAlpha(0), 255);
  EXPECT_EQ(MiniQuoteFadeAlpha(10), 0);
}

TEST(MiniQuoteDlgRules, TheFrameAndItsCutCorners) {
  // With a frame of 4 the caption runs from 4 to 296. The close button ends 5 pixels before that,
  // at 291, and is 23 wide, hence 268; the text starts 7 pixels in, at 11, and stops where the
  // button begins. The chart starts under the caption, at 4 + 18 = 22, and lies one pixel inside
  // the frame at the left and right.
  const MiniQuoteFrameRects r = MiniQuoteFrameLayout(300, 200, 4, 4, 18);
  EXPECT_EQ(r.caption, CRect(4, 4, 296, 22));
  EXPECT_EQ(r.close, CRect(268, 4, 291, 20));
  EXPECT_EQ(r.close.Size(), CSize(kMiniQuoteCloseWidth, kMiniQuoteCloseHeight));
  EXPECT_EQ(r.text, CRect(11, 4, 268, 22));
  EXPECT_EQ(r.chart, CRect(5, 22, 295, 196));
  // Narrower than its frame the caption is empty, not inverted.
  EXPECT_EQ(MiniQuoteFrameLayout(6, 10, 4, 4, 18).caption.Width(), 0);
  // Eight points, clockwise from the top left: the outline lies 2 pixels inside the 100 by 50
  // window and each corner is cut by one pixel. Comparing the vectors fixes the order of the
  // points too, which a polygon region depends on.
  const std::vector<CPoint> want = {{3, 2},   {97, 2}, {98, 3}, {98, 47},
                                    {97, 48}, {3, 48}, {2, 47}, {2, 3}};
  EXPECT_EQ(MiniQuoteRegionPoints(100, 50), want);
}

TEST(MiniQuoteDlgRules, ThePlaceStaysOnTheMonitorAndBesideTheMiniModeWindow) {
  const CRect monitor(0, 0, 1920, 1080);
  const CSize size(300, 200);
  struct Case {
    const char* name;
    CPoint anchor;
    CRect mini;
    int side;
    CPoint at;
  };
  // An anchor too low or too far right flips the window to the other side with a gap of 16: 1000 -
  // 200 - 16 = 784 and 1800 - 300 - 16 = 1484. Beside the mini-mode window there is no gap: right
  // of it is its right edge, 650, and left of it is 450 - 300 = 150. Side 0 prefers the left and
  // turns to the right when that leaves the monitor, as 200 - 300 does. An empty rectangle stands
  // for no mini-mode window.
  const Case cases[] = {
      {"fits", {100, 100}, {}, 0, {100, 100}},
      {"cut at the top", {100, -50}, {}, 0, {100, 0}},
      {"cut at the bottom goes above the anchor", {100, 1000}, {}, 0, {100, 784}},
      {"cut at the right goes left of the anchor", {1800, 100}, {}, 0, {1484, 100}},
      {"over the mini window, side 1: right of it", {500, 100}, {450, 50, 650, 400}, 1, {650, 100}},
      {"side 2: left of it", {500, 100}, {450, 50, 650, 400}, 2, {150, 100}},
      {"automatic, no room on the left", {300, 100}, {200, 50, 400, 400}, 0, {400, 100}},
      {"automatic, room on the left", {900, 100}, {800, 50, 1000, 400}, 0, {500, 100}},
      {"beside, not over", {100, 100}, {800, 50, 1000, 400}, 1, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceMiniQuote(size, c.anchor, monitor, c.mini, c.side), c.at);
  }
}

// ---- The window ----

// The mini-mode window: a plain window that writes down what the quote window tells it.
class CMiniModeDouble : public IMiniVexaWnd {
 public:
  // A real window handle, because the hover test works with screen positions and the close button
  // hands over the keyboard focus; neither could be checked against a made-up handle.
  HWND GetWindow() override { return wnd.GetSafeHwnd(); }
  void Show(int) override {}
  void Close() override {}
  BOOL PreTranslateMessage(MSG*) override { return FALSE; }
  void Restore(int) override {}
  BOOL IsHidden() override { return FALSE; }
  HWND GetFrameWindow() override { return nullptr; }
  void Rebind(const MiniVexaRecord*) override {}
  int NeedsAlertPlacement() override { return 0; }
  void ResetPlacement(int) override {}
  // Every alpha told is kept in order, so a test can compare the whole fade and also see that
  // nothing was sent.
  void SetQuoteAlpha(int nAlpha, int nReserved) override {
    alphas.push_back(nAlpha);
    EXPECT_EQ(nReserved, 0);
  }
  void SetQuoteFadeStep(int nStep) override { steps.push_back(nStep); }
  void SetQuoteHover(BOOL bOver) override { hovers.push_back(bOver); }
  const MiniListSettings* GetListSettings() override { return &list; }
  CRecordingWnd wnd{"mini mode"};
  MiniListSettings list;
  std::vector<int> alphas, steps;
  std::vector<BOOL> hovers;
};

// Stands as the quote window's parent, through which the window finds the mini-mode window and
// passes on its keys.
class CFrameMgrDouble : public CNullFrameMgrHost {
 public:
  IMiniVexaWnd* GetMiniModeWnd() const override { return mini; }
  // FALSE leaves the message unconsumed, so the double records a key without changing what happens
  // to it afterwards.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    keys.push_back(static_cast<UINT>(pMsg->wParam));
    return FALSE;
  }
  // Not owned. The fixture points it at its own double; null means there is no mini-mode window.
  IMiniVexaWnd* mini = nullptr;
  std::vector<UINT> keys;
};

// Writes down the alert manager's calls for the window.
class CAlertMgrDouble : public IVexaSymbolAlertMgr {
 public:
  // The manager is found through one process-wide slot, so constructing the double is enough to
  // put it in use. The destructor empties the slot, which keeps later tests from calling a dead
  // object; two doubles must not overlap.
  CAlertMgrDouble() { vexa::detail::SymbolAlertMgrSlot() = this; }
  ~CAlertMgrDouble() override { vexa::detail::SymbolAlertMgrSlot() = nullptr; }
  void SetFont(CWnd*, CFont*) override {}
  void Register(CWnd*, SymbolAlertInfo*, CWnd*, CToolTipCtrl*) override {}
  void Update(CWnd*, SymbolAlertInfo*) override {}
  void Unregister(CWnd*, const char*) override {}
  void Draw(CWnd*, CDC*) override {}
  void OnMouse(CWnd*, int, POINT) override {}
  void OnMouseLeave(CWnd*) override {}
  void RegisterSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int nFlag, CWnd*,
                       CToolTipCtrl* pTip) override {
    // A wrong flag or a missing tooltip adds " bad" to the entry, so a plain "add 2330.TW" in a
    // test proves the symbol, the flag 1 and the tooltip at once.
    calls.push_back("add " + s.at(0).strSymbol + (nFlag == 1 && pTip ? "" : " bad"));
  }
  void HideSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int, int) override {
    calls.push_back("remove " + s.at(0).strSymbol);
  }
  void MoveSymbols(CWnd*, const std::vector<SymbolAlertInfo>& s, int, int) override {
    calls.push_back("move " + s.at(0).strSymbol);
  }
  BOOL DrawSymbols(CWnd*, CDC*, const std::vector<SymbolAlertInfo>&, int) override {
    // Drawing is counted apart from the calls, because the number of repaints may vary while the
    // order of registrations must not.
    ++draws;
    return TRUE;
  }
  std::vector<std::string> calls;
  int draws = 0;
};

// Watches the messages on their way into the real window and hands each one on, so the behaviour
// under test stays that of the base class.
class CCountingQuoteDlg : public CMiniQuoteDlg {
 public:
  int ncpaints = 0;
  std::vector<std::string> orders;  // the symbols of the orders handed in (1335, -11)

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCPAINT) ++ncpaints;
    // The order behind lParam belongs to the sender, so its symbol is copied while the message is
    // being handled. A null order is passed on without being recorded.
    if (message == QOT_ORDER_EVENT && wParam == QOT_ORDER_APPLY && lParam)
      orders.push_back(reinterpret_cast<const COrder*>(lParam)->m_strSymbol);
    return CMiniQuoteDlg::WindowProc(message, wParam, lParam);
  }
};

class MiniQuoteDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Start reports through fatal assertions of its own, which would end just that function; the
    // macro makes them end SetUp as well.
    ASSERT_NO_FATAL_FAILURE(m_market.Start());
    ASSERT_TRUE(m_hub.Start("mini_quote_dlg"));
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    // The font manager is shared by the whole process, so what an earlier test left is dropped
    // first and Init starts from an empty state.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    ASSERT_TRUE(
        m_mgr.CreateEx(0, nullptr, "frame manager", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(m_mini.wnd.CreateTop(900, 100, 200, 300));
    // Set before the quote window is created, so the window can find the mini-mode window from its
    // first message on.
    m_mgr.mini = &m_mini;
    ASSERT_TRUE(m_dlg.Create(CMiniQuoteDlg::kTemplateId, &m_mgr));
    // The size in a dialog template depends on the dialog font, so a fixed one is set. The window
    // then covers 100 to 400 across and 100 to 300 down, clear of the mini-mode window that starts
    // at 900, and the fade test's cursor positions rely on that.
    m_dlg.SetWindowPos(nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, and one test destroys the window
    // itself, so each handle is checked. The quote window goes before its parent, and the fonts,
    // the hub and the market go after the windows that use them.
    if (m_dlg.GetSafeHwnd()) m_dlg.DestroyWindow();
    if (m_mini.wnd.GetSafeHwnd()) m_mini.wnd.DestroyWindow();
    if (m_mgr.GetSafeHwnd()) m_mgr.DestroyWindow();
    GetFontMgr2()->Term();
    m_hub.Stop();
    m_market.Stop();
  }
  // The tick is sent, not waited for: the test pumps no messages, so a tick of the real timer
  // cannot slip in and the count stays exact.
  void Tick() { m_dlg.SendMessage(WM_TIMER, CMiniQuoteDlg::kFadeTimer, 0); }
  // In screen coordinates, which is what WM_NCHITTEST and WM_NCLBUTTONDOWN carry in lParam.
  CPoint CloseCentre() const { return m_dlg.GetCloseRect().CenterPoint(); }

  CProductListMarket m_market;
  CScratchHub m_hub;
  CMiniModeDouble m_mini;
  CFrameMgrDouble m_mgr;
  // Declared last and therefore destroyed first, before the frame manager and the mini-mode window
  // it works with.
  CCountingQuoteDlg m_dlg;
};

TEST_F(MiniQuoteDlgTest, TheWindowHoldsTheChartStripAndShowsTheSymbolInItsCaption) {
  CMiniVexaChartWnd* chart = m_dlg.GetChartWnd();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetDlgCtrlID(), static_cast<int>(CMiniQuoteDlg::kChartId));
  EXPECT_EQ(m_dlg.GetStyle() & WS_CAPTION, 0u) << "no desktop caption: the window draws its own";
  CRect rc;
  chart->GetWindowRect(&rc);
  m_dlg.ScreenToClient(&rc);
  // The expected place is computed from this desktop's frame metrics by the same rule the window
  // is held to, so it follows the frame width.
  EXPECT_EQ(rc, MiniQuoteFrameLayout(300, 200, ::GetSystemMetrics(SM_CXFRAME),
                                     ::GetSystemMetrics(SM_CYFRAME), kMiniQuoteCaptionHeight)
                    .chart);
  EXPECT_EQ(m_dlg.SetSymbol("2330.TW"), 1);
  EXPECT_EQ(m_dlg.GetRequestedSymbol(), "2330.TW");
  ASSERT_NE(chart->GetStockKey(), nullptr);
  const std::string caption = m_dlg.GetCaptionText();
  // The name in front comes from the simulated market; the test fixes just the last six
  // characters, the code in brackets.
  EXPECT_EQ(caption.substr(caption.size() - 6), "(2330)") << caption;
  m_dlg.SetChartOption(7);
  EXPECT_EQ(chart->GetRequestValue(), 7);
  // The frame: the border on the outside, the caption's gradient inside it, the close button.
  m_dlg.ShowWindow(SW_SHOWNOACTIVATE);
  // The pixels below are read straight from the window, so the frame has to be drawn before that.
  m_dlg.RedrawFrame();
  CColorScheme* colors = chart->GetColorTable();
  ASSERT_NE(colors, nullptr);
  CClientDC dc(&m_dlg);
  EXPECT_EQ(dc.GetPixel(0, 0), colors->GetColor(422));
  EXPECT_EQ(dc.GetPixel(299, 199), colors->GetColor(422));
  // The point 5, 12 is inside the caption but left of the text, which starts at 11, so no letter
  // can cover the gradient's first colour.
  EXPECT_EQ(dc.GetPixel(5, 12), colors->GetColor(435));
  CRect close = m_dlg.GetCloseRect();
  m_dlg.ScreenToClient(&close);
  EXPECT_EQ(close, CRect(268, 4, 291, 20));
  EXPECT_NE(dc.GetPixel(close.CenterPoint()), colors->GetColor(435)) << "the close mark";
}

TEST_F(MiniQuoteDlgTest, TheFadeTellsTheMiniModeWindowAndAZeroLimitStopsIt) {
  m_dlg.ShowWindow(SW_SHOWNOACTIVATE);
  // Sets a known start, so the first tick gives step 1 and 229 whatever showing the window did.
  m_dlg.m_nFadeStep = 0;
  m_dlg.SetFadeSteps(3);
  EXPECT_TRUE(m_dlg.IsFadeEnabled());
  ::SetCursorPos(20, 20);  // away from both windows
  // One tick more than the limit of 3: the fourth sends no alpha and no step, yet it still reports
  // the hover state, which is why four hovers stand against three alphas.
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(m_mini.alphas, (std::vector<int>{229, 204, 178}));
  EXPECT_EQ(m_mini.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m_dlg.GetAlpha(), 178);
  EXPECT_EQ(m_mini.hovers, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
  ::SetCursorPos(950, 150);  // over the mini-mode window: stays
  Tick();
  EXPECT_EQ(m_dlg.GetAlpha(), 178);
  ::SetCursorPos(150, 150);  // over the quote window
  // Three ticks lead back through 204 and 229 to 255 and the fourth finds nothing to change, so
  // the list ends with six entries.
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(m_mini.alphas, (std::vector<int>{229, 204, 178, 204, 229, 255}));
  EXPECT_EQ(m_mini.hovers.back(), TRUE);
  // The layered style stays on at full opacity; the end of a fade does not take it off.
  EXPECT_EQ(m_dlg.GetExStyle() & WS_EX_LAYERED, static_cast<DWORD>(WS_EX_LAYERED));
  // A quiet alpha tells nobody.
  m_dlg.SetAlpha(100, TRUE);
  EXPECT_EQ(m_mini.alphas.size(), 6u);
  m_dlg.SetFadeSteps(0);
  EXPECT_FALSE(m_dlg.IsFadeEnabled());
}

TEST_F(MiniQuoteDlgTest, TheCloseButtonHidesTheWindowAndGivesTheFocusToTheMiniModeWindow) {
  m_dlg.SetSymbol("2330.TW");
  // Shown with activation, unlike in the other frame tests, because this one checks where the
  // focus goes.
  m_dlg.ShowWindow(SW_SHOW);
  m_dlg.RedrawFrame();
  const CPoint at = CloseCentre();
  // The button answers as caption, not as HTCLOSE, so the press arrives as a caption click and the
  // window must recognise the button by the position alone.
  ASSERT_EQ(m_dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCAPTION);
  // Showing the window may already have reported a hover; cleared, the first entry is the one the
  // click causes.
  m_mini.hovers.clear();
  m_dlg.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
  EXPECT_FALSE(m_dlg.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(m_dlg.GetSafeHwnd())) << "the window object stays";
  ASSERT_FALSE(m_mini.hovers.empty());
  EXPECT_EQ(m_mini.hovers.front(), FALSE);
  EXPECT_EQ(::GetFocus(), m_mini.wnd.GetSafeHwnd());
  // Escape hides it too.
  m_dlg.ShowWindow(SW_SHOW);
  // The dialog manager turns Escape into this command, so sending it directly takes the same path
  // without a message loop.
  m_dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(m_dlg.IsWindowVisible());
}

TEST_F(MiniQuoteDlgTest, DraggingTheCaptionMovesTheWindowAndMarksItMoved) {
  m_dlg.ShowWindow(SW_SHOW);
  m_dlg.RedrawFrame();
  EXPECT_EQ(m_dlg.m_bMoved, 0);
  // The drag goes from 50, 10 to 80, 30, which is 30 right and 20 down, so the corner moves from
  // 100, 100 to 130, 120. It starts well left of the close button, and the release adds no further
  // movement.
  m_dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
  m_dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 30));
  m_dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 30));
  CRect rc;
  m_dlg.GetWindowRect(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(130, 120));
  EXPECT_EQ(m_dlg.m_bMoved, 1);
  EXPECT_TRUE(m_dlg.IsWindowVisible());
}

TEST_F(MiniQuoteDlgTest, F5And1541ReloadEveryDescendantAndF5StillReachesTheFrameManager) {
  // A grandchild of the dialog, placed inside the chart: a reload sent to the direct children
  // alone would miss it.
  CRecordingWnd deep{"deep"};
  ASSERT_TRUE(deep.CreateChild(m_dlg.GetChartWnd(), 77, 0, 0, 10, 10));
  MSG key{m_dlg.GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  // Called directly because no message loop runs here. Both effects are checked: the reload goes
  // down to the descendants and the key still goes up to the frame manager.
  m_dlg.PreTranslateMessage(&key);
  EXPECT_EQ(deep.Count(QOM_RELOAD_DATA), 1);
  EXPECT_EQ(m_mgr.keys, std::vector<UINT>{VK_F5});
  EXPECT_EQ(m_dlg.SendMessage(QOM_RELOAD_DATA, 0, 0), 1);
  EXPECT_EQ(deep.Count(QOM_RELOAD_DATA), 2);
  // The local object ends with the test body, before TearDown destroys its parent, so its window
  // has to go first.
  deep.DestroyWindow();
}

TEST_F(MiniQuoteDlgTest, ADataNoticeRepaintsTheFrameOnlyWhenItsFieldsChanged) {
  m_dlg.SetSymbol("2330.TW");
  CStockKey* key = m_dlg.GetChartWnd()->GetStockKey();
  ASSERT_NE(key, nullptr);
  std::string readId;
  key->GetReadID(readId);
  // The text travels as a bare pointer; that works because SendMessage returns only after the
  // notice has been handled.
  auto notify = [&](WPARAM type, const char* text) {
    return m_dlg.SendMessage(WM_MV_NOTIFY, type, reinterpret_cast<LPARAM>(text));
  };
  // The lower-case id still causes the first repaint, so symbols are compared without regard to
  // case.
  EXPECT_EQ(notify(4, "2330.tw"), 1);
  EXPECT_EQ(m_dlg.ncpaints, 1) << "the first notice stores the fields";
  EXPECT_EQ(notify(4, readId.c_str()), 1);
  EXPECT_EQ(m_dlg.ncpaints, 1) << "unchanged fields";
  // From here a change is waiting. The next three notices must not pick it up, and the fourth,
  // with an accepted type and the right symbol, must: the count goes from 1 to 2.
  key->SetField(10, key->GetField(10) + 5);
  notify(6, "2330.TW");
  notify(5, "2317.TW");
  notify(5, nullptr);
  EXPECT_EQ(m_dlg.ncpaints, 1) << "another type, symbol or none";
  notify(5, "2330.TW");
  EXPECT_EQ(m_dlg.ncpaints, 2);
}

TEST_F(MiniQuoteDlgTest, AnotherSymbolMovesTheAlertIconRegistration) {
  // It has to exist before the symbol is set and drawn, or the registration would not be recorded.
  CAlertMgrDouble alerts;
  m_dlg.SetSymbol("2330.TW");
  m_dlg.ShowWindow(SW_SHOWNOACTIVATE);
  m_dlg.RedrawFrame();
  EXPECT_EQ(alerts.calls, std::vector<std::string>{"add 2330.TW"});
  ASSERT_NE(m_dlg.GetToolTip(), nullptr);
  std::string tip;
  // The tool is looked up by the window's own handle as its id, so the tip must have been added in
  // that form.
  m_dlg.GetToolTip()->GetText(tip, &m_dlg, reinterpret_cast<UINT_PTR>(m_dlg.GetSafeHwnd()));
  EXPECT_EQ(tip, win::LoadStringText(CMiniQuoteDlg::kCloseTipText));
  EXPECT_EQ(m_dlg.GetAlertRect().Size(), CSize(16, 16));
  EXPECT_LT(m_dlg.GetAlertRect().top, 0) << "client coordinates lie below the caption";
  alerts.calls.clear();
  m_dlg.SetSymbol("2317.TW");
  m_dlg.RedrawFrame();
  // The order matters: the old symbol's icon is removed before the new one is added, so the window
  // never has two registered.
  EXPECT_EQ(alerts.calls, (std::vector<std::string>{"remove 2330.TW", "add 2317.TW"}));
  EXPECT_GT(alerts.draws, 0);
  // Destroyed here and not in TearDown, because the double is gone by then and the last removal
  // would go unseen.
  m_dlg.DestroyWindow();
  EXPECT_EQ(alerts.calls.back(), "remove 2317.TW");
  EXPECT_TRUE(m_dlg.GetAlertSymbol().empty());
}

TEST_F(MiniQuoteDlgTest, APriceDoubleClickedInTheQuoteTableReachesTheWindow) {
  m_dlg.SetSymbol("2330.TW");
  m_dlg.ShowWindow(SW_SHOWNOACTIVATE);
  CMKTabContainerWnd* box = m_dlg.GetChartWnd()->GetTabContainer();
  ASSERT_NE(box, nullptr);
  auto* table = dynamic_cast<CMiniVexaQuoteWnd*>(box->GetChild(1));
  ASSERT_NE(table, nullptr);
  CMiniQuoteTradeSideDouble side;
  table->SetTradeSide(&side);
  // Invalidating and updating paints at once, and painting is what fills the list of drawn cells
  // read below.
  table->Invalidate();
  table->UpdateWindow();
  CPoint last(-1, -1);
  for (const auto& c : table->GetDrawnCells())
    if (c.nField == 48) last = c.rc.CenterPoint();
  ASSERT_NE(last, CPoint(-1, -1)) << "the table draws the last price";
  // The whole path is run: the table finds the cell under the point, builds the order and sends it
  // on as QOT_ORDER_EVENT until it reaches the dialog, where the counting class notes its symbol
  // once.
  table->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(last.x, last.y));
  EXPECT_EQ(m_dlg.orders, std::vector<std::string>{"2330.TW"});
}

TEST_F(MiniQuoteDlgTest, TheOrderHandOffAnswers) {
  // No main frame here: a given order is only read, and taken.
  COrder order;
  order.m_strSymbol = "2330.TW";
  // The answer tells the sender whether the order was taken: 0 without one, 1 with one. The close
  // request carries no order and is answered with 1.
  EXPECT_EQ(m_dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, 0), 0);
  EXPECT_EQ(m_dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, reinterpret_cast<LPARAM>(&order)),
            1);
  EXPECT_EQ(m_dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_CLOSE, 0), 1);
  EXPECT_EQ(order.m_strSymbol, "2330.TW");
}

TEST_F(MiniQuoteDlgTest, WithoutAFrameManagerParentTheFadeStillRunsAndTellsNobody) {
  CMiniQuoteDlg lone;
  ASSERT_TRUE(lone.Create(CMiniQuoteDlg::kTemplateId, nullptr));
  lone.ShowWindow(SW_SHOWNOACTIVATE);
  lone.SetFadeSteps(2);
  ::SetCursorPos(5, 5);
  CRect rc;
  lone.GetWindowRect(&rc);
  // The system may have placed this window over 5, 5; the cursor then moves 50 pixels past its
  // lower right corner, so the tick counts as away in both cases.
  if (rc.PtInRect(CPoint(5, 5))) ::SetCursorPos(rc.right + 50, rc.bottom + 50);
  lone.SendMessage(WM_TIMER, CMiniQuoteDlg::kFadeTimer, 0);
  EXPECT_EQ(lone.GetAlpha(), 229);
  // The fixture's mini-mode window exists, but without a frame manager parent there is no way to
  // it.
  EXPECT_TRUE(m_mini.alphas.empty());
  lone.SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(lone.IsWindowVisible());
  // WM_CLOSE only hid the window, so it still has to be destroyed before the local object ends.
  lone.DestroyWindow();
}

}  // namespace
