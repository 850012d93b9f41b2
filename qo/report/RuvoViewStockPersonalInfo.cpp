/*
 * Shows the selected account's information page, which arrives as ready HTML, in a window under
 * the title bar. A query puts the account's identity number into a request block, and MakeRequest
 * notes in m_strRequestAccount which account it was sent for. OnRequestResult keeps the typed
 * answer and passes its HTML on only while that account is still the selected one. ReleaseAnswer
 * is the single place where the kept reference is given up.
 */
#include "qo/report/RuvoViewStockPersonalInfo.h"

#include "qo/report/StockQueryRules.h"

#include <algorithm>
#include <cstring>

#include "QOVProxy/QovTradeState.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CRuvoViewStockPersonalInfo, CViewTitleBase)

namespace {


}  // namespace

NXP_QueryAccountHtm_INFO MakeAccountHtmInfo(const NXP_ACCOUNT_RECORD* pAccount) {
  NXP_QueryAccountHtm_INFO info;
  // Clearing the whole block first supplies the ending zero, because the copy below writes only
  // the characters themselves.
  std::memset(&info, 0, sizeof info);
  if (!pAccount) return info;
  // The source is measured within its own array, since a full field may have no ending zero, and
  // one byte of the target is held back for the terminator.
  const std::size_t length =
      std::min(strnlen(pAccount->szIDNO, sizeof pAccount->szIDNO), sizeof info.szText - 1);
  std::memcpy(info.szText, pAccount->szIDNO, length);
  return info;
}

CRuvoViewStockPersonalInfo::CRuvoViewStockPersonalInfo() : CViewTitleBase(kTemplate) {
  m_bAutoQuery = true;
}

CRuvoViewStockPersonalInfo::~CRuvoViewStockPersonalInfo() { ReleaseAnswer(); }

// Nulling the pointer lets this run again harmlessly: a new answer, a disconnect, OnDestroy and
// the destructor all call it.
void CRuvoViewStockPersonalInfo::ReleaseAnswer() {
  if (m_pAnswer) m_pAnswer->Release();
  m_pAnswer = nullptr;
}

int CRuvoViewStockPersonalInfo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  if (!CreateHtmlBelowTitle(m_wndHtml, kHtmlId)) return -1;
  return 0;
}

void CRuvoViewStockPersonalInfo::OnInitialUpdate() {
  CViewTitleBase::OnInitialUpdate();
  Layout();
}

void CRuvoViewStockPersonalInfo::OnTradeServiceChanged(const std::string& strServiceId,
                                                       BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    // Both the answer and the page go, so no personal data of a lost connection stays on the
    // screen.
    ReleaseAnswer();
    ShowHtml(std::string());
  }
}

void CRuvoViewStockPersonalInfo::OnPaintView() { PaintBackdropAbove(&m_wndHtml); }

void CRuvoViewStockPersonalInfo::SetQueryUiState(BOOL bEnable) {
  // RunQuery tests the button's enabled state, so disabling it here also stops queries that arrive
  // as a command.
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CRuvoViewStockPersonalInfo::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

BOOL CRuvoViewStockPersonalInfo::MakeRequest() {
  ITSObject* object = DealMgr() ? DealMgr()->GetTSObject() : nullptr;
  if (!object) return FALSE;
  // The block is all zero when no account is selected; the send step comes last in the chain below
  // and is skipped if no request could be built.
  const NXP_QueryAccountHtm_INFO info = MakeAccountHtmInfo(GetSelectedAccount());
  ITSRequest* request = nullptr;
  const BOOL sent = NXPRequest_QueryAccountHtm(object, &request, &info) && request &&
                    SendSelectedAccountRequest(object, request, &m_strRequestAccount);
  // The request and the object are released here whether or not the send succeeded.
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CRuvoViewStockPersonalInfo::OnRequestResult(ITSResult* pResult) {
  // The previous answer goes first, so a failed result leaves none kept, while the HTML already on
  // display stays.
  ReleaseAnswer();
  if (!pResult || !NXPResult_QueryAccountHtm(pResult, &m_pAnswer) || !m_pAnswer) {
    m_pAnswer = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount();
  // An answer for another account than the one chosen leaves the page as it was.
  if (!selected ||
      std::string(selected->szAccount, strnlen(selected->szAccount, sizeof selected->szAccount)) !=
          m_strRequestAccount)
    return FALSE;
  const char* html = m_pAnswer->GetHtml();
  if (!html) return FALSE;
  ShowHtml(html);
  return TRUE;
}

BOOL CRuvoViewStockPersonalInfo::AfterResult() {
  Layout();
  return TRUE;
}

void CRuvoViewStockPersonalInfo::ShowHtml(const std::string& html) {
  // The text is remembered even when the window does not exist, so GetShownHtml reports the last
  // page set.
  m_strShown = html;
  if (m_wndHtml.m_hWnd) m_wndHtml.SetHTML(html);
}

void CRuvoViewStockPersonalInfo::Layout() {
  PlaceBelowTitle(m_wndHtml);
}

void CRuvoViewStockPersonalInfo::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  // A minimised or empty client area gives no usable rectangle to place the HTML window in.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
}

void CRuvoViewStockPersonalInfo::OnDestroy() {
  CViewTitleBase::OnDestroy();
  ReleaseAnswer();
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

void CRuvoViewStockPersonalInfo::RunQuery() {
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return;
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  // Without a combo the index is -1, and no query starts unless OnAccountSelected accepts the
  // choice.
  if (OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) StartQuery();
}

BOOL CRuvoViewStockPersonalInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    RunQuery();
    return TRUE;
  }
  // Choosing another account does not ask.
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) return TRUE;
  return CViewTitleBase::OnCommand(wParam, lParam);
}
