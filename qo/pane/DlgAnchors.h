#pragma once
// The last size of a page dialog class, kept for the life of the process: restored (centred)
// when the next dialog of the class opens, taken when one is destroyed.

#include "win/Types.h"
#include "win/Wnd.h"

class CDlgAnchors {
 public:
  // The dialog's last client size (0 at start).
  struct CLastSize {
    int cx = 0;
    int cy = 0;
  };

  // Resizes the dialog to the remembered size when both values are set, and centres it.
  static void Restore(CWnd* pDlg, const CLastSize& size);
  // The client size into size (before the window goes).
  static void Remember(CWnd* pDlg, CLastSize& size);
};
