#pragma once
// CXTMonthCalCtrl: a one-month calendar. It shows a month's days in a grid of six weeks under a
// title with arrows to the month before and after, limited to an optional range of days. A
// click on a day inside the range (or Return) selects it and tells the parent with WM_NOTIFY
// MCN_SELECT; arrow keys move the selection by a day or a week, Page Up and Page Down by a
// month; Escape sends the parent WM_COMMAND IDCANCEL.

#include "win/Time.h"
#include "win/Wnd.h"

constexpr UINT MCN_SELECT = static_cast<UINT>(-746);

class CXTMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(CXTMonthCalCtrl)

 public:
  CXTMonthCalCtrl();
  ~CXTMonthCalCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Today at 00:00 local time.
  BOOL GetToday(CTime& out) const;
  // Days before lower or after upper cannot be selected; a limit of 0 or less is none.
  BOOL SetRange(const CTime& lower, const CTime& upper);
  // Selects the day (kept inside the range) and shows its month.
  BOOL SetCurSel(const CTime& day);
  BOOL GetCurSel(CTime& out) const;
  // The month shown (year x 100 + month).
  int GetShownMonth() const { return m_nYear * 100 + m_nMonth; }
  void ShowMonth(int year, int month);

  // Geometry of the grid in client coordinates: the cell of a day of the shown month (FALSE when
  // the day is not shown), the day under a point (yyyymmdd, 0 when none), the arrows.
  BOOL GetDayRect(int ymd, RECT* pOut) const;
  int DayAtPoint(CPoint pt) const;
  CRect GetPrevRect() const;
  CRect GetNextRect() const;

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  int Clamp(int ymd) const;
  BOOL InRange(int ymd) const;
  void Select(int ymd, BOOL bNotify);
  void NotifySelect();
  CRect GridRect() const;

  int m_nYear = 1970;
  int m_nMonth = 1;
  int m_nSel = 0;    // yyyymmdd; 0 none
  int m_nLower = 0;  // yyyymmdd; 0 none
  int m_nUpper = 0;
};
