// The time-and-sales pane's alert list: only its list's symbols are kept (the exchange named by
// the symbol table, "TW" when unknown), the queue fills on the engine's thread and empties on
// the message-data notice, a pause holds the events back, the ring keeps one empty slot between
// newest and oldest when a column has more than 3 rows, the column count is clamped, and the
// columns of the settings with their measured widths.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "qo/alert/ZAVPaneList.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "win/Module.h"

namespace {

int NoEngine(int) { return 1; }

std::vector<unsigned char> Record(int16_t exch, const char* symbol, unsigned char tag) {
  std::vector<unsigned char> bytes(ZAVAlertTSRecord::kDataOffset + ZAVAlertTSRecord::kDataBytes, 0);
  std::memcpy(bytes.data(), &exch, sizeof exch);
  std::memcpy(bytes.data() + ZAVAlertTSRecord::kSymbolOffset, symbol, std::strlen(symbol));
  bytes[ZAVAlertTSRecord::kDataOffset] = tag;
  return bytes;
}

class ZAVPaneListTest : public ::testing::Test {
 protected:
  void SetUp() override { old = GetAlertTSEventRegistry()->SetEngineHooks({&NoEngine, &NoEngine}); }
  void TearDown() override { GetAlertTSEventRegistry()->SetEngineHooks(old); }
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
};

TEST_F(ZAVPaneListTest, OnlyTheListsSymbolsComeThroughTheRegistryAndTheNotice) {
  ZAVPaneList list;
  ASSERT_TRUE(list.Create(1, 10));
  EXPECT_TRUE(list.IsReady());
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
  list.Destroy();
  EXPECT_FALSE(list.IsReady());
  EXPECT_EQ(GetAlertTSEventRegistry()->GetListenerCount(), 0);
}

// The pane's symbol text takes each row's id once, matched whole.
TEST_F(ZAVPaneListTest, SymbolTextsAddEachRowsIdOnceMatchingWholeIds) {
  ZAVPaneList list;
  ASSERT_TRUE(list.Create(1, 10));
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
  ASSERT_TRUE(list.Create(2, 3));
  list.SetSymbols("2330.TW");
  EXPECT_EQ(list.SetPaused(1), 0);
  Fire({Record(1, "2330", 1), Record(1, "2330", 2)});
  list.ProcessPending();
  EXPECT_TRUE(list.GetRows().empty());
  EXPECT_EQ(list.GetPendingCount(), 2u);
  EXPECT_EQ(list.SetPaused(0), 1);
  list.ProcessPending();
  EXPECT_EQ(list.GetRows().size(), 2u);
  EXPECT_EQ(list.GetNewestSlot(), 1);
  EXPECT_EQ(list.GetPreviousSlot(), 0);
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
    ASSERT_TRUE(list.Create(asked, 4));
    EXPECT_EQ(list.GetRing().GetWindows(), windows) << asked;
    EXPECT_EQ(list.GetRing().GetSize(), windows * 4) << asked;
  }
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
  ASSERT_TRUE(list.Create(1, 2));
  list.SetSymbols("1.TW,2.TW,3.TW");
  Fire({Record(1, "1", 1), Record(1, "2", 2), Record(1, "3", 3)});
  ASSERT_EQ(Notice(list, ZAVPaneList::kMessageDataKind), 1);
  // Two slots without a gap: the third row took the first slot.
  std::vector<std::string> shown;
  for (const ZAVAlertRow* row : list.GetRingRows()) shown.push_back(row->strSymbol);
  EXPECT_EQ(shown, (std::vector<std::string>{"3.TW", "2.TW"}));
}

}  // namespace
