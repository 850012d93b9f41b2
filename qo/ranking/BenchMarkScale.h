#pragma once
// The benchmark window's arithmetic without a window: trading sessions and the session time
// axis, the tick axis, the price range by its methods, the centring of the reference price, the
// price-to-pixel mappings, the grid levels and the index price texts. The window (BenchMarkWnd.h)
// reads the symbol's key into these inputs and keeps the results.

#include <array>
#include <cstdint>
#include <string>

#include "win/Types.h"

class CStockAttr;

namespace benchmark {

inline constexpr int kSymbolTypeStock = 1;
inline constexpr int kSymbolTypeMarket = 2;  // an index with market statistics
inline constexpr int kSymbolTypeBond = 9;
inline constexpr int kSymbolTypeFuture = 11;
inline constexpr int kSymbolTypeForex = 17;
inline constexpr int kGridLevelCount = 10;

// Index-like: types 2, 3, 4 and 15.
bool IsIndexLike(int nSymbolType);

// ---- Sessions and axes ----

// Seconds since midnight; -1 before the first computation, 0/0 for a missing second session.
struct Sessions {
  std::array<int, 2> start{-1, -1};
  std::array<int, 2> end{-1, -1};
};

// Minutes the closing time is extended by.
int ClosingExtension(BOOL bShowBenchmark, int nSymbolType);
// The sessions of trade times HHMMhhmm (0, negative or missing: none); the first session loses
// its extension again when a second one follows.
Sessions CalcSessions(const int tradeTimes[2], int nExtensionMinutes);
// Column of time t between left and right.
int TimeToX(const Sessions& s, int t, int left, int right);

// Pixels per tick for a client width.
int TickStepForWidth(int nWidth);
int TickToX(int nIndex, int nFirstTick, int nStep, int left);
// The first tick shown for cur ticks on a chart w (= width - 1) pixels wide; -1 for none.
int CalcFirstTick(int nFirstTick, int nCur, int w, int nStep);
// The relayout's second trim: the line never runs past the right edge.
int TrimFirstTick(int nFirstTick, int nCur, int w, int nStep);

// ---- Table columns ----

// The columns of the quote and statistics tables for a content width (caption + value), the
// width of "9" as the gap and the client width: up to 3 full columns; count 0 when none fits.
struct ColumnFit {
  int count = 0;
  int width = 0;
  int gap = 0;
};
ColumnFit FitColumns(int nContent, int nGap, int nWidth);

// ---- Price grid ----

// The tick sizes of a symbol's prices.
class IPriceGrid {
 public:
  virtual int32_t Spread(int32_t price) const = 0;

  // The price on the grid at or above / at or below (mirrored below 0), and the next above.
  int32_t AtOrAbove(int32_t price) const;
  int32_t AtOrBelow(int32_t price) const;
  int32_t NextAbove(int32_t price) const;

 protected:
  ~IPriceGrid() = default;
};

// The grid of a symbol's key.
class CAttrPriceGrid : public IPriceGrid {
 public:
  explicit CAttrPriceGrid(const CStockAttr& attr) : m_attr(attr) {}
  int32_t Spread(int32_t price) const override;

 private:
  const CStockAttr& m_attr;
};

// ---- Price range ----

enum class RangeMethod { kNone, kLimits, kData, kPercent };

struct RangeChoice {
  RangeMethod method = RangeMethod::kNone;
  int nKind = 0;  // the data method's kind, 2 to 4
};

// What a range computation knows of the symbol.
struct RangeInput {
  const IPriceGrid* pGrid = nullptr;
  int nSymbolType = 0;
  int nYScale = 1;
  int nPercent = 5;
  int32_t reference = 0;  // GetReferencePrice; 0 or missing: none
  int32_t upper = 0;      // field 10
  int32_t lower = 0;      // field 11
  bool LimitsValid() const;
};

struct PriceRange {
  int32_t high = 0;
  int32_t low = 0;
  bool Empty() const { return high == 0 && low == 0; }
  bool operator==(const PriceRange&) const = default;
};

RangeChoice ChooseRangeMethod(const RangeInput& in);
// The data method over the highest and lowest prices the scan found; FALSE leaves no range.
BOOL DataRange(const RangeInput& in, int nKind, int32_t high, int32_t low, PriceRange* pOut);
// The percent method: the bounds rounded to ticks.
BOOL PercentRange(const RangeInput& in, PriceRange* pOut);
// The untruncated percent bounds the percent method places prices between.
PriceRange PercentScale(const RangeInput& in);
// Foreign-exchange rounding (type 17 only; other types unchanged).
void ForexRound(const RangeInput& in, PriceRange* pRange);

// ---- Centring and mappings ----

enum Centring {
  kCentringNone = -1,
  kCentringOutside = 0,
  kCentringSymmetric = 1,
  kCentringInside = 2
};

Centring GetCentring(int nSymbolType, int nDecimals, int32_t reference, const PriceRange& r);

// A vertical area from top to bottom (exclusive) and the scale placed on it.
struct PriceScale {
  int top = 0, bottom = 0;
  PriceRange range;
  int32_t reference = 0;
  bool split = false;  // centring symmetric or inside: split at the reference
  int nSymbolType = 0;
};

// The reference line of a split scale; FALSE when it cannot be split (the reference on a bound).
BOOL SplitY(const PriceScale& s, int* pY0);
// The y of a price; FALSE for a split that cannot be made.
BOOL PriceToY(const PriceScale& s, int32_t price, int* pY);

// ---- Grid levels ----

struct GridInput {
  PriceScale scale;  // the scale prices are placed on (percent: the untruncated bounds)
  PriceRange range;  // RangeHigh and RangeLow
  Centring centring = kCentringOutside;
  bool percent = false;
  int nRowHeight = 0;  // label row height h
  int nDecimals = 0;
  const IPriceGrid* pGrid = nullptr;
};

std::array<int32_t, kGridLevelCount> CalcGridLevels(const GridInput& in);

// The number of decimal digits of a positive value; 0 for 0 or less.
int DigitCount(int64_t value);
// An index-like symbol's price text (see FormatIndexPrice of the window).
std::string FormatIndexPrice(int32_t price, int32_t reference, int32_t rangeHigh, int nDecimals);

}  // namespace benchmark
