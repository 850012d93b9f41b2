#pragma once
// A control that hosts a window of the caller's (a static, a button...): the window becomes a
// child of the bar, takes the control's rectangle inside the borders and is hidden with it.

#include "toolkit/Control.h"

class CWnd;

class CXTPControlCustom : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlCustom)

 public:
  CXTPControlCustom();
  ~CXTPControlCustom() override;

  static CXTPControlCustom* CreateControlCustom(CWnd* pWndChild);

  // The hosted window (not owned); its current size is the control's size inside the borders.
  CWnd* GetControl() const { return m_pWndChild; }
  void SetControl(CWnd* pWndChild);
  void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
  CRect GetBorders() const { return m_rcBorders; }

  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void SetRect(const CRect& rcControl) override;
  void SetParent(CXTPCommandBar* pParent) override;
  void Draw(CDC* pDC) override {}
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override {}
  BOOL IsUpdatable() const override { return FALSE; }

 private:
  void PlaceWindow();

  CWnd* m_pWndChild = nullptr;  // not owned
  CSize m_szChild;
  CRect m_rcBorders;
};
