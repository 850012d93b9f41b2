#include "toolkit/ControlGallery.h"

#include <algorithm>

#include "toolkit/CommandBar.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Frame.h"
#include "win/TextMetrics.h"
#include "win/Wnd.h"

IMPLEMENT_DYNCREATE(CXTPControlGallery, CXTPControl)

// ---- CXTPControlGalleryItem ----

CXTPControlGalleryItem::CXTPControlGalleryItem() = default;

CXTPControlGalleryItem::~CXTPControlGalleryItem() = default;

CSize CXTPControlGalleryItem::GetSize() const {
  if (m_szItem.cx > 0 || m_szItem.cy > 0) return m_szItem;
  return m_pItems ? m_pItems->GetItemSize() : CSize(0, 0);
}

int CXTPControlGalleryItem::GetIndex() const { return m_pItems ? m_pItems->IndexOf(this) : -1; }

void CXTPControlGalleryItem::DrawImagePlace(CDC* pDC, const CRect& rc, COLORREF clr) {
  pDC->Draw3dRect(&rc, clr, clr);
}

void CXTPControlGalleryItem::DrawLabel(CDC* pDC, CXTPControlGallery* pGallery, CRect rcItem) {
  CXTPPaintManager* pm =
      pGallery->GetParent() ? pGallery->GetParent()->GetPaintManager() : XTPPaintManager();
  CFont font;
  const LOGFONT lf = pGallery->GetRegularFont();
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  pDC->FillSolidRect(&rcItem, pm->m_clrBarFace);
  pDC->FillSolidRect(rcItem.left, rcItem.bottom - 1, rcItem.Width(), 1, pm->m_clrBarShadow);
  CRect rcText = rcItem;
  rcText.DeflateRect(4, 0);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pm->m_clrBarText);
  pDC->DrawText(m_strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SelectObject(old);
}

void CXTPControlGalleryItem::Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rcItem,
                                  BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked) {
  if (pGallery->IsItemOwnerDrawn()) {
    pGallery->DrawItemByOwner(pDC, this, rcItem, bEnabled, bSelected, bPressed, bChecked);
    return;
  }
  if (m_bLabel) {
    DrawLabel(pDC, pGallery, rcItem);
    return;
  }
  pGallery->DrawItemBackground(pDC, rcItem, bEnabled, bSelected, bPressed, bChecked);
  const COLORREF clr = pGallery->GetItemTextColor(bSelected, bPressed, bEnabled);
  CRect rcText = rcItem;
  rcText.left += 4;
  if (m_nImage >= 0) {
    const int top = rcItem.top + (rcItem.Height() - kImageSize) / 2;
    DrawImagePlace(pDC, CRect(rcText.left, top, rcText.left + kImageSize, top + kImageSize), clr);
    rcText.left += kImageSize + 4;
  }
  CFont font;
  const LOGFONT lf = pGallery->GetRegularFont();
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clr);
  pDC->DrawText(m_strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SelectObject(old);
}

// ---- CXTPControlGalleryItems ----

CXTPControlGalleryItems::CXTPControlGalleryItems(int nId) : m_nId(nId) {}

CXTPControlGalleryItems::~CXTPControlGalleryItems() = default;

std::shared_ptr<CXTPControlGalleryItems> CXTPControlGalleryItems::CreateItems(
    CXTPCommandBars* pCommandBars, int nId) {
  auto items = std::make_shared<CXTPControlGalleryItems>(nId);
  items->m_pCommandBars = pCommandBars;
  return items;
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddItem(CXTPControlGalleryItem* pItem,
                                                         int nImage) {
  if (!pItem) return nullptr;
  pItem->m_pItems = this;
  if (nImage >= 0) pItem->m_nImage = nImage;
  m_items.emplace_back(pItem);
  return pItem;
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddItem(int nId, LPCSTR lpszCaption, int nImage) {
  auto* item = new CXTPControlGalleryItem;
  item->SetID(nId);
  item->SetCaption(lpszCaption);
  return AddItem(item, nImage);
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddLabel(LPCSTR lpszCaption) {
  auto* item = new CXTPControlGalleryItem;
  item->m_bLabel = TRUE;
  item->SetCaption(lpszCaption);
  return AddItem(item);
}

CXTPControlGalleryItem* CXTPControlGalleryItems::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get()
                                                : nullptr;
}

int CXTPControlGalleryItems::IndexOf(const CXTPControlGalleryItem* pItem) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].get() == pItem) return static_cast<int>(i);
  return -1;
}

// ---- CXTPControlGallery ----

CXTPControlGallery::CXTPControlGallery() { m_controlType = xtpControlGallery; }

CXTPControlGallery::~CXTPControlGallery() = default;

void CXTPControlGallery::SetItems(std::shared_ptr<CXTPControlGalleryItems> pItems) {
  m_pItems = std::move(pItems);
  m_nHot = m_nSelected = -1;
  RedrawParent();
}

CXTPPaintManager* CXTPControlGallery::PaintManager() const {
  return m_pParent ? m_pParent->GetPaintManager() : XTPPaintManager();
}

LOGFONT CXTPControlGallery::GetRegularFont() const { return PaintManager()->GetRegularLogFont(); }

int CXTPControlGallery::LabelHeight() const {
  return win::GetFontMetrics(GetRegularFont()).tmHeight + 6;
}

COLORREF CXTPControlGallery::GetItemTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled) const {
  CXTPPaintManager* pm = PaintManager();
  if (!bEnabled) return pm->m_clrBarTextDisabled;
  if (bSelected || bPressed) return pm->m_clrSelectedText;
  return pm->m_clrBarText;
}

void CXTPControlGallery::DrawItemBackground(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected,
                                            BOOL bPressed, BOOL bChecked) {
  CXTPPaintManager* pm = PaintManager();
  if (!bEnabled) return;
  COLORREF fill;
  if (bPressed && bSelected)
    fill = pm->m_clrPressed;
  else if (bSelected)
    fill = pm->m_clrSelected;
  else if (bChecked)
    fill = pm->m_clrChecked;
  else
    return;
  pDC->FillSolidRect(&rc, fill);
  pDC->Draw3dRect(&rc, pm->m_clrSelectedBorder, pm->m_clrSelectedBorder);
}

CRect CXTPControlGallery::GetItemsRect() const {
  CRect rc = m_rcControl;
  if (m_bShowBorders) rc.DeflateRect(1, 1);
  if (m_bShowScrollBar) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (rc.right < rc.left) rc.right = rc.left;
  return rc;
}

std::vector<CRect> CXTPControlGallery::GetItemRects() const {
  std::vector<CRect> out;
  const CRect area = GetItemsRect();
  int x = area.left, y = area.top, rowHeight = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    CXTPControlGalleryItem* item = GetItem(i);
    if (item->IsLabel()) {
      if (!m_bShowLabels) {
        out.emplace_back();
        continue;
      }
      // A row of its own.
      if (x != area.left) y += rowHeight;
      const int h = LabelHeight();
      out.emplace_back(area.left, y, area.right, y + h);
      y += h;
      x = area.left;
      rowHeight = 0;
      continue;
    }
    CSize size = item->GetSize();
    size.cx = std::min<LONG>(size.cx, area.Width());
    if (x != area.left && x + size.cx > area.right) {
      y += rowHeight;
      x = area.left;
      rowHeight = 0;
    }
    out.emplace_back(x, y, x + size.cx, y + size.cy);
    x += size.cx;
    rowHeight = std::max<int>(rowHeight, size.cy);
  }
  return out;
}

int CXTPControlGallery::HitTestItem(CPoint point) const {
  const CRect area = GetItemsRect();
  if (!area.PtInRect(point)) return -1;
  const std::vector<CRect> rects = GetItemRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    CXTPControlGalleryItem* item = GetItem(static_cast<int>(i));
    if (!item->IsLabel() && item->GetEnabled() && rects[i].PtInRect(point))
      return static_cast<int>(i);
  }
  return -1;
}

void CXTPControlGallery::SetCheckedItem(int nId) {
  m_nCheckedId = nId;
  RedrawParent();
}

CSize CXTPControlGallery::GetSize(CXTPPaintManager*, BOOL) {
  return CSize(m_nWidth > 0 ? m_nWidth : 0, m_nHeight > 0 ? m_nHeight : 0);
}

void CXTPControlGallery::Draw(CDC* pDC) {
  if (m_rcControl.IsRectEmpty()) return;
  CXTPPaintManager* pm = PaintManager();
  pDC->FillSolidRect(&m_rcControl, GetSysColor(COLOR_WINDOW));
  if (m_bShowBorders) pDC->Draw3dRect(&m_rcControl, pm->m_clrBarShadow, pm->m_clrBarShadow);
  const CRect area = GetItemsRect();
  if (m_bShowScrollBar) {
    CRect bar(area.right, area.top, area.right + GetSystemMetrics(SM_CXVSCROLL), area.bottom);
    pDC->FillSolidRect(&bar, pm->m_clrBarFace);
    pDC->FillSolidRect(bar.left, bar.top, 1, bar.Height(), pm->m_clrBarShadow);
  }
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&area);
  const std::vector<CRect> rects = GetItemRects();
  bool checkedShown = false;
  for (size_t i = 0; i < rects.size(); ++i) {
    const CRect& rc = rects[i];
    if (rc.IsRectEmpty() || rc.top >= area.bottom) continue;
    CXTPControlGalleryItem* item = GetItem(static_cast<int>(i));
    const int index = static_cast<int>(i);
    const BOOL enabled = m_bEnabled && item->GetEnabled();
    const BOOL hot = index == m_nHot;
    const BOOL pressed = hot && m_bPressed;
    const BOOL checked =
        !item->IsLabel() && !checkedShown && m_nCheckedId != 0 && item->GetID() == m_nCheckedId;
    checkedShown |= checked != FALSE;
    item->Draw(pDC, this, rc, enabled, hot, pressed, checked);
  }
  pDC->RestoreDC(saved);
}

void CXTPControlGallery::DrawItemByOwner(CDC* pDC, CXTPControlGalleryItem* pItem, CRect rcItem,
                                         BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                                         BOOL bChecked) {
  CFrameWnd* pSite = GetSite();
  if (!pSite || !pSite->GetSafeHwnd()) return;
  NMXTPGALLERYDRAWITEM nm{};
  nm.hdr.hwndFrom =
      m_pParent && m_pParent->GetSafeHwnd() ? m_pParent->GetSafeHwnd() : pSite->GetSafeHwnd();
  nm.hdr.idFrom = static_cast<UINT_PTR>(m_nId);
  nm.hdr.code = XTP_GN_DRAWITEM;
  nm.pControl = this;
  nm.pItem = pItem;
  nm.pDC = pDC;
  nm.rcItem = rcItem;
  nm.bEnabled = bEnabled;
  nm.bSelected = bSelected;
  nm.bPressed = bPressed;
  nm.bChecked = bChecked;
  pSite->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_nId), reinterpret_cast<LPARAM>(&nm));
}

void CXTPControlGallery::OnMouseMove(CPoint point) {
  const int hot = HitTestItem(point);
  if (hot == m_nHot) return;
  m_nHot = hot;
  RedrawParent();
}

void CXTPControlGallery::OnSetSelected(int bSelected) {
  if (!bSelected && m_nHot != -1) m_nHot = -1;
  CXTPControl::OnSetSelected(bSelected);
}

void CXTPControlGallery::OnClick(BOOL bKeyboard, CPoint pt) {
  // From the keyboard the hot item is the one chosen.
  const int index = bKeyboard ? m_nHot : HitTestItem(pt);
  if (index < 0 || !m_bEnabled) return;
  m_nSelected = index;
  OnExecute();
}
