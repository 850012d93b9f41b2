/*
 * Supplies the shared dialog cycle with the request value, field table, columns and row conversion
 * for the steps of one order. ParseRow passes each answer row, with the symbol and price decimals
 * of the dialog's order, to MakeHKDetailRow, which replaces known type and mark codes by resource
 * texts. The finished rows wait in m_rows until AddRecords makes a grid record from each. Field
 * positions must agree with the name list, and cell order with the column table.
 */
#include "qo/report/RuvoHKDetailRecordDlg.h"

#include <cstdlib>

#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CRuvoHKDetailRecordRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CRuvoHKDetailRecordDlg, CRuvoHKRecordDlgBase)

namespace {

// The answer's fields; "TT", "ActType" and "MultiCurrency" are asked but not shown.
enum HKDetailField {
  // Indexes into an answer row, in the same order as the names in HKDetailFields; a field added to
  // one must be added at the same place in the other.
  kDtOrderNo, kDtTT, kDtBS, kDtType, kDtPrice, kDtQoriginal, kDtCreateTime, kDtActType, kDtMark,
  kDtMultiCurrency, kDtStopPrice, kDtValidType, kDtErrorMsg,
};

const std::vector<ViewFieldDef>& HKDetailFields() {
  // Built on the first call and kept, since GetFieldTable hands out a pointer into it.
  static const std::vector<ViewFieldDef> table = MakeHKFieldTable(
      {"OrderNo", "TT", "BS", "Type", "Price", "Qoriginal", "CreateTime", "ActType", "Mark",
       "MultiCurrency", "StopPrice", "ValidType", "ErrorMsg"});
  return table;
}

// The texts of the step types 1 and 2, and of the marks 0, 1 and 9. A placing has a text of its
// own: 37165 is the login's "cancelled" message.
struct CodeText {
  long nCode;
  UINT nText;
};
constexpr UINT kDtPlacedText = 67780;
// A type code outside this table keeps its raw text, while a mark code outside the next one leaves
// the mark empty.
constexpr CodeText kDtTypes[] = {{1, kDtPlacedText}, {2, 37164}};
constexpr CodeText kDtMarks[] = {{0, 63605}, {1, 37168}, {9, 37169}};

// Captions of the symbol, quantity, time and error columns: the dialog's own, as the shared ids
// there carry other pages' texts.
constexpr UINT kDtSymbolCaption = 61312, kDtQtyCaption = 67781, kDtTimeCaption = 67782,
               kDtErrorCaption = 67783;

// 1 centre, 2 right.
constexpr ReportColumnDef DtCol(int index, UINT caption, int width, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 0, alignment, 0, 1, 1};
}
// The index of a column is the position of its cell in CRuvoHKDetailRecordRec, so the AddItem
// calls there and these entries have to be reordered together.
const ReportColumnDef kDtColumns[CRuvoHKDetailRecordDlg::kColumnCount] = {
    DtCol(0, 61318, 96, 1),
    DtCol(1, kDtSymbolCaption, 110, 1),
    DtCol(2, 61021, 96, 1),
    DtCol(3, 61319, 96, 1),
    DtCol(4, kDtQtyCaption, 96, 2),
    DtCol(5, 61320, 96, 2),
    DtCol(6, kDtTimeCaption, 110, 2),
    DtCol(7, 61321, 110, 2),
    DtCol(8, 61322, 110, 2),
    DtCol(9, 61323, 110, 2),
    DtCol(10, kDtErrorCaption, 110, 2)};

// Makes the quantity and stop price cells from a number instead of from finished text.
CReportRecordItemNumber* DtNumber(double value) {
  return new CReportRecordItemNumber(value, -1, std::string(), std::string());
}

}  // namespace

BOOL MakeHKDetailRow(const CTradeViewRow& row, const std::string& strSymbol, int nPriceDecimals,
                     HKDetailRow* pRow) {
  // Filled locally and copied out at the end, so a FALSE return leaves the caller's row unchanged.
  HKDetailRow r;
  if (!ReadHKDouble(row.GetValue(kDtPrice), &r.dPrice) ||
      !ReadHKInt(row.GetValue(kDtQoriginal), &r.nQtyOriginal) ||
      !ReadHKDouble(row.GetValue(kDtStopPrice), &r.dStopPrice))
    return FALSE;
  r.strOrderNo = row.GetValue(kDtOrderNo);
  r.nSide = CTradeViewParser::ParseBS(row.GetValue(kDtBS));
  r.strType = row.GetValue(kDtType);
  // An empty type stays empty. The code is compared as a number: "1" and "01" both become the
  // placed text, while "3" matches nothing and is shown as "3".
  if (!r.strType.empty()) {
    const long type = std::strtol(r.strType.c_str(), nullptr, 10);
    // The number was taken before the loop, so replacing strType inside it cannot affect a later
    // comparison.
    for (const CodeText& t : kDtTypes)
      if (t.nCode == type) r.strType = win::LoadStringText(t.nText);
  }
  r.strCreateTime = row.GetValue(kDtCreateTime);
  // An empty mark reads as 0, as the broker's integer does.
  const long mark = std::strtol(row.GetValue(kDtMark).c_str(), nullptr, 10);
  // A mark of 9 gets its text from the last entry; a mark of 5 finds no entry and strMark stays
  // empty.
  for (const CodeText& m : kDtMarks)
    if (m.nCode == mark) r.strMark = win::LoadStringText(m.nText);
  r.strValidType = row.GetValue(kDtValidType);
  r.strErrorMsg = row.GetValue(kDtErrorMsg);
  // These two come from the order, not from the answer, and are the same for each row of one
  // dialog.
  r.strSymbol = strSymbol;
  r.nPriceDecimals = nPriceDecimals;
  *pRow = r;
  return TRUE;
}

CRuvoHKDetailRecordRec::CRuvoHKDetailRecordRec(const HKDetailRow& r) {
  AddItem(new CXTPReportRecordItemText(r.strOrderNo));
  AddItem(new CXTPReportRecordItemText(HKCodeBeforeStop(r.strSymbol, false, false)));
  // Fills the side column, index 2; the cells added after it rely on it taking one position.
  AddHKSideItem(this, r.nSide);
  AddItem(new CXTPReportRecordItemText(r.strType));
  AddItem(DtNumber(r.nQtyOriginal));
  // The price is formatted with the order's own decimals, which is why the row carries them.
  AddItem(new CXTPReportRecordItemText(FormatHKPrice(r.dPrice, r.nPriceDecimals)));
  // The time's digits as a number that shows the text as sent.
  AddItem(new CReportRecordItemNumber(r.strCreateTime, -1, std::string(), std::string()));
  AddItem(new CXTPReportRecordItemText(r.strMark));
  AddItem(DtNumber(r.dStopPrice));
  AddItem(new CXTPReportRecordItemText(r.strValidType));
  AddItem(new CXTPReportRecordItemText(r.strErrorMsg));
}

CRuvoHKDetailRecordDlg::CRuvoHKDetailRecordDlg(const COrder* pOrder, const std::string& strTradeId,
                                               CWnd* pParent)
    : CRuvoHKRecordDlgBase(pOrder, strTradeId, pParent) {}

std::vector<HKPageParam> CRuvoHKDetailRecordDlg::GetPageParams() const {
  // Without an order the page is asked with an empty order number.
  return {HKPageParam::Text(m_pOrder ? m_pOrder->m_strOrderNo : std::string())};
}

const ViewFieldDef* CRuvoHKDetailRecordDlg::GetFieldTable() const { return HKDetailFields().data(); }

const ReportColumnDef* CRuvoHKDetailRecordDlg::GetColumnTable(int* pCount) const {
  *pCount = kColumnCount;
  return kDtColumns;
}

BOOL CRuvoHKDetailRecordDlg::ParseRow(const CTradeViewRow& row) {
  HKDetailRow r;
  // Without an order the row gets an empty symbol and -1 decimals, the same defaults HKDetailRow
  // has.
  if (!MakeHKDetailRow(row, m_pOrder ? m_pOrder->m_strSymbol : std::string(),
                       m_pOrder ? m_pOrder->m_nPriceDecimals : -1, &r))
    return FALSE;
  // Reached by converted rows alone, so m_rows never holds a half-read one.
  m_rows.push_back(r);
  return TRUE;
}

BOOL CRuvoHKDetailRecordDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // The sender and the code must both match, and lParam may be null. This one notification ends
  // here without reaching the base; the rest are passed on unchanged.
  if (header && header->idFrom == kGridId && header->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    FitColumns();
    return TRUE;
  }
  return CRuvoHKRecordDlgBase::OnNotify(wParam, lParam, pResult);
}

void CRuvoHKDetailRecordDlg::AddRecords() {
  for (const HKDetailRow& r : m_rows) GetGrid()->AddRecord(new CRuvoHKDetailRecordRec(r));
}
