/*
 * Tests the news list of a chart in two stages: its row and query rules without a window, then the
 * whole panel inside a real chart window. One script object holds the data that the sources answer
 * with and records what the list asked for. Scripted subclasses replace the factory methods, so a
 * query runs the list's own logic but reads the script. Tests change the script, run SetQuery or
 * send a notice, then compare rows, recorded query values, drawing records or forwarded messages.
 * The panel owns the list, while the list merely points to the script, which therefore has to
 * outlive it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qo/chart/TANewsListWnd.h"
#include "qo/chart/TANewsWnd.h"
#include "qo/document/ColorScheme.h"
#include "qoUI/FlatScrollbar.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// Builds a fixed-width record: month and day at byte 9, time at 14, title at 72. Bytes that are
// not written stay zero, so a short title ends at a zero byte.
NewsHeadlineRecord Headline(const char* mmdd, const char* hhmm, const std::string& title) {
  NewsHeadlineRecord r;
  std::memset(r.data, 0, sizeof(r.data));
  std::memcpy(r.data, "2024", 4);
  std::memcpy(r.data + 9, mmdd, 4);
  std::memcpy(r.data + 14, hhmm, 4);
  // The title is cut at 83 bytes, so a longer one cannot run past its field; a title of exactly 83
  // fills it.
  std::memcpy(r.data + 72, title.data(), std::min<size_t>(title.size(), 83));
  return r;
}

// The stock-news layout differs from the headline layout: a symbol comes first, the date lies in
// one piece at 25 to 32, the time at 34 and the title at 44 with at most 81 bytes.
StockNewsRecord StockNews(const char* mmdd, const char* hhmm, const std::string& title) {
  StockNewsRecord r;
  std::memset(r.data, 0, sizeof(r.data));
  std::memcpy(r.data, "2330", 4);
  std::memcpy(r.data + 25, "2024", 4);
  std::memcpy(r.data + 29, mmdd, 4);
  std::memcpy(r.data + 34, hhmm, 4);
  std::memcpy(r.data + 44, title.data(), std::min<size_t>(title.size(), 81));
  return r;
}

// The headlines the news source holds, and what a pushed notice adds in front.
struct NewsScript {
  // Copied into the list at each Fill, so a change here shows up after the next query or refresh,
  // not at once.
  std::vector<NewsHeadlineRecord> headlines;
  // Stays filled after use: a second push would add the same records again.
  std::vector<NewsHeadlineRecord> pushed;
  std::vector<StockNewsRecord> stockNews;
  // Makes the query fail with a null list, which is a different case from a query that succeeds
  // with no entries.
  bool stockFails = false;
  std::string earliest;  // empty: the source has no dates
  // What the list asked for.
  int stockQueries = 0;
  // Date and count keep the values of the last query, so check stockQueries first when a test
  // expects that none was made.
  std::string stockDate;
  int stockCount = 0;
  // The range handed to the last Fill.
  std::string begin, end;
};

// Answers headline queries from the script and ignores catalog and symbol filters.
class ScriptedHeadlineList : public CNewsHeadlineList {
 public:
  explicit ScriptedHeadlineList(NewsScript* s) : m_s(s) {}
  // Notes the range but does not filter by it: the row count is the same for any range, so a test
  // of the dates has to look at begin and end.
  BOOL Fill(CNewsCatalog*, const std::vector<std::string>*, const std::vector<std::string>*,
            const std::string& begin, const std::string& end, int) override {
    m_s->begin = begin;
    m_s->end = end;
    m_entries = m_s->headlines;
    return TRUE;
  }
  // An empty script answers FALSE and leaves the entries alone. Otherwise the new records go in
  // front, which moves each older headline down by the number pushed.
  BOOL AddPushed(const char*, CNewsCatalog*, const std::vector<std::string>*,
                 const std::vector<std::string>*, const std::string&, const std::string&) override {
    if (m_s->pushed.empty()) return FALSE;
    m_entries.insert(m_entries.begin(), m_s->pushed.begin(), m_s->pushed.end());
    return TRUE;
  }
  // Drops the copies held by this list; the script keeps its headlines for the next Fill.
  void UpdateNews(const std::vector<std::string>*) override { m_entries.clear(); }

 private:
  // Not owned.
  NewsScript* m_s;
};

// Gets its entries in the constructor through AppendItem, so the base class stores them in its own
// way.
class ScriptedStockNewsList : public CStockNewsList {
 public:
  explicit ScriptedStockNewsList(const std::vector<StockNewsRecord>& items) {
    for (const StockNewsRecord& item : items) AppendItem(item.data);
  }
};

// The list under test with its data sources and its way of opening an item replaced. Row building,
// selection, scrolling and painting stay those of the base class.
class ScriptedNewsList : public CTANewsListWnd {
 public:
  explicit ScriptedNewsList(NewsScript* s) : m_s(s) {}
  // The prefixes H: and S: let a test tell which of the two kinds was opened, even with equal
  // titles.
  void ShowHeadline(const NewsHeadlineRecord& rec) override {
    opened.push_back("H:" + TitleText(rec));
  }
  void ShowStockNews(const StockNewsRecord& rec) override {
    opened.push_back("S:" + TitleText(rec));
  }
  // Titles in the order they were opened. Nothing here empties it, so a test with several steps
  // clears it itself.
  std::vector<std::string> opened;

 protected:
  BOOL FillNewsDirectory(CNewsCatalog*) override { return TRUE; }
  // The new list is handed over through the raw pointer, and this class keeps no copy of it.
  BOOL CreateNewsProviderList(CNewsHeadlineList** out) override {
    *out = new ScriptedHeadlineList(m_s);
    return TRUE;
  }
  BOOL CreateStockNewsList(const char*, const char* date, int count,
                           CStockNewsList** out) override {
    // Counted before the failure check, so a failing query counts as asked too.
    ++m_s->stockQueries;
    m_s->stockDate = date;
    m_s->stockCount = count;
    *out = nullptr;
    // The output is already null at this point, so a failure leaves no list behind.
    if (m_s->stockFails) return FALSE;
    *out = new ScriptedStockNewsList(m_s->stockNews);
    return TRUE;
  }
  // An empty date means FALSE, which is how a test plays a source without dates.
  BOOL GetNewsEarliestDate(std::string* out) override {
    *out = m_s->earliest;
    return !m_s->earliest.empty();
  }
  BOOL SelectNewsSymbols(CNewsHeadlineList*, CStockKey*, std::vector<std::string>* ids) override {
    *ids = {"2330"};
    return TRUE;
  }

 private:
  NewsScript* m_s;
};

// Makes records that share one date and time and differ in their titles, H0, H1 and so on, so a
// record can still be told from its neighbours.
std::vector<NewsHeadlineRecord> Headlines(int n) {
  std::vector<NewsHeadlineRecord> v;
  for (int i = 0; i < n; ++i) v.push_back(Headline("0303", "0905", "H" + std::to_string(i)));
  return v;
}

std::vector<StockNewsRecord> Stocks(int n) {
  std::vector<StockNewsRecord> v;
  for (int i = 0; i < n; ++i) v.push_back(StockNews("0301", "1330", "S" + std::to_string(i)));
  return v;
}

// Rows, modes and the query rules, without windows.
class NewsListRulesTest : public UiTest {
 protected:
  NewsScript s;
  // Declared after the script it points to, so it is built later and destroyed earlier.
  ScriptedNewsList list{&s};
};

TEST_F(NewsListRulesTest, RecordFieldsGiveTimeAndTitle) {
  const NewsHeadlineRecord h = Headline("0303", "0905", "Chips rally   ");
  EXPECT_EQ(CTANewsListWnd::TimeText(h), "03/03 09:05");
  EXPECT_EQ(CTANewsListWnd::TitleText(h), "Chips rally");
  const StockNewsRecord st = StockNews("1231", "2359", "Board meeting  ");
  EXPECT_EQ(CTANewsListWnd::TimeText(st), "12/31 23:59");
  // Trailing blanks are cut from headline titles but kept in stock-news titles.
  EXPECT_EQ(CTANewsListWnd::TitleText(st), "Board meeting  ");
}

TEST_F(NewsListRulesTest, RowsPerModeHeadlinesFirst) {
  s.headlines = Headlines(2);
  s.stockNews = Stocks(3);
  struct Case {
    int mode;
    int count;
    std::vector<int> kinds;  // of rows 0..count
  } cases[] = {{0, 2, {0, 0, -1}}, {1, 3, {1, 1, 1, -1}}, {2, 5, {0, 0, 1, 1, 1, -1}}};
  for (const Case& c : cases) {
    // Starts each mode without the lists of the mode before.
    list.ReleaseLists();
    list.SetQuery("2330", "20240303", 5, c.mode, true, true);
    ASSERT_EQ(list.GetRowCount(), c.count) << c.mode;
    // The kinds hold one entry more than the row count, so the last step asks for the row just
    // past the end and expects -1.
    for (size_t r = 0; r < c.kinds.size(); ++r)
      EXPECT_EQ(list.GetRow(static_cast<int>(r), nullptr, nullptr), c.kinds[r])
          << "mode " << c.mode << " row " << r;
  }
  StockNewsRecord st;
  // The lists are still those of the last case, mode 2: rows 0 and 1 are headlines, rows 2 to 4
  // stock news. Row 3 is therefore stock news 3 - 2 = 1, titled S1.
  ASSERT_EQ(list.GetRow(3, &st, nullptr), CTANewsListWnd::kRowStockNews);
  EXPECT_EQ(CTANewsListWnd::TitleText(st), "S1");
  EXPECT_EQ(list.GetStockNewsIndex(3), 1);
  // Row 1 is a headline here and still gets index 1, so the index does not tell the kind of a row;
  // GetRow does.
  EXPECT_EQ(list.GetStockNewsIndex(1), 1);
  EXPECT_EQ(list.GetStockNewsIndex(5), -1);
  // Unknown modes have no rows and query nothing.
  EXPECT_FALSE(list.SetQuery("2330", "20240303", 5, 7, true, true));
  EXPECT_EQ(list.GetRowCount(), 0);
}

// The cases cover a leap year, a common year, a change of year and a plain day within a month.
TEST_F(NewsListRulesTest, PreviousDayCrossesMonthsAndYears) {
  const std::pair<const char*, const char*> cases[] = {{"20240301", "20240229"},
                                                       {"20230301", "20230228"},
                                                       {"20240101", "20231231"},
                                                       {"20240315", "20240314"}};
  for (const auto& [date, prev] : cases) EXPECT_EQ(CTANewsListWnd::PreviousDay(date), prev);
}

TEST_F(NewsListRulesTest, SplitDateRangeBetweenCacheAndStockNews) {
  struct Case {
    std::string earliest;
    int count;
    std::string stockDate;
    int stockCount;
    std::string begin, end;
  } cases[] = {
      // The cache holds 3 days (01..03); 5 asked: 2 older days end the day before 01.
      {"20240301", 5, "20240229", 2, "20240301", "20240303"},
      // The cache covers exactly the count.
      {"20240228", 4, "", 0, "20240228", "20240303"},
      // The cache covers more: only the last n days.
      {"20240220", 3, "", 0, "20240301", "20240303"},
      // No dates in the cache: the chart date stands for them.
      {"", 3, "20240302", 2, "20240303", "20240303"},
  };
  for (const Case& c : cases) {
    s.earliest = c.earliest;
    // Starts as a value that no case expects, so an empty result proves that the method cleared
    // it.
    std::string stockDate = "x", begin, end;
    int stockCount = c.count;
    // The count goes in as the days wanted and comes out as the days left for stock news. In the
    // last case the cache is taken to begin on 20240303, which covers one day of three, so two
    // days ending on 20240302 remain.
    list.SplitDateRange("20240303", &stockDate, &stockCount, &begin, &end);
    EXPECT_EQ(stockDate, c.stockDate) << c.earliest;
    EXPECT_EQ(stockCount, c.stockCount) << c.earliest;
    EXPECT_EQ(begin, c.begin) << c.earliest;
    EXPECT_EQ(end, c.end) << c.earliest;
  }
  // A date with day 0 leaves everything alone.
  std::string stockDate = "keep", begin = "b", end = "e";
  int stockCount = 9;
  // The outputs are filled beforehand so that a write to them would show.
  list.SplitDateRange("20240300", &stockDate, &stockCount, &begin, &end);
  EXPECT_EQ(stockDate, "keep");
  EXPECT_EQ(stockCount, 9);
}

TEST_F(NewsListRulesTest, ModeTwoAsksStockNewsOnlyForTheDaysTheCacheLacks) {
  s.headlines = Headlines(2);
  s.stockNews = Stocks(1);
  // The cache reaches back far enough for the four days asked, so mode 2 shows the two headlines
  // without a stock-news query.
  s.earliest = "20240228";
  list.SetQuery("2330", "20240303", 4, 2, true, true);
  EXPECT_EQ(s.stockQueries, 0);
  EXPECT_EQ(list.GetRowCount(), 2);
  EXPECT_EQ(s.begin, "20240228");

  // Now the cache holds 0302 and 0303, two of the four days. The other two end on 0301, and the
  // one stock-news record makes three rows.
  s.earliest = "20240302";
  list.SetQuery("2330", "20240303", 4, 2, true, true);
  EXPECT_EQ(s.stockQueries, 1);
  EXPECT_EQ(s.stockDate, "20240301");
  EXPECT_EQ(s.stockCount, 2);
  EXPECT_EQ(list.GetRowCount(), 3);
}

TEST_F(NewsListRulesTest, DateZeroStopsHeadlineQueries) {
  s.headlines = Headlines(3);
  // The script does hold three headlines, so the empty result comes from the date and not from a
  // lack of data.
  EXPECT_FALSE(list.SetQuery("2330", "0", 5, 0, true, true));
  EXPECT_EQ(list.GetRowCount(), 0);
  EXPECT_FALSE(list.HasData());
  // A push is refused under the same date, although the source has a record to add.
  s.pushed = Headlines(1);
  EXPECT_FALSE(list.AddPushedHeadline("key"));
}

TEST_F(NewsListRulesTest, NewQueryResetsSelectionRefreshKeepsTheRecord) {
  s.headlines = {Headline("0303", "0900", "A"), Headline("0303", "0901", "B"),
                 Headline("0303", "0902", "C")};
  ASSERT_TRUE(list.SetQuery("2330", "20240303", 5, 0, true, true));
  // Two steps from row 0 select C, and the view is then moved off the top so that a reset of it
  // can be seen.
  list.Scroll(CTANewsListWnd::kSelectNext, 0);
  list.Scroll(CTANewsListWnd::kSelectNext, 0);
  ASSERT_EQ(list.GetSelectedRow(), 2);
  list.SetFirstRow(1);

  // A refresh with the same values where two headlines came in front: C is now row 4.
  s.headlines.insert(s.headlines.begin(),
                     {Headline("0303", "1000", "N1"), Headline("0303", "1001", "N2")});
  // The two flags say which source to ask again, headlines first and stock news second. The
  // selection follows the record, from row 2 to 2 + 2 = 4, while the view returns to the top.
  EXPECT_TRUE(list.SetQuery("2330", "20240303", 5, 0, true, false));
  EXPECT_EQ(list.GetSelectedRow(), 4);
  EXPECT_EQ(list.GetFirstRow(), 0);

  // Another day count is a new query.
  EXPECT_TRUE(list.SetQuery("2330", "20240303", 6, 0, true, true));
  // With a new query the old record is not looked up, even if it is still in the list.
  EXPECT_EQ(list.GetSelectedRow(), 0);

  // A pushed headline in front keeps the selected record too.
  list.Scroll(CTANewsListWnd::kSelectNext, 0);
  s.pushed = {Headline("0303", "1100", "P")};
  EXPECT_TRUE(list.AddPushedHeadline("key"));
  // The selection was on row 1, and one record in front makes it row 2.
  EXPECT_EQ(list.GetSelectedRow(), 2);
}

TEST_F(NewsListRulesTest, StockNewsQueryFailureAndUnchangedList) {
  s.stockNews = Stocks(2);
  ASSERT_TRUE(list.SetQuery("2330", "20240303", 5, 1, true, true));
  // Kept to compare addresses: the same pointer later shows that the fresh list with equal entries
  // was not taken over.
  CStockNewsList* first = list.GetStockNewsList();
  // The same entries again: the current list and its rows stay.
  EXPECT_FALSE(list.SetQuery("2330", "20240303", 5, 1, false, true));
  EXPECT_EQ(list.GetStockNewsList(), first);
  // Other entries replace it.
  s.stockNews = Stocks(3);
  // The answer tells whether the rows changed: FALSE for equal entries above, TRUE here for three
  // instead of two.
  EXPECT_TRUE(list.SetQuery("2330", "20240303", 5, 1, false, true));
  EXPECT_EQ(list.GetRowCount(), 3);
  // A failed query leaves no stock news; the selected stock news has no row any more.
  list.Scroll(CTANewsListWnd::kSelectNext, 0);
  s.stockFails = true;
  EXPECT_FALSE(list.SetQuery("2330", "20240303", 5, 1, false, true));
  EXPECT_EQ(list.GetStockNewsList(), nullptr);
  EXPECT_EQ(list.GetRowCount(), 0);
  // A lost selection is -1, unlike after Clear, which puts it back to row 0.
  EXPECT_EQ(list.GetSelectedRow(), -1);
}

TEST_F(NewsListRulesTest, SelectNextAndPreviousMoveTheView) {
  s.headlines = Headlines(10);
  list.SetQuery("2330", "20240303", 5, 0, true, true);
  // No window: no rows fit, so every row lies below the view.
  list.Scroll(CTANewsListWnd::kSelectNext, 0);
  EXPECT_EQ(list.GetSelectedRow(), 1);
  // The first row becomes selected - fitting rows + 1, here 1 - 0 + 1 = 2, so without a window the
  // view even passes the selected row.
  EXPECT_EQ(list.GetFirstRow(), 2);
  list.Scroll(CTANewsListWnd::kSelectPrevious, 0);
  EXPECT_EQ(list.GetSelectedRow(), 0);
  // Row 0 lies above a view that starts at 2, so the view moves up to it.
  EXPECT_EQ(list.GetFirstRow(), 0);
  // At row 0 with the view scrolled, Up only brings the top back.
  list.SetFirstRow(4);
  list.Scroll(CTANewsListWnd::kSelectPrevious, 0);
  EXPECT_EQ(list.GetSelectedRow(), 0);
  EXPECT_EQ(list.GetFirstRow(), 0);
}

TEST_F(NewsListRulesTest, ClearEmptiesListsButKeepsThem) {
  s.headlines = Headlines(2);
  s.stockNews = Stocks(2);
  list.SetQuery("2330", "20240303", 5, 2, true, true);
  ASSERT_EQ(list.GetRowCount(), 4);
  // Drops the entries of both kinds but keeps the list objects, so callers still get non-null
  // pointers afterwards.
  list.Clear();
  EXPECT_EQ(list.GetRowCount(), 0);
  EXPECT_NE(list.GetHeadlineList(), nullptr);
  EXPECT_NE(list.GetStockNewsList(), nullptr);
  EXPECT_EQ(list.GetSelectedRow(), 0);
}

// The panel as a chart window holds it: a top-level "chart" with the panel as its child.
class NewsPanelTest : public UiTest {
 protected:
  static constexpr int kRowHeight = 17;  // 12 + 2 x 1 + 1 + 2 without a chart font

  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // The colour sets come from the resources, so the library has to be loaded first, and a style
    // can be selected once the sets are there.
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    // Grids count their rows only inside a main frame.
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    // The chart lies at the frame's origin, and the panel later gets its own offset within the
    // chart.
    ASSERT_TRUE(m_chart.CreateChild(m_frame, 1, 0, 0, 400, 300));
  }
  // Takes things down from the inside out: the panel's window, its object, the chart, the frame,
  // then the resources. The handle checks let it run after a SetUp that stopped halfway.
  void TearDown() override {
    if (m_panel && m_panel->GetSafeHwnd()) m_panel->DestroyWindow();
    m_panel.reset();
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    // The frame object is gone after this call, so the pointer must not be used or deleted any
    // more.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_resources.Unload();
  }
  // Places the panel at (10, 20) in the chart; tests of forwarded clicks add this offset to the
  // list's coordinates.
  void CreatePanel(int cx, int cy) {
    auto list = std::make_unique<ScriptedNewsList>(&m_script);
    // Taken before the panel gets ownership of the list, and valid as long as the panel object
    // lives.
    m_list = list.get();
    m_panel = std::make_unique<CTANewsWnd>(std::move(list));
    // Set before Create, because a visible window may be painted from then on.
    m_panel->SetColorTable(&m_colors);
    ASSERT_TRUE(m_panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                CRect(10, 20, 10 + cx, 20 + cy), &m_chart, 77));
  }
  // Paints the whole list once and returns what was drawn, in drawing order.
  std::vector<win::DrawRecord> PaintList() {
    win::CDrawRecorder rec;
    rec.Listen(&m_list->GetSurface());
    // The recorder listens to the window's own surface: paint there, not through the shared
    // off-screen buffer.
    m_list->SetDoubleBuffered(FALSE);
    m_list->Invalidate();
    // Makes the paint happen right here, while the recorder still listens; an invalidated window
    // alone would wait for its message.
    m_list->UpdateWindow();
    rec.StopListening();
    return rec.Records();
  }
  // Gives the first real drawing of exactly this text, or null. Calls with DT_CALCRECT are skipped
  // since they measure and draw nothing. The result points into the vector, which has to stay
  // alive while it is used.
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return &r;
    return nullptr;
  }
  COLORREF Slot(int n) const { return m_colors.GetColor(n); }

  NewsScript m_script;
  CTestMainFrameHost* m_frame = nullptr;  // deletes itself with its window
  CRecordingWnd m_chart{"chart"};
  // Destroyed in TearDown, ahead of the colour table and the script that it uses.
  std::unique_ptr<CTANewsWnd> m_panel;
  ScriptedNewsList* m_list = nullptr;
  CColorScheme m_colors;
  CResourceLibrary m_resources;
};

TEST_F(NewsPanelTest, EmptyListDrawsOnlyTheBackground) {
  CreatePanel(200, 100);
  // The engine answers an empty stock-news list.
  EXPECT_TRUE(m_panel->SetQuery("2330", "20240303", 5, 1));
  EXPECT_EQ(m_list->GetRowCount(), 0);
  // Without rows there is nothing to scroll, and the list keeps the full 200 pixels.
  EXPECT_FALSE(m_panel->GetScrollBar()->IsWindowVisible());
  CRect rc;
  m_list->GetClientRect(&rc);
  EXPECT_EQ(rc.Width(), 200);
  const auto recs = PaintList();
  for (const auto& r : recs) EXPECT_NE(r.op, "DrawText") << r.ToString();
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs.front().op, "FillSolidRect");
  EXPECT_EQ(recs.front().colour, Slot(20));
  // Enter counts as handled even with no row to open, while a key that the panel does not know
  // gives 0.
  EXPECT_EQ(m_panel->OnKeyDown(VK_RETURN, 1, 0), 1);
  EXPECT_EQ(m_panel->OnKeyDown('A', 1, 0), 0);
  EXPECT_TRUE(m_list->opened.empty());
}

TEST_F(NewsPanelTest, ColumnsAndRowsAsDrawn) {
  m_script.headlines = {Headline("0303", "0905", "Chips rally   "), Headline("0302", "1410", "B")};
  CreatePanel(300, 100);
  ASSERT_TRUE(m_panel->SetQuery("2330", "20240303", 5, 0));
  // Marker ">>", time "00/00 00:00" plus one wide character, the title takes the rest.
  CColumnGridWnd::Column col0, col1, col2;
  ASSERT_TRUE(m_list->GetColumn(0, &col0) && m_list->GetColumn(1, &col1) &&
              m_list->GetColumn(2, &col2));
  const auto* c0 = &col0;
  const auto* c1 = &col1;
  const auto* c2 = &col2;
  EXPECT_EQ(c0->rect.left, 0);
  EXPECT_EQ(c1->rect.left, c0->rect.right);
  EXPECT_EQ(c2->rect.left, c1->rect.right);
  EXPECT_EQ(c2->rect.right, 300);
  EXPECT_GT(c1->width, c0->width);
  EXPECT_FALSE(m_list->IsHeaderShown());
  EXPECT_EQ(m_list->GetRowHeight(), kRowHeight);

  const auto recs = PaintList();
  const auto* marker = FindText(recs, ">>");
  const auto* time = FindText(recs, "03/03 09:05");
  const auto* title = FindText(recs, "Chips rally");
  ASSERT_TRUE(marker && time && title) << [&] {
    // Runs on failure alone and lists what was drawn instead.
    std::string d;
    for (const auto& r : recs) d += r.ToString() + "\n";
    return d;
  }();
  // The time is drawn into its whole cell: row 0 reaches from y 0 to 17.
  EXPECT_EQ(time->rc, CRect(c1->rect.left, 0, c1->rect.right, kRowHeight));
  EXPECT_EQ(title->colour, Slot(21));
  EXPECT_EQ(title->flags, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // Row 1 is not selected: two blanks as its marker.
  EXPECT_NE(FindText(recs, "  "), nullptr);
  // Stripes: even rows 58, odd rows 59.
  std::vector<COLORREF> stripes;
  // Picks the row backgrounds out of the fills: they start at the left edge and are one row high,
  // which leaves out thin lines and the column fills further right.
  for (const auto& r : recs)
    if (r.op == "FillSolidRect" && r.rc.left == 0 && r.rc.Height() == kRowHeight)
      stripes.push_back(r.colour);
  ASSERT_GE(stripes.size(), 2u);
  EXPECT_EQ(stripes[0], Slot(58));
  EXPECT_EQ(stripes[1], Slot(59));
  // The hit areas: the whole time cell, the title's own text size.
  EXPECT_EQ(m_list->GetTextRect(1, 0), time->rc);
  EXPECT_EQ(m_list->GetTextRect(2, 0).left, c2->rect.left);
  EXPECT_LT(m_list->GetTextRect(2, 0).right, c2->rect.right);
  // There are two rows, 0 and 1, so row 2 has no text to hit.
  EXPECT_TRUE(m_list->GetTextRect(1, 2).IsRectEmpty());
}

TEST_F(NewsPanelTest, ColumnModesHideMarkerOrTime) {
  m_script.headlines = Headlines(1);
  CreatePanel(300, 100);
  struct Case {
    int mode;
    bool marker, time;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, true, true}};
  for (const Case& c : cases) {
    m_list->SetColumnMode(c.mode);
    CColumnGridWnd::Column col0, col1, col2;
    ASSERT_TRUE(m_list->GetColumn(0, &col0) && m_list->GetColumn(1, &col1) &&
                m_list->GetColumn(2, &col2));
    const auto* c0 = &col0;
    const auto* c1 = &col1;
    const auto* c2 = &col2;
    EXPECT_EQ(c0->rect.Width() > 0, c.marker) << c.mode;
    EXPECT_EQ(c1->rect.Width() > 0, c.time) << c.mode;
    EXPECT_EQ(c2->rect.right, 300) << c.mode;
    // A hidden column gives its space to the title. In mode 1 the title starts at 0 + the time
    // column's width, in mode 2 at 0.
    EXPECT_EQ(c2->rect.left, (c.marker ? c0->width : 0) + (c.time ? c1->width : 0)) << c.mode;
  }
}

TEST_F(NewsPanelTest, HoverHighlightsAndTimerClearsIt) {
  m_script.headlines = {Headline("0303", "0905", "First"), Headline("0303", "0906", "Second")};
  CreatePanel(300, 100);
  m_panel->SetQuery("2330", "20240303", 5, 0);
  PaintList();
  const CRect timeRc = m_list->GetTextRect(1, 1);
  // A sent message does not move the real cursor, which matters for the timer step at the end.
  m_list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(timeRc.left + 2, timeRc.top + 2));
  EXPECT_EQ(m_list->GetHoverRow(), 1);
  EXPECT_EQ(m_list->GetHoverColumn(), 1);
  const auto recs = PaintList();
  const auto* time = FindText(recs, "03/03 09:06");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->colour, Slot(202));
  // The highlight belongs to one row: the time in row 0 keeps the normal colour.
  EXPECT_EQ(FindText(recs, "03/03 09:05")->colour, Slot(21));
  // The underline: one pixel at the cell's bottom - 1 over the text rectangle.
  bool underline = false;
  // Row 1 ends at 2 x 17 = 34, so the line covers y 33 to 34. It has the normal text colour, not
  // the highlight colour.
  for (const auto& r : recs)
    if (r.op == "FillSolidRect" &&
        r.rc == CRect(timeRc.left, 2 * kRowHeight - 1, timeRc.right, 2 * kRowHeight))
      underline = r.colour == Slot(21);
  EXPECT_TRUE(underline);

  // A point outside every text: no hover.
  m_list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5 * kRowHeight + 2));
  EXPECT_EQ(m_list->GetHoverRow(), -1);

  // The cursor leaves the list: the timer takes the highlight away.
  m_list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(timeRc.left + 2, 2));
  ASSERT_EQ(m_list->GetHoverRow(), 0);
  // The screen point lies outside the main frame, which starts at (100, 100). Pumping messages
  // then lets the timer run and notice it.
  SetCursorPos(5, 5);
  EXPECT_TRUE(PumpUntil([&] { return m_list->GetHoverRow() == -1; }));
}

TEST_F(NewsPanelTest, ClickOpensAnyRowEnterOnlyWithStockNews) {
  m_script.headlines = {Headline("0303", "0905", "First"), Headline("0303", "0906", "Second")};
  CreatePanel(300, 100);
  m_panel->SetQuery("2330", "20240303", 5, 0);
  PaintList();
  // Enter in mode 0: no stock-news list, nothing opens.
  EXPECT_EQ(m_panel->OnKeyDown(VK_RETURN, 1, 0), 1);
  EXPECT_TRUE(m_list->opened.empty());

  const CRect rc = m_list->GetTextRect(2, 1);
  // Forgets the messages from creation and painting, so the count below is that of the click.
  m_chart.Clear();
  m_list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 1, rc.top + 1));
  EXPECT_EQ(m_list->GetSelectedRow(), 1);
  EXPECT_EQ(m_list->opened, std::vector<std::string>({"H:Second"}));
  // The chart window sees the click too, at its own client point.
  ASSERT_TRUE(PumpUntil([&] { return m_chart.Count(WM_LBUTTONDOWN) == 1; }));
  const RecordedMsg* msg = m_chart.Last(WM_LBUTTONDOWN);
  // The list starts at the panel's own corner, so the panel's offset in the chart is all that is
  // added.
  EXPECT_EQ(LOWORD(msg->lParam), 10 + rc.left + 1);
  EXPECT_EQ(HIWORD(msg->lParam), 20 + rc.top + 1);

  // Mode 2 with stock news: Enter opens the selected row, headline or not.
  m_script.stockNews = Stocks(1);
  // The cache covers one of the five days, so mode 2 does query stock news and gets one record:
  // rows 0 and 1 are headlines, row 2 is S0.
  m_script.earliest = "20240303";
  m_list->opened.clear();
  m_panel->SetQuery("2330", "20240303", 5, 2);
  m_panel->OnKeyDown(VK_DOWN, 1, 0);
  m_panel->OnKeyDown(VK_DOWN, 1, 0);
  EXPECT_EQ(m_list->GetSelectedRow(), 2);
  EXPECT_EQ(m_panel->OnKeyDown(VK_RETURN, 1, 0), 1);
  EXPECT_EQ(m_list->opened, std::vector<std::string>({"S:S0"}));
}

TEST_F(NewsPanelTest, RightClickReachesTheChartAsLeftButtonDown) {
  CreatePanel(300, 100);
  m_chart.Clear();
  m_list->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
  ASSERT_TRUE(PumpUntil([&] { return m_chart.Count(WM_LBUTTONDOWN) == 1; }));
  EXPECT_EQ(m_chart.Count(WM_RBUTTONDOWN), 0);
  const RecordedMsg* msg = m_chart.Last(WM_LBUTTONDOWN);
  // 30 + 10 and 40 + 20: the button changes on the way, and the point is converted to the chart's
  // coordinates.
  EXPECT_EQ(LOWORD(msg->lParam), 40);
  EXPECT_EQ(HIWORD(msg->lParam), 60);
}

TEST_F(NewsPanelTest, ScrollBarOnlyWhenRowsOverflowAndResizeFillsTheLastPage) {
  m_script.headlines = Headlines(3);
  // Five rows of 17 pixels fit exactly, and three are there.
  CreatePanel(200, 5 * kRowHeight);
  m_panel->SetQuery("2330", "20240303", 5, 0);
  EXPECT_FALSE(m_panel->GetScrollBar()->IsWindowVisible());

  m_script.headlines = Headlines(12);
  // The other date makes this a new query, so the view starts at the top again.
  m_panel->SetQuery("2330", "20240304", 5, 0);
  ASSERT_TRUE(m_panel->GetScrollBar()->IsWindowVisible());
  CRect rc;
  m_list->GetClientRect(&rc);
  // The bar takes 16 pixels from the list's width.
  EXPECT_EQ(rc.Width(), 200 - 16);
  SCROLLINFO si{};
  m_panel->GetScrollBar()->GetScrollInfo(&si);
  EXPECT_EQ(si.nMin, 0);
  // The range ends at the last row's index, 12 - 1, and the page is the five rows that fit.
  EXPECT_EQ(si.nMax, 11);
  EXPECT_EQ(si.nPage, 5u);

  // Page down twice: 5, then the last 2 rows.
  m_panel->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(m_list->GetFirstRow(), 5);
  m_panel->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  // A full page would lead to row 10, but the view stops at 12 - 5 = 7, where the last row is at
  // the bottom.
  EXPECT_EQ(m_list->GetFirstRow(), 7);
  m_panel->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(m_list->GetFirstRow(), 7);
  m_panel->GetScrollBar()->GetScrollInfo(&si);
  EXPECT_EQ(si.nPos, 7);
  m_panel->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(m_list->GetFirstRow(), 6);
  // The thumb position travels in the high word of the parameter.
  m_panel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
  EXPECT_EQ(m_list->GetFirstRow(), 2);

  // Taller, so rows 2..11 leave room below: the view moves up to fill the last page.
  m_list->SetFirstRow(7);
  m_panel->MoveWindow(10, 20, 200, 8 * kRowHeight);
  // Eight rows fit now, so the highest first row is 12 - 8 = 4.
  EXPECT_EQ(m_list->GetFirstRow(), 4);
  // All rows fit: no scroll bar, full width.
  m_panel->MoveWindow(10, 20, 200, 13 * kRowHeight);
  EXPECT_EQ(m_list->GetFirstRow(), 0);
  EXPECT_FALSE(m_panel->GetScrollBar()->IsWindowVisible());
  m_list->GetClientRect(&rc);
  EXPECT_EQ(rc.Width(), 200);
}

TEST_F(NewsPanelTest, ArrowKeysScrollTheSelectionIntoView) {
  m_script.headlines = Headlines(8);
  CreatePanel(200, 3 * kRowHeight);
  m_panel->SetQuery("2330", "20240303", 5, 0);
  // Three rows fit. With row 3 selected, the view has to start at 3 - 3 + 1 = 1.
  for (int i = 0; i < 3; ++i) m_panel->OnKeyDown(VK_DOWN, 1, 0);
  EXPECT_EQ(m_list->GetSelectedRow(), 3);
  EXPECT_EQ(m_list->GetFirstRow(), 1);
  // Ten steps are more than the rows left, so the selection stops at row 7 and the view at 7 - 3 +
  // 1 = 5.
  for (int i = 0; i < 10; ++i) m_panel->OnKeyDown(VK_DOWN, 1, 0);
  EXPECT_EQ(m_list->GetSelectedRow(), 7);
  EXPECT_EQ(m_list->GetFirstRow(), 5);
  SCROLLINFO si{};
  m_panel->GetScrollBar()->GetScrollInfo(&si);
  EXPECT_EQ(si.nPos, 5);
  // Going up, the view stays until the selection leaves it at the top and then follows: row 2 ends
  // up as the first row.
  for (int i = 0; i < 5; ++i) m_panel->OnKeyDown(VK_UP, 1, 0);
  EXPECT_EQ(m_list->GetSelectedRow(), 2);
  EXPECT_EQ(m_list->GetFirstRow(), 2);
}

TEST_F(NewsPanelTest, NoticesRefreshTheStoredQuery) {
  m_script.headlines = Headlines(2);
  m_script.stockNews = Stocks(1);
  m_script.earliest = "20240302";
  CreatePanel(200, 100);
  // The cache covers 0302 and 0303 of the three days, so stock news is asked for the third: two
  // headlines and one stock news make three rows.
  m_panel->SetQuery("2330", "20240303", 3, 2);
  ASSERT_EQ(m_list->GetRowCount(), 3);
  const int stockQueries = m_script.stockQueries;

  // 19: headlines only.
  m_script.headlines = Headlines(4);
  EXPECT_EQ(m_panel->OnDataNotify(19, nullptr), 1);
  EXPECT_EQ(m_script.stockQueries, stockQueries);
  // Four new headlines and the old stock-news record.
  EXPECT_EQ(m_list->GetRowCount(), 5);
  // 21: stock news only.
  m_script.stockNews = Stocks(2);
  EXPECT_EQ(m_panel->OnDataNotify(21, nullptr), 1);
  EXPECT_EQ(m_script.stockQueries, stockQueries + 1);
  // Four headlines and two stock news; the headlines are kept from the notice before.
  EXPECT_EQ(m_list->GetRowCount(), 6);
  // 18 needs its text; 17 does nothing.
  m_script.pushed = Headlines(1);
  EXPECT_EQ(m_panel->OnDataNotify(18, nullptr), 0);
  EXPECT_EQ(m_panel->OnDataNotify(18, "key"), 1);
  // The pushed record adds one to the six.
  EXPECT_EQ(m_list->GetRowCount(), 7);
  EXPECT_EQ(m_panel->OnDataNotify(17, "key"), 0);

  // In mode 1 headline notices are ignored.
  m_panel->SetQuery("2330", "20240303", 3, 1);
  // The mode has no headline rows to refresh, so these notices count as not handled.
  EXPECT_EQ(m_panel->OnDataNotify(12, nullptr), 0);
  EXPECT_EQ(m_panel->OnDataNotify(18, "key"), 0);
}

TEST_F(NewsPanelTest, TooltipOfARow) {
  m_script.headlines = {Headline("0303", "0905", "Chips rally   "),
                        Headline("0303", "0906", std::string(83, 'x'))};
  CreatePanel(300, 100);
  m_panel->SetQuery("2330", "20240303", 5, 0);
  PaintList();
  const CRect title = m_list->GetTextRect(2, 0);
  TANewsToolInfo ti;
  // The result is the row, which later serves as the id when the text is asked for. The text
  // itself is left to that callback.
  ASSERT_EQ(m_list->OnToolHitTest(CPoint(title.left + 1, title.top + 1), &ti), 0);
  EXPECT_TRUE(ti.bTextCallback);
  EXPECT_EQ(ti.hwnd, m_list->GetSafeHwnd());
  // The area starts at the left edge, so the tip also covers marker and time, but it ends with the
  // title's text and not with the column.
  EXPECT_EQ(ti.rect, CRect(0, 0, title.right, kRowHeight));
  EXPECT_EQ(m_list->OnToolHitTest(CPoint(2, 4 * kRowHeight + 2), nullptr), -1);

  char text[CTANewsListWnd::kToolTextSize];
  m_list->OnNeedText(0, false, text);
  EXPECT_STREQ(text, "03/03 09:05  Chips rally");
  // A long title is cut to fit the buffer with its terminator.
  m_list->OnNeedText(1, false, text);
  // The time and two blanks take 13 characters, and with 83 of title that makes 96, of which 79
  // are kept.
  EXPECT_EQ(std::strlen(text), 79u);
  char16_t wide[CTANewsListWnd::kToolTextSize];
  // The wide form has to give the same text as the narrow one.
  m_list->OnNeedText(0, false, wide);
  EXPECT_EQ(std::u16string(wide), u"03/03 09:05  Chips rally");
  // A row without a record gives an empty text.
  m_list->OnNeedText(9, false, text);
  EXPECT_STREQ(text, "");
}

}  // namespace
