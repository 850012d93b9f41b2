/*
 * Runs a button that drops a popup menu and turns the choice into a call on an owner object. The
 * menu and the command map live as long as the button, and filling the menu clears both, so
 * handlers have to be registered after the items. A choice goes from the tracked menu through the
 * map to its handler, and the command is returned to the caller either way. Painting works from
 * two zones cut out of the item rectangle, one for the text and one for the glyph.
 */
#include "qo/report/MenuDropButton.h"

#include <string>

#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"
#include "win/Module.h"

CMenuDropButton::CMenuDropButton() { m_menu.CreatePopupMenu(); }

CMenuDropButton::~CMenuDropButton() { m_menu.DestroyMenu(); }

void CMenuDropButton::ClearMenu() {
  // Counting down keeps the positions of the remaining items valid: three items go as 2, 1, 0. A
  // count of zero or less deletes nothing.
  for (int i = m_menu.GetMenuItemCount(); i-- > 0;)
    m_menu.DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
  m_commands.clear();
}

void CMenuDropButton::FillMenu(UINT nFirst, UINT nLast) {
  ClearMenu();
  if (!m_menu.GetSafeHmenu()) m_menu.CreatePopupMenu();
  // Both ends are included, so 100 to 102 gives three items; nLast below nFirst leaves the menu
  // empty.
  for (UINT id = nFirst; id <= nLast; ++id)
    m_menu.AppendMenu(MF_STRING, id, win::LoadStringText(id).c_str());
}

void CMenuDropButton::PlaceOver(CWnd* pParent, const CWnd& anchor, int nWidth) {
  CRect place;
  anchor.GetWindowRect(&place);
  // The anchor's rectangle is in screen coordinates, while MoveWindow places a child in its
  // parent's client area.
  pParent->ScreenToClient(&place);
  MoveWindow(place.left, place.top, nWidth, place.Height(), TRUE);
}

BOOL CMenuDropButton::CreateOver(CWnd* pParent, CWnd& anchor, UINT nCaption, UINT nId,
                                 int nWidth) {
  // The height of 22 is provisional: PlaceOver below gives the button the anchor's height.
  if (!Create(win::LoadStringText(nCaption).c_str(),
              WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_OWNERDRAW, CRect(0, 0, nWidth, 22),
              pParent, nId))
    return FALSE;
  SetFont(anchor.GetFont(), FALSE);
  PlaceOver(pParent, anchor, nWidth);
  return TRUE;
}

UINT CMenuDropButton::ShowMenuBelow(CCmdTarget* pOwner, UINT nFlags, CWnd* pWnd) {
  CRect rc;
  GetWindowRect(&rc);
  return ShowMenu(pOwner, nFlags, rc.left, rc.bottom, pWnd);
}

UINT CMenuDropButton::ShowMenu(CCmdTarget* pOwner, UINT nFlags, int x, int y, CWnd* pWnd,
                               LPCRECT rcExclude, CWnd* pWndOwner, CXTPCommandBars* pCommandBars) {
  const UINT nCommand = CXTPCommandBars::TrackPopupMenu(&m_menu, nFlags, x, y, pWnd, rcExclude,
                                                        pWndOwner, pCommandBars);
  if (nCommand == 0) return 0;
  const auto it = m_commands.find(nCommand);
  // The handler casts the owner to the class it was registered with, so pOwner must really be of
  // that class. With a null owner the command is still returned, for the caller to act on.
  if (it != m_commands.end() && pOwner) it->second(pOwner);
  return nCommand;
}

CRect CMenuDropButton::GetGlyphZone(const CRect& rcItem) {
  const int right = rcItem.right - kBorderGap;
  return CRect(right - kGlyphZone, rcItem.top, right, rcItem.bottom);
}

CRect CMenuDropButton::GetTextZone(const CRect& rcItem) {
  // One pixel stays free between the zones: for an item from 0 to 60 the glyph takes 47 to 57 and
  // the text 3 to 46.
  return CRect(rcItem.left + kBorderGap, rcItem.top, GetGlyphZone(rcItem).left - 1, rcItem.bottom);
}

void CMenuDropButton::DrawGlyph(CDC* pDC, const CRect& rcZone) {
  if (!pDC || rcZone.Width() < kGlyphZone) return;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOld = pDC->SelectObject(&pen);
  const int x = rcZone.left + (rcZone.Width() - 9) / 2;
  const int y = rcZone.top + (rcZone.Height() - 7) / 2;
  // The bar, then the triangle's rows of 7, 5, 3 and 1 pixels.
  pDC->MoveTo(x, y);
  // LineTo leaves out its end point, so the bar covers 9 pixels, x to x + 8. Likewise the first
  // triangle row runs from x + 1 to x + 7 and the last is the single pixel x + 4.
  pDC->LineTo(x + 9, y);
  for (int row = 0; row < 4; ++row) {
    pDC->MoveTo(x + 1 + row, y + 3 + row);
    pDC->LineTo(x + 8 - row, y + 3 + row);
  }
  // The old pen goes back before the local one is destroyed, since a pen must not be deleted while
  // selected into a DC.
  pDC->SelectObject(pOld);
}

void CMenuDropButton::DrawItem(DRAWITEMSTRUCT* lpDIS) {
  if (!lpDIS) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const CRect rcItem(lpDIS->rcItem);
  pDC->FillSolidRect(rcItem, GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(rcItem, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  std::string text;
  if (GetSafeHwnd()) GetWindowText(text);
  const CRect rcText = GetTextZone(rcItem);
  const CSize size = pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  pDC->TextOut(rcText.left + (rcText.Width() - size.cx) / 2,
               rcText.top + (rcText.Height() - size.cy) / 2, text);
  DrawGlyph(pDC, GetGlyphZone(rcItem));
}
