// Record kinds of the order query, holding-deal, broker basket and quick-trade grids.

#include "qo/report/TradeQueryRec.h"

#include <cstdio>
#include <memory>

#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"

IMPLEMENT_DYNAMIC(CStockQueryRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CFutOptQueryOrder, CStockTradeRec)
IMPLEMENT_DYNAMIC(CStockHoldingDealRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CStockWIKTradeRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickTradeRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CQuickTradeRec3, CQuickTradeRec)

namespace {

// Texts of the query rows.
enum : UINT {
  IDS_PRICE_UP_LIMIT = 37226,
  IDS_PRICE_DOWN_LIMIT = 37227,
  IDS_MARKET_PRICE = 37229,
  IDS_RANGE_MARKET = 37232,
  IDS_PRICE_TYPE5 = 37230,
  IDS_UNIT_LOTS = 37273,
  IDS_ROW_UNIT_SHARES = 37274,
  IDS_ROD = 37279,
  IDS_FOK = 37282,
  IDS_IOC = 37283,
};

CReportRecordItemNumber* Number(double value) {
  return new CReportRecordItemNumber(value, -1, std::string(), std::string(), 0);
}

// The back colour of the second leg's side (two-leg orders), else the order's own rule.
bool Leg2SideColor(const COrder* pOrder, COLORREF* pColor) {
  if (!pOrder || !IsTwoLegTradeType(pOrder->m_nTradeType)) return false;
  const int s = pOrder->m_nLeg2Side;
  *pColor = GetColor(s == 'B'   ? QOT_CLR_BUY_BASE
                     : s == 'S' ? QOT_CLR_SELL_BASE
                                : QOT_CLR_NULL_BASE);
  return true;
}

}  // namespace

// ---- Stock order query ----

CStockQueryRec::CStockQueryRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder,
                               BOOL bEditable) {
  std::unique_ptr<CQuickButtonArray> actions(pActions);
  if (!pOrder) return;
  const COrder& o = *pOrder;
  const int unit = o.m_nDealType == DEAL_HK || o.m_nTradeType == NX_TT_ODD ||
                           o.m_nTradeType == NX_TT_ODD_INTRADAY
                       ? 1
                       : o.GetVolUnit();
  auto* pCheck = new CQotRecItemCheck(nCheck, std::string());
  pCheck->SetEditable(bEditable);
  AddItem(pCheck);
  AddItem(new CQuickRecItemButton(actions.release()));
  AddItem(MakeTimeCell(o.m_nOrderTime, "%Y/%m/%d %H:%M:%S"));
  AddItem(new CXTPReportRecordItemText(o.m_strOrderNo));
  CXTPReportRecordItem* pType =
      AddItem(new CXTPReportRecordItemText(o.FormatOTString(DealMgr()->GetCreditType(), 1)));
  pType->SetTextColor(SideTextColor(o.m_nSide));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  const int shown =
      (o.m_nOrderFlags & ORDER_FLAG_NET_OF_CANCEL) ? o.m_nVolume - o.m_nCancelVol : o.m_nVolume;
  AddItem(new CXTPReportRecordItemNumber(shown / unit));
  if (o.m_dPrice != 0)
    AddItem(new CXTPReportRecordItemNumber(o.m_dPrice, "%.2f"));
  else
    AddItem(new CXTPReportRecordItemText(
        o.m_nPriceType == 1   ? CStrUtil::LoadResourceString(IDS_PRICE_UP_LIMIT)
        : o.m_nPriceType == 2 ? CStrUtil::LoadResourceString(IDS_PRICE_DOWN_LIMIT)
                              : std::string("0")));
  AddItem(new CXTPReportRecordItemNumber(o.m_nCancelVol / unit));
  AddItem(new CXTPReportRecordItemNumber(o.m_nMatchVol / unit));
  AddItem(MakeStatusCell(o));
  SetOrder(pOrder);
}

// ---- Futures and options order query ----

CFutOptQueryOrder::CFutOptQueryOrder(int nCheck, CQuickButtonArray* pActions, COrder* pOrder,
                                     BOOL bEditable, CQuickButtonArray* pSecondActions) {
  std::unique_ptr<CQuickButtonArray> actions(pActions), second(pSecondActions);
  if (!pOrder) return;
  const COrder& o = *pOrder;
  auto* pCheck = new CQotRecItemCheck(nCheck, std::string());
  pCheck->SetEditable(bEditable);
  AddItem(pCheck);
  AddItem(new CQuickRecItemButton(actions.release()));
  AddItem(new CXTPReportRecordItemText(o.m_strAccountText));
  AddItem(MakeTimeCell(o.m_nOrderTime, "%H:%M:%S"));
  AddItem(new CXTPReportRecordItemText(o.m_strOrderNo));
  CXTPReportRecordItem* pSide = AddItem(new CXTPReportRecordItemText(GetSideText(o.m_nSide)));
  SetItemSideColorByTradeType(pSide, &o, FALSE);
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(0), std::string()));
  AddItem(Number(o.m_nVolume));
  const std::string priceFormat = MakeDecimalsFormat(o.m_nPriceDecimals);
  const bool bMarket = o.m_nPriceType == 4 || o.m_nPriceType == 24;
  if (!bMarket || o.m_dPrice != 0)
    AddItem(new CXTPReportRecordItemNumber(o.m_dPrice, priceFormat));
  else
    AddItem(new CReportRecordItemNumber(
        CStrUtil::LoadResourceString(o.m_nPriceType == 4 ? IDS_MARKET_PRICE : IDS_RANGE_MARKET), -1,
        std::string(), std::string(), 0));
  AddItem(MakeFixed(new CXTPReportRecordItemText(::GetTradeTypeText(o.m_nOffset))));
  const UINT tif = o.m_nCond == NX_COND_FOK   ? IDS_FOK
                   : o.m_nCond == NX_COND_IOC ? IDS_IOC
                                              : IDS_ROD;
  AddItem(MakeFixed(new CXTPReportRecordItemText(CStrUtil::LoadResourceString(tif))));
  AddItem(Number(o.m_nCancelVol));
  AddItem(Number(o.m_nMatchVol));
  if (o.m_nMatchVol < 1)
    AddItem(new CReportRecordItemNumber(std::string("--"), -1, std::string(), std::string(), 0));
  else
    AddItem(
        new CXTPReportRecordItemNumber(o.m_dAvgPrice, MakeDecimalsFormat(o.m_nAvgPriceDecimals)));
  AddItem(new CXTPReportRecordItemText(o.m_strStatusDetail));
  CXTPReportRecordItem* pTime2 = AddItem(MakeTimeCell(o.m_nTime2, "%H:%M:%S"));
  if (o.m_nTime2 >= 1)
    pTime2->SetTooltip(CTime(static_cast<std::time_t>(o.m_nTime2)).Format("%Y/%m/%d %H:%M:%S"));
  AddItem(MakeStatusCell(o));
  AddItem(new CQuickRecItemButton(second.release()));
  SetOrder(pOrder);
  AddLeg2Row();
}

void CFutOptQueryOrder::AddLeg2Row() {
  const COrder* pOrder = GetOrder();
  if (!pOrder || !IsTwoLegTradeType(pOrder->m_nTradeType)) return;
  CXTPReportRecords* pChildren = GetChilds();
  if (!pChildren) return;
  auto* pChild = new CFutOptQueryOrder;
  for (int i = 0; i < 5; ++i) pChild->AddItem(new CXTPReportRecordItem);
  CXTPReportRecordItem* pSide =
      pChild->AddItem(new CXTPReportRecordItemText(GetSideText(pOrder->m_nLeg2Side)));
  SetItemSideColorByTradeType(pSide, pOrder, TRUE);
  std::string id, name;
  COrderUtil::ConvertSymbol(pOrder->m_strLeg2Symbol, pOrder->m_nDealType, id, name);
  pChild->AddItem(
      new CReportRecordItemProdID(COrderUtil::FormatSymbolString(id, name, 0), std::string()));
  for (int i = 7; i < 18; ++i) pChild->AddItem(new CXTPReportRecordItem);
  // The child shows the parent's order; the parent deletes it (~CStockTradeRec).
  pChild->SetOrder(m_pOrder);
  pChildren->Add(pChild);
}

COLORREF CFutOptQueryOrder::GetSideColor() {
  COLORREF clr = 0;
  return Leg2SideColor(GetOrder(), &clr) ? clr : CStockTradeRec::GetSideColor();
}

// ---- Holding deals ----

CStockHoldingDealRec::CStockHoldingDealRec(int nCheck, CQuickButtonArray* pActions,
                                           COrder* pOrder) {
  std::unique_ptr<CQuickButtonArray> actions(pActions);
  if (!pOrder) return;
  const COrder& o = *pOrder;
  const int unit = o.m_nDealType == DEAL_HK || o.m_nTradeType == NX_TT_ODD ? 1 : o.GetVolUnit();
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(actions.release()));
  AddItem(new CXTPReportRecordItemText(o.FormatOTString(DealMgr()->GetCreditType(), 0)));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemNumber(0));
  char text[96];
  std::snprintf(text, sizeof text, "%4d %s", o.m_nVolume / unit,
                CStrUtil::LoadResourceString(o.m_nTradeType == NX_TT_ODD ? IDS_ROW_UNIT_SHARES
                                                                         : IDS_UNIT_LOTS)
                    .c_str());
  AddItem(new CXTPReportRecordItemText(text));
  AddItem(new CQotRecItemComboSpin(o.m_nVolume / unit, QOT_SPIN_VOLUME));
  AddItem(new CQotRecItemComboSpinRadio(o.m_dPrice, o.m_nPriceType, TRUE, QOT_SPIN_PRICE));
  SetOrder(pOrder);
}

void CStockHoldingDealRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  int index = 29;
  if (const COrder* o = GetOrder()) {
    switch (o->m_nOrderType) {
      case 0:
        index = 36;
        break;
      case 1:
      case 3:
      case 5:
        index = 37;
        break;
      case 2:
      case 4:
      case 6:
        index = 38;
        break;
      default:
        break;
    }
  }
  pItemMetrics->clrBackground = GetColor(index);
}

// ---- Broker basket ----

namespace {

bool IsFutOptBasket(const COrder* pOrder) {
  const int d = pOrder ? pOrder->m_nDealType : -1;
  return d == DEAL_FUTURE || d == DEAL_OPTION || d == DEAL_OPT_SPREAD || d == DEAL_FUT_SPREAD;
}

}  // namespace

CStockWIKTradeRec::CStockWIKTradeRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder)
    : CStockTradeRec(nCheck, IsFutOptBasket(pOrder) ? pActions : nullptr,
                     IsFutOptBasket(pOrder) ? pOrder : nullptr, nullptr) {
  if (!pOrder || IsFutOptBasket(pOrder)) return;
  std::unique_ptr<CQuickButtonArray> actions(pActions);
  const COrder& o = *pOrder;
  const int unit = o.m_nTradeType == NX_TT_ODD || o.m_nDealType == DEAL_HK ? 1 : o.GetVolUnit();
  AddItem(new CQotRecItemCheck(nCheck, std::string()));
  AddItem(new CQuickRecItemButton(actions.release()));
  AddItem(new CXTPReportRecordItemText(o.m_strAccountText));
  AddItem(new CQotRecItemComboCredit(o.m_nOrderType));
  AddItem(new CQotRecItemRadio(o.m_nSide == 'B' ? 0 : o.m_nSide == 'S' ? 1 : -1, 0));
  AddItem(new CXTPReportRecordItemText(o.m_strProdName));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(new CQotRecItemComboSpin(o.m_nVolume / unit, QOT_SPIN_VOLUME));
  AddItem(new CQotRecItemComboSpin(o.m_dPrice, QOT_SPIN_PRICE));
  AddItem(new CXTPReportRecordItemText(o.m_strCodeText));
  auto* pPrice5 = new CQotRecItemCheck(
      o.m_nPriceType == 5, o.m_nProdFlag ? CStrUtil::LoadResourceString(IDS_PRICE_TYPE5) : "");
  if (!o.m_nProdFlag) pPrice5->HasCheckbox(FALSE);
  AddItem(pPrice5);
  SetOrder(pOrder);
}

// ---- Quick-trade ladder lines ----

namespace {

constexpr COLORREF kLadderSelectionBack = RGB(196, 223, 155);
constexpr COLORREF kLadderGrey = RGB(128, 128, 128);
constexpr int kLadderMarkColor = 62;

}  // namespace

CQuickTradeRec::CQuickTradeRec(CQuickButtonArray* pLeftActions, CQuickButtonArray* pRightActions)
    : CQuickTradeRec(pLeftActions, pRightActions,
                     {{55, 60, TRUE, TRUE},
                      {56, 62, FALSE, FALSE},
                      {57, 62, FALSE, FALSE},
                      {58, 62, FALSE, FALSE},
                      {59, 61, TRUE, TRUE}}) {}

CQuickTradeRec::CQuickTradeRec(CQuickButtonArray* pLeftActions, CQuickButtonArray* pRightActions,
                               const Middle (&middle)[5]) {
  AddItem(new CQuickRecItemStateButton(pLeftActions));
  for (const Middle& m : middle) {
    // The ladder window turns the gradients on (CQTReportItemText::SetGradientEnabled).
    AddItem(new CQTReportItemText(GetColor(m.back), GetColor(m.hover), m.hoverOn,
                                  GetColor(kLadderMarkColor), FALSE, " ", m.gradient));
  }
  AddItem(new CQuickRecItemStateButton(pRightActions));
}

void CQuickTradeRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                    XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportPaintManager* pPaintManager =
      pDrawArgs->pControl ? pDrawArgs->pControl->GetPaintManager() : nullptr;
  if (pPaintManager) {
    if (pDrawArgs->pItem) pDrawArgs->pItem->GetItemMetrics(pDrawArgs, pItemMetrics);
    pPaintManager->m_clrHighlightText.SetCustomValue(pItemMetrics->clrForeground);
    pPaintManager->m_clrHighlight.SetCustomValue(kLadderSelectionBack);
    pPaintManager->m_clrSelectedRow.SetCustomValue(kLadderSelectionBack);
    pPaintManager->m_clrGridLine.SetCustomValue(kLadderGrey);
  }
  pItemMetrics->clrBackground = GetColor(QOT_CLR_REPORT_BK);
}

CQuickTradeRec3::CQuickTradeRec3(CQuickButtonArray* pLeftActions, CQuickButtonArray* pRightActions)
    : CQuickTradeRec(pLeftActions, pRightActions,
                     {{55, 60, TRUE, TRUE},
                      {56, 60, TRUE, TRUE},
                      {57, 62, FALSE, FALSE},
                      {58, 61, TRUE, TRUE},
                      {59, 61, TRUE, TRUE}}) {}
