/*
 * Fills the grid's order-kind list and keeps a row's price in step with what is chosen in the row.
 * CreateColumns adds the two kinds whose values OnCellTyped later reads back from the cell.
 * OnPriceTypeChosen hands the step on the row to ApplyMarketStep, while OnCellTyped writes the
 * order and the price cell itself.
 */
#include "qo/order/ViezOvudoMHK.h"

#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/Order.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViezOvudoMHK, CViewPeloTradeMHK)

namespace {

// Both numbers count from 0 into kMHKColumns and also index the row's items: entry 4 is the
// CQotRepColOT column and entry 8 the CQotRepColPrice one. Moving a column means changing them
// too.
constexpr int kMHKOrderKindCell = 4;
constexpr int kMHKPriceCell = 8;

constexpr BasketColumnSpec kMHKColumns[CViewPeloTradeMHK::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 0, FALSE, TRUE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 0, TRUE, FALSE},
    {"CQotRepColOT", 37579, 64, -1, FALSE, 1, TRUE, FALSE},
    {"CQotReportCol", 37515, 216, -1, TRUE, 0, FALSE, TRUE},
    {"CQotReportCol", 37509, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 37553, 96, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 37507, 164, 10, TRUE, 2, TRUE, FALSE},
    {"CQotReportCol", 37511, 70, -1, TRUE, 0, TRUE, FALSE},
};
constexpr UINT kMHKPricedText = 59582;
constexpr UINT kMHKUnpricedText = 59580;
// The Hong Kong row with its order kind (CStockTradeRec).
constexpr BYTE kMHKRowLayout = 0x02;

}  // namespace

BYTE CViezOvudoMHK::GetRowLayout() const { return kMHKRowLayout; }

int CViezOvudoMHK::CreateColumns() {
  if (!BuildHKColumns(kMHKColumns, FALSE)) return 0;
  CXTPReportColumn* kinds = m_wndGrid.GetColumns()->Find(kMHKOrderKindCell);
  if (!kinds) return 0;
  CXTPReportRecordItemEditOptions* options = kinds->GetEditOptions();
  options->AddConstraint(win::LoadStringText(kMHKPricedText), HK_ORDER_KIND_PRICED);
  options->AddConstraint(win::LoadStringText(kMHKUnpricedText), HK_ORDER_KIND_UNPRICED);
  return 1;
}

LRESULT CViezOvudoMHK::OnPriceTypeChosen(CStockTradeRec* pRow) {
  // Only a price cell that shows the type names offers a choice.
  auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(pRow->GetItem(kMHKPriceCell));
  if (!price) return 0;
  const int type = price->GetSelected();
  if (type == NX_PT_LIMIT) {
    ApplyMarketStep(pRow, FALSE);
    return 0;
  }
  // A type that is neither limit nor market also takes the FALSE step, but returns 1 where limit
  // returns 0.
  ApplyMarketStep(pRow, type == NX_PT_MARKET);
  return 1;
}

BOOL CViezOvudoMHK::OnCellTyped(CStockTradeRec* pRow, int nItem) {
  if (nItem != kMHKOrderKindCell) return FALSE;
  COrder* order = pRow->GetOrder();
  auto* kind = dynamic_cast<CQotRecItemCombo*>(pRow->GetItem(kMHKOrderKindCell));
  if (!order || !kind) return FALSE;
  order->m_nOrderType = kind->GetValue();
  const bool unpriced = order->m_nOrderType == HK_ORDER_KIND_UNPRICED;
  // With m_dCurPrice at 25.5, choosing kind 10 sets the price to 0 and locks the cell; going back
  // to 12 sets 25.5, not a price typed before.
  order->m_dPrice = unpriced ? 0 : order->m_dCurPrice;
  if (auto* price = dynamic_cast<CQotRecItemComboSpin*>(pRow->GetItem(kMHKPriceCell))) {
    price->SetEnabled(!unpriced);
    price->SetValue(order->m_dPrice);
  }
  m_wndGrid.RedrawControl();
  return TRUE;
}
