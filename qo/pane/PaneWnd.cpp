/*
 * Common behaviour of the windows that fill a page's panes. A pane keeps no pointers to its
 * surroundings: it finds its frame by walking up its parents, and reaches the page view, page set,
 * record and mode data from there, so these look-ups give null or 0 outside a page. On top of them
 * it passes symbols and lists to panes with the same sync ID, prepares the context menu, and
 * answers menu commands. Between creation and destruction the window is registered with the hub
 * for notifications.
 */
#include "qo/pane/PaneWnd.h"

#include <cmath>
#include <cstring>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/AppHost.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

namespace {

using pane::shared::kFirstPaneTypeText;
using pane::shared::kInspectorTool;
using pane::shared::MainFrameOf;
using pane::shared::ToolsOf;

constexpr UINT kUnassignedTitle = 58450;
constexpr UINT kPaneOptionsText = 59327;
constexpr UINT kPipeTickText = 40056;
constexpr UINT kPipeKText = 40057;
constexpr UINT kSendPriceText = 6626;
// FormatSymbolLink can leave lists of this type out of a link.
constexpr int kSpecialListType = 5;
// Items the per-account settings take away from the pane menu.
constexpr UINT kAccountItems[] = {6113, 6114, 6116, 6124};

// Indexed by pane type, which is also the mode number of a pane record, so the order must not
// change. GetPaneClass looks classes up by these names at run time; a renamed class must be
// renamed here too.
const char* const kPaneClassNames[CPaneWnd::kMaxPaneType + 1] = {
    "CUnassignedPaneWnd", "CTickPaneWnd",   "CBarPaneWnd",         "CAdvPaneWnd",
    "CQuotePaneWnd",      "ZAVPaneWnd",     "COptionPaneWnd",      "CBidAskPaneWnd",
    "CSignalPaneWnd",     "CSectorPaneWnd", "CKChartPaneWnd",      "CNewsPaneWnd",
    "CMultiChartPaneWnd", "CUserPaneWnd",   "CMatchReportPaneWnd", "CQuickReportPaneWnd",
    "CEffectPaneWnd"};

}  // namespace

// ---- Pane types ----

const char* CPaneWnd::GetPaneClassName(int nType) {
  if (nType < 0 || nType > kMaxPaneType) return "";
  return kPaneClassNames[nType];
}

CRuntimeClass* CPaneWnd::GetPaneClass(int nType) {
  if (nType < 0 || nType > kMaxPaneType) return nullptr;
  return CRuntimeClass::FromName(kPaneClassNames[nType]);
}

// ---- Where the pane sits ----

CPaneFrame* CPaneWnd::GetPaneFrame() const {
  // Starts at the parent and goes up any number of levels, so a pane nested inside another window
  // still finds its frame.
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, w)) return frame;
  return nullptr;
}

CPageViewWnd* CPaneWnd::GetPageViewWnd() const {
  CPaneFrame* frame = GetPaneFrame();
  return frame ? frame->GetPageViewWnd() : nullptr;
}

CPaneWnd* CPaneWnd::GetActivePaneWnd() const {
  CPageViewWnd* view = GetPageViewWnd();
  // No null check on the active frame is needed, since GetCurrentPaneOf accepts null.
  return view ? GetCurrentPaneOf(view->GetActivePaneFrame()) : nullptr;
}

CPageSet* CPaneWnd::GetPageSet() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetPageSet() : nullptr;
}

CPaneWnd* CPaneWnd::GetCurrentPaneOf(const CPaneFrame* pFrame) {
  if (!pFrame) return nullptr;
  if (CPaneWnd* pane = pFrame->GetPane()) return pane;
  // Until the frame keeps its pane windows itself: its first pane child that is shown.
  for (CWnd* w = pFrame->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
    auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, w);
    if (pane && pane->IsWindowVisible()) return pane;
  }
  return nullptr;
}

CPaneRecord* CPaneWnd::GetPaneRecord() const {
  CPaneFrame* frame = GetPaneFrame();
  if (!frame) return nullptr;
  // Each pane of an area has its own record (its tab's); a pane the frame is still creating is
  // not listed yet and takes the area's current one.
  if (CPaneRecord* own = frame->GetRecordOfPane(this)) return own;
  return frame->GetCurrentRecord();
}

CModeData* CPaneWnd::GetCurrentModeData() const {
  CPaneRecord* record = GetPaneRecord();
  return record ? record->GetCurrentModeData() : nullptr;
}

CModeData* CPaneWnd::GetModeData(int nType) const {
  CPaneRecord* record = GetPaneRecord();
  return record ? record->GetModeData(nType) : nullptr;
}

CToolMgr* CPaneWnd::GetToolMgr() const {
  // The page view's own manager comes first; the main frame's is used when there is no view or the
  // view has none.
  if (CPageViewWnd* view = GetPageViewWnd())
    if (CToolMgr* mgr = view->GetToolMgr()) return mgr;
  CMainFrameHost* frame = MainFrameOf(const_cast<CPaneWnd*>(this));
  return frame ? frame->GetToolMgr() : nullptr;
}

int CPaneWnd::GetPageLock() const {
  CPageSet* set = GetPageSet();
  // A pane without a page set reads as not locked.
  return set ? set->m_nLock : 0;
}

int CPaneWnd::GetPaneMode() const {
  CPaneRecord* record = GetPaneRecord();
  return record ? record->GetMode() : 0;
}

int CPaneWnd::IsShownPane() const {
  CPageViewWnd* view = GetPageViewWnd();
  // A pane outside a page view counts as shown. Inside one, its frame must be a direct child of
  // the view's split window and the pane must be the current one of that frame.
  if (!view) return 1;
  CPaneFrame* frame = GetPaneFrame();
  if (!frame || frame->GetParent() != view->GetPageSplitWnd()) return 0;
  return GetCurrentPaneOf(frame) == this ? 1 : 0;
}

// ---- Base operations ----

int CPaneWnd::PrintPane(CDC* pDC, int nScale, int, RECT, int, int) {
  return PrintDraw(pDC, nScale);
}

int CPaneWnd::PrintDraw(CDC* pDC, int) {
  // Printing uses the same drawing as the screen, but without the OnPrePaint and OnPostPaint steps
  // that OnPaint puts around it. The scale is not used here.
  OnDraw(pDC);
  return 1;
}

int CPaneWnd::GetPrintScale(int* pScale) {
  if (pScale) *pScale = 1;
  return 0;
}

int CPaneWnd::ResolveSymbol(const std::string&, int* pResult) {
  if (pResult) *pResult = 0;
  // Returning 0 means undecided, which makes AcceptSymbol ask the pane record.
  return 0;
}

int CPaneWnd::GetListText(std::string* pText) {
  if (pText) pText->clear();
  CStockList* list = GetStockList();
  if (!list) return 0;
  const std::string text = list->GetListID().GetText();
  // A list without an id has no text to hand on ("type," alone names nothing).
  if (list->GetListID().IsEmpty() || text.empty()) return 0;
  if (pText) *pText = text;
  return 1;
}

int CPaneWnd::WantsKeyMessage(const MSG* pMsg) {
  // The range WM_KEYDOWN to WM_CHAR also takes in WM_KEYUP. Keys are wanted only while a tool
  // other than the selection tool, whose id is 0, is current.
  if (!pMsg || pMsg->message < WM_KEYDOWN || pMsg->message > WM_CHAR) return 0;
  if (!GetToolHost()) return 0;
  IPaneToolMgr* mgr = ToolsOf(this);
  return mgr && mgr->GetCurrentToolId() != 0 ? 1 : 0;
}

int CPaneWnd::AcceptSymbol(const std::string& symbol) {
  int result = 0;
  // The return value says whether the question was settled, and result holds the answer. A settled
  // 0 is therefore a refusal and does not fall through to the record.
  if (ResolveSymbol(symbol, &result)) return result;
  CPaneRecord* record = GetPaneRecord();
  return record ? record->AcceptsSymbol(symbol) : 0;
}

int CPaneWnd::HandleTypedKey(int, int* pResult) {
  // Not handled, with the result preset to 1; OnTypedKey passes that on as its default flag.
  if (pResult) *pResult = 1;
  return 0;
}

int CPaneWnd::OnTypedKey(UINT nKey, BOOL* pbDefault) {
  int result = 1;
  const int handled = HandleTypedKey(static_cast<int>(nKey), &result);
  if (pbDefault) *pbDefault = result;
  return handled;
}

std::string CPaneWnd::GetTitle(int) {
  const int mode = GetPaneMode();
  // Mode 0 and modes outside the table share the unassigned title. Mode 4, for example, loads text
  // 36001 + 4 = 36005.
  if (mode <= 0 || mode > kMaxPaneType) return win::LoadStringText(kUnassignedTitle);
  return win::LoadStringText(kFirstPaneTypeText + static_cast<UINT>(mode));
}

int CPaneWnd::SuspendUpdates() {
  m_bSuspended = TRUE;
  return 1;
}

void CPaneWnd::OnActivate(int bActive) {
  CWnd* host = GetToolHost();
  IPaneToolMgr* mgr = ToolsOf(this);
  if (!host || !host->GetSafeHwnd() || !mgr) return;
  // Read before ActivateOnPane, so both branches below go by the tool that was current before the
  // manager was switched to or from this pane.
  const UINT tool = mgr->GetCurrentToolId();
  mgr->ActivateOnPane(host, bActive);
  if (!bActive) {
    // The inspector is not cancelled when the pane loses activation, only its bar is hidden; that
    // lets the next activated pane pick it up again below. Other tools are cancelled.
    if (tool == kInspectorTool) {
      if (CMainFrameHost* frame = MainFrameOf(this)) frame->HideToolPaneBar();
    } else {
      mgr->CancelTool(host);
    }
    return;
  }
  // Attaching above made the host the manager's pane in use.
  if (tool == kInspectorTool && mgr->CanHostUseTool(host, kInspectorTool) &&
      mgr->SelectTool(kInspectorTool)) {
    if (CMainFrameHost* frame = MainFrameOf(this))
      frame->SendMessage(QOM_DRAW_TOOL, kInspectorTool, 1);
    // Invalidate alone would leave the repaint to a later WM_PAINT; UpdateWindow makes the host
    // draw now.
    host->Invalidate();
    host->UpdateWindow();
  }
}

// ---- Symbol publication ----

std::string CPaneWnd::JoinSymbolList(const std::string& symbol, const std::string& list) {
  // A list without a symbol gives no link. Symbol "2330" with list text "1,5" gives "2330|1,5";
  // without a list the result is just "2330".
  if (symbol.empty()) return {};
  return list.empty() ? symbol : symbol + "|" + list;
}

std::string CPaneWnd::FormatSymbolLink(const CStockKey* pKey, const std::string& listText,
                                       int nListType, int bSkipSpecial) {
  if (!pKey) return {};
  std::string id;
  pKey->GetID(id);
  // Only the list part is dropped; the symbol still goes out.
  const bool skip = bSkipSpecial && nListType == kSpecialListType;
  return JoinSymbolList(id, skip ? std::string() : listText);
}

int CPaneWnd::GetSymbolLinkText(std::string* pOut) {
  std::string symbol;
  if (!GetSymbolText(&symbol) || symbol.empty()) return 0;
  std::string list;
  // The result can be ignored: GetListText empties the string when there is no list, and the link
  // is then the symbol alone.
  GetListText(&list);
  if (pOut) *pOut = JoinSymbolList(symbol, list);
  return 1;
}

int CPaneWnd::SendToGroup(int nSyncID, UINT message, WPARAM wParam, LPARAM lParam) {
  CPageViewWnd* view = GetPageViewWnd();
  // A negative sync ID means the pane belongs to no group, so nobody is told.
  if (!view || nSyncID < 0) return 0;
  int told = 0;
  for (int i = 0; i < view->GetPaneCount(); ++i) {
    // Only the current pane of each frame is considered; panes behind other tabs get no message.
    CPaneWnd* pane = GetCurrentPaneOf(view->GetPaneFrame(i));
    if (!pane || pane == this) continue;
    CPaneRecord* record = pane->GetPaneRecord();
    if (!record || record->GetSyncID() != nSyncID) continue;
    // Sent, not posted: callers pass pointers to their own strings in wParam, which need to stay
    // valid only until this returns.
    pane->SendMessage(message, wParam, lParam);
    ++told;
  }
  return told;
}

int CPaneWnd::BroadcastSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                              const std::string& text, int nBoxValue) {
  CPageViewWnd* view = GetPageViewWnd();
  if (symbol.empty() || !view) return 0;
  view->SyncSymbol(symbol, this, bToMainFrame, bGroup, text, nBoxValue);
  return 1;
}

void CPaneWnd::BroadcastSymbolAndList(const CStockKey* pKey, const std::string& listText,
                                      int nListType, const std::string& text) {
  // A given text takes precedence over the key. The special list type is left out only on the key
  // route; with a text, the list text is always joined.
  const std::string link = !text.empty() ? JoinSymbolList(text, listText)
                                         : FormatSymbolLink(pKey, listText, nListType, 1);
  if (link.empty()) return;
  std::string symbol;
  if (pKey) pKey->GetID(symbol);
  // A text without a key still names what to show.
  if (symbol.empty()) symbol = text;
  // The panes get the symbol without the list; the joined link goes only to the main frame's
  // command text.
  BroadcastSymbol(symbol, FALSE, TRUE, text, -1);
  // Commands 8041 and 8042 hand this text on later.
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->SetCommandText(link);
}

void CPaneWnd::PublishSymbol(std::string text) {
  CPaneFrame* frame = GetPaneFrame();
  // A pane that is not its frame's current one must stay quiet, or a hidden tab would change the
  // symbol of the whole group.
  if (!frame || GetCurrentPaneOf(frame) != this) return;
  if (text.empty())
    if (CModeData* data = GetCurrentModeData()) data->GetSymbolID(text);
  CPaneRecord* record = GetPaneRecord();
  if (text.empty() || !record) return;
  // With a negative sync ID this tells nobody, yet the other pages below are still synchronised.
  SendToGroup(record->GetSyncID(), QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(text.c_str()), 0);
  // The other pages of a set that keeps its pages on one symbol follow too.
  if (CPageViewWnd* view = GetPageViewWnd()) view->SyncOtherPages(FALSE, nullptr, text);
}

int CPaneWnd::NotifyListChange() {
  CPaneRecord* record = GetPaneRecord();
  if (!record || record->GetSyncID() < 0) return 0;
  CModeData* data = record->GetCurrentModeData();
  CListID* list = data ? data->GetListID(TRUE) : nullptr;
  // The list pointer is null when the record has no mode data, and the message goes out all the
  // same, so receivers must expect a zero wParam.
  return SendToGroup(record->GetSyncID(), QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(list), 0);
}

// ---- Menu ----

BOOL CPaneWnd::CanShowMenu() const {
  CPaneFrame* frame = GetPaneFrame();
  // No menu while the area or the page set is rotating. PreTranslateMessage, OnContextMenu and
  // CanRequestPaneType all rely on this test.
  if (!frame || frame->IsAreaRotating()) return FALSE;
  CPageSet* set = GetPageSet();
  return set && !set->m_nRotate;
}

BOOL CPaneWnd::IsPaneTypeOffered(int nType) {
  if (nType == 16) return FALSE;
  if (nType == 14) {
    CAppHost* app = GetAppHost();
    // Without an application object the product mode counts as 0, and type 14 is not offered.
    const int product = app ? app->GetProductMode() : 0;
    return product == 1 || product == 2;
  }
  return TRUE;
}

void CPaneWnd::TrimContextMenu(CMenu* pMenu) {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  if (!pMenu || !mgr || mgr->IsSaveSettingByAccount() != 1) return;
  TrimAccountItems(pMenu);
}

void CPaneWnd::TrimAccountItems(CMenu* pMenu) {
  for (UINT id : kAccountItems) {
    // The count is taken once per id, which holds because the loop ends at the first removal. The
    // caller has already checked pMenu for null.
    const int count = pMenu->GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
      if (pMenu->GetMenuItemID(pos) != id) continue;
      // Menu separators have ID 0. In "A, separator, X, separator, B", removing X at position 2
      // leaves separators at 1 and 2, and the one at 2 is removed as well.
      pMenu->RemoveMenu(static_cast<UINT>(pos), MF_BYPOSITION);
      // Two separators now meet: the following one goes.
      if (pos > 0 && pos < pMenu->GetMenuItemCount() && pMenu->GetMenuItemID(pos - 1) == 0 &&
          pMenu->GetMenuItemID(pos) == 0)
        pMenu->RemoveMenu(static_cast<UINT>(pos), MF_BYPOSITION);
      break;
    }
  }
}

void CPaneWnd::PreparePaneMenu(CMenu* pPopup) {
  if (!pPopup) return;
  // The command for a pane type is ID_PANE_MENU plus the type, the same numbering OnCmdMsg uses to
  // enable these items. Counting starts at 1 because type 0 is the unassigned pane.
  for (int type = 1; type <= kMaxPaneType; ++type)
    if (!IsPaneTypeOffered(type)) pPopup->DeleteMenu(ID_PANE_MENU + type, MF_BYCOMMAND);
  TrimContextMenu(pPopup);
}

void CPaneWnd::AppendModeSettingsItem(CMenu* pMenu) {
  CAppHost* app = GetAppHost();
  // The item appears only while system pages are being edited.
  if (!pMenu || !app || !app->IsEditSystemPage()) return;
  pMenu->AppendMenu(MF_STRING, ID_PANE_OPTIONS, win::LoadStringText(kPaneOptionsText).c_str());
}

void CPaneWnd::AppendPipeItems(CMenu* pMenu) {
  if (!pMenu) return;
  pMenu->AppendMenu(MF_SEPARATOR);
  pMenu->AppendMenu(MF_STRING, ID_PANE_PIPE_TICK, win::LoadStringText(kPipeTickText).c_str());
  pMenu->AppendMenu(MF_STRING, ID_PANE_PIPE_K, win::LoadStringText(kPipeKText).c_str());
}

void CPaneWnd::AppendSendPriceItem(CMenu* pMenu) {
  if (!pMenu) return;
  // Shown grayed: no window takes the symbol and price yet (the order entry view is not built).
  pMenu->AppendMenu(MF_STRING | MF_GRAYED, ID_PANE_SEND_PRICE,
                    win::LoadStringText(kSendPriceText).c_str());
}

BOOL CPaneWnd::HandleMenuCommand(int nID, CStockKey* pKey) {
  if (nID == static_cast<int>(ID_PANE_SEND_PRICE)) {
    SendPriceToFrame(pKey);
  } else if (CMainFrameHost* frame = MainFrameOf(this)) {
    frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(nID), 0);
  }
  // Reports the command as handled even when there was no main frame to send it to.
  return TRUE;
}

PanePriceRecord CPaneWnd::MakePriceRecord(const CStockKey* pKey) {
  PanePriceRecord record{};
  if (!pKey) return record;
  std::string id;
  pKey->GetID(id);
  // Copies at most one byte less than the buffer; the record was zeroed above, so a long id is cut
  // but still terminated.
  std::strncpy(record.szSymbol, id.c_str(), sizeof(record.szSymbol) - 1);
  // The last price is preferred, and the reference price stands in when there is none.
  int32_t value = pKey->GetField(FIELD_LAST_PRICE);
  if (value == FIELD_NO_VALUE) value = pKey->GetField(FIELD_REF_PRICE);
  // A key without either price sends 0 rather than the missing-value marker.
  if (value == FIELD_NO_VALUE) return record;
  // Prices are stored as integers scaled by the decimal places: 12345 with 2 decimals becomes
  // 123.45.
  record.dPrice = value / std::pow(10.0, pKey->GetDecimalPt());
  return record;
}

void CPaneWnd::SendPriceToFrame(CStockKey* pKey) {
  PanePriceRecord record = MakePriceRecord(pKey);
  CFrameMgrHost* mgr = GetFrameMgrHost();
  // The record lives on this stack frame, so the message has to be sent; a posted one would arrive
  // after the record is gone.
  if (mgr && mgr->GetSafeHwnd())
    mgr->SendMessage(QOM_SEND_PRICE, 0, reinterpret_cast<LPARAM>(&record));
}

BOOL CPaneWnd::OpenSymbolPage(BOOL bFirstKind) {
  std::string link;
  if (!GetSymbolLinkText(&link) || link.empty()) return FALSE;
  CMainFrameHost* frame = MainFrameOf(this);
  return frame && frame->OpenPageCommand(link, bFirstKind ? 1 : 0);
}

BOOL CPaneWnd::CanRequestPaneType() const {
  CAppHost* app = GetAppHost();
  if (!app || !app->IsAppInitReady() || !CanShowMenu()) return FALSE;
  CPageViewWnd* view = GetPageViewWnd();
  CPaneRecord* record = GetPaneRecord();
  // Only an unassigned pane (mode 0) in the active frame may ask for a type.
  return view && record && record->GetMode() == 0 && view->GetActivePaneFrame() == GetPaneFrame();
}

void CPaneWnd::RequestPaneType() {
  // The frame cannot be null here, because CanShowMenu, part of the test, already requires one.
  // Posting lets the current mouse handler finish before the command runs.
  if (CanRequestPaneType()) GetPaneFrame()->PostMessage(WM_COMMAND, ID_PANE_REQUEST_TYPE, 0);
}

// ---- Messages ----

BOOL CPaneWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && (pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_RBUTTONDOWN ||
               pMsg->message == WM_RBUTTONUP)) {
    // TRUE swallows the message, including one meant for a child window of the pane, so no
    // right-click gets through while the menu is barred.
    if (!CanShowMenu()) return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // A non-null pHandlerInfo means the framework is only asking who handles the command, so nothing
  // may be carried out then.
  if (nCode == CN_COMMAND && !pHandlerInfo &&
      (nID == ID_PANE_OPEN_LINK || nID == ID_PANE_OPEN_LINK2)) {
    OpenSymbolPage(nID == ID_PANE_OPEN_LINK);
    // Counts as handled even if no page could be opened, so the command is not routed any further.
    return TRUE;
  }
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (nID == ID_PANE_SHOW_TOOLS) {
      CPaneRecord* record = GetPaneRecord();
      const int mode = record ? record->GetMode() : 0;
      // These numbers are pane types, as indexed in kPaneClassNames.
      const bool typed = mode == 1 || mode == 4 || mode == 10 || mode == 14 || mode == 16;
      ui->Enable(record && record->GetCurrentModeData() && typed);
      return TRUE;
    }
    // ID_PANE_MENU itself is outside the range; the first item is type 1.
    if (nID > ID_PANE_MENU && nID <= ID_PANE_MENU + kMaxPaneType) {
      CPageSet* set = GetPageSet();
      // The type of a pane can be changed only inside a frame, on a page set that is neither a
      // system one nor locked.
      ui->Enable(GetPaneFrame() && set && !set->m_nSystem && !set->m_nLock);
      return TRUE;
    }
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Registers only after the base class succeeded, and OnDestroy takes the window off again.
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  return 0;
}

void CPaneWnd::OnDestroy() {
  // Must come before the base call, while m_hWnd still names this window and the hub could
  // otherwise go on notifying a destroyed one.
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CWnd::OnDestroy();
}

void CPaneWnd::OnPaint() {
  // Has to be constructed even if nothing is drawn, since it validates the update region; without
  // that WM_PAINT would keep coming.
  CPaintDC dc(this);
  OnPrePaint(&dc);
  OnDraw(&dc);
  OnPostPaint(&dc);
}

void CPaneWnd::OnCancelMode() {
  // The tool host is a separate window, so it is told to cancel as well, before the pane's own
  // handling.
  if (CWnd* host = GetToolHost())
    if (host->GetSafeHwnd()) host->SendMessage(WM_CANCELMODE);
  CWnd::OnCancelMode();
}

void CPaneWnd::OnContextMenu(CWnd*, CPoint pos) {
  if (!CanShowMenu()) return;
  CPageViewWnd* view = GetPageViewWnd();
  if (!view) return;
  // The pane under the menu becomes the active one before the menu opens.
  if (view->GetActivePaneFrame() != GetPaneFrame()) view->ActivatePaneOfWindow(this);
  CMenu menu;
  if (!menu.LoadMenu(ID_PANE_MENU)) return;
  // The popup belongs to menu, which must therefore stay alive until tracking ends.
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  PreparePaneMenu(popup);
  // The main frame is the owner, so the chosen command arrives there and not at this pane.
  CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pos.x, pos.y, GetOwnerMainFrame(this));
}

void CPaneWnd::OnLButtonDblClk(UINT, CPoint) { RequestPaneType(); }

BOOL CPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The arrow is set here and TRUE ends the processing; the base class decides only if the arrow
  // cannot be loaded.
  HCURSOR cursor = ::LoadCursor(nullptr, IDC_ARROW);
  if (!cursor) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(cursor);
  return TRUE;
}

// The object frees itself once its window is gone, so panes must be created with new, and nobody
// may delete them or use them afterwards.
void CPaneWnd::PostNcDestroy() { delete this; }
