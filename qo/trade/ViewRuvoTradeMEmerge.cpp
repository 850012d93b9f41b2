/*
 * Adapts the stock basket to emerging-market orders by swapping its column table, its cell indexes
 * and its reading of cell events. An incoming stock order is first given the emerging deal type
 * and then goes through the base's checks. From then on the cell handlers keep row and COrder in
 * step: a choice sets the side, a click refits the column's list or picker to that row, and an
 * edit writes the cell back into the order. A trade type edit also works the other way, from the
 * rule's result back into the volume, credit and price cells.
 */
#include "qo/trade/ViewRuvoTradeMEmerge.h"

#include "qo/base/AppWnd.h"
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
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNCREATE(CViewRuvoTradeMEmerge, CViewRuvoTradeM)

namespace {

using EM = CViewRuvoTradeMEmerge;

// CreateColumns tests the position in this table against EmergeCell, so both must keep the same
// order: volume is entry 8 and price entry 9, counted from 0. Moving an entry without its enum
// value would put a picker on the wrong column.
constexpr BasketColumnSpec kEmColumns[EM::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 1, FALSE, TRUE},
    {"CQotRepColOT", 37517, 80, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColOT", 37503, 80, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37505, 180, -1, TRUE, 1, FALSE, TRUE},
    {"CQotReportCol", 61023, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 59107, 170, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 110, 10, TRUE, 2, TRUE, FALSE},
    {"CQotReportCol", 51030, 240, -1, FALSE, 1, TRUE, FALSE},
};

constexpr int kEmMarket = 5;
constexpr int kEmVolumePicker = 9;
constexpr int kEmPricePicker = 7;
// Runs in parallel with the texts below: text k names type k. The fill loop takes its length from
// this array, so a type added here needs its text at the same place.
constexpr int kEmTradeTypes[] = {NX_TT_NORMAL, NX_TT_FIXED, NX_TT_ODD_INTRADAY, NX_TT_ODD};
constexpr UINT kEmTradeTypeTexts[] = {37145, 37147, 38080, 38082};

}  // namespace

CViewRuvoTradeMEmerge::CViewRuvoTradeMEmerge() : CViewRuvoTradeM(kTemplate) {
  m_wndTradeBar.SetTrade(kEmMarket);
  // These members point the base's code at this layout's cells. The account is entry 2 of
  // kEmColumns, and -1 says that there is no send column.
  m_nQuoteCell = CRuvoStockTradeRec::kEmergeQuote;
  m_nAccountColumn = 2;
  m_nSendColumn = -1;
}

void CViewRuvoTradeMEmerge::OnInitialUpdate() {
  CViewRuvoTradeM::OnInitialUpdate();
  // This form has no price fill: its rows carry no price types.
  CloseButtonGap(m_buttons[3]);
}

BOOL CViewRuvoTradeMEmerge::AcceptIncomingOrder(COrder* pOrder) {
  // The deal type changes before the base step, so that the base already sees the order as an
  // emerging one. Other deal types and a null order are passed on as they came.
  if (pOrder && pOrder->m_nDealType == DEAL_STOCK) pOrder->m_nDealType = DEAL_FOREIGN;
  return CViewRuvoTradeM::AcceptIncomingOrder(pOrder);
}

int CViewRuvoTradeMEmerge::CreateColumns() {
  return AddBasketColumns(kEmColumns, kColumnCount, [this](int i, CQotReportCol* column) {
    if (i == kEmVolume) {
      column->SetPicker(new CQotVolPicker(&m_wndGrid, kEmVolumePicker), TRUE);
    } else if (i == kEmPrice) {
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, kEmPricePicker), TRUE);
    } else if (i == kEmCredit) {
      // This is a starting list with credit allowed; a click on a credit cell fills it again by
      // that row's account.
      RuvoFillCreditChoices(column, true, nullptr);
    } else if (i == kEmTradeType) {
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      for (std::size_t k = 0; k < std::size(kEmTradeTypes); ++k)
        options->AddConstraint(win::LoadStringText(kEmTradeTypeTexts[k]),
                               static_cast<DWORD_PTR>(kEmTradeTypes[k]));
    }
  });
}

void CViewRuvoTradeMEmerge::SetViewType(int nViewType) {
  // Goes straight to CViezOvudo, past CViewRuvoTradeM, because the stock basket's rules for hiding
  // columns are not used here.
  CViezOvudo::SetViewType(nViewType);
  if (CXTPReportColumns* columns = m_wndGrid.GetColumns())
    if (CXTPReportColumn* dealer = columns->Find(kEmDealer)) dealer->SetVisible(FALSE);
  if (m_buttons[2].m_hWnd) {
    m_buttons[2].ShowWindow(SW_HIDE);
    m_buttons[2].EnableWindow(FALSE);
  }
  if (m_wndGrid.m_hWnd) m_wndGrid.RedrawControl();
}

LRESULT CViewRuvoTradeMEmerge::OnCellChosen(CXTPReportRecord* record, COrder* order, int nItem) {
  if (nItem != kEmSide) return 0;
  TakeSideCell(record, kEmSide);
  return 1;
}

void CViewRuvoTradeMEmerge::OnCellClick(CXTPReportRecord* record, COrder* order,
                                        CQotReportCol* column) {
  switch (column->GetItemIndex()) {
    case kEmCredit:
      // The list belongs to the column, not to the row, so it is rebuilt for the order just
      // clicked.
      RuvoFillCreditChoices(column, RuvoAccountAllowsCredit(*order), nullptr);
      break;
    case kEmVolume: {
      CDealMgr* deals = DealMgr();
      const bool converted = deals && deals->GetTradeUnitConverter(order->m_strSymbol) != nullptr;
      const int type = RuvoEditionVolumePicker(*order, RUVO_BASKET_EMERGE, converted);
      // The picker is replaced only when its type no longer fits the clicked order; otherwise the
      // column keeps the one it has.
      if (!column->GetPicker() || column->GetPicker()->GetPickerType() != type) {
        auto* picker = new CQotVolPicker(&m_wndGrid, type);
        if (order->m_nDealType == DEAL_FOREIGN && converted)
          picker->SetLot(RuvoLotSizeOf(*order), 0, 1);
        column->SetPicker(picker, TRUE);
      }
      break;
    }
    case kEmPrice:
      FitColumnPicker(column, RuvoEditionPricePicker(*order, RUVO_BASKET_EMERGE), FALSE);
      break;
    case kEmCheck:
      TakeCheckCell(record, kEmCheck);
      break;
  }
}

void CViewRuvoTradeMEmerge::OnCellEdited(CXTPReportRecord* record, COrder* order, int nItem) {
  switch (nItem) {
    case kEmTradeType:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, kEmTradeType)) {
        // The rule gets the order, the newly chosen type and the lot size, and returns what the
        // other cells must now show: the volume in the new unit and whether credit and price may
        // be edited.
        const RuvoEmergeTradeTypeEdit edit =
            ApplyRuvoEmergeTradeType(*order, cell->GetValue(), RuvoLotSizeOf(*order));
        // Leaves the whole case, so an edit without effect does not overwrite the volume, credit
        // or price cell.
        if (!edit.bChanged) break;
        if (auto* volume = RuvoCellOf<CQotRecItemComboSpin>(record, kEmVolume))
          volume->SetValue(edit.dVolumeCell);
        if (CXTPReportRecordItem* credit = record->GetItem(kEmCredit)) {
          credit->SetEditable(edit.bCreditActive);
          // A credit cell closed to edits goes back to choice 0 and so does not keep showing the
          // earlier credit kind.
          if (auto* combo = dynamic_cast<CQotRecItemCombo*>(credit); combo && !edit.bCreditActive)
            combo->SetValue(0);
        }
        if (CXTPReportRecordItem* price = record->GetItem(kEmPrice))
          price->SetEditable(edit.bPriceActive);
      }
      break;
    case kEmCredit:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, kEmCredit))
        order->m_nOrderType = cell->GetValue();
      break;
    case kEmVolume:
      EditWholeVolume(record, order, kEmVolume);
      break;
    case kEmPrice:
      if (auto* cell = RuvoCellOf<CQotRecItemComboSpin>(record, kEmPrice)) {
        order->m_nPriceType = NX_PT_LIMIT;
        order->m_dPrice = cell->GetValue();
      }
      break;
    case kEmDealer:
      if (auto* cell = RuvoCellOf<CQotRecItemComboBroke>(record, kEmDealer)) {
        // With no dealer selected both parts are emptied, or the order would keep the dealer of an
        // earlier choice.
        if (const CBrokerInfoData* dealer = cell->GetSelectedBroker()) {
          order->m_strBroker1 = dealer->GetText(0);
          order->m_strBroker2 = dealer->GetText(1);
        } else {
          order->m_strBroker1.clear();
          order->m_strBroker2.clear();
        }
      }
      break;
  }
}
