#include "qo/report/ViewRuvoHKFunds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CRuvoHKFundsRec, CHKVirtualRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKFunds, CViewRuvoHKRangePage)

namespace {

constexpr const char* kHKFundsPage = "eHKCashInOut";
constexpr UINT kHKFundsInText = 67531;
constexpr UINT kHKFundsOutText = 67532;
// The kind combo: by trade date (0) or by action date (1).
constexpr UINT kHKFundsKindTexts[] = {67533, 67534};
constexpr int kHKFundsDecimals = 4;

#define HKFUNDS_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, align, 0, 1, 1 }
const ReportColumnDef kHKFundsColumns[] = {
    HKFUNDS_COLUMN(0, 67522, 5), HKFUNDS_COLUMN(1, 67523, 5),  HKFUNDS_COLUMN(2, 67524, 5),
    HKFUNDS_COLUMN(3, 67525, 5), HKFUNDS_COLUMN(4, 61065, 5),  HKFUNDS_COLUMN(5, 61094, 5),
    HKFUNDS_COLUMN(6, 67526, 6), HKFUNDS_COLUMN(7, 67527, 6),  HKFUNDS_COLUMN(8, 67528, 6),
    HKFUNDS_COLUMN(9, 67529, 6), HKFUNDS_COLUMN(10, 67530, 6),
};
#undef HKFUNDS_COLUMN

enum HKFundsField {
  kFieldActType,
  kFieldTDate,
  kFieldActDate,
  kFieldActMark,
  kFieldType,
  kFieldCurrency,
  kFieldAmt,
  kFieldCurrency2,
  kFieldAmt2,
  kFieldRate,
  kFieldNote,
  kFieldCount
};

std::string HKFundsDate(int nDate) {
  if (nDate == 0) return std::string();
  return CTime(static_cast<int64_t>(COrderUtil::ConvertTime(nDate, 0))).Format("%Y/%m/%d");
}

int HKFundsDateKey(int nDate) {
  return nDate == 0 ? 0 : static_cast<int>(COrderUtil::ConvertTime(nDate, 0));
}

// An amount as the broker's number reading takes it: its leading number, 0 for a text that holds
// none (or no finite one), so a bad amount shows as zero rather than losing the movement.
double HKFundsNumber(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace

// ---- Rules ----

const ViewFieldDef* GetHKFundsFieldTable() {
  static const std::vector<ViewFieldDef> table =
      MakeHKFieldTable({"ActType", "TDate", "ActDate", "ActMark", "Type", "Currency", "Amt",
                        "Currency2", "Amt2", "Rate", "Note"});
  return table.data();
}

BOOL ReadHKFundsRow(const CTradeViewRow& row, CRuvoHKFundsRow* pOut) {
  if (static_cast<int>(row.m_values.size()) < kFieldCount) return FALSE;
  CRuvoHKFundsRow r;
  int kind = 0;
  if (!ReadHKInt(row.GetValue(kFieldActType), &kind) ||
      !ReadHKInt(row.GetValue(kFieldTDate), &r.nTradeDate) ||
      !ReadHKInt(row.GetValue(kFieldActDate), &r.nActDate))
    return FALSE;
  r.dAmount = HKFundsNumber(row.GetValue(kFieldAmt));
  r.dAmount2 = HKFundsNumber(row.GetValue(kFieldAmt2));
  r.dRate = HKFundsNumber(row.GetValue(kFieldRate));
  r.nActKind = kind == 1 || kind == 2 ? kind : 0;
  r.strMark = row.GetValue(kFieldActMark);
  r.strType = row.GetValue(kFieldType);
  r.strCurrency = row.GetValue(kFieldCurrency);
  r.strCurrency2 = row.GetValue(kFieldCurrency2);
  r.strNote = row.GetValue(kFieldNote);
  *pOut = std::move(r);
  return TRUE;
}

std::string GetHKFundsCellText(const CRuvoHKFundsRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return row.nActKind == 1   ? win::LoadStringText(kHKFundsInText)
             : row.nActKind == 2 ? win::LoadStringText(kHKFundsOutText)
                                 : std::string();
    case 1:
      return HKFundsDate(row.nTradeDate);
    case 2:
      return HKFundsDate(row.nActDate);
    case 3:
      return row.strMark;
    case 4:
      return row.strType;
    case 5:
      return row.strCurrency;
    case 6:
      return FormatHKAmount(row.dAmount, kHKFundsDecimals);
    case 7:
      return row.strCurrency2;
    case 8:
      return FormatHKAmount(row.dAmount2, kHKFundsDecimals);
    case 9:
      return FormatHKAmount(row.dRate, kHKFundsDecimals);
    case 10:
      return row.strNote;
    default:
      return std::string();
  }
}

HKFundsSortKey GetHKFundsSortKey(const CRuvoHKFundsRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return row.nActKind;
    case 1:
      return HKFundsDateKey(row.nTradeDate);
    case 2:
      return HKFundsDateKey(row.nActDate);
    case 3:
      return row.strMark;
    case 4:
      return row.strType;
    case 5:
      return row.strCurrency;
    case 6:
      return row.dAmount;
    case 7:
      return row.strCurrency2;
    case 8:
      return row.dAmount2;
    case 9:
      return row.dRate;
    case 10:
      return row.strNote;
    default:
      return std::monostate{};
  }
}

// ---- The template record ----

// Column order: text, three dates, two texts, a number, a text, two numbers, a text.
CRuvoHKFundsRec::CRuvoHKFundsRec() : CHKVirtualRec("ttttttntnnt") {}

// ---- The view ----

CViewRuvoHKFunds::CViewRuvoHKFunds()
    : CViewRuvoHKRangePage(kHKFundsPage, kTitle,
                           HKRangePageSetup{kTemplate, kFitColumn, -1, true, false}) {}

CViewRuvoHKFunds::~CViewRuvoHKFunds() = default;

const ReportColumnDef* CViewRuvoHKFunds::GetPageColumns(int* pCount) const {
  *pCount = static_cast<int>(std::size(kHKFundsColumns));
  return kHKFundsColumns;
}

void CViewRuvoHKFunds::FillPageCombo() {
  if (!m_comboPage.m_hWnd) return;
  m_comboPage.ResetContent();
  for (std::size_t i = 0; i < std::size(kHKFundsKindTexts); ++i)
    m_comboPage.SetItemData(
        m_comboPage.AddString(win::LoadStringText(kHKFundsKindTexts[i]).c_str()),
        static_cast<DWORD_PTR>(i));
  m_comboPage.SetCurSel(0);
}

int CViewRuvoHKFunds::SelectedKind() const {
  const int sel = m_comboPage.m_hWnd ? m_comboPage.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(m_comboPage.GetItemData(sel)) : 0;
}

std::vector<HKPageParam> CViewRuvoHKFunds::MakePageParams() const {
  return {HKPageParam::Number(SelectedKind()), HKPageParam::Number(GetPickerDate(TRUE)),
          HKPageParam::Number(GetPickerDate(FALSE)), HKPageParam::Text("")};
}

BOOL CViewRuvoHKFunds::ShowAnswer() {
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKFundsFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    CRuvoHKFundsRow row;
    if (ReadHKFundsRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKFunds: row %zu of %s unreadable, skipped", i,
                       kHKFundsPage);
  }
  if (IsRequestAccount(GetSelectedAccount()))
    for (const CRuvoHKFundsRow& row : m_rows) m_shown.push_back(&row);
  ShowGridRows<CRuvoHKFundsRec>(static_cast<int>(m_shown.size()));
  return TRUE;
}

void CViewRuvoHKFunds::ClearRows() {
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKFunds::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  EmptyGrid();
}

int CViewRuvoHKFunds::GetCacheChoice() const { return SelectedKind(); }

void CViewRuvoHKFunds::OnRestoreEntry(const CResultCache& entry) {
  CViewRuvoHKRangePage::OnRestoreEntry(entry);
  for (int i = 0; m_comboPage.m_hWnd && i < m_comboPage.GetCount(); ++i)
    if (static_cast<int>(m_comboPage.GetItemData(i)) == entry.nChoice) m_comboPage.SetCurSel(i);
}

const CRuvoHKFundsRow* CViewRuvoHKFunds::GetRowAt(int nRow) const {
  return HKRangeRowAt(m_shown, m_sortIndex, nRow);
}

std::string CViewRuvoHKFunds::GetCellText(int nRow, int nColumn) const {
  const CRuvoHKFundsRow* row = GetRowAt(nRow);
  return row ? GetHKFundsCellText(*row, nColumn) : std::string();
}

std::string& CViewRuvoHKFunds::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  const CRuvoHKFundsRow* row = GetRowAt(nRow);
  strText = row ? GetHKFundsCellText(*row, nColumn) : std::string(" ");
  return strText;
}

void CViewRuvoHKFunds::OnSortColumn(int nColumn) {
  m_nSortColumn = nColumn >= 0 && nColumn < CRuvoHKFundsRec::kColumnCount ? nColumn : -1;
  m_nSecondaryColumn = -1;
}

void CViewRuvoHKFunds::OnSortChanged() {
  SortShownRows(m_sortIndex, m_shown, GetHKFundsSortKey, m_nSortColumn, m_nSecondaryColumn);
}

BOOL CViewRuvoHKFunds::ExportRows() {
  std::vector<int> columns;
  for (const ReportColumnDef& c : kHKFundsColumns) columns.push_back(c.nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}
