/*
 * Turns clicks and key presses into removals at a point of the pane, with OnMouse and OnKey both
 * ending in EraseAt. The arrow keys keep no position of their own: they move the system pointer,
 * and the next Space or Enter reads it back from there. Mouse moves go on to the base tool.
 */
#include "qo/chart/EraserTool.h"

#include <algorithm>

#include "qo/chart/ToolPaneBase.h"
#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CEraserTool, CBaseTool)

namespace {

constexpr UINT kEraseEnter = 13;
constexpr UINT kEraseSpace = 32;
constexpr UINT kEraseLeft = 37;
constexpr UINT kEraseUp = 38;
constexpr UINT kEraseRight = 39;
constexpr UINT kEraseDown = 40;

bool IsEraserKey(UINT nKey) {
  return nKey == kEraseEnter || nKey == kEraseSpace || (nKey >= kEraseLeft && nKey <= kEraseDown);
}

}  // namespace

CEraserTool::CEraserTool() { m_bCrosshairDuringDrag = TRUE; }

BOOL CEraserTool::Init() {
  CBaseTool::Init();
  m_bCrosshairDuringDrag = TRUE;
  return TRUE;
}

POINT CEraserTool::StepPointer(POINT pt, UINT nKey, bool bCtrl, const RECT& rc) {
  const int step = bCtrl ? 3 : 1;
  if (nKey == kEraseLeft) pt.x -= step;
  if (nKey == kEraseRight) pt.x += step;
  if (nKey == kEraseUp) pt.y -= step;
  if (nKey == kEraseDown) pt.y += step;
  // With right at 100, a Ctrl step from x 98 reaches 101 and comes back to 99. The inner max keeps
  // the upper bound from falling below the lower one in an empty rectangle, which std::clamp does
  // not allow.
  pt.x = std::clamp(pt.x, rc.left, std::max(rc.left, rc.right - 1));
  pt.y = std::clamp(pt.y, rc.top, std::max(rc.top, rc.bottom - 1));
  return pt;
}

int CEraserTool::EraseAt(CToolPaneBase* pPane, POINT pt) {
  m_nArea = pPane->HitTestArea(&pt, nullptr, false);
  if (m_nArea < 0) return 0;
  pPane->EraseItemsAt(m_nArea, &pt, false, false);
  return 1;
}

int CEraserTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT, int x, int y) {
  if (!pPane) return 0;
  if (message == WM_MOUSEMOVE) return CBaseTool::OnMouse(pPane, message, 0, x, y);
  if (message != WM_LBUTTONDOWN) return 0;
  return EraseAt(pPane, POINT{x, y});
}

int CEraserTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT, UINT) {
  if (!pPane || !IsEraserKey(nKey)) return 0;
  // WM_KEYDOWN has done the work already, so the character that follows is claimed here and
  // nothing is erased twice.
  if (message == WM_CHAR) return 1;
  if (message != WM_KEYDOWN) return 0;
  CRect chart;
  POINT pt{};
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  if (!pPane->GetAreaRect(&chart, -1) || !chart.PtInRect(pt)) return 1;
  if (nKey == kEraseEnter || nKey == kEraseSpace) {
    EraseAt(pPane, pt);
    return 1;
  }
  POINT next = StepPointer(pt, nKey, (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0, chart);
  pPane->ClientToScreen(&next);
  ::SetCursorPos(next.x, next.y);
  return 1;
}

void CEraserTool::CancelDrag() {
  CToolPaneBase* pane = GetPane();
  if (pane && pane->GetSafeHwnd() && CWnd::GetCapture() == pane) ::ReleaseCapture();
}
