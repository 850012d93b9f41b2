// The month calendar: geometry, painting and input.

#include "toolkit/MonthCalCtrl.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MessageBox.h"
#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CXTMonthCalCtrl, CWnd)

namespace {

constexpr int kCalTitleHeight = 22;
constexpr int kCalWeekdayHeight = 18;
// A 31-day month that begins on a Saturday fills cells 6 to 36, which reaches into the sixth row.
constexpr int kCalWeeks = 6;
constexpr int kCalArrowWidth = 24;
// Sunday comes first, in step with the column that GetDayRect computes.
const char* const kCalWeekdayNames[7] = {"日", "一", "二", "三", "四", "五", "六"};

// Packs a day as yyyymmdd: 5 March 2024 gives 20240305. Such numbers sort like the dates, so
// limits are compared directly. Times of 0 or less give 0, which means no day throughout the
// class.
int CalYmdOf(const CTime& t) {
  if (t.GetTime() <= 0) return 0;
  return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay();
}
CTime CalTimeOf(int ymd) { return CTime(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0); }
// The month must be 1 to 12, as it indexes the table.
int CalDaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}
// The day n days after ymd (n may be negative).
int CalAddDays(int ymd, int n) {
  // On a 25-hour day, midnight plus 24 hours is still 23:00 of the same day; the two extra hours
  // reach 01:00 of the next.
  const CTime t = CalTimeOf(ymd) + CTimeSpan(n, 2, 0, 0);  // 2 h guards a daylight-saving day
  return CalYmdOf(t);
}
// The day is cut to the length of the target month: 20240131 plus 1 gives 20240229. Months carry
// into the year: 20240115 minus 1 makes month 0, which becomes 20231215.
int CalAddMonths(int ymd, int n) {
  int y = ymd / 10000, m = ymd / 100 % 100 + n;
  while (m < 1) m += 12, --y;
  while (m > 12) m -= 12, ++y;
  const int d = std::min(ymd % 100, CalDaysInMonth(y, m));
  return y * 10000 + m * 100 + d;
}

}  // namespace

CXTMonthCalCtrl::CXTMonthCalCtrl() {
  const CTime now = CTime::GetCurrentTime();
  m_nYear = now.GetYear();
  m_nMonth = now.GetMonth();
}
CXTMonthCalCtrl::~CXTMonthCalCtrl() = default;

BOOL CXTMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, "", dwStyle | WS_CHILD | WS_TABSTOP, rect, pParentWnd, nID);
}

BOOL CXTMonthCalCtrl::GetToday(CTime& out) const {
  const CTime now = CTime::GetCurrentTime();
  out = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
  return TRUE;
}

BOOL CXTMonthCalCtrl::SetRange(const CTime& lower, const CTime& upper) {
  m_nLower = CalYmdOf(lower);
  m_nUpper = CalYmdOf(upper);
  // An existing selection moves to the nearer limit without telling the parent and without
  // changing the month shown.
  if (m_nSel) m_nSel = Clamp(m_nSel);
  if (GetSafeHwnd()) Invalidate();
  return TRUE;
}

BOOL CXTMonthCalCtrl::SetCurSel(const CTime& day) {
  const int ymd = CalYmdOf(day);
  if (!ymd) return FALSE;
  Select(Clamp(ymd), FALSE);
  return TRUE;
}

BOOL CXTMonthCalCtrl::GetCurSel(CTime& out) const {
  // With no selection, out keeps its value.
  if (!m_nSel) return FALSE;
  out = CalTimeOf(m_nSel);
  return TRUE;
}

void CXTMonthCalCtrl::ShowMonth(int year, int month) {
  m_nYear = year;
  m_nMonth = month;
  if (GetSafeHwnd()) Invalidate();
}

// A limit of 0 is ignored. With a lower limit of 20240310, 20240305 becomes 20240310 and later
// days pass unchanged.
int CXTMonthCalCtrl::Clamp(int ymd) const {
  if (m_nLower > 0 && ymd < m_nLower) return m_nLower;
  if (m_nUpper > 0 && ymd > m_nUpper) return m_nUpper;
  return ymd;
}

BOOL CXTMonthCalCtrl::InRange(int ymd) const { return Clamp(ymd) == ymd; }

// Does not check the range itself: callers pass a day that went through Clamp or passed InRange.
// The notification comes last, so a parent that calls GetCurSel in its handler reads the new day.
void CXTMonthCalCtrl::Select(int ymd, BOOL bNotify) {
  m_nSel = ymd;
  ShowMonth(ymd / 10000, ymd / 100 % 100);
  if (bNotify) NotifySelect();
}

void CXTMonthCalCtrl::NotifySelect() {
  CWnd* parent = GetParent();
  if (!parent) return;
  // The header can be a local because SendMessage waits for the parent to finish with it.
  NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), MCN_SELECT};
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(&hdr));
}

CRect CXTMonthCalCtrl::GridRect() const {
  CRect rc;
  GetClientRect(&rc);
  rc.top += kCalTitleHeight + kCalWeekdayHeight;
  return rc;
}

CRect CXTMonthCalCtrl::GetPrevRect() const { return CRect(0, 0, kCalArrowWidth, kCalTitleHeight); }

CRect CXTMonthCalCtrl::GetNextRect() const {
  CRect rc;
  GetClientRect(&rc);
  return CRect(rc.right - kCalArrowWidth, 0, rc.right, kCalTitleHeight);
}

BOOL CXTMonthCalCtrl::GetDayRect(int ymd, RECT* pOut) const {
  if (ymd / 10000 != m_nYear || ymd / 100 % 100 != m_nMonth) return FALSE;
  const int day = ymd % 100;
  if (day < 1 || day > CalDaysInMonth(m_nYear, m_nMonth)) return FALSE;
  // GetDayOfWeek counts from 1 for Sunday. 1 March 2024 is a Friday, so first is 5; the 10th is
  // cell 14, which is column 0 of row 2.
  const int first = CalTimeOf(m_nYear * 10000 + m_nMonth * 100 + 1).GetDayOfWeek() - 1;  // 0 Sunday
  const int cell = first + day - 1;
  const CRect grid = GridRect();
  // Whole-number division leaves a strip at the right and bottom: a width of 200 gives cells of 28
  // and 4 spare pixels that belong to no day.
  const int w = grid.Width() / 7, h = grid.Height() / kCalWeeks;
  const int col = cell % 7, row = cell / 7;
  *pOut = CRect(grid.left + col * w, grid.top + row * h, grid.left + (col + 1) * w,
                grid.top + (row + 1) * h);
  return TRUE;
}

// Tests the same rectangles that OnPaint draws, so a hit always matches the visible cell.
int CXTMonthCalCtrl::DayAtPoint(CPoint pt) const {
  const int days = CalDaysInMonth(m_nYear, m_nMonth);
  for (int d = 1; d <= days; ++d) {
    CRect rc;
    const int ymd = m_nYear * 10000 + m_nMonth * 100 + d;
    if (GetDayRect(ymd, &rc) && rc.PtInRect(pt)) return ymd;
  }
  return 0;
}

void CXTMonthCalCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  CRect title(rc.left, rc.top, rc.right, rc.top + kCalTitleHeight);
  dc.FillSolidRect(&title, RGB(225, 230, 240));
  dc.SetTextColor(RGB(0, 0, 0));
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d", m_nYear, m_nMonth);
  dc.DrawText(text, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  CRect prev = GetPrevRect(), next = GetNextRect();
  dc.DrawText("<", &prev, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.DrawText(">", &next, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const CRect grid = GridRect();
  const int w = grid.Width() / 7;
  for (int i = 0; i < 7; ++i) {
    CRect cell(grid.left + i * w, rc.top + kCalTitleHeight, grid.left + (i + 1) * w, grid.top);
    dc.DrawText(kCalWeekdayNames[i], &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  const int days = CalDaysInMonth(m_nYear, m_nMonth);
  for (int d = 1; d <= days; ++d) {
    const int ymd = m_nYear * 10000 + m_nMonth * 100 + d;
    CRect cell;
    if (!GetDayRect(ymd, &cell)) continue;
    // Grey marks the days that a click will refuse, by the same InRange test.
    COLORREF color = InRange(ymd) ? RGB(0, 0, 0) : RGB(170, 170, 170);
    // The selection overrides the range colour, and its fill must come before the text.
    if (ymd == m_nSel) {
      dc.FillSolidRect(&cell, RGB(51, 102, 204));
      color = RGB(255, 255, 255);
    }
    dc.SetTextColor(color);
    std::snprintf(text, sizeof text, "%d", d);
    dc.DrawText(text, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CXTMonthCalCtrl::OnLButtonDown(UINT, CPoint point) {
  // Takes the focus so that the arrow keys reach this window after a click.
  SetFocus();
  if (GetPrevRect().PtInRect(point)) {
    // Day 1 exists in every month, so nothing is cut; January 2024 leads to 20231201. Only the
    // view moves, and the selection stays.
    const int m = CalAddMonths(m_nYear * 10000 + m_nMonth * 100 + 1, -1);
    ShowMonth(m / 10000, m / 100 % 100);
    return;
  }
  if (GetNextRect().PtInRect(point)) {
    const int m = CalAddMonths(m_nYear * 10000 + m_nMonth * 100 + 1, 1);
    ShowMonth(m / 10000, m / 100 % 100);
    return;
  }
  const int ymd = DayAtPoint(point);
  if (ymd && InRange(ymd)) Select(ymd, TRUE);
}

void CXTMonthCalCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  // Without a selection the keys count from the first of the month shown, so Right selects the 2nd
  // if the range allows it.
  const int base = m_nSel ? m_nSel : m_nYear * 10000 + m_nMonth * 100 + 1;
  switch (nChar) {
    // Movement keys select without a notification; the parent hears of the day on Return. At a
    // limit, Clamp holds the selection where it is.
    case VK_LEFT: Select(Clamp(CalAddDays(base, -1)), FALSE); break;
    case VK_RIGHT: Select(Clamp(CalAddDays(base, 1)), FALSE); break;
    case VK_UP: Select(Clamp(CalAddDays(base, -7)), FALSE); break;
    case VK_DOWN: Select(Clamp(CalAddDays(base, 7)), FALSE); break;
    // The shortened day is not remembered: from 31 March 2024 Page Up gives 29 February, and Page
    // Down then gives 29 March.
    case VK_PRIOR: Select(Clamp(CalAddMonths(base, -1)), FALSE); break;
    case VK_NEXT: Select(Clamp(CalAddMonths(base, 1)), FALSE); break;
    case VK_RETURN:
      // Return reports nothing until a day is selected.
      if (m_nSel) NotifySelect();
      break;
    case VK_ESCAPE:
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
      break;
    default:
      break;
  }
}
