// The time-and-sales pane's alert list: only its list's symbols are kept (the exchange named by
// the symbol table, "TW" when unknown), the queue fills on the engine's thread and empties on
// the message-data notice, a pause holds the events back, the ring keeps one empty slot between
// newest and oldest when a column has more than 3 rows, and the column count is clamped.

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "qo/alert/ZAVPaneList.h"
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

}  // namespace
