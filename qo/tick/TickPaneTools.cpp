// The tick pane's drawing-tool target: which child hosts the page's drawing tools, how it changes
// when the user clicks or a child is shown or hidden, and the tool selection notice (1539).

#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickHKWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/RuntimeClass.h"

namespace {

using pane::shared::MainFrameOf;

// OnToolChildShown falls back to this id unless the inspector is current and the shown child can
// use it.
constexpr UINT kToolSelection = 0;
constexpr UINT kToolInspector = 13;

// Looks the class up by its registered name, so its header is not needed here; a name that is not
// registered gives false.
bool IsKindNamed(const CWnd* pWnd, const char* name) {
  CRuntimeClass* cls = CRuntimeClass::FromName(name);
  return cls && pWnd->IsKindOf(cls);
}

// The pane window inside a Hong Kong window's module view; null for another child or while the
// view does not exist.
CTickPaneWnd* InnerPaneOf(CWnd* pChild) {
  auto* hk = DYNAMIC_DOWNCAST(CTickHKWnd, pChild);
  CWnd* view = hk ? hk->GetView() : nullptr;
  if (!view || !view->GetSafeHwnd()) return nullptr;
  for (CWnd* w = view->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
    if (auto* pane = DYNAMIC_DOWNCAST(CTickPaneWnd, w)) return pane;
  return nullptr;
}

}  // namespace

BOOL CTickPaneWnd::IsToolChildClass(const CWnd* pWnd) {
  if (!pWnd) return FALSE;
  return pWnd->IsKindOf(RUNTIME_CLASS(CTickChartWnd)) || IsKindNamed(pWnd, "CTickKWnd") ||
                 IsKindNamed(pWnd, "CTickOpenBAWnd")
             ? TRUE
             : FALSE;
}

CWnd* CTickPaneWnd::GetRememberedToolChild() const {
  // The remembered child counts only while its window is the one it was.
  if (!m_pToolChild || !m_hToolChild || !::IsWindow(m_hToolChild)) return nullptr;
  // Windows reuses handles, so a live handle is not proof enough: the permanent map must still
  // lead from it to the same object.
  return CWnd::FromHandlePermanent(m_hToolChild) == m_pToolChild ? m_pToolChild : nullptr;
}

CWnd* CTickPaneWnd::GetToolChild() const {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return nullptr;
  if (settings->GetPageType() == 1) {
    CTickChildWnd* first = GetChild(m_visible[0]);
    if (!first || !first->GetSafeHwnd()) return nullptr;
    if (IsToolChildClass(first)) return first;
    // The Hong Kong window hands the tools on to the host its module view's pane names.
    CTickPaneWnd* inner = InnerPaneOf(first);
    if (!inner) return nullptr;
    // The inner pane applies the same rules to its own slots. Its answer is remembered here too,
    // so that GetRememberedToolChild finds it.
    CWnd* tool = inner->GetToolChild();
    m_pToolChild = tool;
    m_hToolChild = tool ? tool->GetSafeHwnd() : nullptr;
    return tool && tool->GetSafeHwnd() ? tool : nullptr;
  }
  // Order of choice on other page types: the remembered child, then the candidate under the mouse,
  // then the last candidate in slot order.
  if (CWnd* remembered = GetRememberedToolChild()) return remembered;
  CWnd* last = nullptr;
  for (int slot = 0; slot < 3; ++slot) {
    CTickChildWnd* child = GetChild(m_visible[slot]);
    if (!child || !child->GetSafeHwnd() || !IsToolChildClass(child)) continue;
    if (child->IsMouseOver()) return child;
    last = child;
  }
  return last;
}

void CTickPaneWnd::SetActiveToolChild(CWnd* pChild) {
  CToolMgr* mgr = GetToolMgr();
  if (!pChild || !mgr) return;
  CWnd* current = GetRememberedToolChild();
  // Being remembered is not enough to stop here: a child whose tool is not active goes through the
  // activation again.
  if (pChild == current && mgr->IsToolActiveOn(pChild)) return;
  if (current && current != pChild) {
    // WM_CANCELMODE makes the old child give up mouse capture or a similar mode before its tool is
    // switched off and the new child takes over.
    current->SendMessage(WM_CANCELMODE, 0, 0);
    if (auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, current)) tool->SetToolActive(FALSE);
  }
  m_pToolChild = pChild;
  m_hToolChild = pChild->GetSafeHwnd();
  if (auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, pChild)) tool->SetToolActive(TRUE);
}

void CTickPaneWnd::OnToolChildShown(CWnd* pChild, BOOL bShow) {
  CToolMgr* mgr = GetToolMgr();
  // Only the tool child of the page's active pane moves the tool; other children come and go
  // without touching it.
  if (!pChild || pChild != GetToolChild() || !IsChildInActivePane(pChild) || !mgr) return;
  CMainFrameHost* frame = MainFrameOf(this);
  if (!bShow) {
    mgr->ActivateOnPane(pChild, FALSE);
    if (frame) frame->ClosePaneBar(0);
    return;
  }
  mgr->ActivateOnPane(pChild, TRUE);
  mgr->CancelTool(pChild);
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, pChild);
  UINT kept = kToolSelection;
  // With the inspector current and usable on this child it stays, and 13 is reported to the frame;
  // otherwise tool 0 is selected and reported.
  if (mgr->GetCurrentToolId() == kToolInspector && tool && tool->CanUseTool(kToolInspector))
    kept = kToolInspector;
  else
    mgr->SelectTool(kToolSelection);
  if (frame) frame->SendMessage(QOM_DRAW_TOOL, kept, 1);
}

LRESULT CTickPaneWnd::OnToolSelect(WPARAM wParam, LPARAM lParam) {
  CWnd* remembered = GetRememberedToolChild();
  // An lParam of 1 selects; any other value only deselects the remembered child.
  if (lParam != 1) {
    if (auto* child = DYNAMIC_DOWNCAST(CTickChildWnd, remembered)) child->OnSelect(FALSE);
    return 0;
  }
  CTickChildWnd* first = nullptr;
  for (int slot = 0; slot < kVisibleSlots; ++slot) {
    CTickChildWnd* child = GetChild(m_visible[slot]);
    if (!child || !child->GetSafeHwnd()) continue;
    // The Hong Kong window's module view selects among its own children.
    if (CTickPaneWnd* inner = InnerPaneOf(child)) {
      inner->SendMessage(QOM_DRAW_TOOL, wParam, lParam);
      return 0;
    }
    if (!IsToolChildClass(child)) continue;
    if (!first) first = child;
    // The remembered child wins in whichever slot it stands; the first candidate is used only
    // after the loop has not met it.
    if (child == remembered) {
      SetActiveToolChild(child);
      child->OnSelect(TRUE);
      return 0;
    }
  }
  if (first) {
    SetActiveToolChild(first);
    first->OnSelect(TRUE);
  }
  return 0;
}

void CTickPaneWnd::BroadcastScrollToTick(int nTickRef) {
  for (int index : m_visible) {
    // Skips the empty slots, which hold -1, and also index 0, the child of the first class.
    if (index <= 0) continue;
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd()) child->ScrollToTick(nTickRef);
  }
}

void CTickPaneWnd::OnToolModeChanged(int bActive) {
  // The base class hears of the change in every case; the repaint below is needed only while the
  // inspector is the current tool.
  CPaneWnd::OnActivate(bActive);
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || mgr->GetCurrentToolId() != kToolInspector) return;
  for (int index : m_visible) {
    CTickChildWnd* child = GetChild(index);
    if (child && child->GetSafeHwnd()) child->Invalidate(FALSE);
  }
}
