#pragma once
// A picture choice of a group (the layouts of a page, the kinds of a chart): one image of a
// bitmap strip on a flat face, drawn pressed while checked. It reports a click to its parent as
// BN_CLICKED and does not check itself: the owner checks one icon of the group.

#include "qoUI/QOIconButton.h"

class CQOModeIcon : public CQOIconButton {
  DECLARE_DYNAMIC(CQOModeIcon)

 public:
  CQOModeIcon();
  // Takes the place of a placeholder control: the same rectangle and id; the placeholder is
  // hidden and destroyed. FALSE when there is no such control or the icon cannot be made.
  BOOL ReplaceControl(CWnd* pParent, UINT nID);
};
