#pragma once
// The colour popup of the drop-down colour boxes: the palette popup that keeps the arrow cursor
// over itself whatever the box under it showed, and chooses its cells as CMyXTColorPopup does.

#include "qoUI/MyXTColorPopup.h"

class CMyXTColorPopup3 : public CMyXTColorPopup {
  DECLARE_DYNAMIC(CMyXTColorPopup3)

 public:
  explicit CMyXTColorPopup3(BOOL bAutoDelete = TRUE, LPARAM lCallerParam = 0)
      : CMyXTColorPopup(bAutoDelete, lCallerParam) {}

  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
};
