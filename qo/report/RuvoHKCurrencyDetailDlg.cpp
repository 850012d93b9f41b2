/*
 * Gives the shared dialog cycle its page values, field table, columns and row handling for the
 * currency lines of one order. ParseRow turns an answer row into an HKCurrencyRow through
 * MakeHKCurrencyRow and stores it in m_rows; AddRecords then makes one grid record per stored row.
 * Values travel by position, so the field enum has to match the name list, and the column indexes
 * have to match the order in which the record adds its cells.
 */
#include "qo/report/RuvoHKCurrencyDetailDlg.h"

#include <cstdio>
#include <cstdlib>

#include "qo/report/QotReportCol.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNCREATE(CRuvoHKMutilRecordRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CRuvoHKCurrencyDetailDlg, CRuvoHKRecordDlgBase)

namespace {

// Positions of the values in an answer row. They must follow the name list below exactly: kCdRate
// is 7 because "Rate" is the eighth name.
enum HKCurrencyField {
  kCdTDate, kCdActType, kCdOrderNo, kCdSettleCurrency, kCdSettleAmt, kCdCurrency, kCdAmt, kCdRate,
  kCdDivide,
};

const std::vector<ViewFieldDef>& HKCurrencyFields() {
  // Static, so the pointer that GetFieldTable takes from data() stays valid after the call.
  static const std::vector<ViewFieldDef> table =
      MakeHKFieldTable({"TDate", "ActType", "OrderNo", "SettleCurrency", "SettleAmt", "Currency",
                        "Amt", "Rate", "Divide"});
  return table;
}

constexpr UINT kCdAccType1 = 61304, kCdAccType2 = 61303;
constexpr UINT kCdWhole = 61403, kCdDivided = 61404;

constexpr ReportColumnDef CdCol(int index, UINT caption, int width, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 0, alignment, 0, 1, 1};
}
// The first argument is the cell index in CRuvoHKMutilRecordRec: column 4 shows the rate because
// the rate is the fifth AddItem there.
const ReportColumnDef kCdColumns[CRuvoHKCurrencyDetailDlg::kColumnCount] = {
    CdCol(0, 61274, 96, 1), CdCol(1, 61314, 110, 1), CdCol(2, 61284, 96, 1), CdCol(3, 61315, 96, 1),
    CdCol(4, 61316, 96, 2), CdCol(5, 61317, 96, 2),  CdCol(6, 61191, 110, 2)};

int CdInt(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// The order's date as yyyymmdd: its trading date, else the day it was made.
std::string OrderDateText(const COrder& order) {
  // A trading date of 20240305 gives "20240305"; with neither date nor time above zero the text is
  // empty.
  if (order.m_nTDate > 0) return std::to_string(order.m_nTDate);
  return order.m_nOrderTime > 0 ? CTime(order.m_nOrderTime).Format("%Y%m%d") : std::string();
}

}  // namespace

BOOL MakeHKCurrencyRow(const CTradeViewRow& row, HKCurrencyRow* pRow) {
  HKCurrencyRow r;
  // The numbers are read into a local row first, so a refused row leaves *pRow as it was.
  if (!ReadHKDouble(row.GetValue(kCdSettleAmt), &r.settleAmt) ||
      !ReadHKDouble(row.GetValue(kCdAmt), &r.amt) || !ReadHKDouble(row.GetValue(kCdRate), &r.rate) ||
      !ReadHKInt(row.GetValue(kCdDivide), &r.divide))
    return FALSE;
  r.tDate = row.GetValue(kCdTDate);
  // Empty or non-numeric text reads as 0 here and so ends up as 2 instead of refusing the row.
  r.actType = CdInt(row.GetValue(kCdActType)) == 1 ? 1 : 2;
  r.orderNo = row.GetValue(kCdOrderNo);
  r.settleCurrency = row.GetValue(kCdSettleCurrency);
  r.currency = row.GetValue(kCdCurrency);
  *pRow = r;
  return TRUE;
}

std::vector<HKPageParam> MakeHKCurrencyParams(const COrder& order, const std::string& strTradeId) {
  // The flag decides which of the last two values may carry a number; the other is sent empty, so
  // the page still gets five values.
  const bool alternative = order.m_nAltNoFlag != 0;
  return {HKPageParam::Text(OrderDateText(order)), HKPageParam::Text(order.m_strExchange),
          HKPageParam::Text(HKCodeBeforeStop(strTradeId, false, true)),
          HKPageParam::Text(alternative ? std::string() : order.m_strOrderNo),
          HKPageParam::Text(alternative ? order.m_strOrderNoFallback : std::string())};
}

CRuvoHKMutilRecordRec::CRuvoHKMutilRecordRec(const HKCurrencyRow& r) {
  AddItem(new CXTPReportRecordItemText(
      win::LoadStringText(r.actType == 1 ? kCdAccType1 : kCdAccType2)));
  AddItem(new CXTPReportRecordItemText(FormatHKAmount(r.amt, 3)));
  AddItem(new CXTPReportRecordItemText(r.currency));
  // Just 0 selects the first text; any other number selects the second.
  AddItem(new CXTPReportRecordItemText(win::LoadStringText(r.divide == 0 ? kCdWhole : kCdDivided)));
  AddItem(new CXTPReportRecordItemText(FormatHKAmount(r.rate, 5)));
  AddItem(new CXTPReportRecordItemText(FormatHKAmount(r.settleAmt, 3)));
  AddItem(new CXTPReportRecordItemText(r.settleCurrency));
}

CRuvoHKCurrencyDetailDlg::CRuvoHKCurrencyDetailDlg(const COrder* pOrder,
                                                   const std::string& strTradeId, CWnd* pParent)
    : CRuvoHKRecordDlgBase(nullptr, strTradeId, pParent) {
  // Its own copy: the opener's row may be refilled while the dialog is open.
  if (pOrder) {
    // The base is built before m_order exists, so it is given null and m_pOrder is set here. With
    // a null pOrder, m_order keeps its defaults and GetPageParams still works from it.
    m_order = *pOrder;
    m_pOrder = &m_order;
  }
}

std::vector<HKPageParam> CRuvoHKCurrencyDetailDlg::GetPageParams() const {
  return MakeHKCurrencyParams(m_order, m_strTradeId);
}

const ViewFieldDef* CRuvoHKCurrencyDetailDlg::GetFieldTable() const {
  return HKCurrencyFields().data();
}

const ReportColumnDef* CRuvoHKCurrencyDetailDlg::GetColumnTable(int* pCount) const {
  *pCount = kColumnCount;
  return kCdColumns;
}

BOOL CRuvoHKCurrencyDetailDlg::ParseRow(const CTradeViewRow& row) {
  HKCurrencyRow r;
  if (!MakeHKCurrencyRow(row, &r)) return FALSE;
  m_rows.push_back(r);
  return TRUE;
}

void CRuvoHKCurrencyDetailDlg::AddRecords() {
  for (const HKCurrencyRow& r : m_rows) GetGrid()->AddRecord(new CRuvoHKMutilRecordRec(r));
}
