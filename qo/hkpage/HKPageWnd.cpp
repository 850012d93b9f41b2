/*
 * Runs a page of ten module windows about one symbol. The symbol lives in the page's own settings;
 * from it come the key and the stock list, which the modules reach through the page. SetNeedUpdate
 * and SetSymbol follow the same path: key and list first, then the module windows, then their
 * layout. Data notices go through the key before the header windows and modules hear of them, and
 * two timers refresh single slots. Without a key the page neither lays out its modules nor passes
 * notices on.
 */
#include "qo/hkpage/HKPageWnd.h"

#include <algorithm>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/qoDoc.h"
#include "qo/hkpage/HKModuleViewWnd.h"
#include "qo/hkpage/HKPageLayout.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TabContainerWnd.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qo/tick/TickQuoteHKModuleWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/TextCase.h"

IMPLEMENT_DYNAMIC(CHKMissingModuleWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CHKPageWnd, CTickPaneWnd)

namespace {

using pane::shared::Service;

constexpr int kSlotBackground = 20;
constexpr int kSlotText = 21;
constexpr int kSlotFrame = 70;
// The slot of the credit-rate strip (cycle timer) and those of the refresh timer.
constexpr int kCycleSlot = 6;
constexpr int kTSSlot = 2;
constexpr int kRatioSlot = 3;
// The data the page asks the key for again on a reload.
constexpr int kReloadFlags = 15;

// The position in this table is the slot number, which also picks the rectangle from
// CalcModuleRects and the timer targets. The containers must therefore stay at kFirstTabSlot and
// kSecondTabSlot. An unused tab has a null class and the title id -1.
const CHKPageWnd::ModuleEntry kModules[hkpage::kModuleCount] = {
    {"CTickQuoteHKModule_1Wnd", {}, {-1, -1, -1, -1}},
    {"CTickSymbolInfoWnd", {}, {-1, -1, -1, -1}},
    {"CTickTSHKModuleWnd", {}, {-1, -1, -1, -1}},
    {"CTickQuoteHKModuleWnd", {}, {-1, -1, -1, -1}},
    {"CTickBidAskWnd", {}, {-1, -1, -1, -1}},
    {"CTabContainerWnd",
     {"CTickRSInfoHKModuleWnd", "CTickHKModulePVHTableWnd1", nullptr, nullptr},
     {39056, 39071, -1, -1}},
    {"CTickCreditRateWnd", {}, {-1, -1, -1, -1}},
    {"CTickHKBrokerWnd", {}, {-1, -1, -1, -1}},
    {"CTabContainerWnd",
     {"CTickHKModuleDerivedWnd", "CTickHKModuleCompareWnd", "CTickChartHKModuleWnd",
      "CTickKHKModuleWnd"},
     {39068, 39069, 39051, 39058}},
    {"CTickNewsHKModuleWnd", {}, {-1, -1, -1, -1}},
};

bool IsOfClassName(const CWnd* pWnd, const char* name) {
  // The class is looked up by name at run time, so a name that is not registered, like a null
  // window, simply gives false.
  CRuntimeClass* cls = pWnd ? CRuntimeClass::FromName(name) : nullptr;
  return cls && pWnd->IsKindOf(cls);
}

// A record of a data notice names the key's symbol (its id or read id, any case).
bool NamesKey(const CDataNotice& notice, CStockKey* pKey) {
  if (!pKey || !notice.HasRecord()) return false;
  std::string id, readId;
  pKey->GetID(id);
  pKey->GetReadID(readId);
  const std::string symbol = notice.Symbol();
  // An empty read id is left out of the comparison: a notice that carries no symbol yields an
  // empty text and would otherwise match it.
  return win::EqualNoCase(symbol, id) || (!readId.empty() && win::EqualNoCase(symbol, readId));
}

}  // namespace

// ---- The stand-in module ----

void CHKMissingModuleWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !colors || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors->GetColor(kSlotBackground));
  CPen pen(PS_SOLID, 1, colors->GetColor(kSlotFrame));
  CPen* oldPen = pDC->SelectObject(&pen);
  // With the null brush Rectangle draws only the border and leaves the background just filled.
  // Both old objects go back into the DC before pen is destroyed at the end of the method, as a
  // GDI object must not be deleted while selected.
  CBrush* oldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
  pDC->Rectangle(&rc);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  const COLORREF oldColor = pDC->SetTextColor(colors->GetColor(kSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(win::LoadStringText(kNoticeText), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
}

// ---- The page ----

const CHKPageWnd::ModuleEntry& CHKPageWnd::GetModuleEntry(int nSlot) {
  // A slot out of range is clamped to the first or last entry, so the reference is valid for any
  // number: -3 gives slot 0 and 12 gives slot 9.
  return kModules[std::clamp(nSlot, 0, hkpage::kModuleCount - 1)];
}

// The settings belong to the page itself and GetPaneRecord gives null, so the defaults set here
// hold until a symbol arrives from the host, the document or SetSymbol. LayoutChildren moves
// modules only for kPageLayout.
CHKPageWnd::CHKPageWnd() {
  m_ModeData.SetSymbolID(kDefaultSymbol, TRUE, TRUE);
  m_ModeData.SetFontSize(::GetDefaultFontSize());
  m_ModeData.SetLayout(kPageLayout);
  m_ModeData.SetShowBenchmark(true);
  m_ModeData.SetShowTab(FALSE);
  m_ModeData.SetShowInd(FALSE);
  m_ModeData.SetShowTitle(FALSE);
}

// OnDestroy may have released the list already; ReleaseList clears the pointer, so the reference
// is given back once.
CHKPageWnd::~CHKPageWnd() { ReleaseList(); }

CRuntimeClass* CHKPageWnd::GetChildClass(int nClassIndex) {
  if (nClassIndex < 1 || nClassIndex > hkpage::kModuleCount) return nullptr;
  CRuntimeClass* cls = CRuntimeClass::FromName(kModules[nClassIndex - 1].pszClass);
  if (!cls || !cls->m_pfnCreateObject || !cls->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)))
    return nullptr;
  return cls;
}

// The new set is built completely in a local vector and replaces the page's table only at the end,
// so a failure leaves the present modules as they were. No window is made here; ShowChildSet does
// that.
BOOL CHKPageWnd::CreateChildren() {
  std::vector<std::unique_ptr<CTickChildWnd>> made;
  for (int index = 1; index <= hkpage::kModuleCount; ++index) {
    const ModuleEntry& entry = kModules[index - 1];
    std::unique_ptr<CTickChildWnd> child;
    if (CRuntimeClass* cls = GetChildClass(index)) {
      std::unique_ptr<CObject> object(cls->CreateObject());
      auto* tick = DYNAMIC_DOWNCAST(CTickChildWnd, object.get());
      if (!tick) return FALSE;  // made so far: deleted with the vector
      // Ownership passes from object to child only once the cast has succeeded. On the early
      // return above, object still owns the instance and deletes it.
      object.release();
      child.reset(tick);
    } else {
      // Not in the program yet: its frame says so.
      child = std::make_unique<CHKMissingModuleWnd>(entry.pszClass);
    }
    child->SetParentPane(this);
    if (auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, child.get())) {
      box->SetChildClassNames(entry.tabs);
      // A tab whose class is not registered keeps its place with the caption id -1, so the numbers
      // of the other tabs do not shift. If only the last class of slot 8 were registered, the
      // titles would be -1, -1, -1, 39058.
      int titles[CTabContainerWnd::kSlots];
      for (int i = 0; i < CTabContainerWnd::kSlots; ++i)
        titles[i] = entry.tabs[i] && CRuntimeClass::FromName(entry.tabs[i]) ? entry.titles[i] : -1;
      box->SetTabCaptionIds(titles);
    }
    made.push_back(std::move(child));
  }
  for (auto& child : made)
    if (child && child->GetSafeHwnd()) {
      child->ShowWindow(SW_HIDE);
      child->OnActivate(FALSE);
    }
  ReplaceChildTable(made);
  return TRUE;
}

// Creates the windows still lacking, then shows and activates the modules in slot order. The first
// empty slot or failed creation ends the loop, and the slots after it are not touched.
void CHKPageWnd::ShowChildSet(int /*nLayout*/) {
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot) {
    CTickChildWnd* child = GetChild(slot);
    if (!child) break;
    // The starting tab can be chosen only while the container has no window; a container already
    // open keeps the tab it shows. With a selection of {5: 2}, slot 5 opens on tab 2 and slot 8 on
    // the default tab 1.
    if (auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, child); box && !box->GetSafeHwnd()) {
      auto it = m_TabSelection.find(slot);
      box->SetInitialTab(it != m_TabSelection.end() ? it->second : 1);
    }
    if (!child->GetSafeHwnd() && !child->CreateChild(this, slot)) break;
    child->ShowWindow(SW_SHOW);
    child->OnActivate(TRUE);
  }
}

void CHKPageWnd::LayoutChildren(CDC* pDC, int nLayout) {
  // Callers must have made the key first; without it the modules are not moved.
  if (!m_pKey || nLayout != kPageLayout || !GetSafeHwnd()) return;
  CTickChildWnd* first = GetChild(0);
  if (!first) {
    ShowMessageBoxId(this, kNoFirstModuleText, MB_OK);
    return;
  }
  // The line of the larger of the first module's two fonts; the digit font on a tie.
  int H = 0;
  // If the first module has no window, H stays 0 and the strips get only the fixed margins: a
  // client height of 400 then gives D=385.
  if (first->GetSafeHwnd()) {
    const int text = first->CalcTextHeight(pDC, 0, FALSE, TRUE);
    const int digit = first->CalcTextHeight(pDC, 1, FALSE, TRUE);
    H = first->CalcTextHeight(pDC, text > digit ? 0 : 1, FALSE, TRUE);
  }
  CRect client;
  GetClientRect(&client);
  const auto rects = hkpage::CalcModuleRects(client.Width(), client.Height(), H);
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot) {
    CTickChildWnd* child = GetChild(slot);
    if (child && child->GetSafeHwnd()) child->MoveWindow(&rects[static_cast<size_t>(slot)], TRUE);
  }
}

void CHKPageWnd::SetModuleView(CWnd* pView) {
  // Null or a window of another class leaves the stored view as it is.
  if (auto* view = DYNAMIC_DOWNCAST(CHKModuleViewWnd, pView)) m_pModuleView = view;
}

CqoDoc* CHKPageWnd::GetModuleDocument() const {
  return m_pModuleView ? m_pModuleView->GetDocument() : nullptr;
}

std::string CHKPageWnd::GetDocumentSymbol() const {
  CqoDoc* doc = GetModuleDocument();
  return doc ? hkpage::QuerySymbol(doc->GetUrl().GetQuery()) : std::string();
}

// The old key is dropped before the new one is asked for, so after a failure the page has no key
// rather than one for the former symbol. A new key is asked at once for its quote and ticks.
BOOL CHKPageWnd::CreateStockKey(const std::string& id) {
  m_pKey.reset();
  IStockMgrService* service = Service();
  CStockKey* key = nullptr;
  if (!service || !service->NewStockKey(id.c_str(), &key, 1) || !key) {
    // The service may report failure and still have set key; deleting a null pointer does nothing.
    delete key;
    return FALSE;
  }
  m_pKey.reset(key);
  m_pKey->UpdateQuote();
  m_pKey->UpdateTick(1, 0, 0);
  return TRUE;
}

void CHKPageWnd::ReleaseList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
}

// The list id of the view's document goes before the one in the settings. Without the service the
// present list stays; otherwise it is released first, and with no id or a failed creation the page
// is left without a list.
BOOL CHKPageWnd::CreateStockList() {
  IStockMgrService* service = Service();
  if (!service) return FALSE;
  ReleaseList();
  CListID fromDoc;
  CListID* id = nullptr;
  if (m_pModuleView && m_pModuleView->GetDocumentListID(&fromDoc))
    id = &fromDoc;
  else
    id = m_ModeData.GetListID(TRUE);
  CStockList* list = nullptr;
  if (id) service->CreateStockList(id, &list, 1);
  m_pList = list;
  return m_pList ? TRUE : FALSE;
}

template <class F>
void CHKPageWnd::ForEachNotified(F f) {
  // Windows are tested at the moment of each call, so a module that was never created is passed
  // over and f can rely on a live window.
  if (m_pModuleView)
    for (int i = 0; i < CHKModuleViewWnd::kHeaderCount; ++i)
      if (CTickChildWnd* header = m_pModuleView->GetHeaderWnd(i); header && header->GetSafeHwnd())
        f(header);
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot)
    if (CTickChildWnd* child = GetChild(slot); child && child->GetSafeHwnd()) f(child);
}

// An unforced call is refused while the symbol is locked and does nothing more when the symbol is
// already current, whatever its case. A forced call rebuilds everything even for the same symbol,
// which SetActive relies on. TRUE says that the settings hold the symbol.
BOOL CHKPageWnd::SetSymbol(const std::string& id, BOOL bForce) {
  if (id.empty()) return FALSE;
  if (m_ModeData.IsSymbolLocked() && !bForce) return FALSE;
  std::string current;
  m_ModeData.GetSymbolID(current);
  if (!bForce && win::EqualNoCase(current, id)) return TRUE;
  m_ModeData.SetSymbolID(id, TRUE, TRUE);
  // Key and list come before the windows: LayoutChildren needs the key, and modules told of the
  // change below ask the page for the new data objects, not the old ones.
  CreateStockKey(id);
  CreateStockList();
  ShowChildSet(m_ModeData.GetPageType());
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    LayoutChildren(&dc, m_ModeData.GetPageType());
  }
  ForEachNotified([](CTickChildWnd* w) { w->OnSymbolChanged(); });
  if (GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

// Initialises the page, or initialises it again once the key has been dropped; with a key in place
// the symbol is kept and only missing parts are made. It needs both a window and a parent for
// this, and otherwise only passes the call on.
void CHKPageWnd::SetNeedUpdate() {
  if (GetParent() && GetSafeHwnd()) {
    // The symbol comes from the view's host key if there is one, else from the document's address;
    // if that gives an empty text, the settings' own symbol is used. A document query of
    // "0005.hk|7" without a host key gives "0005.hk".
    if (!m_pKey) {
      std::string symbol;
      if (CStockKey* host = m_pModuleView ? m_pModuleView->GetHostKey() : nullptr)
        host->GetID(symbol);
      else
        symbol = GetDocumentSymbol();
      if (symbol.empty()) m_ModeData.GetSymbolID(symbol);
      m_ModeData.SetSymbolID(symbol, TRUE, TRUE);
      CreateStockKey(symbol);
    }
    if (!m_pList) CreateStockList();
    // The tab state has to be read before ShowChildSet, which uses it only while creating the
    // containers.
    LoadTabStateFromDocument();
    for (int slot = 0; slot < hkpage::kModuleCount; ++slot)
      if (CTickChildWnd* child = GetChild(slot)) child->SetParentPane(this);
    ShowChildSet(m_ModeData.GetPageType());
    CClientDC dc(this);
    LayoutChildren(&dc, m_ModeData.GetPageType());
    // This method runs many times in a window's life; the flag keeps it from restarting the timers
    // and so putting off their next tick.
    if (!m_bTimers) {
      SetTimer(kCycleTimer, kCyclePeriod, nullptr);
      SetTimer(kRefreshTimer, kRefreshPeriod, nullptr);
      m_bTimers = TRUE;
    }
  }
  if (GetSafeHwnd()) Invalidate();
  CPaneWnd::SetNeedUpdate();
}

// Activation forces SetSymbol with the page's own symbol, because deactivation has dropped the key
// and an unforced call would stop at the equal symbol. SetState(0) takes back the SetState(1) that
// OnDataNotify leaves on a hidden page.
void CHKPageWnd::SetActive(BOOL bActive) {
  if (bActive) {
    SetState(0);
    std::string symbol;
    m_ModeData.GetSymbolID(symbol);
    if (!symbol.empty()) SetSymbol(symbol, TRUE);
    return;
  }
  // From here until the next activation or SetNeedUpdate, OnDataNotify returns at once and tells
  // no module. The list is kept, and only slots 0 and 1 hear of the deactivation.
  m_pKey.reset();
  for (int slot = 0; slot < 2; ++slot)
    if (CTickChildWnd* child = GetChild(slot); child && child->GetSafeHwnd())
      child->OnActivate(FALSE);
}

void CHKPageWnd::ReloadData() {
  if (m_pKey) {
    // The buffers are cleared ahead of the requests; the other way round, the clearing could drop
    // what the requests brought. The modules are told even when there is no key.
    m_pKey->ClearBuffer(kReloadFlags);
    m_pKey->UpdateQuote();
    m_pKey->UpdateTick(1, 0, 0);
    m_pKey->UpdateData(kReloadFlags);
  }
  ForEachNotified([](CTickChildWnd* w) { w->OnDataReload(); });
  if (GetSafeHwnd()) Invalidate();
}

void CHKPageWnd::ApplyFontChange() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  // The strip heights derive from the first module's fonts, so a font change moves every module
  // and not just its text.
  LayoutChildren(&dc, m_ModeData.GetPageType());
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot)
    if (CTickChildWnd* child = GetChild(slot); child && child->GetSafeHwnd())
      child->OnFontChanged();
}

// A container without a window is left out. Slot 5 on tab 2 and slot 8 on tab 4 give "2;5,2#8,4#";
// with neither open the text is "0;", which RestoreTabState accepts as an empty selection.
std::string CHKPageWnd::GetTabStateText() const {
  std::map<int, int> tabs;
  for (int slot : {hkpage::kFirstTabSlot, hkpage::kSecondTabSlot})
    if (auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, GetChild(slot)); box && box->GetSafeHwnd())
      tabs[slot] = box->GetCurrentTab();
  return hkpage::FormatTabState(tabs);
}

// The old selection is cleared even when the text cannot be read, so slots not named fall back to
// tab 1. Containers already open do not change; ShowChildSet applies the selection when it creates
// them.
BOOL CHKPageWnd::RestoreTabState(const std::string& text) {
  return hkpage::ParseTabState(text, &m_TabSelection) ? TRUE : FALSE;
}

void CHKPageWnd::LoadTabStateFromDocument() {
  CqoDoc* doc = GetModuleDocument();
  CNavRecord* record = doc ? doc->GetNavHistory().GetCurrent() : nullptr;
  // Without a current history record the selection stays as it is, while a record with an empty
  // extra text clears it.
  if (record) RestoreTabState(record->GetDocUrl().GetExtra());
}

void CHKPageWnd::AddSymbolToList() {
  IStockMgrService* service = Service();
  if (!m_pKey || !service) return;
  // The guard lives to the end of the method and so spans the whole DoSymbolAddUI call.
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  // The symbol under the context menu goes before the page's own, which is used only when the
  // first is empty.
  std::string symbol = GetContextSymbolID();
  if (symbol.empty()) m_pKey->GetID(symbol);
  CQOSymbolListMgr* lists = service->GetSymbolListMgr();
  CSymbolTableMgr* table = service->GetSymbolTableMgr();
  if (!lists || !table) return;
  const CListID* list = m_ModeData.GetListID(FALSE);
  lists->DoSymbolAddUI(lists, table, this, symbol, list ? list->GetText() : std::string());
}

// Drawing tools work on the chart of the second container. Once that container has a window its
// answer is final, even null, so callers must test the result; before that the base class decides.
CWnd* CHKPageWnd::GetToolChild() const {
  auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, GetChild(hkpage::kSecondTabSlot));
  if (!box || !box->GetSafeHwnd()) return CTickPaneWnd::GetToolChild();
  return box->GetSelectableChart();
}

CColorScheme* CHKPageWnd::GetPaneColorScheme() const {
  return m_pModuleView ? m_pModuleView->GetColorTable() : CTickPaneWnd::GetPaneColorScheme();
}

int CHKPageWnd::IsPageTracking() const {
  // Only a page inside a tick pane's module host follows that pane's page view.
  CWnd* view = m_pModuleView;
  CWnd* host = view ? view->GetParent() : nullptr;
  if (!IsOfClassName(host, "CTickHKWnd")) return 0;
  // The pane is reached through an interface rather than a window class, hence dynamic_cast; a
  // missing parent or one without the interface gives 0.
  auto* pane = dynamic_cast<ITickPaneHost*>(host->GetParent());
  return pane ? pane->GetPageSplitInfo() : 0;
}

// Without a key the caller's text is left untouched; an empty id is written to it but also returns
// 0.
int CHKPageWnd::GetSymbolText(std::string* pText) {
  if (!pText || !m_pKey) return 0;
  m_pKey->GetID(*pText);
  return pText->empty() ? 0 : 1;
}

// ---- Drawing ----

void CHKPageWnd::OnDraw(CDC* pDC) {
  if (!pDC || !IsUpdatePending()) return;
  CColorScheme* colors = GetPaneColorScheme();
  CRect client;
  GetClientRect(&client);
  if (!colors || client.IsRectEmpty()) return;
  CRect area;
  pDC->GetClipBox(&area);
  // An empty clip box falls back to the whole client area. Only the page's background is painted
  // here; the modules are windows that paint themselves.
  if (area.IsRectEmpty()) area = client;
  pDC->FillSolidRect(&area, colors->GetColor(kSlotBackground));
}

int CHKPageWnd::PrintDraw(CDC* pDC, int nScale) {
  if (!pDC) return 0;
  for (int slot = 0; slot < hkpage::kModuleCount; ++slot) {
    CTickChildWnd* child = GetChild(slot);
    if (!child || !child->GetSafeHwnd()) continue;
    CRect rc;
    child->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (rc.IsRectEmpty()) continue;
    // The origin moves to the module's place on the scaled page, so each module draws from its own
    // 0,0, and moves back afterwards so that shifts do not add up. A module at 250,160 with nScale
    // 4 is drawn at 1000,640.
    const CPoint shift(rc.left * nScale, rc.top * nScale);
    pDC->OffsetViewportOrg(shift.x, shift.y);
    child->FillBackground(pDC, nScale);
    pDC->OffsetViewportOrg(-shift.x, -shift.y);
  }
  return 1;
}

// ---- Messages ----

void CHKPageWnd::OnDestroy() {
  // The tool is cancelled before the base class runs, since GetToolChild needs the container's
  // window. Key and list go last, so GetStockKey and GetStockList still answer during the base
  // class's clean-up.
  KillTimer(kCycleTimer);
  KillTimer(kRefreshTimer);
  // Cleared so that SetNeedUpdate sets the timers again if the page gets a new window.
  m_bTimers = FALSE;
  if (CToolMgr* mgr = GetToolMgr())
    if (CWnd* tool = GetToolChild()) mgr->CancelTool(tool);
  // The crosshair's values window lists a module of this page: it goes with the page.
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(this)) frame->HideToolPaneBar();
  CTickPaneWnd::OnDestroy();
  m_pKey.reset();
  ReleaseList();
}

void CHKPageWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A size without width or height, as when minimised, leaves the modules where they are.
  if (cx <= 0 || cy <= 0) return;
  CClientDC dc(this);
  LayoutChildren(&dc, m_ModeData.GetPageType());
}

void CHKPageWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kCycleTimer) {
    if (auto* child = DYNAMIC_DOWNCAST(CTickNoToolChildWnd, GetChild(kCycleSlot));
        child && child->GetSafeHwnd())
      child->OnCycleTimer();
    return;
  }
  if (nIDEvent != kRefreshTimer) {
    CTickPaneWnd::OnTimer(nIDEvent);
    return;
  }
  if (CTickChildWnd* ts = GetChild(kTSSlot); ts && ts->GetSafeHwnd()) {
    ts->Invalidate();
    ts->UpdateWindow();
  }
  // The ratio strip is a quote table, not a no-tool child: it has its own refresh.
  if (auto* ratio = DYNAMIC_DOWNCAST(CTickQuoteHKModuleWnd, GetChild(kRatioSlot));
      ratio && ratio->GetSafeHwnd())
    ratio->OnRefreshTimer();
  for (int slot : {kRatioSlot, hkpage::kFirstTabSlot})
    if (auto* child = DYNAMIC_DOWNCAST(CTickNoToolChildWnd, GetChild(slot));
        child && child->GetSafeHwnd())
      child->OnRefreshTimer();
}

// The menu is left to the parent. The message is posted, not sent, so this handler has returned
// before the parent acts on it.
void CHKPageWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CONTEXTMENU, 0, MAKELPARAM(pos.x, pos.y));
}

BOOL CHKPageWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // TRUE ends the cursor handling, so inside a module view the arrow stays whatever the hit test
  // says.
  if (m_pModuleView) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The key takes in the record first; the flags and requests below build on its new state, and the
// header windows and modules are told last. The result says whether the notice concerns the page,
// and the modules receive it as well.
LRESULT CHKPageWnd::OnDataNotify(int nType, const void* pRecord) {
  if (!m_pKey) return 0;
  LRESULT relevant = m_pKey->OnMVSDataNotify(nType, pRecord);
  const CDataNotice notice(nType, pRecord);
  // A tick list can concern the page without naming its key: the settings' symbol and, when shown,
  // each symbol of the current benchmark list count too.
  if (nType == MVS_SymbolTickListChange && pRecord) {
    std::string current;
    m_ModeData.GetSymbolID(current);
    const std::string symbol = notice.Symbol();
    if (win::EqualNoCase(symbol, current)) relevant = 1;
    if (m_ModeData.GetShowBenchmark())
      if (auto list = m_ModeData.GetBenchmarkList(m_ModeData.GetBenchmarkIndex()))
        for (int i = 0; i < list->GetCount(); ++i)
          if (win::EqualNoCase(symbol, list->GetSymbol(i))) relevant = 1;
  }
  m_bQuoteUpdated = m_pKey->IsQuoteUpdated();
  m_bTickUpdated = m_pKey->IsTickUpdated(1);
  const bool mine = NamesKey(notice, m_pKey.get());
  switch (nType) {
    case MVS_ExchSymbolChage:
    case MVS_ExchChange:
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      if (!relevant) break;
      if (IsWindowVisible()) {
        // With the key gone, SetNeedUpdate chooses the symbol afresh and makes a new key; with it
        // in place the old one would be kept. A hidden page is only marked by SetState(1), and its
        // modules still get the notice.
        m_pKey.reset();
        SetNeedUpdate();
        return relevant;  // the children were told by the re-initialisation
      }
      SetState(1);
      break;
    case MVS_Sunrise:
      if (mine) {
        m_pKey->UpdateTick(1, 0, 0);
        m_pKey->UpdateQuote();
        Invalidate();
      }
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      // A notice without fields counts as one about kind 1, as does one that lists 1 anywhere:
      // fields 4, 1, 9 pass, while 4, 9 do not.
      bool kindOne = notice.FieldCount() == 0;
      for (int i = 0; i < notice.FieldCount() && !kindOne; ++i) kindOne = notice.FieldAt(i) == 1;
      if (mine && kindOne) {
        m_pKey->UpdateQuote();
        m_pKey->UpdateTick(1, 0, 0);
      }
      break;
    }
    case MVS_SymbolTickListChange:
      // For this notice the single field is the tick index, so only a change to tick list 1, the
      // one requested below, leads to a new request.
      if (mine && notice.Carries(1)) {
        m_pKey->UpdateQuote();
        m_pKey->UpdateTick(1, 0, 0);
      }
      break;
    default:
      break;
  }
  ForEachNotified(
      [&](CTickChildWnd* w) { w->OnMVDataNotify(nType, pRecord, relevant ? TRUE : FALSE); });
  return relevant;
}

BOOL CHKPageWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    // Both containers receive the message with 13 in place of the wParam that came in; lParam is
    // passed on unchanged.
    case QOM_DRAW_TOOL:
      for (int slot : {hkpage::kFirstTabSlot, hkpage::kSecondTabSlot})
        if (auto* box = DYNAMIC_DOWNCAST(CTabContainerWnd, GetChild(slot));
            box && box->GetSafeHwnd())
          box->SendMessage(QOM_DRAW_TOOL, 13, lParam);
      *pResult = 0;
      return TRUE;
    case WM_SIZE:
      break;
    default:
      break;
  }
  return CTickPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

