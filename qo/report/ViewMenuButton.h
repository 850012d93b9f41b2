#pragma once
// The selection-menu button of the account pages: a drop button whose popup menu, shown under
// its left-bottom corner, runs the owner view's operation mapped to the chosen item.

#include "qo/report/MenuDropButton.h"

class CViewMenuButton : public CMenuDropButton {
 public:
  // TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON: the choice comes back to the caller.
  static constexpr UINT kTrackFlags = 0x182;

  // Shows the menu at the button's left-bottom corner with the view as owner; the chosen
  // command (its operation has run), 0 when dismissed.
  UINT TrackBelow(CWnd* pOwnerView);
};
