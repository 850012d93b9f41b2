// Market tags: the drawn tag's place and size in front of a name, the rectangle it is too
// narrow for, the short labels with their colour and the odd-lot sessions.

#include <gtest/gtest.h>

#include <string>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/MarketTag.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

class MarketTagTest : public UiTest {
 protected:
  // Draws the tag of the key with a font of that height; the records of the drawing.
  std::vector<win::DrawRecord> Draw(CStockKey& key, CRect& rc, int nFontHeight) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 300, 40));
    LOGFONT lf{};
    lf.lfHeight = nFontHeight;
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = dc.SelectObject(&font);
    DrawMarketTag(&dc, &rc, &key, &m_colors);
    dc.SelectObject(old);
    return rec.Records();
  }
  CColorScheme m_colors;
};

TEST_F(MarketTagTest, ATwelvePixelFontGivesATwelvePixelTagAndMovesTheNameTwenty) {
  for (int height : {-12, 12}) {
    CStockKey key;
    key.SetField(FIELD_MARKET_CODE, '2');
    CRect rc(10, 0, 200, 20);
    const std::vector<win::DrawRecord> records = Draw(key, rc, height);
    EXPECT_EQ(rc.left, 30) << height;
    bool filled = false, drawn = false;
    for (const win::DrawRecord& r : records) {
      if (r.op == "FillSolidRect") {
        filled = true;
        EXPECT_EQ(r.rc, CRect(14, 4, 26, 16)) << height;
        EXPECT_EQ(r.colour, m_colors.GetColor(556));
      }
      if (r.op == "DrawText") {
        drawn = true;
        EXPECT_EQ(std::abs(r.fontHeight), 10) << height;
        EXPECT_EQ(r.colour, m_colors.GetColor(551));
        EXPECT_EQ(r.text, win::LoadStringText(64751));
      }
    }
    EXPECT_TRUE(filled && drawn) << height;
  }
}

TEST_F(MarketTagTest, NoTagForANarrowRectangleOrAnUntaggedSymbol) {
  CStockKey key;
  key.SetField(FIELD_BOARD, '1');
  CRect narrow(10, 0, 25, 20);  // 4 + 12 is 16 pixels, one more than the room
  Draw(key, narrow, -12);
  EXPECT_EQ(narrow, CRect(10, 0, 25, 20));

  CStockKey plain;
  plain.SetField(FIELD_MARKET_CODE, '5');
  plain.SetField(FIELD_BOARD, '3');
  CRect rc(10, 0, 200, 20);
  const std::vector<win::DrawRecord> records = Draw(plain, rc, -12);
  EXPECT_EQ(rc.left, 10);
  for (const win::DrawRecord& r : records) EXPECT_NE(r.op, "FillSolidRect");
  std::string label = "kept";
  EXPECT_FALSE(GetMarketTagText('5', '3', &label));
  EXPECT_EQ(label, "kept");
  EXPECT_FALSE(GetMarketTagTextEx('5', '3', &label));
  EXPECT_EQ(label, "");
}

TEST_F(MarketTagTest, ShortLabelsAndTheirColour) {
  struct Case {
    int code, board;
    UINT label;
  } cases[] = {
      {'2', '1', 40114}, {'3', 0, 40115}, {'7', '2', 40118}, {'1', '1', 64754}, {'1', '2', 64755}};
  for (const Case& c : cases) {
    std::string label;
    EXPECT_TRUE(GetMarketTagText(c.code, c.board, &label)) << c.code;
    EXPECT_EQ(label, win::LoadStringText(c.label)) << c.code;
  }
  // The colour comes also when no label applies; without a table there is nothing.
  std::string label;
  COLORREF colour = CLR_INVALID;
  EXPECT_FALSE(GetMarketTagTextColor('9', '9', &label, &colour, &m_colors));
  EXPECT_EQ(colour, m_colors.GetColor(kSlotMarketTagText));
  colour = CLR_INVALID;
  EXPECT_FALSE(GetMarketTagTextColor('2', '1', &label, &colour, nullptr));
  EXPECT_EQ(colour, CLR_INVALID);
  EXPECT_TRUE(GetMarketTagTextColor('2', '1', &label, &colour, &m_colors));
}

TEST(MarketTagOddLotTest, AnyOfTheFourSessionsCounts) {
  EXPECT_FALSE(HasOddLotTradeTime(nullptr));
  CStockKey key;
  EXPECT_FALSE(HasOddLotTradeTime(&key));
  key.SetOddTradeTimes({0, 0, 0, 13301400});
  EXPECT_TRUE(HasOddLotTradeTime(&key));
  key.SetOddTradeTimes({0, 0, 0, 0, 9001330});  // a fifth session is not an odd-lot one
  EXPECT_FALSE(HasOddLotTradeTime(&key));
}

}  // namespace
