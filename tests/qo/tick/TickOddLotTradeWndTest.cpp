// The odd-lot trade window of the tick pane: its field table, the two titled sections of a
// stock, the odd-lot change texts, the limit-price highlight and the empty table of other
// symbols.
#include "qo/tick/TickOddLotTradeWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "win/DrawRecorder.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;
using tick_test::TickWindowTest;

class TickOddLotTradeWndTest : public ChildWndFixture<CTickOddLotTradeWnd> {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    Key()->SetDecimalPt(0);
    const std::pair<int, int32_t> fields[] = {
        {FIELD_REF_PRICE, 5000}, {FIELD_UPPER_LIMIT, 5500}, {FIELD_LOWER_LIMIT, 4500},
        {228, 5100}, {226, 5090}, {227, 5110}, {229, 321}, {16, 4567}};
    for (const auto& [field, value] : fields) Key()->SetField(field, value);
  }
  void Create(int cx = 400, int cy = 300) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  // The quote table writes its cells with ExtTextOut, the section titles with DrawText.
  static std::vector<std::string> Written(const std::vector<win::DrawRecord>& recs) {
    std::vector<std::string> out;
    for (const auto& r : recs)
      if ((r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) || r.op == "ExtTextOut")
        out.push_back(r.text);
    return out;
  }
  static const win::DrawRecord* FindWritten(const std::vector<win::DrawRecord>& recs,
                                            const std::string& text) {
    for (const auto& r : recs) {
      const bool written =
          r.op == "ExtTextOut" || (r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0);
      if (written && r.text == text) return &r;
    }
    return nullptr;
  }
  std::string Value(int field) {
    std::string text = "untouched";
    m_wnd->GetFieldValueText(field, text);
    return text;
  }
};

TEST_F(TickOddLotTradeWndTest, IsMadeByClassNameFromTheQuoteTable) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CTickOddLotTradeWnd");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CTickQuoteWnd)));
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CTickOddLotTradeWnd*>(made.get()), nullptr);
}

TEST_F(TickOddLotTradeWndTest, LoadsItsOwnFieldTable) {
  CTickOddLotTradeWnd wnd;
  const TickQuoteLayoutTable& t = wnd.GetLoadedLayout();
  EXPECT_EQ(t[1].nUpperCount, 8);
  EXPECT_EQ(std::vector<int>(t[1].ids, t[1].ids + 8),
            (std::vector<int>{48, 78, 49, 47, 51, 79, 50, 0}));
  EXPECT_EQ(t[6].ids[3], 66);
  EXPECT_EQ(t[9].ids[3], 114);
  // Type 16 keeps four second-part fields of which the count takes two.
  EXPECT_EQ(t[16].nLowerCount, 2);
  EXPECT_EQ(t[16].ids[kQuoteLowerStart + 3], 32);
  EXPECT_EQ(t[5].nUpperCount, 0);
  EXPECT_EQ(t[2].nLowerCount, 11);
  EXPECT_EQ(t[2].ids[kQuoteLowerStart + 10], 119);
}

TEST_F(TickOddLotTradeWndTest, ChangeTextsNeedAnOddLotPriceAndAReference) {
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(Value(FIELD_CHANGE), "100");
  EXPECT_EQ(Value(FIELD_CHANGE_RATIO), "2.00");
  Key()->SetField(228, 4900);
  EXPECT_EQ(Value(FIELD_CHANGE_RATIO), "-2.00");
  std::string text;
  EXPECT_EQ(m_wnd->GetFieldValueText(FIELD_CHANGE, text), -100);
  Key()->SetField(228, 0);
  EXPECT_EQ(Value(FIELD_CHANGE), "--");
  Key()->SetField(228, 5100);
  Key()->SetField(FIELD_REF_PRICE, INT32_MIN);
  EXPECT_EQ(Value(FIELD_CHANGE_RATIO), "--");
  // Fields outside the odd-lot set are empty; without a key the text is left alone.
  EXPECT_EQ(Value(FIELD_LAST_PRICE), "");
  m_pane.m_bHasKey = FALSE;
  EXPECT_EQ(Value(228), "untouched");
}

TEST_F(TickOddLotTradeWndTest, StockShowsTwoTitledSections) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  const auto texts = Written(recs);
  for (const char* t : {"零股即時", "盤後零股", "成交價", "買進", "單量", "賣出", "成交量",
                        "5100", "5090", "5110", "321", "4567"})
    EXPECT_TRUE(Has(texts, t)) << t;
  // The second section stands below the first.
  const win::DrawRecord* first = FindWritten(recs, "零股即時");
  const win::DrawRecord* second = FindWritten(recs, "盤後零股");
  ASSERT_TRUE(first && second);
  EXPECT_GT(second->rc.top, first->rc.bottom + 2 * m_wnd->GetRowHeight());
  // The odd-lot price above the reference in the rise colour.
  const win::DrawRecord* price = FindWritten(recs, "5100");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->colour, Slot(28));
}

TEST_F(TickOddLotTradeWndTest, LimitUpPriceIsHighlightedAsWideAsItsText) {
  Key()->SetField(228, 5500);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  const win::DrawRecord* price = FindWritten(recs, "5500");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->colour, Slot(347));
  const win::DrawRecord* fill = nullptr;
  for (const auto& r : recs) {
    if (&r == price) break;
    if (r.op == "FillSolidRect" && r.colour == Slot(31)) fill = &r;
  }
  ASSERT_NE(fill, nullptr);
  // Right-aligned in a box as wide as the text, at the value column's right end.
  EXPECT_EQ(fill->rc, price->rc);
  EXPECT_LT(fill->rc.Width(), m_wnd->GetColumnWidths()[1]);
}

TEST_F(TickOddLotTradeWndTest, OtherSymbolsLeaveTheWindowEmpty) {
  for (int type : {2, 3, 4, 11, 6, 9}) {
    Key()->SetSymbolType(type);
    ASSERT_NO_FATAL_FAILURE(Create());
    const auto texts = Written(Paint());
    EXPECT_TRUE(texts.empty()) << type;
    DestroyChild();
  }
}

TEST_F(TickOddLotTradeWndTest, LowWindowDrawsOneRowAndStillPlacesTheSecondSection) {
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  const auto tall = Paint();
  const win::DrawRecord* second = FindWritten(tall, "盤後零股");
  ASSERT_NE(second, nullptr);
  const int secondTop = second->rc.top;
  DestroyChild();
  // Room for the title and one row and a half of the first section.
  ASSERT_NO_FATAL_FAILURE(Create(400, 10));
  const int row = m_wnd->GetRowHeight();
  DestroyChild();
  ASSERT_NO_FATAL_FAILURE(Create(400, 1 + 5 + row + 5 + 5 + row + row / 2));
  const auto low = Paint();
  const auto texts = Written(low);
  EXPECT_TRUE(Has(texts, "成交價"));
  EXPECT_TRUE(Has(texts, "單量"));
  EXPECT_FALSE(Has(texts, "買進"));
  EXPECT_FALSE(Has(texts, "賣出"));
  // The second title is drawn where two rows would end, clipped by the window.
  const win::DrawRecord* lowSecond = FindWritten(low, "盤後零股");
  ASSERT_NE(lowSecond, nullptr);
  EXPECT_EQ(lowSecond->rc.top, secondTop);
}

}  // namespace

namespace {

// A limit price wider than its cell is cut and placed by the fitting rule like any value: right
// against the cell's end once the cell holds more than "1...".
TEST_F(TickOddLotTradeWndTest, ALimitPriceWiderThanItsCellIsCutAndPlacedByTheFittingRule) {
  Key()->SetField(FIELD_UPPER_LIMIT, 55000);
  Key()->SetField(228, 55000);
  ASSERT_NO_FATAL_FAILURE(Create());
  CClientDC dc(m_wnd.get());
  const int full = m_wnd->CalcTextWidth(&dc, 1, "55000", FALSE);
  const int least = m_wnd->CalcTextWidth(&dc, 1, "1...", FALSE);
  ASSERT_GT(full, least + 1);
  const CRect cell(10, 0, 10 + (full + least) / 2, m_wnd->GetRowHeight());
  win::CDrawRecorder rec;
  rec.Listen(&m_wnd->GetSurface());
  m_wnd->DrawFieldValue(&dc, cell, CRect(0, 0, 400, 300), 228, 2);
  rec.StopListening();
  const win::DrawRecord* text = nullptr;
  for (const auto& r : rec.Records())
    if (r.op == "ExtTextOut") text = &r;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->colour, Slot(347));
  EXPECT_LT(text->text.size(), std::string("55000").size() + 3) << text->text;
  EXPECT_NE(text->text.find("..."), std::string::npos) << text->text;
  ASSERT_FALSE(text->pts.empty());
  EXPECT_EQ(text->pts[0].x, cell.right - m_wnd->CalcTextWidth(&dc, 1, text->text, FALSE));
}

}  // namespace
