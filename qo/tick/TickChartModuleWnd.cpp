/*
 * Hosts an intraday chart as a page of its own: a view owns one pane, and the pane creates one
 * chart child whose class follows the module kind. The pane fills its settings with fixed defaults
 * and a symbol taken from the document's URL query before its window is created. The view relays
 * size, wheel, key, font and reload messages down to the pane and turns tool commands into tool
 * ids for the chart. View, pane and chart share the pane's settings and the main frame's tool
 * manager. InitView does nothing until the pane's window exists.
 */
#include "qo/tick/TickChartModuleWnd.h"

#include <algorithm>
#include <memory>

#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/Tool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextUtil.h"

// The runtime class data lets these windows be created by class; GetChildClass finds the chart's
// class by name in the same way.
IMPLEMENT_DYNCREATE(CTickChartModuleWnd, CTickChartWnd)
IMPLEMENT_DYNCREATE(CTickChartPaneModuleWnd, CTickPaneWnd)
IMPLEMENT_DYNCREATE(CTickChartBaseModuleWnd, CChildViewWnd)

namespace {

using pane::shared::MainFrameOf;

constexpr UINT kModuleToolSelection = 0;
constexpr UINT kModuleToolInspector = 13;
// A tool command's id less 6231 is the tool id: 6231 selects tool 0 and 6244 tool 13, the
// inspector. The command range and the tool ids therefore have to move together.
constexpr UINT kModuleFirstToolCommand = 6231;
constexpr UINT kModuleLastToolCommand = 6245;
constexpr UINT kModuleInspectorCommand = 6244;
constexpr UINT kModuleFontLarger = 6105;
constexpr UINT kModuleFontDefault = 6107;
constexpr UINT kModuleAddToList = 6118;
constexpr UINT kModuleAddToList2 = 6123;
constexpr UINT kModuleAddToListText = 40031;
constexpr UINT kModuleFirstSymbolCommand = 3501;
constexpr UINT kModuleLastSymbolCommand = 4000;
constexpr UINT kModuleFirstSymbolCommand2 = 6729;
constexpr UINT kModuleLastSymbolCommand2 = 6730;

// The kind masks of a tool and a hosting window, as the tool manager's hosts test them.
BOOL ModuleToolMaskFits(int nToolMask, int nWndMask) {
  const int t = nToolMask & 0xFFFF;
  const int w = nWndMask & 0xFFFF;
  const int c = t & 0x3400;
  BOOL fits = (w & 0xFF & ~t) == 0 && !(c == 0x400 && (w & 0x400) == 0);
  if (c == 0x1000) return fits && (w & 0x1000) ? TRUE : FALSE;
  return fits && (c != 0x2000 || (w & 0x2000)) ? TRUE : FALSE;
}

// The document of the module page: its own view's, which is the main frame's active one once
// the page shows (a page opened in another child frame is not active while it is made).
CqoDoc* ModuleActiveDocOf(const CWnd* pWnd) {
  // The nearest enclosing view that has a document wins; the frame's active document is only the
  // fallback.
  for (CWnd* w = pWnd ? pWnd->GetParent() : nullptr; w; w = w->GetParent())
    if (auto* view = DYNAMIC_DOWNCAST(CChildViewWnd, w))
      if (CqoDoc* own = view->GetDocument()) return own;
  CMainFrameHost* frame = MainFrameOf(pWnd);
  return frame ? DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument()) : nullptr;
}

}  // namespace

// ---- Rules ----

namespace tickmodule {

// A query that is not blank replaces the built-in symbol of the kind. Kinds outside the range give
// an empty string, and that test must stay ahead of the lookup because entry 0 is null and cannot
// become a string.
std::string DefaultSymbol(int nModuleKind, const std::string& query) {
  static const char* const kDefaults[] = {nullptr, "SIRQ.TW", "rit01.TW", "ri01.TW"};
  if (nModuleKind < kTickModuleChequeRate || nModuleKind > kTickModuleAccRate) return {};
  const std::string trimmed = win::Trim(query);
  return trimmed.empty() ? kDefaults[nModuleKind] : trimmed;
}

// GetChildClass looks these names up at run time, so each must match its class's registered name
// exactly; a misspelt one compiles and then yields no chart class.
const char* ChartClassName(int nModuleKind) {
  switch (nModuleKind) {
    case kTickModuleChequeRate:
      return "CTickChartChequeRateModuleWnd";
    case kTickModuleSymbolRate:
      return "CTickChartChequeSymbolRateModuleWnd";
    case kTickModuleAccRate:
      return "CTickChartChequeAccRateModuleWnd";
    default:
      return "CTickChartModuleWnd";
  }
}

// Finds the whole-number scale at which a w by h area fits the page, less the margin on the
// tighter axis. For a 4800 by 6600 page, an 800 by 600 area and margins of 300 across and 400
// down, 6 is not above 11, so the width decides: 4500 / 800 gives 5. Kinds 1 and 2 also centre it
// across, here with dx 400, and start it at top.
PrintFit FitPrint(int horz, int vert, int w, int h, int nKind, int vertMargin, int horzMargin,
                  int top) {
  PrintFit fit;
  if (w <= 0 || h <= 0) return fit;
  const int scale = horz / w > vert / h ? (vert - vertMargin) / h : (horz - horzMargin) / w;
  // An area larger than the page would give scale 0 and an empty viewport, so 1 is the least.
  fit.nScale = std::max(1, scale);
  if (nKind == 1 || nKind == 2) {
    fit.dx = (horz - w * fit.nScale) / 2;
    fit.dy = top;
  }
  return fit;
}

PrintFit ApplyPrintFit(CDC* pDC, const CRect& rc, int nKind, int vertMargin, int horzMargin,
                       int top) {
  const PrintFit fit = FitPrint(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES),
                                rc.Width(), rc.Height(), nKind, vertMargin, horzMargin, top);
  // The extents take effect only in a scalable mapping mode, and isotropic mode needs the window
  // extent set before the viewport extent.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(fit.nScale * rc.Width(), fit.nScale * rc.Height());
  pDC->OffsetViewportOrg(fit.dx, fit.dy);
  return fit;
}

// Draws one label right-aligned in the label column and centred on y: a text 15 high at y 100
// fills 93 to 108. The font and both colours of the DC are put back afterwards.
void DrawLabelText(CDC* pDC, CFontRef* pFont, const std::string& text, const CRect& rcLabels,
                   int y, COLORREF textColor, COLORREF backColor) {
  CFont* oldFont = pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(textColor);
  const COLORREF oldBack = pDC->SetBkColor(backColor);
  CSize size;
  pFont->GetTextExtent(size, pDC, text.c_str());
  CRect box(rcLabels.left, y - size.cy / 2, rcLabels.right, y - size.cy / 2 + size.cy);
  pDC->DrawText(text, &box, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
}

}  // namespace tickmodule

// ---- CTickChartModuleWnd ----

BOOL CTickChartModuleWnd::HasActiveView() {
  CMainFrameHost* frame = MainFrameOf(this);
  // Module page views always pass the view test: their first member is the chart pane.
  return frame && frame->GetActiveDocument() && frame->GetActiveViewWnd() ? TRUE : FALSE;
}

BOOL CTickChartModuleWnd::CanUseTool(int nToolId) {
  CMainFrameHost* frame = MainFrameOf(this);
  std::shared_ptr<CTool> tool;
  // An id of -1 asks about the current tool; any other id is looked up in the main frame's
  // manager. Without a frame, a tool or an active view the answer is FALSE.
  if (nToolId == -1) {
    CToolMgr* mgr = GetToolMgr();
    if (mgr) tool = mgr->GetCurrentTool();
  } else if (CToolMgr* mgr = frame ? frame->GetToolMgr() : nullptr) {
    tool = mgr->GetTool(nToolId);
  }
  if (!frame || !tool) return FALSE;
  if (!HasActiveView()) return FALSE;
  return ModuleToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
}

void CTickChartModuleWnd::OnSelect(BOOL bSelect) {
  if (bSelect)
    if (CWnd* pane = GetParentPane())
      if (pane->GetSafeHwnd()) pane->SetFocus();
  CTickChartWnd::OnSelect(bSelect);
}

void CTickChartModuleWnd::OnDestroy() {
  CMainFrameHost* frame = MainFrameOf(this);
  if (CToolMgr* mgr = frame ? frame->GetToolMgr() : nullptr) {
    // The manager keeps a pointer to the active chart, so this one is deactivated and cleared from
    // it while its window still exists. Another active chart is left alone.
    if (mgr->GetActivePane() == this) {
      mgr->ActivateOnPane(this, FALSE);
      mgr->SetActivePane(nullptr);
    }
  }
  CTickChartWnd::OnDestroy();
}

void CTickChartModuleWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  // Showing or hiding alike drops the current tool; the pane then picks this chart.
  if (CToolMgr* mgr = GetToolMgr()) {
    mgr->SelectTool(kModuleToolSelection);
    if (CWnd* pane = GetParentPane())
      if (pane->GetSafeHwnd()) pane->SendMessage(QOM_DRAW_TOOL, 0, 1);
  }
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

BOOL CTickChartModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (GetModeData()) {
    // When the tool code sets no cursor the arrow is set here; TRUE then keeps later handlers from
    // replacing it.
    if (!CToolPaneBase::OnSetCursor(pWnd, nHitTest, message))
      ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickChartModuleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd* pane = GetParentPane();
  if (!pane) return;
  ITickPaneHost* host = FindPaneHost();
  // Tool handling runs only in the chart the host names as its tool child, so the pane's other
  // children do not react to the same move.
  if (host && host->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
  CToolMgr* mgr = GetToolMgr();
  // The inspector scrolls the host's children along during a drag. The flags are compared for
  // equality, so a drag with Ctrl or Shift held does not broadcast.
  if (mgr && mgr->GetCurrentToolId() == kModuleToolInspector && nFlags == MK_LBUTTON && host)
    host->BroadcastScrollToTick(m_cursorAnchor.nTime);
}

// ---- CTickChartPaneModuleWnd ----

CTickChartPaneModuleWnd::CTickChartPaneModuleWnd() = default;
CTickChartPaneModuleWnd::~CTickChartPaneModuleWnd() = default;

void CTickChartPaneModuleWnd::ApplyModuleDefaults() {
  // The general defaults come first because the module's own values below override some of them.
  m_paneSettings.ApplyDefaults();
  m_paneSettings.SetLayout(1);
  m_paneSettings.SetSubchart(1);
  m_paneSettings.SetShowTab(0);
  m_paneSettings.SetInd(0);
  m_paneSettings.SetShowInd(0);
  m_paneSettings.SetShowBenchmark(false);
  m_paneSettings.SetShowTitle(0);
  m_paneSettings.SetVolume(2);
  m_paneSettings.SetLineColor(1);
  CqoDoc* doc = ModuleActiveDocOf(this);
  if (!doc) return;
  const std::string symbol = tickmodule::DefaultSymbol(m_nModuleKind, doc->GetUrl().GetQuery());
  if (!symbol.empty()) m_paneSettings.SetSymbolID(symbol, TRUE, TRUE);
}

// The defaults go in before the base creates the window, so its creation code already finds the
// module's layout and symbol in the settings.
int CTickChartPaneModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  ApplyModuleDefaults();
  return CTickPaneWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

// Brings list, key, tabs, indicator and layout up to date, in that order, since the later steps
// use the key found earlier. Without a window only the key pool, the watch list name and the
// base's own update are handled.
void CTickChartPaneModuleWnd::SetNeedUpdate() {
  if (!IsUpdatePending()) InitKeyPool();
  CTickModeData* settings = GetTickModeData();
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    if (!GetStockList()) ReloadSymbolList();
    if (!GetStockKey()) LoadStockKey(FALSE);
    UpdateTabBar();
    UpdateBenchmarkLists(settings, GetStockKey(), FALSE);
    if (GetStockKey()) SelectIndicatorForSymbol(settings, GetStockKey());
    ShowChildSet(settings->GetPageType());
    LayoutChildren(&dc, settings->GetPageType());
    StartRotateTimer();
    if (settings->GetSymbolRotate()) StartSymbolRotateTimer();
    if (CTickSubchartTabs* tabs = GetTabBar()) tabs->SetTabRotate(IsRotateOn());
  }
  settings->UpdateWatchListName();
  if (GetSafeHwnd()) Invalidate(TRUE);
  CPaneWnd::SetNeedUpdate();
}

CRuntimeClass* CTickChartPaneModuleWnd::GetChildClass(int nClassIndex) {
  // Class index 1 is the single chart slot; the other indices have no class, and CreateChildren
  // stores an empty entry for them.
  if (nClassIndex != 1) return nullptr;
  CRuntimeClass* cls = CRuntimeClass::FromName(tickmodule::ChartClassName(m_nModuleKind));
  // The name lookup can fail or find a class that cannot be created or is no chart child; all
  // these cases give null.
  return cls && cls->m_pfnCreateObject && cls->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd))
             ? cls
             : nullptr;
}

BOOL CTickChartPaneModuleWnd::CreateChildren() {
  std::vector<std::unique_ptr<CTickChildWnd>> made;
  for (int i = 1; i <= kClassCount; ++i) {
    std::unique_ptr<CTickChildWnd> child;
    if (CRuntimeClass* cls = GetChildClass(i)) {
      std::unique_ptr<CObject> object(cls->CreateObject());
      auto* tick = DYNAMIC_DOWNCAST(CTickChildWnd, object.get());
      // A failed cast ends the whole build: children made so far are destroyed and the current
      // child table stays untouched, because it is replaced only after the loop.
      if (!tick) {
        for (auto& done : made)
          if (done && done->GetSafeHwnd()) done->DestroyWindow();
        return FALSE;
      }
      // Ownership moves from the CObject pointer to the child pointer; without the release both
      // would delete the same object.
      object.release();
      child.reset(tick);
      child->SetParentPane(this);
    }
    made.push_back(std::move(child));
  }
  // One empty entry closes the table, which so has kClassCount + 1 entries.
  made.emplace_back();
  ReplaceChildTable(made);
  return TRUE;
}

// The module shows no benchmarks, so updating means emptying the selected list, whatever the
// symbol.
BOOL CTickChartPaneModuleWnd::UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey*, BOOL) {
  if (!pSettings) return FALSE;
  if (auto list = pSettings->GetBenchmarkList(pSettings->GetBenchmarkIndex())) list->RemoveAll();
  return TRUE;
}

BOOL CTickChartPaneModuleWnd::IsChildInActivePane(CWnd*) {
  CMainFrameHost* frame = MainFrameOf(this);
  return frame && frame->GetActiveDocument() && frame->GetActiveViewWnd() ? TRUE : FALSE;
}

CWnd* CTickChartPaneModuleWnd::GetToolChild() const {
  // Only intraday charts host the module's tools.
  CWnd* child = CTickPaneWnd::GetToolChild();
  return child && child->IsKindOf(RUNTIME_CLASS(CTickChartWnd)) ? child : nullptr;
}

BOOL CTickChartPaneModuleWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_COMMAND) {
    if ((nID >= kModuleFirstSymbolCommand && nID <= kModuleLastSymbolCommand) ||
        (nID >= kModuleFirstSymbolCommand2 && nID <= kModuleLastSymbolCommand2)) {
      // Symbol commands belong to the main frame. They are sent there directly and reported as
      // handled, so the pane's base class does not see them.
      if (CMainFrameHost* frame = MainFrameOf(this)) frame->SendMessage(WM_COMMAND, nID, 0);
      return TRUE;
    }
    if (nID == kModuleAddToList || nID == kModuleAddToList2) {
      OnAddToWatchList();
      return TRUE;
    }
  }
  return CTickPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTickChartPaneModuleWnd::OnAddToWatchList() { OnAddToList(); }

std::string CTickChartPaneModuleWnd::GetModuleSymbolID() {
  CqoDoc* doc = ModuleActiveDocOf(this);
  if (!doc) return {};
  // The symbol in the document's URL comes first; the pane's stored symbol is used only when the
  // query is blank.
  std::string symbol = win::Trim(doc->GetUrl().GetQuery());
  if (symbol.empty()) m_paneSettings.GetSymbolID(symbol);
  return symbol;
}

void CTickChartPaneModuleWnd::SetPaneSymbol(const std::string& symbol) {
  CTickModeData* settings = GetTickModeData();
  if (!GetStockList()) return;
  std::string current;
  settings->GetSymbolID(current);
  // Does nothing when the pane has no symbol yet or already shows this one, which spares a full
  // reload.
  if (current.empty() || current == symbol) return;
  // The settings take the symbol before the key is reloaded, and the children are told last, once
  // key, groups and layout belong to the new symbol.
  settings->SetSymbolID(symbol, TRUE, TRUE);
  LoadStockKey(TRUE);
  UpdateTabBar();
  UpdateBenchmarkLists(settings, GetStockKey(), TRUE);
  if (GetStockKey()) SelectIndicatorForSymbol(settings, GetStockKey());
  BuildGroups();
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    LayoutChildren(&dc, settings->GetPageType());
  }
  for (int slot = 0; slot < kVisibleSlots; ++slot) {
    CTickChildWnd* child = GetChild(GetVisibleSlot(slot));
    if (child && child->GetSafeHwnd()) child->OnSymbolChanged();
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickChartPaneModuleWnd::RepaintLayoutChild() {
  if (!GetSafeHwnd()) return;
  if (CTickChildWnd* child = GetChild(GetVisibleSlot(0)))
    if (child->GetSafeHwnd()) child->Invalidate(TRUE);
  Invalidate(TRUE);
}

void CTickChartPaneModuleWnd::PrintPane(CDC* pDC, int nPrintKind, CPrintInfo*) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  // An empty pane prints nothing.
  if (rc.IsRectEmpty()) return;
  const tickmodule::PrintFit fit = tickmodule::ApplyPrintFit(pDC, rc, nPrintKind, 400, 300, 200);
  PrintDraw(pDC, fit.nScale);
  // Takes back the shift made by ApplyPrintFit, so the DC's origin is again where the caller had
  // it.
  pDC->OffsetViewportOrg(-fit.dx, -fit.dy);
}

// Puts the pane's symbol into the main frame's symbol text. TRUE means the click was used;
// OnLButtonDblClk passes the click on only after FALSE.
BOOL CTickChartPaneModuleWnd::OnTitleClick(CPoint point) {
  CTickModeData* settings = GetTickModeData();
  if (!GetStockKey()) return FALSE;
  const CRect title = GetTitleRect(settings->GetPageType(), FALSE);
  if (!title.PtInRect(point)) return FALSE;
  std::string symbol;
  if (!settings->GetSymbolID(symbol) || symbol.empty()) return FALSE;
  CMainFrameHost* frame = MainFrameOf(this);
  if (!frame) return FALSE;
  frame->PutSymbolText(symbol, 0, 0, -1);
  return TRUE;
}

void CTickChartPaneModuleWnd::OnModuleContextMenu(CWnd*, CPoint pos) {
  CTickModeData* settings = GetTickModeData();
  // The position arrives in screen coordinates, while the title rectangle is in client
  // coordinates.
  CPoint client(pos);
  ScreenToClient(&client);
  const CRect title = GetTitleRect(settings->GetPageType(), FALSE);
  if (!title.PtInRect(client)) {
    // Clicks outside the title go to the parent with this window's handle and the original screen
    // position.
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                          MAKELPARAM(pos.x, pos.y));
    return;
  }
  CStockKey* key = GetStockKey();
  CMainFrameHost* frame = MainFrameOf(this);
  if (!key || !frame) return;
  const std::unique_ptr<CMenu> menu(frame->TrackSymbolMenu(key));
  if (!menu) return;
  const CListID* list = settings->GetListID(FALSE);
  BroadcastSymbolAndList(key, list ? list->GetText() : std::string(), list ? list->GetType() : 0,
                         std::string());
  SetContextSymbolID(std::string());
  menu->AppendMenu(MF_STRING, kModuleAddToList, win::LoadStringText(kModuleAddToListText).c_str());
  CPoint corner(title.left, title.bottom);
  ClientToScreen(&corner);
  // The tab rotation waits while the menu is up.
  SetMenuOpen(TRUE);
  // The menu runs its own message loop, in which this window may be destroyed. The handle is saved
  // beforehand and tested afterwards, so no member is touched once the window has gone.
  const HWND self = GetSafeHwnd();
  CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, corner.x, corner.y, this);
  if (::IsWindow(self)) SetMenuOpen(FALSE);
}

BOOL CTickChartPaneModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Outside a page view the tick pane's handler is the title's hover, then the pane's cursor.
  return CTickPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickChartPaneModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  OnTitleClick(point);
  CWnd::OnLButtonDown(nFlags, point);
}

void CTickChartPaneModuleWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (OnTitleClick(point)) return;
  CPaneWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickChartPaneModuleWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  CTickPaneWnd::OnMouseWheel(nFlags, zDelta, pt);
  // TRUE ends the wheel message here. The view forwards its wheel messages to this pane, so
  // handing one back up to the parent could send it round in a circle.
  return TRUE;
}

// ---- CTickChartBaseModuleWnd ----

CTickChartBaseModuleWnd::CTickChartBaseModuleWnd() = default;
CTickChartBaseModuleWnd::~CTickChartBaseModuleWnd() = default;

int CTickChartBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) {
    if (!g_pStockMgr->AddNotifyWnd(GetSafeHwnd())) return -1;
    // Set only after the registration has succeeded, so that OnDestroy removes the window only if
    // it was added.
    m_bNotifyJoined = TRUE;
  }
  if (!m_chartPane.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                          this, kTickModulePaneId))
    return -1;
  return 0;
}

void CTickChartBaseModuleWnd::OnDestroy() {
  if (m_bNotifyJoined && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  m_bNotifyJoined = FALSE;
  // The pane is a member, not a heap object, so just its window is destroyed here; the object
  // lives as long as the view.
  if (m_chartPane.GetSafeHwnd()) m_chartPane.DestroyWindow();
  CChildViewWnd::OnDestroy();
}

void CTickChartBaseModuleWnd::InitView() {
  if (!m_chartPane.GetSafeHwnd()) return;
  m_chartPane.SetModuleKind(m_nModuleKind);
  m_chartPane.SetNeedUpdate();
}

void CTickChartBaseModuleWnd::PrintView(CDC* pDC, int nScope, int, CPrintInfo* pInfo) {
  PrintPage(pDC, nScope, pInfo);
}

void CTickChartBaseModuleWnd::PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) {
  if (m_chartPane.GetSafeHwnd()) m_chartPane.PrintPane(pDC, nPrintKind, pInfo);
}

BOOL CTickChartBaseModuleWnd::GetViewSymbol(std::string& out) {
  // Cleared first, so the caller never gets its old text back on FALSE.
  out.clear();
  CTickModeData* settings = GetPaneSettings();
  if (!settings) return FALSE;
  return settings->GetSymbolID(out) && !out.empty() ? TRUE : FALSE;
}

CTickModeData* CTickChartBaseModuleWnd::GetPaneSettings() {
  return m_chartPane.GetSafeHwnd() ? m_chartPane.GetTickModeData() : nullptr;
}

void CTickChartBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (m_chartPane.GetSafeHwnd()) m_chartPane.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CTickChartBaseModuleWnd::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  if (m_chartPane.GetSafeHwnd())
    m_chartPane.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<UINT>(zDelta) << 16),
                            MAKELPARAM(pt.x, pt.y));
  return TRUE;
}

void CTickChartBaseModuleWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  // Only the key code is passed on; the repeat count and the flags reach the pane as 0.
  if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickChartBaseModuleWnd::OnKeyUp(UINT nChar, UINT, UINT) {
  if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_KEYUP, nChar, 0);
}

BOOL CTickChartBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT* pResult) {
  switch (message) {
    // Only the message itself is relayed; its parameters are replaced by 0.
    case QOM_COLOR_CHANGED:
    case QOM_RELOAD_DATA:
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_DRAW_TOOL:
      *pResult = TRUE;
      return TRUE;
    default:
      break;
  }
  return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CTickChartBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // lParam is 0 for menu and accelerator commands; a notification from a control carries its
  // handle there and goes to the base class even if its id lies in the range.
  if (lParam == 0 && id >= kModuleFontLarger && id <= kModuleFontDefault) {
    if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  if (lParam == 0 && id >= kModuleFirstToolCommand && id <= kModuleLastToolCommand) {
    OnToolCommand(id);
    return TRUE;
  }
  return CChildViewWnd::OnCommand(wParam, lParam);
}

BOOL CTickChartBaseModuleWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    // Covers 6105 and 6106 only; 6107 goes on to the base class, as do the other two when the pane
    // has no window and so no settings.
    if (nID == kModuleFontLarger || nID == kModuleFontLarger + 1) {
      if (CTickModeData* settings = GetPaneSettings()) {
        settings->OnUpdateFontSize(ui);
        return TRUE;
      }
    }
    if (nID >= kModuleFirstToolCommand && nID <= kModuleLastToolCommand) {
      OnUpdateToolCommand(ui);
      return TRUE;
    }
  }
  if (nCode == CN_COMMAND) {
    if (nID >= kModuleFontLarger && nID <= kModuleFontDefault) {
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_COMMAND, nID, 0);
      return TRUE;
    }
    if (nID >= kModuleFirstToolCommand && nID <= kModuleLastToolCommand) {
      OnToolCommand(nID);
      return TRUE;
    }
  }
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTickChartBaseModuleWnd::OnToolCommand(UINT nID) {
  auto* child = DYNAMIC_DOWNCAST(CToolPaneBase, m_chartPane.GetToolChild());
  // The pane gives a child only if it is an intraday chart, so child may be null here. The
  // returned tool id is compared below, so the inspect lines appear only if the inspector really
  // became current.
  const int current = ChooseToolForChild(this, child, static_cast<int>(nID - kModuleFirstToolCommand));
  // The crosshair's command also shows the chart's inspect lines at once.
  if (nID == kModuleInspectorCommand && current == static_cast<int>(kModuleToolInspector))
    m_chartPane.SendMessage(QOM_DRAW_TOOL, kModuleToolInspector, 1);
}

void CTickChartBaseModuleWnd::OnUpdateToolCommand(CCmdUI* pCmdUI) {
  CMainFrameHost* frame = MainFrameOf(this);
  CToolMgr* mgr = frame ? frame->GetToolMgr() : nullptr;
  if (!mgr || !pCmdUI) return;
  // The current tool's command gets the check mark: tool 13 matches 13 + 6231 = 6244.
  pCmdUI->SetCheck(mgr->GetCurrentToolId() + kModuleFirstToolCommand == pCmdUI->m_nID ? 1 : 0);
  auto* child = DYNAMIC_DOWNCAST(CToolPaneBase, m_chartPane.GetToolChild());
  // CanUseTool decides whether the command is enabled, so a tool whose mask does not fit the chart
  // is greyed out, as are all tools when there is no intraday chart.
  pCmdUI->Enable(
      child && child->CanUseTool(static_cast<int>(pCmdUI->m_nID - kModuleFirstToolCommand))
          ? TRUE
          : FALSE);
}
