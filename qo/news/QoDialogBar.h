#pragma once
// The base of the main frame's dialog control bars, with the size bookkeeping a resizable
// floating bar needs, and the floating frame they float in (its close box hides the bar).

#include "win/Frame.h"
#include "win/MiniFrame.h"

class CQoDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CQoDialogBar)

 public:
  CQoDialogBar() = default;
  // Destroys the floating frame, and the bar's window with it.
  ~CQoDialogBar() override;

  // A hidden bar along an edge of pFrame (CBRS_BOTTOM ...), nSize high or wide.
  BOOL CreateDocked(CFrameWnd* pFrame, LPCSTR lpszCaption, UINT nBarId, DWORD dwAlign, int nSize);
  // A hidden bar in a floating frame of pFrameClass owned by pOwner; the frame is kept by the
  // bar and destroyed with it.
  BOOL CreateFloating(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, LPCSTR lpszCaption,
                      UINT nBarId);
  // Docked at pFrame's bottom, hidden, nHeight high, captioned with string nCaptionId.
  BOOL CreateBottomHost(CFrameWnd* pFrame, UINT nCaptionId, UINT nBarId, int nHeight);
  // The floating frame, null for a docked bar.
  CMiniDockFrameWnd* GetDockFrame() const { return m_pDockFrame; }
  // Shows or hides the bar, and its floating frame with it.
  void ShowBar(BOOL bShow);
  BOOL IsBarVisible() const;

  virtual CSize GetFloatSize() const { return m_sizeFloat; }
  virtual void SetFloatSize(int cx, int cy) { m_sizeFloat = CSize(cx, cy); }
  // The user closed the floating frame; the bar is hidden after.
  virtual BOOL OnFrameClose() { return TRUE; }

  CSize m_sizeMin;
  CSize m_sizeFloat;
  BOOL m_bResizeSetsMin = FALSE;

 private:
  CMiniDockFrameWnd* m_pDockFrame = nullptr;  // owned: DestroyFloatingFrame frees it
};

class CQoDockFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CQoDockFrame)

 public:
  CQoDockFrame() = default;
  void SetBar(CQoDialogBar* pBar) { m_pBar = pBar; }
  CQoDialogBar* GetBoundBar() const { return m_pBar; }

 protected:
  void OnClose() override;

 private:
  CQoDialogBar* m_pBar = nullptr;  // not owned
};
