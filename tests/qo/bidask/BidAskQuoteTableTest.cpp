/*
 * Checks the quote table in two ways: its static rules are called directly with no window, and a
 * real table under the test pane is painted or scrolled. The pane is the table's data source, so a
 * test changes rows, key or settings there and reads the outcome from recorded draw calls or from
 * the table's row positions. Create has to run before anything else in a fixture test, since the
 * other helpers work on the table it makes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BidAskTestPane.h"
#include "support/TestStringLibrary.h"
#include "qoUI/FlatScrollbar.h"
#include "win/DrawRecorder.h"

using namespace bidask_test;

namespace {

// The thirteen cases are every way three values can rank: six strict orders, six with one tie and
// one all equal. For example 3, 1, 2 is a > c > b and gives 40235.
TEST(BidAskQuoteTableRulesTest, OrderTextOfThreeValues) {
  struct Case {
    int a, b, c;
    UINT id;
  } cases[] = {{1, 1, 1, 40227}, {2, 2, 1, 40228}, {1, 1, 2, 40229}, {1, 2, 2, 40230},
               {3, 2, 2, 40231}, {2, 1, 2, 40232}, {1, 2, 1, 40233}, {3, 2, 1, 40234},
               {3, 1, 2, 40235}, {2, 1, 3, 40236}, {2, 3, 1, 40237}, {1, 3, 2, 40238},
               {1, 2, 3, 40239}};
  for (const Case& c : cases)
    EXPECT_EQ(CBidAskQuoteTable::OrderTextId(c.a, c.b, c.c), c.id) << c.a << c.b << c.c;
}

// Position counts here, not the digit's size: a non-zero digit p places from the right gives kind
// 4 - p, listed from the right. So 10100 has digits at places 2 and 4 and gives 2, 0. Zero has no
// such digit and still yields kind 0.
TEST(BidAskQuoteTableRulesTest, MarketKindsFromTheDataTypeDigits) {
  EXPECT_EQ(CBidAskQuoteTable::DecodeMarketKinds(0), std::vector<int>({0}));
  EXPECT_EQ(CBidAskQuoteTable::DecodeMarketKinds(10), std::vector<int>({3}));
  EXPECT_EQ(CBidAskQuoteTable::DecodeMarketKinds(12345), std::vector<int>({4, 3, 2, 1, 0}));
  EXPECT_EQ(CBidAskQuoteTable::DecodeMarketKinds(10100), std::vector<int>({2, 0}));
  EXPECT_EQ(CBidAskQuoteTable::MarketKindToTickID(1), 35);
  EXPECT_EQ(CBidAskQuoteTable::MarketKindToTickID(4), 34);
  EXPECT_EQ(CBidAskQuoteTable::MarketKindToTickID(0), 33);
}

class BidAskQuoteTableTest : public BidAskWindowTest {
 protected:
  void Create(int cx, int cy, std::vector<Row> rows) {
    CreatePane(cx, cy);
    m_pane->m_rows = std::move(rows);
    m_table = new CBidAskQuoteTable;
    m_table->SetColorTable(&m_colors);
    ASSERT_TRUE(
        m_table->Create(nullptr, "table", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), m_pane, 2));
    // Needs the rows already in the pane, because it puts the bottom row on the last of them.
    m_table->ResetToNewest();
  }
  // The texts drawn by one paint, in order.
  std::vector<win::DrawRecord> Paint() {
    win::CDrawRecorder rec;
    rec.Listen(&m_table->GetSurface());
    // UpdateWindow paints only when something is invalid, and does so before it returns, so the
    // recorder holds the whole paint when listening stops.
    m_table->Invalidate();
    m_table->UpdateWindow();
    rec.StopListening();
    std::vector<win::DrawRecord> texts;
    for (const auto& r : rec.Records())
      if (r.op == "DrawText") texts.push_back(r);
    return texts;
  }
  // Position and count are ignored: a hit proves only that some cell drew this text in this
  // colour.
  static bool Has(const std::vector<win::DrawRecord>& texts, const std::string& text,
                  COLORREF colour) {
    for (const auto& t : texts)
      if (t.text == text && t.colour == colour) return true;
    return false;
  }

  CBidAskQuoteTable* m_table = nullptr;  // deleted with its window
};

TEST_F(BidAskQuoteTableTest, CellsOfTheRowsAndTheTotalLine) {
  CTestStringLibrary strings({{40202, "時間"},
                              {40243, "合計"},
                              {40229, "買=賣<量"},
                              {40234, "買>賣>量"},
                              {40235, "買>量>賣"},
                              {40227, "買=賣=量"},
                              {40240, "買"},
                              {40241, "賣"},
                              {40242, "量"}});
  ASSERT_TRUE(strings.Loaded());
  // 9:01:00 with 1234.5678 and friends; the second row lower than the first in column 1.
  Create(900, 400,
         {MakeRow(9 * 3600 + 60, 12345678, 20000, 30000, 40000, 0, 10000),
          MakeRow(9 * 3600 + 120, 10000000, 30000, 40000, 50000, 60000, 70000),
          MakeRow(9 * 3600 + 180, kNo, 40000, 50000, 60000, 70000, 80000)});
  m_pane->Settings()->SetDataMode(0);
  EXPECT_FALSE(m_table->IsScrollBarShown());
  auto texts = Paint();
  EXPECT_TRUE(Has(texts, "時間", Slot(21)));
  EXPECT_TRUE(Has(texts, "09:01:00", Slot(21)));
  EXPECT_TRUE(Has(texts, "09:03:00", Slot(21)));
  // Cell values are ten-thousandths printed with two decimals, so 12345678 becomes 1234.57 and
  // 20000 becomes 2.00.
  EXPECT_TRUE(Has(texts, "1234.57", Slot(28)));
  EXPECT_TRUE(Has(texts, "2.00", Slot(29)));
  EXPECT_TRUE(Has(texts, "--", Slot(28)));  // missing value of row 2
  // Ratio 1234.5678 / 4 = 308.64; a zero denominator prints zero.
  EXPECT_TRUE(Has(texts, "308.64", Slot(28)));
  // Column 1 over column 5 is 12345678 / 40000, the line above; column 2 over column 6 is 20000 /
  // 0, this one.
  EXPECT_TRUE(Has(texts, "0.00", Slot(29)));
  // Order text of row 0, columns 1 to 3 (a > c > b), drawn piece by piece in colours.
  EXPECT_TRUE(Has(texts, "買", Slot(28)));
  EXPECT_TRUE(Has(texts, "量", Slot(78)));
  EXPECT_TRUE(Has(texts, ">", Slot(21)));
  EXPECT_TRUE(Has(texts, "合計", Slot(21)));
  EXPECT_EQ(m_table->GetLastDrawnRow(), 2);

  // Differences to the previous row: row 1's column 1 fell, so it shows "--"; row 0 has no
  // previous row and shows its own value.
  m_pane->Settings()->SetDataMode(1);
  // Nothing but the setting changed since the first paint, so the data mode has to take effect at
  // drawing time.
  texts = Paint();
  EXPECT_TRUE(Has(texts, "1234.57", Slot(28)));
  EXPECT_TRUE(Has(texts, "1.00", Slot(29)));  // 30000 - 20000
  // Column 1 supplies two dashes: row 1 fell from 12345678 to 10000000, and row 2 has no value.
  int dashes = 0;
  for (const auto& t : texts)
    if (t.text == "--" && t.colour == Slot(28)) ++dashes;
  EXPECT_GE(dashes, 2);
}

TEST_F(BidAskQuoteTableTest, NarrowWindowKeepsOneDataColumn) {
  Create(900, 300, {MakeRow(9 * 3600, 1, 2, 3, 4, 5, 6)});
  Paint();
  int shown = 0;
  for (int col = 0; col < CBidAskQuoteTable::kColumns; ++col)
    shown += m_table->IsColumnShownNow(col);
  EXPECT_EQ(shown, 13);
  // 30 pixels is too narrow for the columns, yet two must survive. Each count follows a paint, so
  // that it reflects the current width.
  m_table->MoveWindow(0, 0, 30, 300);
  Paint();
  // The right-most columns went; the time and the first data column stay.
  int shownNow = 0;
  for (int col = 0; col < CBidAskQuoteTable::kColumns; ++col)
    shownNow += m_table->IsColumnShownNow(col);
  EXPECT_EQ(shownNow, 2);
  EXPECT_TRUE(m_table->IsColumnShownNow(0));
  EXPECT_TRUE(m_table->IsColumnShownNow(1));
}

TEST_F(BidAskQuoteTableTest, ScrollingMovesTheBottomRowWithinTheRows) {
  std::vector<Row> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(MakeRow(9 * 3600 + 60 * i, i, i, i, 1, 1, 1));
  Create(600, 200, rows);
  const int v = m_table->GetVisibleLines(200);
  // Guards the figures below: with v under 39, one line down from v - 1 still lands inside the 40
  // rows.
  ASSERT_GT(v, 2);
  ASSERT_LT(v, 39);
  EXPECT_TRUE(m_table->IsScrollBarShown());
  EXPECT_EQ(m_table->GetBottomRow(), 39);
  const HWND bar = m_table->GetScrollBar()->m_hWnd;
  // A non-zero lParam marks the message as coming from a scroll bar control; the position travels
  // in the high word of wParam.
  auto scroll = [&](UINT code, int pos = 0) {
    m_table->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(bar));
  };
  scroll(SB_TOP);
  // The bottom row never goes above v - 1, which keeps the first page full, and nPos is the bottom
  // row less v - 1. With v = 10, top gives 9, line down 10, page up stops at 9, page down gives 19
  // and thumb position 5 gives 14.
  EXPECT_EQ(m_table->GetBottomRow(), v - 1);
  EXPECT_EQ(m_table->GetScrollState().nPos, 0);
  scroll(SB_LINEDOWN);
  EXPECT_EQ(m_table->GetBottomRow(), v);
  scroll(SB_PAGEUP);
  EXPECT_EQ(m_table->GetBottomRow(), v - 1);
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(m_table->GetBottomRow(), 2 * v - 1);
  scroll(SB_THUMBPOSITION, 5);
  EXPECT_EQ(m_table->GetBottomRow(), v - 1 + 5);
  // Scrolled away: a new row does not pull the table along.
  m_pane->m_rows.push_back(MakeRow(9 * 3600 + 2400, 1, 1, 1, 1, 1, 1));
  CRect invalid;
  EXPECT_TRUE(m_table->OnDataNotice(&invalid));
  EXPECT_EQ(m_table->GetBottomRow(), v - 1 + 5);
  EXPECT_FALSE(invalid.IsRectEmpty());
  scroll(SB_BOTTOM);
  EXPECT_EQ(m_table->GetBottomRow(), 40);
  // At the newest row: the next row is followed.
  m_pane->m_rows.push_back(MakeRow(9 * 3600 + 2460, 1, 1, 1, 1, 1, 1));
  m_table->OnDataNotice(&invalid);
  // Bottom row 40 was the last of 41 rows before the push, which is what makes the table follow to
  // 41.
  EXPECT_EQ(m_table->GetBottomRow(), 41);
  // Keys scroll only while the bar shows.
  m_table->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(m_table->GetBottomRow(), v - 1);
  // The lines show the rows ending at the bottom row.
  Paint();
  EXPECT_EQ(m_table->GetLastDrawnRow(), v - 1);
}

TEST_F(BidAskQuoteTableTest, FewRowsNeedNoScrollBar) {
  Create(600, 400,
         {MakeRow(9 * 3600, 1, 1, 1, 1, 1, 1), MakeRow(9 * 3600 + 60, 1, 1, 1, 1, 1, 1),
          MakeRow(9 * 3600 + 120, 1, 1, 1, 1, 1, 1)});
  // Makes sure three rows really fit, so that the missing bar and the ignored Home key come from
  // the row count.
  ASSERT_GE(m_table->GetVisibleLines(400), 10);
  EXPECT_FALSE(m_table->IsScrollBarShown());
  const int before = m_table->GetBottomRow();
  m_table->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(m_table->GetBottomRow(), before);
  Paint();
  EXPECT_EQ(m_table->GetLastDrawnRow(), 2);
}

TEST_F(BidAskQuoteTableTest, WithoutAKeyOnlyTheBackgroundIsDrawn) {
  Create(400, 300, {MakeRow(9 * 3600, 1, 1, 1, 1, 1, 1)});
  // The row stays in place, so the empty paint is due to GetStockKey returning null.
  m_pane->m_bHasKey = FALSE;
  EXPECT_TRUE(Paint().empty());
}

}  // namespace
