#pragma once
// The floating frame: a popup window owned by the site that holds one tabbed container under a
// caption of its own (the selected pane's title and a close button). The caption moves the
// frame with the mouse; a double click docks the panes back. Caption buttons are hot and
// pressed as in the tabbed container, and click on the release.

#include <memory>
#include <vector>

#include "toolkit/DockingPaneBase.h"
#include "win/Wnd.h"

class CXTPDockingPaneTabbedContainer;

class CXTPDockingPaneMiniWnd : public CWnd, public CXTPDockingPaneBase {
  DECLARE_DYNCREATE(CXTPDockingPaneMiniWnd)

 public:
  CXTPDockingPaneMiniWnd();
  ~CXTPDockingPaneMiniWnd() override;

  CXTPDockingPaneTabbedContainer* GetTopContainer() const { return m_pTopContainer; }
  CRect GetCaptionRect() const { return m_rcCaption; }
  const CXTPDockingPaneCaptionButtons& GetCaptionButtons() const { return m_buttons; }
  CXTPDockingPaneCaptionButton* FindCaptionButton(UINT nID) const;
  CXTPDockingPaneCaptionButton* AddCaptionButton(UINT nID);
  virtual BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton);
  // Close closes the panes of the frame.
  virtual void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton);
  // The frame's content or title changed; it is laid out and redrawn.
  virtual void InvalidatePane(BOOL bSelectionChanged);

  void RecalcMiniLayout();

 protected:
  friend class CXTPDockingPaneManager;
  BOOL CreateFrame(CWnd* pSite, const CRect& rcScreen);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnCaptureChanged(CWnd* pWnd) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnClose() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CXTPDockingPaneTabbedContainer* m_pTopContainer = nullptr;  // not owned
  CXTPDockingPaneCaptionButtons m_buttons;
  CXTPCaptionButtonTracker m_tracker{m_buttons};
  CRect m_rcCaption;
  bool m_bMoving = false;
  CPoint m_ptGrab;
};
