/*
 * Shows the selected account's stock holdings as editable sell orders and sends the checked ones.
 * An answer passes from OnRequestResult to FillRows, which turns the holdings into orders through
 * MakeRows, wraps them in records and subscribes their symbols. From then on the order inside a
 * record is the working state: edits, price buttons, menu commands and quotes change it together
 * with its cell. A symbol marked by a user's price choice is left alone when a quote could fill an
 * empty price. The column table is shared by the pages of this class, so SetViewType changes it
 * for later pages as well as its own grid. OnCreate has to build the controls before
 * OnInitialUpdate fills them and the row code reads the kind combo.
 */
#include "qo/report/ViewRuvoStockHoldingSell.h"

#include <algorithm>
#include <iterator>
#include <ctime>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoStockHoldingRules.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOZMHKHolding.h"
#include "qo/session/TradeHelpers.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CRuvoStockHoldingSellRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockHoldingSell, CViewRuvoStockQueryBase)

namespace {

// The highest price type an order without a price goes with: the market price.
constexpr int kRuvoLastPriceType = NX_PT_MARKET;
// The send button's caption and place beside the query button.
constexpr UINT kRuvoSellSendText = 67004;
constexpr int kRuvoSellSendWidth = 96;
constexpr int kRuvoSellKindWidth = 90;
// A drop-down combo's creation height includes its opened list, so this is not the height of the
// closed box.
constexpr int kRuvoSellComboDrop = 200;
constexpr UINT kRuvoSellMenuText = 67005;
// TPM_RETURNCMD makes the menu hand back the chosen command instead of sending WM_COMMAND;
// OnMenuButton depends on that return value.
constexpr UINT kRuvoSellMenuFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
// The trade kinds the rows filter by; 2 (fixed price) and 1 (odd lots after the close) stand
// for the rows' 0 and 11.
constexpr int kRuvoKindFixed = 2;
constexpr int kRuvoKindOddAfterClose = 1;
constexpr int kRuvoKindOddIntraday = 11;
constexpr UINT kRuvoSellForeignText = 58190;
// The rows' trade types: the fixed price and 興櫃.
constexpr int kRuvoSellFixedType = 2;
constexpr int kRuvoSellForeignType = 9;
constexpr int kRuvoSellGap = 6;
constexpr int kRuvoSellFitMinimum = 60;
// The quantity column's caption by the view type (shares for the odd-share types).
constexpr UINT kRuvoSellLotsCaption = 37574;
constexpr UINT kRuvoSellSharesCaption = 37588;
// The view types the page knows: board lots, the odd lots (after the close and intraday) and the
// fixed price.
constexpr int kRuvoSellBoardView = 0;
constexpr int kRuvoSellOddView = 1;
constexpr int kRuvoSellOddIntradayView = 11;
constexpr int kRuvoSellFixedView = 2;
// The hidden places of the button row, in the form's order before the send button.
constexpr UINT kRuvoSellPlaces[] = {
    CViewRuvoStockHoldingSell::kMarginPlaceId, CViewRuvoStockHoldingSell::kCashPlaceId,
    CViewRuvoStockHoldingSell::kUncheckPlaceId, CViewRuvoStockHoldingSell::kPricePlaceId};
// The hidden places have no width, so this pitch alone sets how far the send button moves when
// SetViewType closes up the row.
constexpr int kRuvoSellPlacePitch = 8;
// The check of an empty batch.
constexpr int kRuvoSellNoOrders = 10;

// The page's columns; the view type changes the quantity caption and the price column's
// visibility (SetViewType), here and for the pages made later. The symbol, prices and volumes
// take the spare width.
ReportColumnDef g_ruvoSellColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 37570, 36, 0, 1, 0, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 1, 61001, 38, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 2, 37579, 60, -1, 1, 1, 1, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 3, 37571, 60, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 37572, 180, -1, 1, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 37577, 64, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 37573, 96, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotRepColVol), 7, kRuvoSellLotsCaption, 110, 10, 1, 2, 1, 1, 0},
    {RUNTIME_CLASS(CQotRepColPrice), 8, 37575, 240, 10, 1, 2, 1, 1, 0},
    {RUNTIME_CLASS(CQotRepColOT), 9, 38109, 80, -1, 1, 1, 1, 1, 0},
};
// CreateQueryGrid is given kColumnCount and not the table's size, so the two must agree or the
// grid would read a wrong number of definitions.
static_assert(sizeof g_ruvoSellColumns / sizeof g_ruvoSellColumns[0] ==
              CViewRuvoStockHoldingSell::kColumnCount);

// For these trade types a quantity counts single shares and the divisor is 1, while others divide
// by the order's volume unit. With a unit of 1000, 3000 shares show as 3 for type 0 and as 3000
// for type 9.
bool RuvoSellUnitless(int tradeType) { return tradeType == 1 || tradeType == 9 || tradeType == 11; }

// Starts from the current time and replaces it with the trade date known for the pane's service
// and this view type. A failed lookup or a zero date leaves today's date in use.
int RuvoSellDate(CWnd* pView, int nViewType) {
  QOV_TDATE date{};
  time_t t = std::time(nullptr);
  if (QOVGetTDate(GetActiveDockPaneName(pView).c_str(), CDealMgr::ConvertTT2TDateType(nViewType),
                  &date) &&
      date.tDate != 0)
    t = static_cast<time_t>(date.tDate);
  return HoldingQueryDate(t);
}

}  // namespace

// ---- The row ----

CRuvoStockHoldingSellRec::CRuvoStockHoldingSellRec(CQuickButtonArray* pActions, COrder* pOrder) {
  // Both pointers are taken over before anything else, so the return for a null order frees the
  // actions too. The actions are also freed at the end when an invalid symbol gets no button.
  std::unique_ptr<CQuickButtonArray> actions(pActions);
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return;
  // Must come before the condition cell is built below, since that cell starts with the order's
  // value; a blank one becomes ROD.
  if (order->m_nCond == ' ') order->m_nCond = NX_COND_ROD;
  const bool valid = order->IsValidSymbol() != 0;
  auto readOnly = [](const std::string& text) {
    auto* cell = new CXTPReportRecordItemText(text);
    cell->SetEditable(FALSE);
    return cell;
  };
  // Items are found later by column number, so they have to be added in the order of the column
  // table. An invalid symbol therefore still gets two cells, blank and read-only, in place of the
  // check box and the action button; without them the later cells would shift.
  if (valid) {
    auto* check = new CQotRecItemCheck(0, std::string());
    check->SetEditable(TRUE);
    AddItem(check);
    AddItem(new CQuickRecItemButton(actions.release()));
  } else {
    AddItem(readOnly(std::string()));
    AddItem(readOnly(std::string()));
  }
  // Board lots and the fixed price can be switched in the row; odd-share rows cannot.
  if (RuvoSellUnitless(order->m_nTradeType) && order->m_nTradeType != kRuvoSellForeignType) {
    AddItem(readOnly(GetTradeTypeText(order->m_nTradeType)));
  } else {
    auto* type = new CQotRecItemComboTT(order->m_nTradeType);
    type->SetEditable(TRUE);
    AddItem(type);
  }
  AddItem(readOnly(order->FormatOTString(DealMgr()->GetCreditType(), 0)));
  AddItem(new CReportRecordItemProdID(order->FormatSymbolString(1), order->m_strSymbol));
  AddItem(new CReportRecordItemNumber(order->m_dCurPrice, -1, std::string(), std::string()));
  // Both the held volume and the order quantity are shown in this unit by integer division: 3000
  // shares with a unit of 1000 give 3. ApplyEdit multiplies by the same unit through QuantityUnit,
  // so the two must follow the same rule.
  const int unit = RuvoSellUnitless(order->m_nTradeType) ? 1 : order->GetVolUnit();
  AddItem(readOnly(std::to_string(order->m_nVolume / unit) + order->GetVolUnitTypeString(0)));
  auto* quantity = new CQotRecItemComboSpin(static_cast<double>(order->m_nVolume / unit), 2);
  quantity->SetEditable(TRUE);
  AddItem(quantity);
  // The price with its price-type buttons; odd shares trade at no market price.
  auto* price = new CQotRecItemComboSpinButton2(order->m_dPrice, order->m_nPriceType, 1,
                                                QOT_SPIN_PRICE);
  if (order->m_nTradeType == 1 || order->m_nTradeType == kRuvoKindOddIntraday)
    price->SetOptionEnabled(0, NX_PT_MARKET);
  price->SetEditable(TRUE);
  AddItem(price);
  // The time condition is fixed for market kind 5 and for the fixed-price and odd-share rows.
  auto* cond = new CQotRecItemComboTIF(order->m_nCond);
  const bool fixedCond = order->m_nDealType == DEAL_FOREIGN || order->m_nTradeType == 1 ||
                         order->m_nTradeType == 2 || order->m_nTradeType == 11;
  cond->SetEditable(fixedCond ? FALSE : TRUE);
  cond->SetButtonShown(fixedCond ? FALSE : TRUE);
  AddItem(cond);
  // Ownership passes on last, because the cells above are still built from the order.
  SetOrder(order.release());
}

// FillRows makes its records here. Both pointers go over to the record, so the caller must not
// delete them afterwards.
CRuvoStockHoldingSellRec* CViewRuvoStockHoldingSell::MakeRecord(CQuickButtonArray* pActions,
                                                                COrder* pOrder) {
  return new CRuvoStockHoldingSellRec(pActions, pOrder);
}

// The number of shares one step of the quantity cell stands for; 1 also when the record holds no
// order, which keeps it usable as a factor.
int CRuvoStockHoldingSellRec::QuantityUnit() const {
  const COrder* order = GetOrder();
  return !order || RuvoSellUnitless(order->m_nTradeType) ? 1 : order->GetVolUnit();
}

// Writes an edited cell back into the order. Returns false, with the order unchanged, for a column
// that is not editable here, a record without an order or a cell of an unexpected class; OnNotify
// uses the result to decide whether the symbol gets marked.
bool CRuvoStockHoldingSellRec::ApplyEdit(int nColumn) {
  COrder* order = GetOrder();
  if (order && nColumn == kTradeTypeColumn) {
    auto* type = dynamic_cast<CQotRecItemComboTT*>(GetItem(nColumn));
    if (!type) return false;
    order->m_nTradeType = type->GetValue();
    // The fixed price takes no price of its own.
    if (CXTPReportRecordItem* price = GetItem(kOrderPriceColumn)) {
      price->SetEditable(order->m_nTradeType != kRuvoSellFixedType);
      // Going back to board lots makes the cell editable again but does not bring back the price
      // type chosen earlier: it stays at the limit price.
      if (order->m_nTradeType == kRuvoSellFixedType) SetPriceType(NX_PT_LIMIT);
    }
    return true;
  }
  if (order && nColumn == kCondColumn) {
    auto* cond = dynamic_cast<CQotRecItemComboTIF*>(GetItem(nColumn));
    if (!cond) return false;
    order->m_nCond = cond->GetValue();
    return true;
  }
  auto* cell = dynamic_cast<CQotRecItemComboSpin*>(GetItem(nColumn));
  if (!order || !cell) return false;
  if (nColumn == kQuantityColumn) {
    // The cell holds units and the order holds shares: 3 in a row with a unit of 1000 becomes
    // 3000. The conversion to int drops a fraction of a share.
    order->m_nVolume = static_cast<int>(cell->GetValue() * QuantityUnit());
    return true;
  }
  if (nColumn == kOrderPriceColumn) {
    // This cell value is a marker for the market price and not a price. It is turned into the
    // market type with price 0, and the cell is reset too, so the marker is not kept as an amount.
    if (cell->GetValue() == CViewRuvoStockHoldingSell::kMarketPriceValue) {
      SetPriceType(NX_PT_MARKET);
      order->m_dPrice = 0;
      cell->SetValue(0);
    } else {
      // A typed amount makes the order a limit order again, undoing a price type picked with the
      // cell's buttons.
      SetPriceType(NX_PT_LIMIT);
      order->m_dPrice = cell->GetValue();
    }
    return true;
  }
  return false;
}

// Keeps the order's price type and the button shown as selected in the price cell in step. Either
// may be missing, and the other is still set.
void CRuvoStockHoldingSellRec::SetPriceType(int nPriceType) {
  if (COrder* order = GetOrder()) order->m_nPriceType = nPriceType;
  if (auto* cell = dynamic_cast<CQotRecItemComboSpinButton*>(GetItem(kOrderPriceColumn)))
    cell->SetSelected(nPriceType);
}

// ---- The view ----

CViewRuvoStockHoldingSell::CViewRuvoStockHoldingSell() : CViewRuvoStockHoldingSell(kTemplate) {}

CViewRuvoStockHoldingSell::CViewRuvoStockHoldingSell(UINT nIDTemplate)
    : CViewRuvoStockQueryBase(nIDTemplate) {
  m_bAutoQuery = true;
  m_bPooledSymbols = true;
}

CViewRuvoStockHoldingSell::~CViewRuvoStockHoldingSell() = default;

// Builds the button row from left to right, starting at the query button's right edge, and then
// the grid. The title must come first because it brings the query button. A return of -1 makes the
// window's creation fail.
int CViewRuvoStockHoldingSell::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockQueryBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateQueryTitle()) return -1;
  CXTButton* query = GetQueryButton();
  if (!query) return -1;
  CRect at;
  query->GetWindowRect(&at);
  ScreenToClient(&at);
  int x = at.right + kRuvoSellGap;
  if (!m_comboKind.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                          CRect(x, at.top, x + kRuvoSellKindWidth, at.top + kRuvoSellComboDrop),
                          this, kKindComboId))
    return -1;
  x += kRuvoSellKindWidth + kRuvoSellGap;
  if (!m_btnMenu.Create(win::LoadStringText(kRuvoSellMenuText).c_str(),
                        WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(x, at.top, x + kRuvoSellSendWidth, at.bottom), this, kMenuButtonId))
    return -1;
  x += kRuvoSellSendWidth + kRuvoSellGap;
  for (std::size_t i = 0; i < std::size(kRuvoSellPlaces); ++i) {
    // These statics are created without WS_VISIBLE and with no width; they only hold positions.
    // Counted from the first, margin stands at 0, cash at 8, uncheck at 16 and price at 24, with
    // the send button at 32.
    if (!m_places[i].Create("", WS_CHILD | WS_DISABLED, CRect(x, at.top, x, at.bottom), this,
                            kRuvoSellPlaces[i]))
      return -1;
    x += kRuvoSellPlacePitch;
  }
  if (!m_btnSend.Create(win::LoadStringText(kRuvoSellSendText).c_str(), WS_CHILD | WS_VISIBLE,
                        CRect(x, at.top, x + kRuvoSellSendWidth, at.bottom), this, kSendButtonId))
    return -1;
  if (!CreateQueryGrid(ColumnDefs(), kColumnCount)) return -1;
  // The trade-type column offers board lots and the fixed price; the time-condition column ROD,
  // IOC and FOK.
  if (CXTPReportColumn* type = m_pGrid->GetColumns()->Find(CRuvoStockHoldingSellRec::kTradeTypeColumn)) {
    CXTPReportRecordItemEditOptions* options = type->GetEditOptions();
    options->AddConstraint(CStockTradeRec::GetTradeTypeText(0), 0);
    options->AddConstraint(CStockTradeRec::GetTradeTypeText(kRuvoSellFixedType), kRuvoSellFixedType);
    // Holds the cell to the listed entries, so ApplyEdit receives one of the two trade types added
    // above.
    options->m_bConstraintEdit = TRUE;
    options->AddComboButton();
  }
  if (CXTPReportColumn* cond = m_pGrid->GetColumns()->Find(CRuvoStockHoldingSellRec::kCondColumn)) {
    CXTPReportRecordItemEditOptions* options = cond->GetEditOptions();
    for (const auto& [text, value] : std::vector<std::pair<UINT, int>>{
             {37279, NX_COND_ROD}, {37283, NX_COND_IOC}, {37282, NX_COND_FOK}})
      options->AddConstraint(win::LoadStringText(text), static_cast<DWORD_PTR>(value));
    options->m_bConstraintEdit = TRUE;
  }
  // The quantity and price columns' pickers; a row's click fits them to its order.
  CXTPReportColumns* columns = m_pGrid->GetColumns();
  // The column has one picker for its rows. It starts with type 0, and FitRowPicker exchanges it
  // when a clicked row needs another type.
  if (auto* vol = dynamic_cast<CQotReportCol*>(columns->Find(CRuvoStockHoldingSellRec::kQuantityColumn)))
    vol->SetPicker(new CQotVolPicker(m_pGrid.get(), 0), FALSE);
  if (auto* price =
          dynamic_cast<CQotReportCol*>(columns->Find(CRuvoStockHoldingSellRec::kOrderPriceColumn)))
    price->SetPicker(new CQotPricePicker2(m_pGrid.get(), 0), FALSE);
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoStockHoldingSell::OnDestroy() {
  // Undoes the registration made in OnCreate, and comes first so that stock notices stop before
  // the rows go. The pool's keys are reclaimed after the rows are cleared, and the base class
  // tears down last.
  StockMgr()->RemoveNotifyWnd(this);
  ClearView();
  StockMgr()->ReclaimPoolStockKey();
  CViewRuvoStockQueryBase::OnDestroy();
}

ReportColumnDef* CViewRuvoStockHoldingSell::ColumnDefs() const { return g_ruvoSellColumns; }

// Gives the control's left edge in client coordinates. Without the window or the control it
// returns false and leaves nLeft as it was, which the callers take as a reason to stop.
bool CViewRuvoStockHoldingSell::GetControlLeft(UINT nId, int& nLeft) {
  CWnd* control = m_hWnd ? GetDlgItem(static_cast<int>(nId)) : nullptr;
  if (!control) return false;
  CRect rc;
  control->GetWindowRect(&rc);
  ScreenToClient(&rc);
  nLeft = rc.left;
  return true;
}

// Moves a control sideways, keeping its size and height; a negative dx goes left. Hidden controls
// move too, which keeps the places of the row right for later distances.
void CViewRuvoStockHoldingSell::MoveControlBy(UINT nId, int dx) {
  CWnd* control = m_hWnd ? GetDlgItem(static_cast<int>(nId)) : nullptr;
  if (!control) return;
  CRect rc;
  control->GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.OffsetRect(dx, 0);
  control->MoveWindow(&rc, TRUE);
}

void CViewRuvoStockHoldingSell::HideControl(UINT nId) {
  CWnd* control = m_hWnd ? GetDlgItem(static_cast<int>(nId)) : nullptr;
  if (!control) return;
  control->EnableWindow(FALSE);
  control->ShowWindow(SW_HIDE);
}

// Closes the gap of the price place by moving the send button left by the distance between the
// uncheck and price places: 16 - 24 = -8 as OnCreate sets them. Both positions are read before
// anything changes, so a false return leaves the row untouched. The move is relative to where the
// button stands.
bool CViewRuvoStockHoldingSell::DropPricePlace() {
  int uncheck = 0, price = 0;
  if (!GetControlLeft(kUncheckPlaceId, uncheck) || !GetControlLeft(kPricePlaceId, price))
    return false;
  HideControl(kPricePlaceId);
  MoveControlBy(kSendButtonId, uncheck - price);
  return true;
}

// Works in the order title, button row, shared column table, this page's grid. A view type outside
// the four known ones gets the base class's handling and nothing more, and a missing place control
// ends the method before the columns are changed.
void CViewRuvoStockHoldingSell::SetViewType(int nViewType) {
  CViewRuvoStockQueryBase::SetViewType(nViewType);
  const bool odd = nViewType == kRuvoSellOddView || nViewType == kRuvoSellOddIntradayView;
  if (!odd && nViewType != kRuvoSellBoardView && nViewType != kRuvoSellFixedView) return;
  m_strTitle = win::LoadStringText(odd ? IDS_OZMHK_TITLE_ODD
                                   : nViewType == kRuvoSellFixedView ? IDS_OZMHK_TITLE_FIXED
                                                                     : IDS_OZMHK_TITLE_BOARD);
  if (odd) {
    // No margin or cash choice for odd shares: the row closes up over their places.
    int uncheck = 0, margin = 0;
    // Both edges are measured before the moves below, since their difference is the shift: margin
    // at 0 and uncheck at 16 give -16, which brings the uncheck place to where margin was and the
    // price place and send button along with it.
    if (!GetControlLeft(kUncheckPlaceId, uncheck) || !GetControlLeft(kMarginPlaceId, margin))
      return;
    HideControl(kMarginPlaceId);
    HideControl(kCashPlaceId);
    for (UINT id : {kUncheckPlaceId, kPricePlaceId, kSendButtonId})
      MoveControlBy(id, margin - uncheck);
  } else if (nViewType == kRuvoSellFixedView && !DropPricePlace()) {
    return;
  }
  // The definitions serve the pages made later; this page's columns are built already.
  ReportColumnDef& quantity = g_ruvoSellColumns[CRuvoStockHoldingSellRec::kQuantityColumn];
  ReportColumnDef& price = g_ruvoSellColumns[CRuvoStockHoldingSellRec::kOrderPriceColumn];
  // Both settings are written for each known view type, not just for the special ones: the table
  // is shared, so a board page must put back what an odd-lot or fixed-price page left there.
  quantity.nCaption = odd ? kRuvoSellSharesCaption : kRuvoSellLotsCaption;
  price.bVisible = nViewType == kRuvoSellFixedView ? 0 : 1;
  // The type may be set before the grid exists. Then the table alone changes, and the grid takes
  // its caption and visibility from it when it is created.
  CXTPReportColumns* columns = m_pGrid && m_pGrid->m_hWnd ? m_pGrid->GetColumns() : nullptr;
  if (!columns) return;
  if (CXTPReportColumn* column = columns->Find(CRuvoStockHoldingSellRec::kQuantityColumn))
    column->SetCaption(win::LoadStringText(quantity.nCaption));
  if (CXTPReportColumn* column = columns->Find(CRuvoStockHoldingSellRec::kOrderPriceColumn))
    column->SetVisible(price.bVisible);
  m_pGrid->RedrawControl();
}

void CViewRuvoStockHoldingSell::OnInitialUpdate() {
  CViewRuvoStockQueryBase::OnInitialUpdate();
  ClearView();
  FillKindCombo();
  FillMenu();
  LayoutGrid();
}

// The rows were made under the former state of the service, so they are cleared on a connection as
// well as on a loss. The maintenance account is selected before that.
void CViewRuvoStockHoldingSell::OnTradeServiceChanged(const std::string& strServiceId,
                                                      BOOL bConnected) {
  CViewRuvoStockQueryBase::OnTradeServiceChanged(strServiceId, bConnected);
  SelectMaintenanceAccountOnConnect(bConnected);
  ClearView();
}

void CViewRuvoStockHoldingSell::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoStockQueryBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGrid();
}

void CViewRuvoStockHoldingSell::LayoutGrid() {
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  CRect at;
  m_pGrid->GetWindowRect(&at);
  ScreenToClient(&at);
  // The grid starts at its own top or at the title's bottom, whichever is lower on the page: a
  // grid at 28 under a title ending at 52 starts at 52. A footer bar without height is left out of
  // the layout.
  RecalcLayout(CRect(0, std::max<int>(at.top, GetTitleBottom()), rc.Width(), rc.Height()),
               m_pGrid.get(), nullptr, 0, GetFooterBarHeight() > 0 ? GetFooterBar() : nullptr);
}

// Asks for the holdings of the selected account and returns TRUE once the request is built and
// sent. The service object is released on both outcomes after it was obtained.
BOOL CViewRuvoStockHoldingSell::MakeRequest() {
  ITSObject* object = DealMgr()->GetTSObject(GetActiveDockPaneName(this));
  if (!object) return FALSE;
  NXP_QUERY_INFO2 info{RuvoSellDate(this, GetViewType()), IsQueryLog() ? 0 : 1, 0};
  ITSRequest* request = nullptr;
  const BOOL sent = NXPRequest_QueryHolding(object, &request, &info) && request &&
                    SendSelectedAccountRequest(object, request);
  // Tested by pointer and not by the result, because a request that was built but could not be
  // sent has to be released as well.
  if (request) request->Release();
  object->Release();
  return sent;
}

// Refuses an answer that holds no holding records and leaves the present rows standing in that
// case.
BOOL CViewRuvoStockHoldingSell::OnRequestResult(ITSResult* pResult) {
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryHolding(pResult, &records) || !records) return FALSE;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, 1);
  const BOOL filled = FillRows(records);
  // Released only after FillRows, which reads the raw records; the rows keep orders of their own.
  records->Release();
  return filled;
}

BOOL CViewRuvoStockHoldingSell::AfterResult() {
  LayoutGrid();
  return TRUE;
}

// Works in two passes: the holdings are first turned into orders and placed in the row list, then
// records are added in that order. The old rows go only once there are records to read, so a null
// argument keeps them.
BOOL CViewRuvoStockHoldingSell::FillRows(ITSResultRecords* pRecords) {
  if (!pRecords) return FALSE;
  ClearView();
  COrder stock;
  stock.m_nDealType = DEAL_STOCK;
  // A negative size is raised to 0 before the conversion to an unsigned type, where -1 would
  // become a huge length.
  const std::size_t size = static_cast<std::size_t>(std::max(0, pRecords->GetRecordSize()));
  std::string symbols;
  std::vector<RUVO_SELL_ROW> rows;
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    if (!pRecords->GetRecord(i)) continue;
    std::unique_ptr<COrder> holding = ImportQueryOrder(
        pRecords->GetRecord(i), size, &COrder::ImportStockHoldingRec, "stock holding", &stock);
    if (!holding) continue;
    // The service and account go into the holding before MakeRows, which builds the sell orders
    // from it.
    FillServiceTSID(holding.get());
    FillOrderAccount(holding.get());
    std::vector<RUVO_SELL_ROW> made = MakeRows(*holding);
    // A holding that gives no rows is not subscribed. Two holdings with rows make the text "A,B,",
    // whose last comma is stripped before the subscription.
    if (!made.empty()) symbols += holding->m_strSymbol + ",";
    RuvoPlaceRows(rows, std::move(made));
  }
  for (RUVO_SELL_ROW& row : rows) {
    // Without a pooled key the order keeps the price MakeRows gave it; if that is 0, AfterRowQuote
    // can fill it when a quote arrives.
    if (const CStockKey* key = StockMgr()->GetPoolStockKey(row.pOrder->m_strSymbol))
      row.pOrder->m_dPrice = RowPrice(key, *row.pOrder);
    auto actions = std::make_unique<CQuickButtonArray>();
    actions->Add(kSellAction, row.nImage, 1);
    // The row list holds the order as a plain pointer; from here on the record is responsible for
    // it.
    m_pGrid->AddRecord(MakeRecord(actions.release(), row.pOrder));
  }
  while (!symbols.empty() && symbols.back() == ',') symbols.pop_back();
  // The records must be in the grid by now, since arriving quotes are matched against them.
  SubscribeRowSymbols(symbols, 1, CRuvoStockHoldingSellRec::kPriceColumn);
  // Runs before Populate because it changes which records are visible and what their cells hold.
  ApplyKindFilter();
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, CRuvoStockHoldingSellRec::kSymbolColumn, kRuvoSellFitMinimum);
  return TRUE;
}

// ---- Trade kinds and the menu ----

std::vector<std::pair<UINT, int>> CViewRuvoStockHoldingSell::KindEntries() const {
  // The first entry, board lots, is also what FillKindCombo falls back to, so its position
  // matters. The foreign entry appears only when the active service's support bits include it.
  std::vector<std::pair<UINT, int>> entries = {
      {67006, 0}, {67007, kRuvoKindFixed}, {38083, kRuvoKindOddIntraday}, {38084, kRuvoKindOddAfterClose}};
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  if (DealMgr() && (DealMgr()->GetSupportTrade(tsid) & kStockForeignSupportBit))
    entries.emplace_back(kRuvoSellForeignText, kStockForeignTradeKind);
  return entries;
}

// The argument is a market and the result a trade kind, two separate numberings: market 11 gives
// the foreign kind, while kind 11 comes from market 5. For a market outside the table the result
// is -1, and OnMessage then leaves the combo as it is.
int RuvoSellKindForPageMarket(int nMarket) {
  // Market kinds 0, 4, 5 and 11 take the board lots, the fixed price, the odd lots and 興櫃.
  static const std::pair<int, int> kMarkets[] = {
      {0, 0}, {4, kRuvoKindFixed}, {5, kRuvoKindOddIntraday}, {11, kStockForeignTradeKind}};
  for (const auto& [market, kind] : kMarkets)
    if (market == nMarket) return kind;
  return -1;
}

std::vector<UINT> CViewRuvoStockHoldingSell::MenuCommands() const {
  return {kMenuCheckAll, kMenuCheckMargin, kMenuCheckCash, kMenuUncheckAll, kMenuMarketPrice};
}

// Rebuilds the list while trying to keep the choice: the position is saved before ResetContent
// loses it, with 0 standing for no choice. The kinds are read back from the combo so that the
// returned entry is a position in it. Without a host the page mode is passed as -1.
void CViewRuvoStockHoldingSell::FillKindCombo() {
  if (!m_comboKind.m_hWnd) return;
  const int kept = std::max(0, m_comboKind.GetCurSel());
  m_comboKind.ResetContent();
  for (const auto& [text, kind] : KindEntries()) {
    const int at = m_comboKind.AddString(win::LoadStringText(text).c_str());
    m_comboKind.SetItemData(at, static_cast<DWORD_PTR>(kind));
  }
  std::vector<int> kinds;
  for (int i = 0; i < m_comboKind.GetCount(); ++i)
    kinds.push_back(static_cast<int>(m_comboKind.GetItemData(i)));
  auto* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
  const int entry = SelectStockTradeKindEntry(kinds, host ? host->GetPageMode() : -1, kept, true);
  m_comboKind.SetCurSel(entry >= 0 ? entry : 0);
}

// On the tab container's forwarded message the combo follows the host page's market. SetCurSel
// sends no CBN_SELCHANGE, so this does not start a requery by itself. The message counts as
// handled even if no entry matches.
BOOL CViewRuvoStockHoldingSell::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* pResult) {
  if (message == CViewTabContainer::kForwardedMessage) {
    auto* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
    const int kind = RuvoSellKindForPageMarket(host ? host->GetPageMode() : -1);
    for (int i = 0; kind >= 0 && m_comboKind.m_hWnd && i < m_comboKind.GetCount(); ++i)
      if (static_cast<int>(m_comboKind.GetItemData(i)) == kind) m_comboKind.SetCurSel(i);
    *pResult = 1;
    return TRUE;
  }
  return CViewRuvoStockQueryBase::OnMessage(message, wParam, lParam, pResult);
}

// A command's number is also the string id of its caption, so a new menu command needs a text
// under the same number.
void CViewRuvoStockHoldingSell::FillMenu() {
  if (!m_btnMenu.m_hWnd) return;
  m_btnMenu.ClearMenu();
  for (UINT command : MenuCommands())
    m_btnMenu.GetMenu().AppendMenu(MF_STRING, command, win::LoadStringText(command).c_str());
}

// Returns -1 without a combo or a choice, which makes ApplyKindFilter leave the rows as they are.
int CViewRuvoStockHoldingSell::GetKindValue() const {
  if (!m_comboKind.m_hWnd || m_comboKind.GetCurSel() < 0) return -1;
  return static_cast<int>(m_comboKind.GetItemData(m_comboKind.GetCurSel()));
}

void CViewRuvoStockHoldingSell::ApplyKindFilter() {
  const int kind = GetKindValue();
  if (kind < 0) return;
  // Kind 2 shows the rows made as type 0 and kind 1 those made as 11; the other kinds match rows
  // of their own number. The rows shown then take the chosen kind as their trade type below, so
  // with kind 1 a row of type 11 becomes type 1.
  const int shown = kind == kRuvoKindFixed ? 0 : kind == kRuvoKindOddAfterClose ? kRuvoKindOddIntraday : kind;
  for (int i = 0; i < GetRowCount(); ++i) {
    CRuvoStockHoldingSellRec* row = GetRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    if (!order) continue;
    const bool visible = order->m_nTradeType == shown;
    row->SetVisible(visible);
    if (!visible) continue;
    order->m_nTradeType = kind;
    if (auto* type = dynamic_cast<CQotRecItemComboTT*>(
            row->GetItem(CRuvoStockHoldingSellRec::kTradeTypeColumn)))
      type->SetValue(kind);
    if (CXTPReportRecordItem* price = row->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn)) {
      price->SetEditable(kind != kRuvoKindFixed);
      if (kind == kRuvoKindFixed) row->SetPriceType(NX_PT_LIMIT);
    }
  }
}

// Sets the check of the visible rows to whether their order kind matches, so it also unchecks the
// others. Rows hidden by the kind filter keep their state.
void CViewRuvoStockHoldingSell::CheckKindRows(int nOrderKind) {
  for (int i = 0; i < GetRowCount(); ++i) {
    CRuvoStockHoldingSellRec* row = GetRow(i);
    CXTPReportRecordItem* check = row ? row->GetItem(CRuvoStockHoldingSellRec::kCheckColumn) : nullptr;
    if (!check || !row->GetOrder() || !row->IsVisible()) continue;
    check->SetChecked(row->GetOrder()->m_nOrderType == nOrderKind);
  }
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->Populate();
}

// Gives the rows the type from MarketPriceType and price 0, in the order and in the cell.
// Fixed-price rows are passed over, and the grid is redrawn once at the end.
void CViewRuvoStockHoldingSell::SetMarketPrices() {
  for (int i = 0; i < GetRowCount(); ++i) {
    CRuvoStockHoldingSellRec* row = GetRow(i);
    COrder* order = row ? row->GetOrder() : nullptr;
    if (!order || order->m_nTradeType == kRuvoKindFixed) continue;
    row->SetPriceType(MarketPriceType(*order));
    order->m_dPrice = 0;
    if (auto* price = dynamic_cast<CQotRecItemComboSpin*>(
            row->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn)))
      price->SetValue(0);
  }
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->Populate();
}

// Handles more commands than MenuCommands lists. A number it does not know, such as the 0 of a
// menu closed without a choice, does nothing.
void CViewRuvoStockHoldingSell::RunMenuCommand(UINT nCommand) {
  switch (nCommand) {
    case kMenuCheckAll: CheckAllRows(); break;
    case kMenuUncheckAll: UncheckAllRows(); break;
    case kMenuCheckCash: CheckKindRows(0); break;
    case kMenuCheckMargin: CheckKindRows(5); break;
    case kMenuCheckShort: CheckKindRows(6); break;
    case kMenuCheckDayBuy: CheckKindRows(0); break;
    case kMenuCheckDaySell: CheckKindRows(16); break;
    case kMenuMarketPrice: SetMarketPrices(); break;
    default: break;
  }
}

// Judged by the chosen kind and not by the rows; with nothing chosen (-1) the command is offered.
bool CViewRuvoStockHoldingSell::OffersMarketPrices(int nKind) const {
  // Fixed-price rows have no market price to take, nor have 興櫃 rows.
  return nKind != kRuvoKindFixed && nKind != kStockForeignTradeKind;
}

// The menu's market price is expressed as a limit-up price for a buy and a limit-down price for a
// sell, not as NX_PT_MARKET.
int CViewRuvoStockHoldingSell::MarketPriceType(const COrder& order) const {
  return order.m_nSide == NX_SIDE_BUY ? NX_PT_UP_LIMIT : NX_PT_DOWN_LIMIT;
}

// The item is enabled or grayed at each opening because the kind may have changed since the menu
// was filled.
void CViewRuvoStockHoldingSell::OnMenuButton() {
  m_btnMenu.GetMenu().EnableMenuItem(
      kMenuMarketPrice, OffersMarketPrices(GetKindValue()) ? MF_ENABLED : MF_GRAYED);
  CRect rc;
  m_btnMenu.GetWindowRect(&rc);
  RunMenuCommand(m_btnMenu.ShowMenu(this, kRuvoSellMenuFlags, rc.left, rc.top, this));
}

// Puts two questions about the symbol and account to the deal manager, differing in the last
// argument, and leaves the splitting into rows to RuvoSellRows. The result may be empty, and its
// orders are plain pointers the caller has to hand on.
std::vector<RUVO_SELL_ROW> CViewRuvoStockHoldingSell::MakeRows(const COrder& holding) {
  RUVO_SELL_CONTEXT context;
  context.nHedge = DealMgr()->CanHedge(holding.m_strSymbol, nullptr, GetSelectedAccount(), 0);
  context.nOddWaived = DealMgr()->CanHedge(holding.m_strSymbol, nullptr, GetSelectedAccount(), 1);
  return RuvoSellRows(holding, context);
}

// The price depends on the stock key alone here; the order is not used. FillRows and the return to
// a limit price in OnPriceChosen both take their price from this method.
double CViewRuvoStockHoldingSell::RowPrice(const CStockKey* pKey, const COrder&) {
  return COrderUtil::GetFitPrice(pKey, NX_SIDE_SELL);
}

// Returns false when the key is not the row's or the row has no price cell. An order at 0 with a
// current price of 52.3 takes 52.3 once; a later quote of 52.4 leaves it, because the price is no
// longer 0.
bool CViewRuvoStockHoldingSell::AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord,
                                              CStockKey* pKey) {
  if (!pOrder || !pRecord || !pKey || !IsRowKey(pOrder, pKey)) return false;
  auto* price = dynamic_cast<CQotRecItemComboSpin*>(
      pRecord->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  if (!price) return false;
  // A price the user typed stays; an order without one takes the market's.
  if (!IsSymbolMarked(pOrder->m_strSymbol) && pOrder->m_dPrice == 0 && pOrder->m_dCurPrice != 0) {
    pOrder->m_dPrice = pOrder->m_dCurPrice;
    price->SetValue(pOrder->m_dPrice);
  }
  return true;
}

int CViewRuvoStockHoldingSell::GetRowCount() const {
  return m_pGrid && m_pGrid->GetRecords() ? m_pGrid->GetRecords()->GetCount() : 0;
}

// Returns null for an index out of range and for a record of another class, so the loops over the
// rows test the result.
CRuvoStockHoldingSellRec* CViewRuvoStockHoldingSell::GetRow(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetRowCount()) return nullptr;
  return dynamic_cast<CRuvoStockHoldingSellRec*>(m_pGrid->GetRecords()->GetAt(nIndex));
}

void CViewRuvoStockHoldingSell::CheckAllRows() {
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->SetCheckAll(TRUE, CRuvoStockHoldingSellRec::kCheckColumn);
}

void CViewRuvoStockHoldingSell::UncheckAllRows() {
  if (m_pGrid && m_pGrid->m_hWnd)
    m_pGrid->SetCheckAll(FALSE, CRuvoStockHoldingSellRec::kCheckColumn);
}

// ---- Sending ----

int CViewRuvoStockHoldingSell::SendChecked() {
  // A checked row counts only with an order behind it, and the search stops at the first one
  // found.
  bool any = false;
  for (int i = 0; i < GetRowCount() && !any; ++i) {
    CRuvoStockHoldingSellRec* row = GetRow(i);
    CXTPReportRecordItem* check = row ? row->GetItem(CRuvoStockHoldingSellRec::kCheckColumn) : nullptr;
    any = check && check->IsChecked() && row->GetOrder();
  }
  // The pipeline stops quietly without a checked row; the user is told here.
  if (!any) {
    ShowMessageBoxId(this, IDS_OZMHK_NO_ORDER, MB_OK);
    return kRuvoSellNoOrders;
  }
  return RunCheckedAction(CRuvoStockHoldingSellRec::kCheckColumn);
}

// A batch from the send button is a sell, under the same command number as the button FillRows
// puts into a row.
VIEW_ROW_COMMAND& CViewRuvoStockHoldingSell::GetBatchCommand(VIEW_ROW_COMMAND& command) {
  command.nCommand = kSellAction;
  command.bValid = true;
  return command;
}

int CViewRuvoStockHoldingSell::ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) {
  // Any command other than the sell action gets 0 without a confirmation.
  if (nCommand != kSellAction) return 0;
  // The market price type 4 (a price cell set to 999999999) goes without a price.
  return ConfirmOZMHKSellOrders(this, m_pGrid.get(), orders, kRuvoLastPriceType);
}

VIEW_PREPARED_ORDERS& CViewRuvoStockHoldingSell::PrepareOrders(VIEW_PREPARED_ORDERS& prepared,
                                                               int, VIEW_ORDER_LIST& orders) {
  // The orders are prepared in the caller's list before the copy below, so the list and the
  // prepared result hold the same values; copying first would hand on unprepared orders.
  for (VIEW_ORDER_ENTRY& entry : orders.entries) PrepareOrder(entry.order);
  prepared.orders = orders;
  prepared.nStatus = kStatusPrepared;
  return prepared;
}

int CViewRuvoStockHoldingSell::AfterOrderAction(int, VIEW_ORDER_LIST& prepared,
                                                const VIEW_SEND_RESULT& result) {
  return FinishOZMHKSell(*this, prepared, result);
}

// ---- Messages ----

BOOL CViewRuvoStockHoldingSell::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A command that comes from no control has lParam 0 and is accepted whatever its code, as is a
  // real click.
  if (id == kSendButtonId && (code == BN_CLICKED || lParam == 0)) {
    SendChecked();
    return TRUE;
  }
  if (id == kMenuButtonId && (code == BN_CLICKED || lParam == 0)) {
    OnMenuButton();
    return TRUE;
  }
  if (id == kKindComboId && code == CBN_SELCHANGE) {
    // ApplyKindFilter has overwritten the trade types of the rows it showed, so another choice
    // needs freshly made rows and not a second filtering.
    PostRequery();
    return TRUE;
  }
  return CViewRuvoStockQueryBase::OnCommand(wParam, lParam);
}

// Handles the report grid's notices and passes those of other controls, and grid codes not listed
// here, to the base class.
BOOL CViewRuvoStockHoldingSell::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    switch (hdr->code) {
      case QOTN_ROW_ACTION:
        RunRowAction(notify, 0);
        *pResult = 1;
        return TRUE;
      case QOTN_CELL_CHOSEN: {
        auto* row = notify->pRow ? dynamic_cast<CRuvoStockHoldingSellRec*>(notify->pRow->GetRecord())
                                 : nullptr;
        const bool price = notify->pItem &&
                           notify->pItem->GetIndex() == CRuvoStockHoldingSellRec::kOrderPriceColumn;
        *pResult = row && price ? OnPriceChosen(row) : 0;
        return TRUE;
      }
      case XTP_NM_REPORT_VALUECHANGED: {
        auto* row = notify->pRow ? dynamic_cast<CRuvoStockHoldingSellRec*>(notify->pRow->GetRecord())
                                 : nullptr;
        const int column = notify->pItem ? notify->pItem->GetIndex() : -1;
        // ApplyEdit returning true means the row has an order, so it can be read here. The mark
        // belongs to the symbol, so other rows of that symbol are kept from the quote price as
        // well.
        if (row && row->ApplyEdit(column) && column == CRuvoStockHoldingSellRec::kOrderPriceColumn)
          MarkSymbol(row->GetOrder()->m_strSymbol);
        *pResult = 0;
        return TRUE;
      }
      case NM_CLICK: {
        OnReportColumnClick(notify);
        auto* row = notify->pRow ? dynamic_cast<CRuvoStockHoldingSellRec*>(notify->pRow->GetRecord())
                                 : nullptr;
        // The pickers belong to the columns, so they are fitted to the clicked row before its cell
        // is edited.
        if (row && notify->pColumn) FitRowPicker(row, notify->pColumn->GetItemIndex());
        *pResult = 0;
        return TRUE;
      }
      case XTP_NM_REPORT_SORTORDERCHANGED:
        AddSecondarySort();
        *pResult = 0;
        return TRUE;
    }
  }
  return CViewRuvoStockQueryBase::OnNotify(wParam, lParam, pResult);
}

// Carries a choice made with the price cell's buttons into the order. A special type returns 1 and
// clears the price; another choice returns 0 and puts a limit price into the order and the cell.
LRESULT CViewRuvoStockHoldingSell::OnPriceChosen(CRuvoStockHoldingSellRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  auto* cell = pRow ? dynamic_cast<CQotRecItemComboSpinButton*>(
                          pRow->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn))
                    : nullptr;
  if (!order || !cell) return 0;
  // A price type the user chose stays over quotes as a typed price does.
  MarkSymbol(order->m_strSymbol);
  const int type = cell->GetSelected();
  // Relies on the special price types forming one unbroken range with the limit type outside it; a
  // new type has to respect that.
  if (type >= NX_PT_UP_LIMIT && type <= NX_PT_MARKET) {
    order->m_nPriceType = type;
    order->m_dPrice = 0;
    return 1;
  }
  order->m_nPriceType = NX_PT_LIMIT;
  // Without a pooled key the order keeps the price it has, and the cell shows that price.
  if (const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol))
    order->m_dPrice = RowPrice(key, *order);
  cell->SetValue(order->m_dPrice);
  return 0;
}

// Chooses the picker for a row's quantity or price cell; -1 means another column or market, for
// which FitRowPicker changes nothing. A stock row gets 1 for odd lots and 0 otherwise, in both
// columns.
int RuvoSellPickerType(int nColumn, int nMarketKind, int nTradeType, bool bConverter,
                       bool bWholeUnits) {
  const bool odd = nTradeType == 1 || nTradeType == 11;
  const bool quantity = nColumn == CRuvoStockHoldingSellRec::kQuantityColumn;
  if (!quantity && nColumn != CRuvoStockHoldingSellRec::kOrderPriceColumn) return -1;
  switch (nMarketKind) {
    case DEAL_STOCK:
      return odd ? 1 : 0;
    case DEAL_FOREIGN:
      if (!quantity) return 7;
      // A unit converter decides before the volume does. Without one, and with a unit of 1000,
      // 2500 shares give 7 and 3000 shares give 9.
      return bConverter ? 6 : !bWholeUnits ? 7 : 9;
  }
  return -1;
}

void CViewRuvoStockHoldingSell::FitRowPicker(CRuvoStockHoldingSellRec* pRow, int nColumn) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  CXTPReportColumns* columns = m_pGrid ? m_pGrid->GetColumns() : nullptr;
  auto* column = columns ? dynamic_cast<CQotReportCol*>(columns->Find(nColumn)) : nullptr;
  if (!order || !column) return;
  // Raised to at least 1 because the volume is divided by it below, and a unit of 0 would fail
  // there.
  const int unit = std::max(1, order->GetVolUnit());
  const int type = RuvoSellPickerType(
      nColumn, order->m_nDealType, order->m_nTradeType,
      DealMgr() && DealMgr()->GetTradeUnitConverter(order->m_strSymbol) != nullptr,
      order->m_nVolume % unit == 0);
  // A picker already of the right type stays, so repeated clicks on similar rows do not build a
  // new one.
  if (type < 0 || (column->GetPicker() && column->GetPicker()->GetPickerType() == type)) return;
  if (nColumn == CRuvoStockHoldingSellRec::kQuantityColumn)
    column->SetPicker(new CQotVolPicker(m_pGrid.get(), type), FALSE);
  else
    column->SetPicker(new CQotPricePicker2(m_pGrid.get(), type), FALSE);
}

// Adds symbol and then order kind as further sort keys when the grid is sorted by trade type
// alone, so rows of one type are grouped by stock. The count test also ends the matter on a
// repeated notice: once the keys are added it finds three and returns.
void CViewRuvoStockHoldingSell::AddSecondarySort() {
  CXTPReportColumns* columns = m_pGrid && m_pGrid->m_hWnd ? m_pGrid->GetColumns() : nullptr;
  CXTPReportColumnOrder* order = columns ? columns->GetSortOrder() : nullptr;
  if (!order || order->GetCount() != 1 ||
      order->GetAt(0)->GetItemIndex() != CRuvoStockHoldingSellRec::kTradeTypeColumn)
    return;
  const BOOL increasing = order->GetAt(0)->IsSortedIncreasing();
  for (int index : {CRuvoStockHoldingSellRec::kSymbolColumn,
                    CRuvoStockHoldingSellRec::kOrderKindColumn}) {
    CXTPReportColumn* column = columns->Find(index);
    if (!column) continue;
    // The added keys take the direction of the first one, so reversing the trade type reverses the
    // whole order.
    column->SetSortIncreasing(increasing);
    order->Add(column);
  }
  m_pGrid->Populate();
}
