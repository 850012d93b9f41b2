/*
 * Shows a Hong Kong account's matched trades, one virtual grid row per readable row of the
 * broker's XML answer. Each parsed row also carries an order object, so that the shared order
 * functions can supply its symbol, side caption and colour. The market combo filters only what is
 * shown: the rows are all kept, and a list of pointers with a sort index picks and orders the
 * visible ones. The market list must be loaded before an answer is shown, since the market names
 * come from it. Trade notices pass through a classifier whose result chooses between a new query
 * and the hint label.
 */
#include "qo/report/ViewRuvoHKSummary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKStockAccBalanceRules.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CRuvoHKSummaryRec, CHKVirtualRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKSummary, CViewRuvoHKAccountPage)

namespace {

constexpr const char* kHKSummaryPage = "eHKMatch";
constexpr const char* kHKSummarySelector = "02";
// The symbol's trade type of a Hong Kong product code.
constexpr int kHKSummaryTradeType = CTradeViewParser::kHKPageTradeType;
constexpr int kHKSummaryHintColor = 41;
// Widths and gap that CreateBesideCombo adds up to place the hint to the right of the combo.
constexpr int kHKSummaryComboWidth = 100;
constexpr int kHKSummaryComboGap = 6;
constexpr int kHKSummaryHintWidth = 220;
constexpr int kHKSummaryStatusRequery = 300;
constexpr int kHKSummaryStatusFlagged = 100;

// Positions in the list of GetHKSummaryFieldTable, counted from 0: "BS" is the eighth name, so 7.
// A name inserted or removed there shifts the numbers after it, and kSumFieldCount must stay equal
// to the list's length.
enum HKSummaryField {
  kSumBS = 7,
  kSumStockID = 8,
  kSumStockName = 9,
  kSumQmatched = 12,
  kSumTDate = 13,
  kSumFee = 15,
  kSumAmt = 20,
  kSumMarket = 27,
  kSumFieldCount = 28
};

// 1 centre, 2 right.
constexpr ReportColumnDef SumCol(int index, UINT caption, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, alignment, 0, 1, 1};
}
// The position of an entry is its column number, which GetHKSummaryCellText and
// GetHKSummarySortKey use in their cases; reordering means changing all three.
const ReportColumnDef kHKSummaryColumns[kHKSummaryColumnCount] = {
    SumCol(0, 67707, 1), SumCol(1, 67708, 1), SumCol(2, 61021, 1), SumCol(3, 61312, 1),
    SumCol(4, 67709, 1), SumCol(5, 67710, 1), SumCol(6, 67711, 2), SumCol(7, 67712, 2)};

// Copies a fixed-size field that may be full and have no closing null, so the length is bounded by
// its size.
std::string SummaryNoticeText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// An amount of 25000 over a quantity of 400 gives 62.5. The cell, the sort key and the order's
// price all come from here, so they agree.
double AveragePrice(const CRuvoHKSummaryRow& row) {
  // No quantity, no average: 0 rather than a division by zero.
  return row.nQty != 0 ? row.dAmount / static_cast<double>(row.nQty) : 0.0;
}

std::string SummaryQuantity(int nQty) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", nQty);
  return COrderUtil::ConvertNumber(text, -1);
}

}  // namespace

// ---- Rules ----

const ViewFieldDef* GetHKSummaryFieldTable() {
  // Built once, on the first call; the returned pointer stays valid for the rest of the run.
  static const std::vector<ViewFieldDef> table = MakeHKFieldTable(
      {"OMID",     "OrderNo",   "AID",      "CID",       "CreateTime",    "TT",
       "OT",       "BS",        "StockID",  "StockName", "Price",         "PriceType",
       "Qmatched", "TDate",     "MatchTime", "Fee",      "Currency",      "Source",
       "Mark",     "Fund",      "Amt",      "OtherFree", "NetAmt",        "PayDate",
       "ActType",  "MultiCurrency", "SettleCurrency", "Market"});
  return table.data();
}

// Fills *pOut only when the whole row was read; a refused row leaves it untouched.
BOOL ReadHKSummaryRow(const CTradeViewRow& row, CRuvoHKSummaryRow* pOut) {
  // Checked before any value is used, because the market is the last field, at position 27.
  if (static_cast<int>(row.m_values.size()) < kSumFieldCount) return FALSE;
  CRuvoHKSummaryRow r;
  // The date, the quantity, the fee and the amount must all read as numbers, or the row is
  // refused. The text fields are taken as they come.
  if (!ReadHKInt(row.GetValue(kSumTDate), &r.nTradeDate) ||
      !ReadHKInt(row.GetValue(kSumQmatched), &r.nQty) ||
      !ReadHKDouble(row.GetValue(kSumFee), &r.dFee) ||
      !ReadHKDouble(row.GetValue(kSumAmt), &r.dAmount))
    return FALSE;
  r.nSide = CTradeViewParser::ParseBS(row.GetValue(kSumBS));
  r.strStockId = row.GetValue(kSumStockID);
  r.strStockName = row.GetValue(kSumStockName);
  r.strMarket = row.GetValue(kSumMarket);
  // The order exists for display: the caption, symbol and colour functions work on an order, not
  // on this row. ShowAnswer adds the market name, the service and the account later.
  auto order = std::make_shared<COrder>();
  order->m_nDealType = DEAL_HK;
  order->m_nSide = r.nSide;
  // The side colour of the grid reads the first leg's side.
  order->m_nLeg1Side = r.nSide;
  std::string symbol, name;
  // The product code is first turned into the id form that ConvertSymbol takes. Where the
  // conversion yields no symbol or no name, the answer's own text stands in, each decided
  // separately.
  COrderUtil::ConvertSymbol(CTradeViewParser::GetVexaID(r.strStockId, kHKSummaryTradeType),
                            DEAL_HK, symbol, name);
  order->m_strSymbol = symbol.empty() ? r.strStockId : symbol;
  order->m_strSymbolName = name.empty() ? r.strStockName : name;
  order->m_nMatchVol = r.nQty;
  // Needs the quantity and the amount read above.
  order->m_dAvgPrice = AveragePrice(r);
  // Holds the market's code; SetMarketName looks up the name by it.
  order->m_strExchange = r.strMarket;
  r.order = std::move(order);
  *pOut = std::move(r);
  return TRUE;
}

// Columns 1 to 3 read the order and are empty for a row without one; the others come from the
// row's own numbers. A column outside 0 to 7 gives an empty text.
std::string GetHKSummaryCellText(const CRuvoHKSummaryRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      // A date of 0 means none and stays blank instead of being formatted as a day.
      return row.nTradeDate == 0
                 ? std::string()
                 : CTime(static_cast<int64_t>(COrderUtil::ConvertTime(row.nTradeDate, 0)))
                       .Format("%Y/%m/%d");
    case 1:
      return row.order ? row.order->m_strMarketName : std::string();
    case 2:
      return row.order ? BuildTradeCaption(row.order.get(), 2, FALSE) : std::string();
    case 3:
      return row.order ? row.order->FormatSymbolString(1) : std::string();
    case 4:
      return SummaryQuantity(row.nQty);
    case 5:
      return FormatHKAmount(AveragePrice(row), 4);
    case 6:
      return FormatHKAmount(row.dAmount, 4);
    case 7:
      return FormatHKAmount(row.dFee, 4);
    default:
      return std::string();
  }
}

// Keys are the values behind the texts, so amounts sort by size and not by their digits: 9 comes
// before 10. Within a column the key keeps one type, also for a row without a date (0) or without
// an order (empty text).
HKFundsSortKey GetHKSummarySortKey(const CRuvoHKSummaryRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return row.nTradeDate == 0 ? 0 : static_cast<int>(COrderUtil::ConvertTime(row.nTradeDate, 0));
    case 1:
      return row.order ? row.order->m_strMarketName : std::string();
    case 2:
      // Sorts by the side's number, not by the caption shown in the cell.
      return row.nSide;
    case 3:
      return row.order ? row.order->FormatSymbolString(1) : std::string();
    case 4:
      return row.nQty;
    case 5:
      return AveragePrice(row);
    case 6:
      return row.dAmount;
    case 7:
      return row.dFee;
    default:
      return std::monostate{};
  }
}

// ---- The template record ----

// Date-time, four texts, three numbers, two texts, two numbers, date-time, two texts, date-time.
CRuvoHKSummaryRec::CRuvoHKSummaryRec() : CHKVirtualRec("tttttnnnttnntttt") {}

// Only the side column, 2, is coloured. The row number leads to the data through the view, since
// the template record has none of its own; another kind of view or a missing row leaves the
// colours alone.
void CRuvoHKSummaryRec::ColourCell(CViewTitleReport* pView, int nRow, int nColumn,
                                   CXTPReportRecordItem* pItem,
                                   XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  auto* view = dynamic_cast<CViewRuvoHKSummary*>(pView);
  const CRuvoHKSummaryRow* data = view ? view->GetRowAt(nRow) : nullptr;
  if (nColumn == 2 && pItem && data && data->order) {
    SetOrderSideColor(pItem, *data->order, 0);
    // The colour was set on the item; the metrics carry it into the drawing of this cell.
    pMetrics->clrForeground = pItem->GetTextColor();
  }
}

// ---- The view ----

CViewRuvoHKSummary::CViewRuvoHKSummary()
    : CViewRuvoHKAccountPage(kHKSummaryPage, kTitle,
                             HKAccountPageSetup{kTemplate, kMarketCombo, kFitColumn, false, true,
                                                true}) {}

CViewRuvoHKSummary::~CViewRuvoHKSummary() = default;

const ReportColumnDef* CViewRuvoHKSummary::GetPageColumns(int* pCount) const {
  *pCount = kHKSummaryColumnCount;
  return kHKSummaryColumns;
}

// With the button's right edge at 100 the hint starts at 100 + 100 + 2 * 6 = 212 and ends at 432.
// Created without WS_VISIBLE, it stays hidden until OnTradeNotice shows it.
BOOL CViewRuvoHKSummary::CreateBesideCombo(const CRect& button) {
  const int hintLeft = button.right + kHKSummaryComboWidth + 2 * kHKSummaryComboGap;
  return m_labelHint.Create(win::LoadStringText(kHintText).c_str(), WS_CHILD,
                            CRect(hintLeft, button.top, hintLeft + kHKSummaryHintWidth, button.bottom),
                            this, kHintLabel);
}

BOOL CViewRuvoHKSummary::CreateAfterHeader(const CRect& /*button*/) {
  m_tooltip.Create(this);
  return TRUE;
}

// m_markets serves twice, for the combo's offers and for the names that SetMarketName looks up, so
// it stays filled until the window is destroyed.
void CViewRuvoHKSummary::InitMarketCombo() {
  FreeMarkets();
  FillHKOfferedCombo(m_comboPage, win::LoadStringText(kAllMarkets), GetViewInfoText4(), &m_markets,
                     &m_offered);
}

void CViewRuvoHKSummary::FreeMarkets() {
  m_markets.clear();
  m_offered.clear();
}

// No entry means all markets, so each row passes; otherwise the codes must be equal.
BOOL CViewRuvoHKSummary::IsSelectedMarket(const CRuvoHKSummaryRow& row) const {
  const CMarketInfo* entry = HKSelectedOffered(m_comboPage, m_offered);
  return !entry || row.strMarket == entry->code;
}

void CViewRuvoHKSummary::SetMarketName(COrder* pOrder) const {
  if (!pOrder) return;
  // Cleared first, so a code that no market has leaves the name empty rather than keeping an
  // earlier one.
  pOrder->m_strMarketName.clear();
  for (const CMarketInfo& m : m_markets)
    if (m.code == pOrder->m_strExchange) {
      pOrder->m_strMarketName = m.name;
      return;
    }
}

void CViewRuvoHKSummary::OnInitialUpdate() {
  if (IsInitialized()) return;
  // Remembers whether the registration worked, so that it is not made twice and OnDestroy removes
  // only one that exists.
  if (!m_bRegistered && StockMgr()) m_bRegistered = StockMgr()->AddNotifyWnd(this, 1) != FALSE;
  CViewRuvoHKAccountPage::OnInitialUpdate();
  m_labelHint.SetColors(GetColor(kHKSummaryHintColor), 0);
  m_labelHint.ShowWindow(SW_HIDE);
  ClearRows();
  // Must come before the replay: ShowAnswer takes the market names from m_markets and the filter
  // from the combo.
  InitMarketCombo();
  RestoreCachedResult();
  AfterResult();
}

std::vector<HKPageParam> CViewRuvoHKSummary::MakePageParams() const {
  // The market is not sent: the page filters locally.
  return {HKPageParam::Text(""), HKPageParam::Number(1), HKPageParam::Text(""),
          HKPageParam::Text(kHKSummarySelector)};
}

BOOL CViewRuvoHKSummary::ShowAnswer() {
  // The hint goes as soon as an answer is shown, before it is parsed, so also when parsing fails.
  if (m_labelHint.m_hWnd) m_labelHint.ShowWindow(SW_HIDE);
  // An answer that does not parse leaves the grid empty, since the old rows are already gone.
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKSummaryFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    CRuvoHKSummaryRow row;
    if (ReadHKSummaryRow(*parsed[i], &row)) {
      SetMarketName(row.order.get());
      // The account is the one the request was made for, not the one now selected, which may have
      // changed since. Without a deal manager the service id is empty.
      row.order->m_strServiceID = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
      row.order->m_strAccountID = m_strRequestAccount;
      m_rows.push_back(std::move(row));
    } else {
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKSummary: row %zu of %s unreadable, skipped", i,
                       kHKSummaryPage);
    }
  }
  // The pointers are collected after the last push_back, because a growing m_rows would move the
  // rows. With another account selected nothing is listed, yet the parsed rows stay in m_rows.
  if (IsRequestAccount(GetSelectedAccount()))
    for (const CRuvoHKSummaryRow& row : m_rows)
      if (IsSelectedMarket(row)) m_shown.push_back(&row);
  ShowGridRows<CRuvoHKSummaryRec>(static_cast<int>(m_shown.size()));
  return TRUE;
}

void CViewRuvoHKSummary::ClearRows() {
  // Drops the pointers and the sort index first, as they refer to the rows cleared next.
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKSummary::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  EmptyGrid();
}

// Maps a notice to a number from 0 to 3. The general checks come first and end early: a missing
// record gives 1, an empty account combo or another service gives 0. Only then does the kind of
// notice decide, for most kinds together with whether its account is shown here.
int CViewRuvoHKSummary::ClassifyNotice(int nKind, const TRADE_NOTIFY_RECORD* pRecord, int nMask) {
  if (!pRecord) return 1;
  if (CComboBox* accounts = GetAccountCombo(); accounts && accounts->GetCount() == 0) return 0;
  CDealMgr* deals = DealMgr();
  const std::string active = deals ? deals->GetActServiceTSID() : std::string();
  if (SummaryNoticeText(pRecord->szServiceID, sizeof pRecord->szServiceID) != active) return 0;
  const std::string account = SummaryNoticeText(pRecord->szAccount, sizeof pRecord->szAccount);
  const bool held = IsAccountShown(account, pRecord->nAccType) != FALSE;
  switch (nKind) {
    case TRADE_NOTICE_STATUS:
      if (pRecord->status.nStatus == kHKSummaryStatusFlagged) return pRecord->status.nFlag ? 1 : 0;
      return pRecord->status.nStatus == kHKSummaryStatusRequery ? 1 : 0;
    case TRADE_NOTICE_MARKET: {
      // A market notice that names no account gives 1 at once; neither the shown accounts nor the
      // mask is asked.
      if (account.empty()) return 1;
      if (!held) return 0;
      // The market is two characters, read as a number: "02" gives 2.
      const int market = std::atoi(SummaryNoticeText(pRecord->market.szMarket, 2).c_str());
      const CTradeSvcSetting* setting = GetTradeSvcSetting(active);
      // Gives 1 if the service's report flags for this account type and market share a bit with
      // the mask; without settings the result is 0.
      return setting && (setting->GetReportFlags(pRecord->nAccType, market) & nMask) ? 1 : 0;
    }
    case TRADE_NOTICE_ORDERS:
    case TRADE_NOTICE_MATCHES:
      return held ? 1 : 0;
    case TRADE_NOTICE_ORDER_LIST:
      return nMask != 0 && held ? 2 : 0;
    case TRADE_NOTICE_ORDER:
      return nMask != 0 && held ? 3 : 0;
    case TRADE_NOTICE_STATE:
      return pRecord->state.nState == 1 || pRecord->state.nState == 3 ? 1 : 0;
    default:
      return 0;
  }
}

int CViewRuvoHKSummary::OnTradeNotice(int nKind, const TRADE_NOTIFY_RECORD* pRecord) {
  // The record's refresh flag (the word after its status) must be set.
  if (pRecord && pRecord->status.nFlag == 0) return 0;
  if (ClassifyNotice(nKind, pRecord, kNoticeMask) == 0) {
    PostRequery();
    return 1;
  }
  if (m_labelHint.m_hWnd) m_labelHint.ShowWindow(SW_SHOW);
  return 0;
}

const CRuvoHKSummaryRow* CViewRuvoHKSummary::GetRowAt(int nRow) const {
  return HKRangeRowAt(m_shown, m_sortIndex, nRow);
}

std::string CViewRuvoHKSummary::GetCellText(int nRow, int nColumn) const {
  const CRuvoHKSummaryRow* row = GetRowAt(nRow);
  return row ? GetHKSummaryCellText(*row, nColumn) : std::string();
}

std::string& CViewRuvoHKSummary::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  const CRuvoHKSummaryRow* row = GetRowAt(nRow);
  // A position without a row gives a single blank, so the grid does not keep the text passed in.
  strText = row ? GetHKSummaryCellText(*row, nColumn) : std::string(" ");
  return strText;
}

// Accepts 0 to 7 and turns anything else into -1, no sort column; OnSortChanged then does the
// sorting.
void CViewRuvoHKSummary::OnSortColumn(int nColumn) {
  m_nSortColumn = nColumn >= 0 && nColumn < kHKSummaryColumnCount ? nColumn : -1;
}

void CViewRuvoHKSummary::OnSortChanged() {
  // No secondary column: its key is none.
  SortShownRows(m_sortIndex, m_shown, GetHKSummarySortKey, m_nSortColumn, -1);
}

void CViewRuvoHKSummary::OnDestroy() {
  // Ends the notices before the lists are freed and the base class takes the window down. The
  // manager may already be gone, so it is checked again.
  if (m_bRegistered && StockMgr()) StockMgr()->RemoveNotifyWnd(this);
  m_bRegistered = false;
  FreeMarkets();
  CViewRuvoHKAccountPage::OnDestroy();
}

BOOL CViewRuvoHKSummary::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The notice's kind travels in wParam and a pointer to its record in lParam. Other messages go
  // to the base class.
  if (message == NXP_TRADE_NOTIFY_MESSAGE) {
    *pResult = OnTradeNotice(static_cast<int>(wParam),
                             reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam));
    return TRUE;
  }
  return CViewRuvoHKAccountPage::OnMessage(message, wParam, lParam, pResult);
}
