/*
 * Carries the mouse and key messages of a chart window to the current tool and acts on the code
 * that comes back. The handlers go through RouteMouseToTool or RouteKeyToTool, which check that
 * the tool suits the window, and ApplyToolResult turns the answer into mouse capture and the
 * m_bDragging flag. While that flag is set CanUseTool no longer decides, so a way out of a drag
 * must clear the flag together with the capture. Changes to placed items reach other windows by a
 * broadcast keyed on the record's name.
 */
#include "qo/chart/ToolPaneBase.h"

#include <vector>

#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/Tool.h"
#include "qo/ta/ToolItem.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "win/Messages.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CToolPaneBase, CWnd)

namespace {

// These values are the same as virtual-key codes and as characters, so one comparison serves
// WM_KEYDOWN, WM_KEYUP and WM_CHAR alike.
constexpr UINT kKeyBackspace = 8;
constexpr UINT kPaneKeyEnter = 13;
constexpr UINT kPaneKeySpace = 32;
constexpr int kDefaultToolFontSize = 10;

}  // namespace

// ---- The mask rule ----

BOOL CToolPaneBase::ToolMaskFits(int nToolMask, int nPaneMask) {
  // A window of mask 0 hosts no tool.
  if (nPaneMask == 0) return FALSE;
  // The group test applies when the tool has exactly one of the three bits; with none or several,
  // only the low byte decides. For example tool mask 0x1003 fits window mask 0x1001, but not
  // 0x1005, whose bit 0x04 the tool lacks, and not 0x0001, which lacks 0x1000.
  const int group = nToolMask & 0x3400;
  if (group == 0x1000) {
    if (!(nPaneMask & 0x1000)) return FALSE;
  } else if (group == 0x2000) {
    if (!(nPaneMask & 0x2000)) return FALSE;
  } else if (group == 0x400) {
    if (!(nPaneMask & 0x400)) return FALSE;
  }
  // Every kind bit of the window's low byte must be one the tool serves.
  return (nPaneMask & ~nToolMask & 0xFF) == 0 ? TRUE : FALSE;
}

// Besides the mask, the window must sit in the active pane, so a tool refused now can be accepted
// once the pane is activated.
BOOL CToolPaneBase::CanUseTool(int nToolId) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return FALSE;
  std::shared_ptr<CTool> tool = nToolId < 0 ? mgr->GetCurrentTool() : mgr->GetTool(nToolId);
  if (!tool) return FALSE;
  if (!IsInActivePane()) return FALSE;
  return ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
}

// ---- Defaults ----

void CToolPaneBase::GetToolFont(CFontSizeSetting* pFont) {
  if (pFont) pFont->SetSize(kDefaultToolFontSize);
}

CPaneRecord* CToolPaneBase::GetPaneRecord() const {
  auto* pane = dynamic_cast<CPaneWnd*>(GetParentWnd());
  return pane ? pane->GetPaneRecord() : nullptr;
}

// ---- The tool manager ----

CToolMgr* CToolPaneBase::GetToolMgr() const {
  // A parent pane's answer is final, even when it is null; the main frame is asked only when the
  // parent is no pane.
  if (auto* pane = dynamic_cast<CPaneWnd*>(GetParentWnd())) return pane->GetToolMgr();
  CMainFrameHost* frame = chart::detail::MainFrameOf(const_cast<CToolPaneBase*>(this));
  return frame ? frame->GetToolMgr() : nullptr;
}

BOOL CToolPaneBase::IsInActivePane() const {
  CMainFrameHost* frame = chart::detail::MainFrameOf(const_cast<CToolPaneBase*>(this));
  if (!frame) return FALSE;
  auto* view = dynamic_cast<CPageViewWnd*>(frame->GetActiveViewWnd());
  if (!view || !view->GetSafeHwnd() || !view->GetActivePage()) return FALSE;
  CPaneFrame* paneFrame = view->GetActivePaneFrame();
  if (!paneFrame || !paneFrame->GetSafeHwnd()) return FALSE;
  CWnd* parent = GetParentWnd();
  return parent && parent == paneFrame->GetPane() ? TRUE : FALSE;
}

void CToolPaneBase::ActivateTool() {
  if (CToolMgr* mgr = GetToolMgr()) mgr->AttachPane(this);
}

void CToolPaneBase::SetToolActive(BOOL bOn) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return;
  std::shared_ptr<CTool> tool = mgr->GetCurrentTool();
  // One shared bit is enough here, which is looser than ToolMaskFits: tool mask 0x03 and window
  // mask 0x05 share 0x01 and pass, while ToolMaskFits refuses them over 0x04.
  if (tool && (tool->GetPaneMask() & GetToolKindMask())) mgr->ActivateOnPane(this, bOn);
}

void CToolPaneBase::ReleaseToolCapture() {
  if (GetSafeHwnd() && GetCapture() == this) ::ReleaseCapture();
}

void CToolPaneBase::CancelToolDrag() {
  // The manager goes first because CancelTool tests whether this window still holds the capture
  // before it cancels the tool's drag.
  if (CToolMgr* mgr = GetToolMgr()) mgr->CancelTool(this);
  ReleaseToolCapture();
  m_bDragging = FALSE;
}

// ---- The tool cursor ----

void CToolPaneBase::MoveToolCursor(int bOn, int nIgnored, double dValue, int nBar, int nExtra) {
  m_bCursorOn = bOn ? TRUE : FALSE;
  m_dCursorValue = dValue;
  m_nCursorDate = nBar;
  m_nCursorIndex = nExtra;
  // In spite of its name the argument counts: non-zero sets the last-bar flag. Zero leaves the
  // flag as it was and does not clear it.
  if (nIgnored) m_bCursorAtLastBar = TRUE;
  if (CToolMgr* mgr = GetToolMgr()) mgr->MoveCursor(this, bOn, dValue, nBar, nExtra);
}

void CToolPaneBase::ShowToolCursor(int bShow, int bLast) {
  m_bCursorShown = bShow ? TRUE : FALSE;
  if (bShow && bLast) m_bCursorAtLastBar = TRUE;
  if (CToolMgr* mgr = GetToolMgr()) mgr->ShowCursor(this, bShow);
}

int CToolPaneBase::SelectToolArea() {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return -1;
  const int area = mgr->GetActiveArea(this);
  if (area >= 0) return area;
  // The tool named no area, so the first one that GetAreaInfo accepts is taken. Overrides of
  // GetAreaInfo must cope with a null pInfo because of this call.
  const int count = GetAreaCount();
  for (int i = 0; i < count; ++i)
    if (GetAreaInfo(i, nullptr)) return i;
  return area;
}

void CToolPaneBase::RefreshInspector() {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || mgr->GetCurrentToolId() != TOOL_ID_INSPECTOR) return;
  if (std::shared_ptr<CTool> tool = mgr->GetCurrentTool()) tool->UpdateCursor(this);
}

void CToolPaneBase::GetInspectorAnchor(ToolItemAnchor* pAnchor) {
  // The bar the floating inspect window shows for this window; out stays unchanged otherwise.
  CInspectBar* bar = CInspectBar::FromFrame(chart::detail::MainFrameOf(this));
  if (!pAnchor || !bar || bar->GetSource() != this || bar->GetRows().empty()) return;
  pAnchor->nDate = bar->GetAnchor().nDate;
  pAnchor->nTime = bar->GetAnchor().nTime;
  pAnchor->dValue = bar->GetAnchor().dValue;
}

void CToolPaneBase::BroadcastToolMessage(const char* pName) {
  CWnd* frame = chart::detail::MainFrameOf(this);
  if (!frame) frame = GetTopLevelParent();
  if (!frame || !frame->GetSafeHwnd()) return;
  // Sent, not posted: the raw name pointer in wParam has to stay valid until the windows have
  // handled it. lParam lets the sender skip its own message.
  frame->SendMessageToDescendants(QOM_TOOL_DATA_CHANGED, reinterpret_cast<WPARAM>(pName),
                                  reinterpret_cast<LPARAM>(this), TRUE);
}

void CToolPaneBase::RecheckCurrentTool() {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || mgr->GetCurrentToolId() == 0) return;
  // CanUseTool also fails outside the active pane, so calling this on a window there puts the
  // selection tool back whatever the masks say.
  if (!CanUseTool(static_cast<int>(mgr->GetCurrentToolId()))) mgr->SelectTool(0);
}

int CToolPaneBase::EraseItemsAt(int nArea, const POINT* pPoint, bool bAll, bool bWholeArea) {
  std::string key;
  CPaneRecord* record = GetPaneRecord();
  CToolMgr* mgr = GetToolMgr();
  if (!GetAreaKey(nArea, &key) || !record || !mgr || !pPoint) return 0;
  std::string normal = key;
  NormalizeAreaKey(&normal);
  const POINT repaintOnly{-1, -1};
  // Positions count every item of the record, skipped ones too, and are removed in one call after
  // the loop, because removing inside it would shift the later ones. With hits on the second and
  // fourth of five items the list is 1 and 3.
  std::vector<int> positions;
  int pos = 0;
  for (ToolItem& item : record->GetToolData()) {
    const int at = pos++;
    std::shared_ptr<CTool> tool = mgr->GetTool(item.nKind);
    // An item whose kind has no tool object cannot be hit-tested, so it is listed for removal
    // whatever the point or area.
    if (!tool) {
      positions.push_back(at);
      continue;
    }
    if (bAll) {
      tool->HitTestItem(this, &repaintOnly, &item, true, false);
      positions.push_back(at);
      continue;
    }
    // A match ignores case and then stores the normalised spelling in the record's item. An item
    // from another area is skipped unless it shows in all areas, and then the point decides.
    if (win::EqualNoCase(item.strAreaKey, normal)) {
      item.strAreaKey = normal;
      if (bWholeArea) {
        tool->HitTestItem(this, &repaintOnly, &item, true, false);
        positions.push_back(at);
        continue;
      }
    } else if (!item.bAllAreas) {
      continue;
    }
    if (tool->HitTestItem(this, pPoint, &item, false, true)) {
      positions.push_back(at);
      if (item.bAllAreas) Invalidate(FALSE);
    }
  }
  if (positions.empty()) return 0;
  const int removed = record->RemoveTools(positions.data(), static_cast<int>(positions.size()));
  if (!bWholeArea) InvalidateArea(nArea, key.c_str());
  BroadcastToolMessage(record->GetNameText().c_str());
  return removed;
}

// ---- Routing ----

BOOL CToolPaneBase::ApplyToolResult(int nCode) {
  switch (nCode) {
    case TOOL_HANDLED:
      return TRUE;
    case TOOL_CAPTURE:
      // A tool may answer TOOL_CAPTURE repeatedly during a drag; the capture is taken just the
      // first time.
      if (!m_bDragging) {
        SetCapture();
        m_bDragging = TRUE;
      }
      return TRUE;
    case TOOL_RELEASE:
      ReleaseToolCapture();
      m_bDragging = FALSE;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CToolPaneBase::RouteMouseToTool(UINT message, UINT nFlags, int x, int y) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return FALSE;
  // A drag keeps its messages wherever the pointer goes.
  if (m_bDragging || CanUseTool(-1))
    return ApplyToolResult(mgr->OnMouseMessage(this, message, nFlags, x, y));
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return FALSE;
}

BOOL CToolPaneBase::RouteMouseMove(UINT nFlags, CPoint point) {
  return RouteMouseToTool(WM_MOUSEMOVE, nFlags, point.x, point.y);
}

BOOL CToolPaneBase::RouteKeyToTool(UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || !mgr->IsToolActiveOn(this)) return FALSE;
  ActivateTool();
  if (CanUseTool(-1) || m_bDragging) {
    // During a drag a key the tool did not handle is still reported as consumed, so the chart does
    // not act on it halfway.
    if (ApplyToolResult(mgr->OnKeyMessage(this, message, nKey, nRepeat, nFlags)) || m_bDragging)
      return TRUE;
  }
  // Keys that would start chart actions are swallowed while a drawing tool is current.
  return mgr->GetCurrentToolId() != 0 &&
                 (nKey == kKeyBackspace || nKey == kPaneKeyEnter || nKey == kPaneKeySpace)
             ? TRUE
             : FALSE;
}

// ---- Messages ----

int CToolPaneBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CToolPaneBase::OnLButtonDown(UINT nFlags, CPoint point) {
  // The window is attached before routing, so the tool knows it when the press arrives. The
  // release and the right button do not attach.
  ActivateTool();
  if (!RouteMouseToTool(WM_LBUTTONDOWN, nFlags, point.x, point.y))
    CWnd::OnLButtonDown(nFlags, point);
}

void CToolPaneBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
  ActivateTool();
  if (!RouteMouseToTool(WM_LBUTTONDBLCLK, nFlags, point.x, point.y))
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CToolPaneBase::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!RouteMouseToTool(WM_LBUTTONUP, nFlags, point.x, point.y)) CWnd::OnLButtonUp(nFlags, point);
}

void CToolPaneBase::OnRButtonDown(UINT nFlags, CPoint point) {
  if (!RouteMouseToTool(WM_RBUTTONDOWN, nFlags, point.x, point.y))
    CWnd::OnRButtonDown(nFlags, point);
}

void CToolPaneBase::OnRButtonUp(UINT nFlags, CPoint point) {
  if (!RouteMouseToTool(WM_RBUTTONUP, nFlags, point.x, point.y)) CWnd::OnRButtonUp(nFlags, point);
}

void CToolPaneBase::OnRButtonDblClk(UINT nFlags, CPoint point) {
  if (!RouteMouseToTool(WM_RBUTTONDBLCLK, nFlags, point.x, point.y))
    CWnd::OnRButtonDblClk(nFlags, point);
}

void CToolPaneBase::OnMouseMove(UINT nFlags, CPoint point) {
  if (!RouteMouseMove(nFlags, point)) CWnd::OnMouseMove(nFlags, point);
}

void CToolPaneBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CToolMgr* mgr = GetToolMgr())
    if (mgr->IsToolActiveOn(this)) ActivateTool();
  if (!RouteKeyToTool(WM_KEYDOWN, nChar, nRepCnt, nFlags)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CToolPaneBase::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!RouteKeyToTool(WM_KEYUP, nChar, nRepCnt, nFlags)) CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CToolPaneBase::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (RouteKeyToTool(WM_CHAR, nChar, nRepCnt, nFlags)) return;
  CToolMgr* mgr = GetToolMgr();
  // With a drawing tool current an unconsumed character ends here instead of reaching CWnd.
  if (!mgr || mgr->GetCurrentToolId() == 0) CWnd::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CToolPaneBase::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT message) {
  CToolMgr* mgr = GetToolMgr();
  if (mgr && CanUseTool(-1)) return mgr->OnSetCursor(this, nHitTest, message);
  return FALSE;
}

void CToolPaneBase::OnContextMenu(CWnd* pWnd, CPoint pos) {
  if (m_bDragging) return;
  CWnd::OnContextMenu(pWnd, pos);
}

void CToolPaneBase::OnCancelMode() {
  // The tool hears of the cancel while the capture and the drag flag still stand; both are cleared
  // before CWnd gets its turn.
  if (CToolMgr* mgr = GetToolMgr()) mgr->OnCancelMode(this);
  ReleaseToolCapture();
  m_bDragging = FALSE;
  CWnd::OnCancelMode();
}

void CToolPaneBase::OnToolDataChanged(const char* pName, CWnd* pSender) {
  CPaneRecord* record = GetPaneRecord();
  if (!record || !pName) return;
  // The sender already holds the changed items; other windows react when their record has the same
  // name, ignoring case.
  if (!win::EqualNoCase(record->GetNameText(), pName) || pSender == this) return;
  // Reloaded under the record's own spelling of the name: sections are found by exact name.
  const std::string name = record->GetNameText();
  record->SetToolDataCommand(name.c_str());
  Invalidate(FALSE);
}

LRESULT CToolPaneBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  // Runs after the base call, so the window's own handlers come first. The handle is still valid
  // in WM_DESTROY, so the capture test and the way to the manager still work.
  if (message == WM_DESTROY) {
    ReleaseToolCapture();
    m_bDragging = FALSE;
    if (CToolMgr* mgr = GetToolMgr()) mgr->ForgetPane(this);
  }
  return result;
}

BOOL CToolPaneBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_TOOL_RECHECK: {
      auto* pane = dynamic_cast<CPaneWnd*>(reinterpret_cast<CWnd*>(lParam));
      CWnd* host = pane ? pane->GetToolHost() : nullptr;
      // Only the tool host of the pane named in lParam rechecks; other windows that get the
      // message still report it as handled.
      if (host && host->GetSafeHwnd() && host->GetSafeHwnd() == GetSafeHwnd()) RecheckCurrentTool();
      *pResult = 1;
      return TRUE;
    }
    case QOM_TOOL_DATA_CHANGED:
      OnToolDataChanged(reinterpret_cast<const char*>(wParam), reinterpret_cast<CWnd*>(lParam));
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
