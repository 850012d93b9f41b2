/*
 * Builds a basket row by adding its cells one by one; the order of the AddItem calls fixes the
 * cell indexes, so it must match the enum of the class. Futures and options orders are handed to
 * the base constructor instead, which leaves this constructor with nothing to add.
 */
#include "qo/trade/OZMHKStockTradeRec.h"

#include <memory>

#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/trade/OZMHKBasket.h"
#include "qoTrade/Order.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(COZMHKStockTradeRec, CStockTradeRec)

namespace {

// The caption of the special price kind's check, and that price kind.
constexpr UINT kSpecialPriceText = 37230;
constexpr int kSpecialPriceKind = 5;

bool IsFutOptRow(const COrder* order) {
  if (!order) return false;
  const int d = order->m_nDealType;
  return d == DEAL_FUTURE || d == DEAL_OPTION || d == DEAL_OPT_SPREAD || d == DEAL_FUT_SPREAD;
}

// Maps the side to the radio cell's choice: 0 buy, 1 sell, -1 neither chosen.
int SideCell(int side) { return side == NX_SIDE_BUY ? 0 : (side == NX_SIDE_SELL ? 1 : -1); }

}  // namespace

COZMHKStockTradeRec::COZMHKStockTradeRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder,
                                         CQuickButtonArray* pUnused)
    : CStockTradeRec(nCheck, IsFutOptRow(pOrder) ? pActions : nullptr,
                     IsFutOptRow(pOrder) ? pOrder : nullptr, nullptr) {
  // Owns the list at once, so that each return below frees it.
  std::unique_ptr<CQuickButtonArray> unused(pUnused);
  if (!pOrder || IsFutOptRow(pOrder)) {
    // The base was given null here, so nothing else would free the row buttons. For a futures or
    // options row they already went to the base.
    if (!pOrder) delete pActions;
    return;
  }
  const COrder& o = *pOrder;
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(pActions));
  AddItem(new CXTPReportRecordItemText(o.m_strAccountText));
  AddItem(new CQotRecItemCombo(o.m_nOrderType));
  AddItem(new CQotRecItemRadio(SideCell(o.m_nSide), 0));
  AddItem(new CXTPReportRecordItemText(o.m_strProdName));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  // The quote column shows the symbol's live price (the quote refresh writes number cells).
  AddItem(new CXTPReportRecordItemNumber(o.m_dCurPrice));
  AddItem(new CQotRecItemComboSpin(OZMHKVolumeCellValue(o), QOT_SPIN_VOLUME));
  AddItem(new CQotRecItemComboSpin(o.m_dPrice, QOT_SPIN_PRICE));
  AddItem(new CXTPReportRecordItemText(o.m_strCodeText));
  auto* special =
      new CQotRecItemCheck(o.m_nPriceType == kSpecialPriceKind,
                           o.m_nProdFlag ? win::LoadStringText(kSpecialPriceText) : std::string());
  // Only orders with m_nProdFlag set offer the special price kind; the others keep an empty cell
  // so that the count stays at 12.
  special->HasCheckbox(o.m_nProdFlag != 0);
  AddItem(special);
  SetOrder(pOrder);
}
