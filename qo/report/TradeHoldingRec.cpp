// Record kinds of the holdings grids.

#include "qo/report/TradeHoldingRec.h"

#include <cstring>
#include <memory>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportControl.h"

IMPLEMENT_DYNAMIC(CStockHoldingRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CModeViewStockHoldingTT3Rec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CModeViewStockHoldingTT1Rec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CModeViewStockHoldingTT9Rec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CModeViewHKStockHoldingRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CModeViewPeloHoldingRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CModeViewFutOptOIRec, CStockTradeRec)

namespace {

// The holdings view's sell action on a row with something to sell.
constexpr int kHoldingOrderAction = 6908;
constexpr int kHoldingOrderImage = 8;
// The holding link switch value that links the sellable shares beyond the day's sales.
constexpr int kLinkSellable = 2;

CReportRecordItemNumber* HoldingNumber(double value, BOOL bBlankIfZero) {
  auto* p = new CReportRecordItemNumber(value, -1, std::string(), std::string(), 0);
  p->SetBlankIfZero(bBlankIfZero);
  return p;
}

CReportRecordItemLinkNumber* LinkNumber(double value, BOOL bLinked, BOOL bBlankIfZero) {
  auto* p = new CReportRecordItemLinkNumber;
  p->SetValue(value);
  if (bLinked) p->LinkWholeCaption();
  p->SetBlankIfZero(bBlankIfZero);
  return p;
}

CReportRecordItemProdID* Product(const COrder& order, int mode) {
  return new CReportRecordItemProdID(order.FormatSymbolString(mode), std::string());
}

}  // namespace

// ---- The holdings view's row ----

CStockHoldingRec::CStockHoldingRec(COrder* pOrder) {
  std::unique_ptr<COrder> owned(pOrder);
  if (!pOrder) return;
  const int32_t* w = pOrder->m_nHolding;
  AddItem(Product(*pOrder, 1));
  auto* pActions = new CQuickButtonArray;
  if (w[0] || w[6] || w[12] || w[9] || w[17])
    pActions->Add(kHoldingOrderAction, kHoldingOrderImage);
  AddItem(new CQuickRecItemButton(pActions));
  AddItem(new CXTPReportRecordItemNumber(0.0));
  // Each credit group shows its words 0, 2, 4, 3 and 5.
  for (int group = 0; group < 3; ++group)
    for (int word : {0, 2, 4, 3, 5}) AddItem(HoldingNumber(w[group * 6 + word], FALSE));
  AddItem(HoldingNumber(0, FALSE));
  for (int i = 0; i < 2; ++i) {
    auto* p = new CXTPReportRecordItemVariant(0);
    p->SetCaption("--");
    AddItem(p);
  }
  SetOrder(owned.release());
}

// ---- The module kinds ----

void CModeViewHoldingRecBase::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  GetRowMetricsFromScheme(pDrawArgs, pItemMetrics);
  CXTPReportPaintManager* pPaintManager =
      pDrawArgs->pControl ? pDrawArgs->pControl->GetPaintManager() : nullptr;
  if (pDrawArgs->pItem && pDrawArgs->pItem->GetHyperlinksCount() > 0 && pPaintManager &&
      pItemMetrics->clrForeground != XTP_REPORT_COLOR_DEFAULT)
    pPaintManager->m_clrHyper.SetCustomValue(pItemMetrics->clrForeground);
}

CModeViewStockHoldingTT3Rec::CModeViewStockHoldingTT3Rec(const COrder& order) {
  auto copy = std::make_unique<COrder>(order);
  const COrder& o = *copy;
  const int32_t* w = o.m_nHolding;
  auto lots = [&](int n) { return CalcOrderLots(&o, w[n]); };
  // Raises boost::bad_get when the import put another kind of value there.
  const int link = boost::get<int>(o.m_var2);
  AddItem(Product(o, 1));
  AddItem(LinkNumber(lots(0), TRUE, TRUE));
  AddItem(HoldingNumber(lots(2), TRUE));
  AddItem(LinkNumber(lots(3), link != 0, TRUE));
  AddItem(HoldingNumber(lots(4), TRUE));
  const bool bLink5 = link == kLinkSellable && o.IsValidSymbol() && o.m_nDealType == DEAL_STOCK &&
                      lots(5) > lots(2);
  if (bLink5)
    AddItem(LinkNumber(lots(5), TRUE, TRUE));
  else
    AddItem(HoldingNumber(lots(5), TRUE));
  AddItem(LinkNumber(lots(1), FALSE, TRUE));
  AddItem(LinkNumber(lots(6), TRUE, TRUE));
  AddItem(HoldingNumber(lots(8), TRUE));
  AddItem(LinkNumber(lots(9), w[9] > w[17], TRUE));
  AddItem(HoldingNumber(lots(10), TRUE));
  AddItem(HoldingNumber(lots(11), TRUE));
  AddItem(HoldingNumber(lots(7), TRUE));
  AddItem(LinkNumber(lots(12), TRUE, TRUE));
  AddItem(HoldingNumber(lots(14), TRUE));
  AddItem(HoldingNumber(lots(15), TRUE));
  AddItem(HoldingNumber(lots(16), TRUE));
  AddItem(LinkNumber(lots(17), w[17] > w[9], TRUE));
  AddItem(HoldingNumber(lots(13), TRUE));
  SetOrder(copy.release());
}

CModeViewStockHoldingTT1Rec::CModeViewStockHoldingTT1Rec(const COrder& order) {
  auto copy = std::make_unique<COrder>(order);
  AddItem(Product(*copy, 1));
  AddItem(LinkNumber(copy->m_nHolding[18], TRUE, TRUE));
  AddItem(HoldingNumber(copy->m_nHolding[19], TRUE));
  SetOrder(copy.release());
}

CModeViewStockHoldingTT9Rec::CModeViewStockHoldingTT9Rec(const COrder& order) {
  auto copy = std::make_unique<COrder>(order);
  const COrder& o = *copy;
  const std::string unit =
      DealMgr()->GetTradeUnitConverter(o.m_strSymbol) ? GetQueryUnitText(&o) : std::string();
  AddItem(Product(o, 1));
  bool first = true;
  for (int word : {0, 2, 3, 4, 5, 1}) {
    CReportRecordItemLinkNumber* p = LinkNumber(o.m_nHolding[word], first, TRUE);
    p->SetSuffix(unit);
    AddItem(p);
    first = false;
  }
  SetOrder(copy.release());
}

CModeViewHKStockHoldingRec::CModeViewHKStockHoldingRec(const COrder& order) {
  auto copy = std::make_unique<COrder>(order);
  const COrder& o = *copy;
  AddItem(new CXTPReportRecordItemText(o.m_strProdName));
  AddItem(Product(o, 1));
  for (int value : {o.m_nMatchVol, o.m_nRemainVol, o.m_nVolume, o.m_nCancelVol})
    AddItem(HoldingNumber(value, TRUE));
  SetOrder(copy.release());
}

CModeViewPeloHoldingRec::CModeViewPeloHoldingRec(const COrder& order) {
  auto copy = std::make_unique<COrder>(order);
  AddItem(Product(*copy, 1));
  for (int word = 0; word < 3; ++word) AddItem(LinkNumber(copy->m_nHolding[word], TRUE, TRUE));
  SetOrder(copy.release());
}

CModeViewFutOptOIRec::CModeViewFutOptOIRec(const COrder& order) {
  auto copy = std::make_unique<COrder>(order);
  COrder& o = *copy;
  const std::string priceFormat = MakeDecimalsFormat(o.m_nPriceDecimals);
  AddItem(Product(o, 0));
  CXTPReportRecordItem* pSide = AddItem(new CXTPReportRecordItemText(GetSideText(o.m_nSide)));
  SetItemSideColorByTradeType(pSide, &o, FALSE);
  AddItem(LinkNumber(o.m_nVolume, TRUE, TRUE));
  AddItem(
      new CReportRecordItemNumber(o.m_dAvgPrice, priceFormat, -1, std::string(), std::string(), 0));
  AddItem(HoldingNumber(o.m_nHolding[4], FALSE));
  SetOrder(copy.release());
  if (!IsTwoLegTradeType(o.m_nTradeType)) return;

  // The second leg: its symbol and side; its numbers keep their values for sorting only.
  auto* pChild = new CModeViewFutOptOIRec;
  pChild->AddItem(new CReportRecordItemProdID(
      COrderUtil::FormatSymbolString(o.m_strLeg2Symbol, o.m_strLeg2Symbol2, 0), std::string()));
  o.m_nLeg2Side = o.m_nHolding[0];
  CXTPReportRecordItem* pLeg2Side =
      pChild->AddItem(new CXTPReportRecordItemText(GetSideText(o.m_nLeg2Side)));
  SetItemSideColorByTradeType(pLeg2Side, &o, TRUE);
  double leg2Price = 0;
  static_assert(sizeof(double) == 2 * sizeof(int32_t));
  std::memcpy(&leg2Price, &o.m_nHolding[14], sizeof leg2Price);
  CXTPReportRecordItem* pBlank[3] = {
      HoldingNumber(o.m_nVolume, FALSE),
      new CReportRecordItemNumber(leg2Price, priceFormat, -1, std::string(), std::string(), 0),
      HoldingNumber(o.m_nHolding[16], FALSE)};
  for (CXTPReportRecordItem* p : pBlank) {
    p->SetCaption(" ");
    pChild->AddItem(p);
  }
  pChild->SetOrder(m_pOrder);
  GetChilds()->Add(pChild);
}

COLORREF CModeViewFutOptOIRec::GetSideColor() {
  const COrder* o = GetOrder();
  if (!o || !IsTwoLegTradeType(o->m_nTradeType)) return CStockTradeRec::GetSideColor();
  const int s = o->m_nLeg2Side;
  return GetColor(s == 'B' ? QOT_CLR_BUY_BASE : s == 'S' ? QOT_CLR_SELL_BASE : QOT_CLR_NULL_BASE);
}
