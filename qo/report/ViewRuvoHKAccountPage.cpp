#include "qo/report/ViewRuvoHKAccountPage.h"

#include <algorithm>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKStockAccBalanceRules.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"

IMPLEMENT_DYNAMIC(CViewRuvoHKAccountPage, CViewTitleReport)

namespace {

constexpr int kHKAccountComboWidth = 100;
constexpr int kHKAccountComboGap = 6;

std::string HKAccountPageAccountText(const NXP_ACCOUNT_RECORD* pAccount) {
  return std::string(pAccount->szAccount, strnlen(pAccount->szAccount, sizeof pAccount->szAccount));
}

}  // namespace

void SortHKFundsEntries(std::vector<HKFundsSortEntry>& entries, int nDirection) {
  auto less = [](const HKFundsSortEntry& a, const HKFundsSortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    return a.secondary < b.secondary;
  };
  if (nDirection > 0)
    std::sort(entries.begin(), entries.end(), less);
  else if (nDirection < 0)
    std::sort(entries.begin(), entries.end(),
              [&less](const HKFundsSortEntry& a, const HKFundsSortEntry& b) { return less(b, a); });
  else
    entries.clear();
}

void FillHKOfferedCombo(CComboBox& combo, const std::string& strAllText,
                        const std::string& strCodes, std::vector<CMarketInfo>* pMarkets,
                        std::vector<CMarketInfo>* pOffered) {
  pMarkets->clear();
  pOffered->clear();
  if (!combo.m_hWnd) return;
  combo.ResetContent();
  combo.SetItemData(combo.AddString(strAllText.c_str()), 0);
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  if (!tsid.empty()) {
    std::vector<CMarketInfo> supported;
    deals->GetExtraMarket(tsid, *pMarkets);
    deals->GetSupportMarket(tsid, supported);
    pMarkets->insert(pMarkets->end(), supported.begin(), supported.end());
    *pOffered = MatchHKCurrencyEntries(SplitHKCurrencyCodes(strCodes), *pMarkets);
    for (std::size_t i = 0; i < pOffered->size(); ++i)
      combo.SetItemData(combo.AddString((*pOffered)[i].name.c_str()),
                        static_cast<DWORD_PTR>(i + 1));
  }
  combo.SetCurSel(0);
}

const CMarketInfo* HKSelectedOffered(const CComboBox& combo,
                                     const std::vector<CMarketInfo>& offered) {
  if (!combo.m_hWnd) return nullptr;
  const int sel = combo.GetCurSel();
  const auto data = sel >= 0 ? static_cast<std::size_t>(combo.GetItemData(sel)) : 0;
  return data >= 1 && data <= offered.size() ? &offered[data - 1] : nullptr;
}

CViewRuvoHKAccountPage::CViewRuvoHKAccountPage(const char* pszPage, UINT nTitle,
                                               const HKAccountPageSetup& setup)
    : CViewTitleReport(setup.nTemplate), m_pszPage(pszPage), m_nTitle(nTitle), m_setup(setup) {}

void CViewRuvoHKAccountPage::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(m_nTitle);
}

bool CViewRuvoHKAccountPage::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

void CViewRuvoHKAccountPage::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CViewRuvoHKAccountPage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  const DWORD title = VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY |
                      (m_setup.bDates ? VIEW_TITLE_DATES : 0);
  if (!CreateTitleControls(title, kQueryId)) return -1;
  // The page's combo stands where the query button was; the button moves right of it.
  CRect button;
  if (!CreateComboAtQueryButton(m_comboPage, m_setup.nCombo, kHKAccountComboWidth,
                                kHKAccountComboGap, &button) ||
      !CreateBesideCombo(button))
    return -1;
  CreateGridPlace(GetTitleBottom());
  int count = 0;
  const ReportColumnDef* columns = GetPageColumns(&count);
  if (!BuildReportColumns(m_pGrid.get(), columns, count)) return -1;
  SetupColumns(m_pGrid.get());
  if (!SetupPageHeader(columns, count) || !CreateAfterHeader(button)) return -1;
  return 0;
}

void CViewRuvoHKAccountPage::OnTradeServiceChanged(const std::string& strServiceId,
                                                   BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // The kept answer stays for the next account change; the grid is empty either way.
  if (!bConnected) ClearRows();
  ResetGrid();
}

BOOL CViewRuvoHKAccountPage::OnQuery() {
  if (!IsQueryButtonEnabled()) return FALSE;
  return StartUserQuery();
}

BOOL CViewRuvoHKAccountPage::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = MakeHKPageRequest(object, m_pszPage, MakePageParams());
  std::string account;
  const BOOL sent = request && SendSelectedAccountRequest(object, request, &account);
  if (sent) m_strRequestAccount = account;
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoHKAccountPage::OnRequestResult(ITSResult* pResult) {
  ClearRows();
  if (!pResult) return FALSE;
  const char* answer = pResult->GetAnswer();
  m_strAnswer = answer ? answer : "";
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowAnswer();
}

void CViewRuvoHKAccountPage::ShowKeptAnswer() {
  const int log = IsQueryLog() ? 1 : 0;
  SetQueryLog(0);
  ShowAnswer();
  SetQueryLog(log);
  AfterResult();
}

BOOL CViewRuvoHKAccountPage::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CViewRuvoHKAccountPage::IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strRequestAccount.empty() &&
         HKAccountPageAccountText(pAccount) == m_strRequestAccount;
}

BOOL CViewRuvoHKAccountPage::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount = HKAccountPageAccountText(account);
  KeepPageValues(entry);
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoHKAccountPage::RestoreCachedResult() {
  const std::vector<CResultCache*> kept = FindCachedResults(GetRuntimeClass()->m_lpszClassName);
  if (kept.empty() || (m_setup.bSingleKept && kept.size() != 1)) return FALSE;
  CResultCache* entry = kept[0];
  ITSResult* result = RemakeAnswer(*entry);
  if (!result) return FALSE;
  BOOL shown = FALSE;
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    if (m_setup.bRestoreFirstEntry && m_comboPage.m_hWnd) m_comboPage.SetCurSel(0);
    OnRestoreEntry(*entry);
    m_strRequestAccount = entry->strAccount;
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

void CViewRuvoHKAccountPage::PopulateGrid(CXTPReportRecord* pRecord, int nCount) {
  CQotReportCtrl* grid = GetGrid();
  grid->SetVirtualMode(pRecord, nCount);
  grid->Populate();
  grid->FitColumns(TRUE, m_setup.nFitColumn, kFitMinWidth);
  grid->RedrawControl();
}

void CViewRuvoHKAccountPage::EmptyGrid() {
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

void CViewRuvoHKAccountPage::SortByHeader(std::vector<HKFundsSortEntry>& index) {
  CQotReportCtrl* grid = GetGrid();
  SortHKFundsEntries(index, grid ? GetReportSortDirection(grid->GetReportHeader()) : 0);
  if (grid && grid->m_hWnd) grid->RedrawControl();
}

void CViewRuvoHKAccountPage::Layout(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CViewRuvoHKAccountPage::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, m_setup.nFitColumn, kFitMinWidth);
}

void CViewRuvoHKAccountPage::OnDestroy() {
  ClearRows();
  if (m_comboPage.m_hWnd) m_comboPage.ResetContent();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoHKAccountPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == m_setup.nCombo) {
    OnPageComboChanged();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    OnAccountChanged();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKAccountPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    OnSortChanged();
    *pResult = 0;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoHKAccountPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* pResult) {
  if (message == QOM_GRID_HEADER_CLICK) {
    const auto* column = reinterpret_cast<CXTPReportColumn*>(wParam);
    if (column && column->IsSortable()) OnSortColumn(column->GetItemIndex());
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
