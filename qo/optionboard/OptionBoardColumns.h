#pragma once
// The option board's columns as plain data: which fields become columns on which side, their
// titles' string ids, the column counts, the widths a rebuild applies, the four computed
// arbitrage fields and their flash, and the three-order arbitrage basket's legs. Pure functions:
// the board feeds them what its keys read, so a test feeds them a table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qo/optionboard/OptionSeries.h"

namespace optioncolumns {

using optionseries::kMissing;

// The computed fields: the synthetic future bought (strike + call ask - put bid), the conversion
// (future bid - that), the synthetic future sold (strike + call bid - put ask) and the reversal
// (that - future ask).
inline constexpr int kSyntheticBuyField = 1000;
inline constexpr int kConversionField = 1001;
inline constexpr int kSyntheticSellField = 1002;
inline constexpr int kReversalField = 1003;
inline constexpr int kArbitrageFields[] = {kSyntheticBuyField, kConversionField,
                                           kSyntheticSellField, kReversalField};

bool IsArbitrageField(int field);
// The title's string id of a computed field (43451-43454), 0 for any other.
unsigned ArbitrageTitleId(int field);

// The board's two lists: the quote fields (ids below 1000) and every field shown.
struct FieldLists {
  std::vector<int> quote;
  std::vector<int> shown;
};
// The settings' list with the computed fields after it when arbitrage is on in the T board
// (show type 1); ids of 1000 and up the settings hold are dropped first, so they come once.
std::vector<int> AppendArbitrageFields(const std::vector<int>& settings, bool showArbitrage,
                                       int showType);
FieldLists SplitFieldList(const std::vector<int>& all);
bool FieldListDiffers(const std::vector<int>& a, const std::vector<int>& b);

// What the column counts read.
struct CountInputs {
  bool hasSeries = false;
  bool transposed = false;
  int showType = 1;
  int settingsCount = 0;  // the settings' field list
  int shownCount = 0;     // every field shown
  int quoteCount = 0;     // the quote fields
  int callRows = 0;
  int putRows = 0;
};
struct ColumnCounts {
  int call = 0;
  int put = 0;
};
ColumnCounts CountColumns(const CountInputs& in);
// The columns of the board: 0 without a series; transposed the longer side's rows.
int ColumnCount(const CountInputs& in);

// One column of a normal (not transposed) rebuild.
struct PlannedColumn {
  int field = 0;
  std::string title;
  unsigned measured = 0;  // the larger of the title's and the values' widths
};
// The columns of each side and the widths to use: with auto-fit the measured ones; without it the
// stored ones, a column the stored list has no width for taking its measured width.
struct ColumnPlan {
  std::vector<std::string> callTitles, putTitles, titles;
  std::vector<unsigned> callMeasured, putMeasured, callUse, putUse;
};
struct PlanInputs {
  const std::vector<int>* shown = nullptr;
  int showType = 1;
  bool autoFit = true;
  std::function<std::string(int)> title;   // a field's title
  std::function<unsigned(int)> measure;    // a field's measured width
  const std::vector<int>* storedCall = nullptr;
  const std::vector<int>* storedPut = nullptr;
};
ColumnPlan PlanColumns(const PlanInputs& in);
// The widths to use from measured and stored lists (see ColumnPlan).
std::vector<unsigned> WidthsToUse(const std::vector<unsigned>& measured,
                                  const std::vector<int>* stored, bool autoFit);

// ---- Arbitrage values ----

// A quote field's text as a price: missing for a failed read (-2147483648), an empty text, "--"
// or a text that is no number.
double PriceOf(int32_t value, const std::string& text);
// The quotes one row's computed fields read (kMissing where a read failed).
struct ArbitrageQuotes {
  bool trialMatch = false;
  bool haveCallPut = false;  // both contracts of the row have keys
  bool haveFuture = false;   // the arbitrage future has a key
  double strike = kMissing;
  double callBid = kMissing, callAsk = kMissing;
  double putBid = kMissing, putAsk = kMissing;
  double futureBid = kMissing, futureAsk = kMissing;
};
// strike + (call - put) of the computed field 1000 or 1002; missing in the trial match, without
// both keys or a value.
double SyntheticPrice(int field, const ArbitrageQuotes& q);
// Any of the four computed fields; missing without the arbitrage future.
double ArbitrageValue(int field, const ArbitrageQuotes& q);

// A column's flash state: the value last shown, the flag and its countdown.
struct FlashCell {
  double* last;
  int* flag;
  int* countdown;
};
// Takes a new value; a change (with flashing on) sets the flag with a countdown of 1. True when
// the value changed.
bool NoteValue(FlashCell cell, double value, bool flash);
// One clock tick: counts down a countdown that is not negative; true when the flag ended (the
// cell is to be redrawn).
bool TickFlash(FlashCell cell);

// ---- The arbitrage basket (fields 1001 and 1003) ----

// The future's product code: the related id before its first '*', or a listed contract's
// letters before its first digit (empty without either).
std::string FutureProductCode(const std::string& relatedId);
// The option's product code: the letters before the contract id's first digit.
std::string OptionProductCode(const std::string& symbolId);
// Futures per option contract: the future's multiplier over the option's (0 when either is
// unknown or the option's is 0). Records of kind 12: code, name, multiplier.
int ContractSizeRatio(const std::vector<std::vector<std::string>>& records,
                      const std::string& futureCode, const std::string& optionCode);
// The basket's future: the future's product code, the series month and ".TF".
std::string BasketFutureId(const std::string& relatedId, const std::string& month);

struct BasketLeg {
  char side = 0;  // 'B' or 'S'
  int quantity = 0;
};
struct BasketPlan {
  BasketLeg call, put, future;
};
// The legs of 1001 (buy the call, sell the put and the future) or 1003 (the reverse); false for
// another field or when the price the leg trades at reads "--".
bool PlanBasket(int field, const std::string& callText, const std::string& putText, int ratio,
                BasketPlan& out);

// The order model's two codes for a symbol's type; false for a type no basket order takes.
struct DealCodes {
  int dealKind = 0;
  int second = 0;
};
bool DealCodesOf(int symbolType, int subType, DealCodes& out);

// ---- The grids' column layout ----

// Where one column of a grid stands (empty when not shown).
struct ColumnSpan {
  int left = 0, right = 0;
  bool shown = false;
  bool full = false;  // shown at its whole width
};
struct ColumnLayoutInputs {
  std::vector<int> widths;
  int firstScrolled = 0;
  int anchor = -1;  // the last column of the right-anchored layout
  int mode = 1;     // 1 from the first scrolled column rightwards, 2 from the anchor leftwards
  bool leftJustified = true;  // false: a block narrower than the grid ends at its right edge
  int left = 0, right = 0;    // the column area
};
struct ColumnLayout {
  std::vector<ColumnSpan> spans;
  int firstScrolled = 0;  // the anchored layout's first column (clipped at the left edge)
};
ColumnLayout LayoutColumns(const ColumnLayoutInputs& in);
// After a resize: whether the columns from the anchor down to the first fit the width, so the
// grid goes back to laying out from column 0.
bool AnchoredColumnsFit(const ColumnLayoutInputs& in, const ColumnLayout& laidOut);

}  // namespace optioncolumns
