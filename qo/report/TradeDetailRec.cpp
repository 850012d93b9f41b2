// The row of the order-detail grid.

#include "qo/report/TradeDetailRec.h"

#include <cstdio>
#include <memory>

#include "qo/report/QotRecItemNumber.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CDetailRec, CStockTradeRec)

namespace {

constexpr UINT kDetailNoValue = 39118;
// Price texts of the detail rows.
constexpr UINT kDetailUpLimit = 37226;
constexpr UINT kDetailDownLimit = 37227;
constexpr UINT kDetailMarket = 37229;
constexpr UINT kDetailFixed = 37231;
constexpr UINT kDetailRange = 37232;
// The detail code that shows a match, and the one whose failure text opens the error.
constexpr int kDetailMatch = 5;
constexpr int kDetailFailed = 9;

struct DetailStatus {
  int code;
  UINT text;
};
constexpr DetailStatus kDetailStatus[] = {{0, 59276},  {1, 59270},  {3, 37164},  {4, 37167},
                                          {5, 37166},  {9, 59271},  {11, 59277}, {31, 59274},
                                          {39, 59278}, {41, 59275}, {49, 59279}};

bool IsOrderedCode(int c) { return c == 0 || c == 1 || c == 9 || c == 11; }
bool IsCancelCode(int c) { return c == 3 || c == 4 || c == 31 || c == 41; }

std::string QuantityText(int qty, const std::string& unit) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d", qty);
  return buf + unit;
}

CReportRecordItemNumber* NumberText(const std::string& text) {
  return new CReportRecordItemNumber(text, -1, std::string(), std::string(), 0);
}

std::string PriceText(const COrder& o) {
  const std::string format = MakeDecimalsFormat(o.m_nPriceDecimals);
  char buf[64];
  std::snprintf(buf, sizeof buf, format.c_str(), o.m_dPrice);
  if (o.m_nTradeType == NX_TT_FIXED)
    return o.m_dPrice != 0 ? buf : CStrUtil::LoadResourceString(kDetailFixed);
  if (o.m_dPrice == 0) {
    switch (o.m_nPriceType) {
      case 1:
        return CStrUtil::LoadResourceString(kDetailUpLimit);
      case 2:
        return CStrUtil::LoadResourceString(kDetailDownLimit);
      case 4:
        return CStrUtil::LoadResourceString(kDetailMarket);
      case 24:
        return CStrUtil::LoadResourceString(kDetailRange);
      default:
        break;
    }
  }
  return buf;
}

// The ordered and cancelled volume texts both rows show.
void AddOrderedAndCancelled(CStockTradeRec* pRow, const COrder& o, int unit,
                            const std::string& unitText) {
  const std::string none = CStrUtil::LoadResourceString(kDetailNoValue);
  const int code = o.m_nDetailCode;
  pRow->AddItem(NumberText(IsOrderedCode(code) ? QuantityText(o.m_nVolume / unit, unitText) : none));
  const int cancelled = o.m_nTradeType == NX_TT_ODD && o.m_nCancelVol < 0 ? 0 : o.m_nCancelVol;
  pRow->AddItem(NumberText(IsCancelCode(code) ? QuantityText(cancelled / unit, unitText) : none));
}

void AddMatched(CStockTradeRec* pRow, const COrder& o, int matched, double avgPrice, int unit,
                const std::string& unitText) {
  pRow->AddItem(NumberText(o.m_nDetailCode == kDetailMatch
                               ? QuantityText(matched / unit, unitText)
                               : CStrUtil::LoadResourceString(kDetailNoValue)));
  if (matched >= 1)
    pRow->AddItem(
        new CReportRecordItemNumber(avgPrice, "%.2f", -1, std::string(), std::string(), 0));
  else
    pRow->AddItem(NumberText("--"));
}

}  // namespace

CDetailRec::CDetailRec(COrder* pOrder) {
  std::unique_ptr<COrder> owned(pOrder);
  if (!pOrder) return;
  const COrder& o = *pOrder;
  const int unit =
      o.m_nTradeType == NX_TT_NORMAL || o.m_nTradeType == NX_TT_FIXED ? o.GetVolUnit() : 1;
  const std::string unitText = GetQueryUnitText(&o);

  AddItem(MakeTimeCell(o.m_nOrderTime, "%H:%M:%S"));
  CXTPReportRecordItem* pSide = AddItem(new CXTPReportRecordItemText(GetSideText(o.m_nSide)));
  SetItemSideColorByTradeType(pSide, &o, FALSE);
  const int mode = o.m_nDealType == DEAL_STOCK || o.m_nDealType == DEAL_FOREIGN ? 1 : 0;
  AddItem(new CXTPReportRecordItemText(o.FormatSymbolString(mode)));
  AddItem(new CReportRecordItemNumber(o.m_nRemainVol / unit, -1, unitText, std::string(), 0));
  AddItem(NumberText(PriceText(o)));
  AddOrderedAndCancelled(this, o, unit, unitText);
  AddMatched(this, o, o.m_nMatchVol, o.m_dAvgPrice, unit, unitText);
  UINT status = 0;
  bool linkable = true;
  for (const DetailStatus& s : kDetailStatus)
    if (s.code == o.m_nDetailCode) {
      status = s.text;
      linkable = s.code == kDetailFailed;
    }
  const std::string statusText = status ? CStrUtil::LoadResourceString(status) : std::string();
  CXTPReportRecordItem* pStatus = AddItem(new CXTPReportRecordItemText(statusText));
  if (linkable && o.m_nStatusKind != 1)
    pStatus->AddHyperlink(0, static_cast<int>(statusText.size()));
  SetOrder(owned.release());

  if (o.m_nTradeType != NX_TT_FUT_SPREAD && o.m_nTradeType != NX_TT_OPT_SPREAD) return;
  auto* pChild = new CDetailRec;
  pChild->AddItem(new CXTPReportRecordItemText(std::string()));
  CXTPReportRecordItem* pLeg2Side =
      pChild->AddItem(new CXTPReportRecordItemText(GetSideText(o.m_nLeg2Side)));
  SetItemSideColorByTradeType(pLeg2Side, &o, TRUE);
  std::string id, name;
  COrderUtil::ConvertSymbol(o.m_strLeg2Symbol, o.m_nDealType, id, name);
  pChild->AddItem(new CXTPReportRecordItemText(COrderUtil::FormatSymbolString(id, name, 0)));
  pChild->AddItem(
      new CReportRecordItemNumber(o.m_nLeg2RemainVol / unit, -1, std::string(), std::string(), 0));
  pChild->AddItem(new CXTPReportRecordItemText(std::string()));
  AddOrderedAndCancelled(pChild, o, unit, unitText);
  AddMatched(pChild, o, o.m_nLeg2MatchVol, o.m_dLeg2AvgPrice, unit, unitText);
  pChild->AddItem(new CXTPReportRecordItemText(std::string()));
  pChild->SetOrder(m_pOrder);
  GetChilds()->Add(pChild);
}
