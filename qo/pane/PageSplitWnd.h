#pragma once
// The splitter of one page: the page view makes one per page and lays the page's pane frames
// out in it. On top of the split window it keeps a zoomed (maximised) pane, an undo history of
// bar drags, the page lock against dragging, the bar-drag notice to the panes and a bar move
// made by code, and hands every layout action to the page view.

#include <memory>
#include <vector>

#include "qoUI/QOSplitWnd.h"

class CPageSet;
class CPageViewWnd;

class CPageSplitWnd : public CQOSplitWnd {
  DECLARE_DYNCREATE(CPageSplitWnd)

 public:
  static constexpr int kMaxUndo = 10;

  CPageSplitWnd();
  ~CPageSplitWnd() override;

  // ---- Zoom ----
  // Maximises the pane over the split window (bZoom) or puts the zoomed pane back.
  void ZoomPane(CWnd* pPane, BOOL bZoom);
  // A pane is zoomed (hides the window state query of the same name).
  BOOL IsZoomed() const { return m_pZoomed != nullptr; }
  CWnd* GetZoomedPane() const { return m_pZoomed; }

  // ---- Undo of bar drags ----
  BOOL HasUndo() const { return m_nHistoryPos > 0; }
  void Undo();
  void ClearUndoHistory();
  int GetUndoPosition() const { return m_nHistoryPos; }
  int GetUndoCount() const { return static_cast<int>(m_history.size()); }

  // Moves the vertical bar through the old rectangle's right edge to the new one's.
  void MoveVerticalBar(const CRect& rcOld, const CRect& rcNew, UINT nFlags);
  int GetBarDragValue() const { return GetBarDrag(); }

  // Set by the page view once the page's panes are built.
  void SetHoldsPanes(int nFlag) { m_nHoldsPanes = nFlag; }
  int HoldsPanes() const { return m_nHoldsPanes; }

  // ---- Split window hooks ----
  void OnAction(int nAction) override;
  void OnDrawPaneBorder(CDC* pDC, CWnd* pPane, const CRect& rc) override;

 protected:
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnPaint() override;

 private:
  // The layout before one bar drag.
  struct UndoEntry {
    HWND panes[QO_AREA_MAX_PANES] = {};
    CRect rects[QO_AREA_MAX_PANES];
    CSize size;
    int nValid = 1;
  };

  CPageViewWnd* GetPageView() const;
  // The page set of the page view; null when none.
  CPageSet* GetPageSet() const;
  BOOL IsMouseLocked() const;
  void PushUndo();
  // Every pane frame gets the bar-drag notice.
  void NotifyBarDrag(int nValue);
  void PlaceZoomed();

  CWnd* m_pZoomed = nullptr;  // not owned
  CRect m_rcSaved;
  std::vector<std::unique_ptr<UndoEntry>> m_history;
  int m_nHistoryPos = 0;
  int m_nHoldsPanes = 0;
};
