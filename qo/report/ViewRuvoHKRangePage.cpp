#include "qo/report/ViewRuvoHKRangePage.h"

#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewRuvoHKRangePage, CViewRuvoHKAccountPage)

namespace {

constexpr UINT kHKRangeMarketLabel = 650;

HKAccountPageSetup HKRangeAccountSetup(const HKRangePageSetup& setup) {
  HKAccountPageSetup account;
  account.nTemplate = setup.nTemplate;
  account.nCombo = CViewRuvoHKRangePage::kMarketCombo;
  account.nFitColumn = setup.nFitColumn;
  account.bDates = true;
  account.bSingleKept = setup.bSingleKept;
  account.bRestoreFirstEntry = setup.bRestoreAllMarkets;
  return account;
}

}  // namespace

CViewRuvoHKRangePage::CViewRuvoHKRangePage(const char* pszPage, UINT nTitle)
    : CViewRuvoHKRangePage(pszPage, nTitle, HKRangePageSetup{}) {}

CViewRuvoHKRangePage::CViewRuvoHKRangePage(const char* pszPage, UINT nTitle,
                                           const HKRangePageSetup& setup)
    : CViewRuvoHKAccountPage(pszPage, nTitle, HKRangeAccountSetup(setup)), m_setup(setup) {}

BOOL CViewRuvoHKRangePage::CreateBesideCombo(const CRect& button) {
  return m_labelMarket.Create("", WS_CHILD,
                              CRect(button.left, button.top, button.left, button.bottom), this,
                              kHKRangeMarketLabel);
}

BOOL CViewRuvoHKRangePage::CreateAfterHeader(const CRect& button) {
  return CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top);
}

void CViewRuvoHKRangePage::OnInitialUpdate() {
  if (IsInitialized()) return;
  CViewRuvoHKAccountPage::OnInitialUpdate();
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
  FillHKMarketCombo(m_comboPage, GetViewInfoText4(), m_markets, m_marketCodes);
}

std::string CViewRuvoHKRangePage::SelectedMarket() const {
  return HKSelectedMarket(m_comboPage, m_marketCodes);
}

BOOL CViewRuvoHKRangePage::OnQuery() {
  if (!IsQueryButtonEnabled() || !CheckDateRange(m_setup.bLimitSpan ? TRUE : FALSE)) return FALSE;
  return StartUserQuery();
}

void CViewRuvoHKRangePage::KeepPageValues(CResultCache* pEntry) {
  GetPickerTime(TRUE, &pEntry->stFrom);
  GetPickerTime(FALSE, &pEntry->stTo);
  if (const int choice = GetCacheChoice(); choice >= 0) pEntry->nChoice = choice;
}

void CViewRuvoHKRangePage::OnRestoreEntry(const CResultCache& entry) {
  SetPickerDate(TRUE, &entry.stFrom);
  SetPickerDate(FALSE, &entry.stTo);
}

void CViewRuvoHKRangePage::Layout(int cx, int cy) {
  CViewRuvoHKAccountPage::Layout(cx, cy);
  if (CXTButton* query = GetQueryButton(); query && query->m_hWnd)
    PlaceViewExportButton(this, m_btnExport, *query);
}

void CViewRuvoHKRangePage::OnDestroy() {
  m_markets.clear();
  m_marketCodes.clear();
  CViewRuvoHKAccountPage::OnDestroy();
}

BOOL CViewRuvoHKRangePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  return CViewRuvoHKAccountPage::OnCommand(wParam, lParam);
}
