#include "qo/trade/StoreFinanceReportRecs.h"

#include <cmath>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/report/QotRecItemNumber.h"
#include "qoStock/StockKey.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CStoreQueryRec, CAuthMatchReportRec)
IMPLEMENT_DYNAMIC(CFinanceReportRecBase, CAuthMatchReportRec)
IMPLEMENT_DYNAMIC(CFinanceQueryPreRec, CFinanceReportRecBase)
IMPLEMENT_DYNAMIC(CFinanceDetailPreRec, CFinanceReportRecBase)

namespace {

// The record slots a position row shows, one per cell from cell 3 on.
constexpr int kPositionSlots[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19};
constexpr int kFinanceSlotA = 4;
constexpr int kFinanceSlotB = 7;
constexpr int kFinanceRateSlot = 11;
constexpr int kPositionTotalSlot = 19;

int32_t WholeAmount(double dValue) { return static_cast<int32_t>(std::llround(dValue)); }

}  // namespace

// ---- Positions ----

CStoreQueryRec::CStoreQueryRec(const COrder& order, CStockKey* pKey,
                               ReportColorTablePtr pColorTable)
    : CAuthMatchReportRec(order, pKey, std::move(pColorTable)) {
  AddProductCell(true);
  AddLastPriceCell();
  const std::string text = QuoteText(m_pStockKey, FIELD_CHANGE_RATIO);
  m_order.m_var1 = std::atof(text.c_str());
  AddNumberCell(boost::get<double>(m_order.m_var1), text);
  for (int slot : kPositionSlots) AddValueCell(GetReportRecordInt(m_order, slot), false);
}

COLORREF CStoreQueryRec::GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) {
  return RuleBackColor(GetStoreQueryColorRules(), pItem, clrDefault);
}

COLORREF CStoreQueryRec::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                          COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  ReportCellColorInput in;
  in.nSide = m_order.m_nSide;
  in.nChange = GetChangeValue();
  return RuleTextColor(GetStoreQueryColorRules(), pItem, in, clrDefault);
}

COLORREF CStoreQueryRec::GetRowBackColor(bool bEven) {
  return BackColor(bEven ? kStoreQueryRowBack.nEven : kStoreQueryRowBack.nOdd);
}

// ---- Financing ----

CFinanceReportRecBase::CFinanceReportRecBase(const COrder& order, CStockKey* pKey,
                                             ReportColorTablePtr pColorTable, bool bDealPrice)
    : CAuthMatchReportRec(order, pKey, std::move(pColorTable)) {
  // The ratio reads the last price first; the last cell shows the same quote.
  m_order.m_dCurPrice = std::atof(QuoteText(m_pStockKey, FIELD_LAST_PRICE).c_str());
  const int32_t slotA = GetReportRecordInt(m_order, kFinanceSlotA);
  const int32_t slotB = GetReportRecordInt(m_order, kFinanceSlotB);
  const double ratio = CalcMaintenanceRatio(m_order.m_nOrderType, m_order.m_dCurPrice,
                                            m_order.m_nMatchVol, slotA, slotB);

  AddProductCell(true);
  AddTextCell(ReportText(GetReportFinanceTypeTextId(m_order.m_nOrderType)));
  AddQtyCell(m_order.m_nMatchVol, false, false);
  if (bDealPrice) AddPriceQtyCell(m_order.m_dAvgPrice, m_pStockKey, false);
  AddTimeCell(m_order.m_nOrderTime, "%Y/%m/%d");
  AddValueCell(slotA, false);
  AddValueCell(slotB, false);
  AddItem(new CReportRecordItemNumber(GetReportRecordReal(m_order, kFinanceRateSlot), "%.2f", -1,
                                      "%", std::string()));
  auto* ratioCell = new CReportRecordItemNumber(ratio, "%.2f", -1, "%", std::string());
  ratioCell->SetBlankIfZero(TRUE);
  AddItem(ratioCell);
  AddLastPriceCell();
}

COLORREF CFinanceReportRecBase::GetItemBackColor(CXTPReportRecordItem*, COLORREF clrDefault) {
  return clrDefault;
}

COLORREF CFinanceReportRecBase::GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                                 COLORREF clrDefault) {
  if (!pItem || !pRow) return clrDefault;
  const int cell = CellIndexOf(pItem);
  if (cell < 0 || cell >= GetItemCount()) return clrDefault;
  return Color(GetFinanceTextColorIndex(m_order.m_nOrderType));
}

COLORREF CFinanceReportRecBase::GetRowBackColor(bool bEven) {
  return BackColor(bEven ? kFinanceRowBack.nEven : kFinanceRowBack.nOdd);
}

// ---- Orders of the report imports ----

void PrepareFinanceOrder(COrder& order) {
  order.m_nMatchVol = order.m_nVolume;
  order.m_dAvgPrice = order.m_report.dOpenPrice;
  SetReportRecordInt(order, kFinanceSlotA, WholeAmount(order.m_report.dFinanceAmount));
  SetReportRecordInt(order, kFinanceSlotB, WholeAmount(order.m_report.dCollateral));
}

void PrepareStoreOrder(COrder& order) {
  const CReportValues& r = order.m_report;
  int total = 0;
  for (int kind = 0; kind < 3; ++kind) {
    const int32_t values[] = {r.nPrev[kind], r.nBuy[kind], r.nSell[kind], r.nRemain[kind],
                              r.nUsable[kind]};
    for (int i = 0; i < 5; ++i) SetReportRecordInt(order, kPositionSlots[kind * 5 + i], values[i]);
    total += r.nRemain[kind];
  }
  SetReportRecordInt(order, kPositionTotalSlot, total);
}

int32_t GetFinanceAmountSlot(const COrder& order) {
  return GetReportRecordInt(order, kFinanceSlotA);
}

int32_t GetFinanceCollateralSlot(const COrder& order) {
  return GetReportRecordInt(order, kFinanceSlotB);
}
