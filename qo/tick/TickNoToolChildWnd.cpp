#include "qo/tick/TickNoToolChildWnd.h"

#include "qo/document/ColorScheme.h"
#include "qo/tick/TickPaneHost.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickNoToolChildWnd, CTickChildWnd)

namespace {

// Whether the window is of the named class (or derives from it); classes of later folders are
// known here by name only.
bool IsOfClassName(CWnd* pWnd, const char* name) {
  if (!pWnd) return false;
  CRuntimeClass* cls = CRuntimeClass::FromName(name);
  return cls && pWnd->IsKindOf(cls);
}

}  // namespace

CWnd* CTickNoToolChildWnd::GetParentTickPane() {
  CWnd* below = nullptr;
  return FindParentPane(&below);
}

void CTickNoToolChildWnd::CancelPaneToolOperation(const CTickChildWnd* pWnd) {
  CWnd* below = nullptr;
  ITickPaneHost* host = pWnd ? pWnd->FindPaneHost(&below) : nullptr;
  if (!host) return;
  // A Hong Kong page inside a module view of an outer tick pane acts on the outer pane.
  ITickPaneHost* target = host;
  CWnd* up = host->GetHostWnd() ? host->GetHostWnd()->GetParent() : nullptr;
  if (IsOfClassName(up, "CHKModuleViewWnd")) up = up->GetParent();
  if (IsOfClassName(up, "CTickHKWnd")) up = up->GetParent();
  if (auto* outer = dynamic_cast<ITickPaneHost*>(up)) {
    if (up->GetSafeHwnd()) target = outer;
  }
  if (CWnd* toolChild = target->GetToolChild()) {
    if (auto* toolPane = DYNAMIC_DOWNCAST(CToolPaneBase, toolChild)) toolPane->CancelToolDrag();
    if (toolChild->GetSafeHwnd()) {
      toolChild->InvalidateRect(nullptr, FALSE);
      toolChild->UpdateWindow();
    }
  }
}

void CTickNoToolChildWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!FindPaneHost()) return;
  CancelPaneToolOperation(this);
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CTickNoToolChildWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // These windows never adopt broadcast tool data, and never read the sender (which the tick
  // pane leaves 0 when it relays a settings change).
  if (message == QOM_TOOL_DATA_CHANGED) {
    *pResult = 0;
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickNoToolChildWnd::DrawModuleFrame(CDC* pDC, const RECT& rect) {
  DrawModuleFrameIn(pDC, rect, pDC ? GetFrameColorTable() : nullptr);
}

void CTickNoToolChildWnd::DrawModuleFrameIn(CDC* pDC, const RECT& rect, CColorScheme* colors) {
  if (!pDC || !colors) return;
  const COLORREF color = colors->GetColor(kSlotModuleFrame);
  CPen thin(PS_SOLID, 1, color);
  CPen thick(PS_SOLID, 2, color);
  CPen* old = pDC->SelectObject(&thick);
  pDC->MoveTo(rect.left, rect.bottom);
  pDC->LineTo(rect.left, rect.top);
  pDC->SelectObject(&thin);
  pDC->LineTo(rect.right, rect.top);
  pDC->SelectObject(&thick);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->SelectObject(old);
}
