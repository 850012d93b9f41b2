/*
 * Turns the broker's kept XML answer into balance rows and feeds them to a virtual grid that asks
 * for its cell texts one at a time. A query stores the chosen currency first, the request
 * parameters read that stored value, and the answer is parsed into owned rows. A second list
 * points at the rows to show, and a sort index orders that list without moving the rows. Changing
 * the currency or the account sends nothing: the kept answer is parsed again and shown or
 * withheld.
 */
#include "qo/report/ViewRuvoHKStockAccBalance.h"

#include <cstring>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoHKStockAccBalanceRec, CHKVirtualRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKStockAccBalance, CViewRuvoHKAccountPage)

namespace {

constexpr const char* kHKBalancePageName = "eHKBankBalance";

}  // namespace

// ---- The template record ----

// Two texts, then the nine amounts.
CRuvoHKStockAccBalanceRec::CRuvoHKStockAccBalanceRec() : CHKVirtualRec("ttnnnnnnnnn") {}

// ---- The view ----

CViewRuvoHKStockAccBalance::CViewRuvoHKStockAccBalance()
    : CViewRuvoHKAccountPage(kHKBalancePageName, kTitle,
                             HKAccountPageSetup{kTemplate, kCurrencyCombo, kFitColumn, false, true,
                                                true}) {}

CViewRuvoHKStockAccBalance::~CViewRuvoHKStockAccBalance() = default;

const ReportColumnDef* CViewRuvoHKStockAccBalance::GetPageColumns(int* pCount) const {
  *pCount = kHKBalanceColumnCount;
  return HKBalanceColumns();
}

void CViewRuvoHKStockAccBalance::FreeCurrencyEntries() {
  m_markets.clear();
  m_offered.clear();
}

// Empties both lists before filling them, so a repeated call starts from nothing. The combo's
// entries and m_offered must stay in step, because GetSelectedCurrency turns the selection into a
// code through that list.
void CViewRuvoHKStockAccBalance::InitCurrencyCombo() {
  FreeCurrencyEntries();
  FillHKOfferedCombo(m_comboPage, win::LoadStringText(kAllCurrencies), GetViewInfoText4(),
                     &m_markets, &m_offered);
}

std::string CViewRuvoHKStockAccBalance::GetSelectedCurrency() const {
  const CMarketInfo* entry = HKSelectedOffered(m_comboPage, m_offered);
  return entry ? entry->code : std::string();
}

// Position 0 is the entry for all currencies, so only a later position shows the trade column:
// selection 2 gives TRUE, while 0, no selection (-1) or a combo without a window gives FALSE.
void CViewRuvoHKStockAccBalance::GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) {
  const int sel = m_comboPage.m_hWnd ? m_comboPage.GetCurSel() : 0;
  settings.emplace_back(kHKBalanceTradeColumn, sel > 0 ? TRUE : FALSE);
}

void CViewRuvoHKStockAccBalance::OnInitialUpdate() {
  if (IsInitialized()) return;
  CViewRuvoHKAccountPage::OnInitialUpdate();
  ClearRows();
  // The combo is filled before the replay, since ShowAnswer compares its selection with the
  // currency of the request.
  InitCurrencyCombo();
  RestoreCachedResult();
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  AfterResult();
}

std::vector<HKPageParam> CViewRuvoHKStockAccBalance::MakePageParams() const {
  return {HKPageParam::Text(m_strRequestCurrency)};
}

BOOL CViewRuvoHKStockAccBalance::OnQuery() {
  if (!IsQueryButtonEnabled()) return FALSE;
  // Stored before the query starts because MakePageParams reads it, and kept afterwards so that
  // IsRequestCurrency can tell whether the answer still fits the combo.
  m_strRequestCurrency = GetSelectedCurrency();
  return StartUserQuery();
}

// The old rows go first, so an answer that does not parse leaves an empty grid. An unreadable row
// is logged with its position in the answer and skipped; the others still show.
BOOL CViewRuvoHKStockAccBalance::ShowAnswer() {
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, HKBalanceFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    CRuvoHKStockAccBalanceRow row;
    if (MakeHKBalanceRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKStockAccBalance: row %zu of %s unreadable, skipped",
                       i, kHKBalancePageName);
  }
  // Pointers are taken only now that m_rows is complete, because a growing vector would move the
  // rows under them. When the account or the currency differs, the grid gets zero rows and the
  // result is still TRUE.
  if (IsRequestAccount(GetSelectedAccount()) && IsRequestCurrency())
    for (const CRuvoHKStockAccBalanceRow& row : m_rows) m_shown.push_back(&row);
  ShowGridRows<CRuvoHKStockAccBalanceRec>(static_cast<int>(m_shown.size()));
  return TRUE;
}

void CViewRuvoHKStockAccBalance::OnCurrencyChanged() {
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  // The kept answer again, shown only under the currency it was asked for; no message.
  ShowKeptAnswer();
}

// The pointers in m_shown go before the rows they point into.
void CViewRuvoHKStockAccBalance::ClearRows() {
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKStockAccBalance::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  EmptyGrid();
}

const CRuvoHKStockAccBalanceRow* CViewRuvoHKStockAccBalance::GetRowAt(int nRow) const {
  return HKRangeRowAt(m_shown, m_sortIndex, nRow);
}

std::string CViewRuvoHKStockAccBalance::GetCellText(int nRow, int nColumn) const {
  const CRuvoHKStockAccBalanceRow* row = GetRowAt(nRow);
  return row ? HKBalanceCellText(*row, nColumn) : std::string();
}

std::string& CViewRuvoHKStockAccBalance::GetVirtualCellText(std::string& strText, int nRow,
                                                            int nColumn) {
  const CRuvoHKStockAccBalanceRow* row = GetRowAt(nRow);
  // A position without a row gives a single blank here, whereas GetCellText gives an empty text.
  strText = row ? HKBalanceCellText(*row, nColumn) : std::string(" ");
  return strText;
}

// Only records the column; the sorting happens in OnSortChanged. Anything outside 0 to 10 becomes
// -1, no sort column.
void CViewRuvoHKStockAccBalance::OnSortColumn(int nColumn) {
  m_nSortColumn = nColumn >= 0 && nColumn < kHKBalanceColumnCount ? nColumn : -1;
}

void CViewRuvoHKStockAccBalance::OnSortChanged() {
  // No secondary column: its key is none.
  SortShownRows(m_sortIndex, m_shown, HKBalanceSortKey, m_nSortColumn, -1);
}

void CViewRuvoHKStockAccBalance::OnDestroy() {
  FreeCurrencyEntries();
  CViewRuvoHKAccountPage::OnDestroy();
}
