// The odd-lot quote window of the tick pane: the column fitting and share texts of its rules,
// the notice for symbols without odd lots, the best five with or without bars, the cell texts,
// marks and colours, and the price handed over on a double click.
#include "qo/tick/TickOddQuoteWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/TickOddQuoteRules.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestMainFrameHost.h"
#include "win/DrawRecorder.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;
using tick_test::TickWindowTest;

// ---- Rules ----

TEST(TickOddQuoteRulesTest, BarsShrinkUntilTheRowFits) {
  const int start[8] = {20, 40, 30, 6, 6, 30, 40, 20};  // 192 wide
  struct Case {
    int width;
    int wantBar;
    int wantSpacing;
  } cases[] = {{300, 40, 29}, {200, 18, 10}, {100, 0, -10}};
  for (const Case& c : cases) {
    int w[8];
    std::copy(std::begin(start), std::end(start), w);
    int spacing = 10;
    oddquote::FitBarColumns(w, spacing, c.width);
    EXPECT_EQ(w[1], c.wantBar) << c.width;
    EXPECT_EQ(w[6], c.wantBar) << c.width;
    EXPECT_EQ(spacing, c.wantSpacing) << c.width;
    EXPECT_EQ(w[0] + w[2] + w[3] + w[4] + w[5] + w[7], 112) << c.width;
  }
}

TEST(TickOddQuoteRulesTest, SharesOfTheTwoQuantities) {
  struct Case {
    int32_t q1, q2;
    const char* first;
    const char* second;
  } cases[] = {{0, 0, "0.00%", "0.00%"},
               {INT32_MIN, INT32_MIN, "0.00%", "0.00%"},
               {1, 3, "25.00%", "75.00%"},
               {0, 5, "0.00%", "100.00%"},
               {INT32_MIN, 5, "0.00%", "100.00%"}};
  for (const Case& c : cases) {
    std::string a, b;
    oddquote::ShareTexts(c.q1, c.q2, a, b);
    EXPECT_EQ(a, c.first) << c.q1 << " " << c.q2;
    EXPECT_EQ(b, c.second) << c.q1 << " " << c.q2;
  }
}

TEST(TickOddQuoteRulesTest, PriceRuleByReferenceAndLimits) {
  struct Case {
    int field;
    int32_t value;
    int32_t reference;
    int text, back;
    bool dashes;
  } cases[] = {
      {827, 999999999, 5000, 21, 20, false},  // the market price at the first bid level
      {828, 999999999, 5000, 28, 20, false},  // the same value further down is a price
      {827, 5500, 6000, 347, 31, false},      // the limit up even below the reference
      {837, 4500, 4000, 348, 33, false},      // the limit down even above it
      {850, 5100, 5000, 28, 20, false},
      {850, 4900, 5000, 29, 20, false},
      {850, 5000, 5000, 27, 20, false},
      {851, 5100, INT32_MIN, 27, 20, false},  // no reference: neutral
      {852, 0, 5000, 27, 20, true},           // not a price
      {852, INT32_MIN, 5000, 27, 20, true},
  };
  for (const Case& c : cases) {
    oddquote::PriceInput in;
    in.nField = c.field;
    in.nValue = c.value;
    in.nReference = c.reference;
    in.nLimitUp = 5500;
    in.nLimitDown = 4500;
    const oddquote::PriceColours out = oddquote::ApplyPriceRule(in);
    EXPECT_EQ(out.nText, c.text) << c.field << " " << c.value;
    EXPECT_EQ(out.nBack, c.back) << c.field << " " << c.value;
    EXPECT_EQ(out.bDashes, c.dashes) << c.field << " " << c.value;
  }
}

// ---- The window ----

class COddPriceFrame : public CTestMainFrameHost {
 public:
  int SendSymbolPriceToPane(CStockKey*, int nField, BOOL bQuery, int) override {
    m_calls.push_back({nField, bQuery});
    return 1;
  }
  std::vector<std::pair<int, BOOL>> m_calls;
};

class TickOddQuoteWndTest : public ChildWndFixture<CTickOddQuoteWnd> {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    Key()->SetTradeTimes({9001330});
    Key()->SetOddTradeTimes({9001330, 13401430});
    Key()->SetDecimalPt(0);
    const std::pair<int, int32_t> fields[] = {
        {FIELD_REF_PRICE, 5000}, {FIELD_UPPER_LIMIT, 5500}, {FIELD_LOWER_LIMIT, 4500},
        {FIELD_LAST_PRICE, 5010}, {FIELD_PREV_PRICE, 5000}, {228, 5020}, {229, 120},
        {850, 5000}, {853, 5500}, {854, 4500}, {851, 5050}, {852, 4980}, {860, 3456},
        {863, 20}, {864, 0}, {855, 1}, {856, 3}, {858, 1234}, {859, 2345}};
    for (const auto& [field, value] : fields) Key()->SetField(field, value);
    for (int k = 0; k < 5; ++k) {
      Key()->SetField(827 + k, 5010 - 10 * k);
      Key()->SetField(832 + k, 100 + k);
      Key()->SetField(837 + k, 5020 + 10 * k);
      Key()->SetField(842 + k, 200 + k);
    }
  }
  void Create(int cx = 400, int cy = 300) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  // The colour of the first drawn text `text`; CLR_INVALID when it was not drawn.
  static COLORREF TextColour(const std::vector<win::DrawRecord>& recs, const std::string& text) {
    const win::DrawRecord* r = tick_test::FindDrawnText(recs, text);
    return r ? r->colour : CLR_INVALID;
  }
  static const win::DrawRecord* FillBefore(const std::vector<win::DrawRecord>& recs,
                                           const std::string& text) {
    const win::DrawRecord* fill = nullptr;
    for (const auto& r : recs) {
      if (r.op == "DrawText" && r.text == text && (r.flags & DT_CALCRECT) == 0) return fill;
      if (r.op == "FillSolidRect") fill = &r;
    }
    return nullptr;
  }
};

TEST_F(TickOddQuoteWndTest, IsTheTickPanesChildThirtyOne) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CTickOddQuoteWnd");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CTickOddQuoteWnd*>(made.get()), nullptr);
}

TEST_F(TickOddQuoteWndTest, SymbolWithoutOddLotsShowsOnlyTheNotice) {
  Key()->SetOddTradeTimes({});
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, "成交明細 不適用於此版面"));
  EXPECT_FALSE(Has(texts, "零股成交"));
  EXPECT_TRUE(m_wnd->GetUpperRect().IsRectEmpty());
}

TEST_F(TickOddQuoteWndTest, LaysOutTenRowsTheSplitRowAndTheBestFive) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const CRect upper = m_wnd->GetUpperRect();
  const CRect middle = m_wnd->GetMiddleRect();
  const CRect lower = m_wnd->GetLowerRect();
  const int h = m_wnd->GetCell(0).labelRect.Height();
  ASSERT_GT(h, 0);
  EXPECT_EQ(upper, CRect(1, 1, 399, 1 + 10 * h));
  EXPECT_EQ(middle, CRect(1, upper.bottom + 1, 399, upper.bottom + 1 + h));
  EXPECT_EQ(lower.top, upper.bottom + h + 2);
  EXPECT_EQ(lower.bottom, 299);
  // Row 2: 228 on the left, 863 on the right; the right column starts a CJK width after the
  // left values end.
  const auto& left = m_wnd->GetCell(2);
  const auto& right = m_wnd->GetCell(12);
  EXPECT_EQ(left.labelRect.top, 1 + 2 * h);
  EXPECT_EQ(left.valueRect.left, left.labelRect.right);
  EXPECT_GT(right.labelRect.left, left.valueRect.right);
  EXPECT_EQ(right.valueRect.right, 399);
}

TEST_F(TickOddQuoteWndTest, CellsCarryTheirTextsAndColours) {
  ASSERT_NO_FATAL_FAILURE(Create());
  auto recs = Paint();
  const auto texts = Texts(recs);
  for (const char* t : {"零股成交", "參考價", "買進", "賣出", "(1234)", "(2345)", "25.00%",
                        "75.00%", "內", "外"})
    EXPECT_TRUE(Has(texts, t)) << t;
  // The ratio of 0 in the neutral value slot, the prices against the odd-lot reference.
  EXPECT_EQ(TextColour(recs, "0.00"), Slot(22));
  EXPECT_EQ(TextColour(recs, "5050"), Slot(28));
  EXPECT_EQ(TextColour(recs, "4980"), Slot(29));
  EXPECT_EQ(TextColour(recs, "3456"), Slot(27));
  Key()->SetField(864, -1);
  recs = Paint();
  EXPECT_EQ(TextColour(recs, "-0.01"), Slot(29));
}

TEST_F(TickOddQuoteWndTest, LimitPricesAreHighlightedBehindTheTextOnly) {
  Key()->SetField(851, 5500);  // the odd-lot high at the odd-lot limit up, below the reference
  Key()->SetField(850, 6000);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  EXPECT_EQ(TextColour(recs, "5500"), Slot(347));
  const win::DrawRecord* fill = FillBefore(recs, "5500");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->colour, Slot(31));
  // The value cell is wide; the highlight ends with it but covers only the text.
  const CRect cell = m_wnd->GetCell(14).valueRect;
  ASSERT_EQ(m_wnd->GetFieldIds()[14], 851);
  EXPECT_EQ(fill->rc.right, cell.right);
  EXPECT_GT(fill->rc.left, cell.left + 10);
  EXPECT_EQ(fill->rc.top, cell.top);
}

// The board's last price (48) takes the mark of its trading status; the odd-lot price (228) the
// mark of its market code or board.
TEST_F(TickOddQuoteWndTest, LastPricesTakeTheirStateMarks) {
  struct Case {
    int field, value;
    const char* mark;
    int slot;
  } cases[] = {{FIELD_STATUS, 49, "s", 27},      {FIELD_STATUS, 50, "!", 466},
               {FIELD_STATUS, 52, "*", 469},     {FIELD_STATUS, 53, "#", 469},
               {FIELD_MARKET_CODE, 49, "s", 27}, {FIELD_BOARD, 50, "*", 469}};
  for (const Case& c : cases) {
    Key()->SetField(c.field, c.value);
    ASSERT_NO_FATAL_FAILURE(Create());
    const auto recs = Paint();
    const auto marks = std::count_if(recs.begin(), recs.end(), [&](const win::DrawRecord& r) {
      return r.op == "DrawText" && r.text == c.mark;
    });
    EXPECT_EQ(marks, 1) << c.field << " " << c.value;
    EXPECT_EQ(TextColour(recs, c.mark), Slot(c.slot)) << c.field << " " << c.value;
    EXPECT_TRUE(Has(Texts(recs), "5010") && Has(Texts(recs), "5020")) << c.value;
    DestroyChild();
    Key()->SetField(c.field, INT32_MIN);
  }
}

TEST_F(TickOddQuoteWndTest, BestFiveWithBarsOnlyForStocksWithRoomAndQuantities) {
  struct Case {
    const char* what;
    int width;
    int symbolType;
    bool zeroQuantities;
    bool bars;
  } cases[] = {{"wide stock", 400, 1, false, true},
               {"narrow", 150, 1, false, false},
               {"no quantities", 400, 1, true, false},
               {"not a stock", 400, 2, false, false}};
  for (const Case& c : cases) {
    Key()->SetSymbolType(c.symbolType);
    for (int k = 0; k < 5; ++k) {
      Key()->SetField(832 + k, c.zeroQuantities ? 0 : 100 + k);
      Key()->SetField(842 + k, c.zeroQuantities ? 0 : 200 + k);
    }
    ASSERT_NO_FATAL_FAILURE(Create(c.width, 300));
    const auto recs = Paint();
    const auto texts = Texts(recs);
    EXPECT_EQ(m_wnd->DrewBars() != FALSE, c.bars) << c.what;
    // Either way the five levels are written, and the totals with their parentheses fit.
    EXPECT_TRUE(Has(texts, "5010") && Has(texts, "5060")) << c.what;
    for (const char* total : {"(1234)", "(2345)"}) {
      const win::DrawRecord* r = FindText(recs, total);
      ASSERT_NE(r, nullptr) << c.what;
      if (c.width >= 400) {
        EXPECT_GE(r->rc.Width(), m_wnd->CalcTextWidth(nullptr, 1, total, FALSE))
            << c.what << " " << total;
      }
    }
    DestroyChild();
  }
}

TEST_F(TickOddQuoteWndTest, DoubleClickHandsOverThePriceAndTheSymbol) {
  auto* frame = new COddPriceFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  m_pane.DestroyWindow();
  ASSERT_TRUE(m_pane.CreateEx(0, nullptr, "tick pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 400, 300), frame, 0));
  ASSERT_NO_FATAL_FAILURE(Create());
  Paint();
  const CRect last = m_wnd->GetCell(6).valueRect;  // field 48
  ASSERT_EQ(m_wnd->GetFieldIds()[6], FIELD_LAST_PRICE);
  // Hovering the last price asks nothing; hovering the odd-lot price asks.
  CPoint at = last.CenterPoint();
  m_wnd->ClientToScreen(&at);
  ::SetCursorPos(at.x, at.y);
  m_wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_wnd->GetSafeHwnd()), HTCLIENT);
  EXPECT_TRUE(frame->m_calls.empty());
  CPoint odd = m_wnd->GetCell(2).valueRect.CenterPoint();
  m_wnd->ClientToScreen(&odd);
  ::SetCursorPos(odd.x, odd.y);
  m_wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_wnd->GetSafeHwnd()), HTCLIENT);
  ASSERT_FALSE(frame->m_calls.empty());
  for (const auto& call : frame->m_calls) EXPECT_EQ(call, std::make_pair(228, TRUE));
  frame->m_calls.clear();
  const CPoint c = last.CenterPoint();
  m_wnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  ASSERT_EQ(frame->m_calls.size(), 1u);
  EXPECT_EQ(frame->m_calls[0], std::make_pair(FIELD_LAST_PRICE, FALSE));
  ASSERT_EQ(m_pane.m_broadcast.size(), 1u);
  EXPECT_EQ(m_pane.m_broadcast[0], "2330.TW");
  DestroyChild();
  m_pane.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(TickOddQuoteWndTest, SplitPageDefersTheRepaintOfTheCurrentSymbolsNotices) {
  ASSERT_NO_FATAL_FAILURE(Create());
  m_pane.m_nSplit = 1;
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(4, nullptr, TRUE);
  EXPECT_EQ(m_pane.m_nState, 1);
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(4, nullptr, FALSE);
  EXPECT_EQ(m_pane.m_nState, 0);
  // In a split page a notice naming the symbol itself is painted at once, not left to the pane.
  m_wnd->UpdateWindow();
  ASSERT_FALSE(m_wnd->GetUpdateRect(nullptr));
  char record[MV_NOTIFY_DATA_SIZE] = {};
  std::strncpy(record, "2330.TW", sizeof record - 1);
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(4, record, TRUE);
  EXPECT_FALSE(m_wnd->GetUpdateRect(nullptr));
  EXPECT_EQ(m_pane.m_nState, 1);
  // Outside a split page the window asks for its repaint.
  m_pane.m_nSplit = 0;
  m_wnd->OnMVDataNotify(4, nullptr, TRUE);
  EXPECT_TRUE(m_wnd->GetUpdateRect(nullptr));
}

}  // namespace
