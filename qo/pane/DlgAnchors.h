#pragma once
// Resizing for the page dialogs (the platform's dialogs keep a fixed layout): each anchored
// control keeps its distances to the dialog's edges by its anchor (0 the left or top edge, 1 the
// right or bottom edge), and a dialog class remembers its last size for the life of the
// process.

#include <vector>

#include "win/Types.h"
#include "win/Wnd.h"

class CDlgAnchors {
 public:
  // The dialog's last size, kept per dialog class by its owner (0 at start).
  struct CLastSize {
    int cx = 0;
    int cy = 0;
  };

  // Anchors of a control by id: left, top, right, bottom, each 0 or 1.
  void Add(int nID, int l, int t, int r, int b);
  // Takes the client size and the rectangles of the anchored controls of the dialog now.
  void Attach(CWnd* pDlg);
  // Moves the anchored controls for a client size.
  void Apply(int cx, int cy);
  // Resizes the dialog to the remembered size when both values are set, and centres it.
  static void Restore(CWnd* pDlg, const CLastSize& size);
  // The window size into size (before the window goes).
  static void Remember(CWnd* pDlg, CLastSize& size);

 private:
  struct CEntry {
    int nID;
    int l, t, r, b;
    CRect rc;
  };
  CWnd* m_pDlg = nullptr;
  CSize m_base;
  std::vector<CEntry> m_entries;
};
