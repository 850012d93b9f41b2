#pragma once
// A window holding one vertical flat scroll bar that fills it; the order-queue window keeps one
// per side. The bar's control id is set by the owner before creation.

#include <memory>

#include "win/Wnd.h"

class CDC;
class CFlatScrollbar;

class CVSContainer : public CWnd {
  DECLARE_DYNAMIC(CVSContainer)

 public:
  CVSContainer();
  ~CVSContainer() override;

  void SetBarId(UINT nId) { m_nBarId = nId; }
  CFlatScrollbar* GetBar() const { return m_pBar.get(); }

  // Prints the bar into pDC at the container's place (viewport shifted by the factor).
  virtual void PrintScrollBar(CDC* pDC, int nOffsetFactor);
  // The frame's colour scheme style goes to the bar.
  virtual void UpdateColorSet();

  BOOL GetScrollInfo(SCROLLINFO* pInfo) const;
  void SetScrollInfo(const SCROLLINFO& info);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  std::unique_ptr<CFlatScrollbar> m_pBar;
  UINT m_nBarId = 0;
};
