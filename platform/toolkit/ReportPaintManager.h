#pragma once
// How the report control looks: its colours, fonts and sizes, and the drawing of rows, grid
// lines, header columns, footer, group-by box, item captions (with hyperlinks), check boxes,
// tree glyphs and sort triangles, all with CDC.
//
// Sizes (device pixels, H = the cell height of a font): a row is H(text) + 4 high, the header
// and the footer H(caption) + 8, the group-by box H(caption) + 22; glyphs are 13 x 13 unless set;
// a tree level indents by m_nTreeIndent. A paint manager is shared by reference count: whoever
// installs one in a control hands the control a reference (InternalAddRef for each holder).

#include <string>

#include "toolkit/ReportDefines.h"
#include "win/CmdTarget.h"
#include "win/Gdi.h"
#include "win/Geometry.h"

class CDC;
class CXTPReportColumn;
class CXTPReportControl;
class CXTPReportHeader;
class CXTPReportHyperlink;
class CXTPReportInplaceButton;
class CXTPReportRow;

// A colour with a standard value (from the system colours) and an optional custom value that
// wins while set (XTP_REPORT_COLOR_DEFAULT: none).
class CXTPPaintManagerColor {
 public:
  CXTPPaintManagerColor() = default;
  explicit CXTPPaintManagerColor(COLORREF clrStandard) : m_clrStandard(clrStandard) {}

  operator COLORREF() const { return GetColor(); }
  COLORREF GetColor() const { return IsCustomValue() ? m_clrCustom : m_clrStandard; }
  COLORREF GetStandardColor() const { return m_clrStandard; }
  void SetStandardValue(COLORREF clr) { m_clrStandard = clr; }
  void SetCustomValue(COLORREF clr) { m_clrCustom = clr; }
  BOOL IsCustomValue() const { return m_clrCustom != XTP_REPORT_COLOR_DEFAULT; }
  // Both at once: the standard value becomes clr and no custom value is left.
  void SetDefaultValue(COLORREF clr) {
    m_clrStandard = clr;
    m_clrCustom = XTP_REPORT_COLOR_DEFAULT;
  }

 private:
  COLORREF m_clrStandard = 0;
  COLORREF m_clrCustom = XTP_REPORT_COLOR_DEFAULT;
};

class CXTPReportPaintManager : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPReportPaintManager)

 public:
  CXTPReportPaintManager();
  ~CXTPReportPaintManager() override;
  CXTPReportPaintManager(const CXTPReportPaintManager&) = delete;
  CXTPReportPaintManager& operator=(const CXTPReportPaintManager&) = delete;

  // ---- Sharing ----
  void InternalAddRef() { ++m_nRefCount; }
  // Deletes the manager when the last reference goes.
  void InternalRelease();
  int GetRefCount() const { return m_nRefCount; }

  // Standard colours again from the system colours (custom values stay).
  virtual void RefreshMetrics();
  // The control being laid out or drawn now (a manager may be shared by several).
  CXTPReportControl* GetControl() const { return m_pControl; }
  void SetControl(CXTPReportControl* pControl) { m_pControl = pControl; }

  // ---- Fonts ----
  void SetTextFont(const LOGFONT& lf);
  void SetCaptionFont(const LOGFONT& lf);
  CFont* GetTextFont() { return &m_fontText; }
  CFont* GetBoldTextFont() { return &m_fontBoldText; }
  CFont* GetCaptionFont() { return &m_fontCaption; }
  const LOGFONT& GetTextLogFont() const { return m_lfText; }
  const LOGFONT& GetCaptionLogFont() const { return m_lfCaption; }
  // Cell heights of the two fonts.
  int GetTextFontHeight() const { return m_nTextHeight; }
  int GetCaptionFontHeight() const { return m_nCaptionHeight; }

  // ---- Sizes ----
  virtual int GetRowHeight(CDC* pDC, CXTPReportRow* pRow);
  virtual int GetHeaderHeight();
  virtual int GetFooterHeight();
  virtual int GetGroupByHeight();
  CSize GetGlyphSize() const { return m_szGlyph; }
  void SetGlyphSize(CSize sz) { m_szGlyph = sz; }

  // ---- Rows ----
  // The row's background (the selection, or nothing).
  virtual void FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow);
  // One grid line along the right (bVertical) or bottom edge of rc.
  virtual void DrawGrid(CDC* pDC, BOOL bVertical, CRect rc);
  // The focus frame of the focused row.
  virtual void DrawFocusedRow(CDC* pDC, CRect rcRow);
  // The text shown when there are no rows.
  virtual void DrawNoItems(CDC* pDC, CRect rcReport);

  // ---- Items ----
  virtual void DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                               XTP_REPORTRECORDITEM_METRICS* pMetrics);
  // One line of an item's text; nCharCounter is the line's first byte in the whole caption and
  // nHyperlinkCounter the first link not yet drawn (both move on).
  virtual void DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, const std::string& strText,
                            CRect rcItem, UINT nFlag, int& nCharCounter, int& nHyperlinkCounter);
  // A plain run of text from *pnCurrDrawPos on (moved past it).
  virtual void DrawString(int* pnCurrDrawPos, CDC* pDC, const std::string& strDraw, CRect rcDraw,
                          UINT nFormat);
  // A link run, in the link colour and underlined; its rectangle is kept in the link.
  virtual void DrawLink(int* pnCurrDrawPos, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                        CXTPReportHyperlink* pHyperlink, const std::string& strText, CRect rcLink,
                        UINT nFlag);
  // Glyph nGlyph (XTPReportGlyph) centred vertically at rcGlyph's left edge; answers its size.
  virtual CSize DrawGlyph(CDC* pDC, CRect rcGlyph, int nGlyph);
  // The expand glyph of a row with children, at rcBitmap's left edge; answers its size.
  virtual CSize DrawCollapsedBitmap(CDC* pDC, const CXTPReportRow* pRow, CRect& rcBitmap);
  // The dotted lines of the tree in front of a child row's tree item.
  virtual void DrawTreeStructure(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                 XTP_REPORTRECORDITEM_METRICS* pMetrics, CRect rcItem,
                                 CSize sizeGlyph);
  // A line of cx pixels from (x, y) to the right in clr (one pixel high).
  virtual void DrawHorizontalLine(CDC* pDC, int x, int y, int cx, COLORREF clr);
  // An item's icon: the control has no images, so nothing is drawn.
  virtual void DrawItemBitmap(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem, int nImage);

  // ---- Header, footer, group-by box ----
  virtual void FillHeaderControl(CDC* pDC, CRect rcHeader);
  // One column's header cell; bDrawExternal: the image of a column being dragged.
  virtual void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader,
                          CRect rcColumn, BOOL bDrawExternal = FALSE);
  virtual void FillFooter(CDC* pDC, CRect rcFooter);
  virtual void DrawColumnFooter(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader,
                                CRect rcColumn);
  virtual void FillGroupByControl(CDC* pDC, CRect rcGroupBy);
  // A sort triangle pointing up (ascending) or down, centred in rcTriangle.
  virtual void DrawTriangle(CDC* pDC, CRect rcTriangle, BOOL bToDown);
  // The marker of a column drop position: at x, over the header rectangle.
  virtual void DrawDropMarker(CDC* pDC, int x, CRect rcHeader);

  // ---- In-place buttons ----
  virtual void DrawInplaceButton(CDC* pDC, CXTPReportInplaceButton* pButton, CRect rcButton);

  // ---- Colours ----
  CXTPPaintManagerColor m_clrControlBack;
  CXTPPaintManagerColor m_clrWindowText;
  CXTPPaintManagerColor m_clrHighlight;
  CXTPPaintManagerColor m_clrHighlightText;
  CXTPPaintManagerColor m_clrSelectedRow;  // selection while the control has no focus
  CXTPPaintManagerColor m_clrSelectedRowText;
  CXTPPaintManagerColor m_clrHeaderControl;
  CXTPPaintManagerColor m_clrCaptionText;
  CXTPPaintManagerColor m_clrControlDark;
  CXTPPaintManagerColor m_clrControlLightLight;
  CXTPPaintManagerColor m_clrGridLine;
  CXTPPaintManagerColor m_clrGroupRowText;
  CXTPPaintManagerColor m_clrGroupShadeBack;
  CXTPPaintManagerColor m_clrGroupBoxBack;
  CXTPPaintManagerColor m_clrIndentControl;
  CXTPPaintManagerColor m_clrItemShade;  // the sorted column's fill with m_bShadeSortColumn
  CXTPPaintManagerColor m_clrHyper;
  CXTPPaintManagerColor m_clrHyperHover;
  CXTPPaintManagerColor m_clrBtnFace;
  CXTPPaintManagerColor m_clrBtnText;
  CXTPPaintManagerColor m_clrDisabledText;
  CXTPPaintManagerColor m_clrConnector;  // tree lines
  CXTPPaintManagerColor m_clrFooterText;
  // The drop marker.
  COLORREF m_clrHotDivider = RGB(0, 0, 128);

  // ---- Switches ----
  int m_nVerticalGridStyle = xtpReportGridSolid;
  int m_nHorizontalGridStyle = xtpReportGridSolid;
  BOOL m_bShadeSortColumn = TRUE;
  // The selection shows only while the control has the focus.
  BOOL m_bHideSelection = FALSE;
  // Header captions are centred whatever the column's alignment.
  BOOL m_bHeaderContentCentered = FALSE;
  // A header keeps room for the sort triangle after its caption.
  BOOL m_bHeaderTriangleRoom = FALSE;
  int m_nTreeIndent = 16;
  // Room kept for the sort triangle in a header cell.
  int m_nTriangleRoom = 17;

  // ---- Texts ----
  std::string m_strNoItems;
  std::string m_strNoGroupBy;

 protected:
  void CreateFonts();

  int m_nRefCount = 1;
  CXTPReportControl* m_pControl = nullptr;  // not owned
  LOGFONT m_lfText{};
  LOGFONT m_lfCaption{};
  CFont m_fontText;
  CFont m_fontBoldText;
  CFont m_fontCaption;
  int m_nTextHeight = 0;
  int m_nCaptionHeight = 0;
  CSize m_szGlyph{13, 13};
};
