#pragma once
// The split window: one pane window per rectangle of its area (Area.h), bars between them that
// the user drags, splitting a pane into two or three and merging panes away.
//
// Pane windows are made from a run-time class with `new` and created as children with their
// creation parameter as the CREATESTRUCT's lpCreateParams. They delete themselves when their
// window is destroyed (PostNcDestroy), as frames and views do; the split window only destroys
// their windows (when merged away, or with itself).
//
// Layout actions reported through OnAction: 0 after a resize, 1 after bars moved, 2 after a
// split, 3 after a merge.

#include "qoUI/Area.h"
#include "win/Wnd.h"

struct CRuntimeClass;

constexpr int QO_SPLIT_ACTION_SIZE = 0;
constexpr int QO_SPLIT_ACTION_BARS = 1;
constexpr int QO_SPLIT_ACTION_SPLIT = 2;
constexpr int QO_SPLIT_ACTION_MERGE = 3;

// First id given to pane windows; each new pane window gets the next one.
constexpr UINT QO_SPLIT_FIRST_PANE_ID = 0xE900;

class CQOSplitWnd : public CWnd {
  DECLARE_DYNCREATE(CQOSplitWnd)

 public:
  CQOSplitWnd();
  ~CQOSplitWnd() override;

  // ---- Creation ----
  // Creates one window of pClass per rectangle of area (params[i] is the creation parameter of
  // pane i; params may be null) and lays them out. FALSE, with no panes, when the area is not
  // valid or a window cannot be made.
  BOOL CreatePanes(const CArea& area, const LPVOID* params, CRuntimeClass* pClass);
  // One pane window of the pane class (SetPaneClass, or the class CreatePanes got) at rc with
  // id nID, stored as pane window nPane; the area is not changed. Null on failure.
  CWnd* CreatePaneWindow(int nPane, const RECT& rc, UINT nID, LPVOID pParam);
  void SetPaneClass(CRuntimeClass* pClass) { m_pPaneClass = pClass; }
  CRuntimeClass* GetPaneClass() const { return m_pPaneClass; }
  UINT GetNextPaneID() const { return m_nNextPaneID; }

  // ---- State ----
  int GetPaneCount() const { return m_area.m_nCount; }
  CWnd* GetPaneWnd(int i) const;
  CRect GetPaneRect(int i) const { return m_area.GetRect(i); }
  // Index of the pane window, -1 when it is not one of ours.
  int FindPane(const CWnd* pWnd) const;
  CArea& GetArea() { return m_area; }
  const CArea& GetArea() const { return m_area; }
  int GetBorderWidth() const { return m_area.m_nBorder; }
  int GetBarWidth() const { return m_area.m_nBar; }
  // Non-zero while the user drags a bar (QO_BAR_VERT or QO_BAR_HORZ).
  int GetBarDrag() const { return m_nBarDrag; }
  // Puts a pane window or rectangle at index i directly (restoring a remembered layout); the
  // windows are not moved.
  void SetPaneWnd(int i, CWnd* pWnd);
  void SetPaneRect(int i, const RECT& rc) { m_area.SetRect(i, rc); }

  // The last layout made by the user or the code (creation, split, merge, bar moves, sorting);
  // a resize scales from it, so sizes that come and go do not wear the layout down.
  void SaveLastArea() { m_lastArea = m_area; }
  const CArea& GetLastArea() const { return m_lastArea; }

  // ---- Splitting and merging (pane by index or by window) ----
  BOOL CanSplit(int nPane, int nType) const;
  BOOL CanSplit(const CWnd* pPane, int nType) const { return CanSplit(FindPane(pPane), nType); }
  // As CanSplit, and the pane's window must exist: what a command's enabled state asks.
  BOOL CheckCanSplit(const CWnd* pPane, int nType) const;
  // Cuts the pane in two (types 0, 1) and creates the new pane window with pParam.
  BOOL Split(int nPane, int nType, LPVOID pParam);
  BOOL Split(CWnd* pPane, int nType, LPVOID pParam) {
    return Split(FindPane(pPane), nType, pParam);
  }
  // Cuts the pane in three (types 2, 3) and creates the two new pane windows.
  BOOL Split3(int nPane, int nType, LPVOID pParam1, LPVOID pParam2);
  BOOL Split3(CWnd* pPane, int nType, LPVOID pParam1, LPVOID pParam2) {
    return Split3(FindPane(pPane), nType, pParam1, pParam2);
  }
  // The pane goes; its neighbours on side nDir take its place.
  BOOL CanMergedBy(int nPane, int nDir) const { return m_area.CanMergedBy(nPane, nDir); }
  BOOL CanMergedBy(const CWnd* pPane, int nDir) const { return CanMergedBy(FindPane(pPane), nDir); }
  BOOL MergedBy(int nPane, int nDir);
  BOOL MergedBy(CWnd* pPane, int nDir) { return MergedBy(FindPane(pPane), nDir); }
  // The pane stays and takes the place of its neighbours on side nDir.
  BOOL CanMerge(int nPane, int nDir) const { return m_area.CanMerge(nPane, nDir); }
  BOOL Merge(int nPane, int nDir);
  BOOL Merge(CWnd* pPane, int nDir) { return Merge(FindPane(pPane), nDir); }

  // ---- Layout ----
  // Sorts panes (rectangles and windows together) top to bottom, then left to right.
  void ResortPanes();
  // Moves pane window i to its rectangle.
  void SetPaneWindowPos(int i);
  // Moves every pane window to its rectangle.
  void RecalcLayout();

  // ---- Virtual operations (in this order) ----
  virtual void OnAction(int nAction);
  // Draws around one pane; the default draws a one-pixel frame in the border.
  virtual void OnDrawPaneBorder(CDC* pDC, CWnd* pPane, const CRect& rc);
  // Shows or hides (XOR) the bar being dragged.
  virtual void OnInvertTracker(const CRect& rc);

  // ---- Handlers ----
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

 protected:
  // Destroys pane window i's window and forgets it (the windows array closes up).
  void DestroyPaneWindow(int i);
  // Ends a bar drag: applies the move when bApply.
  void EndBarDrag(BOOL bApply, CPoint point);

  CArea m_area;
  CArea m_lastArea;
  // The pane windows by handle, so a pane that went away on its own reads as null.
  HWND m_hPanes[QO_AREA_MAX_PANES] = {};
  CRuntimeClass* m_pPaneClass = nullptr;  // not owned: static record
  UINT m_nNextPaneID = QO_SPLIT_FIRST_PANE_ID;
  int m_nBarDrag = QO_BAR_NONE;
  CPoint m_ptDragStart;
  int m_nDragPos = 0;
  CArea::BarInfo m_dragBar;
  CRect m_rcTracker;
};
