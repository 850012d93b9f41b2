#pragma once
// The parts the product list draws with: the cell of its three grids, its alert button and the
// paint manager of its statistics grid.

#include <cstddef>
#include <string>

#include "toolkit/Button.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Geometry.h"

class CRecentProducts;

// The trading scheme's caption colour (GetColor), beside the rising and falling colours.
inline constexpr int kQtCaptionColour = 48;

// A cell: its own text, a gradient background unless plain, and an emphasised (larger, light)
// font and a colour of the trading scheme when its flags say so.
class CCustomRecordItem3 : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CCustomRecordItem3)

 public:
  // Colour choices.
  enum : int { kRising = 0, kFalling = 1, kCaption = 2, kKeep = 3 };

  CCustomRecordItem3() = default;
  explicit CCustomRecordItem3(const std::string& text) : m_strText(text) {}

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  // Kept as the item's font (the caller's; it outlives the item).
  void SetFont(CFont* pFont) { CXTPReportRecordItem::SetFont(pFont); }

  void SetText(const std::string& text) { m_strText = text; }
  const std::string& GetText() const { return m_strText; }
  const CRect& GetItemRect() const { return m_rcItem; }

  int m_nPlain = 0;     // 0: gradient background
  int m_nEmphasis = 0;  // the larger font
  int m_nColour = 0;    // the text colour follows m_nColourChoice
  int m_nColourChoice = kKeep;

  // The text colour of a choice; the current colour for any other value.
  static COLORREF ChoiceColour(int nChoice, COLORREF current);
  // The font height of a flagged cell: 5 larger with emphasis, 10 otherwise (LOGFONT heights).
  static LONG FlaggedFontHeight(LONG height, int nEmphasis) {
    return height - (nEmphasis ? 5 : 10);
  }

 private:
  std::string m_strText;
  CRect m_rcItem;
};

// A push button whose caption takes a colour of its own (-1: the paint manager's).
class CCustomButton3 : public CXTButton {
  DECLARE_DYNAMIC(CCustomButton3)

 public:
  CCustomButton3() = default;
  // Kept, and given to the caption of the button's window when it has one.
  void SetColorText(COLORREF clr);
  COLORREF GetColorText() const { return m_clrText; }
  // The caption's colour: the stored one, or the paint-manager colour's custom value for -1.
  COLORREF GetCaptionColour() const;

 private:
  CXTPPaintManagerColor m_clrFace;
  COLORREF m_clrText = static_cast<COLORREF>(-1);
};

// Rows as tall as the largest font of their visible cells plus 5 (and 1 for grid lines); the
// header height is the one the toolkit's rows take, the unit of the list's buttons.
class CQTPaintMgr : public CXTPReportPaintManager {
  DECLARE_DYNCREATE(CQTPaintMgr)

 public:
  int GetRowHeight(CDC* pDC, CXTPReportRow* pRow) override;
  int GetHeaderHeight() override;
};

// Captions the product buttons (nButtons from pButtons) with the recent products' names as the
// trading pool knows them; a key the pool did not hold is let go again, and the naming stops at
// the first product it does not know.
void NameProductButtons(const CRecentProducts& recent, CXTButton* pButtons, size_t nButtons);
