#include "qo/report/ViewRuvoHKRangePage.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportControl.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewRuvoHKRangePage, CViewTitleReport)

namespace {

constexpr UINT kHKRangeMarketLabel = 650;
constexpr int kHKRangeComboWidth = 100;
constexpr int kHKRangeComboGap = 6;

std::string HKRangeAccountText(const NXP_ACCOUNT_RECORD* pAccount) {
  return std::string(pAccount->szAccount, strnlen(pAccount->szAccount, sizeof pAccount->szAccount));
}

}  // namespace

CViewRuvoHKRangePage::CViewRuvoHKRangePage(const char* pszPage, UINT nTitle)
    : CViewRuvoHKRangePage(pszPage, nTitle, HKRangePageSetup{}) {}

CViewRuvoHKRangePage::CViewRuvoHKRangePage(const char* pszPage, UINT nTitle,
                                           const HKRangePageSetup& setup)
    : CViewTitleReport(setup.nTemplate), m_pszPage(pszPage), m_nTitle(nTitle), m_setup(setup) {}

void CViewRuvoHKRangePage::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(m_nTitle);
}

bool CViewRuvoHKRangePage::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

void CViewRuvoHKRangePage::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CViewRuvoHKRangePage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The market combo stands where the query button was; the button moves right of it.
  const CRect button = ShiftQueryButtonRight(kHKRangeComboWidth + kHKRangeComboGap);
  if (!m_labelMarket.Create("", WS_CHILD,
                            CRect(button.left, button.top, button.left, button.bottom), this,
                            kHKRangeMarketLabel) ||
      !m_comboMarket.Create(
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
          CRect(button.left, button.top, button.left + kHKRangeComboWidth, button.top + 200), this,
          kMarketCombo))
    return -1;
  CreateGridPlace(GetTitleBottom());
  int count = 0;
  const ReportColumnDef* columns = GetPageColumns(&count);
  if (!BuildReportColumns(m_pGrid.get(), columns, count)) return -1;
  SetupColumns(m_pGrid.get());
  if (!SetupPageHeader(columns, count)) return -1;
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  return 0;
}

void CViewRuvoHKRangePage::OnInitialUpdate() {
  if (IsInitialized()) return;
  CViewTitleReport::OnInitialUpdate();
  ClearRows();
  SetPickersToToday();
  FillPageCombo();
  OnPageInit();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  RestoreCachedResult();
}

void CViewRuvoHKRangePage::FillPageCombo() {
  // The view's markets: the codes of its setting that the service knows.
  FillHKMarketCombo(m_comboMarket, GetViewInfoText4(), m_markets, m_marketCodes);
}

void CViewRuvoHKRangePage::OnTradeServiceChanged(const std::string& strServiceId,
                                                 BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) ClearRows();
  ResetGrid();
}

std::string CViewRuvoHKRangePage::SelectedMarket() const {
  return HKSelectedMarket(m_comboMarket, m_marketCodes);
}

BOOL CViewRuvoHKRangePage::OnQuery() {
  if (!IsQueryButtonEnabled() || !CheckDateRange(m_setup.bLimitSpan ? TRUE : FALSE)) return FALSE;
  return StartUserQuery();
}

BOOL CViewRuvoHKRangePage::MakeRequest() {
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

BOOL CViewRuvoHKRangePage::OnRequestResult(ITSResult* pResult) {
  ClearRows();
  if (!pResult) return FALSE;
  const char* answer = pResult->GetAnswer();
  m_strAnswer = answer ? answer : "";
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowAnswer();
}

void CViewRuvoHKRangePage::ShowKeptAnswer() {
  const int log = IsQueryLog() ? 1 : 0;
  SetQueryLog(0);
  ShowAnswer();
  SetQueryLog(log);
  AfterResult();
}

BOOL CViewRuvoHKRangePage::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CViewRuvoHKRangePage::IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strRequestAccount.empty() &&
         HKRangeAccountText(pAccount) == m_strRequestAccount;
}

BOOL CViewRuvoHKRangePage::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount = HKRangeAccountText(account);
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  if (const int choice = GetCacheChoice(); choice >= 0) entry->nChoice = choice;
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoHKRangePage::RestoreCachedResult() {
  const std::vector<CResultCache*> kept = FindCachedResults(GetRuntimeClass()->m_lpszClassName);
  if (kept.empty() || (m_setup.bSingleKept && kept.size() != 1)) return FALSE;
  CResultCache* entry = kept[0];
  ITSResult* result = RemakeAnswer(*entry);
  if (!result) return FALSE;
  BOOL shown = FALSE;
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    // The kept answer shows on all markets.
    if (m_setup.bRestoreAllMarkets && m_comboMarket.m_hWnd) m_comboMarket.SetCurSel(0);
    OnRestoreEntry(*entry);
    SetPickerDate(TRUE, &entry->stFrom);
    SetPickerDate(FALSE, &entry->stTo);
    m_strRequestAccount = entry->strAccount;
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

void CViewRuvoHKRangePage::PopulateGrid(CXTPReportRecord* pRecord, int nCount) {
  CQotReportCtrl* grid = GetGrid();
  grid->SetVirtualMode(pRecord, nCount);
  grid->Populate();
  grid->FitColumns(TRUE, m_setup.nFitColumn, kFitMinWidth);
  grid->RedrawControl();
}

void CViewRuvoHKRangePage::EmptyGrid() {
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

void CViewRuvoHKRangePage::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy);
  if (CXTButton* query = GetQueryButton(); query && query->m_hWnd)
    PlaceViewExportButton(this, m_btnExport, *query);
}

void CViewRuvoHKRangePage::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, m_setup.nFitColumn, kFitMinWidth);
}

void CViewRuvoHKRangePage::OnDestroy() {
  ClearRows();
  m_markets.clear();
  m_marketCodes.clear();
  if (m_comboMarket.m_hWnd) m_comboMarket.ResetContent();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoHKRangePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kMarketCombo) {
    OnPageComboChanged();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    ShowKeptAnswer();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}
