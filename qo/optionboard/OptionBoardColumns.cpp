/*
 * Computes the option board's column lists, widths and positions, its arbitrage prices and its
 * basket legs from values passed in. Field ids from 1000 up are computed columns, and that one
 * boundary decides in the list, split and plan functions what is kept off the quote list and the
 * call side. Prices are doubles with kMissing for no value, and a missing quote makes the result
 * built on it missing too. NoteValue and TickFlash work on the same cell state through pointers,
 * the first starting a flash and the second ending it. AnchoredColumnsFit judges a result of
 * LayoutColumns, so both must be given the same widths.
 */
#include "qo/optionboard/OptionBoardColumns.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

namespace optioncolumns {

namespace {

constexpr int32_t kNoRead = INT32_MIN;
constexpr int kFirstComputed = kSyntheticBuyField;
// In the order of the field ids, which index it: field 1002 takes entry 2, 43453.
constexpr unsigned kTitleIds[] = {43451, 43452, 43453, 43454};

// Plain equality, so kMissing has to be a value that equals itself; a NaN would never match.
bool Missing(double v) { return v == kMissing; }

}  // namespace

bool IsArbitrageField(int field) {
  return field >= kSyntheticBuyField && field <= kReversalField;
}

unsigned ArbitrageTitleId(int field) {
  return IsArbitrageField(field) ? kTitleIds[field - kSyntheticBuyField] : 0;
}

// Settings {5, 1001, 7} give {5, 7}, followed by 1000 to 1003 when arbitrage is shown in show type
// 1.
std::vector<int> AppendArbitrageFields(const std::vector<int>& settings, bool showArbitrage,
                                       int showType) {
  std::vector<int> out;
  for (int id : settings)
    if (id < kFirstComputed) out.push_back(id);
  if (showArbitrage && showType == 1)
    for (int id : kArbitrageFields) out.push_back(id);
  return out;
}

FieldLists SplitFieldList(const std::vector<int>& all) {
  FieldLists lists;
  lists.shown = all;
  for (int id : all)
    if (id < kFirstComputed) lists.quote.push_back(id);
  return lists;
}

// Order counts: {1, 2} and {2, 1} differ.
bool FieldListDiffers(const std::vector<int>& a, const std::vector<int>& b) { return a != b; }

ColumnCounts CountColumns(const CountInputs& in) {
  ColumnCounts c;
  if (in.transposed) {
    c.call = c.put = std::max(in.callRows, in.putRows);
    return c;
  }
  c.put = in.showType == 1 ? in.shownCount : in.quoteCount;
  // The call side has no computed columns: 8 settings fields and 12 shown in show type 1 give 8
  // call and 12 put columns. An empty settings list falls back to the put count.
  c.call = in.settingsCount > 0 ? in.settingsCount : c.put;
  return c;
}

int ColumnCount(const CountInputs& in) {
  if (!in.hasSeries) return 0;
  if (in.transposed) return std::max(in.callRows, in.putRows);
  return in.showType == 1 ? in.shownCount : in.quoteCount;
}

std::vector<unsigned> WidthsToUse(const std::vector<unsigned>& measured,
                                  const std::vector<int>* stored, bool autoFit) {
  if (autoFit || !stored) return measured;
  // Stored widths are matched by position, not by field. Measured {60, 50, 40} with stored {80, 0}
  // gives {80, 50, 40}; testing for more than 0 before the cast also keeps a negative width from
  // becoming a huge unsigned one.
  std::vector<unsigned> out = measured;
  for (size_t i = 0; i < out.size() && i < stored->size(); ++i)
    if ((*stored)[i] > 0) out[i] = static_cast<unsigned>((*stored)[i]);
  return out;
}

ColumnPlan PlanColumns(const PlanInputs& in) {
  ColumnPlan plan;
  if (!in.shown) return plan;
  for (int id : *in.shown) {
    // Without a title function the id itself is the title, and without a measure function the
    // width is 0.
    const std::string title = in.title ? in.title(id) : std::to_string(id);
    const unsigned width = in.measure ? in.measure(id) : 0;
    if (id < kFirstComputed) {
      plan.callTitles.push_back(title);
      plan.callMeasured.push_back(width);
      plan.titles.push_back(title);
    } else if (in.showType == 1) {
      plan.titles.push_back(title);
    }
    // The put side takes every shown field, computed ones included and whatever the show type, so
    // its lists can be longer than the call side's.
    plan.putTitles.push_back(title);
    plan.putMeasured.push_back(width);
  }
  plan.callUse = WidthsToUse(plan.callMeasured, in.storedCall, in.autoFit);
  plan.putUse = WidthsToUse(plan.putMeasured, in.storedPut, in.autoFit);
  return plan;
}

double PriceOf(int32_t value, const std::string& text) {
  if (value == kNoRead || text.empty() || text == "--") return kMissing;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // A leading number is enough: "12.5*" reads as 12.5, while a text with no number at its start is
  // missing.
  return end == text.c_str() ? kMissing : v;
}

double SyntheticPrice(int field, const ArbitrageQuotes& q) {
  if (q.trialMatch || !q.haveCallPut || Missing(q.strike)) return kMissing;
  // Any field but the two synthetic ones leaves both prices missing, and so gives a missing
  // result.
  double call = kMissing, put = kMissing;
  if (field == kSyntheticBuyField) {
    call = q.callAsk;
    put = q.putBid;
  } else if (field == kSyntheticSellField) {
    call = q.callBid;
    put = q.putAsk;
  }
  if (Missing(call) || Missing(put)) return kMissing;
  // Bought, with strike 17000, call ask 120 and put bid 115: 17000 + 5 = 17005.
  return q.strike + (call - put);
}

double ArbitrageValue(int field, const ArbitrageQuotes& q) {
  // Applies to the two synthetic fields as well, though they read no future quote.
  if (!q.haveFuture) return kMissing;
  switch (field) {
    case kSyntheticBuyField:
    case kSyntheticSellField:
      return SyntheticPrice(field, q);
    case kConversionField: {
      const double synthetic = SyntheticPrice(kSyntheticBuyField, q);
      // A future bid of 17010 against a synthetic of 17005 gives 5. The reversal below subtracts
      // the other way round, so that a positive value means the sale side is the dearer one in
      // both.
      return Missing(synthetic) || Missing(q.futureBid) ? kMissing : q.futureBid - synthetic;
    }
    case kReversalField: {
      const double synthetic = SyntheticPrice(kSyntheticSellField, q);
      return Missing(synthetic) || Missing(q.futureAsk) ? kMissing : synthetic - q.futureAsk;
    }
    default:
      return kMissing;
  }
}

bool NoteValue(FlashCell cell, double value, bool flash) {
  // Going to or from kMissing counts as a change too. With flashing off the value is still stored,
  // so turning it on later does not flash an old change.
  if (*cell.last == value) return false;
  if (flash) {
    *cell.flag = 1;
    *cell.countdown = 1;
  }
  *cell.last = value;
  return true;
}

bool TickFlash(FlashCell cell) {
  if (*cell.countdown < 0) return false;
  // A flash lasts two ticks: the first takes the countdown from 1 to 0, the second to -1, which
  // clears the flag and asks for the redraw. A negative countdown means idle.
  --*cell.countdown;
  if (*cell.countdown < 0 && *cell.flag) {
    *cell.flag = 0;
    return true;
  }
  return false;
}

std::string FutureProductCode(const std::string& relatedId) {
  // "FITX*1" gives "FITX"; the star and what follows are dropped.
  const size_t star = relatedId.find('*');
  // The arbitrage futures offered are listed contracts ("FITX00.TF"): their letters.
  return star == std::string::npos ? OptionProductCode(relatedId) : relatedId.substr(0, star);
}

std::string OptionProductCode(const std::string& symbolId) {
  size_t n = 0;
  while (n < symbolId.size() && !std::isdigit(static_cast<unsigned char>(symbolId[n]))) ++n;
  // An id without digits names no contract.
  return n == symbolId.size() ? std::string() : symbolId.substr(0, n);
}

int ContractSizeRatio(const std::vector<std::vector<std::string>>& records,
                      const std::string& futureCode, const std::string& optionCode) {
  if (futureCode.empty() || optionCode.empty()) return 0;
  // A record: the code, the name, the multiplier.
  constexpr size_t kMultiplier = 2;
  int future = -1, option = -1;
  for (const auto& r : records) {
    // Shorter records have no multiplier to read. The first record that matches a code with a
    // multiplier of 0 or more settles it, whatever the letter case.
    if (r.size() <= kMultiplier) continue;
    if (future < 0 && strcasecmp(r[0].c_str(), futureCode.c_str()) == 0)
      future = std::atoi(r[kMultiplier].c_str());
    if (option < 0 && strcasecmp(r[0].c_str(), optionCode.c_str()) == 0)
      option = std::atoi(r[kMultiplier].c_str());
  }
  // An option multiplier of 0 stops here, before the division.
  if (future < 0 || option <= 0) return 0;
  // The option contracts that balance one future: 200 over 50 gives 4. The division drops any
  // remainder.
  return future / option;
}

std::string BasketFutureId(const std::string& relatedId, const std::string& month) {
  const std::string code = FutureProductCode(relatedId);
  return code.empty() || month.empty() ? std::string() : code + month + ".TF";
}

bool PlanBasket(int field, const std::string& callText, const std::string& putText, int ratio,
                BasketPlan& out) {
  if (field != kConversionField && field != kReversalField) return false;
  if (callText == "--" || putText == "--") return false;
  const bool conversion = field == kConversionField;
  // The ratio goes to the two option legs and the future leg is one contract. It is not checked
  // here, so the caller has to deal with a ratio of 0. When the result is false, out is untouched.
  out.call = {conversion ? 'B' : 'S', ratio};
  out.put = {conversion ? 'S' : 'B', ratio};
  out.future = {conversion ? 'S' : 'B', 1};
  return true;
}

bool DealCodesOf(int symbolType, int subType, DealCodes& out) {
  struct Row {
    int type, sub;  // sub -1: any
    DealCodes codes;
  };
  // By the engine's symbol types: stocks 1, futures 2, options 3, emerging stocks 12, overseas
  // (Hong Kong) 16; the codes are the order model's market and its second code.
  static constexpr Row kRows[] = {
      {1, -1, {0, 255}}, {2, -1, {1, 5}}, {3, -1, {2, 6}}, {12, -1, {5, 255}}, {16, -1, {4, 255}},
  };
  // The first matching row wins, so a row for one particular sub type would have to stand before
  // the -1 row of its type.
  for (const Row& r : kRows)
    if (r.type == symbolType && (r.sub < 0 || r.sub == subType)) {
      out = r.codes;
      return true;
    }
  return false;
}

ColumnLayout LayoutColumns(const ColumnLayoutInputs& in) {
  ColumnLayout out;
  const int count = static_cast<int>(in.widths.size());
  out.spans.assign(in.widths.size(), ColumnSpan{});
  // The clamp needs a count above 0, as its upper bound would otherwise lie below its lower one.
  out.firstScrolled = count ? std::clamp(in.firstScrolled, 0, count - 1) : 0;
  if (!count) return out;
  const int available = in.right - in.left;
  int start = in.left;
  if (!in.leftJustified) {
    // In the anchored layout the block moves right only when every column fits.
    int sum = 0;
    for (int i = in.mode == 2 ? 0 : out.firstScrolled; i < count; ++i) sum += in.widths[i];
    if (sum < available) start += available - sum;
  }
  if (in.mode == 2) {
    const int anchor = std::clamp(in.anchor < 0 ? count - 1 : in.anchor, 0, count - 1);
    // From the right edge; columns that all fit stand from the start instead.
    int x = in.right;
    int sum = 0;
    for (int i = 0; i <= anchor; ++i) sum += in.widths[i];
    if (sum <= available) x = start + sum;
    out.firstScrolled = 0;
    // Four columns of 100 in an area from 0 to 250: column 3 takes 150-250, column 2 50-150, and
    // column 1 is clipped to 0-50 and not full. Column 0 is not shown, and firstScrolled becomes
    // 1.
    for (int i = anchor; i >= 0; --i) {
      const int left = x - in.widths[i];
      if (x <= start) break;
      ColumnSpan& span = out.spans[i];
      span.left = std::max(left, start);
      span.right = x;
      span.shown = true;
      span.full = left >= start;
      out.firstScrolled = i;
      x = left;
    }
    return out;
  }
  int x = start;
  for (int i = out.firstScrolled; i < count; ++i) {
    if (x >= in.right) break;
    ColumnSpan& span = out.spans[i];
    span.left = x;
    // The last column may be cut at the right edge: it is shown, but not full.
    span.right = std::min(x + in.widths[i], in.right);
    span.shown = true;
    span.full = span.right - x >= in.widths[i];
    x += in.widths[i];
  }
  return out;
}

bool AnchoredColumnsFit(const ColumnLayoutInputs& in, const ColumnLayout& laidOut) {
  const int count = static_cast<int>(in.widths.size());
  if (!count) return false;
  const int anchor = std::clamp(in.anchor < 0 ? count - 1 : in.anchor, 0, count - 1);
  int sum = 0;
  for (int i = 0; i <= anchor; ++i) sum += in.widths[i];
  // When the anchor is the last column, that column must also have been laid out at its whole
  // width; for an earlier anchor the sum alone decides.
  const bool lastWhole = anchor != count - 1 ||
                         (laidOut.spans.size() == in.widths.size() && laidOut.spans.back().full);
  return sum <= in.right - in.left && lastWhole;
}

}  // namespace optioncolumns
