// The RS information window: its entries (the RS list merged with the current price, highest
// first), the texts beside them, the cells' colours and the following of the current price.
#include "qo/tick/TickRSInfoWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "support/NullFrameMgrHost.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

class TickRSInfoWndTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetPageType(1);
    m_pane.m_pKey->SetDecimalPt(1);
    CStockKey::SetInfoRecords(INFO_PRICE_LEVEL_NAMES, {{"A", "壓力一"}, {"B", "支撐一"}});
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    CStockKey::SetInfoRecords(INFO_PRICE_LEVEL_NAMES, {});
    TickWindowTest::TearDown();
  }
  void Create(int cx = 240, int cy = 200) {
    m_wnd = std::make_unique<CTickRSInfoWnd>();
    m_wnd->SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
  }
  std::vector<std::pair<int, std::string>> Entries() const {
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i <= m_wnd->GetLastItem(); ++i)
      out.push_back({m_wnd->GetItem(i).GetValue(), m_wnd->GetItem(i).GetName()});
    return out;
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return &r;
    return nullptr;
  }
  // n levels 1000, 990, ... named L0, L1, ...
  void SetLevels(int n) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i)
      rows.push_back({"L" + std::to_string(i), std::to_string(100.0 - i).substr(0, 5)});
    m_pane.m_pKey->SetDBItems(DB_PRICE_LEVELS, rows);
  }

  std::unique_ptr<CTickRSInfoWnd> m_wnd;
};

TEST_F(TickRSInfoWndTest, EntriesMergeTheCurrentPriceHighestFirst) {
  const std::string last = win::LoadStringText(39276);
  const std::string ref = win::LoadStringText(40008);
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    int lastPrice, refPrice;
    std::vector<std::pair<int, std::string>> entries;
  } cases[] = {
      {"levels and the last price",
       {{"A", "105.5"}, {"B", "99"}, {"C", "0"}, {"D", "bad"}},
       1010,
       1000,
       {{1055, "A"}, {1010, last}, {990, "B"}}},
      {"no trade yet: the reference", {{"A", "105.5"}}, 0, 1000, {{1055, "A"}, {1000, ref}}},
      {"nothing at all", {}, FIELD_NO_VALUE, FIELD_NO_VALUE, {}},
      // Equal prices: the greater name first.
      {"equal prices", {{"A", "100"}, {"B", "100"}}, 0, 0, {{1000, "B"}, {1000, "A"}}},
  };
  for (const Case& c : cases) {
    m_pane.m_pKey->SetDBItems(DB_PRICE_LEVELS, c.rows);
    m_pane.m_pKey->SetField(FIELD_LAST_PRICE, c.lastPrice);
    m_pane.m_pKey->SetField(FIELD_REF_PRICE, c.refPrice);
    ASSERT_NO_FATAL_FAILURE(Create());
    EXPECT_EQ(Entries(), c.entries) << c.name;
    m_wnd->DestroyWindow();
  }
}

TEST_F(TickRSInfoWndTest, RowsShowPricesInfoTextsAndColours) {
  m_pane.m_pKey->SetDBItems(DB_PRICE_LEVELS, {{"A", "105.5"}, {"B", "99"}, {"X", "99"}});
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 1010);
  m_pane.m_pKey->SetField(FIELD_REF_PRICE, 1000);
  struct Cell {
    const char* text;
    int slot, back;
  };
  struct Case {
    const char* name;
    int upper, lower;
    std::vector<Cell> cells;
  } cases[] = {
      {"against the reference",
       FIELD_NO_VALUE,
       FIELD_NO_VALUE,
       {{"105.5", 28, 20}, {"101.0", 117, 20}, {"99.0", 29, 20}, {"壓力一", 27, 20}, {"支撐一", 27, 20}}},
      // The limits outrank the reference but not the current price.
      {"at the limits", 1055, 990, {{"105.5", 347, 31}, {"101.0", 117, 20}, {"99.0", 348, 33}}},
      {"the current price at the limit", 1010, FIELD_NO_VALUE, {{"101.0", 117, 20}}},
  };
  for (const Case& c : cases) {
    m_pane.m_pKey->SetField(FIELD_UPPER_LIMIT, c.upper);
    m_pane.m_pKey->SetField(FIELD_LOWER_LIMIT, c.lower);
    ASSERT_NO_FATAL_FAILURE(Create());
    const auto recs = Paint();
    for (const Cell& cell : c.cells) {
      const win::DrawRecord* r = FindText(recs, cell.text);
      ASSERT_NE(r, nullptr) << c.name << ": " << cell.text;
      EXPECT_EQ(r->colour, Slot(cell.slot)) << c.name << ": " << cell.text;
      EXPECT_EQ(r->colour2, Slot(cell.back)) << c.name << ": " << cell.text;
    }
    // The current entry's text is its own name; X has no information record.
    EXPECT_NE(FindText(recs, win::LoadStringText(39276)), nullptr);
    // Two rows at 99.0: the lower one's price cell stays empty.
    int shown = 0;
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.text == "99.0") ++shown;
    EXPECT_EQ(shown, 1) << c.name;
    EXPECT_NE(FindText(recs, win::LoadStringText(39002)), nullptr);
    EXPECT_NE(FindText(recs, win::LoadStringText(39056)), nullptr);
    m_wnd->DestroyWindow();
  }
}

TEST_F(TickRSInfoWndTest, FollowingCentresTheCurrentRow) {
  // 29 levels and the last price: 30 entries.
  struct Case {
    int lastPrice;
    int index;  // of the current entry
  } cases[] = {{805, 20}, {975, 3}, {725, 28}};
  for (const Case& c : cases) {
    SetLevels(29);
    m_pane.m_pKey->SetField(FIELD_LAST_PRICE, c.lastPrice);
    ASSERT_NO_FATAL_FAILURE(Create());
    ASSERT_EQ(m_wnd->GetLastItem(), 29);
    ASSERT_EQ(m_wnd->GetItem(c.index).GetValue(), c.lastPrice);
    CRect rows;
    m_wnd->GetTableRect(&rows, nullptr, FALSE);
    const int visible = rows.Height() / m_wnd->GetRowHeight(nullptr);
    ASSERT_LT(visible, 30);
    const int expected = std::min(std::max(c.index - visible / 2, 0), 29 - visible + 1);
    EXPECT_EQ(m_wnd->GetScrollBar()->GetScrollPos(), expected) << c.lastPrice;
    EXPECT_TRUE(m_wnd->IsFollowingCurrent());
    EXPECT_EQ(m_wnd->GetButton()->GetCheck(), 1);
    // A key scrolls and lets the button go; the button centres again.
    m_wnd->SendMessage(WM_KEYDOWN, expected > 0 ? VK_UP : VK_DOWN, 0);
    EXPECT_FALSE(m_wnd->IsFollowingCurrent());
    EXPECT_EQ(m_wnd->GetButton()->GetCheck(), 0);
    EXPECT_NE(m_wnd->GetScrollBar()->GetScrollPos(), expected);
    m_wnd->SendMessage(WM_COMMAND, CTickRSInfoWnd::kButtonId, 0);
    EXPECT_TRUE(m_wnd->IsFollowingCurrent());
    EXPECT_EQ(m_wnd->GetScrollBar()->GetScrollPos(), expected);
    m_wnd->DestroyWindow();
  }
}

TEST_F(TickRSInfoWndTest, ListKeepsThirtyEntriesAndQuoteNoticesMoveTheCurrentOne) {
  SetLevels(40);
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 1005);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetLastItem(), CTickRSInfoWnd::kMaxItems - 1);
  EXPECT_EQ(m_wnd->GetItem(0).GetValue(), 1005);
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 985);
  std::vector<unsigned char> rec(220, 0);
  std::memcpy(rec.data(), "2330.TW", 7);
  m_wnd->OnMVDataNotify(4, rec.data(), TRUE);
  EXPECT_EQ(m_wnd->GetLastItem(), CTickRSInfoWnd::kMaxItems - 1);
  EXPECT_EQ(m_wnd->GetItem(1).GetValue(), 990);
  EXPECT_EQ(m_wnd->GetItem(2).GetValue(), 985);
  // Another symbol's notice changes nothing.
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 1100);
  std::memcpy(rec.data(), "2317.TW", 7);
  m_wnd->OnMVDataNotify(4, rec.data(), TRUE);
  EXPECT_EQ(m_wnd->GetItem(2).GetValue(), 985);
}

TEST_F(TickRSInfoWndTest, EmptyListDisablesTheScrollBarAndTypeTwoPrices) {
  m_pane.m_pKey->SetDBItems(DB_PRICE_LEVELS, {});
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, FIELD_NO_VALUE);
  m_pane.m_pKey->SetField(FIELD_REF_PRICE, FIELD_NO_VALUE);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetLastItem(), -1);
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowEnabled());
  m_pane.m_pKey->SetSymbolType(2);
  EXPECT_EQ(m_wnd->PriceText(m_pane.m_pKey.get(), 1234), "12");
}

// The database notice reloads the list and follows the current price again; the quote list's
// notices only refresh the data sources.
TEST_F(TickRSInfoWndTest, DatabaseNoticesReloadTheList) {
  SetLevels(29);
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 805);
  ASSERT_NO_FATAL_FAILURE(Create(240, 120));
  m_wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  ASSERT_FALSE(m_wnd->IsFollowingCurrent());
  std::vector<unsigned char> rec(220, 0);
  std::memcpy(rec.data(), "2330.TW", 7);
  // Notice 8 loads without clearing: a shorter list leaves no old entry behind.
  m_pane.m_pKey->SetDBItems(DB_PRICE_LEVELS, {{"A", "105.5"}});
  m_wnd->OnMVDataNotify(8, rec.data(), TRUE);
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, std::string>>{
                           {1055, "A"}, {805, win::LoadStringText(39276)}}));
  EXPECT_FALSE(m_wnd->IsFollowingCurrent());
  EXPECT_EQ(m_wnd->GetScrollBar()->GetScrollPos(), 0);
  // Notice 3 (the symbol's data reset) follows again.
  SetLevels(29);
  m_wnd->OnMVDataNotify(3, rec.data(), TRUE);
  EXPECT_EQ(m_wnd->GetLastItem(), 29);
  EXPECT_TRUE(m_wnd->IsFollowingCurrent());
  EXPECT_EQ(m_wnd->GetButton()->GetCheck(), 1);
  EXPECT_GT(m_wnd->GetScrollBar()->GetScrollPos(), 0);
  // Notices 1 and 2 leave the entries alone.
  m_pane.m_pKey->SetDBItems(DB_PRICE_LEVELS, {});
  m_wnd->OnMVDataNotify(1, rec.data(), TRUE);
  m_wnd->OnMVDataNotify(2, rec.data(), TRUE);
  EXPECT_EQ(m_wnd->GetLastItem(), 29);
}

// The application and its frame manager with one main frame.
class COneFrameMgr : public CNullFrameMgrHost {
 public:
  int GetMainFrameCount() const override { return frame ? 1 : 0; }
  CMainFrameHost* GetMainFrameHost(int i) const override { return i == 0 ? frame : nullptr; }
  CMainFrameHost* frame = nullptr;  // not owned
};
class COneFrameApp : public CTestAppHost {
 public:
  CFrameMgrHost* GetFrameMgrHost() const override { return manager; }
  CFrameMgrHost* manager = nullptr;
};

// In display mode 2 the table takes the whole width and the button and the bar sit outside.
TEST_F(TickRSInfoWndTest, DisplayModeTwoMovesTheSideColumnOut) {
  auto* frame = new CTestMainFrameHost;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  COneFrameMgr manager;
  manager.frame = frame;
  COneFrameApp app;
  app.manager = &manager;
  struct Case {
    BOOL mode2;
    int tableRight, columnLeft, columnRight;
  } cases[] = {{FALSE, 219, 221, 237}, {TRUE, 239, 240, 256}};
  m_pane.DestroyWindow();
  ASSERT_TRUE(m_pane.CreateEx(0, nullptr, "tick pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 400, 300), frame, 0));
  ASSERT_NO_FATAL_FAILURE(Create(240, 200));
  for (const Case& c : cases) {
    frame->m_bMode2 = c.mode2;
    CRect table, column;
    m_wnd->GetTableRect(&table, nullptr, TRUE);
    m_wnd->GetSideColumnRect(&column);
    EXPECT_EQ(table.right, c.tableRight) << c.mode2;
    EXPECT_EQ(column.left, c.columnLeft) << c.mode2;
    EXPECT_EQ(column.right, c.columnRight) << c.mode2;
  }
  m_wnd->DestroyWindow();
  m_pane.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
