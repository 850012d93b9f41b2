#pragma once
// The grid of the account report windows: the trading grid with plain rows, columns fitted to the
// client width in the text font, keyboard scrolling by whole rows and pages, and a note to the
// parent after every scroll (QOM_REPORT_SCROLLED) so that it redraws its page text. Its paint
// manager stripes the rows with two colours of the window's layout; its text cells carry a
// palette of text colours and a number, and a cell whose tip is a symbol id ("2330.TW") opens
// that symbol in the report view.

#include <utility>
#include <vector>

#include "qo/report/QotRepPaintMgr.h"
#include "qo/report/QotReportCtrl.h"
#include "toolkit/ReportRecordItem.h"

class CXTPReportRecord;
class CXTPReportRecords;
class CXTPReportRow;
class CXTPReportRows;

// Posted to the grid's parent after the grid scrolled.
constexpr UINT QOM_REPORT_SCROLLED = 1025;

class CAuthMatchReportCtrl : public CQotReportCtrl {
  DECLARE_DYNCREATE(CAuthMatchReportCtrl)

 public:
  CAuthMatchReportCtrl();
  ~CAuthMatchReportCtrl() override;

  void OnDraw(CDC* pDC) override;
  CXTPReportRow* CreateRow() override;

  // Listed columns (item index, minimum width) give up width in order while the contents do not
  // fit.
  virtual void FitColumnsByList(BOOL bDistribute, const std::vector<std::pair<int, int>>& list);
  // The column (item index, minimum width) gives up the width the contents lack.
  virtual void FitColumns(BOOL bDistribute, std::pair<int, int> column);
  using CQotReportCtrl::FitColumns;
  // Removes every record and column and scrolls back to the top.
  void ResetContent() override;
  // Cells measured in the text font, as they are drawn.
  void MeasureItem(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int& nWidth) override;

  BOOL IsVScrollShown() const { return IsVScrollBarVisible(); }
  // The vertical scroll information in rows: the top row, the rows of a page, the last row.
  void GetVScrollInfo(int& nPos, int& nPage, int& nMax);

  // The top row a vertical scroll code leads to from nTop (page rows a page, nLimit the highest).
  static int ScrollTarget(UINT nSBCode, UINT nPos, int nTop, int nPage, int nLimit);

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

 private:
  void NotifyScrolled();
};

class CQozReportPaintManager : public CQotRepPaintMgr {
  DECLARE_DYNCREATE(CQozReportPaintManager)

 public:
  CQozReportPaintManager();
  ~CQozReportPaintManager() override;

  // Even rows (index % 2 == 0) the even colour, odd rows the odd one; -1 the control's back.
  void FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow) override;
  void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                  BOOL bDrawExternal = FALSE) override;

  // Answers the previous pair (even, odd).
  std::pair<COLORREF, COLORREF> SetRowBackColors(COLORREF clrEven, COLORREF clrOdd);
  std::pair<COLORREF, COLORREF> GetRowBackColors() const { return {m_clrEvenRow, m_clrOddRow}; }
  // The back colour FillRow chose last.
  COLORREF GetItemBackColor() const { return m_clrItemBack; }

 private:
  COLORREF m_clrEvenRow = 0;
  COLORREF m_clrOddRow = 0;
  COLORREF m_clrItemBack = 0;
};

class CAuthMatchReportRecordItemText : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CAuthMatchReportRecordItemText)

 public:
  explicit CAuthMatchReportRecordItemText(const std::string& strText = std::string(),
                                          double dValue = 0);

  void SetPaletteIndex(int nIndex) { m_nPaletteIndex = nIndex; }
  int GetPaletteIndex() const { return m_nPaletteIndex; }
  // The text colour of the current palette index (the palette grows with 0 entries).
  void SetPaletteTextColor(COLORREF clr);
  const std::vector<COLORREF>& GetPaletteTextColors() const { return m_paletteColors; }
  double GetDoubleValue() const { return m_dValue; }
  void SetDoubleValue(double dValue) { m_dValue = dValue; }
  // A tip with a "." is a symbol id.
  bool IsSymbolLink() const;

  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = nullptr) override;
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 private:
  int32_t m_nPaletteIndex = 0;
  std::vector<COLORREF> m_paletteColors{0, 0};
  double m_dValue;
};

// Walks a grid's records in display order: one step per top-level row; a grid without rows
// walks its record list.
class CReportRecordIterator {
 public:
  static CReportRecordIterator Begin(CXTPReportControl* pControl);
  static CReportRecordIterator End(CXTPReportControl* pControl);

  bool IsValid() const;
  void Next();
  CXTPReportRecord* GetRecord() const;

 private:
  explicit CReportRecordIterator(CXTPReportControl* pControl);

  CXTPReportRows* m_pRows = nullptr;
  CXTPReportRow* m_pRow = nullptr;  // top-level
  CXTPReportRecords* m_pRecords = nullptr;
  int m_nRecord = -1;
};
