/*
 * Fits the shared basket to futures, options and their two-leg spreads. An order handed over is
 * completed and validated against pooled symbols, and the user decides when validation does not
 * pass. On a row, price kind, price and time in force depend on each other: button 752 and the
 * price cell's kind list both go through ApplyMarketStep, which updates the order first and then
 * rebuilds the row's times in force from it. Typing a price takes a shorter path to the same
 * state. The remaining cell handlers copy one value each into the row's order.
 */
#include "qo/order/ViezOvudoMFutOpt.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViezOvudoMFutOpt, CViezOvudoM)

namespace {

// The cells of a futures and options row.
enum FutOptBasketCell : int {
  // Positions in kFutOptColumns; the two must change together. The rows left out here (1, 2, 4 and
  // 10) have no handling of their own in the cell handlers below.
  kFutOptCheck = 0,
  kFutOptSide = 3,
  kFutOptQuote = 5,
  kFutOptVolume = 6,
  kFutOptPrice = 7,
  kFutOptOffset = 8,
  kFutOptCond = 9,
};

constexpr BasketColumnSpec kFutOptColumns[CViezOvudoMFutOpt::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 38, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 1, FALSE, TRUE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37515, 216, -1, TRUE, 1, FALSE, TRUE},
    {"CQotReportCol", 37519, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 37512, 96, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 164, 10, TRUE, 2, TRUE, FALSE},
    {"CQotRepColOT", 37513, 70, -1, TRUE, 1, TRUE, FALSE},
    {"CQotRepColOT", 37514, 60, -1, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37518, 38, -1, FALSE, 1, FALSE, FALSE},
};
// The futures market of the bar, its pickers, the price buttons it offers.
constexpr int kFutOptMarket = 1;
constexpr int kFutOptPickerKind = 2;
constexpr UINT kFutOptLimitText = 59340;
constexpr UINT kFutOptMarketText = 59344;
// Times in force and their strings.
constexpr int kFutOptConds[] = {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK};
// Paired by index with kFutOptConds, so both arrays need the same length and order; the loops run
// to the size of kFutOptConds and would read past a shorter list here.
constexpr UINT kFutOptCondTexts[] = {37279, 37283, 37282};
// The accounts of the futures and options orders.
constexpr int kFutOptAccount = 2;
constexpr int kFutOptSendFlags = 16;

UINT FutOptCondText(int cond) {
  for (std::size_t i = 0; i < std::size(kFutOptConds); ++i)
    if (kFutOptConds[i] == cond) return kFutOptCondTexts[i];
  // A value outside the table gets the ROD text: NX_COND_FOK is found at index 2 and gives 37282,
  // an unknown one gives 37279.
  return kFutOptCondTexts[0];
}

// The price pickers of a futures and options row by its deal kind.
int FutOptPricePicker(const COrder& order) {
  // The deal type alone decides: a futures spread shares picker 2 with a single future, while an
  // option spread has its picker taken away.
  switch (order.m_nDealType) {
    case DEAL_FUTURE:
    case DEAL_FUT_SPREAD:
      return 2;
    case DEAL_OPTION:
      return 4;
    case DEAL_OPT_SPREAD:
      return kBasketNoPicker;
  }
  return -1;
}

}  // namespace

CViezOvudoMFutOpt::CViezOvudoMFutOpt() {
  m_wndTradeBar.SetTrade(kFutOptMarket);
  // The base default of 8 would put quotes into the offset cell here.
  m_nQuoteCell = kFutOptQuote;
}

// Not redundant: without this override CViezOvudoM's version would run, which hides 752 and
// columns by the domestic layout.
void CViezOvudoMFutOpt::SetViewType(int nViewType) { CViezOvudo::SetViewType(nViewType); }

void CViezOvudoMFutOpt::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViezOvudoM::OnTradeServiceChanged(strServiceId, bConnected);
  // The base call has emptied the basket by now, so the columns are fitted to the grid without
  // rows. The window test skips a grid that is not on screen yet or is already destroyed.
  if (!bConnected && m_wndGrid.m_hWnd) m_wndGrid.FitColumns(TRUE, -1, 10);
}

BOOL CViezOvudoMFutOpt::IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  // Replaces the base's types 0, 1 and 4. A service with one account of type 1 and one of type 2
  // therefore counts as one accepted account, not two.
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == kFutOptAccount);
}

int CViezOvudoMFutOpt::CreateColumns() {
  return AddBasketColumns(kFutOptColumns, kColumnCount, [this](int i, CQotReportCol* column) {
    if (i == kFutOptVolume) {
      column->SetPicker(new CQotVolPicker(&m_wndGrid, kFutOptPickerKind), TRUE);
    } else if (i == kFutOptPrice) {
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, kFutOptPickerKind), TRUE);
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      // Whatever the column offered before is dropped, leaving limit and market only. Each entry's
      // data is the NX_PT_ value itself, which OnRowCellChosen later compares with the selection.
      options->GetConstraints()->RemoveAll();
      options->AddConstraint(win::LoadStringText(kFutOptLimitText), NX_PT_LIMIT);
      options->AddConstraint(win::LoadStringText(kFutOptMarketText), NX_PT_MARKET);
    } else if (i == kFutOptCond) {
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      // The column's general list holds all three; RebuildTimesInForce gives a row its own list
      // when its order calls for one.
      for (std::size_t k = 0; k < std::size(kFutOptConds); ++k)
        options->AddConstraint(win::LoadStringText(kFutOptCondTexts[k]),
                               static_cast<DWORD_PTR>(kFutOptConds[k]));
    }
  });
}

BOOL CViezOvudoMFutOpt::CheckFutOptBasketOrder(CWnd* pOwner, COrder* pOrder) {
  CDealMgr* deals = DealMgr();
  // A missing order, model or account is refused outright, with no question to the user. The order
  // may already have been changed when a later step refuses it.
  if (!pOrder || !deals) return FALSE;
  if (pOrder->m_strAccountID.empty()) {
    const NXP_ACCOUNT_RECORD* account = FirstAccountOfKind(kFutOptAccount);
    if (!account) return FALSE;
    TakeBasketAccount(*pOrder, *account);
    pOrder->m_nAccType = account->nAccType;
  }
  pOrder->m_nOrderFlags = kFutOptSendFlags;
  deals->GetOrderTDate(pOrder);
  // Stays -2 when a symbol cannot be pooled or the combined product cannot be formed, so such an
  // order leads to the question instead of a silent refusal.
  int result = -2;
  if (pOrder->m_nDealType == DEAL_OPT_SPREAD) {
    // The keys are held only to the end of this block, so IsValid has to run inside it. An option
    // spread is checked against both legs.
    CPooledSymbol leg1(pOrder->m_strSymbol), leg2(pOrder->m_strLeg2Symbol);
    if (leg1.key && leg2.key) result = pOrder->IsValid(leg1.key, leg2.key, 0);
  } else if (pOrder->m_nDealType == DEAL_FUT_SPREAD) {
    std::string spread;
    // A futures spread is checked as one combined product, so its legs are first joined into a
    // single symbol.
    if (COrderUtil::MakeFutureMProdID(pOrder->m_strSymbol, pOrder->m_strLeg2Symbol, spread)) {
      CPooledSymbol product(spread);
      if (product.key) result = pOrder->IsValid(product.key, nullptr, 0);
    }
  } else {
    CPooledSymbol symbol(pOrder->m_strSymbol);
    if (symbol.key) result = pOrder->IsValid(symbol.key, nullptr, 0);
  }
  // Only an answer of 1 passes without asking. The pooled symbols have been released by the time
  // the question opens.
  return result == 1 || AskTakeInvalidOrder(pOwner, result, std::string());
}

void CViezOvudoMFutOpt::RebuildTimesInForce(CStockTradeRec* pRow) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  auto* cell = pRow ? dynamic_cast<CQotRecItemCombo*>(pRow->GetItem(kFutOptCond)) : nullptr;
  if (!order || !cell) return;
  const std::vector<int> conds = BasketTimesInForce(*order);
  // With nothing to offer, the cell keeps its present list and value.
  if (conds.empty()) return;
  // These options belong to the cell, not the column, so two rows can offer different times in
  // force. Clearing first keeps repeated rebuilds from piling up entries.
  CXTPReportRecordItemEditOptions* options = cell->GetOwnEditOptions();
  options->GetConstraints()->RemoveAll();
  for (int cond : conds)
    options->AddConstraint(win::LoadStringText(FutOptCondText(cond)),
                           static_cast<DWORD_PTR>(cond));
  cell->SetValue(order->m_nCond);
}

void CViezOvudoMFutOpt::ApplyMarketStep(CStockTradeRec* pRow, BOOL bMarket) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  if (!order) return;
  auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(pRow->GetItem(kFutOptPrice));
  order->m_nPriceType = bMarket ? NX_PT_MARKET : NX_PT_LIMIT;
  if (price) price->SetSelected(order->m_nPriceType);
  // A market order carries price 0. For a limit order the result of FitTradeTypePrice needs no
  // test: when the trade type is not one it fits, the price stays as it was. With false passed,
  // option spreads use the combined product's fitting price.
  if (bMarket)
    order->m_dPrice = 0;
  else
    FitTradeTypePrice(*order, false, order->m_dPrice);
  // Comes after the price type and price are set, because the list is worked out from the order.
  RebuildTimesInForce(pRow);
  if (price) {
    // The caption is emptied so that the cell can show the number set next.
    price->SetCaption(std::string());
    price->SetValue(order->m_dPrice);
  }
}

int CViezOvudoMFutOpt::UpdateSpreadQuote(CStockKey* pKey, CXTPReportRecord* pRecord) {
  // The base answers 1 for whatever key it gets; here a key that is neither leg gives 0 and the
  // quote cell is not taken.
  return UpdateTwoLegQuote(pKey, pRecord);
}

BOOL CViezOvudoMFutOpt::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_BASKET_MARKET_PRICE) {
    // Goes over all rows, checked or not, and turns them to market. Returning TRUE afterwards
    // keeps the command from the base, whose step for 752 sets limit prices instead.
    for (CStockTradeRec* row : BasketRows()) ApplyMarketStep(row, TRUE);
    m_wndGrid.Populate();
    return TRUE;
  }
  return CViezOvudoM::OnCommand(wParam, lParam);
}

void CViezOvudoMFutOpt::OnRowCellClick(CStockTradeRec* row, COrder* order, CQotReportCol* column) {
  const int item = column->GetItemIndex();
  if (item == kFutOptCheck) {
    TakeCheckCell(row, kFutOptCheck);
  } else if (item == kFutOptVolume) {
    FitColumnPicker(column, BasketLegVolumePickerType(*order), TRUE);
  } else if (item == kFutOptPrice) {
    FitColumnPicker(column, FutOptPricePicker(*order), FALSE);
  } else if (item == kFutOptOffset) {
    // The offset cell may be a check box or a combo. The check box is taken here, unchecked giving
    // 2 and checked 3; the combo is taken in OnRowCellEdited.
    if (CXTPReportRecordItem* offset = row->GetItem(kFutOptOffset);
        offset && dynamic_cast<CQotRecItemCheck*>(offset))
      order->m_nOffset = 2 + (offset->IsChecked() ? 1 : 0);
  }
}

LRESULT CViezOvudoMFutOpt::OnRowCellChosen(CStockTradeRec* row, COrder* order, int item) {
  if (item == kFutOptPrice) {
    auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(row->GetItem(kFutOptPrice));
    if (!price) return 0;
    // Read before ApplyMarketStep, which writes the selection back itself. Market is answered with
    // 1, limit with 0.
    const int type = price->GetSelected();
    ApplyMarketStep(row, type == NX_PT_MARKET);
    return type == NX_PT_LIMIT ? 0 : 1;
  }
  if (item != kFutOptSide) return 0;
  TakeSideCell(row, kFutOptSide);
  return 1;
}

void CViezOvudoMFutOpt::OnRowCellEdited(CStockTradeRec* row, COrder* order, int item) {
  if (item == kFutOptCond) {
    if (auto* cond = dynamic_cast<CQotRecItemCombo*>(row->GetItem(kFutOptCond)))
      order->m_nCond = cond->GetValue();
  } else if (item == kFutOptOffset) {
    if (auto* offset = dynamic_cast<CQotRecItemCombo*>(row->GetItem(kFutOptOffset)))
      order->m_nOffset = offset->GetValue();
  } else if (item == kFutOptVolume) {
    // Contracts count one by one.
    EditVolumeCell(row, kFutOptVolume, 1);
  } else if (item == kFutOptPrice) {
    if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(kFutOptPrice))) {
      // Remembered before the type is overwritten. Typing 101.5 on a market row makes it a limit
      // order at 101.5 and rebuilds its times in force; on a row already at limit only the price
      // changes.
      const bool wasLimit = order->m_nPriceType == NX_PT_LIMIT;
      order->m_nPriceType = NX_PT_LIMIT;
      // Only the button kind of price cell has a limit/market selection to bring in line with the
      // order.
      if (auto* kinds = dynamic_cast<CQotRecItemComboSpinButton*>(cell))
        kinds->SetSelected(NX_PT_LIMIT);
      order->m_dPrice = cell->GetValue();
      if (!wasLimit) RebuildTimesInForce(row);
    }
  }
}
