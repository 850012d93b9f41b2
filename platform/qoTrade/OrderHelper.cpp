#include "qoTrade/OrderHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "QoNoteProxy/QoNoteProxy.h"
#include "qoTrade/ReportImport.h"
#include "qoTrade/TradeLog.h"

struct COrderHelper::CMatchList {
  std::vector<COrder> fills;  // in the order they came
  std::set<int> indexes;      // the service's record numbers held
};

namespace {

// count records of recordSize bytes from data, each copied out whole (the buffer need not be
// aligned) and handed to take; a record take refuses is skipped with a log line.
template <class Rec, class Take>
BOOL ForEachRecord(const void* data, int count, int recordSize, const char* kind, Take take) {
  if (count < 0 || (count > 0 && !data)) return FALSE;
  if (count > 0 && recordSize < static_cast<int>(sizeof(Rec))) {
    TradeLog().Write(QOLOG_ERROR, "Report %s: record size %d below %d, %d records skipped", kind,
                     recordSize, static_cast<int>(sizeof(Rec)), count);
    return FALSE;
  }
  const auto* bytes = static_cast<const BYTE*>(data);
  for (int i = 0; i < count; ++i) {
    Rec rec;
    std::memcpy(&rec, bytes + static_cast<size_t>(i) * static_cast<size_t>(recordSize), sizeof rec);
    if (!take(rec))
      TradeLog().Write(QOLOG_WARNING, "Report %s: record %d garbled, skipped", kind, i);
  }
  return TRUE;
}

bool TimeLess(const COrder& a, const COrder& b) {
  return std::tie(a.m_report.nMatchDate, a.m_report.nMatchTime, a.m_nViewData) <
         std::tie(b.m_report.nMatchDate, b.m_report.nMatchTime, b.m_nViewData);
}

bool OrderNoLess(const COrder& a, const COrder& b) {
  if (a.m_strOrderNo != b.m_strOrderNo) return a.m_strOrderNo < b.m_strOrderNo;
  return TimeLess(a, b);
}

template <class T>
void SortBy(std::vector<T*>& view, int sortFlag) {
  if (sortFlag == MATCH_SORT_TIME)
    std::stable_sort(view.begin(), view.end(),
                     [](const T* a, const T* b) { return TimeLess(*a, *b); });
  else if (sortFlag == MATCH_SORT_ORDER_NO)
    std::stable_sort(view.begin(), view.end(),
                     [](const T* a, const T* b) { return OrderNoLess(*a, *b); });
}

void AddToGroup(CGroupOrderMatch& group, const COrder& fill) {
  group.m_arrOrders.push_back(fill);
  ++group.m_nCount;
  if (fill.m_nSide == NX_SIDE_BUY) {
    group.m_nBuyQty += fill.m_nMatchVol;
    group.m_dBuyAmount += fill.m_report.dMatchAmount;
  } else if (fill.m_nSide == NX_SIDE_SELL) {
    group.m_nSellQty += fill.m_nMatchVol;
    group.m_dSellAmount += fill.m_report.dMatchAmount;
  }
}

}  // namespace

COrderHelper::COrderHelper() = default;
COrderHelper::~COrderHelper() = default;

void COrderHelper::SetReportDate(int date) { m_nReportDate = date; }

BOOL COrderHelper::SetHeaderTDF(const void* data, int code, int length) {
  if (length <= 0) return TRUE;
  if (!data) return FALSE;
  auto tooShort = [&](size_t need, const char* kind) {
    if (static_cast<size_t>(length) >= need) return false;
    TradeLog().Write(QOLOG_ERROR, "Report %s: header of %d bytes below %d, skipped", kind, length,
                     static_cast<int>(need));
    return true;
  };
  switch (code) {
    case TDF_HEADER_F031: {
      KEL_F031_HEADER h;
      if (tooShort(sizeof h, "F031")) return FALSE;
      std::memcpy(&h, data, sizeof h);
      if (!report_import::Finite(
              {h.dMarginValue, h.dShortValue, h.dMarginAmount, h.dShortAmount, h.dRatio})) {
        TradeLog().Write(QOLOG_WARNING, "Report F031: header garbled, skipped");
        return FALSE;
      }
      m_creditSummary.m_nCategory = h.nCategory;
      m_creditSummary.m_d1 = h.dMarginValue;
      m_creditSummary.m_d2 = h.dShortValue;
      m_creditSummary.m_d3 = h.dMarginAmount;
      m_creditSummary.m_d4 = h.dShortAmount;
      m_creditSummary.m_d5 = h.dRatio;
      return TRUE;
    }
    case TDF_HEADER_F040: {
      KEL_F040_HEADER h;
      if (tooShort(sizeof h, "F040")) return FALSE;
      std::memcpy(&h, data, sizeof h);
      if (!report_import::Finite({h.dLimit, h.dLimitLeft})) {
        TradeLog().Write(QOLOG_WARNING, "Report F040: header garbled, skipped");
        return FALSE;
      }
      m_creditSummary.m_d6 = h.dLimit;
      m_creditSummary.m_d7 = h.dLimitLeft;
      return TRUE;
    }
    case TDF_HEADER_Q011: {
      KEL_Q011_HEADER h;
      if (tooShort(sizeof h, "Q011")) return FALSE;
      std::memcpy(&h, data, sizeof h);
      if (!report_import::Finite({h.dEquity, h.dRiskValue, h.dAvailable, h.dRiskRate, h.dMaintRate,
                                  h.dInitRate, h.dOpenPL, h.dBalance})) {
        TradeLog().Write(QOLOG_WARNING, "Report Q011: header garbled, skipped");
        return FALSE;
      }
      m_futOptHeader = CFutOptHeader{h.dEquity,    h.dRiskValue, h.dAvailable, h.dRiskRate,
                                     h.dMaintRate, h.dInitRate,  h.dOpenPL,    h.dBalance};
      m_bFutOptHeader = true;
      return TRUE;
    }
    case TDF_HEADER_F022:
    case TDF_HEADER_F030:
      return TRUE;  // nothing of these is shown
    default:
      return FALSE;
  }
}

void COrderHelper::CleanHeader() { m_creditSummary = CCreditSummary{}; }

void COrderHelper::CleanHeaderFutOpt() {
  m_futOptHeader = CFutOptHeader{};
  m_bFutOptHeader = false;
}

// ---- Credits, holdings, open interest ----

namespace {

// One owned list of a report: the records read (read refuses a garbled one), the view handed
// out, and whether an answer has come at all (no answer: no view).
template <class T, class Rec, class Read>
BOOL SetOwned(const Rec* records, int count, int recordSize, const char* kind, Read read,
              std::vector<std::unique_ptr<T>>& items, bool& set) {
  const BOOL ok = ForEachRecord<Rec>(records, count, recordSize, kind, [&](const Rec& rec) {
    auto item = std::make_unique<T>();
    if (!read(rec, item.get())) return false;
    items.push_back(std::move(item));
    return true;
  });
  if (ok) set = true;
  return ok;
}

template <class T>
void CleanOwned(bool& set, std::vector<T*>& view, std::vector<std::unique_ptr<T>>& items) {
  set = false;
  view.clear();
  items.clear();
}

template <class T>
std::vector<T*>* ViewOwned(bool set, std::vector<std::unique_ptr<T>>& items,
                           std::vector<T*>& view) {
  if (!set) return nullptr;
  view.clear();
  for (auto& item : items) view.push_back(item.get());
  return &view;
}

template <class Rec, class Read>
BOOL SetPairs(const Rec* records, int count, int recordSize, const char* kind, Read read,
              std::vector<std::unique_ptr<CPairOrder>>& pairs, bool& set) {
  return SetOwned<CPairOrder>(records, count, recordSize, kind, read, pairs, set);
}

template <class List>
void CleanPairs(List& list) {
  CleanOwned(list.set, list.view, list.pairs);
}

template <class List>
CPairOrderVector* ViewPairs(List& list) {
  return ViewOwned(list.set, list.pairs, list.view);
}

}  // namespace

BOOL COrderHelper::SetRecordCreditTDF(const KEL_F023_REC* records, int count, int recordSize) {
  return SetOwned<CCredit>(
      records, count, recordSize, "F023",
      [](const KEL_F023_REC& rec, CCredit* credit) { return report_import::ReadCredit(rec, credit); },
      m_credits, m_bCredit);
}

BOOL COrderHelper::SetRecordCreditTDF(const KEL_F024_REC* records, int count, int recordSize) {
  return SetOwned<CCredit>(
      records, count, recordSize, "F024",
      [](const KEL_F024_REC& rec, CCredit* credit) { return report_import::ReadCredit(rec, credit); },
      m_credits, m_bCredit);
}

void COrderHelper::CleanCredit() { CleanOwned(m_bCredit, m_creditView, m_credits); }

CCreditVector* COrderHelper::ViewLayoutCredit() {
  return ViewOwned(m_bCredit, m_credits, m_creditView);
}

BOOL COrderHelper::SetRecordHoldingTDF(const KEL_F011_REC* records, int count, int recordSize) {
  return SetOwned<CHolding>(
      records, count, recordSize, "F011",
      [](const KEL_F011_REC& rec, CHolding* holding) {
        return report_import::ReadHolding(rec, holding);
      },
      m_holdings, m_bHolding);
}

void COrderHelper::CleanHolding() { CleanOwned(m_bHolding, m_holdingView, m_holdings); }

CHoldingVector* COrderHelper::ViewLayoutHolding(int) {
  return ViewOwned(m_bHolding, m_holdings, m_holdingView);
}

BOOL COrderHelper::SetRecordOISummaryTDF(const KEL_Q030_REC* records, int count, int recordSize) {
  return SetPairs(
      records, count, recordSize, "Q030",
      [](const KEL_Q030_REC& rec, CPairOrder* pair) {
        return report_import::ReadPosition(rec, pair);
      },
      m_oiSummary.pairs, m_oiSummary.set);
}

BOOL COrderHelper::SetRecordOIDetailTDF(const KEL_Q050_REC* records, int count, int recordSize) {
  return SetPairs(
      records, count, recordSize, "Q050",
      [](const KEL_Q050_REC& rec, CPairOrder* pair) {
        return report_import::ReadPosition(rec, pair);
      },
      m_oiDetail.pairs, m_oiDetail.set);
}

BOOL COrderHelper::SetOffsetData(const KEL_Q020_REC* records, int count, int recordSize) {
  return SetPairs(
      records, count, recordSize, "Q020",
      [](const KEL_Q020_REC& rec, CPairOrder* pair) {
        return report_import::ReadOffset(rec, pair);
      },
      m_offsets.pairs, m_offsets.set);
}

void COrderHelper::CleanOISummary() { CleanPairs(m_oiSummary); }
void COrderHelper::CleanOIDetail() { CleanPairs(m_oiDetail); }
void COrderHelper::CleanOffsetData() { CleanPairs(m_offsets); }
CPairOrderVector* COrderHelper::ViewLayoutOISummary() { return ViewPairs(m_oiSummary); }
CPairOrderVector* COrderHelper::ViewLayoutOIDetail() { return ViewPairs(m_oiDetail); }
CPairOrderVector* COrderHelper::ViewLayoutOffset() { return ViewPairs(m_offsets); }

// ---- Message data ----

const CMsgStatus& COrderHelper::GetMsgStatus(int kind) const {
  return m_msgStatus[kind == MSG_DATA_FUTOPT ? 1 : 0];
}

void COrderHelper::SetMsgStatus(const CMsgStatus& status, int kind) {
  m_msgStatus[kind == MSG_DATA_FUTOPT ? 1 : 0] = status;
}

void COrderHelper::CleanMsgStatus(int kind) {
  m_msgStatus[kind == MSG_DATA_FUTOPT ? 1 : 0] = CMsgStatus{};
}

BOOL COrderHelper::SetMsgData(IMSGData* data) {
  if (!data) return FALSE;
  const int count = data->GetCount();
  for (int i = 0; i < count; ++i) {
    int size = 0;
    const void* bytes = data->GetRecord(i, &size);
    if (!bytes || size < static_cast<int>(sizeof(MSG_MATCH_REC))) {
      TradeLog().Write(QOLOG_WARNING, "Report message record %d short (%d bytes), skipped", i,
                       size);
      continue;
    }
    MSG_MATCH_REC rec;
    std::memcpy(&rec, bytes, sizeof rec);
    COrder fill;
    if (!report_import::ReadFill(rec, &fill)) {
      TradeLog().Write(QOLOG_WARNING, "Report message record %d garbled, skipped", i);
      continue;
    }
    const int kind = rec.cKind == MSG_MATCH_FUTOPT ? 1 : 0;
    if (!m_matches[kind]) m_matches[kind] = std::make_unique<CMatchList>();
    CMatchList& list = *m_matches[kind];
    if (!list.indexes.insert(rec.nIndex).second) continue;  // held already
    list.fills.push_back(std::move(fill));
  }
  // An answer without records still makes the lists exist: the pages then show none.
  for (auto& list : m_matches)
    if (!list) list = std::make_unique<CMatchList>();
  return TRUE;
}

void COrderHelper::CleanMsgData() {
  CleanGroupOrderMatchData();
  m_matches[0].reset();
}

void COrderHelper::CleanMsgDataFutOpt() {
  m_groupView.clear();
  m_groupStore.clear();
  m_matches[1].reset();
}

void COrderHelper::CleanGroupOrderMatchData() {
  m_groupView.clear();
  m_groupStore.clear();
  m_matchView.clear();
  m_priceView.clear();
  m_priceStore.clear();
}

CGroupOrderVector* COrderHelper::ViewLayoutAuthMatch(int sortFlag, int kind, int merge) {
  const CMatchList* list = m_matches[kind == MSG_DATA_FUTOPT ? 1 : 0].get();
  if (!list) return nullptr;
  m_groupView.clear();
  m_groupStore.clear();
  std::map<std::tuple<std::string, std::string, int, double>, CGroupOrder*> merged;
  std::vector<const COrder*> fills;
  for (const COrder& fill : list->fills) fills.push_back(&fill);
  std::stable_sort(fills.begin(), fills.end(),
                   [](const COrder* a, const COrder* b) { return TimeLess(*a, *b); });
  for (const COrder* fill : fills) {
    if (merge) {
      const auto key = std::make_tuple(fill->m_strOrderNo, fill->m_strSymbol, fill->m_nSide,
                                       fill->m_report.dMatchPrice);
      auto it = merged.find(key);
      if (it != merged.end()) {
        CGroupOrder& group = *it->second;
        group.m_nMatchVol += fill->m_nMatchVol;
        group.m_report.dMatchAmount += fill->m_report.dMatchAmount;
        for (int v = 0; v < 3; ++v) group.m_dMatchValues[v] += fill->m_dMatchValues[v];
        group.m_nRemainVol = fill->m_nRemainVol;  // the latest fill knows what is left
        group.m_childOrders.push_back(*fill);
        continue;
      }
    }
    auto group = std::make_unique<CGroupOrder>();
    static_cast<COrder&>(*group) = *fill;
    group->m_childOrders.assign(1, *fill);
    if (merge)
      merged.emplace(std::make_tuple(fill->m_strOrderNo, fill->m_strSymbol, fill->m_nSide,
                                     fill->m_report.dMatchPrice),
                     group.get());
    m_groupView.push_back(group.get());
    m_groupStore.push_back(std::move(group));
  }
  for (CGroupOrder* group : m_groupView)
    if (group->m_nMatchVol > 0)
      group->m_dAvgPrice = group->m_report.dMatchAmount / group->m_nMatchVol;
  SortBy(m_groupView, sortFlag);
  return &m_groupView;
}

COrderVector* COrderHelper::ViewLayoutMatch(int sortFlag) {
  CMatchList* list = m_matches[0].get();
  if (!list) return nullptr;
  m_matchView.clear();
  for (COrder& fill : list->fills) m_matchView.push_back(&fill);
  SortBy(m_matchView, sortFlag);
  return &m_matchView;
}

CGroupOrderMatchVector* COrderHelper::ViewLayoutMatchPrice(int mode) {
  const CMatchList* list = m_matches[0].get();
  if (!list) return nullptr;
  m_priceView.clear();
  m_priceStore.clear();
  std::vector<const COrder*> fills;
  for (const COrder& fill : list->fills) fills.push_back(&fill);
  std::stable_sort(fills.begin(), fills.end(),
                   [](const COrder* a, const COrder* b) { return TimeLess(*a, *b); });
  std::map<std::string, CGroupOrderMatch*> groups;
  for (const COrder* fill : fills) {
    const std::string& key = mode == 1 ? fill->m_strSymbol : fill->m_strOrderNo;
    CGroupOrderMatch*& group = groups[key];
    if (!group) {
      m_priceStore.push_back(std::make_unique<CGroupOrderMatch>());
      group = m_priceStore.back().get();
    }
    AddToGroup(*group, *fill);
  }
  for (auto& [key, group] : groups) {
    if (group->m_nBuyQty > 0) group->m_dBuyPrice = group->m_dBuyAmount / group->m_nBuyQty;
    if (group->m_nSellQty > 0) group->m_dSellPrice = group->m_dSellAmount / group->m_nSellQty;
    m_priceView.push_back(group);  // in key order: order number or symbol
  }
  return &m_priceView;
}

BOOL COrderHelper::AuthMatchCalcSummary(CAuthMatchSummary* summary) {
  if (!summary) return FALSE;
  *summary = CAuthMatchSummary{};
  const CMatchList* list = m_matches[0].get();
  if (!list) return TRUE;
  struct CSide {
    double qty = 0, amount = 0;
  };
  std::map<std::string, std::pair<CSide, CSide>> bySymbol;
  for (const COrder& fill : list->fills) {
    const double amount = fill.m_report.dMatchAmount;
    const double costs = fill.m_dMatchValues[1] + fill.m_dMatchValues[2];
    auto& sides = bySymbol[fill.m_strSymbol];
    if (fill.m_nSide == NX_SIDE_BUY) {
      summary->m_b1 += fill.m_nMatchVol;
      summary->m_b2 += amount;
      summary->m_b3 -= amount + costs;
      summary->m_b4 += 1;
      summary->m_b5 += costs;
      sides.first.qty += fill.m_nMatchVol;
      sides.first.amount += amount;
    } else if (fill.m_nSide == NX_SIDE_SELL) {
      summary->m_s1 += fill.m_nMatchVol;
      summary->m_s2 += amount;
      summary->m_s3 += amount - costs;
      summary->m_s4 += 1;
      summary->m_s5 += costs;
      sides.second.qty += fill.m_nMatchVol;
      sides.second.amount += amount;
    }
  }
  double gain = 0;
  for (const auto& [symbol, sides] : bySymbol) {
    const double both = std::min(sides.first.qty, sides.second.qty);
    if (both <= 0) continue;
    gain += both * (sides.second.amount / sides.second.qty - sides.first.amount / sides.first.qty);
  }
  summary->m_b6 = summary->m_s6 = std::round(gain);
  return TRUE;
}
