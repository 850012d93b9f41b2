#pragma once
// The small floating frame a control bar floats in: a captioned tool window owned by the frame
// the bar belongs to; the bar fills it. Closing it hides it.

#include "win/Frame.h"

class CMiniDockFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)

 public:
  CMiniDockFrameWnd();

  // A hidden popup owned by pParent, with the caption text.
  virtual BOOL Create(CWnd* pParent, LPCSTR lpszCaption);
  // The bar this frame carries (its only child bar), or null.
  CControlBar* GetBar() const;

 protected:
  void OnClose() override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
};

// Makes a hidden floating frame of pFrameClass (a CMiniDockFrameWnd) owned by pOwner and creates
// pBar in it with the id; the frame belongs to the bar's owner code (it is not deleted with its
// window). Null, with nothing left behind, when either cannot be made.
CMiniDockFrameWnd* CreateFloatingBar(CControlBar* pBar, CRuntimeClass* pFrameClass, CWnd* pOwner,
                                     LPCSTR lpszCaption, UINT nBarId);
// Destroys a frame made by CreateFloatingBar, with the bar's window, and deletes it.
void DestroyFloatingFrame(CMiniDockFrameWnd* pFrame);
