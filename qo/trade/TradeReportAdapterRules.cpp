// The grid adapters' rules over explicit inputs.

#include "qo/trade/TradeReportAdapterRules.h"

#include <algorithm>
#include <cstdio>

#include "qo/session/TradeHelpers.h"
#include "qoTrade/OrderUtil.h"

namespace {

TradeReportKey Int(int64_t v) { return v; }
TradeReportKey Real(double v) { return v; }
TradeReportKey Text(const std::string& s) { return s; }
TradeReportKey Time(int64_t t) { return TradeReportTime{t}; }

std::string OrderNumber(const COrder& o) {
  return o.m_strOrderNo.empty() ? o.m_strOrderNoFallback : o.m_strOrderNo;
}

// The grids show the time the broker took the order (a match: its match time) as its report
// time and the order's last update as its order time; a column sorts by what it shows.
int64_t ReportTime(const COrder& o) { return o.m_nOrderTime; }
int64_t OrderTime(const COrder& o) { return o.m_nTime2; }

// The last change: the order time when set and not before the report time, else the report
// time; none without a report time.
int64_t LastChangeTime(const COrder& o) {
  const int64_t report = ReportTime(o), order = OrderTime(o);
  if (report == 0) return 0;
  return order != 0 && order >= report ? order : report;
}

// The side of a futures row: a spread's is its second leg's.
int FutOptSide(const COrder& o) {
  return o.m_nDealType == DEAL_OPT_SPREAD || o.m_nDealType == DEAL_FUT_SPREAD ? o.m_nLeg2Side
                                                                              : o.m_nSide;
}

std::string PriceTypeAndSide(const COrder& o) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d_%d", o.m_nPriceType, o.m_nSide);
  return buf;
}

TradeReportKey StockOrderKey(int c, const COrder& o) {
  switch (c) {
    case -2:
      return Int(o.m_nSide);
    case 0:
      return Text(OrderNumber(o));
    case 1:
      return Int(o.m_nTradeType);
    case 4:
      return Text(o.m_strSymbol);
    case 5:
      return Text(BuildTradeTitle(&o, 7));
    case 6:
      return Int(o.m_nCond);
    case 7:
      return Real(o.m_dPrice);
    case 8:
      return Int(o.m_nVolume);
    case 9:
      return Int(static_cast<int64_t>(o.m_nVolume) - o.m_nCancelVol);
    case 10:
      return Int(o.m_nMatchVol);
    case 11:
      return Real(o.m_dAvgPrice);
    case 12:
      return Text(o.m_strStatusText);
    case 13:
      return Time(ReportTime(o));
    case 14:
      return Int(o.m_nCancelVol);
    case 15:
      return Time(OrderTime(o));
    case 16:
      return Int(o.m_nTDate);
    case 17:
      return Text(o.m_strCodeText);
    case 18:
      return Text(o.m_strStatusDetail);
    default:
      return {};
  }
}

TradeReportKey FutOptOrderKey(int c, const COrder& o) {
  switch (c) {
    case -2:
      return Int(o.m_nCond);
    case 0:
      return Text(OrderNumber(o));
    case 3:
      return Text(o.FormatSymbolString(0));
    case 4:
      return Int(FutOptSide(o));
    case 5:
      return Real(o.m_dPrice);
    case 6:
      return Int(o.m_nVolume);
    case 7:
      return Int(static_cast<int64_t>(o.m_nVolume) - o.m_nCancelVol);
    case 8:
      return Int(o.m_nMatchVol);
    case 9:
      return Real(o.m_dAvgPrice);
    case 10:
      return Text(o.m_strStatusText);
    case 11:
      return Time(LastChangeTime(o));
    case 12:
      return Int(o.m_nCancelVol);
    case 13:
      return Time(OrderTime(o));
    case 14:
      // The order date, then its session of the day (as the cell shows them).
      return Int(static_cast<int64_t>(o.m_nTDate) * 10 + o.m_nSession);
    case 15:
      return Int(o.m_nTDate);
    case 16:
      return Text(o.m_strCodeText);
    default:
      return {};
  }
}

TradeReportKey HKOrderKey(int c, const COrder& o) {
  switch (c) {
    case 2:
    case 3:
      return Time(ReportTime(o));
    case 4:
      return Text(OrderNumber(o));
    case 5:
      return Text(PriceTypeAndSide(o));
    case 6:
      return Text(o.m_strProdName);
    case 7:
      return Text(o.m_strSymbol);
    case 8:
      return Int(o.m_nRemainVol);
    case 9:
      return Real(o.m_dPrice);
    case 10:
      return Text(o.m_strCode);
    case 11:
      return Int(o.m_nPriceType);
    case 12:
      return Int(o.m_nMatchVol);
    case 13:
      return Int(o.m_nCancelVol);
    case 14:
      return Real(o.m_dAvgPrice);
    case 15:
      return Text(o.m_strCodeText);
    case 16:
      return Text(o.m_strStatusText);
    case 17:
      return Int(o.m_nPriceType);
    default:
      return {};
  }
}

TradeReportKey StockMatchKey(int c, const COrder& o) {
  switch (c) {
    case -2:
      return Int(o.m_nSide);
    case 0:
      return Text(OrderNumber(o));
    case 1:
      return Int(o.m_nTradeType);
    case 2:
      return Text(o.m_strSymbol);
    case 3:
      return Int(o.m_nOrderType);
    case 4:
      return Int(o.m_nCond);
    case 5:
      return Real(o.m_dPrice);
    case 6:
      return Int(o.m_nVolume);
    case 7:
      return Time(ReportTime(o));
    case 8:
      return Real(o.m_dMatchValues[0]);
    default:
      return {};
  }
}

TradeReportKey FutOptMatchKey(int c, const COrder& o) {
  switch (c) {
    case -2:
      return Int(o.m_nCond);
    case 0:
      return Text(OrderNumber(o));
    case 1:
      return Text(o.FormatSymbolString(0));
    case 2:
      return Int(o.m_nOffset);
    case 3:
      return Int(FutOptSide(o));
    case 4:
      return Real(o.m_dPrice);
    case 5:
      return Int(o.m_nMatchVol);
    case 6:
      return Time(ReportTime(o));
    case 7:
      return Text(o.m_strMatchID);
    default:
      return {};
  }
}

TradeReportKey HKMatchKey(int c, const COrder& o) {
  switch (c) {
    case 0:
      return Text(OrderNumber(o));
    case 1:
      return Real(o.m_dMatchValues[0]);
    case 2:
      return Text(o.m_strSymbol);
    case 3:
      return Text(PriceTypeAndSide(o));
    case 4:
      return Real(o.m_dPrice);
    case 5:
      return Int(o.m_nVolume);
    case 6:
      return Time(ReportTime(o));
    case 7:
      return Int(o.m_nTDate);
    case 8:
      return Real(o.m_dMatchValues[1]);
    case 9:
      return Int(o.m_nMatchVol);
    case 10:
      return Text(o.m_strProdName);
    case 11:
      return Text(o.m_strCode);
    case 12:
      return Text(o.m_strCodeText);
    default:
      return {};
  }
}

}  // namespace

bool TradeReportKeyLess(const TradeReportKey& a, const TradeReportKey& b) {
  // Keys of one column share a kind; an empty key sorts with every other empty one.
  if (a.index() != b.index()) return a.index() < b.index();
  return a < b;
}

bool TradeReportSortKeyLess(const TradeReportSortKey& a, const TradeReportSortKey& b) {
  if (TradeReportKeyLess(a.first, b.first)) return true;
  if (TradeReportKeyLess(b.first, a.first)) return false;
  return TradeReportKeyLess(a.second, b.second);
}

TradeReportKey GetOrderSortKey(int nMarket, int nColumn, const COrder& order) {
  switch (nMarket) {
    case kAdapterStock:
      return StockOrderKey(nColumn, order);
    case kAdapterFutOpt:
      return FutOptOrderKey(nColumn, order);
    case kAdapterHK:
      return HKOrderKey(nColumn, order);
    default:
      return {};
  }
}

TradeReportKey GetMatchSortKey(int nMarket, int nColumn, const COrder& order) {
  switch (nMarket) {
    case kAdapterStock:
      return StockMatchKey(nColumn, order);
    case kAdapterFutOpt:
      return FutOptMatchKey(nColumn, order);
    case kAdapterHK:
      return HKMatchKey(nColumn, order);
    default:
      return {};
  }
}

std::pair<int, int> GetFutOptSortColumns(int nColumn, int nLastPrimary, int nSideColumn) {
  const int primary = nColumn >= 0 && nColumn <= nLastPrimary ? nColumn : -1;
  return {primary, primary == nSideColumn ? -2 : -1};
}

void OrderSortEntries(std::vector<std::pair<TradeReportSortKey, int>>& entries, int nDirection) {
  if (nDirection == 0) {
    entries.clear();
    return;
  }
  // Stable, so equal keys keep the list order.
  std::stable_sort(entries.begin(), entries.end(), [nDirection](const auto& a, const auto& b) {
    return nDirection > 0 ? TradeReportSortKeyLess(a.first, b.first)
                          : TradeReportSortKeyLess(b.first, a.first);
  });
}

int GetOrderActionColumn(int nMarket) {
  return nMarket == kAdapterStock    ? 3
         : nMarket == kAdapterFutOpt ? 2
         : nMarket == kAdapterHK     ? 1
                                     : -1;
}

int GetOrderDetailColumn(int nMarket) {
  return nMarket == kAdapterStock ? 19 : nMarket == kAdapterFutOpt ? 17 : -1;
}

int GetOrderLinkColumn(int nMarket) {
  return nMarket == kAdapterStock ? 12 : nMarket == kAdapterHK ? 16 : -1;
}

int GetOrderButtonCommand(int nMarket, int nColumn, int nButton, const COrder& o, int* pCommand,
                          int* pImage) {
  int command = 0, image = 0;
  const int mask = o.m_nActions;
  if (nColumn == GetOrderActionColumn(nMarket)) {
    switch (nMarket) {
      case kAdapterStock:
        if (nButton == 0 && (mask & 1)) command = 6901, image = 4;
        if (nButton == 1 && (mask & 2)) command = 6902, image = 9;
        if (nButton == 2 && (mask & 4)) command = 6903, image = 10;
        break;
      case kAdapterFutOpt:
        if (nButton == 0 && (mask & 1)) command = 6901, image = 4;
        if (nButton == 1 && (mask & 2)) command = 6902, image = 5;
        // A re-order of a reported order keeps only time in force R.
        if (nButton == 2 && (mask & 2) && !(o.m_nReportFlags == 2 && o.m_nCond != 'R'))
          command = 6903, image = 10;
        break;
      case kAdapterHK:
        if (nButton == 0 && (mask & 1))
          command = 6901, image = 1;
        else if (nButton == 0 && (mask & 8))
          command = 6918, image = 6;
        break;
      default:
        break;
    }
  } else if (nColumn == GetOrderDetailColumn(nMarket) && nButton == 0 && o.m_nStatusKind == 1) {
    command = 6914, image = 12;
  }
  if (!command) return 0;
  if (pCommand) *pCommand = command;
  if (pImage) *pImage = image;
  return 1;
}

BOOL IsOrderItemLinked(int nMarket, int nColumn, const COrder& order) {
  const int link = GetOrderLinkColumn(nMarket);
  return link >= 0 && nColumn == link && order.m_nStatusKind != 1;
}

std::size_t FindHKInsertPlace(const std::vector<std::pair<bool, int64_t>>& list, bool bFirst,
                              int64_t nTime) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool first = list[i].first;
    const bool earlier = list[i].second < nTime;
    if (bFirst ? (!first || earlier) : (!first && earlier)) return i;
  }
  return list.size();
}

int MapAdapterRowIndex(int nRow, const std::vector<std::pair<int, int>>* pDisplay,
                       const std::vector<int>& sortOrder, int nListSize) {
  if (nRow < 0) return -1;
  int index = nRow;
  if (pDisplay) {
    if (index >= static_cast<int>(pDisplay->size())) return -1;
    index = (*pDisplay)[static_cast<std::size_t>(index)].second;
  }
  if (!sortOrder.empty() && index < static_cast<int>(sortOrder.size()))
    index = sortOrder[static_cast<std::size_t>(index)];
  return index >= 0 && index < nListSize ? index : -1;
}
