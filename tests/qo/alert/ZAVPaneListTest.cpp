// The time-and-sales pane's alert list: only its list's symbols are kept (the exchange named by
// the symbol table, "TW" when unknown), the queue fills on the engine's thread and empties on
// the message-data notice, a pause holds the events back, the ring keeps one empty slot between
// newest and oldest when a column has more than 3 rows, the column count is clamped, and the
// columns of the settings with their measured widths.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "qo/alert/ZAVPaneList.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace {

int NoEngine(int) { return 1; }

std::vector<unsigned char> Record(int16_t exch, const char* symbol, unsigned char tag) {
  std::vector<unsigned char> bytes(ZAVAlertTSRecord::kDataOffset + ZAVAlertTSRecord::kDataBytes, 0);
  std::memcpy(bytes.data(), &exch, sizeof exch);
  std::memcpy(bytes.data() + ZAVAlertTSRecord::kSymbolOffset, symbol, std::strlen(symbol));
  bytes[ZAVAlertTSRecord::kDataOffset] = tag;
  return bytes;
}

// A column window that keeps what the list told it.
struct ColumnWndLog {
  UINT nID = 0;
  CRect rect;
  std::vector<std::string> titles;
  BOOL bHeader = FALSE;
  int nFixed = -1;
  const std::vector<int>* pRing = nullptr;
  int nIndex = -1;
  std::map<int, int> widths;
  std::set<int> highlighted;
  int nRefreshes = 0;
  int nInvalidates = 0;
  CPoint printedAt{-1, -1};
  bool closed = false;
};

class CFakeColumnWnd : public ITSRollingListWnd {
 public:
  CFakeColumnWnd(ColumnWndLog* pLog, int nRows, bool bCreates, bool bCloses)
      : m_log(pLog), m_nRows(nRows), m_bCreates(bCreates), m_bCloses(bCloses) {}
  BOOL CreateList(CWnd*, UINT nID) override {
    m_log->nID = nID;
    return m_bCreates;
  }
  BOOL CloseList() override {
    m_log->closed = true;
    return m_bCloses;
  }
  void RemoveAllColumns() override { m_log->titles.clear(); }
  void AddColumn(const std::string& title, int, BOOL) override { m_log->titles.push_back(title); }
  void SetFixedColumns(int nCount) override { m_log->nFixed = nCount; }
  void ShowHeader(BOOL bShow) override { m_log->bHeader = bShow; }
  void SetRows(const std::vector<int>* pRing, const std::vector<ZAVAlertRow>*, int nIndex) override {
    m_log->pRing = pRing;
    m_log->nIndex = nIndex;
  }
  void SetColumnWidth(int nColumn, int nWidth) override { m_log->widths[nColumn] = nWidth; }
  int GetRowsShown() const override { return m_nRows; }
  void SetHighlight(int nRow, BOOL bOn) override {
    if (bOn)
      m_log->highlighted.insert(nRow);
    else
      m_log->highlighted.erase(nRow);
  }
  void MoveList(const CRect& rect) override { m_log->rect = rect; }
  void RefreshList() override { ++m_log->nRefreshes; }
  void InvalidateList() override { ++m_log->nInvalidates; }
  void PrintList(CDC*, const CPoint& at) override { m_log->printedAt = at; }
  CRect GetListRect() const override { return m_log->rect; }

 private:
  ColumnWndLog* m_log;
  int m_nRows;
  bool m_bCreates, m_bCloses;
};

class ZAVPaneListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old = GetAlertTSEventRegistry()->SetEngineHooks({&NoEngine, &NoEngine});
    oldFactory = ZAVPaneList::SetColumnWndFactory([this]() -> std::unique_ptr<ITSRollingListWnd> {
      const int made = static_cast<int>(logs.size());
      if (made == failAt) return nullptr;
      logs.push_back(std::make_unique<ColumnWndLog>());
      return std::make_unique<CFakeColumnWnd>(logs.back().get(), rowsShown, true,
                                              made != refusesClose);
    });
  }
  void TearDown() override {
    GetAlertTSEventRegistry()->SetEngineHooks(old);
    ZAVPaneList::SetColumnWndFactory(oldFactory);
  }
  // count column windows of rows rows each (their logs added to logs) over a pane of the width below a 20-pixel title.
  BOOL Make(ZAVPaneList& list, int count, int rows, int width = 600) {
    rowsShown = rows;
    return list.Create(&owner, CRect(0, 0, width, 200), CRect(0, 0, width, 20), count);
  }
  // The engine's thread hands the records to the registry.
  static void Fire(const std::vector<std::vector<unsigned char>>& records) {
    std::thread engine([&] {
      for (const auto& r : records) AlertTSEventCallback(reinterpret_cast<AlertTSEvent>(r.data()));
    });
    engine.join();
  }
  static int Notice(ZAVPaneList& list, uint16_t kind) {
    unsigned char record[8] = {};
    std::memcpy(record, &kind, sizeof kind);
    return list.OnDataNotify(ZAVPaneList::kDataNoticeType, record);
  }
  AlertTSEngineHooks old;
  ZAVPaneList::ColumnWndFactory oldFactory;
  std::vector<std::unique_ptr<ColumnWndLog>> logs;
  int rowsShown = 10;
  int failAt = -1;
  int refusesClose = -1;
  CWnd owner;
};

TEST_F(ZAVPaneListTest, OnlyTheListsSymbolsComeThroughTheRegistryAndTheNotice) {
  ZAVPaneList list;
  ASSERT_TRUE(Make(list, 1, 10));
  // Without a list every event is dropped.
  Fire({Record(1, "2330", 1)});
  EXPECT_EQ(list.GetPendingCount(), 0u);
  list.SetSymbols("2330.tw, 2317.TW");
  // Trailing blanks go; an exchange the (absent) symbol table does not know gives "TW".
  Fire({Record(1, "2330   ", 1), Record(99, "2317", 2), Record(1, "1101", 3)});
  EXPECT_EQ(list.GetPendingCount(), 2u);
  EXPECT_TRUE(list.GetRows().empty());
  EXPECT_EQ(Notice(list, 5), 0);
  EXPECT_EQ(list.OnDataNotify(47, nullptr), 0);
  EXPECT_EQ(Notice(list, 6), 1);
  ASSERT_EQ(list.GetRows().size(), 2u);
  EXPECT_EQ(list.GetRows()[0].strSymbol, "2330.TW");
  EXPECT_EQ(list.GetRows()[1].strSymbol, "2317.TW");
  EXPECT_EQ(list.GetRows()[1].data.at(0), 2);
  EXPECT_EQ(list.GetPendingCount(), 0u);
  std::string text = "2330.TW,";
  EXPECT_EQ(list.AppendSymbolTexts(text), 2);
  EXPECT_EQ(text, "2330.TW,2317.TW");
  EXPECT_TRUE(list.Destroy());
  EXPECT_EQ(GetAlertTSEventRegistry()->GetListenerCount(), 0);
}

// The pane's symbol text takes each row's id once, matched whole.
TEST_F(ZAVPaneListTest, SymbolTextsAddEachRowsIdOnceMatchingWholeIds) {
  ZAVPaneList list;
  ASSERT_TRUE(Make(list, 1, 10));
  list.SetSymbols("2330.TW,30.TW");
  Fire({Record(1, "2330", 1), Record(1, "30", 2), Record(1, "2330", 3)});
  ASSERT_EQ(Notice(list, 6), 1);
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"", "2330.TW,30.TW"},
               {"2330.TW,", "2330.TW,30.TW"},
               {"30.TW", "30.TW,2330.TW"},
               {"1101.TW,2330.TW", "1101.TW,2330.TW,30.TW"}};
  for (const auto& c : cases) {
    std::string text = c.before;
    EXPECT_EQ(list.AppendSymbolTexts(text), 3) << c.before;
    EXPECT_EQ(text, c.after) << c.before;
  }
}

TEST_F(ZAVPaneListTest, APauseHoldsTheEventsUntilTheNextCall) {
  ZAVPaneList list;
  ASSERT_TRUE(Make(list, 2, 3));
  list.SetSymbols("2330.TW");
  EXPECT_EQ(list.SetPaused(1), 0);
  Fire({Record(1, "2330", 1), Record(1, "2330", 2)});
  list.ProcessPending();
  EXPECT_TRUE(list.GetRows().empty());
  EXPECT_EQ(list.GetPendingCount(), 2u);
  EXPECT_EQ(list.SetPaused(0), 1);
  list.ProcessPending();
  EXPECT_EQ(list.GetRows().size(), 2u);
  // The highlight goes from the newest row before the call (none) to the newest.
  EXPECT_EQ(list.GetNewestSlot(), 1);
  EXPECT_EQ(list.GetPreviousSlot(), -1);
  EXPECT_EQ(logs[0]->highlighted, (std::set<int>{1}));
  Fire({Record(1, "2330", 3), Record(1, "2330", 4), Record(1, "2330", 5)});
  list.ProcessPending();
  // Slot 4 is the second window's second row.
  EXPECT_EQ(list.GetNewestSlot(), 4);
  EXPECT_EQ(list.GetPreviousSlot(), 1);
  EXPECT_TRUE(logs[0]->highlighted.empty());
  EXPECT_EQ(logs[1]->highlighted, (std::set<int>{1}));
  EXPECT_GT(logs[1]->nInvalidates, 0);
}

TEST_F(ZAVPaneListTest, TheRingKeepsAGapOnlyWithMoreThanThreeRowsAColumn) {
  struct Case {
    int rows;
    int events;
    std::vector<int> slots;
    int newest;
  } cases[] = {
      // One column of 5: after 6 rows the oldest left is row 2, one empty slot before it.
      {5, 3, {0, 1, 2, CZAVAlertRing::kGap, CZAVAlertRing::kGap}, 2},
      {5, 6, {5, CZAVAlertRing::kGap, 2, 3, 4}, 0},
      // Three rows: no gap, the oldest overwritten in turn.
      {3, 4, {3, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    CZAVAlertRing ring;
    ring.Reset(1, c.rows);
    int newest = -1;
    for (int i = 0; i < c.events; ++i) newest = ring.Place(i);
    EXPECT_EQ(ring.GetSlots(), c.slots) << c.rows << " " << c.events;
    EXPECT_EQ(newest, c.newest) << c.rows << " " << c.events;
  }
  EXPECT_EQ(CZAVAlertRing::StoreCapacity(30), 100);
  EXPECT_EQ(CZAVAlertRing::StoreCapacity(100), 200);
}

TEST_F(ZAVPaneListTest, TheColumnCountIsClampedToOneToFive) {
  for (auto [asked, windows] : {std::pair{0, 1}, {3, 3}, {9, 5}}) {
    ZAVPaneList list;
    ASSERT_TRUE(Make(list, asked, 4));
    EXPECT_EQ(list.GetRing().GetWindows(), windows) << asked;
    EXPECT_EQ(list.GetRing().GetSize(), windows * 4) << asked;
    EXPECT_EQ(list.GetColumnWndCount(), windows) << asked;
  }
}

// The windows share the width below the title: (W - n - 1) / n each from x = 2, one pixel apart,
// with the control ids from 9032; each gets the settings' columns, all fixed, and its place.
TEST_F(ZAVPaneListTest, WindowsShareThePaneBelowTheTitleAndTakeTheSettingsColumns) {
  ZAVPaneList list;
  ZAVModeData settings;
  settings.SetShowHeader(0);
  list.SetModeData(&settings);
  EXPECT_FALSE(list.IsReady());
  ASSERT_TRUE(Make(list, 3, 5, 600));
  EXPECT_TRUE(list.IsReady());
  ASSERT_EQ(logs.size(), 3u);
  const int width = (600 - 3 - 1) / 3;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ColumnWndLog& log = *logs[static_cast<size_t>(i)];
    EXPECT_EQ(log.nID, 9032u + static_cast<UINT>(i));
    EXPECT_EQ(log.rect, CRect(2 + i * (width + 1), 20, 2 + i * (width + 1) + width, 200));
    EXPECT_EQ(log.pRing, &list.GetRing().GetSlots());
    EXPECT_EQ(log.nIndex, i);
  }
  list.SetSymbols("2330.TW");
  list.Reset(TRUE, TRUE);
  const std::vector<ZAVAlertColumn> columns = ZAVPaneList::BuildColumns(settings);
  ASSERT_FALSE(columns.empty());
  for (const auto& log : logs) {
    EXPECT_EQ(log->titles.size(), columns.size());
    EXPECT_EQ(log->titles.front(), columns.front().strTitle);
    EXPECT_EQ(log->nFixed, static_cast<int>(columns.size()));
    EXPECT_FALSE(log->bHeader);
    EXPECT_EQ(log->widths.size(), columns.size());
  }
  // A resize lays the windows out again and keeps the rows.
  Fire({Record(1, "2330", 1), Record(1, "2330", 2)});
  ASSERT_EQ(Notice(list, 6), 1);
  list.OnSize(CRect(0, 0, 300, 200), CRect(0, 0, 300, 30));
  EXPECT_EQ(logs[0]->rect, CRect(2, 30, 2 + (300 - 4) / 3, 200));
  EXPECT_EQ(list.GetRingRows().size(), 2u);
  EXPECT_EQ(list.GetRingRows().back()->data.at(0), 2);
  EXPECT_EQ(logs[0]->highlighted, (std::set<int>{1}));
  list.PrintTo(nullptr, 2);
  CDC dc;
  list.PrintTo(&dc, 2);
  EXPECT_EQ(logs[1]->printedAt, CPoint(2 * logs[1]->rect.left, 60));
}

// A window that cannot be made ends the making; one that refuses to close makes Destroy FALSE.
TEST_F(ZAVPaneListTest, AWindowNotMadeEndsTheMakingAndARefusalToCloseIsReported) {
  ZAVPaneList list;
  failAt = 2;
  EXPECT_FALSE(Make(list, 4, 5));
  EXPECT_EQ(list.GetColumnWndCount(), 2);
  EXPECT_EQ(list.GetRing().GetSize(), 10);
  EXPECT_EQ(GetAlertTSEventRegistry()->GetListenerCount(), 1);
  failAt = -1;
  refusesClose = 2;
  ZAVPaneList other;
  ASSERT_TRUE(Make(other, 2, 5));
  EXPECT_FALSE(other.Destroy());
  EXPECT_TRUE(logs[2]->closed && logs[3]->closed);
  EXPECT_EQ(other.GetColumnWndCount(), 0);
}

// The program has no rolling list window yet: the list makes none and says so.
TEST_F(ZAVPaneListTest, WithoutTheTickersListWindowsNoColumnWindowIsMade) {
  ZAVPaneList::SetColumnWndFactory(nullptr);
  ZAVPaneList list;
  EXPECT_FALSE(list.Create(&owner, CRect(0, 0, 600, 200), CRect(0, 0, 600, 20), 2));
  EXPECT_EQ(list.GetColumnWndCount(), 0);
  EXPECT_EQ(list.GetRing().GetSize(), 0);
}

TEST_F(ZAVPaneListTest, WithoutAListManagerTheTitleSaysThereIsNoList) {
  const std::string none = win::LoadStringText(46003);
  EXPECT_EQ(ZAVPaneList::GetListTitle(nullptr, nullptr), none);
  CListID all(4, "");
  EXPECT_EQ(ZAVPaneList::GetListTitle(&all, nullptr), none);
}

TEST(ZAVPaneListColumnsTest, ColumnsFollowTheSettingsCodesAndNameField) {
  struct Case {
    int showId, showName, nameField;
    std::vector<std::string> checkField;
    std::vector<int> fields;
    std::vector<int> titleCodes;  // 42002 + code, or 63856.. for the extra codes
  } cases[] = {
      // The leading columns, then time, price, change, a code without a field and code 10.
      {1, 1, 0, {"2", "3", "4", "33", "10"}, {1, 2, 47, 48, 78, 150}, {0, 1, 2, 3, 4, 10}},
      // Only the name, as its English short name: field 157 under the title of code 15.
      {0, 1, 4, {"6"}, {157, 51}, {15, 6}},
      // The alert-only codes stand for themselves.
      {0, 0, 0, {"-1", "-9", "11"}, {-1, -9, 112}, {-1, -9, 11}},
  };
  for (const Case& c : cases) {
    ZAVModeData settings;
    settings.SetShowSymbolIDField(c.showId);
    settings.SetShowSymbolnNameField(c.showName);
    settings.SetNameField(c.nameField);
    settings.SetCheckField(c.checkField);
    const std::vector<ZAVAlertColumn> columns = ZAVPaneList::BuildColumns(settings);
    std::vector<int> fields;
    for (const auto& col : columns) fields.push_back(col.nFieldID);
    EXPECT_EQ(fields, c.fields) << c.checkField.size();
    ASSERT_EQ(columns.size(), c.titleCodes.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      const int code = c.titleCodes[i];
      const UINT id =
          code < 0 ? 63856 + static_cast<UINT>(-code - 1) : 42002 + static_cast<UINT>(code);
      EXPECT_EQ(columns[i].strTitle, win::LoadStringText(id)) << i;
      EXPECT_EQ(columns[i].bSecondAlign, columns[i].nCode == 10) << i;
    }
  }
}

TEST(ZAVPaneListColumnsTest, WidthsTakeTheLongestTextOrTheTitle) {
  const ZAVAlertMetrics metrics{7, 12};
  std::vector<ZAVAlertColumn> columns = {
      {2, 47, "AB", false},                    // time: always "88:88:888"
      {3, 48, "AB", false},                    // the longest price text
      {4, 78, "AB", false},                    // change: two more digits
      {1, 2, "名稱", false},                   // a Chinese name counts two a character
      {6, 51, "ABCDEFGHIJKLMNOPQRST", false},  // a title wider than its texts
  };
  ZAVAlertRow a, b;
  a.strSymbol = "A";
  b.strSymbol = "B";
  const std::map<std::pair<std::string, int>, std::string> texts = {
      {{"A", 48}, "12.5"},  {{"B", 48}, "1234.50"}, {{"A", 78}, "-0.5"}, {{"B", 78}, "+10.00"},
      {{"A", 2}, "台積電"}, {{"B", 2}, "ABC"},      {{"A", 51}, "5"},    {{"B", 51}, "--"},
  };
  auto textOf = [&](const ZAVAlertRow& row, int field) {
    auto it = texts.find({row.strSymbol, field});
    return it == texts.end() ? std::string() : it->second;
  };
  const std::vector<int> widths = ZAVPaneList::MeasureColumns(columns, {&a, &b}, textOf, metrics);
  // The title "AB" needs 12 x (2 / 2 + 1) = 24.
  EXPECT_EQ(widths, (std::vector<int>{9 * 7 + 3, 7 * 7 + 3, 6 * 7 + 14, 6 * 7 + 3, 12 * 11}));
  // Without rows only the titles count.
  EXPECT_EQ(ZAVPaneList::MeasureColumns(columns, {}, textOf, metrics)[1], 24);
}

TEST_F(ZAVPaneListTest, TheRingRowsAreTheShownOnesInSlotOrder) {
  ZAVPaneList list;
  ASSERT_TRUE(Make(list, 1, 2));
  list.SetSymbols("1.TW,2.TW,3.TW");
  Fire({Record(1, "1", 1), Record(1, "2", 2), Record(1, "3", 3)});
  ASSERT_EQ(Notice(list, ZAVPaneList::kMessageDataKind), 1);
  // Two slots without a gap: the third row took the first slot.
  std::vector<std::string> shown;
  for (const ZAVAlertRow* row : list.GetRingRows()) shown.push_back(row->strSymbol);
  EXPECT_EQ(shown, (std::vector<std::string>{"3.TW", "2.TW"}));
}

}  // namespace
