#pragma once
// The header strip of the effect pane: a menu button (the range presets), a title, and a
// read-only box that shows the date range "yyyy/mm/dd - yyyy/mm/dd". The box also works out
// where a preset range (one month back ... five years back, or the start of the year) starts.

#include <memory>
#include <string>

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Time.h"
#include "win/Wnd.h"

class CDC;
class CQOIconButton;

// One date of a range.
struct RangeDate {
  int nYear = 0;
  int nMonth = 0;
  int nDay = 0;
  bool operator==(const RangeDate&) const = default;
};

class CDateRangeBox : public CEdit {
 public:
  static constexpr char kDateFormat[] = "%04d/%02d/%02d";
  static constexpr char kRangeFormat[] = "%s - %s";

  CDateRangeBox() = default;

  // The range of preset nPeriod ending at the date: 1, 2, 3 and 6 months back (1 to 4), the
  // start of the year (5), 1 to 5 years back (6 to 10). Nothing for another period or a month
  // or day out of range.
  void SetPeriod(int nPeriod, int nYear, int nMonth, int nDay);
  // Stores both local dates and shows them.
  void SetDates(CTime from, CTime to);
  // The box as it shows on screen, into another DC (printing).
  void Draw(CDC* pDC);
  RangeDate GetStart() const { return m_start; }
  RangeDate GetEnd() const { return m_end; }

  // The start of the preset range; FALSE when the period or the date is not one.
  static BOOL ComputePeriodStart(int nPeriod, const RangeDate& end, RangeDate* pStart);
  static BOOL IsLeapYear(int nYear);
  static std::string FormatRange(const RangeDate& from, const RangeDate& to);

 protected:
  // The box is not edited and takes no focus from the mouse.
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  void Show(const RangeDate& from, const RangeDate& to);

  RangeDate m_start;
  RangeDate m_end;
};

class CEffectDateHeader : public CWnd {
 public:
  static constexpr UINT kMenuButtonId = 60036;
  static constexpr UINT kDateBoxId = 60065;
  static constexpr UINT kButtonBitmap = 57;
  static constexpr int kButtonFrames = 10;
  static constexpr int kButtonSize = 16;
  static constexpr COLORREF kButtonMask = 0xC0C0C0;
  static constexpr UINT kRangeMenu = 60025;
  static constexpr UINT kTitleText = 60037;
  static constexpr int kBoxFontHeight = 14;
  static constexpr int kTitleFontHeight = 16;
  static constexpr int kSlotBackground = 20;
  static constexpr int kSlotTitle = 378;

  CEffectDateHeader();
  ~CEffectDateHeader() override;

  void SetPeriod(int nPeriod, int nYear, int nMonth, int nDay);
  void SetRange(CTime from, CTime to);
  // The header as on screen into a DC, the button and the box at their places times nScale.
  void Print(CDC* pDC, int nScale);

  CDateRangeBox* GetDateBox() const { return m_pDateBox.get(); }
  CQOIconButton* GetMenuButton() const { return m_pMenuButton.get(); }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetDateRect() const { return m_rcDate; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintHeader(CDC* pDC, const CRect& rc);
  // The range menu at the button, its commands to the main frame.
  void ShowRangeMenu();

  std::unique_ptr<CQOIconButton> m_pMenuButton;
  CRect m_rcTitle;
  CRect m_rcDate;
  std::unique_ptr<CDateRangeBox> m_pDateBox;
  CFont m_boxFont;
  CFont m_titleFont;
};
