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
IMPLEMENT_DYNCREATE(CViewRuvoHKStockAccBalance, CViewTitleReport)

namespace {

constexpr const char* kHKBalancePageName = "eHKBankBalance";
constexpr int kHKBalanceComboWidth = 100;
constexpr int kHKBalanceComboGap = 6;

}  // namespace

// ---- The template record ----

// Two texts, then the nine amounts.
CRuvoHKStockAccBalanceRec::CRuvoHKStockAccBalanceRec() : CHKVirtualRec("ttnnnnnnnnn") {}

// ---- The view ----

CViewRuvoHKStockAccBalance::CViewRuvoHKStockAccBalance() : CViewTitleReport(kTemplate) {}

CViewRuvoHKStockAccBalance::~CViewRuvoHKStockAccBalance() = default;

void CViewRuvoHKStockAccBalance::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CViewRuvoHKStockAccBalance::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

void CViewRuvoHKStockAccBalance::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CViewRuvoHKStockAccBalance::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The currency combo stands where the query button was; the button moves right of it.
  if (!CreateComboAtQueryButton(m_comboCurrency, kCurrencyCombo, kHKBalanceComboWidth,
                                kHKBalanceComboGap))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), HKBalanceColumns(), kHKBalanceColumnCount)) return -1;
  SetupColumns(m_pGrid.get());
  return 0;
}

void CViewRuvoHKStockAccBalance::LoadCurrencyEntries() {
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  if (tsid.empty()) return;
  // The service's extra markets, then its supported ones.
  std::vector<CMarketInfo> markets, supported;
  deals->GetExtraMarket(tsid, markets);
  deals->GetSupportMarket(tsid, supported);
  markets.insert(markets.end(), supported.begin(), supported.end());
  m_codes = SplitHKCurrencyCodes(GetViewInfoText4());
  m_offered = MatchHKCurrencyEntries(m_codes, markets);
}

void CViewRuvoHKStockAccBalance::FreeCurrencyEntries() {
  m_offered.clear();
  m_codes.clear();
}

void CViewRuvoHKStockAccBalance::InitCurrencyCombo() {
  FreeCurrencyEntries();
  if (!m_comboCurrency.m_hWnd) return;
  m_comboCurrency.ResetContent();
  // Item data 0 is the all-currencies entry, n the n-th offered currency.
  m_comboCurrency.SetItemData(
      m_comboCurrency.AddString(win::LoadStringText(kAllCurrencies).c_str()), 0);
  LoadCurrencyEntries();
  for (std::size_t i = 0; i < m_offered.size(); ++i)
    m_comboCurrency.SetItemData(m_comboCurrency.AddString(m_offered[i].name.c_str()),
                                static_cast<DWORD_PTR>(i + 1));
  m_comboCurrency.SetCurSel(0);
}

std::string CViewRuvoHKStockAccBalance::GetSelectedCurrency() const {
  if (!m_comboCurrency.m_hWnd) return std::string();
  const int sel = m_comboCurrency.GetCurSel();
  const auto data = sel >= 0 ? static_cast<std::size_t>(m_comboCurrency.GetItemData(sel)) : 0;
  return data >= 1 && data <= m_offered.size() ? m_offered[data - 1].code : std::string();
}

void CViewRuvoHKStockAccBalance::GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) {
  const int sel = m_comboCurrency.m_hWnd ? m_comboCurrency.GetCurSel() : 0;
  settings.emplace_back(kHKBalanceTradeColumn, sel > 0 ? TRUE : FALSE);
}

void CViewRuvoHKStockAccBalance::OnInitialUpdate() {
  if (IsInitialized()) return;
  CViewTitleReport::OnInitialUpdate();
  ClearRows();
  InitCurrencyCombo();
  RestoreCachedResult();
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  AfterResult();
}

void CViewRuvoHKStockAccBalance::OnTradeServiceChanged(const std::string& strServiceId,
                                                       BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) ClearRows();
  ResetGrid();
}

BOOL CViewRuvoHKStockAccBalance::OnQuery() {
  if (!IsQueryButtonEnabled()) return FALSE;
  m_strRequestCurrency = GetSelectedCurrency();
  return StartUserQuery();
}

BOOL CViewRuvoHKStockAccBalance::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request =
      MakeHKPageRequest(object, kHKBalancePageName, {HKPageParam::Text(m_strRequestCurrency)});
  std::string account;
  const BOOL sent = request && SendSelectedAccountRequest(object, request, &account);
  if (sent) m_strRequestAccount = account;
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoHKStockAccBalance::OnRequestResult(ITSResult* pResult) {
  ClearRows();
  if (!pResult) return FALSE;
  const char* answer = pResult->GetAnswer();
  m_strAnswer = answer ? answer : "";
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowAnswer();
}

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
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (account && !m_strRequestAccount.empty() && HKAccountIdText(account) == m_strRequestAccount &&
      IsRequestCurrency())
    for (const CRuvoHKStockAccBalanceRow& row : m_rows) m_shown.push_back(&row);
  if (IsQueryLog()) ShowNoDataMessage(static_cast<int>(m_shown.size()));
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(new CRuvoHKStockAccBalanceRec, static_cast<int>(m_shown.size()));
    grid->Populate();
    grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
    grid->RedrawControl();
  }
  return TRUE;
}

BOOL CViewRuvoHKStockAccBalance::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  LayoutGridToBottom(rc.Width(), rc.Height());
  return TRUE;
}

void CViewRuvoHKStockAccBalance::OnCurrencyChanged() {
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
  // The kept answer again, shown only under the currency it was asked for; no message.
  const int log = IsQueryLog() ? 1 : 0;
  SetQueryLog(0);
  ShowAnswer();
  SetQueryLog(log);
  AfterResult();
}

void CViewRuvoHKStockAccBalance::ClearRows() {
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKStockAccBalance::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

BOOL CViewRuvoHKStockAccBalance::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount = HKAccountIdText(account);
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoHKStockAccBalance::RestoreCachedResult() {
  return ReplayOnlyCachedResult([this](const CResultCache& entry) {
    // The currency is not kept: the replayed rows show under all currencies.
    if (m_comboCurrency.m_hWnd) m_comboCurrency.SetCurSel(0);
    m_strRequestCurrency.clear();
    m_strRequestAccount = entry.strAccount;
  });
}

const CRuvoHKStockAccBalanceRow* CViewRuvoHKStockAccBalance::GetRowAt(int nRow) const {
  if (nRow < 0) return nullptr;
  int position = nRow;
  if (nRow < static_cast<int>(m_sortIndex.size()))
    position = m_sortIndex[static_cast<std::size_t>(nRow)].nRow;
  if (position < 0 || position >= static_cast<int>(m_shown.size())) return nullptr;
  return m_shown[static_cast<std::size_t>(position)];
}

std::string CViewRuvoHKStockAccBalance::GetCellText(int nRow, int nColumn) const {
  const CRuvoHKStockAccBalanceRow* row = GetRowAt(nRow);
  return row ? HKBalanceCellText(*row, nColumn) : std::string();
}

std::string& CViewRuvoHKStockAccBalance::GetVirtualCellText(std::string& strText, int nRow,
                                                            int nColumn) {
  const CRuvoHKStockAccBalanceRow* row = GetRowAt(nRow);
  strText = row ? HKBalanceCellText(*row, nColumn) : std::string(" ");
  return strText;
}

void CViewRuvoHKStockAccBalance::OnSortColumn(int nColumn) {
  m_nSortColumn = nColumn >= 0 && nColumn < kHKBalanceColumnCount ? nColumn : -1;
}

void CViewRuvoHKStockAccBalance::OnSortChanged() {
  m_sortIndex.clear();
  m_sortIndex.reserve(m_shown.size());
  for (int i = 0; i < static_cast<int>(m_shown.size()); ++i)
    m_sortIndex.push_back(
        {i, HKBalanceSortKey(*m_shown[static_cast<std::size_t>(i)], m_nSortColumn), {}});
  CQotReportCtrl* grid = GetGrid();
  SortHKFundsEntries(m_sortIndex, grid ? GetReportSortDirection(grid->GetReportHeader()) : 0);
  if (grid && grid->m_hWnd) grid->RedrawControl();
}

void CViewRuvoHKStockAccBalance::FitGrid() {
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
}

void CViewRuvoHKStockAccBalance::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGridToBottom(cx, cy);
  FitGrid();
}

void CViewRuvoHKStockAccBalance::OnDestroy() {
  ClearRows();
  FreeCurrencyEntries();
  if (m_comboCurrency.m_hWnd) m_comboCurrency.ResetContent();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoHKStockAccBalance::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kCurrencyCombo) {
    OnCurrencyChanged();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    OnCurrencyChanged();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKStockAccBalance::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    OnSortChanged();
    *pResult = 0;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoHKStockAccBalance::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  if (message == QOM_GRID_HEADER_CLICK) {
    const auto* column = reinterpret_cast<CXTPReportColumn*>(wParam);
    if (column && column->IsSortable()) OnSortColumn(column->GetItemIndex());
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
