/*
 * Shows a basket of orders in a grid and sends, deletes, loads and saves them. A row owns its
 * COrder, and the grid notices that arrive in OnNotify write cell changes back into that order,
 * which sending and export then use. Rows come in through AddOrderRow, from AddOrders or a basket
 * file, and leave by deletion, by a send or when the trading service disconnects. Message boxes
 * and sends can let such a disconnection in, so code that continues after them asks HoldsRow
 * before it uses the record or the order again.
 */
#include "qo/trade/ViewOZMHKTradeM.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleReport.h"
#include "qo/trade/OZMHKBasket.h"
#include "qo/trade/OZMHKStockTradeRec.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportRecordItem.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"

IMPLEMENT_DYNCREATE(CViewOZMHKTradeM, CViezOvudoM)

namespace {

constexpr const char* kLogClass = "CViewOZMHKTradeM";
// The trade type without a price, the market of the board orders.
constexpr int kNoPriceTradeType = 2;
// This 4 is compared with the trade type of the bar and the deal type of an order. The 4 of
// kMarketPriceKind is a choice in the price cell, so the two are not interchangeable.
constexpr int kBoardMarket = 4;
// Price kinds of the price cell: the market price.
constexpr int kMarketPriceKind = 4;
// The Yes/No question and a message kept on top.
constexpr UINT kQuestionFlags = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kTopMessage = MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST;
// The column that gives up width first after a change of rows, and its minimum.
constexpr int kFitColumnMinimum = 10;
// Index 6 in kColumns is the widest column at 180, so it has the most width to give before it
// reaches 60.
constexpr int kAddFitColumn = 6;
constexpr int kAddFitMinimum = 60;
// The basket file dialog.
constexpr const char* kBasketSubFolder = "User\\OrderBucket\\";
constexpr const char* kBasketFilter = "Orders Data(*.xml)|*.xml||";
constexpr const char* kBasketExt = "*.xml";
constexpr DWORD kOfnNoReadOnlyReturn = 0x00008000;
constexpr DWORD kOfnExplorer = 0x00080000;

// The column set: class, caption, width, alignment, editable, sortable.
struct OZMHKColumn {
  const char* className;
  UINT caption;
  int width;
  int align;
  BOOL editable;
  BOOL sortable;
};
// The position in this table becomes the item index of the column and is compared with the kCell
// constants of COZMHKStockTradeRec, so a row may not be moved without them. The class names must
// belong to registered run-time classes derived from CQotReportCol, or CreateColumns fails.
constexpr OZMHKColumn kColumns[CViewOZMHKTradeM::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 1, TRUE, TRUE}, {"CQotReportCol", 37508, 76, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, 0, FALSE, TRUE}, {"CQotRepColOT", 37503, 80, 0, TRUE, TRUE},
    {"CQotRepColBS", 37504, 100, 0, TRUE, TRUE},   {"CQotReportCol", 37510, 96, 0, FALSE, TRUE},
    {"CQotReportCol", 37505, 180, 0, FALSE, TRUE}, {"CQotReportCol", 37509, 64, 2, FALSE, TRUE},
    {"CQotRepColVol", 37506, 110, 0, TRUE, TRUE},  {"CQotRepColPriceMK", 37507, 100, 0, TRUE, TRUE},
    {"CQotReportCol", 37511, 64, 0, FALSE, TRUE},  {"CQotRepColCheck", 37516, 80, 0, TRUE, TRUE},
};

// The trade default's market-price switch (its second field).
bool MarketPriceEnabled() {
  TradeDefaultSetting setting;
  setting.Prepare();
  // The switch is read from the field nChangePwd. When no trade default can be fetched, it counts
  // as off.
  return DealMgr()->GetTradeDefault(&setting) && setting.nChangePwd != 0;
}

// The wait cursor while a basket file is read or written.
struct CBasketWaitCursor {
  // The member initializer sets the cursor when the object is made and the destructor puts the old
  // one back, so early returns restore it too.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~CBasketWaitCursor() { SetCursor(previous); }
};

// dynamic_cast accepts null and gives null for a record of another class, so callers can pass what
// they have and test only the returned order.
COrder* OrderOf(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  return row ? row->GetOrder() : nullptr;
}

}  // namespace

CViewOZMHKTradeM::CViewOZMHKTradeM() : CViezOvudoM(kTemplate) {
  m_nQuoteCell = COZMHKStockTradeRec::kCellQuote;
  m_wndTradeBar.SetTrade(0);
}

CViewOZMHKTradeM::~CViewOZMHKTradeM() = default;

// ---- Creation and layout ----

int CViewOZMHKTradeM::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base goes first because the clock is placed from the rectangle of m_chkKeepOrder, which
  // must exist by then.
  if (CViezOvudoM::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rc;
  m_chkKeepOrder.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The clock starts 8 pixels right of the check box and is 152 wide (160 - 8). The rectangle had
  // to be turned from screen into client coordinates for this.
  m_wndClock.Create("", WS_CHILD | WS_VISIBLE,
                    CRect(rc.right + 8, rc.top, rc.right + 160, rc.bottom), this, kClockLabel);
  SetTimer(kClockTimer, kClockElapse, nullptr);
  // The first timer tick comes only after kClockElapse, so the text is filled at once.
  UpdateClock();
  return 0;
}

void CViewOZMHKTradeM::OnDestroy() {
  // Notices from the stock manager are stopped before the rows go, and the rows go while the grid
  // window still exists; the base call therefore comes last.
  StockMgr()->RemoveNotifyWnd(this);
  RemoveAllRows();
  KillTimer(kClockTimer);
  CViezOvudoM::OnDestroy();
}

void CViewOZMHKTradeM::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kClockTimer) {
    UpdateClock();
    return;
  }
  CViezOvudoM::OnTimer(nIDEvent);
}

std::string CViewOZMHKTradeM::FormatClock(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // The text takes 18 characters and the closing zero, so 32 bytes are enough for a four-digit
  // year.
  char text[32];
  std::strftime(text, sizeof text, "[%Y-%m-%d %H:%M]", &local);
  return text;
}

std::string CViewOZMHKTradeM::GetClockText() const {
  std::string text;
  if (m_wndClock.m_hWnd) m_wndClock.GetWindowText(text);
  return text;
}

void CViewOZMHKTradeM::UpdateClock() {
  if (!m_wndClock.m_hWnd) return;
  m_wndClock.SetWindowText(FormatClock(std::time(nullptr)).c_str());
  m_wndClock.Invalidate();
}

void CViewOZMHKTradeM::OnInitialUpdate() {
  CViezOvudoM::OnInitialUpdate();
  FitGrid(-1, kFitColumnMinimum);
}

void CViewOZMHKTradeM::SetViewType(int nViewType) {
  CViezOvudoM::SetViewType(nViewType);
  CXTPReportColumns* columns = m_wndGrid.GetColumns();
  if (!columns) return;
  // Hiding runs after the base call, so it acts on top of the visibility the base has set. A
  // column that is not found is passed over.
  auto hide = [columns](int item) {
    if (CXTPReportColumn* c = columns->Find(item)) c->SetVisible(FALSE);
  };
  // View type 2 loses the price column, and the order type column is hidden for each view type.
  // The special price column is hidden only when the bar stands on the board market and the
  // market-price switch is off.
  if (nViewType == 2) hide(COZMHKStockTradeRec::kCellPrice);
  hide(COZMHKStockTradeRec::kCellOrderType);
  if (m_wndTradeBar.GetTrade() == kBoardMarket && !MarketPriceEnabled())
    hide(COZMHKStockTradeRec::kCellSpecialPrice);
  if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
}

void CViewOZMHKTradeM::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  // Only a disconnection empties the basket, and it does so before the base handles the change; a
  // new connection leaves the rows alone.
  if (!bConnected && m_hWnd) {
    RemoveAllRows();
    FitGrid(-1, kFitColumnMinimum);
    m_wndGrid.Populate();
  }
  CViezOvudoM::OnTradeServiceChanged(strServiceId, bConnected);
}

int CViewOZMHKTradeM::CreateColumns() {
  const int pickerType = m_wndTradeBar.GetTrade() == kBoardMarket ? 6 : 0;
  for (int i = 0; i < kColumnCount; ++i) {
    const OZMHKColumn& d = kColumns[i];
    CRuntimeClass* cls = CRuntimeClass::FromName(d.className);
    // The object stays with this pointer until the cast has shown it to be a CQotReportCol, so one
    // of another class is still deleted. A failure returns 0 and leaves the columns added before
    // it in the grid.
    std::unique_ptr<CObject> made(cls ? cls->CreateObject() : nullptr);
    auto* column = dynamic_cast<CQotReportCol*>(made.get());
    if (!column) return 0;
    made.release();
    std::unique_ptr<CQotReportCol> owned(column);
    column->Setup(i, win::LoadStringText(d.caption), d.width, FALSE, -1, d.sortable, d.align,
                  d.editable, TRUE, FALSE);
    // These are starting pickers for the trade type of the bar; OnGridClick exchanges them when
    // the clicked order needs another type.
    if (i == COZMHKStockTradeRec::kCellVolume)
      column->SetPicker(new CQotVolPicker(&m_wndGrid, pickerType), TRUE);
    if (i == COZMHKStockTradeRec::kCellPrice)
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, pickerType), TRUE);
    if (!m_wndGrid.GetColumns()->Add(owned.release())) return 0;
  }
  return 1;
}

// ---- Rows ----

BOOL CViewOZMHKTradeM::AddOrderRow(COrder* pOrder) {
  // TRUE means the new row owns the order and the caller must release its pointer. With FALSE,
  // which also answers a null order or a grid without records, ownership stays with the caller.
  CXTPReportRecords* records = m_wndGrid.GetRecords();
  if (!pOrder || !records) return FALSE;
  COZMHKStockTradeRec* row = nullptr;
  try {
    auto actions = std::make_unique<CQuickButtonArray>();
    actions->Add(OZMHK_ROW_DELETE, OZMHK_GLYPH_DELETE);
    actions->Add(OZMHK_ROW_SEND, OZMHK_GLYPH_SEND);
    auto unused = std::make_unique<CQuickButtonArray>();
    unused->Add(OZMHK_ROW_SEND, OZMHK_GLYPH_SEND);
    // A blank condition becomes ROD before the row is made, so the cells are built from the final
    // value.
    if (pOrder->m_nCond == ' ') pOrder->m_nCond = NX_COND_ROD;
    row = new COZMHKStockTradeRec(pOrder->m_nExtra, actions.release(), pOrder, unused.release());
    // New rows go to the front: adding A, B and C in turn leaves the records as C, B, A.
    records->InsertAt(0, row);
    pOrder->m_pRowRecord = row;
    PoolRowSymbols(*pOrder);
    m_wndGrid.Populate();
    FitGrid(kAddFitColumn, kAddFitMinimum);
    return TRUE;
  } catch (...) {
    // The caller keeps the order.
    if (row) {
      // The row lets go of the order first, because deleting the row would otherwise delete an
      // order the caller still owns. A row that had not reached the records is deleted here
      // directly.
      row->SetOrder(nullptr);
      if (!records->RemoveRecord(row)) delete row;
    }
    pOrder->m_pRowRecord = nullptr;
    TradeLog().Write(QOLOG_ERROR, "%s: the row of %s could not be made", kLogClass,
                     pOrder->m_strSymbol.c_str());
    return FALSE;
  }
}

BOOL CViewOZMHKTradeM::FillDefaultAccount(COrder* pOrder) {
  if (!pOrder) return FALSE;
  const CTradeService* service = DealMgr()->GetTradeService(DealMgr()->GetActServiceTSID());
  return service && FillOZMHKDefaultAccount(*pOrder, service->GetAccounts());
}

BOOL CViewOZMHKTradeM::AddOrders(const std::vector<COrder>& orders) {
  for (const COrder& order : orders) {
    auto copy = std::make_unique<COrder>(order);
    // An order that gets no account or no row ends the run with FALSE, but the rows added before
    // it stay in the basket.
    if (!FillDefaultAccount(copy.get())) return FALSE;
    // m_nExtra holds the tick of the row, so these orders arrive checked.
    copy->m_nExtra = 1;
    if (!AddOrderRow(copy.get())) return FALSE;
    copy.release();  // the row owns it
  }
  m_wndGrid.Populate();
  return TRUE;
}

void CViewOZMHKTradeM::RemoveAndRefit(CXTPReportRecord* pRecord) {
  // The record and the order it owns are finished after this call, so callers may not use either
  // pointer once this method returns.
  RemoveRow(pRecord);
  m_wndGrid.Populate();
  FitGrid(-1, kFitColumnMinimum);
}

BOOL CViewOZMHKTradeM::AskDelete() {
  return ShowMessageBox(this, win::LoadStringText(IDS_BASKET_ASK_DELETE).c_str(), kQuestionFlags) ==
         IDYES;
}

// ---- Commands ----

void CViewOZMHKTradeM::SetAllChecks(BOOL bChecked) {
  for (CStockTradeRec* row : BasketRows()) {
    // The tick is kept in the order, in the check cell and in the grid's check-all state. They are
    // changed together here, since sending works from the orders while the user sees the cells.
    row->GetOrder()->m_nExtra = bChecked ? 1 : 0;
    if (CXTPReportRecordItem* check = row->GetItem(COZMHKStockTradeRec::kCellCheck))
      check->SetChecked(bChecked);
  }
  m_bCheckAll = bChecked != FALSE;
  m_wndGrid.SetCheckAll(bChecked, COZMHKStockTradeRec::kCellCheck);
  m_wndGrid.RedrawControl();
}

void CViewOZMHKTradeM::ApplyMarketPriceKinds() {
  for (CStockTradeRec* row : BasketRows()) {
    COrder* order = row->GetOrder();
    const bool pooled = StockMgr()->GetPoolStockKey(order->m_strSymbol) != nullptr;
    // Orders that do not take the market price kind are skipped, and their cells keep what they
    // show.
    if (!ApplyOZMHKMarketPriceKind(*order, pooled)) continue;
    auto* price =
        dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(COZMHKStockTradeRec::kCellPrice));
    // Only a cell with price kinds can show the new kind. For a plain spin cell, or for a missing
    // one, the cast gives null and the kind is held by the order alone.
    if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(price))
      kinds->SetSelected(order->m_nPriceType);
    // The shown price is blanked only for a symbol in the stock pool; for others the cell keeps
    // its value and caption.
    if (price && pooled) {
      price->SetValue(0);
      price->SetCaption(std::string());
    }
  }
  m_wndGrid.Populate();
}

BasketBatchCheck CViewOZMHKTradeM::CheckBatchOrder(const COrder& order) const {
  return CheckOZMHKBatchOrder(order);
}

bool CViewOZMHKTradeM::RowLeavesAfterSend(const COrder& sent, bool bSendDone,
                                          bool bKeepOrders) const {
  return OZMHKRowLeavesAfterSend(sent, bSendDone, bKeepOrders);
}

const char* CViewOZMHKTradeM::GetBasketLogClass() const { return kLogClass; }

// ---- Basket files ----

std::string CViewOZMHKTradeM::GetBasketFolder() {
  // The subfolder constant ends in a backslash, so the result does too: a module folder C:\App
  // gives C:\App\User\OrderBucket\.
  return GetModuleFolder() + "\\" + kBasketSubFolder;
}

std::string CViewOZMHKTradeM::ChooseBasketFile(BOOL bOpen) {
  const std::string folder = GetBasketFolder();
  if (!IsDirectory(folder)) {
    std::error_code ec;
    // The error code form does not throw, and the second IsDirectory decides whether the folder
    // can be used. A folder that cannot be made and a cancelled dialog both give an empty path, on
    // which the callers do nothing.
    std::filesystem::create_directories(win::NativePath(folder), ec);
    if (!IsDirectory(folder)) return {};
  }
  CFileDialog dialog(bOpen, kBasketExt, nullptr,
                     OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | kOfnNoReadOnlyReturn | kOfnExplorer,
                     kBasketFilter, this);
  dialog.m_strInitialDir = win::NativePath(folder);
  if (dialog.DoModal() != IDOK) return {};
  return dialog.GetPathName();
}

BOOL CViewOZMHKTradeM::ImportBasket(const std::string& path) {
  CBasketWaitCursor wait;
  RemoveAllRows();
  m_wndGrid.Populate();
  std::vector<COrder> orders;
  std::string error;
  // A refused file leaves the emptied basket; the reason is in the trading log.
  if (!LoadOZMHKBasketFile(path, orders, &error)) return FALSE;
  // TRUE says that the file was read. The basket can still end up empty, for instance when the
  // service has no accounts or the filter keeps no order.
  AddLoadedOrders(orders);
  return TRUE;
}

BOOL CViewOZMHKTradeM::ExportBasket(const std::string& path) {
  CBasketWaitCursor wait;
  std::vector<COrder> orders;
  // Unchecked rows are saved as well, and the file is written from copies of the orders rather
  // than from the cell texts.
  for (CStockTradeRec* row : BasketRows()) orders.push_back(*row->GetOrder());
  return SaveOZMHKBasketFile(path, orders);
}

void CViewOZMHKTradeM::AddLoadedOrders(std::vector<COrder>& orders) {
  // The service comes from the name of the active dock pane, and only an empty name falls back to
  // the active trading service. The accounts and the settings used below belong to that same
  // service.
  std::string serviceId = GetActiveDockPaneName(this);
  if (serviceId.empty()) serviceId = DealMgr()->GetActServiceTSID();
  const CTradeService* service = DealMgr()->GetTradeService(serviceId);
  if (!service || service->GetAccounts().empty()) return;
  // The filter receives the deal type of the bar, the service, its accounts and the symbol test,
  // and only the orders it returns become rows.
  std::vector<COrder> kept =
      FilterOZMHKBasketOrders(orders, m_wndTradeBar.GetDealType(), service->GetID(),
                              service->GetAccounts(), IsOZMHKKnownSymbol);
  CTradeSvcSetting* setting = GetTradeSvcSetting(service->GetID());
  for (COrder& order : kept) {
    if (order.m_nDealType == kBoardMarket && setting) setting->MatchOrderMarket(&order, TRUE);
    auto copy = std::make_unique<COrder>(std::move(order));
    // A row that cannot be made ends the loading: earlier rows stay, the remaining orders are
    // dropped, and the order in hand is freed by its pointer.
    if (!AddOrderRow(copy.get())) break;
    copy.release();  // the row owns it
  }
  FitGrid(-1, kFitColumnMinimum);
  m_wndGrid.Populate();
}

// ---- Grid notices ----

LRESULT CViewOZMHKTradeM::OnRowAction(CXTPReportRecord* pRecord, int nCommand) {
  // The result tells the grid whether the record is gone: 1 after a removal, here or meanwhile,
  // and 0 while the row still stands and its button cell may be used.
  COrder* order = OrderOf(pRecord);
  if (!order) return 0;
  if (nCommand == OZMHK_ROW_DELETE) {
    if (!AskDelete()) return 0;
    // A row gone meanwhile answers as a removed one: its button cell is gone with it.
    if (!HoldsRow(pRecord, order)) return 1;
    RemoveAndRefit(pRecord);
    return 1;
  }
  if (nCommand != OZMHK_ROW_SEND) return 0;
  order->m_pRowRecord = pRecord;
  // A message id other than 0 stops the send before a copy is made. The message can outlast the
  // row, so the answer depends on whether the row is still held.
  if (const UINT message = CheckOZMHKRowSend(*order)) {
    ShowFrameMessage(win::LoadStringText(message).c_str(), this, 0);
    return HoldsRow(pRecord, order) ? 0 : 1;
  }
  // The send works on a copy whose results the row takes when it is still there (the model's
  // questions and messages let a disconnection empty the basket meanwhile).
  COrder sending(*order);
  const int result = SendSingleOrder(this, &sending, &m_wndGrid);
  if (!HoldsRow(pRecord, order)) return 1;
  TakeSendResults(*order, sending);
  // Whether the row leaves is decided before the result data is reset, because the decision reads
  // the results just taken into the order.
  const bool leaves = OZMHKRowLeavesAfterSend(*order, result != 0, IsKeepOrders());
  order->ResetNewOrderResData();
  if (!leaves) return 0;
  RemoveAndRefit(pRecord);
  return 1;
}

LRESULT CViewOZMHKTradeM::OnCellChosen(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return 0;
  CXTPReportRecord* record = pNotify->pRow->GetRecord();
  COrder* order = OrderOf(record);
  if (!order) return 0;
  switch (pNotify->pColumn->GetItemIndex()) {
    case COZMHKStockTradeRec::kCellPrice: {
      // The basket's own price cell is a plain spin cell, as that cell is made: it has no mode
      // flag and no price kinds and never tells of a choice, so no fitting price is taken here.
      // Only a price cell with price kinds has a kind to take.
      auto* cell = dynamic_cast<CQotRecItemComboSpinButton*>(
          record->GetItem(COZMHKStockTradeRec::kCellPrice));
      if (!cell) return 0;
      const int kind = cell->GetSelected();
      order->m_nPriceType = kind;
      char text[32];
      // The market price kind shows 0 but leaves the price itself alone. With a price of 12.5,
      // choosing kind 4 gives the caption "0" while the cell value and the order stay at 12.5, so
      // choosing another kind shows 12.5 again.
      std::snprintf(text, sizeof text, "%g", kind == kMarketPriceKind ? 0.0 : order->m_dPrice);
      cell->SetCaption(text);
      cell->SetValue(order->m_dPrice);
      return kind == kMarketPriceKind ? 1 : 0;
    }
    case COZMHKStockTradeRec::kCellSide: {
      auto* side = dynamic_cast<CQotRecItemRadio*>(record->GetItem(COZMHKStockTradeRec::kCellSide));
      // Only choice 1 means sell; every other selection, including none, counts as buy.
      if (side) order->m_nSide = side->GetSelected() == 1 ? NX_SIDE_SELL : NX_SIDE_BUY;
      return 1;
    }
  }
  return 0;
}

void CViewOZMHKTradeM::OnCellEdited(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return;
  CXTPReportRecord* record = pNotify->pRow->GetRecord();
  COrder* order = OrderOf(record);
  if (!order) return;
  switch (pNotify->pColumn->GetItemIndex()) {
    case COZMHKStockTradeRec::kCellOrderType:
      if (auto* combo =
              dynamic_cast<CQotRecItemCombo*>(record->GetItem(COZMHKStockTradeRec::kCellOrderType)))
        order->m_nOrderType = combo->GetValue();
      break;
    case COZMHKStockTradeRec::kCellVolume:
      if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(
              record->GetItem(COZMHKStockTradeRec::kCellVolume))) {
        // The edit gives separate values for the order and the cell, and perhaps a message code.
        // The typed value is therefore not stored directly.
        const OZMHKVolumeEdit edit = ApplyOZMHKVolumeEdit(*order, cell->GetValue());
        if (edit.nMessageCode) {
          ShowMessageBox(this,
                         COrderUtil::OrderCheckErrorString(edit.nMessageCode, "", 999).c_str(),
                         kTopMessage);
          // The cell belongs to the row, so when the row has gone during the message neither the
          // order nor the cell may be written.
          if (!HoldsRow(record, order)) break;
        }
        order->m_nVolume = edit.nVolume;
        cell->SetValue(edit.dCellValue);
      }
      break;
    case COZMHKStockTradeRec::kCellPrice:
      if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(
              record->GetItem(COZMHKStockTradeRec::kCellPrice))) {
        // A typed price turns the order into a limit order, unless the market-price switch is on
        // and the bar stands on the board market; then the kind chosen before is kept.
        if (!(MarketPriceEnabled() && m_wndTradeBar.GetTrade() == kBoardMarket)) {
          order->m_nPriceType = NX_PT_LIMIT;
          if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(cell))
            kinds->SetSelected(NX_PT_LIMIT);
        }
        order->m_dPrice = cell->GetValue();
      }
      break;
  }
}

void CViewOZMHKTradeM::OnGridClick(XTP_NM_REPORTRECORDITEM* pNotify) {
  // This runs before the checks below, so it also gets clicks that have no row or column.
  OnReportColumnClick(pNotify);
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return;
  CXTPReportRecord* record = pNotify->pRow->GetRecord();
  COrder* order = OrderOf(record);
  auto* column = dynamic_cast<CQotReportCol*>(pNotify->pColumn);
  if (!order || !column) return;
  switch (column->GetItemIndex()) {
    case COZMHKStockTradeRec::kCellCheck:
      if (CXTPReportRecordItem* check = record->GetItem(COZMHKStockTradeRec::kCellCheck))
        order->m_nExtra = check->IsChecked() ? 1 : 0;
      break;
    case COZMHKStockTradeRec::kCellVolume: {
      // A picker belongs to the whole column while the type it needs depends on the order, so it
      // is matched to the row at each click. It is exchanged only when missing or of another type.
      const int type = OZMHKVolumePickerType(*order);
      if (!column->GetPicker() || column->GetPicker()->GetPickerType() != type)
        column->SetPicker(new CQotVolPicker(&m_wndGrid, type), TRUE);
      break;
    }
    case COZMHKStockTradeRec::kCellPrice: {
      const int type = OZMHKPricePickerType(*order);
      // An order that allows no price picker takes it off the column; a later click on a row that
      // needs one puts it back.
      if (type == kOZMHKNoPicker)
        column->SetPicker(nullptr, TRUE);
      else if (!column->GetPicker() || column->GetPicker()->GetPickerType() != type)
        column->SetPicker(new CQotPricePicker2(&m_wndGrid, type), TRUE);
      break;
    }
  }
}

void CViewOZMHKTradeM::OnGridKey(UINT nKey) {
  CXTPReportRow* focused = m_wndGrid.GetFocusedRow();
  CXTPReportRecord* record = focused ? focused->GetRecord() : nullptr;
  COrder* order = OrderOf(record);
  if (!order) return;
  if (nKey == VK_SPACE) {
    // The grid turns the tick over first, and the order then copies the state of the cell, so both
    // agree even if the cell did not change.
    m_wndGrid.ToggleRecordCheck(record, COZMHKStockTradeRec::kCellCheck);
    if (CXTPReportRecordItem* check = record->GetItem(COZMHKStockTradeRec::kCellCheck))
      order->m_nExtra = check->IsChecked() ? 1 : 0;
    m_wndGrid.Populate();
  } else if (nKey == VK_DELETE) {
    // The row is checked again after the question, since it can disappear while the question is
    // open.
    if (AskDelete() && HoldsRow(record, order)) RemoveAndRefit(record);
  }
}

BOOL CViewOZMHKTradeM::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_BASKET_CHECK_ALL:
      SetAllChecks(TRUE);
      return TRUE;
    case IDC_BASKET_UNCHECK_ALL:
      SetAllChecks(FALSE);
      return TRUE;
    case IDC_BASKET_MARKET_PRICE:
      ApplyMarketPriceKinds();
      return TRUE;
    case IDC_BASKET_SEND:
      SendCheckedOrders();
      return TRUE;
    case IDC_BASKET_DELETE:
      DeleteCheckedRows();
      return TRUE;
    case IDC_BASKET_LOAD: {
      const std::string path = ChooseBasketFile(TRUE);
      if (!path.empty()) ImportBasket(path);
      return TRUE;
    }
    case IDC_BASKET_SAVE: {
      const std::string path = ChooseBasketFile(FALSE);
      if (!path.empty()) ExportBasket(path);
      return TRUE;
    }
  }
  return CViezOvudoM::OnCommand(wParam, lParam);
}

BOOL CViewOZMHKTradeM::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT) return CViezOvudoM::OnNotify(wParam, lParam, pResult);
  // This cast fits the record notices only. A key notice carries an NMKEY at the same address, so
  // the fields may be read only after the code is known.
  auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  *pResult = 0;
  switch (hdr->code) {
    // In this notice pt.x carries the command of the row button, not a mouse position.
    case QOTN_ROW_ACTION:
      *pResult = OnRowAction(notify->pRow ? notify->pRow->GetRecord() : nullptr, notify->pt.x);
      return TRUE;
    case QOTN_CELL_CHOSEN:
      *pResult = OnCellChosen(notify);
      return TRUE;
    case NM_CLICK:
      OnGridClick(notify);
      return TRUE;
    // Double clicks on the grid end here and do not reach the base.
    case NM_DBLCLK:
      return TRUE;
    case NM_KEYDOWN: {
      // Space and Delete are the basket's; the grid keeps its moving keys.
      const UINT nKey = reinterpret_cast<NMKEY*>(lParam)->nVKey;
      OnGridKey(nKey);
      // A result other than 0 marks the key as used, which holds for Space and Delete even when no
      // row has the focus.
      if (pResult) *pResult = nKey == VK_SPACE || nKey == VK_DELETE;
      return TRUE;
    }
    case XTP_NM_REPORT_VALUECHANGED:
      OnCellEdited(notify);
      return TRUE;
    case XTP_NM_REPORT_SORTORDERCHANGED:
      FitGrid(-1, kFitColumnMinimum);
      return TRUE;
  }
  return CViezOvudoM::OnNotify(wParam, lParam, pResult);
}
