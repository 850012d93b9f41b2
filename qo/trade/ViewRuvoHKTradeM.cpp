/*
 * Gives the shared stock basket its Hong Kong form: another column table, other cell handlers and
 * two buttons with another meaning, while rows, checks, sending and files stay with the base. The
 * constructor sets the bar's market and the cell numbers that the base reads later, for example
 * when the trade service changes. Grid notices arrive through the base's OnNotify, which finds the
 * record and its order and then calls the virtual OnCellChosen, OnCellEdited and OnCellClick here.
 * Those write the cell's state into the order, which is what a send copies.
 */
#include "qo/trade/ViewRuvoHKTradeM.h"

#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/trade/RuvoBasketRules.h"
#include "qo/trade/RuvoBasketSupport.h"
#include "qo/trade/RuvoStockTradeRec.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeSetting.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNCREATE(CViewRuvoHKTradeM, CViewRuvoTradeM)

namespace {

using HK = CViewRuvoHKTradeM;

// An entry's position is its column number, and the HKCell values depend on it: entry 8 is the
// volume column, 9 the price, 12 the special check. Inserting or moving an entry means changing
// the enum as well.
constexpr BasketColumnSpec kHkColumns[HK::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 5, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 5, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 4, FALSE, TRUE},
    {"CQotRepColOT", 37503, 80, -1, TRUE, 4, TRUE, FALSE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 4, TRUE, FALSE},
    {"CQotReportCol", 37510, 96, -1, TRUE, 5, FALSE, TRUE},
    {"CQotReportCol", 37505, 180, -1, TRUE, 5, FALSE, TRUE},
    {"CQotReportCol", 37509, 64, -1, TRUE, 6, FALSE, TRUE},
    {"CQotRepColVol", 37506, 180, 10, TRUE, 6, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 180, 10, TRUE, 6, TRUE, FALSE},
    {"CQotReportCol", 37522, 70, -1, TRUE, 5, FALSE, TRUE},
    {"CQotReportCol", 37511, 64, -1, TRUE, 4, FALSE, TRUE},
    {"CQotRepColCheck", 37516, 80, -1, TRUE, 4, TRUE, TRUE},
    {"CQotReportCol", 37521, 80, -1, TRUE, 5, TRUE, FALSE},
    {"CQotReportCol", 37518, 38, -1, FALSE, 5, FALSE, FALSE},
};

constexpr int kHkMarket = 6;
constexpr int kHkPicker = 6;
constexpr int kHkSpecialPriceType = 5;
constexpr UINT kHkSendText = 37525;

}  // namespace

// Runs after the base constructor and so replaces its market 0 and its quote cell. A send column
// of -1 makes the base's OnTradeServiceChanged skip the hiding of that column, since it tests for
// 0 or more; column 2 is the one it shows or hides by the number of accounts.
CViewRuvoHKTradeM::CViewRuvoHKTradeM() : CViewRuvoTradeM(kTemplate) {
  m_wndTradeBar.SetTrade(kHkMarket);
  m_nQuoteCell = CRuvoStockTradeRec::kHKQuote;
  m_nAccountColumn = 2;
  m_nSendColumn = -1;
}

int CViewRuvoHKTradeM::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoTradeM::OnCreate(lpCreateStruct) == -1) return -1;
  // 753 sends here; the edition's own send button is not on this form.
  m_buttons[3].SetWindowText(win::LoadStringText(kHkSendText).c_str());
  // Created by the base's OnCreate, so this must come after that call. It is disabled as well as
  // hidden; command 755 itself is still served by the base's OnCommand.
  m_btnSend.ShowWindow(SW_HIDE);
  m_btnSend.EnableWindow(FALSE);
  return 0;
}

// The callback gets the entry's position in kHkColumns, so only the volume and price columns
// receive a picker. Both are made for kind 6, where the base basket uses 0.
int CViewRuvoHKTradeM::CreateColumns() {
  return AddBasketColumns(kHkColumns, kColumnCount, [this](int i, CQotReportCol* column) {
    if (i == kHKVolume) {
      column->SetPicker(new CQotVolPicker(&m_wndGrid, kHkPicker), TRUE);
    } else if (i == kHKPrice) {
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, kHkPicker), TRUE);
      // The configuration's market switch: the market price alone, or (switched off) no price
      // types; without a configuration the market price alone.
      if (auto* price = dynamic_cast<CQotRepColPrice*>(column)) {
        price->SetPriceKinds(FALSE);
        if (BasketConfigMarketPrice() == 0) price->RefreshPriceKinds(FALSE);
      }
    }
  });
}

void CViewRuvoHKTradeM::SetViewType(int nViewType) {
  // Skips the base basket's own version on purpose: its cell numbers follow another column table.
  // Number 3, for instance, is the credit kind here but the account column there.
  CViezOvudo::SetViewType(nViewType);
  CXTPReportColumns* columns = m_wndGrid.GetColumns();
  if (!columns) return;
  auto show = [columns](int item, BOOL bShow) {
    if (CXTPReportColumn* c = columns->Find(item)) c->SetVisible(bShow);
  };
  if (nViewType == 2) show(kHKPrice, FALSE);
  show(kHKCredit, FALSE);
  if (m_wndTradeBar.GetTrade() == kHkMarket) {
    show(kHKSpecial, FALSE);
    show(kHKPriceType, FALSE);
    show(kHKSend, FALSE);
  }
  if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
}

BOOL CViewRuvoHKTradeM::IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == 0 || pAccount->nAccType == 3 || pAccount->nAccType == 4);
}

// Stops at the first order that gets no account or no row and answers FALSE; rows added before it
// stay. With three orders and a failure on the second, the first remains and the third is never
// tried.
BOOL CViewRuvoHKTradeM::AddOrders(const std::vector<COrder>& orders) {
  for (const COrder& order : orders) {
    auto copy = std::make_unique<COrder>(order);
    if (!FillDefaultAccount(copy.get())) return FALSE;
    // The row's check shows the order's checked flag as it came; the order is selected.
    copy->m_hkVariant = true;
    if (!AddOrderRow(copy.get())) return FALSE;
    // Only after AddOrderRow has succeeded: on failure it detaches the order from the row, and the
    // unique_ptr is then the one owner that frees it.
    copy.release();  // the row owns it
  }
  m_wndGrid.Populate();
  return TRUE;
}

void CViewRuvoHKTradeM::FillPricesBySide() {
  for (CStockTradeRec* row : EditionRows()) {
    COrder* order = row->GetOrder();
    if (order->m_nTradeType == NX_TT_FIXED) continue;
    const bool pooled = StockMgr()->GetPoolStockKey(order->m_strSymbol) != nullptr;
    ApplyRuvoPriceBySide(*order, pooled);
    // The order's price type is set with or without a pooled quote key, but the cell is blanked
    // only with one. An unpooled symbol keeps the price its cell shows.
    if (auto* price = RuvoCellOf<CQotRecItemComboSpin>(row, kHKPrice); price && pooled) {
      price->SetCaption(std::string());
      price->SetValue(0);
    }
  }
  m_wndGrid.Populate();
}

// Only the side needs handling at the moment of choice; the other cells answer 0 here. The result
// goes back to the grid as the notice's result.
LRESULT CViewRuvoHKTradeM::OnCellChosen(CXTPReportRecord* record, COrder* order, int nItem) {
  if (nItem != kHKSide) return 0;
  TakeSideCell(record, kHKSide);
  return 1;
}

void CViewRuvoHKTradeM::OnCellClick(CXTPReportRecord* record, COrder* order,
                                    CQotReportCol* column) {
  switch (column->GetItemIndex()) {
    case kHKVolume:
      // The column is shared by the rows, so its picker is fitted to the clicked row's order on
      // each click.
      FitColumnPicker(column, RuvoEditionVolumePicker(*order), TRUE);
      break;
    case kHKPrice:
      FitColumnPicker(column, RuvoEditionPricePicker(*order), FALSE);
      break;
    case kHKSpecial:
      // A market order stays one.
      if (order->m_nPriceType != NX_PT_MARKET)
        if (CXTPReportRecordItem* check = record->GetItem(kHKSpecial))
          order->m_nPriceType = check->IsChecked() ? kHkSpecialPriceType : NX_PT_LIMIT;
      break;
    // Keeps the tick in the order. The choice of rows for a batch send does not use this flag:
    // CheckedEditionRows reads the cell itself.
    case kHKCheck:
      if (CXTPReportRecordItem* check = record->GetItem(kHKCheck))
        order->m_hkVariant = check->IsChecked() != FALSE;
      break;
  }
}

void CViewRuvoHKTradeM::OnCellEdited(CXTPReportRecord* record, COrder* order, int nItem) {
  switch (nItem) {
    case kHKCredit:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, kHKCredit))
        order->m_nOrderType = cell->GetValue();
      break;
    case kHKVolume:
      EditLotVolume(record, order, kHKVolume);
      break;
    case kHKPrice:
      // The price is taken as typed and the price type is left alone, unlike in the base basket,
      // where an edit also sets limit or market.
      if (auto* cell = RuvoCellOf<CQotRecItemComboSpin>(record, kHKPrice))
        order->m_dPrice = cell->GetValue();
      break;
    case kHKPriceType:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, kHKPriceType)) {
        CXTPReportRecordItemEditOptions* options = cell->GetEditOptions(nullptr);
        CXTPReportRecordItemConstraints* choices = options ? options->GetConstraints() : nullptr;
        // The value counts only if it is one of the cell's choices, whose text then becomes the
        // caption. Without edit options or without a match, both the order and the caption stay as
        // they were.
        for (int i = 0; choices && i < choices->GetCount(); ++i)
          if (static_cast<int>(choices->GetAt(i)->m_dwData) == cell->GetValue()) {
            cell->SetCaption(choices->GetAt(i)->m_strConstraint);
            order->m_nPriceType = cell->GetValue();
            break;
          }
      }
      break;
  }
}

// These two must be caught before the base sees them: its OnCommand takes 753 as the price fill,
// so passing it on would change prices instead of sending the checked rows.
BOOL CViewRuvoHKTradeM::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_BASKET_MARKET_PRICE:
      FillPricesBySide();
      return TRUE;
    case IDC_BASKET_SEND:  // 753 sends the checked rows here
      SendCheckedRows();
      return TRUE;
  }
  return CViewRuvoTradeM::OnCommand(wParam, lParam);
}
