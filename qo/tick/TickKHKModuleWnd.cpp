#include "qo/tick/TickKHKModuleWnd.h"

#include <cstdint>

#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/chart/Tool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineRules.h"
#include "qo/tick/TickKLineSteps.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qo/tick/TickToolView.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickKHKModuleWnd, CTickKWnd)

namespace {

// Classes of later folders are known here by name only.
bool KhkIsOfClass(const CWnd* pWnd, const char* name) {
  CRuntimeClass* cls = pWnd ? CRuntimeClass::FromName(name) : nullptr;
  return cls && pWnd->IsKindOf(cls);
}

}  // namespace

// ---- The pane ----

CStockKey* CTickKHKModuleWnd::GetStockKey() const {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetStockKey() : nullptr;
}

CDC* CTickKHKModuleWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL /*bForce*/) {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetPaneBufferDC(nWidth, nHeight, FALSE) : nullptr;
}

int CTickKHKModuleWnd::GetPaneHost() {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetUpdateFlag() : 0;
}

CWnd* CTickKHKModuleWnd::GetParentWnd() const {
  ITickPaneHost* host = FindPaneHost();
  CWnd* pane = host ? host->GetHostWnd() : nullptr;
  if (!pane) return GetParent();
  // A page inside a tick pane's module window works for that pane.
  CWnd* up = pane->GetParent();
  if (!KhkIsOfClass(up, "CHKModuleViewWnd")) return pane;
  up = up->GetParent();
  if (!KhkIsOfClass(up, "CTickHKWnd")) return pane;
  up = up->GetParent();
  return dynamic_cast<ITickPaneHost*>(up) && up->GetSafeHwnd() ? up : pane;
}

ITickPaneHost* CTickKHKModuleWnd::FindToolPane() const {
  return dynamic_cast<ITickPaneHost*>(GetParentWnd());
}

// ---- Tools ----

BOOL CTickKHKModuleWnd::IsToolViewReady() { return IsToolViewLive(this) ? TRUE : FALSE; }

BOOL CTickKHKModuleWnd::CanUseTool(int nToolId) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return FALSE;
  std::shared_ptr<CTool> tool = nToolId < 0 ? mgr->GetCurrentTool() : mgr->GetTool(nToolId);
  if (!tool || !IsToolViewReady()) return FALSE;
  return ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
}

// ---- Painting ----

void CTickKHKModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetModeData() || !FindPaneHost()) return;
  CRect client;
  GetClientRect(&client);
  UpdateFreqButton();
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  // The module shows the chart in every state: no end-of-day notice here.
  PaintChart(dc, client, TRUE, FALSE);
  if (buffer) pDC->BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
}

void CTickKHKModuleWnd::OnSelect(BOOL bSelect) {
  CStockKey* key = GetStockKey();
  CTAObj* ta = GetTAObj();
  if (!bSelect || !key || !ta) return;
  int32_t value = 0;
  int32_t date = 0;
  int32_t time = 0;
  if (!ta->GetEdgeBarTime(key, &value, &date, &time, true)) return;
  ActivateTool();
  MoveToolCursor(1, 0, value, date, time);
  ShowToolCursor(1, 1);
}

// ---- Frequency ----

void CTickKHKModuleWnd::OnModuleFrequencyCommand(UINT nId) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data || !GetToolMgr()) return;
  const BOOL active = IsToolActiveHere();
  if (active) CancelToolDrag();
  const int freq = CFrequencyUtility::SwitchFrequencyType(nId);
  if (freq < 0 || freq == GetFrequency(key, data)) return;
  data->SetFreqType(freq);
  // Unlike the pane's own K-line window, no tick update is asked for the new frequency.
  ReloadChart(key, GetFrequency(key, data), TRUE);
  if (active) ActivateTool();
  if (IsToolActiveHere()) {
    PlaceCursorAtLastBar(GetModeData(), 0, nullptr, nullptr, nullptr, TRUE);
    SetCursorAtLastBar(TRUE);
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

BOOL CTickKHKModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (tickkline::IsFreqCommand(id)) {
    OnModuleFrequencyCommand(id);
    return TRUE;
  }
  return CTickKWnd::OnCommand(wParam, lParam);
}

// ---- Mouse and showing ----

BOOL CTickKHKModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (IsMouseOver()) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
  }
  return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

void CTickKHKModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CToolMgr* mgr = GetToolMgr();
  if (mgr) {
    ITickPaneHost* pane = FindToolPane();
    CWnd* toolChild = pane ? pane->GetToolChild() : nullptr;
    const bool inspector = mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR;
    if (inspector && toolChild && toolChild != this) {
      const BOOL wasActive = mgr->IsToolActiveOn(toolChild);
      if (auto* other = DYNAMIC_DOWNCAST(CToolPaneBase, toolChild)) other->CancelToolDrag();
      if (wasActive && toolChild->GetSafeHwnd()) {
        toolChild->Invalidate(FALSE);
        toolChild->UpdateWindow();
      }
    }
    if (pane) pane->SetActiveToolChild(this);
    if (inspector) {
      ActivateTool();
      mgr->SelectTool(TOOL_ID_INSPECTOR);
      Invalidate(FALSE);
    }
  }
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickKHKModuleWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (ITickPaneHost* pane = FindToolPane()) {
    if (pane->GetToolChild() != this) pane->SetActiveToolChild(this);
    if (bShow)
      if (CWnd* wnd = pane->GetHostWnd(); wnd && wnd->GetSafeHwnd())
        wnd->SendMessage(QOM_DRAW_TOOL, TOOL_ID_INSPECTOR, 1);
    if (!pane->GetToolChild()) CancelToolDrag();
  }
  CToolYValueWnd& popup = GetPricePopup();
  if (!bShow && popup.GetSafeHwnd() && popup.IsWindowVisible()) popup.ShowWindow(SW_HIDE);
  CWnd::OnShowWindow(bShow, nStatus);
}

void CTickKHKModuleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ITickPaneHost* pane = FindToolPane();
  if (pane && pane->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
}
