// The tick pane's news list: the 31-day window split between the providers' headlines and the
// engine's stock news, the merged rows (an unreadable record left out with a log line), and the
// grid's keys, rebuilds and opening.
#include "qo/tick/TickNewsWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/marketdata/StockNewsList.h"
#include "qo/news/NewsHeadlineList.h"
#include "win/MessageBox.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestEnv.h"
#include "support/TestMainFrameHost.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/Dc.h"
#include "win/ToolTips.h"

namespace {

using tick_test::TickWindowTest;

// A stock news list filled by the test.
class CFedStockNewsList : public CStockNewsList {
 public:
  void Add(const char* date, const char* time, const char* title, int16_t number = 1) {
    StockNewsRecord r{};
    std::strncpy(r.data, "2330.TW", 19);
    std::strncpy(r.data + 20, "01", 4);
    std::strncpy(r.data + 25, date, 8);
    std::strncpy(r.data + 34, time, 7);
    std::memcpy(r.data + 42, &number, sizeof number);
    std::strncpy(r.data + 44, title, 81);
    AppendItem(&r);
  }
};

// A provider's headline list that takes every pushed headline in front: the key is the title.
class CPushedHeadlineList : public CNewsHeadlineList {
 public:
  BOOL Fill(CNewsCatalog*, const std::vector<std::string>*, const std::vector<std::string>*,
            const std::string&, const std::string&, int) override {
    return TRUE;
  }
  BOOL AddPushed(const char* pszKey, CNewsCatalog*, const std::vector<std::string>*,
                 const std::vector<std::string>*, const std::string&,
                 const std::string&) override {
    NewsHeadlineRecord r{};
    std::memcpy(r.data + 5, "20270131", 8);
    std::memcpy(r.data + 14, "1000", 4);
    std::strncpy(r.data + 72, pszKey, NEWS_HEADLINE_RECORD_SIZE - 73);
    m_entries.insert(m_entries.begin(), r);
    return TRUE;
  }
};

// The news window with the hub's news services answered by the test.
class CFedNewsWnd : public CTickNewsWnd {
 public:
  BOOL m_bProviders = FALSE;  // a provider whose headlines are pushed
  std::string m_earliest;  // empty: the providers hold no dates
  std::string m_latest;
  int m_nStockItems = 0;
  std::string m_title;  // empty: "news <n>"
  struct Query {
    std::string symbol, date;
    int days;
  };
  std::vector<Query> m_queries;
  int m_nOpened = -1;

 protected:
  BOOL GetEarliestNewsDate(std::string* pOut) override {
    *pOut = m_earliest;
    return !m_earliest.empty();
  }
  BOOL GetLatestNewsDate(std::string* pOut) override {
    *pOut = m_latest;
    return !m_latest.empty();
  }
  BOOL FillNewsDirectory(CNewsCatalog*) override { return m_bProviders; }
  BOOL CreateNewsProviderList(CNewsHeadlineList** ppOut) override {
    *ppOut = m_bProviders ? new CPushedHeadlineList : nullptr;
    return m_bProviders;
  }
  BOOL SelectSymbols(CNewsHeadlineList*, std::vector<std::string>* pIds) override {
    pIds->assign({"2330"});
    return m_bProviders;
  }
  BOOL CreateStockNewsList(const std::string& symbol, const std::string& date, int nDays,
                           CStockNewsList** ppOut) override {
    m_queries.push_back({symbol, date, nDays});
    auto* list = new CFedStockNewsList;
    // Newest first, as the engine lists them: one more item comes at the top.
    for (int i = m_nStockItems - 1; i >= 0; --i) {
      char title[32];
      std::snprintf(title, sizeof title, "news %d", i);
      list->Add("20270104", "093000", m_title.empty() ? title : m_title.c_str(),
                static_cast<int16_t>(i + 1));
    }
    *ppOut = list;
    return TRUE;
  }
};

// Local noon of a yyyymmdd day, as the quote's date field holds it.
int32_t NoonOf(int ymd) {
  struct tm t {};
  t.tm_year = ymd / 10000 - 1900;
  t.tm_mon = ymd / 100 % 100 - 1;
  t.tm_mday = ymd % 100;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&t));
}

class TickNewsWndTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // Grids count their rows only inside a main frame: the pane becomes one's child.
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400)));
    m_pane.DestroyWindow();
    ASSERT_TRUE(m_pane.CreateEx(0, nullptr, "tick pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 400, 300), m_frame, 0));
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
  }
  CStockKey* Key() { return m_pane.m_pKey.get(); }
  void SetQuoteDay(int ymd) {
    Key()->SetQuoteValid(true);
    Key()->SetField(FIELD_QUOTE_DATE, NoonOf(ymd));
  }
  void Create(int cx = 300, int cy = 200) {
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
  }

  std::unique_ptr<CFedNewsWnd> m_wnd = std::make_unique<CFedNewsWnd>();
  CTestMainFrameHost* m_frame = nullptr;  // deletes itself with its window
};

TEST_F(TickNewsWndTest, IsTheTickPanesKindNine) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickNewsWnd");
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
}

TEST_F(TickNewsWndTest, DayArithmeticAcrossMonthsAndYears) {
  EXPECT_EQ(CTickNewsWnd::PrevDayText("20270301"), "20270228");
  EXPECT_EQ(CTickNewsWnd::PrevDayText("20280301"), "20280229");
  EXPECT_EQ(CTickNewsWnd::PrevDayText("20270101"), "20261231");
  EXPECT_EQ(CTickNewsWnd::PrevDayText("0"), "");
  EXPECT_EQ(CTickNewsWnd::DaysBetween("20261231", "20270131"), 31);
  EXPECT_EQ(CTickNewsWnd::StepBackDays("20270131", 30), "20270101");
}

TEST_F(TickNewsWndTest, TheThirtyOneDaysSplitBetweenHeadlinesAndStockNews) {
  ASSERT_NO_FATAL_FAILURE(Create());
  struct Case {
    const char* name;
    int quoteDay;  // 0: no valid quote; below 0: no date field, the trading day -quoteDay
    const char* latest;
    const char* earliest;
    const char* reference;
    const char* stockDate;  // empty: no stock news asked
    int stockDays;
    const char* from;
    const char* to;
  } cases[] = {
      {"providers reach back 10 days", 20270131, "", "20270121", "20270131", "20270120", 20,
       "20270121", "20270131"},
      {"providers reach back 40 days", 20270131, "", "20261222", "20270131", "", 0, "20270101",
       "20270131"},
      {"providers reach back exactly 31 days", 20270131, "", "20261231", "20270131", "", 0,
       "20261231", "20270131"},
      {"providers hold no dates: the engine gives the 30 days before", 20270301, "", "", "20270301",
       "20270228", 30, "20270301", "20270301"},
      {"the newest provider date is later than the quote's", 20270301, "20270302", "20270302",
       "20270302", "20270301", 30, "20270302", "20270302"},
      {"without a valid quote the newest provider date", 0, "20270110", "20270105", "20270110",
       "20270104", 25, "20270105", "20270110"},
      {"a key without the quote date field: its trading day", -20270104, "", "", "20270104",
       "20270103", 30, "20270104", "20270104"},
  };
  for (const Case& c : cases) {
    if (c.quoteDay > 0) {
      SetQuoteDay(c.quoteDay);
    } else if (c.quoteDay < 0) {
      // A key that keeps no quote date field: its trading day.
      Key()->SetQuoteValid(true);
      Key()->SetField(FIELD_QUOTE_DATE, FIELD_NO_VALUE);
      Key()->SetTradingDate(-c.quoteDay);
    } else {
      Key()->SetQuoteValid(false);
    }
    m_wnd->m_latest = c.latest;
    m_wnd->m_earliest = c.earliest;
    m_wnd->m_queries.clear();
    m_wnd->OnSymbolChanged();
    EXPECT_EQ(m_wnd->GetReferenceDate(), c.reference) << c.name;
    EXPECT_EQ(m_wnd->GetStockNewsStartDate(), c.stockDate) << c.name;
    EXPECT_EQ(m_wnd->GetStockNewsDayCount(), c.stockDays) << c.name;
    EXPECT_EQ(m_wnd->GetHeadlineFromDate(), c.from) << c.name;
    EXPECT_EQ(m_wnd->GetHeadlineToDate(), c.to) << c.name;
    if (c.stockDays > 0) {
      ASSERT_EQ(m_wnd->m_queries.size(), 1u) << c.name;
      EXPECT_EQ(m_wnd->m_queries[0].symbol, "2330.TW");
      EXPECT_EQ(m_wnd->m_queries[0].date, c.stockDate);
      EXPECT_EQ(m_wnd->m_queries[0].days, c.stockDays);
    } else {
      EXPECT_TRUE(m_wnd->m_queries.empty()) << c.name;
    }
  }
}

TEST(TickNewsItemListTest, AnUnreadableRecordIsLeftOutWithALogLine) {
  const std::filesystem::path dir = QoTestScratch() / "TickNewsItems";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  CFedStockNewsList stock;
  stock.Add("20270104", "093000", "first");
  stock.Add("2027010", "093000", "short date");
  stock.Add("20270105", "99xx00", "bad time");
  stock.Add("20270105", "140500", "last");
  CNewsItemList items;
  ASSERT_TRUE(items.AddStockNews(&stock));
  QoLog().Close();
  ASSERT_EQ(items.GetCount(), 2);
  NewsItemRecord item;
  ASSERT_TRUE(items.GetItem(0, &item));
  EXPECT_EQ(newsitem::Title(item), "first");
  EXPECT_EQ(newsitem::TimeText(item), "01/04 09:30");
  EXPECT_EQ(newsitem::Kind(item), newsitem::kKindStockNews);
  ASSERT_TRUE(items.GetItem(1, &item));
  EXPECT_EQ(newsitem::Title(item), "last");
  // The source index still names the record in the stock news list.
  EXPECT_EQ(newsitem::SourceIndex(item), 3);
  EXPECT_EQ(items.FindItem(item), 1);

  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(log.find("stock news 1 of [2330.TW] skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("stock news 2 of [2330.TW] skipped"), std::string::npos) << log;
  EXPECT_EQ(log.find("stock news 0 of"), std::string::npos);
}

TEST_F(TickNewsWndTest, KeysMoveTheSelectionAndEnterOpensIt) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 40;
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  CTickNewsGrid& grid = m_wnd->GetGrid();
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 40);
  // A fresh list starts at its first row, selected; more rows than fit show the bar.
  EXPECT_EQ(grid.GetFirst(), 0);
  EXPECT_EQ(grid.GetSelected(), 0);
  EXPECT_TRUE(m_wnd->GetScrollBar()->IsWindowVisible());
  const int visible = grid.GetVisibleRowCount();
  ASSERT_GT(visible, 1);
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid.GetSelected(), 1);
  // End and Home move the view to the list's last and first rows; the selection stays.
  m_wnd->SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(grid.GetSelected(), 1);
  EXPECT_EQ(grid.GetFirst(), 40 - visible);
  EXPECT_EQ(m_wnd->GetScrollBar()->GetScrollPos(), 40 - visible);
  m_wnd->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(grid.GetSelected(), 1);
  EXPECT_EQ(grid.GetFirst(), 0);
  m_wnd->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(grid.GetSelected(), 0);
  m_wnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid.GetFirst(), visible);
  EXPECT_EQ(grid.GetSelected(), 0);
  EXPECT_EQ(grid.GetRemainingCount(), 40 - visible);
  grid.SetFirst(-3);  // ignored
  EXPECT_EQ(grid.GetFirst(), visible);
  grid.SetFirst(38);
  grid.ClampFirst();
  EXPECT_EQ(grid.GetFirst(), 40 - visible);

  // Enter opens the selected news: the fixture's news has no article and the window sits in no
  // main frame with a news popup, so the user is told.
  win::CModalScript script;
  script.Push(IDOK);
  m_wnd->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_NE(script.Requests()[0].text.find(win::LoadStringText(43695)), std::string::npos);
}

TEST_F(TickNewsWndTest, ARebuildOfTheSameCountLeavesTheGridAndOneMoreKeepsTheSelectedNews) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 5;
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  m_wnd->OnActivate(TRUE);
  CTickNewsWnd& wnd = *m_wnd;
  wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_EQ(wnd.GetGrid().GetSelected(), 2);
  CNewsItemList* before = wnd.GetItemList();
  wnd.OnMVDataNotify(MVS_StockNewsHeadline, nullptr, TRUE);
  EXPECT_EQ(wnd.GetItemList(), before);
  // One more item at the top: the selection stays on the same news, a row further down.
  m_wnd->m_nStockItems = 6;
  wnd.OnMVDataNotify(MVS_StockNewsHeadline, nullptr, TRUE);
  ASSERT_EQ(wnd.GetItemList()->GetCount(), 6);
  EXPECT_EQ(wnd.GetGrid().GetSelected(), 3);
}

TEST_F(TickNewsWndTest, APushedHeadlineShowsAtTheTopAndLeavesAScrolledViewWhereItWas) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 40;
  m_wnd->m_bProviders = TRUE;
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  CTickNewsGrid& grid = m_wnd->GetGrid();
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 40);
  auto titleAt = [&](int i) {
    NewsItemRecord item;
    return m_wnd->GetItemList()->GetItem(i, &item) ? newsitem::Title(item) : std::string("?");
  };
  // At the top the new headline is the first row shown and, the first item being selected, the
  // selected one.
  m_wnd->OnMVDataNotify(MVS_NewsTick, "first push", TRUE);
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 41);
  EXPECT_EQ(titleAt(0), "first push");
  EXPECT_EQ(grid.GetFirst(), 0);
  EXPECT_EQ(grid.GetSelected(), 0);
  // A news further down stays selected as news come in above it.
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_EQ(grid.GetSelected(), 1);
  const std::string selected = titleAt(1);
  // Scrolled down, the same news stays the first row shown.
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(grid.GetFirst(), 2);
  const std::string top = titleAt(2);
  m_wnd->OnMVDataNotify(MVS_NewsTick, "second push", TRUE);
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 42);
  EXPECT_EQ(titleAt(0), "second push");
  EXPECT_EQ(grid.GetFirst(), 3);
  EXPECT_EQ(titleAt(grid.GetFirst()), top);
  EXPECT_EQ(grid.GetSelected(), 2);
  EXPECT_EQ(titleAt(grid.GetSelected()), selected);
  EXPECT_EQ(m_wnd->GetScrollBar()->GetScrollPos(), 3);
  // Without a record nothing is added.
  m_wnd->OnMVDataNotify(MVS_NewsTick, nullptr, TRUE);
  EXPECT_EQ(m_wnd->GetItemList()->GetCount(), 42);
}

TEST_F(TickNewsWndTest, TheBarNarrowsTheGridOnlyWithSettings) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 40;
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  struct Case {
    BOOL settings;
    int barLeft;
    int gridWidth;
  } cases[] = {
      {TRUE, 300 - CTickNewsWnd::kScrollBarWidth, 300 - CTickNewsWnd::kScrollBarWidth},
      // Without settings the grid keeps the width and the bar sits just right of the client.
      {FALSE, 300, 300},
  };
  for (const Case& c : cases) {
    m_pane.m_bHasSettings = c.settings;
    m_wnd->LayoutControls(300, 120);
    CRect bar;
    m_wnd->GetScrollBar()->GetWindowRect(&bar);
    m_wnd->ScreenToClient(&bar);
    CRect grid;
    m_wnd->GetGrid().GetClientRect(&grid);
    EXPECT_EQ(bar.left, c.barLeft) << c.settings;
    EXPECT_EQ(bar.Width(), CTickNewsWnd::kScrollBarWidth) << c.settings;
    EXPECT_EQ(grid.Width(), c.gridWidth) << c.settings;
  }
  m_pane.m_bHasSettings = TRUE;
}

TEST_F(TickNewsWndTest, AHoveredNewsIsALinkWithItsWholeTitleInATip) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 3;
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  CTickNewsGrid& grid = m_wnd->GetGrid();
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 3);
  RECT marker{}, title{};
  ASSERT_TRUE(grid.GetCellRect(1, 0, marker));
  ASSERT_TRUE(grid.GetCellRect(1, 2, title));
  // The links are where the rows were drawn.
  grid.Invalidate(FALSE);
  grid.UpdateWindow();
  // The marker column holds no link, nor the title cell past its text.
  const CRect m(marker), t(title);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(t.right - 2, t.CenterPoint().y));
  EXPECT_EQ(grid.GetHoverItem(), -1);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(m.CenterPoint().x, m.CenterPoint().y));
  EXPECT_EQ(grid.GetHoverItem(), -1);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(t.left + 3, t.CenterPoint().y));
  EXPECT_EQ(grid.GetHoverItem(), grid.GetFirst() + 1);
  TOOLINFO ti;
  EXPECT_EQ(grid.OnToolHitTest(CPoint(t.left + 3, t.CenterPoint().y), &ti), grid.GetFirst() + 1);
  NewsItemRecord item;
  ASSERT_TRUE(m_wnd->GetItemList()->GetItem(grid.GetFirst() + 1, &item));
  EXPECT_EQ(ti.text, newsitem::TimeText(item) + " " + newsitem::Title(item));
  // The title is underlined in the text colour as far as its text goes.
  CClientDC dc(&grid);
  EXPECT_EQ(dc.GetPixel(t.left + 1, t.bottom - 1), m_colors.GetColor(21));
  EXPECT_NE(dc.GetPixel(t.right - 2, t.bottom - 1), m_colors.GetColor(21));
  grid.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(grid.GetHoverItem(), -1);
  EXPECT_NE(dc.GetPixel(t.left + 1, t.bottom - 1), m_colors.GetColor(21));
}

// Rows alternate between two colours by their list index; the selected row has its own.
TEST_F(TickNewsWndTest, RowsAlternateAndTheSelectedRowHasItsColour) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 3;
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  CTickNewsGrid& grid = m_wnd->GetGrid();
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 3);
  RECT row0{}, row1{};
  ASSERT_TRUE(grid.GetCellRect(0, 0, row0));
  ASSERT_TRUE(grid.GetCellRect(1, 0, row1));
  // A row is the list font's height and 2 pixels.
  ASSERT_NE(m_wnd->GetModeData()->GetFont(0), nullptr);
  EXPECT_EQ(row1.top - row0.top, m_wnd->GetModeData()->GetFont(0)->GetHeight() + 2);
  auto pixelOf = [&](const RECT& cell) {
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    CClientDC dc(&grid);
    return dc.GetPixel(cell.left + 1, cell.top + 1);
  };
  ASSERT_NE(m_colors.GetColor(35), m_colors.GetColor(58));
  ASSERT_NE(m_colors.GetColor(35), m_colors.GetColor(59));
  // The list opens on its first item.
  ASSERT_EQ(grid.GetSelected(), 0);
  EXPECT_EQ(pixelOf(row0), m_colors.GetColor(35));
  EXPECT_EQ(pixelOf(row1), m_colors.GetColor(59));
  grid.SetSelected(1);
  EXPECT_EQ(pixelOf(row0), m_colors.GetColor(58));
  EXPECT_EQ(pixelOf(row1), m_colors.GetColor(35));
}

// One click on a news' time or title selects and opens it; the marker column and the rows past
// the last news do nothing. The rows start at the top: the columns have no titles.
TEST_F(TickNewsWndTest, AClickOnATimeOrTitleSelectsAndOpensTheNews) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 3;
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  CTickNewsGrid& grid = m_wnd->GetGrid();
  ASSERT_EQ(m_wnd->GetItemList()->GetCount(), 3);
  ASSERT_GT(grid.GetVisibleRowCount(), 3);
  EXPECT_FALSE(grid.IsHeaderShown());
  RECT first{};
  ASSERT_TRUE(grid.GetCellRect(0, 1, first));
  EXPECT_EQ(first.top, 0);
  struct Case {
    const char* name;
    int row, column;
    int selected;  // after the click, from the first news selected
    bool opened;
  } cases[] = {
      {"the marker column", 1, 0, 0, false},
      {"a time", 1, 1, 1, true},
      {"a title", 2, 2, 2, true},
      {"the title column past the last news", 3, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetSelected(0);
    RECT cell{};
    ASSERT_TRUE(grid.GetCellRect(c.row, c.column, cell));
    const CPoint at = CRect(cell).CenterPoint();
    // The fixture's news has no article and no news popup is there: opening tells the user.
    win::CModalScript script;
    if (c.opened) script.Push(IDOK);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(grid.GetSelected(), c.selected);
    ASSERT_EQ(script.Requests().size(), c.opened ? 1u : 0u);
    if (c.opened)
      EXPECT_NE(script.Requests()[0].text.find(win::LoadStringText(43695)), std::string::npos);
  }
}

// The selected row's marker ">>" is drawn only over a news: an empty list shows none and a click
// on it opens nothing.
TEST_F(TickNewsWndTest, AnEmptyListDrawsNoMarkerAndTakesNoClick) {
  SetQuoteDay(20270131);
  for (int items : {3, 0}) {
    SCOPED_TRACE(items);
    if (m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd = std::make_unique<CFedNewsWnd>();
    m_wnd->m_nStockItems = items;
    ASSERT_NO_FATAL_FAILURE(Create(300, 120));
    m_wnd->OnActivate(TRUE);
    CTickNewsGrid& grid = m_wnd->GetGrid();
    ASSERT_EQ(grid.GetSelected(), 0);
    RECT marker{}, time{};
    ASSERT_TRUE(grid.GetCellRect(0, 0, marker));
    ASSERT_TRUE(grid.GetCellRect(0, 1, time));
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    CClientDC dc(&grid);
    bool drawn = false;
    for (int x = marker.left; x < marker.right && !drawn; ++x)
      for (int y = marker.top; y < marker.bottom && !drawn; ++y)
        drawn = dc.GetPixel(x, y) == m_colors.GetColor(21);
    EXPECT_EQ(drawn, items > 0);
    if (items > 0) continue;
    win::CModalScript script;
    const CPoint at = CRect(time).CenterPoint();
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(grid.GetSelected(), 0);
  }
}

TEST_F(TickNewsWndTest, ALongTitlesTipIsCutToSeventyNineCharacters) {
  SetQuoteDay(20270131);
  m_wnd->m_nStockItems = 1;
  m_wnd->m_title = std::string(80, 'x');
  ASSERT_NO_FATAL_FAILURE(Create(300, 120));
  m_wnd->OnActivate(TRUE);
  NewsItemRecord item;
  ASSERT_TRUE(m_wnd->GetItemList()->GetItem(0, &item));
  const std::string whole = newsitem::TimeText(item) + " " + newsitem::Title(item);
  ASSERT_GT(whole.size(), 79u);
  EXPECT_EQ(m_wnd->GetGrid().BuildTipText(0), whole.substr(0, 79));
}

TEST(NewsGridNavigationTest, CommandsMoveTheSelectionAndTheView) {
  struct Case {
    const char* name;
    int code, arg, visible, count;
    NewsGridPlace before, after;
  };
  const Case cases[] = {
      {"up on the first item sends the view home", 1, 0, 10, 25, {0, 3}, {0, 0}},
      {"up on the first shown row scrolls one row", 1, 0, 10, 25, {5, 5}, {4, 4}},
      {"up from below the view", 1, 0, 10, 25, {20, 0}, {19, 10}},
      {"up from above the view", 1, 0, 10, 25, {2, 8}, {1, 1}},
      {"up inside the view", 1, 0, 10, 25, {7, 5}, {6, 5}},
      {"down on the last shown row scrolls one row", 2, 0, 10, 25, {14, 5}, {15, 6}},
      {"down from above the view", 2, 0, 10, 25, {3, 8}, {4, 4}},
      {"down inside the view", 2, 0, 10, 25, {6, 5}, {7, 5}},
      {"down on the last item, shown", 2, 0, 10, 25, {24, 15}, {24, 15}},
      {"down on the last item, far below the view", 2, 0, 10, 25, {24, 5}, {24, 15}},
      {"page up", 3, 0, 10, 25, {15, 12}, {5, 5}},
      {"page up near the top", 3, 0, 10, 25, {4, 2}, {0, 0}},
      {"page down with a page after it", 4, 0, 10, 25, {3, 0}, {13, 13}},
      {"page down into the last page", 4, 0, 10, 25, {10, 5}, {20, 15}},
      {"page down past the end", 4, 0, 10, 25, {18, 10}, {24, 15}},
      {"page down in a short list", 4, 0, 10, 6, {2, 0}, {5, 0}},
      {"view page up", 5, 0, 10, 25, {3, 14}, {3, 4}},
      {"view page up at the top", 5, 0, 10, 25, {3, 4}, {3, 0}},
      {"view page down into the last page", 6, 0, 10, 25, {3, 12}, {3, 15}},
      {"view page down with a page after it", 6, 0, 10, 25, {3, 2}, {3, 12}},
      {"view page down in a short list", 6, 0, 10, 6, {3, 0}, {3, 0}},
      {"view up one row", 7, 0, 10, 25, {3, 3}, {3, 2}},
      {"view up one row at the top", 7, 0, 10, 25, {3, 0}, {3, 0}},
      {"view down one row", 8, 0, 10, 25, {3, 3}, {3, 4}},
      {"view down one row with the last shown", 8, 0, 10, 25, {3, 15}, {3, 15}},
      {"view down one row in a short list", 8, 0, 10, 6, {3, 0}, {3, 0}},
      {"go to a row", 9, 12, 10, 25, {3, 0}, {3, 12}},
      {"go to a row past the last page", 9, 20, 10, 25, {3, 0}, {3, 15}},
      {"go to past the count", 9, 30, 10, 25, {3, 0}, {3, 15}},
      {"go to a negative row is ignored", 9, -1, 10, 25, {3, 7}, {3, 7}},
      {"go to in a short list", 9, 4, 10, 6, {3, 0}, {3, 4}},
      {"view home keeps the selection", 11, 0, 10, 25, {8, 12}, {8, 0}},
      {"view end keeps the selection", 12, 0, 10, 25, {8, 0}, {8, 15}},
      {"view end of a short list", 12, 0, 10, 6, {2, 0}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewsGridPlace place = c.before;
    NavigateNewsGrid(c.code, c.arg, c.visible, c.count, &place);
    EXPECT_EQ(c.after.nSelected, place.nSelected);
    EXPECT_EQ(c.after.nFirst, place.nFirst);
  }
}

}  // namespace
