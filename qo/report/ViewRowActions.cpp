// The row order actions of the report views: one pipeline for a row button and for the checked
// rows (collect, command, confirm, prepare, send, after), and the operations that copy row orders
// and write sent or edited orders back into their rows.

#include <memory>

#include "feed/Messages.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/DealMgr.h"
#include "qoUtil/QoLogMgr.h"
#include "qo/base/AppWnd.h"

namespace {

// The row buttons' commands.
enum RowCommand : int {
  ROW_CMD_CANCEL = 6901,
  ROW_CMD_MODIFY = 6902,
  ROW_CMD_CHANGE = 6903,
  ROW_CMD_ORDER = 6904,
  ROW_CMD_CANCEL_5 = 6905,
  ROW_CMD_CANCEL_6 = 6906,
  ROW_CMD_ORDER_7 = 6907,
  ROW_CMD_ORDER_8 = 6908,
  ROW_CMD_RAISE = 6909,
  ROW_CMD_DETAIL = 6914,
  ROW_CMD_CANCEL_18 = 6918,
  ROW_CMD_52 = 6952,
  ROW_CMD_25800 = 25800,
  ROW_CMD_25801 = 25801,
};

// Split-flag words of the price setting by deal kind: stocks and foreign markets, futures and
// options, Hong Kong; -1 none.
int RowActionSettingWordOf(int nDealType) {
  switch (nDealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 0;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return 1;
    case DEAL_HK:
      return 2;
  }
  return -1;
}

// Price types whose price is the market's, not the row's.
bool RowActionIsMarketPriceType(int nPriceType) {
  return nPriceType == 1 || nPriceType == 2 || nPriceType == 3 || nPriceType == 4 ||
         nPriceType == 24;
}

// The log procedure of a command for the length of a pipeline.
class CRowActionProcLog {
 public:
  // The destructor writes the end mark, so each early return of a pipeline closes its log entry.
  // Only the pointer is kept, so the name must outlive the object; GetCommandLogName returns
  // string literals.
  explicit CRowActionProcLog(const char* name) : m_name(name) { CQoLogMgr::WriteProcStart(m_name); }
  ~CRowActionProcLog() { CQoLogMgr::WriteProcEnd(m_name); }
  CRowActionProcLog(const CRowActionProcLog&) = delete;
  CRowActionProcLog& operator=(const CRowActionProcLog&) = delete;

 private:
  const char* m_name;
};

}  // namespace

// A number absent from this list makes GetRowCommand clear bValid, and RunRowAction then stops
// with kStatusNoCommand before anything is confirmed or sent.
bool CViewTitleReport::IsRowCommand(int nCommand) {
  switch (nCommand) {
    case ROW_CMD_CANCEL:
    case ROW_CMD_MODIFY:
    case ROW_CMD_CHANGE:
    case ROW_CMD_ORDER:
    case ROW_CMD_CANCEL_5:
    case ROW_CMD_CANCEL_6:
    case ROW_CMD_ORDER_7:
    case ROW_CMD_ORDER_8:
    case ROW_CMD_RAISE:
    case ROW_CMD_DETAIL:
    case ROW_CMD_CANCEL_18:
    case ROW_CMD_52:
    case ROW_CMD_25800:
    case ROW_CMD_25801:
      return true;
  }
  return false;
}

const char* CViewTitleReport::GetCommandLogName(int nCommand) {
  switch (nCommand) {
    case ROW_CMD_CANCEL:
    case ROW_CMD_CANCEL_5:
    case ROW_CMD_CANCEL_6:
    case ROW_CMD_CANCEL_18:
      return "Cancel";
    case ROW_CMD_MODIFY:
      return "Modify";
    case ROW_CMD_ORDER:
    case ROW_CMD_ORDER_7:
    case ROW_CMD_ORDER_8:
      return "Order";
    case ROW_CMD_DETAIL:
      return "Detail";
  }
  return "Unknow Trade";
}

int CViewTitleReport::CommandToOrderAction(int nCommand) {
  switch (nCommand) {
    case ROW_CMD_CANCEL:
    case ROW_CMD_CANCEL_6:
      return SEND_CANCEL;
    case ROW_CMD_MODIFY:
      return SEND_MODIFY;
    case ROW_CMD_CHANGE:
      return DealMgr()->IsTradeSimType(0) ? SEND_CHANGE_SIM : SEND_CHANGE;
    case ROW_CMD_ORDER:
      return SEND_NEW;
    case ROW_CMD_RAISE:
      return 3;
    case ROW_CMD_CANCEL_18:
      return SEND_CANCEL_6;
  }
  // 6905, 6907, 6908, 6914, 6952, 25800, 25801 and every other command go on as they are.
  return nCommand;
}

VIEW_ROW_COMMAND& CViewTitleReport::GetBatchCommand(VIEW_ROW_COMMAND& command) {
  // The base names no batch command. RunCheckedAction logs the name of whatever is left here and
  // goes past its command check only if bValid is set.
  command = VIEW_ROW_COMMAND{};
  return command;
}

VIEW_ROW_COMMAND& CViewTitleReport::GetRowCommand(VIEW_ROW_COMMAND& command,
                                                  const XTP_NM_REPORTRECORDITEM* pNotify, int) {
  // The button's action id arrives in pt.x. A missing notification gives 0, which is no row
  // command, so bValid becomes false.
  command.nCommand = pNotify ? static_cast<int>(pNotify->pt.x) : 0;
  command.bValid = IsRowCommand(command.nCommand);
  return command;
}

VIEW_PREPARED_ORDERS& CViewTitleReport::PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int,
                                                      VIEW_ORDER_LIST&) {
  // The base prepares nothing and says so in nStatus; both pipelines stop there, so a view sends
  // orders only through a version that sets kStatusPrepared.
  prepared.orders = VIEW_ORDER_LIST{};
  prepared.nStatus = kStatusNotPrepared;
  return prepared;
}

VIEW_ORDER_LIST CViewTitleReport::CollectRowOrders(const XTP_NM_REPORTRECORDITEM* pNotify) {
  VIEW_ORDER_LIST list;
  if (!pNotify) return list;
  CXTPReportRecord* record = pNotify->pRow ? pNotify->pRow->GetRecord() : nullptr;
  if (!record && pNotify->pItem) record = pNotify->pItem->GetRecord();
  auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, record);
  if (!rec) return list;
  // In virtual mode the order comes from GetOrderAt and the entry remembers the row number.
  // Otherwise the record holds the order, the row is -1 and m_pRowRecord leads back to the record.
  if (m_pGrid && m_pGrid->IsVirtualMode()) {
    const int row = pNotify->pRow ? pNotify->pRow->GetIndex() : -1;
    VIEW_ROW_DATA data;
    GetOrderAt(data, row);
    if (!data.HasOrder()) return list;
    list.entries.push_back({*data.order, row});
  } else {
    if (!rec->GetOrder()) return list;
    VIEW_ORDER_ENTRY entry{*rec->GetOrder(), -1};
    entry.order.m_pRowRecord = rec;
    list.entries.push_back(std::move(entry));
  }
  list.bCollected = true;
  return list;
}

// The result tells only that the grid has rows. Whether a checked row was found is in
// orders.bCollected, which stays untouched when there is none.
bool CViewTitleReport::CollectCheckedOrders(CQotReportCtrl* pGrid, VIEW_ORDER_LIST& orders,
                                            int nCheckColumn) {
  CXTPReportRecords* records = pGrid ? pGrid->GetRecords() : nullptr;
  if (!records || records->GetCount() == 0) return false;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    COrder* order = rec ? rec->GetOrder() : nullptr;
    CXTPReportRecordItem* check = rec ? rec->GetItem(nCheckColumn) : nullptr;
    if (!order || !check || !check->IsChecked()) continue;
    // Market-priced rows go out without a price of their own.
    if (RowActionIsMarketPriceType(order->m_nPriceType)) order->m_dPrice = 0;
    VIEW_ORDER_ENTRY entry{*order, -1};
    entry.order.m_pRowRecord = rec;
    orders.entries.push_back(std::move(entry));
    orders.bCollected = true;
  }
  return true;
}

// Asks IsRowChecked for each row number, as the check item of a record is not used in this mode;
// the column argument is therefore ignored.
bool CViewTitleReport::CollectCheckedOrdersVirtual(CQotReportCtrl* pGrid, VIEW_ORDER_LIST& orders,
                                                   int) {
  CXTPReportRecords* records = pGrid ? pGrid->GetRecords() : nullptr;
  if (!records || records->GetCount() == 0) return false;
  for (int i = 0; i < records->GetCount(); ++i) {
    VIEW_ROW_DATA data;
    GetOrderAt(data, i);
    if (!data.HasOrder() || !IsRowChecked(i)) continue;
    orders.entries.push_back({*data.order, i});
    orders.bCollected = true;
  }
  return true;
}

// The caller owns the new orders and gives them back through FreeOrderArray. Pointers already in
// out are dropped without deletion, so it should come in without owned orders.
void CViewTitleReport::CopyOrderList(const VIEW_ORDER_LIST& orders, std::vector<COrder*>& out) {
  out.clear();
  out.reserve(orders.entries.size());
  for (const VIEW_ORDER_ENTRY& e : orders.entries) out.push_back(new COrder(e.order));
}

VIEW_SEND_RESULT& CViewTitleReport::SendOrders(VIEW_SEND_RESULT& result, int nCommand,
                                               VIEW_ORDER_LIST& orders) {
  result = VIEW_SEND_RESULT{};
  std::vector<COrder*> copies;
  CopyOrderList(orders, copies);
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  if (setting && !copies.empty()) {
    // The first order's deal kind decides the price option for the whole batch: a stock order
    // reads word 0, a Hong Kong order word 2, and an unlisted kind leaves split at 0.
    const int word = RowActionSettingWordOf(copies.front()->m_nDealType);
    const int split = word >= 0 ? setting->GetOption(word) & CTradePriceSetting::kConfirmBit : 0;
    int value = 0;
    const int sent =
        DealMgr()->SendOrder(copies, CommandToOrderAction(nCommand), &value,
                             GetOwnerOrParentWnd(this), GetOwnerMainFrame(this), split ? 1 : 0);
    result = {sent, value};
    // What the model did with each order (accepted, refused, not sent) shows in its row.
    auto copy = copies.begin();
    // Entries and copies are paired by position, so the copies must come back from SendOrder in
    // the same order and number.
    for (VIEW_ORDER_ENTRY& e : orders.entries) e.order = **copy++;
  }
  FreeOrderArray(copies);
  return result;
}

int CViewTitleReport::RunRowAction(const XTP_NM_REPORTRECORDITEM* pNotify, int nExtra) {
  VIEW_ROW_COMMAND command;
  GetRowCommand(command, pNotify, nExtra);
  CRowActionProcLog log(GetCommandLogName(command.nCommand));
  VIEW_ORDER_LIST orders = CollectRowOrders(pNotify);
  if (!orders.bCollected) return kStatusNoOrder;
  if (!command.bValid) return kStatusNoCommand;
  const int confirmed = ConfirmOrderAction(command.nCommand, orders);
  if (confirmed != kStatusConfirmed) return confirmed;
  VIEW_PREPARED_ORDERS prepared;
  PrepareOrders(prepared, command.nCommand, orders);
  if (prepared.nStatus != kStatusPrepared) return prepared.nStatus;
  VIEW_SEND_RESULT result;
  // What goes out is the prepared list, not the collected one, and AfterOrderAction gets that list
  // with the sent state written into it.
  SendOrders(result, command.nCommand, prepared.orders);
  return AfterOrderAction(command.nCommand, prepared.orders, result);
}

int CViewTitleReport::RunCheckedAction(int nCheckColumn) {
  VIEW_ROW_COMMAND command;
  GetBatchCommand(command);
  CRowActionProcLog log(GetCommandLogName(command.nCommand));
  VIEW_ORDER_LIST orders;
  // Both ways of collecting fill the same kind of list; after this choice the steps are those of
  // RunRowAction.
  if (m_pGrid && m_pGrid->IsVirtualMode())
    CollectCheckedOrdersVirtual(m_pGrid.get(), orders, nCheckColumn);
  else
    CollectCheckedOrders(m_pGrid.get(), orders, nCheckColumn);
  if (!orders.bCollected) return kStatusNoOrder;
  if (!command.bValid) return kStatusNoCommand;
  const int confirmed = ConfirmOrderAction(command.nCommand, orders);
  if (confirmed != kStatusConfirmed) return confirmed;
  VIEW_PREPARED_ORDERS prepared;
  PrepareOrders(prepared, command.nCommand, orders);
  if (prepared.nStatus != kStatusPrepared) return prepared.nStatus;
  VIEW_SEND_RESULT result;
  SendOrders(result, command.nCommand, prepared.orders);
  return AfterOrderAction(command.nCommand, prepared.orders, result);
}

// ---- Orders of rows ----

bool CollectCheckedOrderPtrs(CQotReportCtrl* pGrid, std::vector<COrder*>& out, int nCheckColumn) {
  // Adds to out the rows' own orders, without clearing it first or making copies. The pointers
  // must not be deleted by the caller and end with their rows.
  CXTPReportRecords* records = pGrid ? pGrid->GetRecords() : nullptr;
  if (!records || records->GetCount() == 0) return false;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    COrder* order = rec ? rec->GetOrder() : nullptr;
    CXTPReportRecordItem* check = rec ? rec->GetItem(nCheckColumn) : nullptr;
    if (!order || !check || !check->IsChecked()) continue;
    order->m_pRowRecord = rec;
    out.push_back(order);
  }
  return true;
}

// All or nothing: a null order removes the copies made by this call but leaves what out held
// before. If out held 2 and the third source entry is null, the copies at 2 and 3 are deleted and
// the size returns to 2.
bool CopyOrderArray(const std::vector<COrder*>& source, std::vector<COrder*>& out) {
  const size_t start = out.size();
  for (const COrder* order : source) {
    if (!order) {
      for (size_t i = start; i < out.size(); ++i) delete out[i];
      out.resize(start);
      return false;
    }
    out.push_back(new COrder(*order));
  }
  return true;
}

bool FreeOrderArray(std::vector<COrder*>& orders) {
  for (COrder* order : orders) delete order;
  orders.clear();
  return true;
}

int SendOrderCopies(CWnd* pView, const std::vector<COrder>& orders, int nAction) {
  std::vector<COrder*> copies;
  for (const COrder& order : orders) copies.push_back(new COrder(order));
  int accepted = 0;
  const int sent = DealMgr()->SendOrder(copies, nAction, &accepted, GetOwnerMainFrame(pView));
  FreeOrderArray(copies);
  if (sent) pView->PostMessage(QOT_REQUERY, 0, 0);
  return sent;
}

// Finds the live button under a click in an icon cell and gives its action id, 0 for none. The
// prepare callback runs first, so button states it sets are the ones tested.
int HitLiveIconButton(XTP_NM_REPORTRECORDITEM* pItem,
                      const std::function<void(XTP_NM_REPORTRECORDITEM*)>& prepare) {
  auto* cell = dynamic_cast<CQuickRecItemIconButton*>(pItem->pItem);
  if (!cell) return 0;
  const LONG x = pItem->pt.x;
  // During prepare the point holds -1 in place of the click's x; the real value is put back before
  // the hit test.
  pItem->pt.x = -1;
  prepare(pItem);
  pItem->pt.x = x;
  for (int i = 0; i < cell->GetActions()->GetSize(); ++i) {
    // Both edges count: with live buttons at 0 to 20 and 20 to 40, x = 20 belongs to the first.
    // The y position is not compared.
    const QuickButtonAction* a = cell->GetActions()->GetAt(i);
    // Only a live button answers a click: a dead one's command must not run on the order.
    if (a->bEnabled && x >= a->rc.left && x <= a->rc.right) return a->nActionID;
  }
  return 0;
}

// Matches orders to rows by the record pointer in m_pRowRecord, so the rows must still be the ones
// the copies were made from; CViewQuery compares the grid generation first for that reason. False
// means only that the grid has no rows.
bool WriteBackOrders(CQotReportCtrl* pGrid, std::vector<COrder*>& orders, BOOL bDeleteAfter) {
  CXTPReportRecords* records = pGrid ? pGrid->GetRecords() : nullptr;
  const bool hasRecords = records && records->GetCount() > 0;
  const CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  for (int i = 0; hasRecords && i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    COrder* row = rec ? rec->GetOrder() : nullptr;
    if (!row) continue;
    for (const COrder* order : orders) {
      if (!order || order->m_pRowRecord != rec) continue;
      // For a split stock order with parts flagged 0x41 and 0x40 the row first takes 0x41, the
      // search goes on because bit 0 is set, and the row ends with 0x40.
      row->m_nOrderFlags = order->m_nOrderFlags;
      const bool split = setting && setting->GetSplit() && row->m_nDealType == DEAL_STOCK;
      if (!split) {
        *row = *order;
        break;
      }
      // A split order keeps its row's order; only the flags come back, and the next part may
      // follow while bit 0 says so.
      if (!(order->m_nOrderFlags & 0x01)) break;
    }
  }
  // The orders are freed even when there were no rows, so a caller that passed TRUE must not free
  // them again.
  if (bDeleteAfter) FreeOrderArray(orders);
  return hasRecords;
}

bool WriteBackOrder(CQotReportCtrl* pGrid, COrder* pOrder) {
  // The order stays with the caller, as the local vector only borrows the pointer and is passed
  // with FALSE.
  std::vector<COrder*> one{pOrder};
  return WriteBackOrders(pGrid, one, FALSE);
}
