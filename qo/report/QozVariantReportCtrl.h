#pragma once
// The trading grid with cells that stack several values: a variant cell owns a list of ordinary
// cells (its sub-items), each with a height, and draws them one under the other; the grid's rows
// grow to fit them and its column fitting measures each of them.

#include <memory>
#include <vector>

#include "qo/report/QotReportCtrl.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

class CQozReportRecordItemVariant : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CQozReportRecordItemVariant)

 public:
  CQozReportRecordItemVariant();
  ~CQozReportRecordItemVariant() override;

  // Takes the sub-item over; a height of 0 or less is an equal share of the cell. The item.
  CXTPReportRecordItem* AddSubItem(CXTPReportRecordItem* pItem, int nHeight);
  // Null outside 0 .. count - 1.
  CXTPReportRecordItem* GetSubItem(int nIndex) const;
  // The index must be valid.
  int GetSubItemHeight(int nIndex) const;
  int GetSubItemCount() const { return m_pSubItems->GetItemCount(); }
  CXTPReportRecord* GetSubItems() const { return m_pSubItems.get(); }

  // The band of each sub-item, from the top of the cell down.
  static std::vector<CRect> LayoutBands(const CRect& rcCell, const std::vector<int>& heights);

  // Draws each sub-item's caption in its band; no caption of its own.
  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  // Stacked values have no order: -1, except against a variant cell of fewer than 2 sub-items,
  // which compares as the toolkit compares.
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

 private:
  std::unique_ptr<CXTPReportRecord> m_pSubItems;
  std::vector<int> m_heights;
};

// The row of the variant grid: tall enough for the stacked captions of its variant cells.
class CQozVariantReportRow : public CXTPReportRow {
 public:
  int GetHeight(CDC* pDC, int nWidth) override;
};

class CQozVariantReportCtrl : public CQotReportCtrl {
  DECLARE_DYNCREATE(CQozVariantReportCtrl)

 public:
  CXTPReportRow* CreateRow() override;
  // Each sub-item's caption (as a number text) of a variant cell, or the cell's own; no extra
  // room for combo buttons.
  void MeasureItem(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int& nWidth) override;
};
