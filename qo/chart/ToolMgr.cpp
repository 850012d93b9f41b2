/*
 * Keeps one object per tool id in a map and passes whatever a chart window reports to the object
 * under m_nCurrentId. Until Init has filled the map, lookups yield null and the forwarders answer
 * 0, FALSE or -1. m_pActivePane is the window the current tool has claimed: AttachPane claims it
 * when the place is free, ActivateOnPane claims it or gives it up, and ForgetPane drops it when
 * the window goes. ChooseToolForChild sits on top and turns a tool command into SelectTool calls.
 */
#include "qo/chart/ToolMgr.h"

#include "qo/base/MainFrameHost.h"
#include "qo/chart/EraserTool.h"
#include "qo/chart/FiboTools.h"
#include "qo/chart/MarkTools.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/ModifyTool.h"
#include "qo/chart/ParallelTool.h"
#include "qo/chart/RegressionTool.h"
#include "qo/chart/ShapeTools.h"
#include "qo/chart/TextTool.h"
#include "qo/chart/Tool.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/chart/TrendTool.h"
#include "qo/chart/ChartDetail.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CToolMgr, CObject)

namespace {

// The order the tools are made in; they are initialised by ascending id.
constexpr int kCreateOrder[CToolMgr::kToolCount] = {0,  1,  12, 2,  3,  4,  5,  6,  7,  8, 9,
                                                    10, 11, 13, 14, 20, 15, 16, 17, 18, 19};

// Keys a tool reads while a button is pressed (the snap keys and a few more). The lower-case
// characters are tested as virtual-key codes as they stand.
constexpr int kHeldKeys[] = {65, 97, 76, 108, 33, 90, 122, 62, 34, 83, 115, 75, 107, 88, 120, 60};

CToolPaneBase* AsHost(CWnd* pWnd) { return dynamic_cast<CToolPaneBase*>(pWnd); }

bool IsLive(CWnd* pWnd) { return pWnd && pWnd->GetSafeHwnd() && ::IsWindow(pWnd->GetSafeHwnd()); }

}  // namespace

CToolMgr::CToolMgr() = default;
CToolMgr::~CToolMgr() = default;

// Ids 0 and 20 share a class yet get separate objects, because Init calls this once per id. An id
// that yields null is left out of the map, so GetTool reports it as absent.
std::shared_ptr<CTool> CToolMgr::CreateTool(int nId) {
  switch (nId) {
    case 0:
    case 20:
      return std::make_shared<CModifyTool>();
    case CTrendTool::kId:
      return std::make_shared<CTrendTool>();
    case CVertTool::kId:
      return std::make_shared<CVertTool>();
    case CHorzTool::kId:
      return std::make_shared<CHorzTool>();
    case CLineTool::kId:
      return std::make_shared<CLineTool>();
    case CParallelTool::kId:
      return std::make_shared<CParallelTool>();
    case CEraserTool::kId:
      return std::make_shared<CEraserTool>();
    case CFibRetracementTool::kId:
      return std::make_shared<CFibRetracementTool>();
    case CGannTool::kId:
      return std::make_shared<CGannTool>();
    case CFibArcTool::kId:
      return std::make_shared<CFibArcTool>();
    case CFibFanTool::kId:
      return std::make_shared<CFibFanTool>();
    case CFibSectionTool::kId:
      return std::make_shared<CFibSectionTool>();
    case CRateBlockTool::kId:
      return std::make_shared<CRateBlockTool>();
    case CLRATool::kId:
      return std::make_shared<CLRATool>();
    case CArrowTool::kUpId:
      return std::make_shared<CArrowTool>(1);
    case CArrowTool::kDownId:
      return std::make_shared<CArrowTool>(0);
    case CRectTool::kId:
      return std::make_shared<CRectTool>();
    case CCircleTool::kId:
      return std::make_shared<CCircleTool>();
    case CCommentTool::kId:
      return std::make_shared<CCommentTool>();
    case CInspectorTool::kId:
      return std::make_shared<CInspectorTool>(true);
    default:
      // The other tools come with their own work; their commands stay disabled until then.
      return nullptr;
  }
}

BOOL CToolMgr::Init(CWnd* pFrame) {
  m_pFrame = pFrame;
  m_tools.clear();
  for (int id : kCreateOrder)
    if (std::shared_ptr<CTool> tool = CreateTool(id)) m_tools[id] = std::move(tool);
  for (auto& [id, tool] : m_tools) {
    tool->SetManager(this);
    if (!tool->Init()) return FALSE;
  }
  return TRUE;
}

std::shared_ptr<CTool> CToolMgr::GetTool(int nId) const {
  auto it = m_tools.find(nId);
  return it == m_tools.end() ? nullptr : it->second;
}

// Asks the tool instead of returning m_nCurrentId. A current id without a tool reads as 0, the
// same answer as for the selection tool.
UINT CToolMgr::GetCurrentToolId() const {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  return tool ? static_cast<UINT>(tool->GetToolId()) : 0;
}

BOOL CToolMgr::SelectTool(UINT nId) {
  const int id = static_cast<int>(nId);
  // Compares the stored ids, not the tools' own ones, so going from 20 to 0 is a real switch with
  // both Activate calls.
  if (id == m_nCurrentId) return TRUE;
  // The old tool is deactivated while m_nCurrentId still names it and the new one after the
  // change, so each finds itself current during Activate. An id without a tool is accepted too;
  // events then find no tool.
  if (std::shared_ptr<CTool> old = GetCurrentTool()) old->Activate(false);
  m_nCurrentId = id;
  if (std::shared_ptr<CTool> now = GetCurrentTool()) now->Activate(true);
  return TRUE;
}

BOOL CToolMgr::SetMode(int nMode) {
  m_nMode = nMode;
  return TRUE;
}

int CToolMgr::OnMouseMessage(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  if (!tool) return 0;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN) {
    // The first pressed key in table order wins: with 65 and 76 both down the tool gets 65. The
    // high bit of GetAsyncKeyState means down at this moment.
    for (int key : kHeldKeys)
      if (::GetAsyncKeyState(key) & 0x8000) {
        tool->SetHeldKey(key);
        break;
      }
  }
  // A click confirms no snap (Space and Enter do): a snap armed by a key pressed before, Page Up
  // scrolling the chart among them, would make every press at a resting pointer fail.
  if (message == WM_LBUTTONDOWN && tool->GetHeldKey() == 0) tool->DropPendingSnap();
  const int result = tool->OnMouse(pPane, message, nFlags, x, y);
  // Refreshed after the tool has handled the event, so the cursor can follow the new state. The
  // host takes the capture only from the returned code, so the press that starts a drag can still
  // pass here.
  if (!CWnd::GetCapture()) tool->OnSetCursor(pPane, HTCLIENT, message);
  // Cleared last: OnMouse and OnSetCursor may both read the key, but it must not carry over into
  // the next message.
  tool->SetHeldKey(0);
  return result;
}

int CToolMgr::OnKeyMessage(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat,
                           UINT nFlags) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  return tool ? tool->OnKey(pPane, message, nKey, nRepeat, nFlags) : 0;
}

void CToolMgr::OnCancelMode(CToolPaneBase* pPane) {
  if (std::shared_ptr<CTool> tool = GetCurrentTool()) tool->OnCancelMode(pPane);
}

BOOL CToolMgr::OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  return tool ? tool->OnSetCursor(pPane, nHitTest, message) : FALSE;
}

void CToolMgr::CancelTool(CWnd* pPane) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  if (!tool) return;
  ActivateOnPane(pPane, FALSE);
  // The capture tells whether this window is in a drag, so callers must come here before they
  // release it; afterwards CancelDrag would be skipped.
  if (pPane && pPane->GetSafeHwnd() && CWnd::GetCapture() == pPane) tool->CancelDrag();
  if (tool->GetToolId() == 13)
    if (auto* frame = dynamic_cast<CMainFrameHost*>(m_pFrame)) frame->ClosePaneBar(0);
}

void CToolMgr::AttachPane(CWnd* pPane) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  if (!tool || !IsLive(pPane)) return;
  tool->AttachPane(AsHost(pPane), true);
  // The points are reset only when no window is claimed. Hosts call this on left presses and keys,
  // so a reset every time would lose the points of an item in progress.
  if (!m_pActivePane) {
    tool->ResetPoints();
    m_pActivePane = pPane;
  }
}

BOOL CToolMgr::CanHostUseTool(CWnd* pHost, int nTool) const {
  auto* host = dynamic_cast<CToolPaneBase*>(pHost);
  return host && host->CanUseTool(nTool) ? TRUE : FALSE;
}

// Switching on resets the points first and takes the claim over from another window. Switching off
// calls DrawMarks with its flag true while the tool still has its points, and only then drops the
// claim and resets them. A dead window is refused before the client DC is made.
void CToolMgr::ActivateOnPane(CWnd* pPane, BOOL bOn) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  if (!tool || !IsLive(pPane)) return;
  CClientDC dc(pPane);
  if (bOn) {
    tool->ResetPoints();
    m_pActivePane = pPane;
  }
  tool->AttachPane(AsHost(pPane), bOn != FALSE);
  tool->DrawMarks(AsHost(pPane), &dc, !bOn);
  if (!bOn) {
    m_pActivePane = nullptr;
    tool->ResetPoints();
  }
}

// Goes through every tool, not just the current one, since an earlier tool may still hold the
// window. IsLive is not asked, because the call comes while the window is being destroyed.
void CToolMgr::ForgetPane(CWnd* pPane) {
  if (!pPane) return;
  CToolPaneBase* host = AsHost(pPane);
  if (host)
    for (auto& [id, tool] : m_tools) tool->ForgetPane(host);
  if (m_pActivePane == pPane) m_pActivePane = nullptr;
}

// A window whose page view has another pane active is refused before the tool is asked. With no
// active pane, or a parent that is no pane, the tool alone decides.
BOOL CToolMgr::IsToolActiveOn(CWnd* pPane) const {
  if (pPane) {
    if (auto* pane = dynamic_cast<CPaneWnd*>(pPane->GetParent()))
      if (CPageViewWnd* view = pane->GetPageViewWnd())
        if (CPaneWnd* active = view->GetActivePaneWnd(); active && active != pane) return FALSE;
  }
  std::shared_ptr<CTool> tool = GetCurrentTool();
  return tool ? tool->IsActiveOn(AsHost(pPane)) : FALSE;
}

void CToolMgr::DrawTools(CToolPaneBase* pPane, CDC* pDC, int nFlag) {
  if (std::shared_ptr<CTool> tool = GetCurrentTool()) tool->DrawMarks(pPane, pDC, nFlag != 0);
}

BOOL CToolMgr::DrawItemOfKind(int nKind, CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem,
                              CRgn* pClip) {
  std::shared_ptr<CTool> tool = GetTool(nKind);
  return tool ? tool->DrawItem(pPane, pDC, pItem, pClip) : FALSE;
}

void CToolMgr::ResendCursor() {
  auto* frame = dynamic_cast<CMainFrameHost*>(m_pFrame);
  if (!frame) return;
  auto* view = dynamic_cast<CPageViewWnd*>(frame->GetActiveViewWnd());
  CPaneWnd* pane = view ? view->GetActivePaneWnd() : nullptr;
  CToolPaneBase* host = pane ? AsHost(pane->GetToolHost()) : nullptr;
  if (!IsLive(host) || host->IsToolDragging()) return;
  std::shared_ptr<CTool> tool = GetCurrentTool();
  if (!tool) return;
  POINT pt{};
  if (!::GetCursorPos(&pt)) return;
  host->ScreenToClient(&pt);
  tool->OnCursorMoved(host, &pt);
}

int CToolMgr::GetActiveArea(CToolPaneBase* pPane) const {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  return tool ? tool->GetActiveArea(pPane) : -1;
}

void CToolMgr::GetToolAnchor(CToolPaneBase* pPane, ToolItemAnchor* pAnchor) {
  if (std::shared_ptr<CTool> tool = GetCurrentTool()) tool->GetAnchor(pPane, pAnchor);
}

void CToolMgr::MoveCursor(CToolPaneBase* pPane, int nFlag, double dValue, int nBar, int nExtra) {
  if (std::shared_ptr<CTool> tool = GetCurrentTool())
    tool->MoveCursor(pPane, nFlag, dValue, nBar, nExtra);
}

int CToolMgr::ShowCursor(CToolPaneBase* pPane, BOOL bShow) {
  std::shared_ptr<CTool> tool = GetCurrentTool();
  return tool ? tool->ShowCursor(pPane, bShow != FALSE) : 0;
}

void CToolMgr::SetItem(int /*nFlag*/, ToolItem* pItem) {
  if (!pItem || pItem->nKind == 0) return;
  if (std::shared_ptr<CTool> tool = GetCurrentTool()) tool->SetItem(AsHost(m_pActivePane), pItem);
}

int ChooseToolForChild(CWnd* pView, CToolPaneBase* pChild, int nTool) {
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  CMainFrameHost* frame = pView ? chart::detail::MainFrameOf(pView) : nullptr;
  CToolMgr* mgr = frame ? frame->GetToolMgr() : nullptr;
  if (!mgr || nTool < 0) return -1;
  HCURSOR cursor = arrow;
  if (nTool != 0) {
    CColorScheme* colors = frame->GetColorTable();
    // Cursor resources run in step with the tool ids from 1: with the fallback base of 101, tool 5
    // loads resource 105. A cursor that fails to load leaves the arrow.
    const int base = colors ? colors->GetStyleResourceID() : 101;
    if (HCURSOR own = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(base + nTool - 1)))
      cursor = own;
  }
  // The switch-off comes before the test for a child, so it works with pChild null. Tool 0 is
  // excluded, as switching it off would lead back to itself.
  if (nTool != 0 && static_cast<UINT>(nTool) == mgr->GetCurrentToolId()) {
    frame->ClosePaneBar(1);
    mgr->SelectTool(0);
    ::SetCursor(arrow);
    return 0;
  }
  if (!pChild) return -1;
  // Id 0 needs no consent from the child. When the child refuses, the manager keeps its tool, and
  // the id returned below tells the caller so.
  if (nTool == 0 || pChild->CanUseTool(nTool)) mgr->SelectTool(static_cast<UINT>(nTool));
  ::SetCursor(cursor);
  pChild->OnToolPicked();
  return static_cast<int>(mgr->GetCurrentToolId());
}
