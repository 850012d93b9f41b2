/*
 * Draws one gallery item by the first case that fits: an owner-drawn gallery, a label, an item
 * with an image, and last the caption alone. Background, text colour and font come from the
 * gallery, so the item keeps no look of its own.
 */
#include "qo/frame/QOGalleryItem.h"

#include "win/Dc.h"

CQOGalleryItem::CQOGalleryItem(int nId, LPCSTR lpszCaption) {
  SetID(nId);
  SetCaption(lpszCaption);
}

void CQOGalleryItem::Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rcItem, BOOL bEnabled,
                          BOOL bSelected, BOOL bPressed, BOOL bChecked) {
  if (pGallery->IsItemOwnerDrawn()) {
    pGallery->DrawItemByOwner(pDC, this, rcItem, bEnabled, bSelected, bPressed, bChecked);
    return;
  }
  if (IsLabel()) {
    DrawLabel(pDC, pGallery, rcItem);
    return;
  }
  // Index 0 is a valid image, so only a negative index goes on to the caption.
  if (GetImageIndex() >= 0) {
    pGallery->DrawItemBackground(pDC, rcItem, bEnabled, bSelected, bPressed, bChecked);
    const CPoint c = rcItem.CenterPoint();
    DrawImagePlace(pDC,
                   CRect(c.x - kImageSize / 2, c.y - kImageSize / 2, c.x + kImageSize / 2,
                         c.y + kImageSize / 2),
                   pGallery->GetItemTextColor(bSelected, bPressed, bEnabled));
    return;
  }
  CRect rc = rcItem;
  rc.DeflateRect(2, 2);
  pGallery->DrawItemBackground(pDC, rc, bEnabled, bSelected, bPressed, bChecked);
  CFont font;
  const LOGFONT lf = pGallery->GetRegularFont();
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(pGallery->GetItemTextColor(bSelected, bPressed, bEnabled));
  pDC->DrawText(GetCaption(), &rc,
                DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The old font goes back before the local CFont is destroyed, since a font still selected into a
  // device context must not be deleted.
  pDC->SelectObject(old);
}
