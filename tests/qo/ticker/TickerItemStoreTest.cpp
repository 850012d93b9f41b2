// The ticker's item store: the texts of an item made from a quote change, the two bounded lists,
// handing items to the item windows (refilled from the history), the idle lines and the symbol
// list; the display precision over the price-step entries.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qo/marketdata/StockMgr.h"
#include "qo/services/SpreadRuleTable.h"
#include "qo/ticker/TickerItemStore.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// The smallest int marks a price that has no value. It cannot be mistaken for a real amount, and
// BuildItem hands it on in nChange when no change can be worked out.
constexpr int kEmpty = static_cast<int>(0x80000000);

// An unknown number gives an empty text instead of failing. The numbers 1 to 3 stand for the same
// three symbols that SetUp enters in the symbol table.
class CSymbolNumbers : public ITickerSymbolSource {
 public:
  std::string GetSymbolText(int nSymbolID) override {
    auto it = m_ids.find(nSymbolID);
    return it == m_ids.end() ? std::string() : it->second;
  }
  std::map<int, std::string> m_ids{{1, "2330.TW"}, {2, "2317.TW"}, {3, "TXF.TF"}};
};

// Keeps the last item and the last idle texts, and counts the calls. The counts tell a window that
// was never touched from one that was given an empty item.
class CItemWnd : public ITickerItemWnd {
 public:
  void SetItem(const CTickerItem& item) override {
    m_item = item;
    ++m_nItems;
  }
  void SetIdle(const std::string& time, const std::string& notice) override {
    m_strTime = time;
    m_strNotice = notice;
    ++m_nIdles;
  }
  CTickerItem m_item;
  int m_nItems = 0;
  int m_nIdles = 0;
  std::string m_strTime, m_strNotice;
};

// The decimals decide how an integer price is written: with 2 decimals 58500 becomes "585.00",
// with 0 decimals 16950 stays "16950".
SymbolTableEntry Entry(const char* id, const char* name, int type, int decimals) {
  SymbolTableEntry e;
  std::strncpy(e.info.szID, id, sizeof e.info.szID - 1);
  std::strncpy(e.info.szName, name, sizeof e.info.szName - 1);
  e.type = type;
  e.decimals = decimals;
  return e;
}

// Both prices are the same, so a test does not depend on which one the store reads. 11 and 22
// differ so that swapped values show. The time is in seconds of the day: 32707 is 09:05:07, and 0
// means no time.
CTickerQuoteChange Change(int ref, int price, int seconds) {
  CTickerQuoteChange q;
  q.nRefPrice = ref;
  q.nPrice = price;
  q.nAltPrice = price;
  q.nValue1 = 11;
  q.nValue2 = 22;
  q.nTime = seconds;
  return q;
}

class TickerItemStoreTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_hub.Start("qoticker"));
    // The table belongs to the running hub, so it can be filled only after Start. Names, market
    // kinds and decimals of the built items come from these entries.
    CSymbolTableMgr* table = m_hub->GetSymbolTableMgr();
    ASSERT_NE(table, nullptr);
    table->AddEntry(Entry("2330.TW", "TSMC", 1, 2));
    table->AddEntry(Entry("2317.TW", "Hon Hai", 1, 2));
    table->AddEntry(Entry("TXF.TF", "TX", 3, 0));
    m_store.SetSymbolSource(&m_source);
  }
  // One test stops the hub itself, so Stop has to bear a second call here.
  void TearDown() override { m_hub.Stop(); }

  CScratchHub m_hub;
  CSymbolNumbers m_source;
  // Declared after the source it points to, so the store is destroyed first and its pointer never
  // outlives the source.
  CTickerItemStore m_store;
};

TEST_F(TickerItemStoreTest, ItemTextsFromAChange) {
  // The change is price less reference: 58500 - 58000 = 500, written "5.00". Without a reference
  // the price is still shown and the change reads "--". A missing or zero price leaves both texts
  // empty, while the time is still filled.
  struct Case {
    const char* name;
    int symbol;
    CTickerQuoteChange q;
    const char* time;
    const char* price;
    const char* change;
    int nPrice, nChange, nValue1;
  } cases[] = {
      {"up", 1, Change(58000, 58500, 9 * 3600 + 5 * 60 + 7), "09:05:07", "585.00", "5.00", 58500,
       500, 11},
      {"down, whole units", 3, Change(17000, 16950, 13 * 3600), "13:00:00", "16950", "-50", 16950,
       -50, 11},
      {"no time", 2, Change(10000, 10050, 0), "", "100.50", "0.50", 10050, 50, 11},
      {"no reference price", 1, Change(kEmpty, 58500, 60), "00:01:00", "585.00", "--", 58500,
       kEmpty, 0},
      {"no price", 1, Change(58000, kEmpty, 60), "00:01:00", "", "", 0, kEmpty, 0},
      {"zero price", 1, Change(58000, 0, 60), "00:01:00", "", "", 0, kEmpty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CTickerItem item = m_store.BuildItem(c.symbol, &c.q);
    EXPECT_EQ(item.nSymbolID, c.symbol);
    EXPECT_EQ(item.strSymbol, m_source.GetSymbolText(c.symbol));
    EXPECT_EQ(item.strTime, c.time);
    EXPECT_EQ(item.strPrice, c.price);
    EXPECT_EQ(item.strChange, c.change);
    EXPECT_EQ(item.nPrice, c.nPrice);
    EXPECT_EQ(item.nChange, c.nChange);
    EXPECT_EQ(item.nValue1, c.nValue1);
    // The two values go together: both are copied when a change could be worked out, and both are
    // 0 otherwise.
    EXPECT_EQ(item.nValue2, c.nValue1 ? 22 : 0);
  }
  EXPECT_EQ(m_store.BuildItem(1, &cases[0].q).strName, "TSMC");
  EXPECT_EQ(m_store.BuildItem(3, &cases[0].q).nMarketKind, 3);
}

TEST_F(TickerItemStoreTest, NothingIsFilledWithoutSourceChangeOrHub) {
  const CTickerQuoteChange q = Change(58000, 58500, 60);
  // Without a symbol source the item still carries the number it was asked for, but no texts.
  CTickerItemStore bare;
  CTickerItem item = bare.BuildItem(1, &q);
  EXPECT_EQ(item.nSymbolID, 1);
  EXPECT_TRUE(item.strSymbol.empty());
  EXPECT_TRUE(item.strPrice.empty());
  item = m_store.BuildItem(1, nullptr);
  EXPECT_TRUE(item.strSymbol.empty());
  // With the hub gone even the time stays empty, though the change holds one, so nothing is half
  // filled.
  m_hub.Stop();
  item = m_store.BuildItem(1, &q);
  EXPECT_TRUE(item.strSymbol.empty());
  EXPECT_TRUE(item.strTime.empty());
}

TEST_F(TickerItemStoreTest, ListsKeepTheNewestUpToTheMaximum) {
  m_store.SetMaximum(400);
  for (int i = 0; i < 401; ++i) {
    const CTickerQuoteChange q = Change(58000, 58000 + i, i + 1);
    // The symbols alternate, so the limit of 400 is shown to count all items together and not
    // those of one symbol.
    m_store.AddChange(1 + i % 2, &q);
  }
  ASSERT_EQ(m_store.GetDisplayList().size(), 400u);
  ASSERT_EQ(m_store.GetHistoryList().size(), 400u);
  // Newest first; the first change (price 58000) went from both lists.
  EXPECT_EQ(m_store.GetDisplayList().front().nPrice, 58400);
  EXPECT_EQ(m_store.GetDisplayList().back().nPrice, 58001);
  EXPECT_EQ(m_store.GetHistoryList().back().nPrice, 58001);

  CTickerItem item;
  // Taking an item removes the newest one from the display list. The history keeps all 400, which
  // is what a later refill draws on.
  ASSERT_EQ(m_store.GetNextItem(item), 1);
  EXPECT_EQ(item.nPrice, 58400);
  EXPECT_EQ(m_store.GetDisplayList().size(), 399u);
  EXPECT_EQ(m_store.GetHistoryList().size(), 400u);
  m_store.ClearDisplayList();
  // GetNextItem does not refill by itself: it returns 0 although the history is still full.
  EXPECT_EQ(m_store.GetNextItem(item), 0);
}

TEST_F(TickerItemStoreTest, RemoveSymbolTakesEveryItemOfItOnly) {
  // The three neighbouring 2s catch a removal loop that skips the element after an erased one; the
  // lone 2 further on catches one that stops early.
  const int order[] = {1, 2, 2, 2, 3, 2, 1};
  int price = 100;
  for (int symbol : order) {
    const CTickerQuoteChange q = Change(100, ++price, 60);
    m_store.AddChange(symbol, &q);
  }
  m_store.RemoveSymbol(2);
  std::vector<int> left;
  for (const CTickerItem& item : m_store.GetDisplayList()) left.push_back(item.nSymbolID);
  EXPECT_EQ(left, (std::vector<int>{1, 3, 1}));
  EXPECT_EQ(m_store.GetHistoryList().size(), 3u);
  std::string list;
  // Symbol 1 is left twice but listed once, so the count is 2.
  EXPECT_EQ(m_store.GetSymbolList(list), 2);
  EXPECT_EQ(list, "2330.TW,TXF.TF");
}

TEST_F(TickerItemStoreTest, FillRefillsFromTheHistoryAndLeavesSpareWindowsAlone) {
  for (int i = 0; i < 3; ++i) {
    const CTickerQuoteChange q = Change(58000, 58001 + i, 60);
    m_store.AddChange(1, &q);
  }
  // The history still holds prices 58003, 58002 and 58001, newest first, so the windows can be
  // filled only from there.
  m_store.ClearDisplayList();
  CItemWnd windows[5];
  std::vector<ITickerItemWnd*> list;
  for (CItemWnd& w : windows) list.push_back(&w);
  list[1] = nullptr;  // an absent window skips its item
  // The first window takes 58003, the absent one uses up 58002 and the third takes 58001. Nothing
  // is left for the last two, which are not called at all.
  EXPECT_EQ(m_store.FillItemWindows(list), 1);
  EXPECT_EQ(windows[0].m_item.nPrice, 58003);
  EXPECT_EQ(windows[1].m_nItems, 0);
  EXPECT_EQ(windows[2].m_item.nPrice, 58001);
  EXPECT_EQ(windows[3].m_nItems, 0);
  EXPECT_EQ(windows[4].m_nItems, 0);
  EXPECT_TRUE(m_store.GetDisplayList().empty());
  EXPECT_EQ(m_store.GetHistoryList().size(), 3u);

  m_store.ClearHistoryList();
  EXPECT_EQ(m_store.FillItemWindows(list), 0);
}

TEST_F(TickerItemStoreTest, ResetWhileLoggedOutShowsTheNoticeAndNoTime) {
  CResourceLibrary resources;
  // The notice is a string resource, so the library must be loaded before the reset. The check for
  // a non-empty text below keeps two failed loads from comparing equal.
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  CItemWnd a, b;
  m_store.ResetItemWindows({&a, nullptr, &b});
  EXPECT_EQ(a.m_nIdles, 1);
  EXPECT_EQ(b.m_nIdles, 1);
  EXPECT_TRUE(a.m_strTime.empty());
  EXPECT_EQ(a.m_strNotice, win::LoadStringText(CTickerItemStore::kLoggedOutNotice));
  EXPECT_FALSE(a.m_strNotice.empty());
  EXPECT_EQ(b.m_strNotice, a.m_strNotice);
  resources.Unload();
}

TEST(TickerDisplayPrecision, PriceStepEntries) {
  CSpreadRule fixed;
  fixed.nDecimals = 1;
  fixed.nFixedTick = 5;
  CSpreadRule fixedFiner = fixed;
  fixedFiner.nDecimals = 3;
  CSpreadRule ranged;
  // The two ranges meet at 1000 and the second runs to the largest int, so 500 and 5000 fall in
  // different ones and -5 lies below both.
  ranged.nDecimals = 2;
  ranged.bands[0] = {0, 1000, 1};
  ranged.bands[1] = {1000, 0x7FFFFFFF, 5};
  struct Case {
    const char* name;
    int decimals;
    const CSpreadRule* entry;
    int price;
    int expected;
  } cases[] = {
      {"no entry", 2, nullptr, 100, 2},
      {"fixed, table coarser", 2, &fixed, 100, 0},     // d 1, k 1: 2 - 1 - 1
      {"fixed, table finer", 2, &fixedFiner, 100, 3},  // d -1, k 0: 2 + 1
      {"first range", 2, &ranged, 500, 2},             // d 0, k 0
      {"second range", 2, &ranged, 5000, 1},           // k 1
      {"below every range", 2, &ranged, -5, 0},        // k 16: never negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the case notes d is the given decimals less the entry's: 2 - 3 = -1 for the finer table,
    // which gives 3. For -5 the sum is 2 - 0 - 16 = -14, held at 0.
    EXPECT_EQ(TickerDisplayPrecision(c.decimals, c.entry, c.price), c.expected);
  }
}

}  // namespace
