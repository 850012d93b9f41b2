// The analysis chart window's frequency buttons, news query, inspect window feed and market tag
// tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// A K-line pane that keeps the frequency commands it gets instead of acting on them, and whose
// inspect window can be switched on.
class CToolsKPane : public CRecordKPane {
 public:
  // The value is read again on each call, so a test can switch the inspect window between two
  // updates of the same chart.
  bool IsInspectorShown() override { return inspectShown; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Returning 0 here keeps the frequency commands from the base pane, so a test sees the bare id
    // and lParam and the pane's settings stay as they were. Both ends of the range are included;
    // other commands and messages go on to the base.
    if (message == WM_COMMAND && LOWORD(wParam) >= 8600 && LOWORD(wParam) <= 8625) {
      commands.push_back({LOWORD(wParam), lParam});
      return 0;
    }
    return CRecordKPane::WindowProc(message, wParam, lParam);
  }
  struct Command {
    UINT id;
    LPARAM lParam;
  };
  std::vector<Command> commands;
  bool inspectShown = true;
};

// A chart whose colour table, tool manager and alert bar are plain pointers the test sets. The
// chart does not own them, and null means there is none, which some tests use as a case of its
// own.
class CToolsChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  CWnd* GetSymbolAlertBar() override { return alertBar; }
  CColorScheme* colors = nullptr;
  CToolMgr* toolMgr = nullptr;
  CWnd* alertBar = nullptr;
};

// Writes down what the chart asks of the alert manager, one line a call.
class CRecordingAlertMgr : public IVexaSymbolAlertMgr {
 public:
  // The manager is found through a global slot, so the library is present just as long as this
  // object lives. Calls the chart makes before the construction or after the destruction are not
  // recorded.
  CRecordingAlertMgr() { vexa::detail::SymbolAlertMgrSlot() = this; }
  ~CRecordingAlertMgr() override { vexa::detail::SymbolAlertMgrSlot() = nullptr; }
  void SetFont(CWnd*, CFont* pFont) override { calls.push_back(pFont ? "font" : "font null"); }
  // A missing bar or tip adds a suffix to the line, so an expected line without it also proves
  // that both were passed.
  void Register(CWnd*, SymbolAlertInfo* pInfo, CWnd* pBar, CToolTipCtrl* pTip) override {
    calls.push_back("register " + pInfo->strSymbol + " " + Text(pInfo->rcMark) +
                    (pBar && pTip ? "" : " without bar or tip"));
  }
  void Update(CWnd*, SymbolAlertInfo* pInfo) override {
    calls.push_back("update " + pInfo->strSymbol + " " + Text(pInfo->rcMark));
  }
  void Unregister(CWnd*, const char* pszSymbol) override {
    calls.push_back(std::string("unregister ") + pszSymbol);
  }
  void Draw(CWnd*, CDC*) override { calls.push_back("draw"); }
  void OnMouse(CWnd*, int nKind, POINT pt) override {
    calls.push_back("mouse " + std::to_string(nKind) + " " + std::to_string(pt.x) + "," +
                    std::to_string(pt.y));
  }
  void OnMouseLeave(CWnd*) override { calls.push_back("leave"); }
  // Hands over the lines and empties the list, so each expectation covers just the calls made
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;

 private:
  // The order is left, top, right, bottom: CRect(50, 4, 62, 16) becomes "50,4,62,16".
  static std::string Text(const CRect& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) +
           "," + std::to_string(rc.bottom);
  }
};

// Charts made with an empty symbol need no engine; the tests that load kSymbol start the engine
// before they make the chart.
class TAChartWndToolsTest : public ChartWndFixture<CToolsKPane, CToolsChart> {
 protected:
  // The tests' tool managers live in their bodies and are gone before the chart is: the
  // chart's destruction must not reach them.
  void TearDown() override {
    // The chart is looked up through the pane by its child id 1, so a pane already destroyed is
    // skipped, and a child that is absent or of another type gives null and is left alone.
    if (m_pane && m_pane->GetSafeHwnd())
      if (auto* chart = dynamic_cast<CToolsChart*>(m_pane->GetDlgItem(1))) chart->toolMgr = nullptr;
    ChartWndFixture::TearDown();
  }
  void MakeChart(const std::string& symbol, int freq, int cx, int cy) {
    MakePaneAndChart(symbol, freq, cx, cy, true);
  }
  // Element i is the state of the button with id 13002 + i, so a pressed 13008 is element 6.
  std::vector<int> Checks() const {
    std::vector<int> out;
    for (int i = 0; i < CTAChartWnd::kFreqButtonCount; ++i)
      out.push_back(m_chart->GetFreqButton(i).GetCheck());
    return out;
  }
};

}  // namespace

TEST_F(TAChartWndToolsTest, FreqButtonsShowTheFrequencyAndSendThePaneCommands) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 14, 400, 300));
  m_chart->UpdateFreqButtons();
  EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0}));  // 13008
  // A code without a button releases the pressed one.
  Data()->SetFreq(5);
  MakeBareFrequency(Data(), 5);
  m_chart->UpdateFreqButtons();
  EXPECT_EQ(Checks(), std::vector<int>(CTAChartWnd::kFreqButtonCount, 0));

  struct Case {
    UINT button;
    UINT command;  // 0: none sent
  };
  // The buttons run from 13002 to 13009. 13001 and 13010 lie just outside either end and must send
  // nothing.
  for (const Case& c : std::vector<Case>{
           {13002, 8603}, {13004, 8609}, {13006, 8616}, {13009, 8623}, {13001, 0}, {13010, 0}}) {
    SCOPED_TRACE(c.button);
    m_pane->commands.clear();
    // The chart takes the focus before each case; otherwise the pane could still hold it from the
    // case before and the focus check below would prove nothing.
    m_chart->SetFocus();
    m_chart->OnFreqButton(c.button);
    if (c.command) {
      // Asserted, not just expected, because the next lines index the first command.
      ASSERT_EQ(m_pane->commands.size(), 1u);
      EXPECT_EQ(m_pane->commands[0].id, c.command);
      EXPECT_EQ(m_pane->commands[0].lParam, 0);
    } else {
      EXPECT_TRUE(m_pane->commands.empty());
    }
    // The focus goes to the pane for the ids that send no command too.
    EXPECT_EQ(CWnd::GetFocus(), m_pane);
  }

  // The button's click reaches the handler through the command route.
  m_pane->commands.clear();
  // The low word carries the button's id, the high word the click, and lParam the button's handle.
  // Button 6 has id 13008, so the message must end in the same command as a direct call for that
  // button.
  m_chart->SendMessage(WM_COMMAND, MAKEWPARAM(13008, BN_CLICKED),
                       reinterpret_cast<LPARAM>(m_chart->GetFreqButton(6).GetSafeHwnd()));
  ASSERT_EQ(m_pane->commands.size(), 1u);
  EXPECT_EQ(m_pane->commands[0].id, 8621u);
}

TEST(TAChartWndNewsQuery, QueryDateDayCountAndMode) {
  using In = CTAChartWnd::NewsQueryInput;
  struct Case {
    const char* what;
    In in;
    int32_t date;
    int days;
    int mode;
  };
  // The inputs are, in order, the quote's day, the bar's day, the days the bar covers, the model's
  // last date and the day of the newest headline. The quote's day is the reference, and the
  // model's last date replaces it when it is 0. In the case of newer headlines the end moves from
  // the 16th to the 18th and the count grows by those 2 days, 1 + 2 = 3, which also turns mode 0
  // into 2.
  const std::vector<Case> cases = {
      {"no-date bar with a quote", {20261216, 19700101, 5, 0, 0}, 19700101, 0, 1},
      {"no-date bar, no quote, last date", {0, 19700101, 5, 20261216, 0}, 19700101, 0, 1},
      {"no bar and no dates", {0, 0, 0, 0, 0}, 0, 0, 0},
      {"the day's bar", {20261216, 20261216, 1, 0, 0}, 20261216, 1, 0},
      {"the week's bar", {20261216, 20261216, 7, 0, 0}, 20261216, 7, 2},
      {"an older bar", {20261216, 20261130, 7, 0, 0}, 20261130, 7, 1},
      {"no quote: the model's last date", {0, 20261215, 1, 20261216, 0}, 20261215, 1, 1},
      {"newer headlines extend the query", {20261216, 20261216, 1, 0, 20261218}, 20261218, 3, 2},
      {"across a month end", {20261130, 20261130, 1, 0, 20261202}, 20261202, 3, 2},
      {"headlines of an older bar are not followed",
       {20261216, 20261130, 1, 0, 20261218},
       20261130,
       1,
       1},
      {"older headlines change nothing", {20261216, 20261216, 1, 0, 20261210}, 20261216, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CTAChartWnd::NewsQuery q = CTAChartWnd::CalcNewsQuery(c.in);
    EXPECT_EQ(q.nDate, c.date);
    EXPECT_EQ(q.nDayCount, c.days);
    EXPECT_EQ(q.nMode, c.mode);
  }
}

TEST(TAChartWndNewsQuery, DaysOfABarAndBetweenDates) {
  struct Span {
    int32_t date;
    int freq;
    int days;
  };
  // Months, quarters and years are counted by the calendar: February has 29 days in 2024 and 28 in
  // 2023, the quarter ending in March 2026 has 90, and the leap year 2024 has 366. A week is 7
  // days although its bar is dated on a Friday.
  for (const Span& s : std::vector<Span>{{20261216, 8, 1},
                                         {20261216, 3, 1},
                                         {20261218, 9, 7},
                                         {20240229, 10, 29},
                                         {20230228, 10, 28},
                                         {20261231, 13, 31},
                                         {20260331, 14, 31 + 28 + 31},
                                         {20241231, 16, 366}}) {
    SCOPED_TRACE(testing::Message() << s.date << " at " << s.freq);
    EXPECT_EQ(CTAChartWnd::GetNewsDayCount(s.date, s.freq), s.days);
  }
  // The dates are yyyymmdd numbers, so plain subtraction would be wrong: 20240301 - 20240228 is
  // 73, while the calendar gives 2 because of 29 February. The result is negative when the second
  // date is the earlier one.
  EXPECT_EQ(CTAChartWnd::DaysBetween(20240228, 20240301), 2);
  EXPECT_EQ(CTAChartWnd::DaysBetween(20261231, 20270101), 1);
  EXPECT_EQ(CTAChartWnd::DaysBetween(20261216, 20261210), -6);
}

TEST_F(TAChartWndToolsTest, NewsQueryIsHandedOverWhenItChangesOrIsForced) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 600, 400));
  m_chart->InitChart();
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_GT(m_chart->GetTAObj()->GetBarCount(), 0);
  CToolMgr mgr;
  m_chart->toolMgr = &mgr;
  CTANewsWnd& news = m_chart->GetNewsWnd();

  // At the newest daily bar the query is the quote's day, one day, headlines of that day.
  key->SetQuoteValid(true);
  const int32_t day = 20261216;
  // The months of tm count from 0, so 11 is December, and mktime reads the fields as local time.
  // Ten in the morning is far enough from midnight that an hour of daylight saving cannot change
  // the date.
  struct tm tm {};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 16;
  tm.tm_hour = 10;
  key->SetField(3, static_cast<int32_t>(mktime(&tm)));
  m_chart->UpdateNewsQuery(key, Data(), false);
  EXPECT_EQ(news.GetQuerySymbol(), kSymbol);
  EXPECT_EQ(news.GetQueryDate(), std::to_string(day));
  EXPECT_EQ(news.GetQueryDayCount(), 1);
  EXPECT_EQ(news.GetQueryMode(), 0);
  EXPECT_EQ(m_chart->GetLastNewsDate(), day);

  // Unchanged: the panel keeps whatever query it holds; forced: it gets the chart's again.
  news.SetQuery("other", "20200101", 4, 2);
  // The chart compares with the query it last handed over, not with what the panel holds. The
  // foreign query set directly on the panel is therefore no change to it and survives until the
  // forced call.
  m_chart->UpdateNewsQuery(key, Data(), false);
  EXPECT_EQ(news.GetQuerySymbol(), "other");
  m_chart->UpdateNewsQuery(key, Data(), true);
  EXPECT_EQ(news.GetQuerySymbol(), kSymbol);
  EXPECT_EQ(news.GetQueryDate(), std::to_string(day));

  // Without a quote the model's last date stands in.
  key->SetQuoteValid(false);
  m_chart->UpdateNewsQuery(key, Data(), false);
  const int32_t last = m_chart->GetTAObj()->GetLastDate();
  EXPECT_EQ(news.GetQueryDate(), std::to_string(last));
  EXPECT_EQ(m_chart->GetLastNewsDate(), last);
}

TEST_F(TAChartWndToolsTest, InspectWindowIsClearedWithoutAKeyAndLeftAloneWhenNotShown) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 400, 300));
  CInspectWnd* inspect = m_pane->GetInspectWnd();
  ASSERT_NE(inspect, nullptr);
  CToolMgr mgr;
  struct Case {
    const char* what;
    bool shown;
    CToolMgr* mgr;
    bool cleared;
  };
  for (const Case& c : std::vector<Case>{{"not shown", false, &mgr, false},
                                         {"no tool manager", true, nullptr, false},
                                         {"shown, no key", true, &mgr, true}}) {
    SCOPED_TRACE(c.what);
    // The window is filled again for each case, so empty groups afterwards can come only from this
    // case's update.
    inspect->SetGroups({{InspectRow{"Close", "100", 0, ""}}});
    m_pane->inspectShown = c.shown;
    m_chart->toolMgr = c.mgr;
    m_chart->UpdateInspectWnd();
    EXPECT_EQ(inspect->GetGroups().empty(), c.cleared);
  }
}

TEST_F(TAChartWndToolsTest, MarketTagIsTheOnlyTooltipTool) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 400, 300));
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  // The field takes the character '2', whose value is 50, not the number 2.
  key->SetField(5, '2');
  // The font and the recorder are declared before the device context, so they outlive it: locals
  // are destroyed in reverse order.
  CFont font;
  ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Noto Sans Mono"));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  dc.SelectObject(&font);
  RECT title = {0, 0, 200, 20};
  // Drawing is what sets the tag's rectangle. Before it there is nothing for the hit tests below
  // to hit, hence the assertion that the rectangle is not empty.
  m_chart->DrawMarketTag(&dc, &title);
  const CRect tag = m_chart->GetMarketTagRect();
  ASSERT_FALSE(tag.IsRectEmpty());

  CTAChartWnd::ChartToolInfo info;
  // Without a struct to fill the answer is -1 even in the middle of the tag.
  EXPECT_EQ(m_chart->OnToolHitTest(tag.CenterPoint(), nullptr), -1);
  EXPECT_EQ(m_chart->OnToolHitTest(tag.TopLeft(), &info), 1);
  EXPECT_EQ(info.hwnd, m_chart->GetSafeHwnd());
  EXPECT_EQ(info.uId, 1u);
  EXPECT_EQ(info.rect, tag);
  EXPECT_TRUE(info.bTextCallback);
  // The right and bottom edges lie outside the tag.
  for (const CPoint& p :
       {CPoint(tag.right, tag.top), CPoint(tag.left, tag.bottom), CPoint(tag.left - 1, tag.top)}) {
    // A fresh struct for each point, so a window found in it could not be left over from an
    // earlier hit.
    CTAChartWnd::ChartToolInfo none;
    EXPECT_EQ(m_chart->OnToolHitTest(p, &none), -1) << p.x << "," << p.y;
    EXPECT_EQ(none.hwnd, nullptr);
  }

  // The tip text is the tag's text; the tip fades when the mouse leaves the tag.
  char text[CTAChartWnd::kToolTextSize];
  ASSERT_TRUE(m_chart->OnToolTipNeedText(text));
  EXPECT_EQ(std::string(text), win::LoadStringText(40114));
  // Passes a mouse move straight to the chart's message filter, without a message loop, and
  // returns the text the tooltip then holds for the chart; an empty string means no tip.
  auto move = [&](CPoint p) {
    MSG msg{m_chart->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y), 0, {p.x, p.y}};
    m_chart->PreTranslateMessage(&msg);
    std::string tip;
    m_chart->GetToolTip()->GetText(tip, m_chart);
    return tip;
  };
  // The move inside comes first: the empty text after leaving means something only once a tip has
  // been set.
  EXPECT_EQ(move(tag.CenterPoint()), win::LoadStringText(40114));
  EXPECT_EQ(move(CPoint(tag.right + 5, tag.top)), "");
}

TEST(TAChartWndTooltip, TipTextIsCutToTheBufferOnCharacterBoundaries) {
  const std::string han = "\xE5\xB8\x82";       // one three-byte character
  const std::string clef = "\xF0\x9D\x84\x9E";  // outside the basic plane: a surrogate pair
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    std::string text;
    size_t bytes;  // of the narrow copy
    size_t units;  // of the wide copy
  };
  // The numbers follow from a buffer of 80 units, one of them for the terminator. Of the
  // three-byte characters 26 fit in 79 bytes, which makes 78. After 77 letters two units are left:
  // too few for the clef's four bytes, but just enough for its surrogate pair, so the narrow copy
  // has 77 and the wide one 79. After 78 letters the pair does not fit either and is dropped
  // whole.
  for (const Case& c : std::vector<Case>{{"tag", 3, 3},
                                         {std::string(100, 'a'), 79, 79},
                                         {repeat(han, 40), 78, 40},
                                         {repeat(han, 100), 78, 79},
                                         {std::string(78, 'a') + clef, 78, 78},
                                         {std::string(77, 'a') + clef, 77, 79}}) {
    SCOPED_TRACE(c.text.size());
    char narrow[CTAChartWnd::kToolTextSize];
    // The filling makes sure the terminator comes from the copy itself; zeros already in the
    // buffer could hide a missing one.
    std::fill(std::begin(narrow), std::end(narrow), 'x');
    CTAChartWnd::CopyToolText(c.text, narrow);
    EXPECT_EQ(std::string(narrow).size(), c.bytes);
    EXPECT_EQ(std::string(narrow), c.text.substr(0, c.bytes));
    char16_t wide[CTAChartWnd::kToolTextSize];
    CTAChartWnd::CopyToolText(c.text, wide);
    EXPECT_EQ(std::u16string(wide).size(), c.units);
  }
  char16_t wide[CTAChartWnd::kToolTextSize];
  // The table checks just the length of the wide copy; this checks its content, where three bytes
  // become one unit.
  CTAChartWnd::CopyToolText(han + "a", wide);
  EXPECT_EQ(std::u16string(wide), u"\u5E02a");
}

TEST_F(TAChartWndToolsTest, SymbolAlertMarkFollowsTheModelsSymbol) {
  ASSERT_NO_FATAL_FAILURE(MakeChart("", 8, 400, 300));
  CTAObj* model = m_chart->GetTAObj();
  // The symbol and the rectangle are written into the model by hand, as no symbol is loaded here;
  // SyncSymbolAlert takes both from there.
  model->m_headerSymbolId = "2330";
  model->m_headerTargetRect = CRect(50, 4, 62, 16);
  // Without the library nothing happens and no symbol is taken.
  m_chart->alertBar = m_pane;
  // The bar is set at this point, so the absent manager alone is what stops these calls.
  m_chart->SyncSymbolAlert(nullptr);
  m_chart->RelaySymbolAlertMouse(0, CPoint(1, 1));
  m_chart->UnregisterSymbolAlert();
  EXPECT_EQ(m_chart->GetAlertSymbol(), "");

  CRecordingAlertMgr mgr;
  // No extra bar yet: the mark waits for it.
  m_chart->alertBar = nullptr;
  // As no symbol is taken while the bar is missing, the first sync with a bar registers the mark
  // instead of updating it.
  m_chart->SyncSymbolAlert(nullptr);
  EXPECT_EQ(mgr.Take(), std::vector<std::string>{});
  EXPECT_EQ(m_chart->GetAlertSymbol(), "");
  m_chart->alertBar = m_pane;

  using Calls = std::vector<std::string>;
  m_chart->SyncSymbolAlert(nullptr);
  EXPECT_EQ(mgr.Take(), Calls{"register 2330 50,4,62,16"});
  // The same symbol and the same rectangle cause no call at all; a moved rectangle alone causes an
  // update, not a new registration.
  m_chart->SyncSymbolAlert(nullptr);
  EXPECT_EQ(mgr.Take(), Calls{});
  model->m_headerTargetRect = CRect(60, 4, 72, 16);
  m_chart->SyncSymbolAlert(nullptr);
  EXPECT_EQ(mgr.Take(), Calls{"update 2330 60,4,72,16"});
  EXPECT_EQ(m_chart->GetAlertRect(), CRect(60, 4, 72, 16));
  // A new symbol: the old one goes before the new one comes.
  model->m_headerSymbolId = "2317";
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  // Only this sync gets a device context, so only this one draws, and it does so after the
  // registration.
  m_chart->SyncSymbolAlert(&dc);
  EXPECT_EQ(mgr.Take(), (Calls{"unregister 2330", "register 2317 60,4,72,16", "draw"}));
  EXPECT_EQ(m_chart->GetAlertSymbol(), "2317");

  // Moves go to it; a click only inside the mark, and the font follows the click.
  m_chart->RelaySymbolAlertMouse(0, CPoint(5, 6));
  // The mark spans 60 to 72 across and 4 to 16 down. A click at x = 72 is on the right edge and
  // counts as outside, while the corner 60,4 is inside. The move to 5,6 was passed on although it
  // lies outside.
  m_chart->RelaySymbolAlertMouse(1, CPoint(72, 10));
  m_chart->RelaySymbolAlertMouse(1, CPoint(60, 4));
  m_chart->OnSymbolAlertMouseLeave();
  EXPECT_EQ(mgr.Take(), (Calls{"mouse 0 5,6", "mouse 1 60,4", "font", "leave"}));

  m_chart->UnregisterSymbolAlert();
  // The first call clears the chart's alert symbol, so the second finds nothing to unregister and
  // one line is recorded.
  m_chart->UnregisterSymbolAlert();
  EXPECT_EQ(mgr.Take(), Calls{"unregister 2317"});
  EXPECT_EQ(m_chart->GetAlertSymbol(), "");
}

TEST_F(TAChartWndToolsTest, TheInspectColumnGetsTheNewestBarsGroups) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(MakeChart(kSymbol, 8, 400, 300));
  CToolMgr mgr;
  // Without a tool manager UpdateInspectWnd would leave the column as it is.
  m_chart->toolMgr = &mgr;
  CInspectWnd* inspect = m_pane->GetInspectWnd();
  m_pane->inspectShown = true;
  m_chart->InitChart();
  m_chart->Invalidate(FALSE);
  // Paints at once instead of waiting for the message queue, so the inspect column is fed from a
  // chart that has been drawn.
  m_chart->UpdateWindow();
  m_chart->UpdateInspectWnd();
  const auto& groups = inspect->GetGroups();
  // Both assertions guard the indexing below. Just the length of the title is checked: ten
  // characters are a date with two separators, 4 + 1 + 2 + 1 + 2.
  ASSERT_GE(groups.size(), 2u);
  ASSERT_FALSE(groups[0].empty());
  // The title is the newest bar's date; the areas come with it.
  EXPECT_EQ(groups[0][0].strValue.size(), 10u) << groups[0][0].strValue;
  EXPECT_FALSE(inspect->GetAreas().empty());
  EXPECT_TRUE(inspect->GetMainShown());
}
