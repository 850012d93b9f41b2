// The trade report pane: a child dialog forwarding its messages to its working object.

#include "qo/trade/TradeReportPane.h"

#include "feed/Messages.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "toolkit/ReportRow.h"
#include "qoTrade/DealMgr.h"
#include "win/Dc.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CTradeReportPane, CDialog)

namespace {
constexpr UINT kSortColumnMessage = 1688;
constexpr UINT kRowNoticeMessage = 1380;
constexpr UINT kQueryDoneMessage = 1337;
}  // namespace

CTradeReportPane::CTradeReportPane()
    : CDialog(IDD, nullptr), m_pImpl(std::make_shared<CTradeReportPaneImpl>(this, nullptr)) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 400, 80, std::string());
}

// The working object must not be null, as it is used at once: SetOwner points it at this pane in
// place of the owner it was built with.
CTradeReportPane::CTradeReportPane(std::shared_ptr<CTradeReportPaneImpl> pImpl)
    : CDialog(IDD, nullptr), m_pImpl(std::move(pImpl)) {
  m_pImpl->SetOwner(this);
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 400, 80, std::string());
}

// The reset empties m_pImpl before the working object's destructor runs, if this was its last
// owner. Row questions asked meanwhile find null and get -1 or FALSE.
CTradeReportPane::~CTradeReportPane() { m_pImpl.reset(); }

BOOL CTradeReportPane::Create(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

void CTradeReportPane::SetModeData(CTradeReportModeData* pData) { m_pImpl->SetModeData(pData); }
void CTradeReportPane::SetDockPosition(int nPosition) { m_pImpl->SetDockPosition(nPosition); }

void CTradeReportPane::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  m_pImpl->OnTradeServiceChanged(strServiceId, bConnected);
}

void CTradeReportPane::OnDockingChanged(int nPosition) { m_pImpl->OnDockingChanged(nPosition); }
void CTradeReportPane::FitColumns() { m_pImpl->FitGridColumns(); }

BOOL CTradeReportPane::OnInitDialog() {
  // The base goes first, so that the working object starts on a dialog the base has already
  // initialised. TRUE leaves the default focus to the dialog manager.
  CDialog::OnInitDialog();
  m_pImpl->OnInitDialog();
  return TRUE;
}

void CTradeReportPane::OnDestroy() {
  // Teardown runs from the outside in: the pane leaves the deal manager's notify windows, then the
  // working object ends, then the base, so the working object's OnDestroy still runs before the
  // base handles the message.
  DealMgr()->RemoveNotifyWnd(this);
  m_pImpl->OnDestroy();
  CDialog::OnDestroy();
}

void CTradeReportPane::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_pImpl->OnSize(nType, cx, cy);
}

void CTradeReportPane::OnTimer(UINT_PTR nIDEvent) { m_pImpl->OnTimer(nIDEvent); }

void CTradeReportPane::OnPaint() {
  // The paint DC has to exist even if nothing is drawn: it validates the update region, without
  // which WM_PAINT would keep coming.
  CPaintDC dc(this);
  m_pImpl->OnPaint(&dc);
}

void CTradeReportPane::OnLButtonDown(UINT nFlags, CPoint point) {
  CDialog::OnLButtonDown(nFlags, point);
  m_pImpl->OnMouse(WM_LBUTTONDOWN, nFlags, point.x, point.y);
}

void CTradeReportPane::OnMouseMove(UINT nFlags, CPoint point) {
  CDialog::OnMouseMove(nFlags, point);
  m_pImpl->OnMouse(WM_MOUSEMOVE, nFlags, point.x, point.y);
}

void CTradeReportPane::OnLButtonUp(UINT nFlags, CPoint point) {
  CDialog::OnLButtonUp(nFlags, point);
  // The release of the button is not passed to the working object; only the mouse capture ends
  // here. The check matters because ReleaseCapture would also take the capture from another window
  // of the thread.
  if (GetCapture() == this) ReleaseCapture();
}

BOOL CTradeReportPane::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control or menu id, the high word the notification code. The base sees the
  // command only when the working object does not take it.
  if (m_pImpl->OnCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CTradeReportPane::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (m_pImpl->OnNotify(static_cast<int>(wParam), reinterpret_cast<NMHDR*>(lParam), pResult))
    return TRUE;
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Each case taken here writes through pResult before it returns TRUE, so pResult must be valid.
// Other messages go to the base, which sets the result itself.
BOOL CTradeReportPane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case CTradeReportPaneImpl::kTradePageMessage:
      *pResult = m_pImpl->OnViewSync(wParam, lParam);
      return TRUE;
    case kSortColumnMessage:
      *pResult = m_pImpl->OnSortColumnMessage(wParam, lParam);
      return TRUE;
    case QOT_REQUERY:
      *pResult = m_pImpl->OnRequery(wParam, lParam);
      return TRUE;
    // Only lParam is handed on; the working object gets nothing from wParam.
    case kQueryDoneMessage:
      *pResult = m_pImpl->OnQueryResult(lParam);
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      *pResult = m_pImpl->OnTradeNotice(wParam, lParam);
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = m_pImpl->OnAccountListNotice(wParam, lParam);
      return TRUE;
    case kRowNoticeMessage: {
      // A link cell of the order grid asks whether the point is on its link.
      CTradeReportGridAdapter* pAdapter = m_pImpl ? m_pImpl->GetOrderAdapter() : nullptr;
      *pResult = pAdapter ? pAdapter->OnRowNotice(static_cast<int>(wParam),
                                                  reinterpret_cast<const CPoint*>(lParam))
                          : 0;
      return TRUE;
    }
    default:
      return CDialog::OnMessage(message, wParam, lParam, pResult);
  }
}

// ---- The grids' rows ----

int CTradeReportPane::GetTradeRecordRowIndex(CXTPReportRow* pRow, int) {
  // The row's own control picks the adapter, so one method serves both grids; a null row or a row
  // of a third grid gives -1.
  CTradeReportGridAdapter* pAdapter =
      pRow && m_pImpl ? m_pImpl->GetAdapterOf(pRow->GetControl()) : nullptr;
  return pAdapter ? pAdapter->GetRowNumber(pRow->GetIndex()) : -1;
}

// FALSE means the question does not fit this pane: no row, no target, an unknown grid or the wrong
// one of the two. TRUE with an empty value means that the row is known but has no order.
BOOL CTradeReportPane::GetTradeRecordEntry(CXTPReportRow* pRow, BOOL bMatch,
                                           QuickQueryValue* pValue) {
  CTradeReportGridAdapter* pAdapter =
      pRow && pValue && m_pImpl ? m_pImpl->GetAdapterOf(pRow->GetControl()) : nullptr;
  // Both sides are reduced to true or false before they are compared, so any nonzero bMatch counts
  // as a match query. Asking for a match entry on an order grid row gives FALSE and leaves *pValue
  // untouched.
  if (!pAdapter || (pRow->GetControl() == m_pImpl->GetMatchGrid()) != (bMatch != FALSE))
    return FALSE;
  CTradeReportRowOrder row = pAdapter->GetRowOrder(pRow->GetIndex());
  if (!row.bValid) {
    *pValue = std::monostate();
    return TRUE;
  }
  QuickQueryEntry entry;
  entry.nLeg2 = row.nLeg;
  // The row is a local result of the adapter, so its order can be moved out instead of copied.
  entry.order = std::move(row.order);
  if (bMatch)
    *pValue = QuickMatchEntry{entry};
  else
    *pValue = QuickOrderEntry{entry};
  return TRUE;
}
