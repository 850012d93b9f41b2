#pragma once
// The news module of the Hong Kong page: the tick pane's news list drawn inside a one-pixel
// module outline, its grid kept one pixel inside the outline.
//
// UI thread only.

#include <vector>

#include "qo/tick/TickNewsWnd.h"

class CTickNewsHKModuleWnd : public CTickNewsWnd {
  DECLARE_DYNCREATE(CTickNewsHKModuleWnd)

 public:
  static constexpr int kSlotOutline = 70;

  CTickNewsHKModuleWnd() = default;
  ~CTickNewsHKModuleWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  void LayoutControls(int cx, int cy) override;
  BOOL CalcColumnWidths(std::vector<UINT>* pWidths, int nWidth) override;

 protected:
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void DrawOutline(CDC* pDC);
};
