#pragma once
// The pane of a tab whose type is not chosen yet: the name of pane type 0 centred in a
// blinking frame. A click, a double click or Enter asks the pane frame to open the new-page
// wizard for the tab. It also holds the tab of a type whose pane is not built yet, and then says
// so instead.

#include <string>

#include "qo/pane/PaneWnd.h"

class CUnassignedPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CUnassignedPaneWnd)

 public:
  static constexpr UINT_PTR kBlinkTimer = 1;
  static constexpr UINT kBlinkPeriodMs = 1000;

  CUnassignedPaneWnd() = default;

  void OnDraw(CDC* pDC) override;
  int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  virtual void DrawPlaceholder(CDC* pDC, int nFlag);

  // The largest of the sizes 10, 20 and 32 at which the name fits in two thirds of the client
  // width; 10 when none does. Measures on pDC, else on a client DC.
  int ChooseFontSize(CDC* pDC);
  // The name of pane type 0.
  static std::string GetPlaceholderText();
  // What the pane shows: the name of type 0, or, for a tab of a type whose pane is not built
  // yet, that this pane is not available.
  std::string GetShownText() const;

  BOOL IsRaised() const { return m_bRaised; }
  int GetFontSize() const { return m_nFontSize; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  BOOL m_bRaised = FALSE;
  int m_nFontSize = 0;
};
