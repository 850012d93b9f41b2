#pragma once
// The inspect window of a main frame: a floating tool bar that lists the values of the bar under
// the charts' crosshair. Its list and scroll bar come with the chart windows; until then it is
// the hidden bar in its floating frame.

#include "win/Frame.h"
#include "win/MiniFrame.h"

class CInspectFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CInspectFrame)

 public:
  CInspectFrame() = default;
};

class CInspectBar : public CControlBar {
  DECLARE_DYNAMIC(CInspectBar)

 public:
  CInspectBar() = default;
  ~CInspectBar() override;

  // Hidden, floating in a frame of pFrameClass owned by pOwner, moved to (x, y).
  BOOL Create(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, UINT nBarId, UINT nCaptionId,
              CPoint ptFloat);
  CMiniDockFrameWnd* GetDockFrame() const { return m_pDockFrame; }
  void ShowBar(BOOL bShow);
  BOOL IsBarVisible() const;

 private:
  CMiniDockFrameWnd* m_pDockFrame = nullptr;  // owned: DestroyFloatingFrame frees it
};
