#pragma once
// The paint manager of the trading grids: gradient headers with separators, centred header
// captions with room for the sort triangle, no focus frame, captions inset by 2 pixels, and six
// colours of its own. One is shared by every grid (GetSharedReportPaintMgr); the quick-trade
// ladders derive their own from it.

#include <string>
#include <utility>

#include "toolkit/ReportPaintManager.h"

class CQotRepPaintMgr : public CXTPReportPaintManager {
  DECLARE_DYNCREATE(CQotRepPaintMgr)

 public:
  CQotRepPaintMgr();
  ~CQotRepPaintMgr() override;

  // ---- The toolkit's drawing, replaced ----
  // The toolkit's height, times the depth of a tree header's column tree.
  int GetHeaderHeight() override;
  void FillHeaderControl(CDC* pDC, CRect rcHeader) override;
  void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                  BOOL bDrawExternal = FALSE) override;
  // No focus frame.
  void DrawFocusedRow(CDC* pDC, CRect rcRow) override;
  void DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                       XTP_REPORTRECORDITEM_METRICS* pMetrics) override;
  void DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const std::string& strText,
                    CRect rcItem, UINT nFlag, int& nCharCounter, int& nHyperlinkCounter) override;

  // A header cell outside a column: the header gradient, a separator at the right and at the
  // bottom, the text centred when it fits.
  virtual void DrawHeaderCell(CDC* pDC, CRect rc, const std::string& strText);

  // ---- Colour setters (each answers the previous values) ----
  std::pair<COLORREF, COLORREF> SetHeaderColors(COLORREF clrTop, COLORREF clrBottom);
  std::pair<COLORREF, COLORREF> SetHeaderPressedColors(COLORREF clrTop, COLORREF clrBottom);
  COLORREF SetHeaderLineColor(COLORREF clr);
  COLORREF SetHeaderSeparatorColor(COLORREF clr);

  COLORREF GetHeaderTopColor() const { return m_clrHeaderTop; }
  COLORREF GetHeaderBottomColor() const { return m_clrHeaderBottom; }
  COLORREF GetHeaderLineColor() const { return m_clrHeaderLine; }
  COLORREF GetHeaderSeparatorColor() const { return m_clrHeaderSeparator; }

  // Drops the custom values of the toolkit's colours, so a colour a record set for one paint
  // lasts for that paint only.
  void ClearCustomColors();

 protected:
  void FillGradient(CDC* pDC, const CRect& rc, COLORREF clrTop, COLORREF clrBottom);

  COLORREF m_clrHeaderTop;
  COLORREF m_clrHeaderBottom;
  COLORREF m_clrPressedTop;
  COLORREF m_clrPressedBottom;
  COLORREF m_clrHeaderLine;
  COLORREF m_clrHeaderSeparator;
};

// The one paint manager of the trading grids, made on first use. Every call adds a reference
// that the caller gives back (installing it in a grid hands the grid that reference); the text
// and caption fonts are set to their face at a height of 16 pixels on every call.
CQotRepPaintMgr* GetSharedReportPaintMgr();
