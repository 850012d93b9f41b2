/*
 * Shows a date range in a strip and turns a preset number into such a range. A period or a pair of
 * times goes from CEffectDateHeader to its CDateRangeBox, which stores both dates and sets its
 * text; nothing happens while the box does not exist, so OnCreate must have run first. OnSize
 * places the children and the title from measured text, and PaintHeader draws the title in that
 * rectangle for both the screen and Print. The menu button only opens a menu, whose commands go to
 * another window.
 */
#include "qo/pane/EffectDateHeader.h"

#include <cstdio>

#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

using pane::shared::ColorsOf;

constexpr char kHeaderFace[] = "Arial";
// The widest range the box shows, for its width.
constexpr char kWidestRange[] = "9999/99/99 - 9999/99/99";
constexpr COLORREF kBoxFrameLight = 0xC0C0C0;
constexpr COLORREF kBoxFrameDark = 0xFFFFFF;
// DT_VCENTER works only together with DT_SINGLELINE.
constexpr UINT kOneLineCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

constexpr int kPeriodMonth = 1;
constexpr int kPeriodTwoMonths = 2;
constexpr int kPeriodQuarter = 3;
constexpr int kPeriodHalfYear = 4;
constexpr int kPeriodYearStart = 5;
// Years back are counted as the period less kPeriodYearStart, so 6 means 1 year and 10 means 5;
// the numbers must stay consecutive.
constexpr int kPeriodFirstYears = 6;
constexpr int kPeriodLastYears = 10;

// Months back: the same day that many months earlier, across the year's start.
RangeDate MonthsBack(const RangeDate& end, int nMonths) {
  // Crosses at most one year's start, which is enough for up to 12 months. January 2024 less 3
  // months gives month 1 + 12 - 3 = 10 of 2023; March less 3 would be 0, so it takes the second
  // path too and gives December. The day is left as it is, even where the month is shorter.
  if (end.nMonth > nMonths) return {end.nYear, end.nMonth - nMonths, end.nDay};
  return {end.nYear - 1, end.nMonth + 12 - nMonths, end.nDay};
}

int TextWidth(CWnd* pWnd, CFont* pFont, const std::string& text) {
  CClientDC dc(pWnd);
  CFont* old = dc.SelectObject(pFont);
  const int width = dc.GetTextExtent(text).cx;
  dc.SelectObject(old);
  return width;
}

}  // namespace

// ---- CDateRangeBox ----

BOOL CDateRangeBox::IsLeapYear(int nYear) {
  // 2000 and 2024 are leap years, 1900 and 3200 are not.
  return (nYear % 4 == 0 && nYear % 100 != 0) || (nYear % 400 == 0 && nYear % 3200 != 0);
}

BOOL CDateRangeBox::ComputePeriodStart(int nPeriod, const RangeDate& end, RangeDate* pStart) {
  if (!pStart || end.nMonth < 1 || end.nMonth > 12 || end.nDay < 1 || end.nDay > 31) return FALSE;
  RangeDate start;
  switch (nPeriod) {
    case kPeriodMonth:
      start = MonthsBack(end, 1);
      break;
    case kPeriodTwoMonths:
      start = MonthsBack(end, 2);
      break;
    case kPeriodQuarter:
      start = MonthsBack(end, 3);
      break;
    case kPeriodHalfYear:
      start = MonthsBack(end, 6);
      break;
    case kPeriodYearStart:
      *pStart = {end.nYear, 1, 1};
      return TRUE;
    default:
      if (nPeriod < kPeriodFirstYears || nPeriod > kPeriodLastYears) return FALSE;
      start = {end.nYear - (nPeriod - kPeriodYearStart), end.nMonth, end.nDay};
      break;
  }
  // February counts as a 30-day month here and is cut further by the test below. March 31 of 2024
  // less one month starts as February 31, becomes 30 and then 29; in 2023 it ends at 28.
  const bool thirtyDays =
      (start.nMonth < 8 && start.nMonth % 2 == 0) || (start.nMonth > 7 && start.nMonth % 2 == 1);
  if (start.nDay == 31 && thirtyDays) start.nDay = 30;
  if (start.nMonth == 2 && start.nDay > 28) start.nDay = IsLeapYear(start.nYear) ? 29 : 28;
  *pStart = start;
  return TRUE;
}

std::string CDateRangeBox::FormatRange(const RangeDate& from, const RangeDate& to) {
  char a[32], b[32], both[80];
  std::snprintf(a, sizeof a, kDateFormat, from.nYear, from.nMonth, from.nDay);
  std::snprintf(b, sizeof b, kDateFormat, to.nYear, to.nMonth, to.nDay);
  std::snprintf(both, sizeof both, kRangeFormat, a, b);
  return both;
}

void CDateRangeBox::Show(const RangeDate& from, const RangeDate& to) {
  m_start = from;
  m_end = to;
  if (GetSafeHwnd()) SetWindowText(FormatRange(from, to).c_str());
}

void CDateRangeBox::SetPeriod(int nPeriod, int nYear, int nMonth, int nDay) {
  const RangeDate end{nYear, nMonth, nDay};
  RangeDate start;
  // A refused period or date leaves the range shown before.
  if (!ComputePeriodStart(nPeriod, end, &start)) return;
  Show(start, end);
}

void CDateRangeBox::SetDates(CTime from, CTime to) {
  Show({from.GetYear(), from.GetMonth(), from.GetDay()},
       {to.GetYear(), to.GetMonth(), to.GetDay()});
}

void CDateRangeBox::Draw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  rc.bottom += 2;
  pDC->Draw3dRect(&rc, kBoxFrameLight, kBoxFrameDark);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  CFont font;
  font.CreateFont(CEffectDateHeader::kBoxFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0,
                  kHeaderFace);
  CFont* old = pDC->SelectObject(&font);
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->SetBkColor(RGB(255, 255, 255));
  std::string text;
  GetWindowText(text);
  pDC->DrawText(text, &rc, kOneLineCentred);
  // The font is a local object and must leave the DC before it is destroyed.
  pDC->SelectObject(old);
}

// The base handlers are not called, so a click neither sets the focus nor starts a selection.
void CDateRangeBox::OnLButtonDown(UINT, CPoint) {}
void CDateRangeBox::OnLButtonDblClk(UINT, CPoint) {}
void CDateRangeBox::OnRButtonDown(UINT, CPoint) {}
void CDateRangeBox::OnChar(UINT, UINT, UINT) {}

// ---- CEffectDateHeader ----

CEffectDateHeader::CEffectDateHeader() = default;

// Defined here because CQOIconButton is only declared in the header and unique_ptr needs the whole
// type to delete it.
CEffectDateHeader::~CEffectDateHeader() = default;

int CEffectDateHeader::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The fonts come first: the box takes m_boxFont below, and OnSize measures with both.
  m_boxFont.CreateFont(kBoxFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kHeaderFace);
  m_titleFont.CreateFont(kTitleFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kHeaderFace);
  m_pMenuButton = std::make_unique<CQOIconButton>();
  if (!m_pMenuButton->Create("", WS_CHILD | WS_VISIBLE | BS_CENTER,
                             CRect(4, 2, 4 + kButtonSize, 2 + kButtonSize), this, kMenuButtonId))
    return -1;
  m_pMenuButton->SetBitmap(kButtonBitmap, kButtonSize, kButtonSize, 0, kButtonMask);
  m_pDateBox = std::make_unique<CDateRangeBox>();
  if (!m_pDateBox->Create(WS_CHILD | WS_VISIBLE | ES_CENTER, CRect(), this, kDateBoxId)) return -1;
  m_pDateBox->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  // Shown, never typed into.
  m_pDateBox->SetReadOnly(TRUE);
  m_pDateBox->SetFont(&m_boxFont);
  return 0;
}

void CEffectDateHeader::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The box keeps its right edge 4 pixels from the window's: with cx 400 and a text 150 wide it
  // runs from 240 to 396. The title starts at 24, 4 pixels past the button's right edge at 20.
  const int dateWidth = TextWidth(this, &m_boxFont, kWidestRange) + 6;
  m_rcDate.SetRect(cx - 4 - dateWidth, 2, cx - 4, cy - 2);
  if (m_pDateBox && m_pDateBox->GetSafeHwnd()) m_pDateBox->MoveWindow(&m_rcDate);
  const int titleWidth = TextWidth(this, &m_titleFont, win::LoadStringText(kTitleText)) + 4;
  m_rcTitle.SetRect(24, 3, 24 + titleWidth, cy - 1);
  if (m_pMenuButton && m_pMenuButton->GetSafeHwnd())
    m_pMenuButton->MoveWindow(4, 2, kButtonSize, kButtonSize);
}

void CEffectDateHeader::SetPeriod(int nPeriod, int nYear, int nMonth, int nDay) {
  if (m_pDateBox) m_pDateBox->SetPeriod(nPeriod, nYear, nMonth, nDay);
}

void CEffectDateHeader::SetRange(CTime from, CTime to) {
  if (m_pDateBox) m_pDateBox->SetDates(from, to);
}

void CEffectDateHeader::PaintHeader(CDC* pDC, const CRect& rc) {
  CColorScheme* colors = ColorsOf(this);
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kSlotBackground) : RGB(255, 255, 255));
  pDC->SetBkMode(TRANSPARENT);
  CFont* old = pDC->SelectObject(&m_titleFont);
  pDC->SetTextColor(colors ? colors->GetColor(kSlotTitle) : RGB(0, 0, 0));
  CRect title = m_rcTitle;
  pDC->DrawText(win::LoadStringText(kTitleText), &title, kOneLineCentred);
  pDC->SelectObject(old);
}

void CEffectDateHeader::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bmp;
  if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    PaintHeader(&dc, rc);
    return;
  }
  CBitmap* oldBmp = mem.SelectObject(&bmp);
  PaintHeader(&mem, rc);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // A bitmap still selected in a DC cannot be deleted.
  mem.SelectObject(oldBmp);
  if (m_pMenuButton && m_pMenuButton->GetSafeHwnd()) m_pMenuButton->Invalidate();
  if (m_pDateBox && m_pDateBox->GetSafeHwnd()) m_pDateBox->Invalidate();
}

// PaintHeader fills the whole client area, so erasing first would only flicker.
BOOL CEffectDateHeader::OnEraseBkgnd(CDC*) { return TRUE; }

void CEffectDateHeader::Print(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  PaintHeader(pDC, rc);
  if (m_pMenuButton && m_pMenuButton->GetSafeHwnd()) {
    // The viewport origin is in device units, so the button's client position is multiplied by
    // nScale: at scale 3 it moves by (12, 6). The box is moved in a like way, since its Draw
    // starts from its own (0, 0).
    const CPoint old = pDC->OffsetViewportOrg(4 * nScale, 2 * nScale);
    m_pMenuButton->Printing(pDC, kButtonBitmap, kButtonSize, kButtonSize, 0);
    pDC->SetViewportOrg(old);
  }
  if (m_pDateBox && m_pDateBox->GetSafeHwnd()) {
    const CPoint old = pDC->OffsetViewportOrg(m_rcDate.left * nScale, m_rcDate.top * nScale + 1);
    m_pDateBox->Draw(pDC);
    pDC->SetViewportOrg(old);
  }
}

BOOL CEffectDateHeader::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kMenuButtonId) return CWnd::OnCommand(wParam, lParam);
  ShowRangeMenu();
  return TRUE;
}

void CEffectDateHeader::ShowRangeMenu() {
  CMenu menu;
  if (!menu.LoadMenu(kRangeMenu)) return;
  // The loaded menu owns the popup, so it must live until TrackPopupMenu returns.
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup || !m_pMenuButton) return;
  CRect rc;
  m_pMenuButton->GetWindowRect(&rc);
  // Outside a main frame (a header printed or tested alone) the parent takes the commands.
  CWnd* owner = GetOwnerMainFrame(this);
  if (!owner) owner = GetParent();
  CXTPCommandBars::TrackPopupMenu(popup, TPM_LEFTALIGN, rc.left, rc.bottom, owner);
}

void CEffectDateHeader::OnDestroy() {
  // The box goes before the font it uses is deleted.
  if (m_pDateBox && m_pDateBox->GetSafeHwnd()) m_pDateBox->DestroyWindow();
  m_boxFont.DeleteObject();
  m_titleFont.DeleteObject();
  CWnd::OnDestroy();
}
