/*
 * Turns orders into engine items, runs COptionCalcEng over them and spreads its result rows over
 * one curve per leg plus a total. Legs and items are two parallel vectors: index i in one belongs
 * to index i in the other, so additions and removals touch both. Editing a leg or its price
 * changes just the engine input; the curves and statistics stay as they were until Calculate runs
 * again. Calculate clears the old results first, so a failed run leaves no old curve behind.
 */
#include "qo/order/StrategyCalcModel.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"

namespace {

struct CalcPaletteEntry {
  COLORREF colour;
  BYTE uses;
};

// Shared by every model of the program and never given back, so each new leg looks different.
CalcPaletteEntry g_calcPalette[30] = {
    {RGB(1, 241, 1), 0},     {RGB(0, 173, 239), 0},   {RGB(240, 110, 169), 0},
    {RGB(140, 98, 57), 0},   {RGB(188, 140, 191), 0}, {RGB(0, 166, 80), 0},
    {RGB(0, 0, 255), 0},     {RGB(255, 0, 255), 0},   {RGB(198, 156, 109), 0},
    {RGB(102, 45, 145), 0},  {RGB(141, 198, 63), 0},  {RGB(0, 106, 180), 0},
    {RGB(200, 31, 102), 0},  {RGB(249, 157, 28), 0},  {RGB(193, 49, 251), 0},
    {RGB(0, 94, 32), 0},     {RGB(0, 198, 156), 0},   {RGB(248, 180, 180), 0},
    {RGB(236, 112, 23), 0},  {RGB(158, 0, 93), 0},    {RGB(123, 131, 239), 0},
    {RGB(140, 217, 247), 0}, {RGB(236, 0, 140), 0},   {RGB(232, 203, 66), 0},
    {RGB(202, 103, 165), 0}, {RGB(176, 153, 62), 0},  {RGB(71, 144, 153), 0},
    {RGB(208, 65, 81), 0},   {RGB(117, 76, 36), 0},   {RGB(57, 125, 243), 0}};

void CalcWiden(double& lo, double& hi, double v) {
  lo = std::min(lo, v);
  hi = std::max(hi, v);
}

}  // namespace

// Takes the first unused colour, then the least used one; the strict comparison lets the earliest
// entry win a tie. After 30 calls each count is 1, so call 31 returns entry 0 again and call 32
// entry 1.
COLORREF StrategyPaletteColour() {
  CalcPaletteEntry* pick = nullptr;
  for (CalcPaletteEntry& e : g_calcPalette)
    if (e.uses == 0) {
      pick = &e;
      break;
    }
  if (!pick) {
    pick = &g_calcPalette[0];
    for (CalcPaletteEntry& e : g_calcPalette)
      if (e.uses < pick->uses) pick = &e;
  }
  // The count stops at 255 because a BYTE would wrap to 0 and make a worn colour look unused.
  if (pick->uses < 255) ++pick->uses;
  return pick->colour;
}

CStrategyCalcModel::CStrategyCalcModel() = default;
CStrategyCalcModel::~CStrategyCalcModel() = default;

void CStrategyCalcModel::FillItem(const COrder& order, OptionCalcEng::Item& item) {
  // Reset first, because RefillLeg passes an item that still holds the previous contract's values.
  item = OptionCalcEng::Item{};
  const CSymbolInfoFutOpt* contract = CStockMgr2::arrOption.GetFutOptSymbolInfo(order.m_strSymbol);
  const CFutOptSymbolArray* table = &CStockMgr2::arrOption;
  // Options are searched before futures, and table must follow the hit, since the multiplier below
  // is read from the same table. A symbol found in neither is filled as an option, with the strike
  // left at its default.
  if (!contract) {
    if ((contract = CStockMgr2::arrFutures.GetFutOptSymbolInfo(order.m_strSymbol)))
      table = &CStockMgr2::arrFutures;
  }
  const bool futures = contract && !contract->IsOption();
  item.nKind = futures ? OptionCalcEng::ITEM_FUTURES : OptionCalcEng::ITEM_OPTION;
  item.nBuy = order.m_nSide == NX_SIDE_BUY ? 1 : 0;
  item.dPrice = order.m_nPriceType == NX_PT_MARKET ? order.m_dCurPrice : order.m_dPrice;
  item.nVolume = order.m_nVolume;
  if (contract && contract->IsOption()) {
    item.nCall = contract->m_nCall ? 1 : 0;
    item.nStrike = static_cast<int32_t>(CStockMgr2::Str2Dbl(contract->m_strStrike));
    item.dPointValue = CStockMgr2::GetOptionDPS("TXO", contract->m_nYear, contract->m_nMonth);
  }
  const CStockMgr2* pool = StockMgr();
  if (contract && pool) item.nDays = CStockMgr2::RemainDay(pool->GetPoolStockKey(contract->m_strSymbol));
  const CStrikeMonth* product = table->GetStrikeMonth(contract);
  item.nMultiplier = product ? product->m_nMultiplier : 1;
}

CStrategyLeg* CStrategyCalcModel::GetLeg(int i) const {
  return i >= 0 && i < GetLegCount() ? m_legs[static_cast<std::size_t>(i)].get() : nullptr;
}

// The hint is a shortcut that counts only if the leg there holds this order; otherwise a linear
// search returns the first match, or -1.
int CStrategyCalcModel::FindLeg(COrder* order, int hint) const {
  if (hint >= 0 && hint < GetLegCount() && m_legs[static_cast<std::size_t>(hint)]->m_pOrder == order)
    return hint;
  for (int i = 0; i < GetLegCount(); ++i)
    if (m_legs[static_cast<std::size_t>(i)]->m_pOrder == order) return i;
  return -1;
}

// The same order is not looked for, so adding it twice makes two legs.
int CStrategyCalcModel::AddLeg(COrder* order) {
  if (!order) return 0;
  m_legs.push_back(std::make_unique<CStrategyLeg>(order, StrategyPaletteColour()));
  m_items.emplace_back();
  FillItem(*order, m_items.back());
  return 1;
}

// A hint past the end is refused without a search, while a negative one searches from the start.
// The order is only compared, not read.
int CStrategyCalcModel::RemoveLeg(COrder* order, int hint) {
  if (hint >= GetLegCount()) return 0;
  const int i = FindLeg(order, hint);
  if (i < 0) return 0;
  m_legs.erase(m_legs.begin() + i);
  m_items.erase(m_items.begin() + i);
  return 1;
}

int CStrategyCalcModel::UpdateLegPrice(COrder* order, int hint) {
  if (!order || hint >= GetLegCount()) return 0;
  const int i = FindLeg(order, hint);
  if (i < 0) return 0;
  m_items[static_cast<std::size_t>(i)].dPrice =
      order->m_nPriceType == NX_PT_MARKET ? order->m_dCurPrice : order->m_dPrice;
  return 1;
}

// Rebuilds the whole item, for changes of symbol, side or volume; UpdateLegPrice replaces the
// price alone.
int CStrategyCalcModel::RefillLeg(COrder* order, int hint) {
  if (!order || hint >= GetLegCount()) return 0;
  const int i = FindLeg(order, hint);
  if (i < 0) return 0;
  FillItem(*order, m_items[static_cast<std::size_t>(i)]);
  return 1;
}

void CStrategyCalcModel::UpdateMarketPrices(const std::string& symbol) {
  for (std::size_t i = 0; i < m_legs.size(); ++i) {
    const COrder* order = m_legs[i]->m_pOrder;
    if (order->m_strSymbol == symbol && order->m_nPriceType == NX_PT_MARKET)
      m_items[i].dPrice = CStockMgr2::GetPriceNow(nullptr, 0, symbol);
  }
}

// Without legs this returns INT_MAX; Calculate returns before asking in that case.
int CStrategyCalcModel::GetMinDays() const {
  int days = INT_MAX;
  for (const OptionCalcEng::Item& item : m_items) days = std::min(days, item.nDays);
  return days;
}

void CStrategyCalcModel::ClearResults() {
  m_total.Clear();
  // Only the points go; each leg keeps its colour and line width for the next run.
  for (auto& leg : m_legs) leg->m_series.Clear();
  std::fill(std::begin(m_dStat), std::end(m_dStat), 0.0);
  m_breakEven.clear();
}

int CStrategyCalcModel::NearestPoint(double S) const {
  // Rounds halves up for positive prices: 17230.5 becomes 17231. With points at 100 and 110, S =
  // 105 is 5 away from both and the point at 100 wins.
  const double n = std::trunc(S + 0.5);
  int best = -1;
  double bestDistance = 0;
  for (const StrategyPoint& p : m_total.m_points) {
    const double d = std::fabs(p.nPrice - n);
    if (best < 0 || d < bestDistance) best = p.nIndex, bestDistance = d;
  }
  return best;
}

BOOL CStrategyCalcModel::Calculate(double S, double vol1, double vol2, double range) {
  ClearResults();
  std::fill(std::begin(m_dNearest), std::end(m_dNearest), 0.0);
  m_dLongSum = m_dShortSum = 0;
  const int legs = GetLegCount();
  if (legs == 0) return FALSE;
  const int days = std::max(0, GetDays());
  // The rate is set in the engine itself, not passed along, so it has to be in place before
  // CalcStrategyStat.
  COptionCalcEng::Set_RisklessR(CStockMgr2::GetRisklessRData());
  OptionCalcEng::Series pnl;
  OptionCalcEng::Greeks greeks;
  int first = 0, last = 0;
  const auto stat =
      COptionCalcEng::CalcStrategyStat(legs, m_items.data(), S, vol1, vol2, range, m_nPriceStep,
                                       &first, &last, m_bFlag != 0, days, &pnl, &greeks);
  if (!stat) return FALSE;
  m_nFirstPrice = first;
  m_nLastPrice = last;

  // Engine rows 0 to legs - 1 are the legs and row legs is the total, so one index serves both.
  auto curve = [this, legs](int c) -> CStrategySeries& {
    return c < legs ? m_legs[static_cast<std::size_t>(c)]->m_series : m_total;
  };
  const int points = pnl.nPoints;
  // Slot 0 is profit and slots 1 to 5 the sensitivities, the same numbering as m_nView. The range
  // spans the legs and the total together, so the axis keeps its scale when the filter changes.
  m_dRangeMin[0] = DBL_MAX;
  m_dRangeMax[0] = DBL_MIN;
  for (int c = 0; c <= legs; ++c) {
    CStrategySeries& s = curve(c);
    s.m_points.resize(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
      StrategyPoint& p = s.m_points[static_cast<std::size_t>(i)];
      p = StrategyPoint{};
      p.nIndex = i;
      // With first = 17000 and a step of 10, point 3 stands at 17030.
      p.nPrice = i * m_nPriceStep + first;
      p.dProfit = pnl.At(c, i);
      CalcWiden(m_dRangeMin[0], m_dRangeMax[0], p.dProfit);
    }
  }
  // Must follow the loop above, because it searches the total's points.
  const int nearest = NearestPoint(S);
  for (int k = 1; k <= 5; ++k) {
    const OptionCalcEng::Series& g = greeks.sensitivity[k - 1];
    // A sensitivity with a different point count is skipped, and its values stay at the zero set
    // above.
    if (g.nPoints != points) continue;
    m_dRangeMin[k] = DBL_MAX;
    m_dRangeMax[k] = DBL_MIN;
    for (int c = 0; c <= legs; ++c) {
      CStrategySeries& s = curve(c);
      for (int i = 0; i < points; ++i) {
        const double v = g.At(c, i);
        s.m_points[static_cast<std::size_t>(i)].dSensitivity[k - 1] = v;
        CalcWiden(m_dRangeMin[k], m_dRangeMax[k], v);
      }
      if (nearest < 0) continue;
      const double at = g.At(c, nearest);
      if (c == legs) m_dNearest[k - 1] = at;
      // Both sums are kept positive: a value of -0.4 with multiplier 50 and volume 2 gives -40,
      // which adds 40 to the short sum.
      if (k == 1 && c < legs) {
        const OptionCalcEng::Item& item = m_items[static_cast<std::size_t>(c)];
        const double v = at * item.nMultiplier * item.nVolume;
        if (v > 0) m_dLongSum += v;
        if (v < 0) m_dShortSum += -v;
      }
    }
  }
  // This order fixes the meaning of each m_dStat index, from maximum profit at 0 to net premium at
  // 6.
  const double seven[7] = {stat->dMaxProfit, stat->dMaxLoss,  stat->dWinRate,  stat->dExpProfit,
                           stat->dExpValue,  stat->dExpLoss, stat->dNetPremium};
  std::copy(std::begin(seven), std::end(seven), std::begin(m_dStat));
  m_breakEven = stat->breakEven;
  return TRUE;
}
