#pragma once
// Rules the Hong Kong page's modules share and compute without a window: whether a data notice
// names the page's symbol, the in/out ratio texts of the ratio strip, and the quote summary's
// computed values (averages, ratios, spreads) and scrolling.

#include <string>
#include <vector>

#include "win/Types.h"

class CStockKey;

namespace hk_module {

// The notice names the key's id or read id, case ignored (notices 3 to 6 and the database and
// information changes start with their symbol).
bool NoticeMatches(const CStockKey* pKey, const void* pRecord);

// An information change of the strip's symbol redraws it only for the table its symbol type
// reads: table 1 for symbol type 12, table 5 for type 27.
bool InfoChangeRefreshes(int nTable, int nSymbolType);

// The in/out ratio texts from field 80's text: right = the text, left = 100 - its number as
// "%.2f"; both "0.00%" without ticks, without volume or for an empty or "--" text.
void InOutRatioTexts(const std::string& field80, bool bHasTicks, bool bHasVolume,
                     std::string* pLeft, std::string* pRight);
// The strip repaints until a real ratio is known.
bool RatioNeedsRefresh(const std::string& left, const std::string& right);

// The four places of the ratio strip's text row, as x ranges (left, right) in client
// coordinates: inner caption, inner percentage, outer caption, outer percentage.
struct RatioRowWidths {
  int nLeft = 0, nRight = 0;  // the row
  int nHalf = 0;              // half the client width
  int w9 = 0;                 // "9" in the digit font
  int wCaptionIn = 0, wCaptionOut = 0;
  int wLeftText = 0, wRightText = 0;
};
struct RatioRowPlaces {
  int captionIn[2] = {};
  int leftText[2] = {};
  int captionOut[2] = {};
  int rightText[2] = {};
};
RatioRowPlaces PlaceRatioRow(const RatioRowWidths& w);

// The average close of n days as "%.3f": the current price and the first n - 1 closes when the
// history has no record for today yet (and the price is not 0), else the first n closes; "--"
// when a close is missing. closes: the history's first texts, newest first.
std::string AverageCloseText(const std::vector<std::string>& closes, int nDays, double dPrice,
                             int nToday, int nNewestDate);
// Field 132 as a number: "text" + unit (v >= 1), v x 10000 as "%.1f" + share unit (v < 1).
std::string RatioText(double dValue, bool bHasValue, const std::string& fieldText,
                      const std::string& unitMultiple, const std::string& unitShare);
// price / divisor as "%.3f"; "--" for a zero divisor.
std::string PriceOverText(double dPrice, double dDivisor);
// tick / 10^decimals as "%.3f" (decimals 0 or less count as 1); "--" for a zero price.
std::string SpreadText(int nPrice, int nTick, int nDecimals);
// The first visible row after a scroll code (SB_*); rows 22, n visible. Negative is 0; 22 or
// more answers -1 (ignored).
int ScrollFirstRow(UINT nCode, UINT nThumb, int nFirst, int nVisible, int nRows);

}  // namespace hk_module
