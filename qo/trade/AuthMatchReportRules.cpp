/*
 * Holds the colour rule tables of the report rows and the small conversions their cells need, as
 * free functions without a window. A table has one rule per cell, in cell order;
 * GetReportTextColorIndex combines a rule with the row's side, condition, change and limit mark
 * and answers a colour index, 1 being the fallback. Text id functions answer 0 when there is no
 * text, which ReportText turns into an empty string. The slot functions treat the order's
 * m_nHolding as numbered words holding integers or doubles, bounds-checked on both read and write.
 */
#include "qo/trade/AuthMatchReportRules.h"

#include <cstring>

#include "qoTrade/Order.h"

namespace {

// Length of the holding area in 32-bit words. Slots count from 1, so slot n is element n - 1 and
// this is also the highest integer slot.
constexpr int kHoldingWords = static_cast<int>(sizeof(COrder::m_nHolding) / sizeof(int32_t));

using R = ReportColorRule;
R Fixed(int n) { return R{R::Fixed, n, n, n, n, false}; }
// The order of the arguments is buy ROD, buy IOC or FOK, sell ROD, sell IOC or FOK. So
// SideCond(29, 31, 30, 32) gives 29 for a buy ROD and 32 for a sell FOK.
R SideCond(int a, int b, int c, int d, bool limit = false) {
  return R{R::SideCond, a, b, c, d, limit};
}
R Side(int buy, int sell, bool limit = false) { return R{R::Side, buy, sell, 1, 1, limit}; }
// The four numbers are placeholders: this kind takes its indexes from GetReportCondColorIndex and
// ignores them.
R Cond() { return R{R::Cond, 1, 1, 1, 1, false}; }
// The arguments run up, flat, down, so Change(39, 40, 41) gives 41 for a negative change.
R Change(int up, int flat, int down, bool limit = false) {
  return R{R::Change, up, flat, down, 1, limit};
}

}  // namespace

// Turns the order's letter into the report code used by the text and colour functions. Any other
// value passes through, so 0 stays 0.
int GetReportCondCode(int nCond) {
  switch (nCond) {
    case 'R':
      return kReportCondROD;
    case 'I':
      return kReportCondIOC;
    case 'F':
      return kReportCondFOK;
    default:
      return nCond;
  }
}

int GetReportOrderTypeTextId(int nOrderType) {
  switch (nOrderType) {
    case 0:
      return 37203;
    case 5:
      return 37204;
    case 6:
      return 37205;
    default:
      return 0;
  }
}

int GetReportSideTextId(int nSide) { return nSide == 'B' ? 37201 : nSide == 'S' ? 37202 : 0; }

int GetReportCondTextId(int nCond) {
  switch (nCond) {
    case kReportCondROD:
      return 50350;
    case kReportCondIOC:
      return 50351;
    case kReportCondFOK:
      return 50352;
    default:
      return 0;
  }
}

int GetReportOrderFlagTextId(int nFlag) { return nFlag == 1 ? 50354 : nFlag == 2 ? 50353 : 0; }

int GetReportOpenCloseTextId(int nOffset) {
  switch (nOffset) {
    case 0:
      return 50355;
    case 1:
      return 50356;
    case 3:
      return 50361;
    default:
      return 0;
  }
}

int GetReportFinanceTypeTextId(int nOrderType) {
  return nOrderType == 5 ? 37158 : nOrderType == 6 ? 37159 : 0;
}

int GetReportSideColorIndex(int nSide, int nBuy, int nSell) {
  return nSide == 'B' ? nBuy : nSide == 'S' ? nSell : 1;
}

// Here 0 is coloured like ROD, unlike in a SideCond rule, where a condition of 0 falls back to
// index 1.
int GetReportCondColorIndex(int nCond) {
  if (nCond == 0 || nCond == kReportCondROD) return 34;
  if (nCond == kReportCondIOC || nCond == kReportCondFOK) return 35;
  return 1;
}

int GetReportChangeColorIndex(int32_t nChange, int nUp, int nFlat, int nDown) {
  // Has to come first: INT32_MIN is the mark for a missing value and would otherwise be coloured
  // as a fall.
  if (nChange == INT32_MIN) return 1;
  return nChange > 0 ? nUp : nChange == 0 ? nFlat : nDown;
}

int GetReportTextColorIndex(const ReportColorRule& rule, const ReportCellColorInput& in) {
  // A limit mark overrides the rule's own colour: the text takes index 1 and
  // GetReportLimitBackIndex supplies the matching background. Rules without bLimit ignore the
  // mark.
  if (rule.bLimit && in.limit != ReportLimitMark::None) return 1;
  switch (rule.kind) {
    case R::Fixed:
      return rule.a;
    case R::SideCond: {
      // Only the report's own codes count here: a condition of 0 is no 500.
      const bool other = in.nCond == kReportCondIOC || in.nCond == kReportCondFOK;
      if (in.nSide == 'B' && in.nCond == kReportCondROD) return rule.a;
      if (in.nSide == 'B' && other) return rule.b;
      if (in.nSide == 'S' && in.nCond == kReportCondROD) return rule.c;
      if (in.nSide == 'S' && other) return rule.d;
      return 1;
    }
    case R::Side:
      return GetReportSideColorIndex(in.nSide, rule.a, rule.b);
    case R::Cond:
      return GetReportCondColorIndex(in.nCond);
    case R::Change:
      return GetReportChangeColorIndex(in.nChange, rule.a, rule.b, rule.c);
  }
  // Reached only for a kind that the switch doesn't list.
  return 1;
}

// Answers an index for the background colours (GetColor2), not the text colours; 0 tells the
// caller to keep the row's own background.
int GetReportLimitBackIndex(const ReportColorRule& rule, ReportLimitMark limit) {
  if (!rule.bLimit) return 0;
  return limit == ReportLimitMark::Up ? 3 : limit == ReportLimitMark::Down ? 4 : 0;
}

// Position is the only link between a rule and its cell, so a cell inserted into or removed from
// the row needs the same change here. Cells 5, 8 and 11 take limit marking. The table is built on
// the first call and then shared by reference.
const std::vector<ReportColorRule>& GetMatchSortColorRules() {
  static const std::vector<ReportColorRule> rules = {Fixed(21),
                                                     Fixed(22),
                                                     Fixed(23),
                                                     SideCond(29, 31, 30, 32),
                                                     Fixed(28),
                                                     SideCond(29, 31, 30, 32, true),
                                                     Fixed(33),
                                                     Cond(),
                                                     Side(36, 37, true),
                                                     Fixed(38),
                                                     Fixed(33),
                                                     Change(39, 40, 41, true),
                                                     Fixed(1)};
  return rules;
}

// Cells 0 to 6 follow the side and 7 to 9 the change; limit marking applies to cells 4 and 7 only.
const std::vector<ReportColorRule>& GetMatchQueryColorRules() {
  static const std::vector<ReportColorRule> rules = {
      Side(58, 59),       Side(58, 59),       Side(58, 59), Side(58, 59),
      Side(58, 59, true), Side(58, 59),       Side(58, 59), Change(60, 61, 62, true),
      Change(60, 61, 62), Change(60, 61, 62), Fixed(1)};
  return rules;
}

// Cells 4 and 9 take limit marking. The side alone colours cells 8 to 10, while cells 2 and 4 also
// need the condition.
const std::vector<ReportColorRule>& GetMatchTradeMergerColorRules() {
  static const std::vector<ReportColorRule> rules = {Fixed(79),
                                                     Fixed(80),
                                                     SideCond(86, 88, 87, 89),
                                                     Fixed(85),
                                                     SideCond(86, 88, 87, 89, true),
                                                     Fixed(90),
                                                     Fixed(91),
                                                     Fixed(85),
                                                     Side(94, 95),
                                                     Side(94, 95, true),
                                                     Side(94, 95),
                                                     Fixed(98),
                                                     Fixed(1)};
  return rules;
}

const std::vector<ReportColorRule>& GetMatchFutOptColorRules() {
  // Cells 3 and 9 take the row's combination side, 4 and 6 the order side (the row decides
  // which side it hands in).
  static const std::vector<ReportColorRule> rules = {Fixed(178),
                                                     Fixed(179),
                                                     Fixed(180),
                                                     SideCond(181, 183, 182, 184),
                                                     SideCond(181, 183, 182, 184),
                                                     Fixed(189),
                                                     SideCond(181, 183, 182, 184, true),
                                                     Fixed(194),
                                                     Cond(),
                                                     Side(36, 37, true),
                                                     Fixed(199),
                                                     Fixed(194),
                                                     Change(39, 40, 41, true),
                                                     Fixed(1)};
  return rules;
}

const std::vector<ReportColorRule>& GetStoreQueryColorRules() {
  static const std::vector<ReportColorRule> rules = [] {
    // Starts with 19 equal rules and then replaces cells 1 and 2, the only ones that follow the
    // change and take limit marking. A new cell means raising the 19, or it falls outside the
    // table and keeps the default colours.
    std::vector<ReportColorRule> r(19, Fixed(144));
    r[1] = Change(145, 146, 147, true);
    r[2] = Change(145, 146, 147, true);
    return r;
  }();
  return rules;
}

int GetFinanceTextColorIndex(int nOrderType) {
  return nOrderType == 5 ? 165 : nOrderType == 6 ? 166 : 1;
}

// A unit below 1 counts as 1, which avoids a division by zero. The division drops the remainder:
// 2500 shares at a unit of 1000 make 2 lots, and 999 make 0.
int GetReportLots(int nShares, int nUnit) { return nShares / (nUnit < 1 ? 1 : nUnit); }

bool IsReportCombination(int nDealType) { return nDealType == 3 || nDealType == 6; }

// A slot outside 1 to kHoldingWords reads as 0, so callers can't tell it from a stored 0.
int32_t GetReportRecordInt(const COrder& order, int nSlot) {
  if (nSlot < 1 || nSlot > kHoldingWords) return 0;
  return order.m_nHolding[nSlot - 1];
}

// A double fills slots nSlot and nSlot + 1, so the last word can't start one. It is copied
// bytewise because the words are 32-bit integers and needn't be aligned for a double.
double GetReportRecordReal(const COrder& order, int nSlot) {
  if (nSlot < 1 || nSlot + 1 > kHoldingWords) return 0;
  double value = 0;
  std::memcpy(&value, &order.m_nHolding[nSlot - 1], sizeof value);
  return value;
}

void SetReportRecordInt(COrder& order, int nSlot, int32_t nValue) {
  if (nSlot >= 1 && nSlot <= kHoldingWords) order.m_nHolding[nSlot - 1] = nValue;
}

// Overwrites two slots, so an integer kept in nSlot + 1 is lost. A slot without room for both
// words leaves the order unchanged.
void SetReportRecordReal(COrder& order, int nSlot, double dValue) {
  if (nSlot >= 1 && nSlot + 1 <= kHoldingWords)
    std::memcpy(&order.m_nHolding[nSlot - 1], &dValue, sizeof dValue);
}

// A percentage whose formula depends on the order type. Take price 50 and 2000 shares, a value of
// 100000: type 5 with slot 4 at 80000 gives 125, and type 6 with slots 7 and 4 at 90000 and 40000
// gives 130. Other types, and a zero divisor, give 0. The slots become doubles before they are
// added, so a large sum can't overflow 32 bits.
double CalcMaintenanceRatio(int nOrderType, double dLastPrice, int nMatchedShares, int32_t nSlot4,
                            int32_t nSlot7) {
  const double value = dLastPrice * static_cast<double>(nMatchedShares);
  if (nOrderType == 5) return nSlot4 == 0 ? 0 : value / static_cast<double>(nSlot4) * 100;
  if (nOrderType == 6)
    return value == 0 ? 0
                      : (static_cast<double>(nSlot7) + static_cast<double>(nSlot4)) / value * 100;
  return 0;
}
