#include "qo/report/ViewRuvoHKPositionAdjustment.h"

#include <cstdio>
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
#include "qo/report/ViewRuvoHKHisOrder.h"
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

IMPLEMENT_DYNAMIC(CRuvoHKPositionAdjustmentRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKPositionAdjustment, CViewRuvoHKRangePage)

namespace {

constexpr const char* kHKAdjustmentPage = "eHKPositionAdjustment";
constexpr UINT kAdjAccKindCash = 61304, kAdjAccKindMargin = 61303;

#define HKADJ_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, align, 0, 1, 1 }
const ReportColumnDef kHKAdjustmentColumns[] = {
    HKADJ_COLUMN(0, 67651, 5), HKADJ_COLUMN(1, 67652, 5), HKADJ_COLUMN(2, 67653, 5),
    HKADJ_COLUMN(3, 67654, 5), HKADJ_COLUMN(4, 67655, 5), HKADJ_COLUMN(5, 61274, 5),
    HKADJ_COLUMN(6, 61330, 6), HKADJ_COLUMN(7, 67656, 6),
};
#undef HKADJ_COLUMN

enum HKAdjustmentField {
  kAdjFieldModifyDate,
  kAdjFieldMarket,
  kAdjFieldStockID,
  kAdjFieldStockName,
  kAdjFieldTradeTypeName,
  kAdjFieldTradeQty,
  kAdjFieldActType,
  kAdjFieldSeq,
  kAdjFieldNote,
  kAdjFieldCount
};

int AdjDateKey(int nDate) {
  return nDate == 0 ? 0 : static_cast<int>(COrderUtil::ConvertTime(nDate, 0));
}

}  // namespace

// ---- Rules ----

const ViewFieldDef* GetHKPositionAdjustmentFieldTable() {
  static const std::vector<ViewFieldDef> table =
      MakeHKFieldTable({"ModifyDate", "Market", "StockID", "StockName", "TradeTypeName", "TradeQty",
                        "ActType", "Seq", "Note"});
  return table.data();
}

BOOL ReadHKPositionAdjustmentRow(const CTradeViewRow& row, HKPositionAdjustmentRow* pOut) {
  if (static_cast<int>(row.m_values.size()) < kAdjFieldCount) return FALSE;
  HKPositionAdjustmentRow r;
  int kind = 0;
  double qty = 0;
  if (!ReadHKInt(row.GetValue(kAdjFieldModifyDate), &r.modifyDate) ||
      !ReadHKDouble(row.GetValue(kAdjFieldTradeQty), &qty) ||
      !ReadHKInt(row.GetValue(kAdjFieldActType), &kind))
    return FALSE;
  r.tradeQty = static_cast<float>(qty);
  r.actType = kind == 1 || kind == 2 ? kind : 0;
  r.market = row.GetValue(kAdjFieldMarket);
  r.stockId = row.GetValue(kAdjFieldStockID);
  r.stockName = row.GetValue(kAdjFieldStockName);
  r.tradeTypeName = row.GetValue(kAdjFieldTradeTypeName);
  r.seq = row.GetValue(kAdjFieldSeq);
  r.note = row.GetValue(kAdjFieldNote);
  *pOut = std::move(r);
  return TRUE;
}

void GetHKAdjustmentSymbol(const HKPositionAdjustmentRow& row, std::string* pId,
                           std::string* pName) {
  std::string id, name;
  if (!COrderUtil::ConvertSymbol(
          CTradeViewParser::GetVexaID(row.stockId, CTradeViewParser::kHKPageTradeType), DEAL_HK, id,
          name))
    id = row.stockId;
  *pId = id;
  *pName = name.empty() ? row.stockName : name;
}

std::string GetHKPositionAdjustmentCellText(const HKPositionAdjustmentRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return row.modifyDate == 0
                 ? std::string()
                 : CTime(static_cast<int64_t>(COrderUtil::ConvertTime(row.modifyDate, 0)))
                       .Format("%Y/%m/%d");
    case 1:
    case 2: {
      std::string id, name;
      GetHKAdjustmentSymbol(row, &id, &name);
      return nColumn == 1 ? id : COrderUtil::FormatSymbolString(id, name, 1);
    }
    case 3:
      return row.tradeTypeName;
    case 4:
      return FormatHKAmount(row.tradeQty, 4);
    case 5:
      return row.actType == 1   ? win::LoadStringText(kAdjAccKindCash)
             : row.actType == 2 ? win::LoadStringText(kAdjAccKindMargin)
                                : std::string();
    case 6:
      return row.seq;
    case 7:
      return row.note;
    default:
      return std::string();
  }
}

HKFundsSortKey GetHKPositionAdjustmentSortKey(const HKPositionAdjustmentRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return AdjDateKey(row.modifyDate);
    case 1:
    case 2:
      return GetHKPositionAdjustmentCellText(row, nColumn);
    case 3:
      return row.tradeTypeName;
    case 4:
      return static_cast<double>(row.tradeQty);
    case 5:
      return row.actType;
    case 6:
      return row.seq;
    case 7:
      return row.note;
    default:
      return std::monostate{};
  }
}

// ---- The record ----

CRuvoHKPositionAdjustmentRec::CRuvoHKPositionAdjustmentRec() {
  // A date, four texts, a number and three texts; the last has no column.
  AddItem(new CXTPReportRecordItemText(std::string()));
  for (int i = 0; i < 4; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  for (int i = 0; i < 3; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  SetOrder(nullptr);
}

void CRuvoHKPositionAdjustmentRec::GetViewItemText(std::string& strText, CWnd* pView,
                                                   CXTPReportRow* pRow, int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoHKPositionAdjustment*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

void CRuvoHKPositionAdjustmentRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                  XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewRuvoHKPositionAdjustment*>(grid->GetParent()) : nullptr;
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  pItemMetrics->strText =
      view->GetCellText(pDrawArgs->pRow->GetIndex(), pDrawArgs->pColumn->GetItemIndex());
  if (CXTPReportRecordItem* item = pDrawArgs->pItem) item->SetTextColor(RGB(0, 0, 0));
  pItemMetrics->clrForeground = RGB(0, 0, 0);
}

// ---- The view ----

CViewRuvoHKPositionAdjustment::CViewRuvoHKPositionAdjustment()
    : CViewRuvoHKRangePage(kHKAdjustmentPage, kTitle) {}

CViewRuvoHKPositionAdjustment::~CViewRuvoHKPositionAdjustment() = default;

const ReportColumnDef* CViewRuvoHKPositionAdjustment::GetPageColumns(int* pCount) const {
  *pCount = static_cast<int>(std::size(kHKAdjustmentColumns));
  return kHKAdjustmentColumns;
}

void CViewRuvoHKPositionAdjustment::OnTradeServiceChanged(const std::string& strServiceId,
                                                          BOOL bConnected) {
  CViewRuvoHKRangePage::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) SetPickersToToday();
}

std::vector<HKPageParam> CViewRuvoHKPositionAdjustment::MakePageParams() const {
  return {HKPageParam::Text(""), HKPageParam::Number(GetPickerDate(TRUE)),
          HKPageParam::Number(GetPickerDate(FALSE))};
}

BOOL CViewRuvoHKPositionAdjustment::ShowAnswer() {
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKPositionAdjustmentFieldTable(), parsed,
                                  nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    HKPositionAdjustmentRow row;
    if (ReadHKPositionAdjustmentRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR,
                       "CViewRuvoHKPositionAdjustment: row %zu of %s unreadable, skipped", i,
                       kHKAdjustmentPage);
  }
  if (IsRequestAccount(GetSelectedAccount())) {
    const std::string market = HKSelectedMarket(m_comboPage, m_marketCodes);
    for (const HKPositionAdjustmentRow& row : m_rows)
      if (market.empty() || row.market == market) m_shown.push_back(&row);
  }
  if (IsQueryLog()) ShowNoDataMessage(static_cast<int>(m_shown.size()));
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(new CRuvoHKPositionAdjustmentRec, static_cast<int>(m_shown.size()));
    grid->Populate();
    grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
    grid->RedrawControl();
  }
  return TRUE;
}

void CViewRuvoHKPositionAdjustment::ClearRows() {
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKPositionAdjustment::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

const HKPositionAdjustmentRow* CViewRuvoHKPositionAdjustment::GetRowAt(int nRow) const {
  return HKRangeRowAt(m_shown, m_sortIndex, nRow);
}

std::string CViewRuvoHKPositionAdjustment::GetCellText(int nRow, int nColumn) const {
  const HKPositionAdjustmentRow* row = GetRowAt(nRow);
  return row ? GetHKPositionAdjustmentCellText(*row, nColumn) : std::string();
}

std::string& CViewRuvoHKPositionAdjustment::GetVirtualCellText(std::string& strText, int nRow,
                                                               int nColumn) {
  const HKPositionAdjustmentRow* row = GetRowAt(nRow);
  strText = row ? GetHKPositionAdjustmentCellText(*row, nColumn) : std::string(" ");
  return strText;
}

void CViewRuvoHKPositionAdjustment::OnSortColumn(int nColumn) {
  m_nSortColumn =
      nColumn >= 0 && nColumn < CRuvoHKPositionAdjustmentRec::kColumnCount ? nColumn : -1;
  m_nSecondaryColumn = -1;
}

void CViewRuvoHKPositionAdjustment::OnSortChanged() {
  SortShownRows(m_sortIndex, m_shown, GetHKPositionAdjustmentSortKey, m_nSortColumn,
                m_nSecondaryColumn);
}

BOOL CViewRuvoHKPositionAdjustment::ExportRows() {
  std::vector<int> columns;
  for (const ReportColumnDef& c : kHKAdjustmentColumns) columns.push_back(c.nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}
