/*
 * Runs the Hong Kong basket on its own table of ten columns and keeps each row's cells and its
 * order in step. An order handed over is first checked against the model, then given its Hong Kong
 * flags and turned into a row. Later clicks, choices and typed values arrive by cell index and are
 * written to the order as well as to the cell. The price type is held twice, in the order and in
 * the price cell's buttons, so each path that changes one sets the other where the cell has
 * buttons. Virtual hooks let a derived basket vary the columns, the market text and the price at
 * market.
 */
#include "qo/order/ViewPeloTradeMHK.h"

#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/order/ViewHKTradeM.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewPeloTradeMHK, CViezOvudoM)

namespace {

// The cells of a Hong Kong basket row.
enum PeloBasketCell : int {
  kPeloCheck = 0,
  kPeloSide = 3,
  kPeloSymbol = 5,
  kPeloQuote = 6,
  kPeloVolume = 7,
  kPeloPrice = 8,
};

// A column's position here has to agree with PeloBasketCell: position 3 is the side, 7 the volume
// and 8 the price. Moving a column without changing the enum would send clicks and edits to the
// wrong cell.
constexpr BasketColumnSpec kPeloColumns[CViewPeloTradeMHK::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 0, FALSE, TRUE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 0, TRUE, FALSE},
    {"CQotReportCol", 37510, 100, -1, TRUE, 0, FALSE, TRUE},
    {"CQotReportCol", 37505, 216, -1, TRUE, 0, FALSE, TRUE},
    {"CQotReportCol", 37509, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 37506, 96, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 37507, 164, 10, TRUE, 2, TRUE, FALSE},
    {"CQotReportCol", 37511, 70, -1, TRUE, 0, FALSE, FALSE},
};
constexpr int kPeloMarket = 6;
constexpr int kPeloPickerKind = 6;
constexpr UINT kPeloLimitText = 59340;
constexpr UINT kPeloMarketText = 59344;
constexpr int kPeloAccount = 3;
constexpr int kPeloSendFlags = 16;
constexpr int kPeloRowDelete = 6905;
constexpr int kPeloRowSend = 6907;
constexpr int kPeloGlyphDelete = 5;
constexpr int kPeloGlyphSend = 7;
// The Hong Kong row with its market text (CStockTradeRec).
constexpr BYTE kPeloRowLayout = 0x04;

}  // namespace

CViewPeloTradeMHK::CViewPeloTradeMHK() {
  m_wndTradeBar.SetTrade(kPeloMarket);
  // Must name the quote's position in this view's own table, cell 6.
  m_nQuoteCell = kPeloQuote;
}

void CViewPeloTradeMHK::SetViewType(int nViewType) { CViezOvudo::SetViewType(nViewType); }

BOOL CViewPeloTradeMHK::HidesMarketPriceButton() const {
  return !CViewHKTradeM::IsMarketPriceSwitchOn();
}

BYTE CViewPeloTradeMHK::GetRowLayout() const { return kPeloRowLayout; }

// Packs the button row from the left edge of the first button, using the distance between the
// first two as the gap throughout. With the first button at 10 to 70 and the second starting at
// 76, the gap is 6 and the second lands at 10 + 60 + 6 = 76 again, so repeated layouts do not
// drift.
void CViewPeloTradeMHK::LayoutButtons() {
  const BOOL hide = HidesMarketPriceButton();
  if (hide && m_buttons[2].m_hWnd) {
    m_buttons[2].ShowWindow(SW_HIDE);
    m_buttons[2].EnableWindow(FALSE);
  }
  // The first two buttons supply the start and the gap, so without both windows there is nothing
  // to measure.
  if (!m_buttons[0].m_hWnd || !m_buttons[1].m_hWnd) return;
  // The row in its own order, each control after the one before it.
  CWnd* row[] = {&m_buttons[0], &m_buttons[1],   &m_buttons[2], &m_buttons[4],
                 &m_buttons[3], &m_chkKeepOrder, &m_buttons[5], &m_buttons[6]};
  CRect first, second;
  m_buttons[0].GetWindowRect(&first);
  ScreenToClient(&first);
  m_buttons[1].GetWindowRect(&second);
  ScreenToClient(&second);
  // Overlapping buttons would give a negative gap; it is held at 0.
  const int gap = std::max(0, static_cast<int>(second.left - first.right));
  int x = first.left;
  for (CWnd* wnd : row) {
    // A control without a window, or the hidden market button, does not advance x, so the next
    // control closes up and leaves no hole.
    if (!wnd->m_hWnd || (hide && wnd == &m_buttons[2])) continue;
    CRect r;
    wnd->GetWindowRect(&r);
    ScreenToClient(&r);
    wnd->MoveWindow(x, first.top, r.Width(), r.Height(), FALSE);
    x += r.Width() + gap;
  }
}

BOOL CViewPeloTradeMHK::IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && pAccount->nAccType == kPeloAccount;
}

// The callback sees each column with its item index and equips just the volume and price columns.
// The price column's existing choices are removed before limit and market are added; with
// bPriceButtons FALSE the list stays empty.
int CViewPeloTradeMHK::BuildHKColumns(const BasketColumnSpec* pTable, BOOL bPriceButtons) {
  return AddBasketColumns(pTable, kColumnCount, [this, bPriceButtons](int item, CQotReportCol* c) {
    if (item == kPeloVolume) c->SetPicker(new CQotVolPicker(&m_wndGrid, kPeloPickerKind), TRUE);
    if (item != kPeloPrice) return;
    c->SetPicker(new CQotPricePicker2(&m_wndGrid, kPeloPickerKind), TRUE);
    CXTPReportRecordItemEditOptions* options = c->GetEditOptions();
    options->GetConstraints()->RemoveAll();
    if (!bPriceButtons) return;
    options->AddConstraint(win::LoadStringText(kPeloLimitText), NX_PT_LIMIT);
    options->AddConstraint(win::LoadStringText(kPeloMarketText), NX_PT_MARKET);
  });
}

int CViewPeloTradeMHK::CreateColumns() { return BuildHKColumns(kPeloColumns, TRUE); }

BOOL CViewPeloTradeMHK::AddOrderRow(COrder* pOrder) {
  if (!pOrder || !m_wndGrid.GetRecords()) return FALSE;
  if (SetsMarketText()) {
    // An order that names no service is matched with the settings of the active one.
    const std::string service =
        pOrder->m_strServiceID.empty() ? DealMgr()->GetActServiceTSID() : pOrder->m_strServiceID;
    if (CTradeSvcSetting* setting = GetTradeSvcSetting(service))
      setting->MatchOrderExchange(pOrder);
  }
  // The layout flags, and below them the time in force, go onto the order before the row is
  // constructed from it.
  pOrder->m_nHKBasketFlags = GetRowLayout();
  CStockTradeRec* row = nullptr;
  try {
    auto buttons = std::make_unique<CQuickButtonArray>();
    buttons->Add(kPeloRowDelete, kPeloGlyphDelete);
    buttons->Add(kPeloRowSend, kPeloGlyphSend);
    // Just a blank condition becomes ROD; an order that arrives as IOC or FOK keeps its own.
    if (pOrder->m_nCond == ' ') pOrder->m_nCond = NX_COND_ROD;
    row = new CStockTradeRec(pOrder->m_nExtra, buttons.release(), pOrder, nullptr);
  } catch (...) {
    row = nullptr;
  }
  // Also reached with a null row when building it threw, so the caller's answer comes from
  // PlaceOrderRow in both cases.
  return PlaceOrderRow(pOrder, row, FALSE, kPeloSymbol);
}

BOOL CViewPeloTradeMHK::AcceptIncomingOrder(COrder* pOrder) {
  CDealMgr* deals = DealMgr();
  if (!pOrder || !deals) return FALSE;
  pOrder->m_nOrderFlags = kPeloSendFlags;
  deals->GetOrderTDate(pOrder);
  // Stays -2 when a symbol yields no key, for a two-leg order when either leg yields none; IsValid
  // is then not called.
  int result = -2;
  if (IsBasketTwoLegKind(pOrder->m_nDealType)) {
    CPooledSymbol leg1(pOrder->m_strSymbol), leg2(pOrder->m_strLeg2Symbol);
    if (leg1.key && leg2.key) result = pOrder->IsValid(leg1.key, leg2.key, 0);
  } else {
    CPooledSymbol symbol(pOrder->m_strSymbol);
    if (symbol.key) result = pOrder->IsValid(symbol.key, nullptr, 0);
  }
  // Only 1 counts as valid. Any other result, -2 included, goes to the question, whose answer
  // becomes the return value.
  return result == 1 || AskTakeInvalidOrder(this, result, pOrder->m_strSymbol);
}

BOOL CViewPeloTradeMHK::OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A list of orders is not this basket's: the single-order view ignores it.
  if (wParam == QOT_ORDER_EVENT_ADD_LIST) return CViezOvudo::OnOrderEvent(wParam, lParam, pResult);
  return CViezOvudoM::OnOrderEvent(wParam, lParam, pResult);
}

// Changes the order even when the row has no price cell of the expected class. A price cell
// without type buttons still gets the new value, but no selection.
void CViewPeloTradeMHK::ApplyMarketStep(CStockTradeRec* pRow, BOOL bMarket) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  auto* price = dynamic_cast<CQotRecItemComboSpin*>(pRow->GetItem(kPeloPrice));
  order->m_nPriceType = bMarket ? NX_PT_MARKET : NX_PT_LIMIT;
  if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(price))
    kinds->SetSelected(order->m_nPriceType);
  if (bMarket) {
    // With the default hook a row at 25.4 put at market still holds 25.4; only its type changes. A
    // basket that overrides the hook to TRUE gets 0.
    if (ZeroesPriceAtMarket()) order->m_dPrice = 0;
  } else {
    FitTradeTypePrice(*order, true, order->m_dPrice);
  }
  if (price) {
    price->SetCaption(std::string());
    price->SetValue(order->m_dPrice);
  }
}

BOOL CViewPeloTradeMHK::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_BASKET_MARKET_PRICE) {
    for (CStockTradeRec* row : BasketRows()) ApplyMarketStep(row, TRUE);
    m_wndGrid.Populate();
    return TRUE;
  }
  return CViezOvudoM::OnCommand(wParam, lParam);
}

// Brings the order into line with the button chosen in the price cell. Any selection other than
// limit is treated as market. The result is 0 for limit and 1 for market, and OnRowCellChosen
// passes it on unchanged.
LRESULT CViewPeloTradeMHK::OnPriceTypeChosen(CStockTradeRec* pRow) {
  COrder* order = pRow->GetOrder();
  auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(pRow->GetItem(kPeloPrice));
  if (!price) return 0;
  const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
  if (price->GetSelected() == NX_PT_LIMIT) {
    // The limit price offered is the sell side's.
    order->m_nPriceType = NX_PT_LIMIT;
    order->m_dPrice = COrderUtil::GetFitPrice(key, NX_SIDE_SELL);
    price->SetValue(order->m_dPrice);
    return 0;
  }
  price->SetSelected(NX_PT_MARKET);
  order->m_nPriceType = NX_PT_MARKET;
  double value = 0;
  // The order's price changes only when the calculation succeeds; otherwise the former price stays
  // and is shown again.
  if (order->CalcPricePT4HK(key, value, order->m_nSide == NX_SIDE_BUY)) order->m_dPrice = value;
  price->SetValue(order->m_dPrice);
  return 1;
}

// The pickers belong to the columns, which all rows share, so they are fitted to the clicked row's
// order at each click.
void CViewPeloTradeMHK::OnRowCellClick(CStockTradeRec* row, COrder* order, CQotReportCol* column) {
  const int item = column->GetItemIndex();
  if (item == kPeloCheck) {
    TakeCheckCell(row, kPeloCheck);
  } else if (item == kPeloVolume) {
    FitColumnPicker(column, BasketLegVolumePickerType(*order), TRUE);
  } else if (item == kPeloPrice) {
    FitColumnPicker(column, BasketHKPricePickerType(*order), FALSE);
  }
}

// Handles the two cells that offer choices, price and side; a choice in any other cell gives 0 and
// changes nothing here.
LRESULT CViewPeloTradeMHK::OnRowCellChosen(CStockTradeRec* row, COrder* order, int item) {
  if (item == kPeloPrice) return OnPriceTypeChosen(row);
  if (item != kPeloSide) return 0;
  TakeSideCell(row, kPeloSide);
  return 1;
}

void CViewPeloTradeMHK::OnRowCellEdited(CStockTradeRec* row, COrder* order, int item) {
  if (item == kPeloVolume) {
    EditVolumeCell(row, kPeloVolume, 1);
  } else if (item == kPeloPrice) {
    if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(kPeloPrice))) {
      // A typed price makes the order a limit order: a row at market where 25.4 is typed becomes
      // limit at 25.4, and its buttons follow.
      order->m_nPriceType = NX_PT_LIMIT;
      if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(cell))
        kinds->SetSelected(NX_PT_LIMIT);
      order->m_dPrice = cell->GetValue();
    }
  } else {
    // Cells other than volume and price go to the hook, whose result is not used.
    OnCellTyped(row, item);
  }
}
