// The quick report dialog: a child dialog forwarding its messages to its working object.

#include "qo/quicktrade/QuickReportPane.h"

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/base/MiniTradeKeyForwarder.h"
#include "qo/quicktrade/QuickReportPaneImpl.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportRow.h"
#include "win/Messages.h"

// Hosts the working object in a dialog window and passes window messages, commands, notifications
// and row questions on to it. The object is created with the dialog and has to outlive its window,
// because destroying the window still calls into it. Each handler fixes whether the base class or
// the working object goes first, and private messages return the object's answer through pResult.
IMPLEMENT_DYNCREATE(CQuickReportPane, CDialog)

CQuickReportPane::CQuickReportPane()
    : CXTResizeDialog(IDD, nullptr), m_pImpl(std::make_shared<CQuickReportPaneImpl>(this)) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 400, 120, std::string());
}

CQuickReportPane::~CQuickReportPane() {
  // The window has to go here, while virtual calls still reach this class and m_pImpl is set:
  // OnDestroy uses both. Leaving it to the base destructor would skip the clean-up.
  if (m_hWnd) DestroyWindow();
  m_pImpl.reset();
}

void CQuickReportPane::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  m_pImpl->ConnectionChange(strServiceId, bConnected);
}

int CQuickReportPane::GetTradeRecordRowIndex(CXTPReportRow* pRow, int) {
  // m_pImpl is already empty while reset runs the working object's destructor, so a row question
  // arriving then gets -1.
  return m_pImpl ? m_pImpl->GetRowIndex(pRow) : -1;
}

BOOL CQuickReportPane::GetTradeRecordEntry(CXTPReportRow* pRow, BOOL bMatch,
                                           QuickQueryValue* pValue) {
  return m_pImpl ? m_pImpl->GetRowEntry(pRow, bMatch, pValue) : FALSE;
}

BOOL CQuickReportPane::PreTranslateMessage(MSG* pMsg) {
  CMiniTradeKeyForwarder forwarder(GetParent());
  const int forwarded = forwarder.Forward(pMsg);
  // A negative result means the key was not taken; zero is an answer too and is returned without
  // asking the base class.
  if (forwarded >= 0) return forwarded;
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}

BOOL CQuickReportPane::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_pImpl->OnInitDialog();
  return TRUE;
}

void CQuickReportPane::OnDestroy() {
  // Goes before the base class because it still needs the window for its timers and its
  // notification entry.
  m_pImpl->OnDestroy();
  CXTResizeDialog::OnDestroy();
}

void CQuickReportPane::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  m_pImpl->OnSize(nType, cx, cy);
}

void CQuickReportPane::OnTimer(UINT_PTR nIDEvent) { m_pImpl->OnTimer(nIDEvent); }

void CQuickReportPane::OnLButtonUp(UINT nFlags, CPoint point) {
  CXTResizeDialog::OnLButtonUp(nFlags, point);
  if (GetCapture() == this) ReleaseCapture();
}

BOOL CQuickReportPane::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_pImpl->OnCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CQuickReportPane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (m_pImpl->OnNotify(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), pResult))
    return TRUE;
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CQuickReportPane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case NXP_TRADE_NOTIFY_MESSAGE:
      *pResult = m_pImpl->OnTradeNotice(wParam, lParam);
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = m_pImpl->OnConnectionNotice(wParam, lParam);
      return TRUE;
    case NXP_REQUEST_DONE_MESSAGE:
      *pResult = m_pImpl->OnAnswer(wParam, lParam);
      return TRUE;
    case QOT_REQUERY:
      *pResult = m_pImpl->OnRequeryRequest(wParam, lParam);
      return TRUE;
    case kQuickErrorHitMessage:
      *pResult = m_pImpl->OnErrorHit(wParam, lParam);
      return TRUE;
    case kQuickSortColumnMessage:
      *pResult = m_pImpl->OnSortColumn(wParam, lParam);
      return TRUE;
    case kQuickAccountSyncMsg:
      *pResult = m_pImpl->OnAccountSyncMessage(wParam, lParam);
      return TRUE;
    case QOM_COLOR_CHANGED:
      *pResult = m_pImpl->OnLookChange();
      return TRUE;
    case QOM_RELOAD_DATA:
      // Posted as a click on the query button, so a reload follows the button's rules, including
      // doing nothing while it is disabled.
      PostMessage(WM_COMMAND, kQuickQueryButtonId, 0);
      *pResult = 0;
      return TRUE;
    default:
      return CXTResizeDialog::OnMessage(message, wParam, lParam, pResult);
  }
}
