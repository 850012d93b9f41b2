// The domestic stock basket (CViezOvudoM made by class name): its 14 columns and rows, the view
// type's columns, its painting, the buttons (750 check all, 751 uncheck all, 752 limit prices,
// 753 send checked, 754 delete checked, 758 load, 759 save), the grid's notices (cell edits,
// price types, row buttons, clicks, Space and Delete), the sends with their checks and the
// basket files. The rules themselves are in OrderBasketRules.h and OrderBasketFile.h.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleReport.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/FileDialog.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

constexpr const char* kBasketLogClass = "CViezOvudoM";

// The cells of a domestic row (CStockTradeRec's basket row of a stock order).
enum BasketCell : int {
  // These numbers are at once the index into kBasketColumns, the item index AddBasketColumns gives
  // each column and the item's place in the row's record. A cell moved here must move in the table
  // and in the record as well.
  kCellCheck = 0,
  kCellDelete = 1,
  kCellAccount = 2,
  kCellTradeType = 3,
  kCellCredit = 4,
  kCellSide = 5,
  kCellMarket = 6,
  kCellSymbol = 7,
  kCellQuote = 8,
  kCellVolume = 9,
  kCellPrice = 10,
  kCellText = 11,
  kCellPriceType5 = 12,
  kCellSend = 13,
  kBasketColumnCount = 14,
};

// The class names are looked up at run time through CRuntimeClass::FromName. A name that is not
// found, or whose class is no CQotReportCol, makes AddBasketColumns stop and CreateColumns return
// 0.
constexpr BasketColumnSpec kBasketColumns[kBasketColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 38, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 1, FALSE, TRUE},
    {"CQotRepColOT", 37517, 80, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColOT", 37503, 80, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37510, 96, -1, TRUE, 1, FALSE, TRUE},
    {"CQotReportCol", 37505, 180, -1, TRUE, 1, FALSE, TRUE},
    {"CQotReportCol", 37519, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 37506, 96, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 204, 10, TRUE, 2, TRUE, FALSE},
    {"CQotReportCol", 37511, 64, -1, TRUE, 1, FALSE, TRUE},
    {"CQotRepColCheck", 37516, 80, -1, TRUE, 1, TRUE, TRUE},
    {"CQotReportCol", 37518, 38, -1, FALSE, 1, FALSE, FALSE},
};

// Row buttons, their glyphs.
constexpr int kBasketRowDelete = 6905;
constexpr int kBasketRowSend = 6907;
constexpr int kBasketGlyphDelete = 5;
constexpr int kBasketGlyphSend = 7;
// Trade types of the trade-type list and its strings (37145 + value).
constexpr int kBasketTradeTypes[] = {0, 2, 1};
// The text follows the value and not the place in the list: type 2 is second in the list and reads
// string 37147.
constexpr UINT kBasketTradeTypeText = 37145;
// Credit kinds: cash alone, or cash, margin and short sale.
constexpr UINT kBasketCashText = 37153;
// Runs in step with kBasketCreditTexts: RebuildCreditList pairs the two by index, so a kind added
// to one needs its text at the same place in the other.
constexpr int kBasketCreditKinds[] = {0, 5, 6};
constexpr UINT kBasketCreditTexts[] = {37153, 37158, 37159};
// The broker's own credit kinds run from cash (0) to 4, their texts from 37153 on.
constexpr int kBasketLastBrokerCreditKind = 4;
// The board market of the Hong Kong edition, the market price type, the column-12 type.
constexpr int kBasketBoardMarket = 4;
constexpr int kBasketSpecialPriceType = 5;
// Trading colours of the gradient.
constexpr int kBasketTopColour = 6;
constexpr int kBasketBottomColour = 4;
// Fitting after the rows changed: the column that gives up width first, and its minimum.
constexpr int kBasketFitMinimum = 10;
constexpr int kBasketAddFitColumn = kCellSymbol;
constexpr int kBasketAddFitMinimum = 60;
// Message boxes.
constexpr UINT kBasketQuestion = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kBasketTopMessage = MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST;
constexpr DWORD kBasketOfnNoReadOnlyReturn = 0x00008000;
constexpr DWORD kBasketOfnExplorer = 0x00080000;

// The trading defaults' enabling flag (their second field).
bool BasketMarketPriceEnabled() {
  // Read anew on each call, so a changed default counts at the next click or edit. Without a deal
  // manager, or when the defaults do not read, the answer is false.
  TradeDefaultSetting setting;
  setting.Prepare();
  CDealMgr* deals = DealMgr();
  return deals && deals->GetTradeDefault(&setting) && setting.nChangePwd != 0;
}


// The wait cursor while a basket file is read or written.
struct CBasketFileCursor {
  // Set by the member's initialiser and put back by the destructor, so every way out of the load
  // or save restores the cursor, early returns included.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~CBasketFileCursor() { SetCursor(previous); }
};

// Null for a null record, for a record of another class and for a row without an order, so callers
// need this one test only.
COrder* BasketOrderOf(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  return row ? row->GetOrder() : nullptr;
}

template <class T>
T* BasketCellOf(CXTPReportRecord* pRecord, int nCell) {
  // Null also when the cell is of another class, which lets callers handle a row whose cell has no
  // such control by skipping it.
  return pRecord ? dynamic_cast<T*>(pRecord->GetItem(nCell)) : nullptr;
}

std::string BasketPriceText(double value) {
  char text[32];
  // Trailing zeros are dropped: 52.50 reads "52.5" and 0 reads "0".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

int BasketConfigMarketPrice() {
  CDealMgr* deals = DealMgr();
  ITSConfig* config = deals ? deals->GetConfigObject() : nullptr;
  // -1 says that no configuration could be asked. CreateColumns removes the market button on 0
  // only, so an unknown answer keeps it.
  if (!config) return -1;
  NXP_BASKET_SWITCHES switches{};
  config->GetBasketSwitches(&switches);
  config->Release();
  return switches.nMarketPrice != 0 ? 1 : 0;
}

// ---- Columns and rows ----

int CViezOvudoM::CreateColumns() {
  // The pickers the columns start with. FitColumnPicker changes them later to suit the order of
  // the clicked row.
  const int kind = m_wndTradeBar.GetTrade() == kBasketBoardMarket ? 6 : 0;
  // Called for each column after its Setup and before the grid gets it, so pickers and lists are
  // in place when the column is added.
  auto extras = [this, kind](int i, CQotReportCol* column) {
    if (i == kCellVolume) {
      column->SetPicker(new CQotVolPicker(&m_wndGrid, kind), TRUE);
    } else if (i == kCellPrice) {
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, kind), TRUE);
      // The board market's price column keeps its market button only, and not even that when
      // the service's configuration switches the market price off.
      if (m_wndTradeBar.GetTrade() == kBasketBoardMarket)
        if (auto* price = dynamic_cast<CQotRepColPrice*>(column)) {
          price->SetPriceKinds(FALSE);
          if (BasketConfigMarketPrice() == 0) price->RefreshPriceKinds(FALSE);
        }
    } else if (i == kCellTradeType) {
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      for (int type : kBasketTradeTypes)
        options->AddConstraint(win::LoadStringText(kBasketTradeTypeText + type),
                               static_cast<DWORD_PTR>(type));
    } else if (i == kCellCredit) {
      // Cash is just the starting list; a click on a credit cell has RebuildCreditList fill it for
      // that row's account.
      column->GetEditOptions()->AddConstraint(win::LoadStringText(kBasketCashText), 0);
    }
  };
  if (!AddBasketColumns(kBasketColumns, kBasketColumnCount, extras)) return 0;
  // Set only once all columns are in: SetViewType leaves the columns alone until then.
  m_bBasketColumns = TRUE;
  return 1;
}

// After TRUE the row owns the order and the caller must let go of it; after FALSE the order is
// still the caller's to free.
BOOL CViezOvudoM::AddOrderRow(COrder* pOrder) {
  if (!pOrder || !m_wndGrid.GetRecords()) return FALSE;
  CStockTradeRec* row = nullptr;
  try {
    auto deleteButtons = std::make_unique<CQuickButtonArray>();
    deleteButtons->Add(kBasketRowDelete, kBasketGlyphDelete);
    auto sendButtons = std::make_unique<CQuickButtonArray>();
    sendButtons->Add(kBasketRowSend, kBasketGlyphSend);
    // A blank condition is replaced before the row is built from the order, so the row never
    // starts from a blank one.
    if (pOrder->m_nCond == ' ') pOrder->m_nCond = NX_COND_ROD;
    // m_nExtra is the order's copy of its check mark, kept up to date by SetAllChecks and
    // TakeCheckCell, so a new row starts with the mark its order carries.
    row = new CStockTradeRec(pOrder->m_nExtra, deleteButtons.release(), pOrder,
                             sendButtons.release());
  } catch (...) {
    // The null row is still passed on: PlaceOrderRow refuses it, clears the order's link to a row
    // and writes the log line.
    row = nullptr;
  }
  return PlaceOrderRow(pOrder, row, TRUE, kBasketAddFitColumn);
}

BOOL CViezOvudoM::PlaceOrderRow(COrder* pOrder, CStockTradeRec* pRow, BOOL bAtTop, int nFitColumn) {
  CXTPReportRecords* records = m_wndGrid.GetRecords();
  bool placed = false;
  try {
    // Thrown to reach the handler below, so that bad arguments and a failure halfway are cleaned
    // up and logged in one place.
    if (!pOrder || !pRow || !records) throw 0;
    if (bAtTop)
      records->InsertAt(0, pRow);
    else
      records->Add(pRow);
    // Tells the handler whether the records already hold the row, which decides how the row is got
    // rid of.
    placed = true;
    pOrder->m_pRowRecord = pRow;
    PoolRowSymbols(*pOrder);
    m_wndGrid.Populate();
    FitGrid(nFitColumn, kBasketAddFitMinimum);
    return TRUE;
  } catch (...) {
    // The caller keeps the order.
    if (pRow) {
      // The order is taken out of the row first. A row owns its order, and removing or deleting it
      // with the order inside would take away what the caller still holds.
      pRow->SetOrder(nullptr);
      // A row that never reached the records is deleted here; one that did is handed to
      // RemoveRecord and deleted here only if that call reports failure.
      if (!placed || !records->RemoveRecord(pRow)) delete pRow;
    }
    if (pOrder) {
      pOrder->m_pRowRecord = nullptr;
      TradeLog().Write(QOLOG_ERROR, "%s: the row of %s could not be made", GetBasketLogClass(),
                       pOrder->m_strSymbol.c_str());
    }
    return FALSE;
  }
}

std::vector<CStockTradeRec*> CViezOvudoM::BasketRows() const {
  std::vector<CStockTradeRec*> rows;
  auto take = [&rows](CXTPReportRecord* record) {
    if (auto* row = dynamic_cast<CStockTradeRec*>(record); row && row->GetOrder())
      rows.push_back(row);
  };
  // The order the user sees (a sorted grid), while the shown rows are those of the records.
  CXTPReportRows* shown = m_wndGrid.GetRows();
  // The shown rows are used only when there are as many as records. With 3 rows shown of 5 records
  // the view would miss two orders, so the records' own order is taken instead.
  if (shown && shown->GetCount() == GetRowCount()) {
    for (int i = 0; i < shown->GetCount(); ++i)
      if (CXTPReportRow* row = shown->GetAt(i)) take(row->GetRecord());
    // Equal counts are not enough: a shown row without an order is skipped by take and leaves the
    // list short. The list is then cleared, or the loop below would add the same rows twice.
    if (static_cast<int>(rows.size()) == GetRowCount()) return rows;
    rows.clear();
  }
  for (int i = 0; i < GetRowCount(); ++i) take(GetRow(i));
  return rows;
}

// Goes by the check cell itself and not by the order's m_nExtra. The rows come in BasketRows'
// order, which is therefore the order in which they are sent.
std::vector<CStockTradeRec*> CViezOvudoM::CheckedBasketRows() const {
  std::vector<CStockTradeRec*> rows;
  for (CStockTradeRec* row : BasketRows()) {
    CXTPReportRecordItem* check = row->GetItem(kCellCheck);
    if (check && check->IsChecked()) rows.push_back(row);
  }
  return rows;
}

// ---- View type and painting ----

void CViezOvudoM::SetViewType(int nViewType) {
  CViezOvudo::SetViewType(nViewType);
  if (!m_bBasketColumns) return;
  CXTPReportColumns* columns = m_wndGrid.GetColumns();
  if (!columns) return;
  auto show = [columns](int item, BOOL bShow) {
    if (CXTPReportColumn* c = columns->Find(item)) c->SetVisible(bShow);
  };
  auto hide752 = [this] {
    // SetViewType can run before the button has a window.
    if (!m_buttons[2].m_hWnd) return;
    m_buttons[2].ShowWindow(SW_HIDE);
    m_buttons[2].EnableWindow(FALSE);
  };
  // This does not end the function: the market's own columns are still shown or hidden below.
  if (nViewType == 2) {
    show(kCellPrice, FALSE);
    hide752();
  }
  // On the board market the trade type and credit columns go; elsewhere the market and text
  // columns go.
  if (m_wndTradeBar.GetTrade() == kBasketBoardMarket) {
    const bool enabled = BasketMarketPriceEnabled();
    if (enabled) hide752();
    show(kCellTradeType, FALSE);
    show(kCellCredit, FALSE);
    if (enabled) {
      if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
      // Leaves before the line that hides kCellPriceType5, so that column stays visible only on
      // the board market with the flag on. OnRowCellChosen tests the same flag before it takes a
      // click there.
      return;
    }
  } else {
    show(kCellMarket, FALSE);
    show(kCellText, FALSE);
  }
  show(kCellPriceType5, FALSE);
  if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
}

void CViezOvudoM::OnPaintView() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  const COLORREF top = GetColor(kBasketTopColour), bottom = GetColor(kBasketBottomColour);
  const int h = rc.Height();
  for (int y = 0; y < h; ++y) {
    auto mix = [&](int a, int b) { return a + (b - a) * y / std::max(1, h - 1); };
    dc.FillSolidRect(rc.left, rc.top + y, rc.Width(), 1,
                     RGB(mix(GetRValue(top), GetRValue(bottom)),
                         mix(GetGValue(top), GetGValue(bottom)),
                         mix(GetBValue(top), GetBValue(bottom))));
  }
}

// ---- Commands ----

void CViezOvudoM::SetAllChecks(BOOL bChecked) {
  // Writes the orders' copies of the mark; SetCheckAll below is given the grid's side. Both are
  // needed, since sending and deleting read the cells while a new row starts from the order.
  for (CStockTradeRec* row : BasketRows()) row->GetOrder()->m_nExtra = bChecked ? 1 : 0;
  m_bCheckAll = bChecked != FALSE;
  m_wndGrid.SetCheckAll(bChecked, GetCheckColumn());
  m_wndGrid.RedrawControl();
}

void CViezOvudoM::ApplyLimitPrices() {
  for (CStockTradeRec* row : BasketRows()) {
    COrder* order = row->GetOrder();
    // A fixed-price order has to stay a limit type without a price, as ApplyBasketTradeTypeEdit
    // leaves it.
    if (order->m_nTradeType == NX_TT_FIXED) continue;
    const bool pooled = StockMgr()->GetPoolStockKey(order->m_strSymbol) != nullptr;
    ApplyBasketLimitPriceStep(*order, order->m_nSide == NX_SIDE_BUY, pooled);
    auto* price = BasketCellOf<CQotRecItemComboSpin>(row, kCellPrice);
    if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(price))
      kinds->SetSelected(order->m_nPriceType);
    // Cell and order are cleared under the same condition. For a symbol that is not in the pool
    // both keep their price and only the type changes.
    if (price && pooled) {
      price->SetValue(0);
      price->SetCaption(std::string());
    }
  }
  m_wndGrid.Populate();
}

BOOL CViezOvudoM::SendCheckedOrders() {
  // Shows and logs the message, and returns FALSE so that a caller can return it directly. The
  // choice of box or frame message is the caller's.
  auto refuse = [this](UINT message, const char* name, bool box) {
    const std::string text = win::LoadStringText(message);
    if (box)
      ShowMessageBox(this, text.c_str(), MB_OK);
    else
      ShowFrameMessage(text.c_str(), this, 0);
    CQoLogMgr::WriteLog(GetBasketLogClass(), name, text.c_str());
    return FALSE;
  };
  if (GetRowCount() == 0) return refuse(IDS_BASKET_SELECT_ROWS, "CHECK_SEL", true);
  const std::vector<CStockTradeRec*> rows = CheckedBasketRows();
  if (rows.empty()) return refuse(IDS_BASKET_SELECT_ROWS, "CHECK_SEL", true);
  std::vector<COrder*> orders;
  for (CStockTradeRec* row : rows) {
    COrder* order = row->GetOrder();
    // Linked again before the check and the send, so that the order carries the row it is being
    // sent from.
    order->m_pRowRecord = row;
    DealMgr()->GetOrderTDate(order);
    const BasketBatchCheck check = CheckBatchOrder(*order);
    if (check.nMessage) {
      // The first failing row stops the whole send. No order has gone out yet, since sending
      // starts only after this loop has passed every row.
      refuse(check.nMessage, check.pszName, false);
      // Showing the message may have let the row be removed, so it is looked up again before the
      // focus is set on it.
      if (check.bFocusRow && HoldsRow(row, order)) {
        m_wndGrid.SetFocus();
        m_wndGrid.FocusRecord(row);
      }
      return FALSE;
    }
    orders.push_back(order);
  }
  // The model's questions and messages may have let the basket be emptied meanwhile: only the
  // rows still there take their results.
  std::vector<bool> held(orders.size());
  int result = 0;
  if (!SendOrderCopies(this, orders, &result, [&](std::size_t i, const COrder& copy) {
        if (i >= orders.size()) return;
        // Rows are matched by their place: copy i belongs to orders[i] and rows[i]. The test comes
        // before the order is touched, because an order whose row is gone may be gone too.
        held[i] = HoldsRow(rows[i], orders[i]);
        if (held[i]) TakeSendResults(*orders[i], copy);
      }))
    return FALSE;
  const BOOL keep = IsKeepOrders();
  // Rows are removed only now, after all results are in, so no removal happens while the copies
  // are still being handed back.
  for (std::size_t i = 0; i < orders.size(); ++i) {
    if (!held[i]) continue;
    // Asked before ResetNewOrderResData, so the accepted flag is read as the send left it.
    if (RowLeavesAfterSend(*orders[i], result != 0, keep != FALSE))
      RemoveRow(rows[i]);
    else
      orders[i]->ResetNewOrderResData();
  }
  FitGrid(-1, kBasketFitMinimum);
  m_wndGrid.Populate();
  return TRUE;
}

void CViezOvudoM::DeleteCheckedRows() {
  if (GetRowCount() == 0) return;
  const std::vector<CStockTradeRec*> rows = CheckedBasketRows();
  if (rows.empty()) {
    ShowFrameMessage(win::LoadStringText(IDS_BASKET_SELECT_ROWS).c_str(), this, 0);
    return;
  }
  // The orders are noted before the question. Afterwards a row may no longer exist and could not
  // be asked for its order, while HoldsRow can still compare the pair.
  std::vector<COrder*> orders;
  for (CStockTradeRec* row : rows) orders.push_back(row->GetOrder());
  if (ShowMessageBox(this, win::LoadStringText(IDS_BASKET_ASK_DELETE).c_str(), kBasketQuestion) !=
      IDYES)
    return;
  // The question let other messages in: only the rows still there go.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (HoldsRow(rows[i], orders[i])) RemoveRow(rows[i]);
  FitGrid(-1, kBasketFitMinimum);
  m_wndGrid.Populate();
}

BasketBatchCheck CViezOvudoM::CheckBatchOrder(const COrder& order) const {
  return CheckBasketBatchOrder(order);
}

bool CViezOvudoM::RowLeavesAfterSend(const COrder& sent, bool bSendDone, bool bKeepOrders) const {
  return BasketRowLeavesAfterSend(sent, bSendDone, bKeepOrders);
}

const char* CViezOvudoM::GetBasketLogClass() const { return kBasketLogClass; }

// ---- Basket files ----

std::string CViezOvudoM::ChooseBasketFile(CWnd* pOwner, BOOL bOpen) {
  const std::string folder = GetBasketFolder();
  // A missing folder is created on first use. The error code form does not throw on a file system
  // error, and the second IsDirectory decides whether to go on. An empty result means that no file
  // was chosen, and OnCommand then does nothing.
  if (!IsDirectory(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(win::NativePath(folder), ec);
    if (!IsDirectory(folder)) return {};
  }
  CFileDialog dialog(bOpen, kBasketFileExt, nullptr,
                     OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | kBasketOfnNoReadOnlyReturn |
                         kBasketOfnExplorer,
                     kBasketFileFilter, pOwner);
  dialog.m_strInitialDir = win::NativePath(folder);
  if (dialog.DoModal() != IDOK) return {};
  return dialog.GetPathName();
}

BOOL CViezOvudoM::LoadBasket(const std::string& path) {
  CBasketFileCursor wait;
  RemoveAllRows();
  // Populated here as well, so that the grid shows the emptied basket even when the file is
  // refused and no row follows.
  m_wndGrid.Populate();
  std::vector<COrder> orders;
  std::string error;
  // A refused file leaves the emptied basket; the reason is in the trading log.
  if (!LoadBasketFile(path, orders, &error)) return FALSE;
  AddLoadedOrders(orders);
  return TRUE;
}

BOOL CViezOvudoM::SaveBasket(const std::string& path) {
  CBasketFileCursor wait;
  std::vector<const COrder*> orders;
  // Taken through BasketRows, so a sorted grid is saved in the order shown. The file writer only
  // borrows the orders; the rows keep them.
  for (CStockTradeRec* row : BasketRows()) orders.push_back(row->GetOrder());
  return SaveBasketFile(path, orders) ? TRUE : FALSE;
}

void CViezOvudoM::AddLoadedOrders(std::vector<COrder>& orders) {
  std::string serviceId = GetActiveDockPaneName(this);
  // The service of the dock pane comes first, the active one is the fallback. Without a service,
  // or with one that has no accounts, no order is added, as none could be given an account.
  if (serviceId.empty()) serviceId = DealMgr()->GetActServiceTSID();
  const CTradeService* service = DealMgr()->GetTradeService(serviceId);
  if (!service || service->GetAccounts().empty()) return;
  std::vector<COrder> kept =
      FilterBasketOrders(orders, m_wndTradeBar.GetDealType(), service->GetID(),
                         service->GetAccounts(), IsBasketKnownSymbol);
  // May be null, which is why it is tested below; only Hong Kong orders use it.
  CTradeSvcSetting* setting = GetTradeSvcSetting(service->GetID());
  // The file's rows are in grid order from the top, and each new row goes on top.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->m_nDealType == DEAL_HK && setting) setting->MatchOrderMarket(&*it, TRUE);
    // The row keeps a pointer to its order, so the order is moved out of the vector, which ends
    // with this function, into memory of its own.
    auto copy = std::make_unique<COrder>(std::move(*it));
    // A row that cannot be made ends the loading. The unique_ptr still owns this order and frees
    // it; rows already added stay.
    if (!AddOrderRow(copy.get())) break;
    copy.release();  // the row owns it
  }
  FitGrid(-1, kBasketFitMinimum);
  m_wndGrid.Populate();
}

// ---- Grid notices ----

LRESULT CViezOvudoM::OnBasketRowButton(CXTPReportRecord* pRecord, int nCommand) {
  // The answer tells the grid whether the row is gone: 1 when it was removed here or meanwhile, 0
  // when it is still there.
  COrder* order = BasketOrderOf(pRecord);
  if (!order) return 0;
  auto removeAndFit = [this, pRecord] {
    RemoveRow(pRecord);
    m_wndGrid.Populate();
    FitGrid(-1, kBasketFitMinimum);
  };
  if (nCommand == kBasketRowDelete) {
    if (ShowMessageBox(this, win::LoadStringText(IDS_BASKET_ASK_DELETE).c_str(),
                       kBasketQuestion) != IDYES)
      return 0;
    // A row gone meanwhile answers as a removed one: its button cell is gone with it.
    if (HoldsRow(pRecord, order)) removeAndFit();
    return 1;
  }
  if (nCommand != kBasketRowSend) return 0;
  order->m_pRowRecord = pRecord;
  if (const UINT message = CheckBasketRowSend(*order)) {
    ShowFrameMessage(win::LoadStringText(message).c_str(), this, 0);
    // The message may have let the row be removed, so even a refused send has to report whether it
    // still exists.
    return HoldsRow(pRecord, order) ? 0 : 1;
  }
  // The send works on a copy whose results the row takes when it is still there.
  COrder sending(*order);
  const int result = SendSingleOrder(this, &sending, &m_wndGrid);
  if (!HoldsRow(pRecord, order)) return 1;
  TakeSendResults(*order, sending);
  // The decision is made before ResetNewOrderResData below, from the flags that TakeSendResults
  // has just brought over from the copy.
  const bool leaves = BasketRowLeavesAfterSend(*order, result != 0, IsKeepOrders());
  order->ResetNewOrderResData();
  if (!leaves) return 0;
  removeAndFit();
  return 1;
}

// Sets a Hong Kong row to market, or back to a limit at the price of its side, and brings button,
// order and cell into line. Nothing happens when the row has no order or no such price cell.
void CViezOvudoM::ApplyHKMarketStep(CXTPReportRecord* pRecord, int nPriceCell, BOOL bMarket) {
  COrder* order = BasketOrderOf(pRecord);
  auto* cell = BasketCellOf<CQotRecItemComboSpin>(pRecord, nPriceCell);
  if (!order || !cell) return;
  if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(cell))
    kinds->SetSelected(bMarket ? NX_PT_MARKET : NX_PT_LIMIT);
  if (!bMarket)
    if (const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol)) {
      double price = 0;
      // When no price can be worked out the order keeps the one it has; the same holds for a
      // symbol that is not in the pool.
      if (order->CalcPricePT4HK(key, price, order->m_nSide == NX_SIDE_BUY)) order->m_dPrice = price;
    }
  // The order goes as the row shows it.
  order->m_nPriceType = bMarket ? NX_PT_MARKET : NX_PT_LIMIT;
  cell->SetCaption(BasketPriceText(bMarket ? 0.0 : order->m_dPrice));
  cell->SetValue(order->m_dPrice);
}

// Sends copies and hands each back through taken, so that the caller's orders are not touched
// while the model may show questions. False means the copying failed and nothing was sent; how the
// send itself went is in *pResult.
bool SendOrderCopies(CWnd* pView, const std::vector<COrder*>& orders, int* pResult,
                     const std::function<void(std::size_t, const COrder&)>& taken) {
  std::vector<COrder*> copies;
  if (!CopyOrderArray(orders, copies)) return false;
  // Frees the copies on every way out from here, also when the send or the callback throws. The
  // callback must therefore take over what it needs and keep no reference to a copy.
  struct FreeCopies {
    std::vector<COrder*>& list;
    ~FreeCopies() {
      for (COrder* o : list) delete o;
    }
  } freeCopies{copies};
  int show = 0;
  const int result = DealMgr()->SendOrder(copies, 0, &show, GetOwnerMainFrame(pView));
  // Called for every copy whatever the result, so a refused send also brings its flags and texts
  // back to the rows.
  for (std::size_t i = 0; i < copies.size(); ++i) taken(i, *copies[i]);
  if (result != 0 && show != 0 && !copies.empty()) CViezOvudo::PostOpenOrder(pView, *copies.front());
  if (pResult) *pResult = result;
  return true;
}

// Makes the columns of a basket from a table: each class is created by name, set up, offered to
// extras and added. The result is 0 at the first column that fails and 1 when all are in.
int AddBasketColumns(CQotReportCtrl* pGrid, const BasketColumnSpec* pSpecs, int nCount,
                     const std::function<void(int, CQotReportCol*)>& extras) {
  if (!pGrid) return 0;
  for (int i = 0; i < nCount; ++i) {
    const BasketColumnSpec& d = pSpecs[i];
    CRuntimeClass* cls = CRuntimeClass::FromName(d.className);
    std::unique_ptr<CObject> made(cls ? cls->CreateObject() : nullptr);
    auto* column = dynamic_cast<CQotReportCol*>(made.get());
    // An unknown class name or an object of another type ends here, with made still owning the
    // object and deleting it. Past this line the same object belongs to owned.
    if (!column) return 0;
    made.release();
    std::unique_ptr<CQotReportCol> owned(column);
    column->Setup(i, d.caption ? win::LoadStringText(d.caption) : std::string(), d.width, FALSE,
                  d.icon, d.sortable, d.align, d.editable, d.visible, d.stretch);
    if (extras) extras(i, column);
    if (!pGrid->GetColumns()->Add(owned.release())) return 0;
  }
  return 1;
}

LRESULT CViezOvudoM::OnBasketCellChosen(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return 0;
  auto* row = dynamic_cast<CStockTradeRec*>(pNotify->pRow->GetRecord());
  COrder* order = row ? row->GetOrder() : nullptr;
  return order ? OnRowCellChosen(row, order, pNotify->pColumn->GetItemIndex()) : 0;
}

// For the price cell the answer is 0 where a limit price is shown and 1 for the types that carry
// none of their own.
LRESULT CViezOvudoM::OnRowCellChosen(CStockTradeRec* record, COrder* order, int nItem) {
  switch (nItem) {
    case kCellPrice: {
      auto* cell = BasketCellOf<CQotRecItemComboSpinButton>(record, kCellPrice);
      if (!cell) return 0;
      const int type = cell->GetSelected();
      CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
      // Handled ahead of the types below, since Hong Kong rows know only two states: whatever is
      // not market counts as a limit.
      if (order->m_nDealType == DEAL_HK) {
        // Hong Kong rows show no type names: market or the price of the side.
        const bool market = type == NX_PT_MARKET;
        ApplyHKMarketStep(record, kCellPrice, market);
        return market ? 1 : 0;
      }
      if (type == NX_PT_UP_LIMIT || type == NX_PT_DOWN_LIMIT) {
        ApplyBasketLimitPriceStep(*order, type == NX_PT_UP_LIMIT, key != nullptr);
        // Matches what ApplyBasketLimitPriceStep did to the order: without a pooled symbol the
        // order keeps its price, and so does the cell.
        if (key) {
          cell->SetValue(0);
          cell->SetCaption(std::string());
        }
        return 1;
      }
      if (type == NX_PT_LIMIT) {
        order->m_nPriceType = NX_PT_LIMIT;
        // The price is taken for the order's present side, so a row's side should be chosen before
        // its limit type; a later change of side in TakeSideCell does not touch the price.
        order->m_dPrice = COrderUtil::GetFitPrice(key, order->m_nSide);
        cell->SetValue(order->m_dPrice);
        cell->SetCaption(BasketPriceText(order->m_dPrice));
        return 0;
      }
      // The reference and market types carry no price of their own.
      order->m_nPriceType = type;
      order->m_dPrice = 0;
      cell->SetValue(0);
      cell->SetCaption(std::string());
      return 1;
    }
    case kCellSide:
      TakeSideCell(record, kCellSide);
      return 1;
    case kCellPriceType5:
      // With the flag off the click changes nothing, and the order keeps its price type.
      if (BasketMarketPriceEnabled())
        if (CXTPReportRecordItem* check = record->GetItem(kCellPriceType5))
          order->m_nPriceType = check->IsChecked() ? kBasketSpecialPriceType : NX_PT_LIMIT;
      return 1;
  }
  return 0;
}

void CViezOvudoM::OnBasketCellEdited(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || !pNotify->pRow) return;
  auto* row = dynamic_cast<CStockTradeRec*>(pNotify->pRow->GetRecord());
  if (COrder* order = row ? row->GetOrder() : nullptr)
    OnRowCellEdited(row, order, pNotify->pColumn->GetItemIndex());
}

void CViezOvudoM::OnRowCellEdited(CStockTradeRec* record, COrder* order, int nItem) {
  switch (nItem) {
    case kCellCredit:
      if (auto* combo = BasketCellOf<CQotRecItemCombo>(record, kCellCredit))
        order->m_nOrderType = combo->GetValue();
      break;
    case kCellTradeType:
      // The braces give the places of the four cells that change together, in this layout.
      EditTradeTypeCell(record, {kCellTradeType, kCellCredit, kCellVolume, kCellPrice});
      break;
    case kCellVolume:
      EditVolumeCell(record, kCellVolume, 0);
      break;
    case kCellPrice:
      if (auto* cell = BasketCellOf<CQotRecItemComboSpin>(record, kCellPrice)) {
        // A typed price turns the row into a limit order. On the board market with the flag on it
        // does not, because there the check in kCellPriceType5 sets the price type and typing must
        // not undo it.
        if (!(BasketMarketPriceEnabled() && m_wndTradeBar.GetTrade() == kBasketBoardMarket)) {
          order->m_nPriceType = NX_PT_LIMIT;
          if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(cell))
            kinds->SetSelected(NX_PT_LIMIT);
        }
        order->m_dPrice = cell->GetValue();
      }
      break;
  }
}

void CViezOvudoM::EditTradeTypeCell(CXTPReportRecord* pRecord, const BasketTradeTypeCells& cells) {
  COrder* order = BasketOrderOf(pRecord);
  if (!order) return;
  auto* combo = BasketCellOf<CQotRecItemCombo>(pRecord, cells.nTradeType);
  if (!combo) return;
  // The order is changed first and the cells then follow it. The price comes last, since it
  // depends on whether the new type allows one.
  const BasketTradeTypeEdit edit = ApplyBasketTradeTypeEdit(*order, combo->GetValue());
  // Choosing the same type again must not replace a price the user has typed.
  if (!edit.bChanged) return;
  if (auto* volume = BasketCellOf<CQotRecItemComboSpin>(pRecord, cells.nVolume))
    volume->SetValue(edit.nVolumeCell);
  if (auto* credit = BasketCellOf<CQotRecItemCombo>(pRecord, cells.nCredit)) {
    credit->SetEnabled(edit.bCreditEditable);
    if (!edit.bCreditEditable) credit->SetValue(NX_OT_CASH);
  }
  auto* price = BasketCellOf<CQotRecItemComboSpin>(pRecord, cells.nPrice);
  if (price) {
    price->SetEnabled(edit.bPriceEditable);
    if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(price);
        kinds && !edit.bPriceEditable)
      kinds->SetSelected(NX_PT_LIMIT);
  }
  // In the other case ApplyBasketTradeTypeEdit has already set the price to 0.
  if (edit.bTakeFitPrice)
    order->m_dPrice =
        COrderUtil::GetFitPrice(StockMgr()->GetPoolStockKey(order->m_strSymbol), order->m_nSide);
  if (price) {
    price->SetValue(order->m_dPrice);
    // A row that takes no price shows an empty cell and not "0".
    price->SetCaption(edit.bTakeFitPrice ? BasketPriceText(order->m_dPrice) : std::string());
  }
  m_wndGrid.RedrawControl();
}

void CViezOvudoM::EditVolumeCell(CXTPReportRecord* pRecord, int nCell, int nUnit) {
  COrder* order = BasketOrderOf(pRecord);
  auto* cell = BasketCellOf<CQotRecItemComboSpin>(pRecord, nCell);
  if (!order || !cell) return;
  const BasketVolumeEdit edit = ApplyBasketVolumeEdit(*order, cell->GetValue(), nUnit);
  if (edit.nMessageCode) {
    ShowMessageBox(this, COrderUtil::OrderCheckErrorString(edit.nMessageCode, "", 999).c_str(),
                   kBasketTopMessage);
    // The message box lets other messages run, and the row may be gone when it closes; order and
    // cell must not be touched then.
    if (!HoldsRow(pRecord, order)) return;
  }
  // Also run after a refused entry: the edit then holds the old volume, and writing it back
  // removes the typed number from the cell.
  order->m_nVolume = edit.nVolume;
  cell->SetValue(edit.dCellValue);
}

void CViezOvudoM::OnBasketClick(XTP_NM_REPORTRECORDITEM* pNotify) {
  // The row is read before the header's check-all, as the variants did.
  CXTPReportRecord* record = pNotify && pNotify->pRow ? pNotify->pRow->GetRecord() : nullptr;
  OnReportColumnClick(pNotify);
  if (!pNotify) return;
  auto* row = dynamic_cast<CStockTradeRec*>(record);
  COrder* order = row ? row->GetOrder() : nullptr;
  auto* column = dynamic_cast<CQotReportCol*>(pNotify->pColumn);
  // Clicks outside a row, such as on the header, end here, after OnReportColumnClick has had them.
  if (order && column) OnRowCellClick(row, order, column);
}

// Pickers and the credit list belong to the column and are shared by all its rows. They are
// therefore fitted to the clicked row's order at each click.
void CViezOvudoM::OnRowCellClick(CStockTradeRec* record, COrder* order, CQotReportCol* column) {
  switch (column->GetItemIndex()) {
    case kCellCheck:
      TakeCheckCell(record, kCellCheck);
      break;
    case kCellCredit:
      RebuildCreditList(column, *order);
      break;
    case kCellVolume:
      FitColumnPicker(column, BasketVolumePickerType(*order), TRUE);
      break;
    case kCellPrice:
      FitColumnPicker(column, BasketPricePickerType(*order), FALSE);
      break;
  }
}

void CViezOvudoM::TakeSideCell(CXTPReportRecord* pRecord, int nCell) {
  // Selection 1 is a sell; every other selection is taken as a buy.
  COrder* order = BasketOrderOf(pRecord);
  if (auto* side = BasketCellOf<CQotRecItemRadio>(pRecord, nCell); order && side)
    order->m_nSide = side->GetSelected() == 1 ? NX_SIDE_SELL : NX_SIDE_BUY;
}

void CViezOvudoM::TakeCheckCell(CXTPReportRecord* pRecord, int nCell) {
  COrder* order = BasketOrderOf(pRecord);
  // Copies the cell's mark to the order, which needs it for a row built from it later.
  if (CXTPReportRecordItem* check = pRecord ? pRecord->GetItem(nCell) : nullptr; order && check)
    order->m_nExtra = check->IsChecked() ? 1 : 0;
}

void CViezOvudoM::RebuildCreditList(CQotReportCol* pColumn, const COrder& order) {
  if (!pColumn) return;
  // The account's credit decides the list.
  CDealMgr* deals = DealMgr();
  const CTradeService* service = deals ? deals->GetTradeService() : nullptr;
  // No service, or an account with credit type 0, leaves cash as the only choice.
  const bool credit = service && service->AccCreditType(order.m_strAccountID) != 0;
  CXTPReportRecordItemEditOptions* options = pColumn->GetEditOptions();
  // Emptied first, as the column still holds the list of the row clicked before.
  options->GetConstraints()->RemoveAll();
  if (!credit) {
    options->AddConstraint(win::LoadStringText(kBasketCashText), 0);
    return;
  }
  // The broker that runs its own financing offers its kinds in place of margin and short sale.
  NXP_CREDIT_SETTING setting{};
  // deals needs no test here: credit is true only when a service was found, and that takes a deal
  // manager.
  if (ITSConfig* config = deals->GetConfigObject()) {
    config->GetCreditSetting(&setting);
    config->Release();
  }
  if (setting.nCreditKinds == NXP_CREDIT_KINDS_BROKER) {
    // Kinds 0 to 4 read strings 37153 to 37157.
    for (int kind = 0; kind <= kBasketLastBrokerCreditKind; ++kind)
      options->AddConstraint(win::LoadStringText(kBasketCashText + static_cast<UINT>(kind)),
                             static_cast<DWORD_PTR>(kind));
    return;
  }
  for (std::size_t k = 0; k < std::size(kBasketCreditKinds); ++k)
    options->AddConstraint(win::LoadStringText(kBasketCreditTexts[k]),
                           static_cast<DWORD_PTR>(kBasketCreditKinds[k]));
}

void CViezOvudoM::FitColumnPicker(CQotReportCol* pColumn, int nType, BOOL bVolume) {
  if (!pColumn) return;
  // A column left without a picker gets a new one as soon as a row of another kind is clicked,
  // because the type test below then finds none.
  if (nType == kBasketNoPicker) {
    pColumn->SetPicker(nullptr, TRUE);
    return;
  }
  // A picker of the right type is kept, so repeated clicks on rows of one kind do not build a new
  // one each time.
  if (pColumn->GetPicker() && pColumn->GetPicker()->GetPickerType() == nType) return;
  if (bVolume)
    pColumn->SetPicker(new CQotVolPicker(&m_wndGrid, nType), TRUE);
  else
    pColumn->SetPicker(new CQotPricePicker2(&m_wndGrid, nType), TRUE);
}

void CViezOvudoM::OnBasketKey(UINT nKey) {
  CXTPReportRow* focused = m_wndGrid.GetFocusedRow();
  CXTPReportRecord* record = focused ? focused->GetRecord() : nullptr;
  COrder* order = BasketOrderOf(record);
  if (!order) return;
  if (nKey == VK_SPACE) {
    m_wndGrid.ToggleRecordCheck(record, kCellCheck);
    // The toggle works on the grid's cell; the order's own copy of the mark has to follow it.
    TakeCheckCell(record, kCellCheck);
    m_wndGrid.Populate();
  } else if (nKey == VK_DELETE) {
    // The key removes without a question; the Delete button asks.
    RemoveRow(record);
    FitGrid(-1, kBasketFitMinimum);
    m_wndGrid.Populate();
  }
}

BOOL CViezOvudoM::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_BASKET_CHECK_ALL:
      SetAllChecks(TRUE);
      return TRUE;
    case IDC_BASKET_UNCHECK_ALL:
      SetAllChecks(FALSE);
      return TRUE;
    case IDC_BASKET_MARKET_PRICE:
      ApplyLimitPrices();
      return TRUE;
    case IDC_BASKET_SEND:
      SendCheckedOrders();
      return TRUE;
    case IDC_BASKET_DELETE:
      DeleteCheckedRows();
      return TRUE;
    case IDC_BASKET_LOAD: {
      const std::string path = ChooseBasketFile(this, TRUE);
      // An empty path means a cancelled dialog or no folder. The test matters because LoadBasket
      // empties the basket before it reads.
      if (!path.empty()) LoadBasket(path);
      return TRUE;
    }
    case IDC_BASKET_SAVE: {
      const std::string path = ChooseBasketFile(this, FALSE);
      if (!path.empty()) SaveBasket(path);
      return TRUE;
    }
  }
  return CViezOvudo::OnCommand(wParam, lParam);
}

BOOL CViezOvudoM::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Only the grid's notices are handled here; the bar, the buttons and other controls go to the
  // base class.
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT) return CViezOvudo::OnNotify(wParam, lParam, pResult);
  auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  *pResult = 0;
  switch (hdr->code) {
    // For this notice pt.x carries the row button's command, 6905 or 6907, and no position.
    case QOTN_ROW_ACTION:
      *pResult =
          OnBasketRowButton(notify->pRow ? notify->pRow->GetRecord() : nullptr, notify->pt.x);
      return TRUE;
    case QOTN_CELL_CHOSEN:
      *pResult = OnBasketCellChosen(notify);
      return TRUE;
    case NM_CLICK:
      OnBasketClick(notify);
      return TRUE;
    // Taken without action, so a double click does not reach the base class.
    case NM_DBLCLK:
      return TRUE;
    case NM_KEYDOWN: {
      // Space and Delete are the basket's; the grid keeps its moving keys.
      const UINT nKey = reinterpret_cast<NMKEY*>(lParam)->nVKey;
      OnBasketKey(nKey);
      if (pResult) *pResult = nKey == VK_SPACE || nKey == VK_DELETE;
      return TRUE;
    }
    case XTP_NM_REPORT_VALUECHANGED:
      OnBasketCellEdited(notify);
      return TRUE;
    case XTP_NM_REPORT_SORTORDERCHANGED:
      FitGrid(-1, kBasketFitMinimum);
      return TRUE;
  }
  // Codes without a case above keep the base class's handling.
  return CViezOvudo::OnNotify(wParam, lParam, pResult);
}
