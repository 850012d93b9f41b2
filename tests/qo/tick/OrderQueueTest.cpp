// The order queue's snapshot, cells and grid arithmetic, and the window's cells as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/OrderQueueCells.h"
#include "qo/tick/OrderQueueData.h"
#include "qo/tick/TickBAOrderQueueWnd.h"
#include "qo/tick/VSContainer.h"
#include "qo/document/ColorScheme.h"
#include "win/Surface.h"
#include "qoStock/StockKey.h"
#include "win/Controls.h"
#include "win/Module.h"
#include "win/Time.h"

using tick_test::ChildWndFixture;

namespace {

// Feeds a literal list through the reader callback of LoadEntries. An index outside the list reads
// as -1, which is where the -1 values in the expected results come from. The price is always the
// text "100.5", not entry 0.
COrderQueueData FromEntries(const std::vector<int>& entries, int* pLoaded = nullptr) {
  COrderQueueData d;
  const int n = static_cast<int>(entries.size());
  const int loaded = d.LoadEntries("100.5", n, [&](int i) {
    return i >= 0 && i < n ? entries[static_cast<size_t>(i)] : -1;
  });
  if (pLoaded) *pLoaded = loaded;
  return d;
}

// Writes "value:kind " for each cell with a space after the last one too, so the expected strings
// end in a space.
std::string Kinds(const std::vector<OrderQueueCell>& cells) {
  std::string out;
  for (const auto& c : cells) out += std::to_string(c.Value) + ":" + std::to_string(c.Kind) + " ";
  return out;
}

}  // namespace

// The list holds a price, a volume count, the volumes and then commands. Types 1, 3 and 4 carry a
// count and data, with type 3 taking two entries per item; type 5 carries one value without a
// count, and type 2 stands alone.
TEST(OrderQueueDataTest, ParsesTheListLayoutAndItsEdges) {
  struct Case {
    const char* name;
    std::vector<int> entries;
    int loaded;
    int volumes;
    // Data items are joined with ";" while the two halves of a type-3 pair are joined with ",". So
    // 3, 1, 2, 15 becomes "3/1/2,15", and 5, 60 becomes "5/1/60" with a count of 1 that is not in
    // the list.
    std::vector<std::string> commands;  // "type/cnt/data,data"
  };
  // For the unknown type, 9, 2 gives two empty items and uses up no further entries, so 1, 1, 7
  // after it is still read as a command. Huge counts are cut to the length of the whole list, not
  // to what is left of it: six entries turn an addition count of 2000000000 into six items, 7 and
  // five times -1, while the count itself is kept.
  const Case cases[] = {
      {"price and count only", {1005, 3}, FALSE, 0, {}},
      {"no volumes when the count is 0", {1005, 0, 7, 8, 9}, FALSE, 0, {}},
      {"volumes and every command kind",
       {1005, 3, 10, 20, 30, 4, 2, 1, 0, 1, 1, 40, 3, 1, 2, 15, 5, 60, 2},
       TRUE,
       3,
       {"4/2/1;0", "1/1/40", "3/1/2,15", "5/1/60", "2/0/"}},
      {"a sixth command is ignored",
       {1005, 1, 10, 2, 2, 2, 2, 2, 2},
       TRUE,
       1,
       {"2/0/", "2/0/", "2/0/", "2/0/", "2/0/"}},
      {"a type of 0 ends parsing", {1005, 1, 10, 1, 1, 5, 0, 1, 1, 6}, TRUE, 1, {"1/1/5"}},
      {"a pair cut at the end reads -1", {1005, 1, 10, 3, 2, 0, 5, 1}, TRUE, 1,
       {"3/2/0,5;1,-1"}},
      {"a negative count drops the command", {1005, 1, 10, 1, -1, 4}, TRUE, 1, {}},
      {"a type-5 command at the end reads 0", {1005, 1, 10, 5}, TRUE, 1, {"5/0/0"}},
      {"data past the end: count kept, no data", {1005, 1, 10, 1, 3}, TRUE, 1, {"1/3/"}},
      {"an unknown type skips its count", {1005, 1, 10, 9, 2, 1, 1, 7}, TRUE, 1,
       {"9/2/;", "1/1/7"}},
      // Counts beyond the whole list make no more entries than the list holds.
      {"a huge volume count", {1005, 2000000000, 7}, TRUE, 3, {}},
      {"a huge addition count", {1005, 1, 10, 1, 2000000000, 7}, TRUE, 1,
       {"1/2000000000/7;-1;-1;-1;-1;-1"}},
      {"a huge change count", {1005, 1, 10, 3, 2000000000, 0, 5}, TRUE, 1,
       {"3/2000000000/0,5;-1,-1;-1,-1;-1,-1;-1,-1;-1,-1;-1,-1"}},
      {"a huge unknown count", {1005, 1, 10, 9, 2000000000, 1}, TRUE, 1,
       {"9/2000000000/;;;;;", "1/0/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1, so a result that was never written matches neither TRUE nor FALSE.
    int loaded = -1;
    const COrderQueueData d = FromEntries(c.entries, &loaded);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(d.GetPrice(), "100.5");
    EXPECT_EQ(static_cast<int>(d.Vols.size()), c.volumes);
    // Fatal, because the loop below indexes the expected commands by the parsed count.
    ASSERT_EQ(d.GetCmdCount(), static_cast<int>(c.commands.size()));
    for (int i = 0; i < d.GetCmdCount(); ++i) {
      std::string data;
      for (int k = 0; k < static_cast<int>(d.UpdateCmds[static_cast<size_t>(i)]->Data.size()); ++k)
        data += (k ? ";" : "") + d.GetCmdData(i, k);
      EXPECT_EQ(std::to_string(d.GetCmdType(i)) + "/" + std::to_string(d.GetCmdCnt(i)) + "/" + data,
                c.commands[static_cast<size_t>(i)]);
    }
  }
}

TEST(OrderQueueDataTest, CopiesCompareAndAccessorsStayInRange) {
  // Two volumes, 10 and 20, and one type-3 command with the pair 0,5.
  const std::vector<int> list = {1005, 2, 10, 20, 3, 1, 0, 5};
  COrderQueueData a = FromEntries(list), b = FromEntries(list);
  EXPECT_TRUE(a.IsSame(b));
  EXPECT_TRUE(a.IsSame(a));
  COrderQueueData copy(a);
  EXPECT_TRUE(copy.IsSame(a));
  // With shared commands the edit of b's data further down would change a as well, and the two
  // would still compare equal.
  EXPECT_NE(copy.UpdateCmds[0].get(), a.UpdateCmds[0].get());  // a deep copy
  b.SetVolume(1, 21);
  EXPECT_TRUE(b.Differs(a));
  // Assigning a again undoes the previous edit, so each check differs in one thing only: a volume,
  // a command's data, then the price.
  b = a;
  b.UpdateCmds[0]->Data[0] = "0,6";
  EXPECT_TRUE(b.Differs(a));
  b = a;
  b.Price = "100.0";
  EXPECT_TRUE(b.Differs(a));
  EXPECT_EQ(a.GetVolume(-1), 0u);
  // Two volumes make 2 the first index outside. Reads out of range give 0 or an empty string.
  EXPECT_EQ(a.GetVolume(2), 0u);
  EXPECT_EQ(a.GetCmdType(5), 0);
  EXPECT_EQ(a.GetCmdData(0, 3), "");
  a.SetVolume(9, 1);  // outside: nothing
  EXPECT_EQ(a.Vols.size(), 2u);
  EXPECT_FALSE(COrderQueueData().Load(nullptr, TICK_ORDER_QUEUE_BID));
}

TEST(OrderQueueDataTest, LoadsFromTheKeysList) {
  CStockKey key("2330.TW", 1, 0);
  // The same layout, now taken from the key: two volumes, then type 5 with the value 70.
  key.SetTickList(TICK_ORDER_QUEUE_ASK, {FIELD_LAST_PRICE}, {5800, 2, 10, 20, 5, 70});
  COrderQueueData d;
  EXPECT_TRUE(d.Load(&key, TICK_ORDER_QUEUE_ASK));
  EXPECT_EQ(d.TotalVolCnt, 2);
  EXPECT_EQ(d.GetVolume(1), 20u);
  EXPECT_EQ(d.GetCmdType(0), 5);
  EXPECT_EQ(d.GetCmdData(0, 0), "70");
  // The text comes from the key here, so the test asks only that there is one and leaves its
  // format open.
  EXPECT_FALSE(d.GetPrice().empty());
}

// The cells a snapshot gives before and after settling: value:kind per cell.
TEST(OrderQueueCellsTest, HighlightsChangesUntilTheySettle) {
  struct Case {
    const char* name;
    std::vector<int> entries;
    // The kinds in these strings: 0 plain, 1 added, 2 changed, 3 removed in a run from the head, 4
    // removed from within.
    const char* built;
    const char* settled;
    int total;
  };
  // Removal indices are walked from the last to the first and must rise. In 5, 2, 1, 0 the run 0,
  // 1, 2 reaches the head and gets kind 3, while 5 stands apart and gets 4. In 0, 1 the walk marks
  // 1 and stops at the smaller 0. In 0, 9 it ends at once, since 9 is no cell, and nothing is
  // marked.
  const Case cases[] = {
      {"removals from the head and from within",
       {1005, 6, 1, 2, 3, 4, 5, 6, 4, 4, 5, 2, 1, 0},
       "1:3 2:3 3:3 4:0 5:0 6:4 ",
       "4:0 5:0 ",
       0},
      {"a removal walk stops at a smaller index", {1005, 3, 1, 2, 3, 4, 2, 0, 1}, "1:0 2:4 3:0 ",
       "1:0 3:0 ", 0},
      {"a removal outside the cells ends the walk", {1005, 2, 1, 2, 4, 2, 0, 9}, "1:0 2:0 ",
       "1:0 2:0 ", 0},
      {"a change keeps the new volume", {1005, 4, 1, 2, 3, 300, 3, 1, 3, 100}, "1:0 2:0 3:0 100:2 ",
       "1:0 2:0 3:0 100:0 ", 0},
      {"an added order", {1005, 1, 7, 1, 1, 800}, "7:0 800:1 ", "7:0 800:0 ", 0},
      {"the total, never below 0", {1005, 1, 7, 5, -3}, "7:0 ", "7:0 ", 0},
      {"the total", {1005, 1, 7, 5, 60}, "7:0 ", "7:0 ", 60},
      {"an addition count without its data adds nothing", {1005, 1, 7, 1, 3}, "7:0 ", "7:0 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<OrderQueueCell> cells;
    // Starts at -1, so BuildCells has to write the total even where 0 is expected.
    int total = -1;
    orderqueue::BuildCells(FromEntries(c.entries), &cells, &total);
    EXPECT_EQ(Kinds(cells), c.built);
    EXPECT_EQ(total, c.total);
    // Settling drops the removed cells and turns added and changed ones into plain cells with
    // their new values.
    orderqueue::SettleCells(&cells);
    EXPECT_EQ(Kinds(cells), c.settled);
  }
  std::vector<OrderQueueCell> cells;
  int total = 0;
  orderqueue::BuildCells(FromEntries({1005, 4, 1, 2, 3, 300, 3, 1, 3, 100}), &cells, &total);
  // The size of the change without its sign: from 300 down to 100 is 200.
  EXPECT_EQ(cells[3].Change, 200);
  // Uses the same vector again, so cell 0 has to come from this snapshot and not from the one
  // before. The result is 300, not the difference of 325.
  orderqueue::BuildCells(FromEntries({1005, 1, 300, 3, 1, 0, -25}), &cells, &total);
  EXPECT_EQ(cells[0].Change, 300);  // a positive volume turned fractional: the old one
}

TEST(OrderQueueCellsTest, ValueTextsMoreMarkAndLog) {
  // A negative value stands for the digits behind "0.", with no fixed scale: -5 gives 0.5 and -125
  // gives 0.125.
  const std::pair<int, const char*> texts[] = {
      {0, "0"}, {125, "125"}, {-25, "0.25"}, {-5, "0.5"}, {-125, "0.125"}};
  for (const auto& [v, t] : texts) EXPECT_EQ(orderqueue::ValueText(v), t) << v;
  // The mark shows for more than 50 cells whatever the total, or for exactly 50 when the total is
  // larger. With 49 cells a total of 80 does not bring it up.
  EXPECT_TRUE(orderqueue::ShowsMoreMark(51, 0));
  EXPECT_TRUE(orderqueue::ShowsMoreMark(50, 60));
  EXPECT_FALSE(orderqueue::ShowsMoreMark(50, 50));
  EXPECT_FALSE(orderqueue::ShowsMoreMark(49, 80));
  // A single command with one data item is not worth a log line and gives an empty text; the
  // second list, with two pairs, is described.
  EXPECT_EQ(orderqueue::DescribeForLog(FromEntries({1005, 1, 7, 3, 1, 0, 5})), "");
  const std::string log = orderqueue::DescribeForLog(FromEntries({1005, 1, 7, 3, 2, 0, 5, 0, 6}));
  EXPECT_NE(log.find("Orderqueue Price = 100.5, TotalVolCnt = 1, Vols = 7,"), std::string::npos);
  EXPECT_NE(log.find("UpdateCmd : Idx = 0 Type = 3 Cnt = 2"), std::string::npos);
  EXPECT_NE(log.find("-- Data = 0,6"), std::string::npos);
}

TEST(OrderQueueCellsTest, RowsAndScrollPositions) {
  // A font size of 0 gives the smallest heights seen here; size 20 raises both the title and the
  // row to 26.
  const orderqueue::RowHeights none = orderqueue::RowHeightsOf(0);
  EXPECT_EQ(none.title, 21);
  EXPECT_EQ(none.header, 27);
  EXPECT_EQ(none.row, 22);
  const orderqueue::RowHeights big = orderqueue::RowHeightsOf(20);
  EXPECT_EQ(big.title, 26);
  EXPECT_EQ(big.row, 26);
  // Height 200: 1 + 1 + (200 - 21 - 27 - 44) / 22 = 2 + 4.
  const std::pair<int, int> visible[] = {{200, 6}, {48, 0}, {0, 0}, {21, 0}, {92, 2}, {-5, 0}};
  // At height 92 nothing is left after 21, 27 and 44, so only the two fixed rows remain. At 48 the
  // title and header take everything, and lower or negative heights give 0 as well.
  for (const auto& [h, rows] : visible) EXPECT_EQ(orderqueue::VisibleRows(none, h), rows) << h;
  // 51 cells fill 51 slots (50 and the mark); cells 40 wide over 216 pixels: 5 columns.
  EXPECT_EQ(orderqueue::RowsNeeded(51, 40, 216, false), 11);
  // With the flag set the answer is 20, although the cells alone need only 11 rows.
  EXPECT_EQ(orderqueue::RowsNeeded(51, 40, 216, true), 20);
  EXPECT_EQ(orderqueue::RowsNeeded(7, 40, 216, false), 2);
  EXPECT_EQ(orderqueue::RowsNeeded(7, 40, 50, false), 0);
  // The members are visible, position, page and range. The last position is range - page + 1, here
  // 10 - 6 + 1 = 5, so this bar is at its end.
  const orderqueue::ScrollState atEnd{true, 5, 6, 10};
  EXPECT_EQ(orderqueue::NewScrollPos(1, atEnd, 20, 6), 0);
  EXPECT_EQ(orderqueue::NewScrollPos(3, atEnd, 20, 6), 15);  // followed to the new end
  // A bar that is not at its end keeps its position when the range grows, and a hidden one goes
  // back to 0.
  EXPECT_EQ(orderqueue::NewScrollPos(3, {true, 2, 6, 10}, 20, 6), 2);
  EXPECT_EQ(orderqueue::NewScrollPos(3, {false, 2, 6, 10}, 20, 6), 0);
  // A page step is one row less than the page: down from 3 by 4 gives 7, and up is held at 0.
  // Dragging to 30 is held at the last position, 20 - 5 + 1 = 16.
  const orderqueue::ScrollState s{true, 3, 5, 20};
  EXPECT_EQ(orderqueue::ScrollTo(SB_LINEDOWN, s, 0, 0), 4);
  EXPECT_EQ(orderqueue::ScrollTo(SB_PAGEUP, s, 0, 0), 0);
  EXPECT_EQ(orderqueue::ScrollTo(SB_PAGEDOWN, s, 0, 0), 7);
  EXPECT_EQ(orderqueue::ScrollTo(SB_THUMBTRACK, s, 30, 0), 16);
  EXPECT_EQ(orderqueue::FirstDepthLevel({true, 14, 5, 20}), 5);
  EXPECT_EQ(orderqueue::FirstDepthLevel({true, 3, 5, 20}), 2);
  EXPECT_EQ(orderqueue::FirstDepthLevel({true, 3, 5, 8}), 2);
}

// SetUp fills only the pane's key. The window is made later by Create, so a test can still change
// the lists or the settings that the window will start with.
class TickBAOrderQueueWndTest : public ChildWndFixture<CTickBAOrderQueueWnd> {
 protected:
  void SetUp() override {
    tick_test::TickWindowTest::SetUp();
    m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
    for (const auto& [f, v] : std::vector<std::pair<int, int>>{
             {FIELD_REF_PRICE, 5800}, {FIELD_BID_PRICE1, 5790}, {FIELD_BID_VOLUME1, 120},
             {FIELD_ASK_PRICE1, 5800}, {FIELD_ASK_VOLUME1, 80}, {FIELD_BID_PRICE1 + 1, 5780}})
      m_pane.m_pKey->SetField(f, v);
    // Bid: three orders, the head removed, one changed 300 -> 100, one added of 800.
    m_pane.m_pKey->SetTickList(TICK_ORDER_QUEUE_BID, {FIELD_LAST_PRICE},
                               {5790, 3, 40, 300, 20, 4, 1, 0, 3, 1, 1, 100, 1, 1, 800});
    // The ask list has volumes and no commands, so highlights can come only from the bid side.
    m_pane.m_pKey->SetTickList(TICK_ORDER_QUEUE_ASK, {FIELD_LAST_PRICE}, {5800, 2, 30, 50});
  }
  // Holds an ASSERT, which leaves only this helper on failure; callers wrap it in
  // ASSERT_NO_FATAL_FAILURE so as not to go on without a window.
  void Create(int cx = 420, int cy = 300) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->Activate(TRUE);
  }
};

TEST_F(TickBAOrderQueueWndTest, CreatedByClassNameWithButtonsAndContainers) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickBAOrderQueueWnd");
  ASSERT_NE(rc, nullptr);
  // A second object besides m_wnd. It never gets a window, so the smart pointer alone frees it.
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<CTickBAOrderQueueWnd*>(obj.get()), nullptr);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_TRUE(m_wnd->CanRotate());
  EXPECT_TRUE(m_wnd->GetStyle() & WS_CLIPCHILDREN);
  // In the button test below, 8987 switches the layout and 8988 the BAShow setting.
  CWnd* layout = m_wnd->GetDlgItem(8987);
  CWnd* depth = m_wnd->GetDlgItem(8988);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(depth, nullptr);
  CRect a, b;
  layout->GetWindowRect(&a);
  depth->GetWindowRect(&b);
  m_wnd->ScreenToClient(&a);
  m_wnd->ScreenToClient(&b);
  // Window rectangles come in screen coordinates, hence the conversion. Both buttons are 16 square
  // at the right edge, 420 - 16 = 404, with a gap of 2 between them.
  EXPECT_EQ(a, CRect(404, 0, 420, 16));
  EXPECT_EQ(b, CRect(404, 18, 420, 34));
  EXPECT_EQ(m_wnd->GetContainer(CTickBAOrderQueueWnd::kAsk)->GetDlgCtrlID(), 1000);
  EXPECT_EQ(m_wnd->GetContainer(CTickBAOrderQueueWnd::kBid)->GetDlgCtrlID(), 1001);
}

TEST_F(TickBAOrderQueueWndTest, CellsShowHighlightsThenSettleAfterASecond) {
  ASSERT_NO_FATAL_FAILURE(Create());
  // A reference to the window's own side, not a copy, so the checks after SettleSide see the
  // settled cells.
  const auto& bid = m_wnd->GetSide(CTickBAOrderQueueWnd::kBid);
  // Volumes 40, 300 and 20 plus the added 800. The removed 40 still counts, because it stays as a
  // highlighted cell until it settles.
  ASSERT_EQ(bid.cells.size(), 4u);
  EXPECT_EQ(bid.cells[0].Kind, OrderQueueCell::kRemovedHead);
  EXPECT_EQ(bid.cells[1].Kind, OrderQueueCell::kChanged);
  EXPECT_EQ(bid.cells[3].Kind, OrderQueueCell::kAdded);
  const auto texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, "800"));
  EXPECT_TRUE(Has(texts, win::LoadStringText(62626) + "200"));  // the change's callout
  EXPECT_TRUE(Has(texts, win::LoadStringText(62620)));
  EXPECT_TRUE(Has(texts, win::LoadStringText(62621)));
  // Not yet a second: nothing settles.
  EXPECT_FALSE(m_wnd->SettleSide(CTickBAOrderQueueWnd::kBid, bid.lastUpdate + 999));
  // The time is passed in, so the limit of 1000 is tested exactly and without waiting.
  EXPECT_TRUE(m_wnd->SettleSide(CTickBAOrderQueueWnd::kBid, bid.lastUpdate + 1000));
  // The removed head is gone, which moves the changed order to index 0 with its new volume of 100,
  // ahead of 20 and 800.
  ASSERT_EQ(bid.cells.size(), 3u);
  EXPECT_EQ(bid.cells[0].Value, 100);
  for (const auto& c : bid.cells) EXPECT_EQ(c.Kind, OrderQueueCell::kPlain);
  const auto after = Texts(Paint());
  EXPECT_FALSE(Has(after, win::LoadStringText(62626) + "200"));
  EXPECT_TRUE(Has(after, "100"));
}

TEST_F(TickBAOrderQueueWndTest, TheLayoutButtonSwitchesAndIsKeptInTheSettings) {
  ASSERT_NO_FATAL_FAILURE(Create());
  // Fixes the starting layout; the window takes it over from the settings on Activate.
  m_pane.m_settings.SetBAVertical(0);
  m_wnd->Activate(TRUE);
  EXPECT_EQ(m_wnd->GetBAVertical(), 0);
  const CRect half = m_wnd->GetSide(CTickBAOrderQueueWnd::kBid).region;
  // Side by side, the bid region ends in the middle of the window: 420 / 2 = 210.
  EXPECT_EQ(half.right, 210) << half.left << " " << half.top << " " << half.bottom;
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8987, BN_CLICKED), 0);
  EXPECT_EQ(m_wnd->GetBAVertical(), 1);
  // The click has to reach both the window and the pane's settings, so both are read.
  EXPECT_EQ(m_pane.m_settings.GetBAVertical(), 1);
  const CRect bid = m_wnd->GetSide(CTickBAOrderQueueWnd::kBid).region;
  const CRect ask = m_wnd->GetSide(CTickBAOrderQueueWnd::kAsk).region;
  EXPECT_EQ(bid.Width(), 420);
  // Stacked, the bid side lies on top at full width and the ask side begins where it ends.
  EXPECT_EQ(bid.bottom, ask.top);
  // Read before the click, because the check is that the setting flips, whatever it was.
  const int shown = m_wnd->GetBAShow();
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8988, BN_CLICKED), 0);
  EXPECT_EQ(m_pane.m_settings.GetBAShow(), shown ? 0 : 1);
}

TEST_F(TickBAOrderQueueWndTest, AnAddedOrderIsDrawnOnItsHighlight) {
  ASSERT_NO_FATAL_FAILURE(Create());
  Paint();
  // The text rectangle used below comes from this last paint, the same one that left its pixels on
  // the surface.
  const auto recs = Paint();
  const win::DrawRecord* added = FindText(recs, "800");
  ASSERT_NE(added, nullptr);
  CColorScheme* scheme = m_wnd->GetScheme();
  ASSERT_NE(scheme, nullptr);
  // The highlight fills behind the text, right-aligned in its cell.
  const COLORREF highlight = GetSchemeColor(scheme, 403);
  const CRect cell = added->rc;
  const int y = cell.top + cell.Height() / 2;
  // The right edge of a rectangle is exclusive, so right - 1 is the last column inside the cell.
  EXPECT_EQ(m_wnd->GetSurface().GetPixel(cell.right - 1, y), highlight);
}

// Each header's price against the reference price: above 28, below 29, level or 0 in 21.
TEST_F(TickBAOrderQueueWndTest, HeaderPricesAreColouredAgainstTheReference) {
  struct Case {
    int ref, bid, ask, bidSlot, askSlot;
  };
  // In the first case the bid of 5790 lies below 5800 and takes 29, while the ask of 5810 lies
  // above and takes 28. The second case swaps them. In the third a bid of 0 and an ask level with
  // the reference both take 21.
  const Case cases[] = {
      {5800, 5790, 5810, 29, 28}, {5795, 5800, 5790, 28, 29}, {5800, 0, 5800, 21, 21}};
  ASSERT_NO_FATAL_FAILURE(Create());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ref << " " << c.bid << " " << c.ask);
    // The key is changed under the existing window, so the next paint has to pick up the new
    // prices by itself.
    Key()->SetField(FIELD_REF_PRICE, c.ref);
    Key()->SetField(FIELD_BID_PRICE1, c.bid);
    Key()->SetField(FIELD_ASK_PRICE1, c.ask);
    const auto recs = Paint();
    const std::pair<int, int> prices[] = {{FIELD_BID_PRICE1, c.bidSlot},
                                          {FIELD_ASK_PRICE1, c.askSlot}};
    for (const auto& [field, slot] : prices) {
      std::string text;
      // The text to look for comes from the key's own formatting, so the test does not depend on
      // how a price is written.
      Key()->GetFieldString(field, text, 0);
      const win::DrawRecord* drawn = FindText(recs, text);
      ASSERT_NE(drawn, nullptr) << text;
      EXPECT_EQ(drawn->colour, Slot(slot)) << text;
    }
  }
}

TEST_F(TickBAOrderQueueWndTest, FiftyOneOrdersShowFiftyCellsAndTheMoreMark) {
  std::vector<int32_t> list = {5790, 51};
  // The last order is a 9 among sevens, so its absence from the texts shows that it is the 51st
  // that is left out.
  for (int i = 0; i < 51; ++i) list.push_back(i < 50 ? 7 : 9);
  m_pane.m_pKey->SetTickList(TICK_ORDER_QUEUE_BID, {FIELD_LAST_PRICE}, list);
  m_pane.m_settings.SetBAShow(0);
  ASSERT_NO_FATAL_FAILURE(Create(420, 900));
  const auto texts = Texts(Paint());
  // Counts whole texts equal to "7"; a longer number that contains a 7 does not match.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "7"), 50);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "9"), 0);
  EXPECT_TRUE(Has(texts, "..."));
}

TEST_F(TickBAOrderQueueWndTest, StackedSidesScrollApartSideBySideShareOneBar) {
  std::vector<int32_t> list = {5790, 50};
  // Fifty different volumes from 100 to 149 on both sides, far more rows than a window 200 high
  // can show, so scroll bars are needed.
  for (int i = 0; i < 50; ++i) list.push_back(100 + i);
  m_pane.m_pKey->SetTickList(TICK_ORDER_QUEUE_BID, {FIELD_LAST_PRICE}, list);
  m_pane.m_pKey->SetTickList(TICK_ORDER_QUEUE_ASK, {FIELD_LAST_PRICE}, list);
  m_pane.m_settings.SetBAVertical(0);
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  CVSContainer* ask = m_wnd->GetContainer(CTickBAOrderQueueWnd::kAsk);
  CVSContainer* bid = m_wnd->GetContainer(CTickBAOrderQueueWnd::kBid);
  EXPECT_TRUE(ask->IsWindowVisible());
  // Side by side, the ask container serves both sides and the bid container stays hidden.
  EXPECT_FALSE(bid->IsWindowVisible());
  CRect rc;
  ask->GetWindowRect(&rc);
  m_wnd->ScreenToClient(&rc);
  EXPECT_EQ(rc.right, 300);  // the shared bar at the window's right edge
  // Switches to the stacked layout, where both containers have to appear.
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8987, BN_CLICKED), 0);
  EXPECT_TRUE(ask->IsWindowVisible());
  EXPECT_TRUE(bid->IsWindowVisible());
  CRect bidRc;
  bid->GetWindowRect(&bidRc);
  m_wnd->ScreenToClient(&bidRc);
  ask->GetWindowRect(&rc);
  m_wnd->ScreenToClient(&rc);
  EXPECT_LE(bidRc.bottom, rc.top);  // each side's bar in its own half
}

// A change's callout is a box of colour 404 with its text in 409: in every colour style the
// text's pixels are there and stand out of the box.
TEST_F(TickBAOrderQueueWndTest, ChangeCalloutTextReadsOnItsBoxInEveryStyle) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const std::string callout = win::LoadStringText(62626) + "200";
  for (int style = 0; style < COLOR_STYLE_COUNT; ++style) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    // The style is chosen before the paint, and Slot is read after it, so drawn and expected
    // colours belong to the same style.
    m_colors.SelectStyle(style);
    const auto recs = Paint();
    const win::DrawRecord* text = FindText(recs, callout);
    ASSERT_NE(text, nullptr);
    const COLORREF box = Slot(404);
    const COLORREF ink = Slot(409);
    // The Rec. 709 weights add up to 1, so the result runs from 0 to 255; the text has to differ
    // from its box by at least 100 of that.
    auto luminance = [](COLORREF c) {
      return 0.2126 * GetRValue(c) + 0.7152 * GetGValue(c) + 0.0722 * GetBValue(c);
    };
    EXPECT_GE(std::abs(luminance(ink) - luminance(box)), 100.0);
    int inked = 0, boxed = 0;
    for (int y = text->rc.top; y < text->rc.bottom; ++y)
      for (int x = text->rc.left; x < text->rc.right; ++x) {
        const COLORREF c = m_wnd->GetSurface().GetPixel(x, y);
        // Only exact colour matches count, so blended pixels at the edges of the glyphs go into
        // neither number.
        inked += c == ink;
        boxed += c == box;
      }
    EXPECT_GT(inked, 0);
    EXPECT_GT(boxed, 0);
  }
}
