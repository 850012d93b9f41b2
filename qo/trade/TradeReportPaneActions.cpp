// The trade report pane's order actions: cancel, modify and detail from a row's buttons, and the
// cancel of the ticked rows (button 740). Each action runs one pipeline: collect the orders,
// confirm, prepare (the modify dialog where the command asks for it), send through the trading
// model, then requery and tell the main frame which account to show.

#include <cstdio>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewDRVDetailDlg.h"
#include "qo/session/TradeHelpers.h"
#include "qo/trade/TradeReportNoticeRules.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderModify.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Messages.h"

namespace trpaction {

constexpr UINT kCancel = 6901;
constexpr UINT kModify = 6902;
constexpr UINT kModifyAsNew = 6903;
constexpr UINT kCancelBatch = 6906;
constexpr UINT kDetail = 6914;
constexpr UINT kCancelOther = 6918;
constexpr UINT kNoOrdersText = 37462;

BOOL IsComboTrade(const COrder& order) {
  return order.m_nTradeType == 8 || order.m_nTradeType == 10;
}

// A combination order goes out on its second leg's side; its own side is kept aside.
void TakeLegSides(COrder& copy, const COrder& source) {
  if (!IsComboTrade(source)) return;
  copy.m_strSymbol = source.m_strSymbol;
  copy.m_strLeg2Symbol = source.m_strLeg2Symbol;
  copy.m_nLeg1Side = source.m_nSide;
  copy.m_nSide = source.m_nLeg2Side;
  copy.m_nLeg2Side = source.m_nLeg2Side;
}

// Brackets an action in the program's procedure log.
class CProcLog {
 public:
  explicit CProcLog(UINT nCommand) : m_name(GetTradeActionName(nCommand)) {
    CQoLogMgr::WriteProcStart(m_name.c_str());
  }
  ~CProcLog() { CQoLogMgr::WriteProcEnd(m_name.c_str()); }
  CProcLog(const CProcLog&) = delete;
  CProcLog& operator=(const CProcLog&) = delete;

 private:
  std::string m_name;
};

}  // namespace trpaction

// ---- The ticked rows of a virtual grid (the adapters' base) ----

BOOL CTradeReportGridAdapter::CollectCheckedOrders(CTradeReportOrderList& list, int) {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return FALSE;
  const int count = m_pGrid->GetRows()->GetCount();
  for (int i = 0; i < count; ++i) {
    CTradeReportRowOrder row = GetRowOrder(i);
    if (!row.bValid) return FALSE;
    // Both rows of a two-leg order share its tick: the order goes once.
    if (row.nLeg == 0 && IsRowChecked(i)) list.push_back({row.order, nullptr, i});
  }
  return TRUE;
}

// ---- Commands ----

BOOL CTradeReportPaneImpl::OnRowCommand(NMHDR* pHdr, LRESULT* pResult) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pHdr);
  BOOL consumed = FALSE;
  if (m_gridOrder.IsVirtualMode()) {
    // The adapter names the command of the click in the notification's point.
    if (m_pOrderAdapter && m_pOrderAdapter->GetItemCommand(pHdr, 0)) {
      const UINT command = static_cast<UINT>(item->pt.x);
      if (command == trpaction::kCancel || command == trpaction::kModify ||
          command == trpaction::kModifyAsNew || command == trpaction::kCancelOther) {
        RunRowAction(item, command);
        consumed = TRUE;
      } else if (command == trpaction::kDetail) {
        const int index = item->pRow ? item->pRow->GetIndex() : -1;
        const CTradeReportRowOrder row = m_pOrderAdapter->GetRowOrder(index);
        OpenOrderDetail(row.bValid ? &row.order : nullptr);
        consumed = TRUE;
      }
    }
  } else {
    const UINT command = static_cast<UINT>(item->pt.x);
    if (command == trpaction::kCancel || command == trpaction::kModify ||
        command == trpaction::kCancelBatch || command == trpaction::kCancelOther) {
      RunRowAction(item, command);
      consumed = TRUE;
    } else if (command == trpaction::kDetail) {
      CXTPReportRecord* record = item->pRow ? item->pRow->GetRecord() : nullptr;
      auto* trade = dynamic_cast<CStockTradeRec*>(record);
      OpenOrderDetail(trade ? trade->GetOrder() : nullptr);
      consumed = TRUE;
    } else if (command == trpaction::kModifyAsNew) {
      // Taken over by the trade bar of an enclosing tab view, which this pane never has.
      consumed = TRUE;
    }
  }
  if (consumed && pResult) *pResult = 1;
  return consumed;
}

int CTradeReportPaneImpl::RunRowAction(XTP_NM_REPORTRECORDITEM* pItem, UINT nCommand) {
  trpaction::CProcLog log(nCommand);
  CTradeReportOrderList list;
  CXTPReportRow* row = pItem ? pItem->pRow : nullptr;
  if (m_gridOrder.IsVirtualMode()) {
    // One record stands for every row: the row's order comes from the adapter by index.
    if (m_pOrderAdapter && row) {
      const CTradeReportRowOrder order = m_pOrderAdapter->GetRowOrder(row->GetIndex());
      if (order.bValid) list.push_back({order.order, row->GetRecord(), row->GetIndex()});
    }
  } else {
    CXTPReportRecord* record =
        row ? row->GetRecord() : (pItem && pItem->pItem ? pItem->pItem->GetRecord() : nullptr);
    auto* trade = dynamic_cast<CStockTradeRec*>(record);
    if (trade && trade->GetOrder()) list.push_back({*trade->GetOrder(), record, -1});
  }
  if (list.empty()) return kActionNoOrder;
  if (ConfirmAction(list) != kActionGoOn) return kActionRefused;
  int futModifyType = 0;
  CTradeReportOrderList prepared = list;
  const int prepare = PrepareAction(nCommand, prepared, futModifyType);
  if (prepare != kActionGoOn) return prepare;
  int count = 0;
  SendAction(nCommand, prepared, futModifyType, count);
  return FinishAction(prepared, count);
}

int CTradeReportPaneImpl::RunCheckedAction() {
  trpaction::CProcLog log(trpaction::kCancel);
  if (!m_pOrderAdapter || !m_gridOrder.GetSafeHwnd()) return kActionNoOrder;
  const int column = m_pOrderAdapter->GetCheckColumn();
  CTradeReportOrderList list;
  if (m_gridOrder.IsVirtualMode()) {
    if (!m_pOrderAdapter->CollectCheckedOrders(list, column)) return kActionNoOrder;
  } else {
    CollectPlainChecked(list, column);
  }
  if (ConfirmAction(list) != kActionGoOn) return kActionRefused;
  int futModifyType = 0;
  CTradeReportOrderList prepared = list;
  const int prepare = PrepareAction(trpaction::kCancel, prepared, futModifyType);
  if (prepare != kActionGoOn) return prepare;
  int count = 0;
  SendAction(trpaction::kCancel, prepared, futModifyType, count);
  return FinishAction(prepared, count);
}

void CTradeReportPaneImpl::CollectPlainChecked(CTradeReportOrderList& list, int nCheckColumn) {
  CXTPReportRecords* records = m_gridOrder.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* trade = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    if (!trade || !trade->GetOrder()) continue;
    CXTPReportRecordItem* item = trade->GetItem(nCheckColumn);
    if (item && item->IsChecked()) list.push_back({*trade->GetOrder(), trade, i});
  }
}

// ---- The pipeline's steps ----

int CTradeReportPaneImpl::ConfirmAction(const CTradeReportOrderList& list) {
  if (!list.empty()) return kActionGoOn;
  ShowMessageBoxId(m_pOwner, trpaction::kNoOrdersText, 0);
  return kActionRefused;
}

int CTradeReportPaneImpl::PrepareAction(UINT nCommand, CTradeReportOrderList& list,
                                        int& nFutModifyType) {
  switch (nCommand) {
    case trpaction::kCancel:
    case trpaction::kCancelBatch:
    case trpaction::kCancelOther:
      for (CTradeReportOrderEntry& e : list) trpaction::TakeLegSides(e.order, COrder(e.order));
      return kActionGoOn;
    case trpaction::kModify:
    case trpaction::kModifyAsNew: {
      if (list.size() != 1) return kActionNotPrepared;
      COrder& order = list.front().order;
      const COrder source = order;
      // Only a Hong Kong order is modified as new without a dialog.
      const BOOL dialog = nCommand == trpaction::kModify || order.m_nDealType != 4;
      if (dialog) {
        const int modifyType = nCommand == trpaction::kModify ? 1 : 0;
        if (RunModifyDialog(&order, modifyType, &nFutModifyType) != IDOK) return kActionNotSent;
      }
      trpaction::TakeLegSides(order, source);
      return kActionGoOn;
    }
    default:
      return kActionNotPrepared;
  }
}

int CTradeReportPaneImpl::SendAction(UINT nCommand, const CTradeReportOrderList& list,
                                     int nFutModifyType, int& nCount) {
  nCount = 0;
  if (list.empty()) return 0;
  std::vector<std::unique_ptr<COrder>> copies;
  std::vector<COrder*> orders;
  for (const CTradeReportOrderEntry& e : list) {
    copies.push_back(std::make_unique<COrder>(e.order));
    orders.push_back(copies.back().get());
  }
  return SendOrders(orders, GetSendOption(nCommand, list, nFutModifyType), &nCount);
}

int CTradeReportPaneImpl::GetSendOption(UINT nCommand, const CTradeReportOrderList& list,
                                        int nFutModifyType) const {
  if (list.empty()) return 0;
  return TradeReportSendOption(nCommand, static_cast<int>(list.size()),
                               list.front().order.m_nDealType, nFutModifyType, IsSimulated());
}

int CTradeReportPaneImpl::FinishAction(const CTradeReportOrderList& list, int nCount) {
  if (list.empty()) return kActionNothing;
  if (nCount == 0) return kActionNotSent;
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->PostMessage(QOT_REQUERY, 0, 0);
  const COrder& first = list.front().order;
  char link[256];
  std::snprintf(link, sizeof link, "%s:%s:%d:%d:%s:%d", "Q", first.m_strServiceID.c_str(),
                first.m_nDealType, first.m_nTradeType, first.m_strAccountID.c_str(),
                first.m_nReportFlags);
  if (!SendTradeLink(link)) return kActionNoFrame;
  return kActionSent;
}

void CTradeReportPaneImpl::OpenOrderDetail(const COrder* pOrder) {
  int kind;
  switch (m_nMarket) {
    case 0:
      kind = CViewDRVDetailDlg::kKindStock;
      break;
    case 1:
      kind = CViewDRVDetailDlg::kKindFutOpt;
      break;
    default:
      // Hong Kong orders have no detail dialog here.
      return;
  }
  RunDetailDialog(kind, pOrder ? new COrder(*pOrder) : new COrder());
}

// ---- The program's side of the actions ----

int CTradeReportPaneImpl::SendOrders(const std::vector<COrder*>& orders, int nOption, int* pCount) {
  return DealMgr()->SendOrder(orders, nOption, pCount, m_pOwner);
}

INT_PTR CTradeReportPaneImpl::RunModifyDialog(COrder* pOrder, int nModifyType, int* pModifyType) {
  CDealMgr* mgr = DealMgr();
  if (TradeReportIsFutOptDeal(pOrder->m_nDealType)) {
    COrderModifyFutOpt dlg(pOrder, m_pOwner);
    // The modify-as-new command asks for its own modify type; a modify leaves it to the user.
    if (nModifyType == 0) dlg.m_nModifyType = 0;
    dlg.SetCreditType(mgr->GetCreditType());
    const INT_PTR answer = qoDoModal(&dlg);
    if (pModifyType) *pModifyType = dlg.m_nModifyType;
    return answer;
  }
  COrderModifyStock dlg(pOrder, m_pOwner);
  dlg.m_nModifyType = nModifyType;
  dlg.SetCreditType(mgr->GetCreditType());
  return qoDoModal(&dlg);
}

void CTradeReportPaneImpl::RunDetailDialog(int nKind, COrder* pOrder) {
  // The dialog takes the order over and queries the order's steps of its kind.
  CViewDRVDetailDlg dlg(nKind, pOrder, m_pOwner);
  qoDoModal(&dlg);
}

BOOL CTradeReportPaneImpl::SendTradeLink(const std::string& strLink) {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(m_pOwner));
  if (!frame) return FALSE;
  frame->OpenTradeLink(strLink);
  return TRUE;
}
