#pragma once
// What the report view tests share: an answer's records as the proxy hands them out, and a
// report view with a title, a grid place and plain columns whose derived answers the test sets.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewTitleReport.h"

// The typed records of an answer.
template <class Record>
class CFakeRecords : public ITSResultRecords {
 public:
  explicit CFakeRecords(std::vector<Record> records) : m_records(std::move(records)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return static_cast<int>(m_records.size()); }
  const void* GetRecord(int index) override {
    return index >= 0 && index < GetCount() ? &m_records[static_cast<size_t>(index)] : nullptr;
  }
  int GetRecordSize() override { return static_cast<int>(sizeof(Record)); }
  int MergeRecord(const void*, BOOL*) override { return -1; }
  int GetSkippedCount() override { return 0; }

 private:
  std::atomic<ULONG> m_refs{1};
  std::vector<Record> m_records;
};

// A report view with the title controls, the grid under them (control 665 as its form holds
// it) and n plain columns at item indexes 0 ... n - 1.
class CTestReportView : public CViewTitleReport {
 public:
  explicit CTestReportView(int columns = 4, bool place = true)
      : CViewTitleReport(400), m_nColumns(columns), m_bPlace(place) {}

  std::function<BOOL(int, int)> isLink;
  std::function<int(int, int)> buttonState;  // (column, action index)
  std::function<bool(COrder*)> afterRowQuote;
  std::function<std::string(int, int)> virtualText;
  std::function<BOOL(int)> textColumn;

  BOOL IsLinkCell(int nColumn, int nRow) override { return isLink ? isLink(nColumn, nRow) : FALSE; }
  int GetButtonState(int nColumn, int nAction, QuickButtonAction*, int) override {
    return buttonState ? buttonState(nColumn, nAction) : -1;
  }
  bool AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord, CStockKey* pKey) override {
    return afterRowQuote ? afterRowQuote(pOrder)
                         : CViewTitleReport::AfterRowQuote(pOrder, pRecord, pKey);
  }
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override {
    if (!virtualText) return CViewTitleReport::GetVirtualCellText(strText, nRow, nColumn);
    strText = virtualText(nRow, nColumn);
    return strText;
  }
  BOOL IsTextColumn(int nColumn) override { return textColumn ? textColumn(nColumn) : FALSE; }
  using CViewTitleBase::GetTitleBottom;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
    if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT, 0)) return -1;
    if (m_bPlace) CreateGridPlace(GetTitleBottom());
    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < m_nColumns; ++i)
      defs.push_back({RUNTIME_CLASS(CQotReportCol), i, 0, 100, -1, 1, 0, 0, 1, 1});
    return BuildReportColumns(m_pGrid.get(), defs.data(), m_nColumns) ? 0 : -1;
  }

 private:
  int m_nColumns;
  bool m_bPlace;
};
