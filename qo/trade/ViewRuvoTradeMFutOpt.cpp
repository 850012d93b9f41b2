/*
 * Runs the basket for futures, options and their two-leg combinations on the stock basket's frame.
 * The price list and the market-price button both go through ApplyFuturesPriceType, which sets the
 * type on cell and order, settles the price and then rebuilds the times in force; a typed price
 * takes a shorter path of its own. Quotes of combined rows come through UpdateComboQuote, which
 * prices an option pair by its one combined id and a futures pair by its two legs. The COrder
 * behind a row holds the state that these steps read and write.
 */
#include "qo/trade/ViewRuvoTradeMFutOpt.h"

#include <cstdint>

#include "qo/base/AppWnd.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/order/ViezOvudoMFutOpt.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/trade/RuvoBasketRules.h"
#include "qo/trade/RuvoBasketSupport.h"
#include "qo/trade/RuvoStockTradeRec.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "toolkit/ReportRecordItem.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNCREATE(CViewRuvoTradeMFutOpt, CViewRuvoTradeM)

namespace {

using FO = CViewRuvoTradeMFutOpt;

// The position of an entry is the index that CreateColumns compares with the volume and price
// cells, so this order and the cell indexes have to change together.
constexpr BasketColumnSpec kFoColumns[FO::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 5, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 5, FALSE, FALSE},
    {"CQotReportCol", 37518, 38, -1, FALSE, 5, FALSE, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 5, TRUE, TRUE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 5, TRUE, FALSE},
    {"CQotReportCol", 37515, 216, -1, TRUE, 5, FALSE, TRUE},
    {"CQotReportCol", 61023, 64, -1, TRUE, 6, FALSE, TRUE},
    {"CQotRepColVol", 37512, 96, 10, TRUE, 6, TRUE, FALSE},
    {"CQotRepColPrice", 37520, 179, 10, TRUE, 6, TRUE, FALSE},
    {"CQotRepColOT", 37513, 70, -1, TRUE, 5, TRUE, FALSE},
    {"CQotRepColOT", 37514, 60, -1, TRUE, 5, TRUE, FALSE},
};

constexpr int kFoMarket = 1;
constexpr int kFoPicker = 2;
constexpr int kFoAccountKind = 2;
// The price types of the price column, with their texts.
constexpr int kFoPriceTypes[] = {NX_PT_LIMIT, NX_PT_MARKET, NX_PT_MARKET_RANGE};
constexpr UINT kFoPriceTypeTexts[] = {59340, 59344, 59344};
// Times in force and their texts.
constexpr UINT kFoRodText = 37279;
constexpr UINT kFoIocText = 37283;
constexpr UINT kFoFokText = 37282;
// The automatic open/close values.
constexpr int kFoOffsetClose = 2;
constexpr int kFoOffsetAuto = 3;
// A price field the quote does not carry.
constexpr int32_t kFoNoField = static_cast<int32_t>(0x80000000);

// Any value other than IOC and FOK gets the ROD text, so an unknown time in force still has a
// caption.
UINT FoCondText(int cond) {
  return cond == NX_COND_IOC ? kFoIocText : (cond == NX_COND_FOK ? kFoFokText : kFoRodText);
}

// An empty symbol gives null, which FoLegPrice answers with false, so a row lacking its second leg
// ends up showing no quote.
CStockKey* FoPoolKey(const std::string& symbol) {
  return symbol.empty() ? nullptr : StockMgr()->GetPoolStockKey(symbol);
}

// A leg's price from its quote, or false when the quote does not carry it.
bool FoLegPrice(const CStockKey* key, double& price) {
  if (!key) return false;
  // The quote holds the price as a whole number scaled by the decimal base: a field of 1234500
  // with base 100 gives 12345. A base of 0 would make the division meaningless, so the raw number
  // is used then. When the result is false, price is left untouched.
  const int32_t field = key->GetField(FIELD_LAST_PRICE);
  if (field == kFoNoField) return false;
  const double base = CStockMgr2::GetDecimalBase(key, 0);
  price = base != 0 ? field / base : field;
  return true;
}

}  // namespace

CViewRuvoTradeMFutOpt::CViewRuvoTradeMFutOpt() {
  m_wndTradeBar.SetTrade(kFoMarket);
  m_nQuoteCell = CRuvoStockTradeRec::kFutOptQuote;
  m_nAccountColumn = kFoAccount;
  m_nSendColumn = 2;
}

int CViewRuvoTradeMFutOpt::CreateColumns() {
  return AddBasketColumns(kFoColumns, kColumnCount, [this](int i, CQotReportCol* column) {
    if (i == kFoVolume) {
      column->SetPicker(new CQotVolPicker(&m_wndGrid, kFoPicker), TRUE);
    } else if (i == kFoPrice) {
      column->SetPicker(new CQotPricePicker2(&m_wndGrid, kFoPicker), TRUE);
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      // The column's list is emptied first, so that it offers just the price types added below.
      options->GetConstraints()->RemoveAll();
      for (std::size_t k = 0; k < std::size(kFoPriceTypes); ++k)
        options->AddConstraint(win::LoadStringText(kFoPriceTypeTexts[k]),
                               static_cast<DWORD_PTR>(kFoPriceTypes[k]));
    }
  });
}

// Skips CViewRuvoTradeM's version, whose hiding of columns is meant for the stock basket.
void CViewRuvoTradeMFutOpt::SetViewType(int nViewType) { CViezOvudo::SetViewType(nViewType); }

BOOL CViewRuvoTradeMFutOpt::IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == kFoAccountKind);
}

BOOL CViewRuvoTradeMFutOpt::AcceptIncomingOrder(COrder* pOrder) {
  // The futures and options check takes the place of the stock basket's own step, which is not run
  // here.
  return CViezOvudoMFutOpt::CheckFutOptBasketOrder(this, pOrder);
}

BOOL CViewRuvoTradeMFutOpt::FillDefaultAccount(COrder* pOrder) {
  if (!pOrder) return FALSE;
  const NXP_ACCOUNT_RECORD* first = FirstAccountOfKind(kFoAccountKind);
  // An account of this kind must exist even for an order that already names its own; without one
  // the answer is FALSE.
  if (!first) return FALSE;
  // An account id or an account text is enough to count as named, and such an order keeps its
  // account, kind and service unchanged.
  if (!pOrder->m_strAccountID.empty() || !pOrder->m_strAccountText.empty()) return TRUE;
  TakeBasketAccount(*pOrder, *first);
  pOrder->m_nAccType = first->nAccType;
  pOrder->m_strServiceID = DealMgr()->GetActServiceTSID();
  return TRUE;
}

// Rebuilds the row's choices from the order as it stands, so callers must set the order's new
// price type before calling. An empty result leaves the earlier choices in place.
void CViewRuvoTradeMFutOpt::ApplyTimesInForce(CXTPReportRecord* pRecord) {
  COrder* order = RuvoOrderOf(pRecord);
  auto* cell = RuvoCellOf<CQotRecItemCombo>(pRecord, kFoCond);
  if (!order || !cell) return;
  const std::vector<int> conds = RuvoFutOptTimesInForce(*order);
  if (conds.empty()) return;
  // The choices go into the cell's own options rather than the column's, since rows with different
  // price types can permit different times in force.
  CXTPReportRecordItemEditOptions* options = cell->GetOwnEditOptions();
  if (!options) return;
  options->GetConstraints()->RemoveAll();
  for (int cond : conds) {
    options->AddConstraint(win::LoadStringText(FoCondText(cond)), static_cast<DWORD_PTR>(cond));
    // The cell is set only if the order's present time in force is among the permitted ones.
    if (cond == order->m_nCond) {
      cell->SetValue(cond);
      cell->SetCaption(win::LoadStringText(FoCondText(cond)));
    }
  }
}

// Brings cell and order to one price type. The order of steps matters: the type is stored first,
// because the price and the times in force are worked out from the order, and the price is shown
// last, once it is settled. A market type sets the price to 0, while a limit type starts from the
// price the order already has.
void CViewRuvoTradeMFutOpt::ApplyFuturesPriceType(CXTPReportRecord* pRecord, int nType) {
  COrder* order = RuvoOrderOf(pRecord);
  auto* cell = RuvoCellOf<CQotRecItemComboSpinButton>(pRecord, kFoPrice);
  if (!order || !cell) return;
  cell->SetSelected(nType);
  order->m_nPriceType = nType;
  if (IsRuvoFutOptMarket(nType))
    order->m_dPrice = 0;
  else
    FitTradeTypePrice(*order, false, order->m_dPrice);
  ApplyTimesInForce(pRecord);
  // A caption would be shown in place of the number, so it is cleared before the value is set.
  cell->SetCaption(std::string());
  cell->SetValue(order->m_dPrice);
}

void CViewRuvoTradeMFutOpt::MarketPriceAllRows() {
  // Takes every row, checked or not, and redraws the grid once after the loop instead of once per
  // row.
  for (CStockTradeRec* row : EditionRows()) ApplyFuturesPriceType(row, NX_PT_MARKET);
  m_wndGrid.Populate();
}

// Returns 1 only when a price was shown, which lets the cell's value stand as the row's price, and
// 0 in the other cases.
int CViewRuvoTradeMFutOpt::UpdateComboQuote(CStockKey* pKey, CXTPReportRecord* pRecord) {
  COrder* order = RuvoOrderOf(pRecord);
  auto* cell = RuvoCellOf<CXTPReportRecordItemNumber>(pRecord, kFoQuote);
  if (!order || !cell || !pKey) return 0;
  auto noQuote = [cell] {
    cell->SetValue(0);
    cell->SetCaption("--");
    return 0;
  };
  auto show = [cell](double price) {
    cell->SetValue(price);
    cell->SetCaption(std::string());
    cell->SetFormatString("%g");
    return 1;
  };
  if (order->m_nTradeType == NX_TT_OPT_SPREAD) {
    std::string combined;
    // An option pair has a quote of its own under the id made from both symbols. A quote for
    // another id returns 0 and leaves the cell as it was, without falling back to "--".
    if (!COrderUtil::MakeFutureMProdID(order->m_strSymbol, order->m_strLeg2Symbol, combined) ||
        !pKey->IsMyID(combined))
      return 0;
    double price = 0;
    if (!FoLegPrice(pKey, price)) return noQuote();
    order->m_dCurPrice = price;
    return show(price);
  }
  if (order->m_nTradeType != NX_TT_FUT_SPREAD) return 0;
  double p1 = 0, p2 = 0;
  // Both legs are read from the pool whichever key brought the update, since the result needs the
  // two prices together.
  const bool has1 = FoLegPrice(FoPoolKey(order->m_strSymbol), p1);
  const bool has2 = FoLegPrice(FoPoolKey(order->m_strLeg2Symbol), p2);
  // A leg that has a price is stored even if the other has none and the cell shows "--".
  if (has1) order->m_dLeg1Price = p1;
  if (has2) order->m_dLeg2Price = p2;
  if (!has1 || !has2) return noQuote();
  // Legs on the same side add up, legs on opposite sides give the second minus the first. With
  // legs at 17000 and 17050 the cell shows 34050 for the same side and 50 for opposite sides; the
  // difference can be negative.
  return show(order->m_nLeg1Side == order->m_nLeg2Side ? p2 + p1 : p2 - p1);
}

LRESULT CViewRuvoTradeMFutOpt::OnCellChosen(CXTPReportRecord* record, COrder* order, int nItem) {
  switch (nItem) {
    case kFoPrice: {
      auto* cell = RuvoCellOf<CQotRecItemComboSpinButton>(record, kFoPrice);
      if (!cell) return 0;
      const int type = cell->GetSelected();
      if (type == NX_PT_LIMIT) {
        order->m_nPriceType = NX_PT_LIMIT;
        ApplyFuturesPriceType(record, NX_PT_LIMIT);
        return 0;
      }
      ApplyFuturesPriceType(record, type);
      return 1;
    }
    case kFoSide:
      TakeSideCell(record, kFoSide);
      return 1;
  }
  return 0;
}

void CViewRuvoTradeMFutOpt::OnCellClick(CXTPReportRecord* record, COrder* order,
                                        CQotReportCol* column) {
  switch (column->GetItemIndex()) {
    case kFoVolume:
      FitColumnPicker(column, RuvoEditionVolumePicker(*order, RUVO_BASKET_FUTOPT), TRUE);
      break;
    case kFoPrice:
      FitColumnPicker(column, RuvoEditionPricePicker(*order, RUVO_BASKET_FUTOPT), FALSE);
      break;
    case kFoOffset:
      // The check counts only for a futures order with automatic offset on: checked stores 3,
      // unchecked 2. For other orders the click changes nothing, and the value comes from the
      // combo cell in OnCellEdited.
      if (order->m_nDealType == DEAL_FUTURE && RuvoAutoOffsetOn(*order))
        if (CXTPReportRecordItem* check = record->GetItem(kFoOffset))
          order->m_nOffset = check->IsChecked() ? kFoOffsetAuto : kFoOffsetClose;
      break;
    case kFoCheck:
      TakeCheckCell(record, kFoCheck);
      break;
  }
}

void CViewRuvoTradeMFutOpt::OnCellEdited(CXTPReportRecord* record, COrder* order, int nItem) {
  switch (nItem) {
    case kFoAccount:
      // The account cell is the stock row's, at the same place.
      CViewRuvoTradeM::OnCellEdited(record, order, nItem);
      break;
    case kFoVolume:
      EditWholeVolume(record, order, kFoVolume);
      break;
    case kFoPrice:
      if (auto* cell = RuvoCellOf<CQotRecItemComboSpinButton>(record, kFoPrice)) {
        // Must be read before the type is overwritten below. Typing 17000 into a market row turns
        // it into a limit order at 17000 and rebuilds its times in force; in a row already at
        // limit the list stays as it is.
        const bool hadType = order->m_nPriceType != NX_PT_LIMIT;
        cell->SetSelected(NX_PT_LIMIT);
        order->m_nPriceType = NX_PT_LIMIT;
        order->m_dPrice = cell->GetValue();
        if (hadType) ApplyTimesInForce(record);
      }
      break;
    case kFoOffset:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, kFoOffset))
        order->m_nOffset = cell->GetValue();
      break;
    case kFoCond:
      if (auto* cell = RuvoCellOf<CQotRecItemCombo>(record, kFoCond))
        order->m_nCond = cell->GetValue();
      break;
  }
}

BOOL CViewRuvoTradeMFutOpt::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Caught before the base sees it, because there the same button fills prices by the stock
  // basket's rules. The low word is the control's id; the high word carries the notice code.
  if (LOWORD(wParam) == IDC_BASKET_SEND) {  // 753: market price for every row here
    MarketPriceAllRows();
    return TRUE;
  }
  return CViewRuvoTradeM::OnCommand(wParam, lParam);
}
