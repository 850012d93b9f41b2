/*
 * Turns the answer's text rows into typed records and those into grid cells; CRuvoHKRecordDlgBase
 * drives the query and calls the overrides here. ParseRow converts one answer row and collects it
 * in m_rows, and AddRecords later builds a grid record from each collected row. The remaining
 * hooks decide whether the dialog stays open after a failure or an empty answer. Four lists depend
 * on position and must change together: the field enum matches the field names, and the column
 * table matches the order in which the record's constructor adds its cells.
 */
#include "qo/report/ViewRuvoHKHoldingDetailDlg.h"

#include <cstdio>

#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportDefines.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CRuvoHKHoldingDetailRecordRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CViewRuvoHKHoldingDetailDlg, CRuvoHKRecordDlgBase)

namespace {

// Positions in a parsed answer row, passed to GetValue. They must follow the names in
// HKHoldingDetailFields one for one: a field inserted in only one of the two lists shifts every
// later value into the wrong member.
enum HKHoldingDetailField {
  kHdActType,
  kHdTDate,
  kHdSeq,
  kHdTradeType,
  kHdTradeQty,
  kHdSavedQty,
  kHdClosePrice,
  kHdMatchPrice,
  kHdCurrency,
  kHdCost,
  kHdValue,
  kHdGainRate,
  kHdRate,
  kHdRateTrade,
  kHdSettleCurrency,
  kHdCostSettle,
  kHdValueSettle,
  kHdGainRateSettle,
};

// The table is a function-local static, built at the first call and kept until the program ends,
// so the bare pointer GetFieldTable returns stays valid.
const std::vector<ViewFieldDef>& HKHoldingDetailFields() {
  static const std::vector<ViewFieldDef> table = MakeHKFieldTable(
      {"ActType", "TDate", "Seq", "TradeType", "TradeQty", "SavedQty", "ClosePrice", "MatchPrice",
       "Currency", "Cost", "Value", "GainRate", "Rate", "Rate_trade", "SettleCurrency",
       "Cost_settle", "Value_settle", "GainRate_settle"});
  return table;
}

// The texts of the account types 1 and 2.
constexpr UINT kHdAccountType1 = 61304;
constexpr UINT kHdAccountType2 = 61303;
constexpr const char* kHdDateFormat = "%Y/%m/%d";

// 1 centre, 2 right.
constexpr ReportColumnDef HdCol(int index, UINT caption, int width, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, alignment, 0, 1, 1};
}
// The first number of an entry is the cell index it shows, so cell 6, the close price, appears
// under the caption with index 6. A new column needs a cell at the same position in the record's
// constructor.
const ReportColumnDef kHdColumns[CViewRuvoHKHoldingDetailDlg::kColumnCount] = {
    HdCol(0, 61274, 96, 1),   HdCol(1, 61108, 110, 1),  HdCol(2, 61330, 96, 1),
    HdCol(3, 61065, 96, 1),   HdCol(4, 61347, 96, 2),   HdCol(5, 61348, 96, 2),
    HdCol(6, 61070, 110, 2),  HdCol(7, 61017, 110, 2),  HdCol(8, 61284, 110, 1),
    HdCol(9, 61349, 110, 2),  HdCol(10, 61350, 110, 2), HdCol(11, 61351, 96, 1),
    HdCol(12, 61199, 110, 1), HdCol(13, 61191, 96, 1),  HdCol(14, 61352, 96, 1),
    HdCol(15, 61353, 96, 2),  HdCol(16, 61354, 96, 2)};

CReportRecordItemNumber* HdPrice(double value) {
  return new CReportRecordItemNumber(value, "%.3f", -1, std::string(), std::string());
}
CReportRecordItemNumber* HdQuantity(int value) {
  return new CReportRecordItemNumber(value, -1, std::string(), std::string());
}
// A rate as the answer gives it, in per cent.
CQotBaseRecItemText* HdRate(double rate) {
  char text[64];
  // The value is not multiplied by 100: a rate of 12.5 shows as "12.50%".
  std::snprintf(text, sizeof text, "%.2f%%", rate);
  return new CQotBaseRecItemText(text);
}

}  // namespace

// Works on a local row and copies it out only at the end, so a number that fails to parse leaves
// the caller's row as it was.
BOOL MakeHKHoldingDetailRow(const CTradeViewRow& row, HKHoldingDetailRow* pRow) {
  HKHoldingDetailRow r;
  // Each pair names its own field, so the order here is free; a new amount needs just one more
  // pair.
  const struct {
    int field;
    double* value;
  } amounts[] = {{kHdClosePrice, &r.closePrice},
                 {kHdMatchPrice, &r.matchPrice},
                 {kHdCost, &r.cost},
                 {kHdValue, &r.value},
                 {kHdGainRate, &r.gainRate},
                 {kHdCostSettle, &r.costSettle},
                 {kHdValueSettle, &r.valueSettle},
                 {kHdGainRateSettle, &r.gainRateSettle},
                 {kHdRateTrade, &r.rateTrade},
                 {kHdRate, &r.rate}};
  for (const auto& a : amounts)
    if (!ReadHKDouble(row.GetValue(a.field), a.value)) return FALSE;
  const struct {
    int field;
    int* value;
  } wholes[] = {{kHdTDate, &r.date}, {kHdTradeQty, &r.tradeQty}, {kHdSavedQty, &r.savedQty}};
  for (const auto& w : wholes)
    if (!ReadHKInt(row.GetValue(w.field), w.value)) return FALSE;
  // An empty account type reads 0 and shows no text, as the broker's integer does.
  if (!ReadHKInt(row.GetValue(kHdActType), &r.accountType)) return FALSE;
  // The texts are taken as they come and cannot make the row fail.
  r.tradeType = row.GetValue(kHdTradeType);
  r.seq = row.GetValue(kHdSeq);
  r.currency = row.GetValue(kHdCurrency);
  r.settleCurrency = row.GetValue(kHdSettleCurrency);
  *pRow = r;
  return TRUE;
}

// Adds the cells strictly in column order. Each branch below must add exactly one cell, or all
// later cells move under the wrong caption.
CRuvoHKHoldingDetailRecordRec::CRuvoHKHoldingDetailRecordRec(const HKHoldingDetailRow& r) {
  // Account types other than 1 and 2 get text id 0, which gives an empty cell.
  const UINT typeText = r.accountType == 1   ? kHdAccountType1
                        : r.accountType == 2 ? kHdAccountType2
                                             : 0;
  AddItem(new CQotBaseRecItemText(typeText ? win::LoadStringText(typeText) : std::string()));
  // Splits yyyymmdd by division: 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3 and
  // 20240315 % 100 = 15. A date of 0 or less would make no valid CTime, so it gets an empty text
  // cell that keeps the place.
  if (r.date > 0) {
    auto* date = new CQotBaseRecItemDateTime(
        CTime(r.date / 10000, r.date / 100 % 100, r.date % 100, 0, 0, 0));
    date->SetFormatString(kHdDateFormat);
    AddItem(date);
  } else {
    AddItem(new CQotBaseRecItemText());
  }
  AddItem(new CQotBaseRecItemText(r.seq));
  AddItem(new CQotBaseRecItemText(r.tradeType));
  AddItem(HdQuantity(r.tradeQty));
  AddItem(HdQuantity(r.savedQty));
  AddItem(HdPrice(r.closePrice));
  AddItem(HdPrice(r.matchPrice));
  AddItem(new CQotBaseRecItemText(r.currency));
  AddItem(HdPrice(r.cost));
  AddItem(HdPrice(r.value));
  AddItem(HdRate(r.gainRate));
  AddItem(HdPrice(r.rate));
  AddItem(new CQotBaseRecItemText(r.settleCurrency));
  AddItem(HdPrice(r.costSettle));
  AddItem(HdPrice(r.valueSettle));
  AddItem(HdRate(r.gainRateSettle));
}

CViewRuvoHKHoldingDetailDlg::CViewRuvoHKHoldingDetailDlg(const COrder* pOrder,
                                                         const NXP_HK_HOLDING* pHolding,
                                                         const std::string& strTradeId,
                                                         CWnd* pParent)
    : CRuvoHKRecordDlgBase(pOrder, strTradeId, pParent, kTemplateId), m_pHolding(pHolding) {}

// Everything but the stock code is read from the order, so without one the list is empty.
std::vector<HKPageParam> CViewRuvoHKHoldingDetailDlg::GetPageParams() const {
  if (!m_pOrder) return {};
  return {HKPageParam::Number(m_pOrder->m_nAccType), HKPageParam::Text(m_pOrder->m_strExchange),
          HKPageParam::Text(HKCodeBeforeStop(m_strTradeId, false, true)),
          HKPageParam::Text(m_pOrder->m_strBrokerCode)};
}

const ViewFieldDef* CViewRuvoHKHoldingDetailDlg::GetFieldTable() const {
  return HKHoldingDetailFields().data();
}

const ReportColumnDef* CViewRuvoHKHoldingDetailDlg::GetColumnTable(int* pCount) const {
  *pCount = kColumnCount;
  return kHdColumns;
}

// A row that fails is not added, while the rows parsed before it stay in m_rows.
BOOL CViewRuvoHKHoldingDetailDlg::ParseRow(const CTradeViewRow& row) {
  HKHoldingDetailRow r;
  if (!MakeHKHoldingDetailRow(row, &r)) return FALSE;
  m_rows.push_back(r);
  return TRUE;
}

void CViewRuvoHKHoldingDetailDlg::AddRecords() {
  for (const HKHoldingDetailRow& r : m_rows)
    GetGrid()->AddRecord(new CRuvoHKHoldingDetailRecordRec(r));
}

void CViewRuvoHKHoldingDetailDlg::OnRequestNotMade() {
  CQoLogMgr::WriteLog("CViewRuvoHKHoldingDetailDlg", "CHECK_REQUSET", "Make Request Fail");
  EndDialog(IDCANCEL);
}

BOOL CViewRuvoHKHoldingDetailDlg::OnNoResult() {
  // No message: the user may ask again.
  EnableQuery(TRUE);
  return TRUE;
}

void CViewRuvoHKHoldingDetailDlg::OnErrorShown() {
  EnableQuery(TRUE);
  EndDialog(IDCANCEL);
}

// Closes only for an answer that was parsed and held no rows. After a parse failure it returns at
// once, so the user is not told that there are no records.
void CViewRuvoHKHoldingDetailDlg::OnRowsShown(BOOL bParsed) {
  if (!bParsed || !m_rows.empty()) return;
  ShowMessageBox(this, win::LoadStringText(kNoRowsText).c_str(), 0);
  EndDialog(IDCANCEL);
}

void CViewRuvoHKHoldingDetailDlg::OnDestroy() {
  // The pending request is let go before the base class handles the destruction of the window.
  ReleasePending();
  CRuvoHKRecordDlgBase::OnDestroy();
}

// The sort notice ends here and does not reach the base class; all other notices are passed on.
BOOL CViewRuvoHKHoldingDetailDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == kGridId && header->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    FitColumns();
    return TRUE;
  }
  return CRuvoHKRecordDlgBase::OnNotify(wParam, lParam, pResult);
}
