/*
 * Draws a list header through a replaceable theme object and remembers which column is sorted and
 * which are frozen. The control passes its DrawHeader to the theme, which asks it back for item
 * rectangles, texts and the sorted column. Each drawing step receives a DRAWITEMSTRUCT, so a
 * derived theme can replace one step and keep the others. The control owns its theme and has one
 * from construction on, so drawing needs no null check.
 */
#include "toolkit/HeaderCtrl.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CXTHeaderCtrl, CHeaderCtrl)

namespace {

constexpr int kTextInset = 6;
constexpr int kArrowSize = 4;

// The device context is borrowed: the record carries its handle, and the drawing steps get the CDC
// back with FromHandle. An nItem of -1 stands for the whole strip and survives the trip through
// the unsigned itemID, as a cast back to int gives -1 again.
DRAWITEMSTRUCT DrawRecord(CDC* pDC, CXTHeaderCtrl* pHeader, int nItem, const CRect& rc) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_HEADER;
  dis.CtlID = static_cast<UINT>(pHeader->GetDlgCtrlID());
  dis.itemID = static_cast<UINT>(nItem);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hwndItem = pHeader->m_hWnd;
  dis.hDC = pDC->m_hDC;
  dis.rcItem = rc;
  return dis;
}

}  // namespace

// ---- CXTHeaderTheme ----

CXTHeaderTheme::CXTHeaderTheme()
    : m_clrFace(GetSysColor(COLOR_BTNFACE)),
      m_clrShadow(GetSysColor(COLOR_BTNSHADOW)),
      m_clrText(GetSysColor(COLOR_BTNTEXT)) {}

CXTHeaderTheme::~CXTHeaderTheme() = default;

void CXTHeaderTheme::DrawHeader(CDC* pDC, CXTHeaderCtrl* pHeader) {
  CRect client;
  pHeader->GetClientRect(&client);
  DRAWITEMSTRUCT all = DrawRecord(pDC, pHeader, -1, client);
  OnDrawBackground(&all);
  BOOL ascending = TRUE;
  // With no sorted column this is -1, which no i equals, so no arrow is drawn.
  const int sorted = pHeader->GetSortedCol(&ascending);
  for (int i = 0; i < pHeader->GetItemCount(); ++i) {
    CRect rc;
    pHeader->GetItemRect(i, &rc);
    // Items scrolled or sized wholly out of the client area are skipped; one that shows in part is
    // drawn in full.
    if (rc.right <= client.left || rc.left >= client.right) continue;
    DRAWITEMSTRUCT dis = DrawRecord(pDC, pHeader, i, rc);
    OnDrawItemBackground(&dis);
    OnDrawItemText(&dis, pHeader);
    if (i == sorted) OnDrawItemSortArrow(&dis, ascending);
  }
}

void CXTHeaderTheme::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  pDC->FillSolidRect(&rc, m_clrFace);
  CPen pen(PS_SOLID, 1, m_clrShadow);
  CPen* old = pDC->SelectObject(&pen);
  // The bottom of a rectangle lies just outside it, so bottom - 1 is the last visible row.
  pDC->MoveTo(rc.left, rc.bottom - 1);
  pDC->LineTo(rc.right, rc.bottom - 1);
  // The old pen goes back before the local CPen is destroyed, because GDI does not delete a pen
  // that is still selected.
  pDC->SelectObject(old);
}

void CXTHeaderTheme::OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  CPen pen(PS_SOLID, 1, m_clrShadow);
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(rc.right - 1, rc.top);
  pDC->LineTo(rc.right - 1, rc.bottom);
  pDC->SelectObject(old);
}

void CXTHeaderTheme::OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* pHeader) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const int nItem = static_cast<int>(lpDIS->itemID);
  HDITEM item;
  item.mask = HDI_TEXT | HDI_FORMAT;
  // An item without text still has its background and, if sorted, its arrow.
  if (!pHeader->GetItem(nItem, &item) || item.text.empty()) return;
  CRect rc(lpDIS->rcItem);
  rc.DeflateRect(kTextInset, 0);
  UINT align = DT_LEFT;
  if ((item.fmt & LVCFMT_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
  if ((item.fmt & LVCFMT_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  pDC->DrawText(item.text, &rc, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CXTHeaderTheme::OnDrawItemSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL bAscending) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  // With rc.right = 100, cx is 90. The four rows are 1, 3, 5 and 7 pixels wide, and the widest
  // covers 87 to 93, which leaves the 6-pixel inset free.
  const int cx = rc.right - kTextInset - kArrowSize;
  const int cy = rc.top + rc.Height() / 2;
  CPen pen(PS_SOLID, 1, m_clrShadow);
  CPen* old = pDC->SelectObject(&pen);
  // One line per row of the triangle, from its point to its base.
  for (int row = 0; row < kArrowSize; ++row) {
    // With cy = 10, ascending rows run down from y 8 to 11 with the point on top; descending rows
    // run up from 12 to 9 with the point below.
    const int y = bAscending ? cy - kArrowSize / 2 + row : cy + kArrowSize / 2 - row;
    pDC->MoveTo(cx - row, y);
    // LineTo leaves out its end point, hence the + 1.
    pDC->LineTo(cx + row + 1, y);
  }
  pDC->SelectObject(old);
}

// ---- CXTHeaderCtrl ----

CXTHeaderCtrl::CXTHeaderCtrl() : m_pTheme(std::make_unique<CXTHeaderTheme>()) {}
CXTHeaderCtrl::~CXTHeaderCtrl() = default;

void CXTHeaderCtrl::SetTheme(CXTHeaderTheme* pTheme) {
  // The theme must come from new, since the unique_ptr deletes it when it is replaced or the
  // header goes.
  m_pTheme.reset(pTheme ? pTheme : new CXTHeaderTheme);
  if (m_hWnd) Invalidate();
}

int CXTHeaderCtrl::SetSortImage(int nCol, BOOL bAsc) {
  const int old = m_nSortedCol;
  // A column outside 0 to GetItemCount() - 1 clears the arrow; the direction is stored all the
  // same.
  m_nSortedCol = nCol >= 0 && nCol < GetItemCount() ? nCol : -1;
  m_bAscending = bAsc;
  if (m_hWnd) Invalidate();
  return old;
}

int CXTHeaderCtrl::GetSortedCol(BOOL* pbAscending) const {
  if (pbAscending) *pbAscending = m_bAscending;
  return m_nSortedCol;
}

void CXTHeaderCtrl::FreezeColumn(int nCol) {
  // Negative and repeated columns are dropped. The index is not checked against the item count, so
  // a column can be frozen before it is inserted.
  if (nCol >= 0 && !IsColFrozen(nCol)) m_frozen.push_back(nCol);
}

BOOL CXTHeaderCtrl::IsColFrozen(int nCol) const {
  return std::find(m_frozen.begin(), m_frozen.end(), nCol) != m_frozen.end();
}

void CXTHeaderCtrl::DrawHeader(CDC* pDC) { m_pTheme->DrawHeader(pDC, this); }
