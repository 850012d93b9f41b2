/*
 * Sets up the shared basket for bar market 5: its own column table, volume and price pickers, and
 * the handlers that carry a cell's change into the row's order. The grid cells are only the
 * editing surface; the COrder behind each row is what the handlers keep up to date. A click first
 * fits the column's list or picker to that row, then a choice or an edit writes the new value to
 * the order. Creation, quotes, sending and removal stay with CViezOvudoM.
 */
#include "qo/order/ViezOvudoMEmerge.h"

#include "qo/order/OrderBasketRules.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/QotPicker.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNCREATE(CViezOvudoMEmerge, CViezOvudoM)

namespace {

// The cells of an emerging row.
enum EmergeBasketCell : int {
  // These numbers are positions in kEmergeColumns, since a column's item index is its row in that
  // table. Moving a table row without its number here would send edits to another cell.
  kEmergeCheck = 0,
  kEmergeTradeType = 3,
  kEmergeCredit = 4,
  kEmergeSide = 5,
  kEmergeQuote = 7,
  kEmergeVolume = 8,
  kEmergePrice = 9,
  kEmergeDealer = 10,
};

constexpr BasketColumnSpec kEmergeColumns[CViezOvudoMEmerge::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 38, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 1, FALSE, TRUE},
    {"CQotRepColOT", 37517, 80, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColOT", 37503, 80, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37505, 180, -1, TRUE, 1, FALSE, TRUE},
    {"CQotReportCol", 37519, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 59107, 170, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 110, 10, TRUE, 2, TRUE, FALSE},
    {"CQotReportCol", 61038, 240, -1, FALSE, 1, TRUE, FALSE},
    {"CQotReportCol", 37518, 38, -1, FALSE, 1, FALSE, FALSE},
};
constexpr int kEmergeVolumePicker = 9;
constexpr int kEmergePricePicker = 7;

}  // namespace

CViezOvudoMEmerge::CViezOvudoMEmerge() {
  m_wndTradeBar.SetTrade(kMarket);
  // The base default of 8 is the volume cell in this layout, so quotes must be pointed at 7.
  m_nQuoteCell = kEmergeQuote;
  m_bOwnBar = FALSE;
}

int CViezOvudoMEmerge::CreateColumns() {
  return AddBasketColumns(kEmergeColumns, kColumnCount, [this](int item, CQotReportCol* c) {
    if (item == kEmergeVolume)
      c->SetPicker(new CQotVolPicker(&m_wndGrid, kEmergeVolumePicker), TRUE);
    if (item == kEmergePrice)
      c->SetPicker(new CQotPricePicker2(&m_wndGrid, kEmergePricePicker), TRUE);
  });
}

void CViezOvudoMEmerge::SetViewType(int nViewType) {
  // Calls past CViezOvudoM, whose version shows and hides columns by the domestic layout.
  CViezOvudo::SetViewType(nViewType);
  // The basket's initial update closes the gap of a disabled 752.
  if (m_buttons[2].m_hWnd) {
    m_buttons[2].ShowWindow(SW_HIDE);
    m_buttons[2].EnableWindow(FALSE);
  }
}

BOOL CViezOvudoMEmerge::AddOrders(const std::vector<COrder>& orders) {
  // The old rows go before any new one is tried: an empty vector leaves an empty basket, and a
  // FALSE answer does not bring them back.
  RemoveAllRows();
  return CViezOvudoM::AddOrders(orders);
}

// Pickers belong to the column, which all rows share, so a click refits them to the clicked row's
// order.
void CViezOvudoMEmerge::OnRowCellClick(CStockTradeRec* row, COrder* order, CQotReportCol* column) {
  const int item = column->GetItemIndex();
  if (item == kEmergeCheck) {
    TakeCheckCell(row, kEmergeCheck);
  } else if (item == kEmergeCredit) {
    RebuildCreditList(column, *order);
  } else if (item == kEmergeVolume) {
    FitColumnPicker(column, BasketVolumePickerType(*order), TRUE);
  } else if (item == kEmergePrice) {
    FitColumnPicker(column, BasketPricePickerType(*order), FALSE);
  }
}

LRESULT CViezOvudoMEmerge::OnRowCellChosen(CStockTradeRec* row, COrder* order, int item) {
  // The side is taken; the notice is answered 0 all the same.
  if (item == kEmergeSide) TakeSideCell(row, kEmergeSide);
  return 0;
}

void CViezOvudoMEmerge::OnRowCellEdited(CStockTradeRec* row, COrder* order, int item) {
  if (item == kEmergeTradeType) {
    // The cells go in the order of BasketTradeTypeCells: trade type 3, credit kind 4, volume 8,
    // price 9.
    EditTradeTypeCell(row, {kEmergeTradeType, kEmergeCredit, kEmergeVolume, kEmergePrice});
  } else if (item == kEmergeCredit) {
    if (auto* credit = dynamic_cast<CQotRecItemCombo*>(row->GetItem(kEmergeCredit)))
      order->m_nOrderType = credit->GetValue();
  } else if (item == kEmergeVolume) {
    // Shares.
    EditVolumeCell(row, kEmergeVolume, 1);
  } else if (item == kEmergePrice) {
    if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(kEmergePrice))) {
      // Typing a price makes the order a limit order, whatever price type it had.
      order->m_nPriceType = NX_PT_LIMIT;
      order->m_dPrice = cell->GetValue();
    }
  } else if (item == kEmergeDealer) {
    // The chosen dealer's code and name, or none.
    const auto* dealer = dynamic_cast<CQotRecItemComboBroke*>(row->GetItem(kEmergeDealer));
    const CBrokerInfoData* chosen = dealer ? dealer->GetSelectedBroker() : nullptr;
    // Both strings are written even without a choice, so going back to no dealer clears the
    // earlier one.
    order->m_strBroker1 = chosen ? chosen->GetText(0) : std::string();
    order->m_strBroker2 = chosen ? chosen->GetText(1) : std::string();
  }
}
