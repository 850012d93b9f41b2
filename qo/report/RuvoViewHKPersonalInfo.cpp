#include "qo/report/RuvoViewHKPersonalInfo.h"

#include <cstring>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"

IMPLEMENT_DYNCREATE(CRuvoViewHKPersonalInfo, CViewTitleBase)

namespace {

constexpr const char* kHKInfoOpen = "<Info><Data><![CDATA[";
constexpr const char* kHKInfoClose = "]]></Data></Info>";

void RemoveEvery(std::string& text, const std::string& part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

}  // namespace

std::string HKPersonalInfoHtml(const std::string& answer) {
  std::string html = answer;
  RemoveEvery(html, kHKInfoOpen);
  RemoveEvery(html, kHKInfoClose);
  if (!html.empty() && html.front() == '?') html.erase(0, 1);
  return html;
}

CRuvoViewHKPersonalInfo::CRuvoViewHKPersonalInfo() : CViewTitleBase(kTemplate) {}

CRuvoViewHKPersonalInfo::~CRuvoViewHKPersonalInfo() = default;

int CRuvoViewHKPersonalInfo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  if (!CreateHtmlBelowTitle(m_wndHtml, kHtmlId)) return -1;
  return 0;
}

void CRuvoViewHKPersonalInfo::OnInitialUpdate() {
  // There is no last result to show again.
  if (m_bInitialized) return;
  CViewTitleBase::OnInitialUpdate();
  Layout();
}

void CRuvoViewHKPersonalInfo::OnTradeServiceChanged(const std::string& strServiceId,
                                                    BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) ShowHtml(std::string());
}

void CRuvoViewHKPersonalInfo::OnPaintView() { PaintBackdropAbove(&m_wndHtml); }

void CRuvoViewHKPersonalInfo::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CRuvoViewHKPersonalInfo::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

BOOL CRuvoViewHKPersonalInfo::MakeRequest() {
  ITSObject* object = DealMgr() ? DealMgr()->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = MakeHKPageRequest(object, kPageName, {});
  const BOOL sent = request && SendSelectedAccountRequest(object, request, &m_strRequestAccount);
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CRuvoViewHKPersonalInfo::OnRequestResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const char* answer = pResult->GetAnswer();
  m_strAnswer = answer ? answer : "";
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount();
  // An answer for another account than the one chosen leaves the page as it was.
  if (!selected ||
      std::string(selected->szAccount, strnlen(selected->szAccount, sizeof selected->szAccount)) !=
          m_strRequestAccount)
    return FALSE;
  ShowHtml(HKPersonalInfoHtml(m_strAnswer));
  return TRUE;
}

BOOL CRuvoViewHKPersonalInfo::AfterResult() {
  Layout();
  return TRUE;
}

void CRuvoViewHKPersonalInfo::ShowHtml(const std::string& html) {
  m_strShown = html;
  if (m_wndHtml.m_hWnd) m_wndHtml.SetHTML(html);
}

void CRuvoViewHKPersonalInfo::Layout() { PlaceBelowTitle(m_wndHtml); }

void CRuvoViewHKPersonalInfo::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
}

void CRuvoViewHKPersonalInfo::OnDestroy() {
  CViewTitleBase::OnDestroy();
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

void CRuvoViewHKPersonalInfo::RunQuery() {
  SetQueryLog(1);
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return;
  CComboBox* combo = GetAccountCombo();
  if (OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) StartQuery();
}

BOOL CRuvoViewHKPersonalInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || (code == 0 && lParam == 0))) {
    RunQuery();
    return TRUE;
  }
  // Choosing another account does not ask; the next query does.
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) return TRUE;
  return CViewTitleBase::OnCommand(wParam, lParam);
}
