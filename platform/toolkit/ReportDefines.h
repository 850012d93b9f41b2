#pragma once
// The report control's shared vocabulary: notification codes to the parent, the records the
// control hands to items while it draws, clicks and edits, and the ids of the in-place buttons.

#include <string>

#include "win/Geometry.h"
#include "win/Messages.h"
#include "win/ToolTips.h"
#include "win/Types.h"

class CDC;
class CFont;
class CXTPReportColumn;
class CXTPReportControl;
class CXTPReportInplaceButton;
class CXTPReportRecordItem;
class CXTPReportRow;

// "No colour": an item without a colour of its own, a metrics colour not set, a paint manager
// colour without a custom value.
constexpr COLORREF XTP_REPORT_COLOR_DEFAULT = static_cast<COLORREF>(-1);

// ---- WM_NOTIFY codes the control sends its parent (XTP_NM_REPORTRECORDITEM): NM_CLICK,
// NM_DBLCLK and NM_RCLICK (win/Messages.h) and its own ----
// Right click on the header (the column under the mouse, or none).
constexpr UINT XTP_NM_REPORT_HEADER_RCLICK = static_cast<UINT>(-51);
// The focused row or the selection changed.
constexpr UINT XTP_NM_REPORT_SELCHANGED = static_cast<UINT>(-52);
// A check box of an item was toggled by the user.
constexpr UINT XTP_NM_REPORT_CHECKED = static_cast<UINT>(-53);
// A hyperlink of an item was clicked (nHyperlink: its index).
constexpr UINT XTP_NM_REPORT_HYPERLINK = static_cast<UINT>(-54);
// A column was dragged to another place in the header.
constexpr UINT XTP_NM_REPORT_COLUMNORDERCHANGED = static_cast<UINT>(-55);
// The sort order changed: the trading grids send it after a header click, and owners of virtual
// rows sort their data on it (the control itself sorts only its own rows, in Populate).
constexpr UINT XTP_NM_REPORT_SORTORDERCHANGED = static_cast<UINT>(-56);
// An item's value changed through in-place editing.
constexpr UINT XTP_NM_REPORT_VALUECHANGED = static_cast<UINT>(-57);
// An in-place button was pressed (XTP_NM_REPORTINPLACEBUTTON); an answer of 1 cancels it.
constexpr UINT XTP_NM_REPORT_INPLACEBUTTONDOWN = static_cast<UINT>(-58);
// A row of the tree was expanded or collapsed.
constexpr UINT XTP_NM_REPORT_ROWEXPANDED = static_cast<UINT>(-59);
// An item is about to be drawn with these metrics (XTP_NM_REPORTITEMMETRICS, sent only when
// the control's SetNotifyItemMetrics is on): the parent may change them; the selection's colours
// go over them unless the parent answers 1.
constexpr UINT XTP_NM_REPORT_GETITEMMETRICS = static_cast<UINT>(-61);

// ---- In-place buttons of edit options ----
constexpr UINT XTP_ID_REPORT_COMBOBUTTON = 100;   // opens the list of constraints
constexpr UINT XTP_ID_REPORT_EXPANDBUTTON = 101;  // "..." for the owner's own chooser
constexpr UINT XTP_ID_REPORT_SPINBUTTON = 102;    // steps the edited number up and down

// ---- Grid lines ----
enum XTPReportGridStyle {
  xtpReportGridNoLines = 0,
  xtpReportGridSmallDots = 1,
  xtpReportGridSolid = 2,
};

// ---- Glyphs of the paint manager (DrawGlyph) ----
enum XTPReportGlyph {
  xtpReportGlyphUnchecked = 0,
  xtpReportGlyphChecked = 1,
  xtpReportGlyphUncheckedDisabled = 2,
  xtpReportGlyphCheckedDisabled = 3,
  xtpReportGlyphCollapsed = 4,  // a row with children that are hidden (plus)
  xtpReportGlyphExpanded = 5,   // minus
};

// What a notification carries: the row, item and column concerned (any may be null), the
// point in client coordinates and, for hyperlinks, the link's index.
struct XTP_NM_REPORTRECORDITEM {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
  POINT pt;
};

struct XTP_REPORTRECORDITEM_DRAWARGS;
struct XTP_REPORTRECORDITEM_METRICS;
struct XTP_NM_REPORTITEMMETRICS {
  NMHDR hdr;
  XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs;
  XTP_REPORTRECORDITEM_METRICS* pItemMetrics;
};

struct XTP_NM_REPORTINPLACEBUTTON {
  NMHDR hdr;
  CXTPReportInplaceButton* pButton;
  CXTPReportRecordItem* pItem;
};

// An item in its place: the control, row and column it shows in, and its rectangle.
struct XTP_REPORTRECORDITEM_ARGS {
  CXTPReportControl* pControl = nullptr;
  CXTPReportRow* pRow = nullptr;
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = nullptr;
  CRect rcItem;
};

struct XTP_REPORTRECORDITEM_CLICKARGS : XTP_REPORTRECORDITEM_ARGS {
  CPoint ptClient;
};

// One item being drawn. nTextAlign: DrawText alignment flags for the caption (the column's).
struct XTP_REPORTRECORDITEM_DRAWARGS {
  CDC* pDC = nullptr;
  CXTPReportControl* pControl = nullptr;
  CXTPReportRow* pRow = nullptr;
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = nullptr;
  CRect rcItem;
  int nTextAlign = 0;
};

// How an item looks in this paint: the row, record and item fill it in that order before the
// item draws. XTP_REPORT_COLOR_DEFAULT for the back colour means no fill.
struct XTP_REPORTRECORDITEM_METRICS {
  CFont* pFont = nullptr;
  COLORREF clrForeground = XTP_REPORT_COLOR_DEFAULT;
  COLORREF clrBackground = XTP_REPORT_COLOR_DEFAULT;
  std::string strText;
  int nColumnAlignment = 0;
  int nItemIcon = -1;
};

// TOOLINFO, the tool under the mouse that OnToolHitTest fills, is win/ToolTips.h's.
