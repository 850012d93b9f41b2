#pragma once
// The base of the tick-pane child windows that never host drawing tools (the module windows of
// the Hong Kong page, the tab container). A left click cancels a tool operation running on the
// pane's drawing-tool child instead of reaching a tool; the tool-data broadcast is ignored. It
// adds the two timer hooks of the Hong Kong page and the module outline the modules draw.

#include "qo/base/Messages.h"
#include "qo/tick/TickChildWnd.h"

class CTickNoToolChildWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickNoToolChildWnd)

 public:
  static constexpr int kSlotModuleFrame = 70;

  CTickNoToolChildWnd() = default;
  ~CTickNoToolChildWnd() override = default;

  // Every 5000 ms from the Hong Kong page, on its slot-6 child.
  virtual void OnCycleTimer() {}
  // Every 500 ms from the Hong Kong page, on its slot-5 child.
  virtual void OnRefreshTimer() {}
  // The tick pane above the window; null when none.
  virtual CWnd* GetParentTickPane();

  // The module outline in colour 70: two-pixel sides, a one-pixel top, no bottom edge.
  void DrawModuleFrame(CDC* pDC, const RECT& rect);
  // The same outline for module windows of other bases (the scheme's colour 70; nothing
  // without a scheme).
  static void DrawModuleFrameIn(CDC* pDC, const RECT& rect, CColorScheme* pColors);
  // What a left click on such a window does before its default processing: cancels the tool
  // operation running on the drawing-tool child of the window's pane (of the outer pane when a
  // Hong Kong page sits inside a module view of a tick pane). Also for the Hong Kong modules
  // whose bases are other tick children.
  static void CancelPaneToolOperation(const CTickChildWnd* pWnd);

  // Set by derived windows on a data reload, cleared after their next complete draw.
  BOOL m_bReloadPending = FALSE;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
