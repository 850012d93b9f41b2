#pragma once
// The main frame: the multiple-document window the user works in; several may be open. Its
// command bars, panes, pages and status bar are not built yet; until then no
// main frame can be opened (the frame manager reports it).

#include "win/Wnd.h"

class CMainFrame : public CWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame() = default;
};
