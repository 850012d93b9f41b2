// The quote band below the option board's grids: where the separator ends up and how the band's
// windows share its width.

#include <gtest/gtest.h>

#include "qo/optionboard/OptionQuoteBand.h"

namespace {

using optionband::BandInput;
using optionband::LayoutBand;

// Both heights go into the BandInput that Band builds and into the split lines expected by the
// clamping test, so a new value here moves input and expectation together.
constexpr int kHeaderBand = 22;
constexpr int kColumnHeader = 20;

BandInput Band(const CRect& content, int separatorTop, int showType = 1) {
  // The separator spans the content's full width and is two pixels high. Its position is not
  // checked against the content here, which lets the clamping test hand in one that lies outside.
  BandInput in;
  in.content = content;
  in.separator = CRect(content.left, separatorTop, content.right, separatorTop + 2);
  in.showType = showType;
  in.showQuote = true;
  in.columnHeader = kColumnHeader;
  in.headerBand = kHeaderBand;
  return in;
}

TEST(OptionQuoteBandTest, AWidePaneShowsTheThreeWindowsInThirdsWithTwoPixelGaps) {
  // The separator lies 200 pixels down a content 400 high, hence the ratio 0.5. The band starts at
  // 254, after two pixels of separator and two of gap. A third of 900 is 300, and the last window
  // takes what the gaps leave: 604 to 900, so 296 pixels.
  const auto out = LayoutBand(Band(CRect(0, 50, 900, 450), 250));
  EXPECT_DOUBLE_EQ(out.ratio, 0.5);
  EXPECT_EQ(out.content, CRect(0, 50, 900, 250)) << "the grids end at the separator";
  EXPECT_EQ(out.separator, CRect(0, 250, 900, 252));
  EXPECT_EQ(out.call, CRect(0, 254, 300, 450));
  EXPECT_EQ(out.contract, CRect(302, 254, 602, 450));
  EXPECT_EQ(out.put, CRect(604, 254, 900, 450));
}

TEST(OptionQuoteBandTest, OneSideTakesTwoThirdsAndTheContractWindowTheRest) {
  for (int type : {2, 3}) {
    const auto out = LayoutBand(Band(CRect(0, 50, 900, 450), 250, type));
    EXPECT_EQ(out.call, CRect(0, 254, 600, 450)) << "show type " << type;
    EXPECT_EQ(out.contract, CRect(602, 254, 900, 450)) << "show type " << type;
    EXPECT_TRUE(out.put.IsRectEmpty()) << "show type " << type;
  }
}

TEST(OptionQuoteBandTest, TheSeparatorIsKeptInsideTheContent) {
  struct Case {
    const char* what;
    CRect content;
    int separatorTop;
    int splitY;
  };
  // In the content from 50 to 300 the split line must stay between 50 + 20 + 4 = 74 and 300 - 22 -
  // 5 = 273. At 273 a band starting four pixels lower still has 23 pixels.
  const Case cases[] = {
      // Saved for a taller pane: the band keeps at least the header band's height.
      {"below the content", CRect(0, 50, 900, 300), 400, 300 - kHeaderBand - 5},
      // Above the content (or the stored one of another layout): under the column headers.
      {"above the content", CRect(0, 50, 900, 300), 10, 50 + kColumnHeader + 4},
      {"at the content's top", CRect(0, 50, 900, 300), 50, 50 + kColumnHeader + 4},
      {"just under the top", CRect(0, 50, 900, 300), 55, 50 + kColumnHeader + 4},
  };
  for (const Case& c : cases) {
    const auto out = LayoutBand(Band(c.content, c.separatorTop));
    EXPECT_EQ(out.content.bottom, c.splitY) << c.what;
    EXPECT_EQ(out.separator.top, c.splitY) << c.what;
    EXPECT_GE(out.call.Height(), kHeaderBand) << c.what;
    EXPECT_GE(out.call.top, c.splitY + 2) << c.what << ": the band starts below the separator";
  }
}

TEST(OptionQuoteBandTest, WithoutTheQuotesOrWithSpreadQuotesTheGridsKeepTheirArea) {
  BandInput off = Band(CRect(0, 50, 900, 450), 250);
  off.showQuote = false;
  const BandInput spreads = Band(CRect(0, 50, 900, 450), 250, 4);
  // Both inputs still carry a separator at 250, so getting the whole content back shows that its
  // position does not cut the grids here.
  for (const BandInput& in : {off, spreads}) {
    const auto out = LayoutBand(in);
    EXPECT_EQ(out.content, in.content);
    EXPECT_TRUE(out.call.IsRectEmpty());
    EXPECT_TRUE(out.contract.IsRectEmpty());
    EXPECT_TRUE(out.put.IsRectEmpty());
  }
}

TEST(OptionQuoteBandTest, TheDefaultSeparatorLiesJustBelowTheMiddle) {
  // The middle of 500 is 250, so the line starts at 251. It is inset two pixels at either side,
  // unlike the full-width separator that LayoutBand returns.
  EXPECT_EQ(optionband::DefaultSeparator(CRect(0, 0, 900, 500)), CRect(2, 251, 898, 253));
}

}  // namespace
