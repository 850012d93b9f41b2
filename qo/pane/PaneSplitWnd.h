#pragma once
// The split window of panes that divide their own client area (the news pane, the bid/ask
// pane): the UI library's split window, creating all sub-windows of an area in one go, and the
// two-part area those panes hand it.

#include "qo/pane/PageArea.h"
#include "qoUI/QOSplitWnd.h"

class CPaneSplitWnd : public CQOSplitWnd {
  DECLARE_DYNCREATE(CPaneSplitWnd)

 public:
  CPaneSplitWnd() = default;

  // One sub-window of class pClasses[i] per rectangle i of area, with creation parameter
  // params[i] (params may be null). Stops with FALSE at the first window that cannot be made;
  // the windows made before it stay. Pane windows there were before are destroyed first.
  BOOL CreatePanes(const CArea& area, CRuntimeClass* const* pClasses, const LPVOID* params);

  // The parameter of the sub-window being created, for it to read from its parent.
  LPVOID GetCreateParam() const { return m_pCreateParam; }

 private:
  LPVOID m_pCreateParam = nullptr;
};

// One rectangle, or two stacked in a given ratio, inside a margin.
class CSplitPaneArea : public CPageArea {
 public:
  CSplitPaneArea() = default;

  // Fills the rectangles for the current size: both shown gives two rectangles split at
  // height x top / (top + bottom); otherwise one over all of it. Null weights count as 0.
  void Layout(int bShowFirst, int bShowSecond, const int* pTopWeight, const int* pBottomWeight);

  int GetMargin() const { return m_nMargin; }
  void SetMargin(int nMargin) { m_nMargin = nMargin; }

 private:
  int m_nMargin = 1;
};

// The window object of the window's parent; null without a window or parent.
CWnd* GetParentWnd(CWnd* pWnd);
