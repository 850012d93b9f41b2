/*
 * The common view of the futures and options query pages, joining the product combo, the account
 * query and trade notices to the record rows. A query goes out asynchronously for all accounts and
 * is noted as pending, while a notice is answered by querying its orders directly and giving the
 * result to the page. Commands and messages not handled here pass on to the base view. The view
 * registers with the stock pool on creation and leaves it on destruction.
 */
#include "qo/report/RuvoTFXQueryGridView.h"

#include <cstring>
#include <utility>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/RuvoTFXNoticeQuery.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewRuvoTFXQueryGrid, CViewRuvoStockVirtualQuery)

CViewRuvoTFXQueryGrid::CViewRuvoTFXQueryGrid(UINT nIDTemplate)
    : CViewRuvoStockVirtualQuery(nIDTemplate) {}

CViewRuvoTFXQueryGrid::~CViewRuvoTFXQueryGrid() = default;

void CViewRuvoTFXQueryGrid::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(GetTitleId());
}

UINT CViewRuvoTFXQueryGrid::GetTitleId() const { return IDS_QUERY_STOCK_TITLE; }

bool CViewRuvoTFXQueryGrid::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 2);
}

void CViewRuvoTFXQueryGrid::OnTradeServiceChanged(const std::string& strServiceId,
                                                  BOOL bConnected) {
  // The base handles the change first. Columns are then set again on connecting as well as on
  // disconnecting.
  CViewRuvoStockVirtualQuery::OnTradeServiceChanged(strServiceId, bConnected);
  // Another login's rows must not stay on screen.
  if (!bConnected) DropResult();
  ApplyColumnVisibility();
}

int CViewRuvoTFXQueryGrid::GetTradeRecordRowIndex(CXTPReportRow* pRow, int) {
  // A grid index is not a record index, because a spread takes two rows and a sort reorders them,
  // so it is translated first.
  return pRow ? GetSortedPosition(pRow->GetIndex()) : -1;
}

int CViewRuvoTFXQueryGrid::SelectedData(CComboBox& combo) const {
  // A combo without a window, or without a selection, gives -1, which TFXProductPasses lets
  // nothing through for.
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

int CViewRuvoTFXQueryGrid::SelectedProductKind() { return SelectedData(GetFilterCombo()); }

void CViewRuvoTFXQueryGrid::FillProductCombo(bool bNotify) {
  CComboBox& combo = GetFilterCombo();
  if (!combo.m_hWnd) return;
  // Read before the reset, which clears the selection.
  const int previous = combo.GetCurSel();
  combo.ResetContent();
  for (const TFXProductEntry& e : GetTFXProductEntries()) {
    const int i = combo.AddString(win::LoadStringText(e.nText).c_str());
    // The kind travels as item data, so the filter reads it without depending on the entry's text
    // or position.
    combo.SetItemData(i, static_cast<DWORD_PTR>(e.nKind));
  }
  combo.SetCurSel(SelectTFXProductEntry(previous, combo.GetCount()));
  // SetCurSel sends no CBN_SELCHANGE of its own, so one is posted for OnCommand to handle. Being
  // posted, it arrives only after the current message is done.
  if (bNotify)
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDC_QUERY_FILTER), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(combo.m_hWnd));
}

bool CViewRuvoTFXQueryGrid::AcceptsRequery(bool bRelayed, bool bVisibleView, bool bFromSelf,
                                           LPARAM nCode, int nActivePage) {
  // A request that was not relayed always runs. A relayed one must pass all four tests, among them
  // that this view did not send it itself.
  if (!bRelayed) return true;
  return bVisibleView && !bFromSelf && nCode == kRequeryCode && nActivePage == kRequeryPageId;
}

int CViewRuvoTFXQueryGrid::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockVirtualQuery::OnCreate(lpCreateStruct) == -1) return -1;
  // Done only once the base window exists. Without a pool the view is still created, just not
  // notified.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoTFXQueryGrid::OnDestroy() {
  // Leaves the pool before the rows and the window go, so that it does not notify a view being
  // torn down.
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  DropRows();
  CViewRuvoStockVirtualQuery::OnDestroy();
}

BOOL CViewRuvoTFXQueryGrid::SendAccountsQuery(TFXRequestFn fnRequest,
                                              const NXP_TFX_QUERY_INFO& info) {
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  ITSObject* object = deals ? deals->GetTSObject(tsid) : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  std::vector<NXP_ACCOUNT_INFO> accounts;
  BOOL sent = FALSE;
  // The tests run in order: accounts are built only when there is a request to add them to, and an
  // empty list sends nothing.
  if (fnRequest(object, &request, &info) && request && BuildAccountInfos(object, accounts) &&
      !accounts.empty()) {
    bool added = true;
    for (const NXP_ACCOUNT_INFO& account : accounts)
      if (request->AddAccInfo(&account) < 0) added = false;
    // One account that could not be added stops the whole send, so a partial answer is not taken
    // for all accounts. Only a request that was sent is added to the pending ones.
    if (added && SendRequestAsync(this, request)) {
      AddPendingRequest(request);
      sent = TRUE;
    }
  }
  // Reached whether or not the request was sent: the account copies are zeroed and this function's
  // references released.
  for (NXP_ACCOUNT_INFO& account : accounts) std::memset(&account, 0, sizeof account);
  if (request) request->Release();
  object->Release();
  return sent;
}

// The caller owns the returned answer and must release it; null means the query could not be
// opened or failed.
ITSResultTFXQueryOrderMatch* CViewRuvoTFXQueryGrid::QueryNoticeOrder(
    const TRADE_NOTIFY_RECORD& notice, int nFirst) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(notice, &account);
  if (!object) return nullptr;
  const NXP_TFX_QUERY_INFO info = TFXNoticeOrderQuery(notice, nFirst);
  ITSResultTFXQueryOrderMatch* answer = nullptr;
  const int got = NXPGet_TFXQueryOrderMatch2(object, &account, &info, &answer);
  std::memset(&account, 0, sizeof account);
  object->Release();
  // An answer that came with a failed call is released here, so the caller never gets it.
  if (!got && answer) {
    answer->Release();
    answer = nullptr;
  }
  return answer;
}

BOOL CViewRuvoTFXQueryGrid::QueryNoticeOrderList(
    const TRADE_NOTIFY_RECORD& notice, int nFirst,
    const std::function<void(ITSResultTFXQueryOrderMatch*)>& merge) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(notice, &account);
  if (!object) return FALSE;
  // The orders are merged before this returns. TRUE means only that the query could be opened,
  // even if no order answered; an empty time then leaves the shown one alone.
  const std::string time = QueryTFXNoticeList(object, &account, notice, nFirst, merge);
  std::memset(&account, 0, sizeof account);
  object->Release();
  if (!time.empty()) ShowAnswerTime(time);
  return TRUE;
}

BOOL CViewRuvoTFXQueryGrid::PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord) {
  return pRecord ? OnMatchNotice(*pRecord) : FALSE;
}

BOOL CViewRuvoTFXQueryGrid::PostRequeryIf(int nFlag) {
  // The flag alone is not enough: without a current notice the call goes to the base like any
  // other.
  if (nFlag && m_pNotice) return OnOrderNotice(*m_pNotice);
  return CViewRuvoStockVirtualQuery::PostRequeryIf(nFlag);
}

BOOL CViewRuvoTFXQueryGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && id == IDC_QUERY_FILTER) {
    // With no kind selected the rows stay as they are, but the command still counts as handled.
    if (SelectedProductKind() >= 0) RefillRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_QUERY_OPEN_ONLY) {
    OnSecondComboChange();
    return TRUE;
  }
  if (OnAccountOrQueryCommand(wParam, lParam)) return TRUE;
  return CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
}

BOOL CViewRuvoTFXQueryGrid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY: {
      // Stays -1 when the owner frame is not a CMainFrameHost, so no active page is known.
      int page = -1;
      if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
        page = frame->GetActivePageID();
      // The message counts as relayed only when both parameters are set: wParam is then the
      // sender's window and lParam the code. With either one zero the query runs without further
      // tests.
      if (AcceptsRequery(wParam != 0 && lParam != 0, FindOwnerQotViewHwnd(this) == m_hWnd,
                         reinterpret_cast<HWND>(wParam) == m_hWnd, lParam, page)) {
        SetQueryLog(0);
        RunQueryCommand();
      }
      *pResult = 1;
      // A refused request is also reported as handled, so the base never sees this message.
      return TRUE;
    }
    case NXP_TRADE_NOTIFY_MESSAGE:
      OnTradeNoticeMessage(wParam, lParam, 7);
      *pResult = 0;
      return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnMessage(message, wParam, lParam, pResult);
}
