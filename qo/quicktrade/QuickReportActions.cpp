// The quick report pane's order actions.

#include "qo/quicktrade/QuickReportActions.h"

#include <cstdio>
#include <memory>

#include "feed/Messages.h"
#include "qo/quicktrade/QuickQuerySource.h"
#include "qo/quicktrade/QuickReportLayout.h"
#include "qo/session/TradeHelpers.h"
#include "qo/trade/TradeReportNoticeRules.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/QoLogMgr.h"
#include "win/Messages.h"
#include "win/Wnd.h"

namespace {

// Brackets an action in the program's procedure log.
class CActionLog {
 public:
  // The end entry is written by the destructor, so each early return of an action is bracketed
  // too. The name is kept as a member because the destructor needs it again.
  explicit CActionLog(UINT nAction) : m_name(GetTradeActionName(nAction)) {
    CQoLogMgr::WriteProcStart(m_name.c_str());
  }
  ~CActionLog() { CQoLogMgr::WriteProcEnd(m_name.c_str()); }
  // A copy would write a second end entry for the same start.
  CActionLog(const CActionLog&) = delete;
  CActionLog& operator=(const CActionLog&) = delete;

 private:
  std::string m_name;
};

// These actions go through Prepare without a dialog and accept several orders at once.
BOOL IsCancelKind(UINT nAction) {
  return nAction == kQuickActCancel || nAction == kQuickActCancelOne ||
         nAction == kQuickActCancelOther;
}

// Orders of kinds 8 and 10 keep their side in the second side field: the sent copy takes the
// shown order's legs and sides that way.
void TakeShownSides(COrder& order, const COrder& shown) {
  // Other kinds keep the order as it is. For kinds 8 and 10, a shown order with side 1 and second
  // side 2 gives first leg side 1, side 2 and second leg side 2.
  if (shown.m_nTradeType != 8 && shown.m_nTradeType != 10) return;
  order.m_strSymbol = shown.m_strSymbol;
  order.m_strLeg2Symbol = shown.m_strLeg2Symbol;
  order.m_nLeg1Side = shown.m_nSide;
  order.m_nSide = shown.m_nLeg2Side;
  order.m_nLeg2Side = shown.m_nLeg2Side;
}

}  // namespace

BOOL IsQuickFutOptMarket(int nDealType) { return TradeReportIsFutOptDeal(nDealType); }

BOOL QuickConfirmFlag(int nDealType, int nStockWord, int nFutOptWord, int nHKWord) {
  int word = 0;
  switch (nDealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      word = nStockWord;
      break;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      word = nFutOptWord;
      break;
    case DEAL_HK:
      word = nHKWord;
      break;
    default:
      // A deal type in none of the groups has no settings word and so asks for no confirmation.
      return FALSE;
  }
  return (word & kQuickConfirmBit) ? TRUE : FALSE;
}

int QuickActionOption(UINT nAction, int nOrders, int nDealType, int nFutModifyType,
                      BOOL bSimulated) {
  return TradeReportSendOption(nAction, nOrders, nDealType, nFutModifyType, bSimulated);
}

BOOL IsQuickTradeAction(UINT nCommand) {
  return (nCommand >= 6901 && nCommand <= 6909) || nCommand == kQuickActDetail ||
         nCommand == kQuickActCancelOther || nCommand == 6952;
}

// Returns -1 for a command it does not handle, before any log entry is written. The detail dialog
// also opens without a row, on a blank order.
int CQuickReportActions::OnRowButton(UINT nCommand, const COrder* pRowOrder) {
  if (!m_pHost) return -1;
  if (nCommand == kQuickActDetail) {
    m_pHost->RunDetailDialog(pRowOrder ? new COrder(*pRowOrder) : new COrder());
    return kQuickActOther;
  }
  if (nCommand != kQuickActCancel && nCommand != kQuickActModify && nCommand != kQuickActChange &&
      nCommand != kQuickActCancelOther)
    return -1;
  CActionLog log(nCommand);
  if (!pRowOrder) return kQuickActNoOrder;
  // Works on a copy, so what Prepare and the dialog change does not reach the row's own order.
  std::vector<COrder> orders{*pRowOrder};
  if (!IsQuickTradeAction(nCommand)) return kQuickActNotTrade;
  return Run(nCommand, orders);
}

// Check marks count only in an order grid mode. In other modes, or without a source, the list
// stays empty and Check answers with the no-orders message.
int CQuickReportActions::CancelChecked() {
  CActionLog log(kQuickActCancel);
  std::vector<COrder> orders;
  CQuickQuerySource* source = m_pHost ? m_pHost->GetActionsOrderSource() : nullptr;
  if (source && m_pHost && IsQuickOrderGridMode(m_pHost->GetActionsMode())) {
    std::vector<CQuickCheckedOrder> checked;
    source->CollectChecked(checked);
    for (CQuickCheckedOrder& c : checked) orders.push_back(c.order);
  }
  return Run(kQuickActCancel, orders);
}

// Each stage returns its own code, and only kQuickActChecked and kQuickActReady lead on; other
// codes go straight back to the caller. Prepare edits the orders in place, so the ones sent are
// the prepared ones.
int CQuickReportActions::Run(UINT nAction, std::vector<COrder>& orders) {
  const int checked = Check(nAction, orders);
  if (checked != kQuickActChecked) return checked;
  // Stays 0 unless the modify dialog sets it, as for cancels.
  int futModifyType = 0;
  const int prepared = Prepare(nAction, orders, &futModifyType);
  if (prepared != kQuickActReady) return prepared;
  return SendAndReport(nAction, orders, futModifyType);
}

int CQuickReportActions::Check(UINT nAction, const std::vector<COrder>& orders) {
  switch (nAction) {
    case kQuickActCancel:
    case kQuickActModify:
    case kQuickActChange:
    case kQuickActCancelOne:
    case kQuickActCancelOther:
      if (!orders.empty()) return kQuickActChecked;
      if (m_pHost) m_pHost->ShowActionsMessage(kQuickNoOrdersText);
      return kQuickActRefused;
    default:
      return kQuickActOther;
  }
}

int CQuickReportActions::Prepare(UINT nAction, std::vector<COrder>& orders, int* pFutModifyType) {
  if (IsCancelKind(nAction)) {
    for (COrder& order : orders) TakeShownSides(order, COrder(order));
    return kQuickActReady;
  }
  if (nAction != kQuickActModify && nAction != kQuickActChange) return kQuickActNothing;
  // Modify and change work on exactly one order, because the dialog edits a single one.
  if (orders.size() != 1) return kQuickActNothing;
  COrder& order = orders.front();
  // Taken before the dialog receives a pointer to the order, so that TakeShownSides can put back
  // the symbols and sides as they were shown.
  const COrder shown = order;
  const BOOL futOpt = IsQuickFutOptMarket(order.m_nDealType);
  // A change of a Hong Kong order goes out at once.
  if (!(nAction == kQuickActChange && order.m_nDealType == DEAL_HK)) {
    // The same dialog serves both actions: 1 stands for modify and 0 for change. Any result other
    // than IDOK ends the action with nothing sent.
    const int modifyType = nAction == kQuickActModify ? 1 : 0;
    if (!m_pHost || m_pHost->RunModifyDialog(&order, futOpt, modifyType, pFutModifyType) != IDOK)
      return kQuickActNotSent;
  }
  TakeShownSides(order, shown);
  return kQuickActReady;
}

// Needs m_pHost, which is not tested here: OnRowButton turns back without a host, and
// CancelChecked then has no orders.
int CQuickReportActions::SendAndReport(UINT nAction, const std::vector<COrder>& orders,
                                       int nFutModifyType) {
  if (orders.empty()) return kQuickActNoOrders;
  // Owns the copies for the length of the call, while batch only points to them. Each copy has its
  // own allocation, so the pointers hold as the vector grows, and the orders read for the report
  // below stay unchanged.
  std::vector<std::unique_ptr<COrder>> copies;
  std::vector<COrder*> batch;
  for (const COrder& o : orders) {
    copies.push_back(std::make_unique<COrder>(o));
    batch.push_back(copies.back().get());
  }
  // The first order stands for the whole batch: its deal type decides the confirmation and the
  // send option, and its fields fill the report.
  const COrder& first = orders.front();
  const BOOL confirm =
      QuickConfirmFlag(first.m_nDealType, m_pHost->GetTradeSettingWord(0),
                       m_pHost->GetTradeSettingWord(1), m_pHost->GetTradeSettingWord(2));
  const int option = QuickActionOption(nAction, static_cast<int>(orders.size()), first.m_nDealType,
                                       nFutModifyType, m_pHost->IsSimulatedService());
  int count = 0;
  m_pHost->SendActionOrders(batch, option, &count, confirm);
  // With no order sent there is neither a requery nor a report.
  if (count == 0) return kQuickActNotSent;
  if (CWnd* dialog = m_pHost->GetActionsDialog())
    if (dialog->GetSafeHwnd()) dialog->PostMessage(QOT_REQUERY, 0, 0);
  char text[256];
  // Service "S1", deal type 2, trade type 8, account "A7" and flags 0 give "Q:S1:2:8:A7:0". A
  // longer text is cut to the buffer and still terminated.
  std::snprintf(text, sizeof text, "%s:%s:%d:%d:%s:%d", "Q", first.m_strServiceID.c_str(),
                first.m_nDealType, first.m_nTradeType, first.m_strAccountID.c_str(),
                first.m_nReportFlags);
  // The orders are already out at this point, so kQuickActNoFrame says only that the report
  // command did not get through.
  return m_pHost->SendTradeCommand(text) ? kQuickActDone : kQuickActNoFrame;
}
