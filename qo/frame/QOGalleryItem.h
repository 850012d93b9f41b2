#pragma once
// An item of the frame manager's gallery menus: an id and a caption, drawn centred.

#include <string>

#include "toolkit/ControlGallery.h"

class CQOGalleryItem : public CXTPControlGalleryItem {
 public:
  CQOGalleryItem(int nId, LPCSTR lpszCaption);

  // An owner-drawn gallery hands the drawing to its site. Otherwise an item with an image gets
  // the toolkit's item background and the image's place centred; an item without one the
  // background 2 pixels inside its rectangle and the caption centred on one line, cut with an
  // end ellipsis, in the gallery's regular font and the state's text colour.
  void Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rcItem, BOOL bEnabled, BOOL bSelected,
            BOOL bPressed, BOOL bChecked) override;
};
