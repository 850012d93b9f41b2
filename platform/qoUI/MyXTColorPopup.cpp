/*
 * Shows a palette in a popup window and reports the outcome to the parent by one message. Create
 * fills the colours and the highlight, the geometry functions place the bar and cells for both
 * painting and hit-testing, and mouse, keyboard and focus loss all end in EndSelection. That
 * function closes the window before it answers, and with auto-delete on the object is gone by
 * then.
 */
#include "qoUI/MyXTColorPopup.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CMyXTColorPopup, CWnd)

namespace {

// The standard palette: five rows of eight.
const COLORREF kStandard[40] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),
    RGB(0, 51, 102),    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),
    RGB(128, 0, 0),     RGB(255, 102, 0),   RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153), RGB(128, 128, 128),
    RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153),
    RGB(255, 0, 255),   RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 204, 255),   RGB(153, 51, 102),  RGB(192, 192, 192),
    RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153), RGB(204, 255, 204),
    RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255)};

}  // namespace

CMyXTColorPopup::CMyXTColorPopup(BOOL bAutoDelete, LPARAM lCallerParam)
    : m_bAutoDelete(bAutoDelete), m_lCallerParam(lCallerParam) {}

CMyXTColorPopup::~CMyXTColorPopup() {
  m_bAutoDelete = FALSE;  // being deleted already
  if (m_hWnd) DestroyWindow();
}

BOOL CMyXTColorPopup::Create(const RECT& rect, CWnd* pParentWnd, DWORD dwPopup, COLORREF clrColor,
                             COLORREF clrDefault, int nCount, const COLORREF* pColors) {
  if (m_hWnd) return FALSE;
  m_colors.clear();
  // At most 256 of the caller's colours are taken.
  if ((dwPopup & QO_CPS_CUSTOMCOLORS) && pColors && nCount > 0)
    m_colors.assign(pColors, pColors + std::min(nCount, 256));
  else
    m_colors.assign(std::begin(kStandard), std::end(kStandard));
  m_clrResult = clrColor;
  m_clrDefault = clrDefault;
  m_nCurSel = -1;
  // With duplicate colours the first matching cell is highlighted; without a match m_nCurSel stays
  // -1.
  for (int i = 0; i < GetColorCount(); ++i)
    if (m_colors[static_cast<size_t>(i)] == clrColor) {
      m_nCurSel = i;
      break;
    }
  m_hNotify = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  const CSize size = CalcSize();
  const CRect rc(rect.left, rect.bottom, rect.left + size.cx, rect.bottom + size.cy);
  const BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // a failed creation leaves the object to the caller
  const BOOL ok = CreateEx(WS_EX_TOOLWINDOW, nullptr, nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE,
                           rc, pParentWnd, 0);
  m_bAutoDelete = bAutoDelete;
  return ok;
}

CSize CMyXTColorPopup::CalcSize() const {
  // Rounds up to whole rows: 40 colours need 5 rows and 41 need 6.
  const int rows = (GetColorCount() + kColumns - 1) / kColumns;
  return CSize(kColumns * kCell + 2 * kMargin, kDefaultBar + rows * kCell + 2 * kMargin);
}

COLORREF CMyXTColorPopup::GetPaletteColor(int i) const {
  if (i < 0 || i >= GetColorCount()) return CLR_INVALID;
  return m_colors[static_cast<size_t>(i)];
}

CRect CMyXTColorPopup::GetDefaultRect() const {
  // Ends 2 pixels short of the bar's share: the bar covers y 2 to 22 and the cells start at 24.
  return CRect(kMargin, kMargin, kMargin + kColumns * kCell, kMargin + kDefaultBar - 2);
}

CRect CMyXTColorPopup::GetCellRect(int i) const {
  if (i < 0 || i >= GetColorCount()) return CRect();
  // Cell 10 is column 2 of row 1, so its corner is x = 2 + 2 * 18 = 38, y = 24 + 18 = 42.
  const int x = kMargin + (i % kColumns) * kCell;
  const int y = kMargin + kDefaultBar + (i / kColumns) * kCell;
  return CRect(x, y, x + kCell, y + kCell);
}

int CMyXTColorPopup::HitTest(CPoint pt) const {
  if (GetDefaultRect().PtInRect(pt)) return kHitDefault;
  for (int i = 0; i < GetColorCount(); ++i)
    if (GetCellRect(i).PtInRect(pt)) return i;
  return kHitNone;
}

void CMyXTColorPopup::SetCurSel(int nCell) {
  // -1 is accepted and removes the highlight; other values outside the palette are ignored.
  if (nCell < -1 || nCell >= GetColorCount() || nCell == m_nCurSel) return;
  m_nCurSel = nCell;
  if (m_hWnd) Invalidate();
}

void CMyXTColorPopup::EndSelection(int nHit) {
  // Destroying the window can take the focus away and re-enter through OnKillFocus; the flag keeps
  // that from sending a second answer.
  if (m_bEnding || !m_hWnd) return;
  m_bEnding = true;
  const bool chosen = nHit == kHitDefault || (nHit >= 0 && nHit < GetColorCount());
  if (chosen)
    m_clrResult = nHit == kHitDefault ? m_clrDefault : m_colors[static_cast<size_t>(nHit)];
  // Copied to locals because DestroyWindow leads to PostNcDestroy, which may delete this object;
  // no member may be read after it.
  const HWND notify = m_hNotify;
  const COLORREF result = m_clrResult;
  const LPARAM param = m_lCallerParam;
  // Close first, so the parent's handler may open a new popup or take the focus back.
  DestroyWindow();
  if (notify && ::IsWindow(notify))
    ::SendMessage(notify, chosen ? WM_QO_COLOR_SELENDOK : WM_QO_COLOR_SELENDCANCEL,
                  chosen ? static_cast<WPARAM>(result) : 0, param);
}

// ---- Drawing ----

BOOL CMyXTColorPopup::OnEraseBkgnd(CDC*) { return TRUE; }

void CMyXTColorPopup::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  CRect bar = GetDefaultRect();
  dc.Draw3dRect(&bar, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CRect text = bar;
  text.DeflateRect(22, 0, 2, 0);
  CRect swatch(bar.left + 4, bar.top + 4, bar.left + 18, bar.bottom - 4);
  dc.FillSolidRect(&swatch, m_clrDefault);
  dc.Draw3dRect(&swatch, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  dc.DrawText("預設", &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  for (int i = 0; i < GetColorCount(); ++i) {
    // The highlight frame uses the full 18 pixel cell and the swatch the inner 12, so the two do
    // not overlap.
    CRect cell = GetCellRect(i);
    if (i == m_nCurSel) dc.Draw3dRect(&cell, GetSysColor(COLOR_BTNSHADOW), RGB(255, 255, 255));
    cell.DeflateRect(3, 3);
    dc.FillSolidRect(&cell, m_colors[static_cast<size_t>(i)]);
    dc.Draw3dRect(&cell, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  }
}

// ---- Input ----

void CMyXTColorPopup::OnMouseMove(UINT, CPoint point) {
  const int hit = HitTest(point);
  // Only cells move the highlight; over the bar or the margins the last one stays.
  if (hit >= 0) SetCurSel(hit);
}

void CMyXTColorPopup::OnLButtonUp(UINT, CPoint point) {
  const int hit = HitTest(point);
  // A release on the margin or the gap under the bar leaves the popup open.
  if (hit != kHitNone) EndSelection(hit);
}

void CMyXTColorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int count = GetColorCount();
  int sel = m_nCurSel < 0 ? 0 : m_nCurSel;
  switch (nChar) {
    case VK_ESCAPE:
      EndSelection(kHitNone);
      return;
    case VK_RETURN:
      EndSelection(m_nCurSel >= 0 ? m_nCurSel : kHitDefault);
      return;
    case VK_LEFT:
      sel = std::max(0, sel - 1);
      break;
    case VK_RIGHT:
      sel = std::min(count - 1, sel + 1);
      break;
    // Up and down stay put where no cell lies in that direction: from cell 35 of 40, down would
    // give 43. Left and right run on across row ends, so right from 7 goes to 8.
    case VK_UP:
      sel = sel >= kColumns ? sel - kColumns : sel;
      break;
    case VK_DOWN:
      sel = sel + kColumns < count ? sel + kColumns : sel;
      break;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  // With nothing highlighted, the first arrow key lands on cell 0 whatever its direction.
  SetCurSel(m_nCurSel < 0 ? 0 : sel);
}

void CMyXTColorPopup::OnKillFocus(CWnd* pNewWnd) {
  // The base handler runs first, since EndSelection may delete the object.
  CWnd::OnKillFocus(pNewWnd);
  if (!m_bEnding && !(pNewWnd && (pNewWnd == this || IsChild(pNewWnd)))) EndSelection(kHitNone);
}

UINT CMyXTColorPopup::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS; }

void CMyXTColorPopup::PostNcDestroy() {
  // With auto-delete on, the object must have been made with new.
  if (m_bAutoDelete) delete this;
}
