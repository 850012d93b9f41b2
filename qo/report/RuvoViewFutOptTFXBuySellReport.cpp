#include "qo/report/RuvoViewFutOptTFXBuySellReport.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CRuvoViewFutOptTFXBuySellReport, CViewTitleBase)

CRuvoViewFutOptTFXBuySellReport::CRuvoViewFutOptTFXBuySellReport() : CViewTitleBase(kTemplate) {}

CRuvoViewFutOptTFXBuySellReport::~CRuvoViewFutOptTFXBuySellReport() { ReleaseResult(); }

void CRuvoViewFutOptTFXBuySellReport::ReleaseResult() {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

void CRuvoViewFutOptTFXBuySellReport::SetViewType(int nViewType) {
  CViewTitleBase::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CRuvoViewFutOptTFXBuySellReport::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

void CRuvoViewFutOptTFXBuySellReport::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CRuvoViewFutOptTFXBuySellReport::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The report is of one day: the second picker is not offered.
  if (CDateTimeCtrl* to = GetPicker(FALSE)) to->ShowWindow(SW_HIDE);
  if (!CreateHtmlBelowTitle(m_wndHtml, kHtmlId)) return -1;
  return 0;
}

void CRuvoViewFutOptTFXBuySellReport::OnInitialUpdate() {
  // Shown again, the page keeps what it shows and asks nothing.
  if (IsInitialized()) return;
  CViewTitleBase::OnInitialUpdate();
  Layout();
}

void CRuvoViewFutOptTFXBuySellReport::OnTradeServiceChanged(const std::string& strServiceId,
                                                            BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  // The page keeps its content; only the answer behind it goes.
  if (!bConnected) ReleaseResult();
}

void CRuvoViewFutOptTFXBuySellReport::OnPaintView() { PaintBackdropAbove(&m_wndHtml); }

NXP_TFX_QueryReport2_INFO CRuvoViewFutOptTFXBuySellReport::MakeQueryInfo() const {
  NXP_TFX_QueryReport2_INFO info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = info.nFromDate;
  return info;
}

BOOL CRuvoViewFutOptTFXBuySellReport::RunUserQuery() {
  if (!IsQueryButtonEnabled()) return FALSE;
  SYSTEMTIME day{};
  if (!GetPickerSystemTime(&day, TRUE) || !CheckFromDateLimit(day)) return FALSE;
  return StartUserQuery();
}

BOOL CRuvoViewFutOptTFXBuySellReport::MakeRequest() {
  CDealMgr* deals = DealMgr();
  const NXP_TFX_QueryReport2_INFO info = MakeQueryInfo();
  return SendAccountQuery(
      deals ? deals->GetTSObject() : nullptr,
      [&info](ITSObject* object, ITSRequest** request) {
        return NXPRequest_TFXQueryReport2(object, request, &info);
      },
      &m_strRequestAccount);
}

BOOL CRuvoViewFutOptTFXBuySellReport::OnRequestResult(ITSResult* pResult) {
  ReleaseResult();
  if (!pResult || !NXPResult_TFXQueryReport2(pResult, &m_pResult) || !m_pResult) {
    m_pResult = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  ShowReport();
  return TRUE;
}

BOOL CRuvoViewFutOptTFXBuySellReport::ShowReport() {
  const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount();
  if (!m_pResult || !selected) return FALSE;
  if (std::string(selected->szAccount, strnlen(selected->szAccount, sizeof selected->szAccount)) !=
      m_strRequestAccount)
    return FALSE;
  const NXP_TFX_QueryReport2_REC* record = m_pResult->GetRecord(0);
  if (record && record->pszHtml)
    m_strShown = record->pszHtml;
  else
    m_strShown = "<html><body>" + win::LoadStringText(kNoReportText) + "</body></html>";
  if (m_wndHtml.m_hWnd) m_wndHtml.SetHTML(m_strShown);
  return TRUE;
}

BOOL CRuvoViewFutOptTFXBuySellReport::AfterResult() {
  Layout();
  return TRUE;
}

void CRuvoViewFutOptTFXBuySellReport::Layout() { PlaceBelowTitle(m_wndHtml); }

void CRuvoViewFutOptTFXBuySellReport::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
}

void CRuvoViewFutOptTFXBuySellReport::OnDestroy() {
  CViewTitleBase::OnDestroy();
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

BOOL CRuvoViewFutOptTFXBuySellReport::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    RunUserQuery();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewTitleBase::OnCommand(wParam, lParam);
    ShowReport();
    AfterResult();
    return handled;
  }
  return CViewTitleBase::OnCommand(wParam, lParam);
}
