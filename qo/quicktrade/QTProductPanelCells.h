#pragma once
// The parts the first-generation product panel draws with: its statistics and caption cells,
// the value cells and header of its quote grid, the grids' paint manager with a fixed row
// height, its alert button and its bold lock check box.

#include <string>

#include "qo/quicktrade/QTProductListCells.h"
#include "toolkit/Button.h"
#include "toolkit/ReportHeader.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Geometry.h"

// A statistics or caption cell: as the third generation's, but its font comes from the font
// selected before the cell draws (12 larger, 8 with emphasis) and the grid's fonts stay.
class CCustomRecordItem : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CCustomRecordItem)

 public:
  CCustomRecordItem() = default;
  explicit CCustomRecordItem(const std::string& text) : m_strText(text) {}

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  std::string GetCaption(CXTPReportColumn*) override { return m_strText; }
  // The grid's per-cell fonts stay those of the row metrics.
  void SetFont(CFont*) {}

  void SetText(const std::string& text) { m_strText = text; }
  static LONG FlaggedFontHeight(LONG height, int nEmphasis) {
    return height + (nEmphasis ? 8 : 12);
  }

  int m_nPlain = 0;
  int m_nEmphasis = 0;
  int m_nColour = 0;
  int m_nColourChoice = CCustomRecordItem3::kKeep;

 private:
  std::string m_strText;
  CRect m_rcItem;
};

// A quote value: drawn by the mode of its row (0 to 5) and the direction of the price.
class CCustomDataItem : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CCustomDataItem)

 public:
  enum : int { kFlat = 0, kRising = 1, kFalling = 2 };
  CCustomDataItem() = default;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  std::string GetCaption(CXTPReportColumn*) override { return m_strText; }

  // How a mode and direction draw: the text's colour (keepColour: the current one), the box
  // filled behind the text (CLR_INVALID: none) and the triangle before it (0 none, 1 up,
  // 2 down). No text at all for a mode outside 0 to 5.
  struct Look {
    bool text = true;
    bool keepColour = false;
    COLORREF colour = 0;
    COLORREF box = CLR_INVALID;
    int triangle = 0;
  };
  static Look LookOf(int nMode, int nDirection, COLORREF rising, COLORREF falling);
  // The direction of a change value: 0 also for a missing one.
  static int DirectionOf(int32_t change);
  const CRect& GetItemRect() const { return m_rcItem; }

  std::string m_strText = "--";
  int m_nMode = 0;
  int m_nDirection = kFlat;
  COLORREF m_clrRising = 0;
  COLORREF m_clrFalling = 0;
  int m_nLargeFont = 0;

 private:
  CRect m_rcItem;
  CFont m_fontLarge;
};

// The quote grid's header: the toolkit's, under a gradient, with the symbol's name centred.
class CCustomHeader : public CXTPReportHeader {
  DECLARE_DYNAMIC(CCustomHeader)

 public:
  CCustomHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns,
                const std::string& caption);
  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;
  const std::string& GetCaption() const { return m_strCaption; }

 private:
  std::string m_strCaption;
};

// Rows of one fixed height: the panel's layout makes the rows fill their grid.
class CCustomPaintMgr : public CXTPReportPaintManager {
  DECLARE_DYNCREATE(CCustomPaintMgr)

 public:
  int GetRowHeight(CDC*, CXTPReportRow*) override { return m_nRowHeight; }
  int m_nRowHeight = 0;
};

// The first generation's alert button: the same as the third's.
class CCustomButton : public CCustomButton3 {
  DECLARE_DYNAMIC(CCustomButton)
};

// A push button whose font takes styles of its own: set flags (1 bold, 2 italic, 4 underline,
// 8 strike-out), clear flags (1 normal weight, 2 no italic, 4 no underline, 8 no strike-out)
// and a height (0 keeps it).
class CFontStyleButton : public CButton {
 public:
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Copies the font and, with a window, applies the styles to it.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  // The LOGFONT the styles make of a font's.
  LOGFONT StyledFont(LOGFONT lf) const;

  int m_nSetFlags = 0;
  int m_nClearFlags = 0;
  int m_nHeight = 0;

 protected:
  void ApplyStyle(BOOL bRedraw);
  CFont m_font;
};

// The panel's lock check box: bold, 13 high, in the button colours, on the panel's background.
class CColorCheckButton : public CFontStyleButton {
 public:
  CColorCheckButton();
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  COLORREF m_clrText;
  COLORREF m_clrBack;
};
