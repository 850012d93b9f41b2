// The page view's spreading of symbols and lists: among the linked panes of the shown page, to
// the other pages of the set, the page's start parameter and its page rules.

#include "qo/pane/PageViewWnd.h"

#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageRules.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneShared.h"
#include "qo/session/MsgWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "win/Module.h"

namespace {

using pane::shared::ColorsOf;
using pane::shared::MainFrameOf;

// The symbol's extended attributes a page spreads: its component list, its warrant's target.
constexpr int kComponentListField = 10;
constexpr int kWarrantTargetField = 101;
constexpr char kExtAttrVersion[] = "V1";
constexpr char kListChangeEvent[] = "SymbolListChange";
// Notices of a Warrant page's list pane: no list chosen, and the list that has no symbols.
constexpr UINT kNoListText = 35091;
constexpr UINT kEmptyListIdText = 62902;
constexpr UINT kEmptyListText = 62903;

// A failed lookup and an empty symbol both give an empty string, so callers need to test only for
// that.
std::string ExtAttr(const std::string& symbol, int nField) {
  std::string value;
  CStaticKey key;
  if (symbol.empty() || !key.GetExtAttrField(symbol, nField, kExtAttrVersion, value)) return {};
  return value;
}

// The parameter borrows the string's buffer. This fits SendMessage, which returns only after the
// receiver has handled the text; with a posted message the string could be gone by then.
WPARAM TextParam(const std::string& text) { return reinterpret_cast<WPARAM>(text.c_str()); }

// The symbol stored into a pane's settings, applied when the pane is shown.
void StoreSymbol(CPaneRecord* pRecord, const std::string& symbol) {
  CModeData* data = pRecord ? pRecord->GetCurrentModeData() : nullptr;
  if (data) data->SetSymbolID(symbol, TRUE, FALSE);
}

// An area that was not found counts as not multi-sync.
int MultiSyncOf(const CAreaEntry* pArea) { return pArea ? pArea->m_nMultiSync : 0; }

}  // namespace

// ---- Messages ----

BOOL CPageViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The parameters carry plain pointers that belong to the sender, so the handlers use them during
  // the call and keep none of them. Messages not listed here get their result from the base class.
  switch (message) {
    case QOM_SYMBOL_TEXT:
      *pResult = OnSymbolFromOutside(reinterpret_cast<const char*>(wParam), lParam);
      return TRUE;
    case QOM_SYMBOL_LIST:
      *pResult = OnListFromOutside(reinterpret_cast<CListID*>(wParam), lParam);
      return TRUE;
    case QOM_SYMBOL_EVERY_PANE:
      *pResult = OnSymbolToEveryPane(reinterpret_cast<const char*>(wParam), lParam);
      return TRUE;
    case QOM_COLOR_CHANGED:
      OnColorSchemeChanged();
      *pResult = 0;
      return TRUE;
    default:
      return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// Order matters here: a linked page that takes the symbol ends the work, otherwise the active pane
// gets it first, then the other pages, then the tabs of its own frame, and last the panes that
// share its sync ID. The answer is 0 when the active pane was not sent the symbol.
LRESULT CPageViewWnd::OnSymbolFromOutside(const char* pSymbol, LPARAM lParam) {
  CPaneWnd* pane = GetActivePaneWnd();
  CPaneRecord* record = pane ? pane->GetPaneRecord() : nullptr;
  if (!record || !pSymbol) return 0;
  const std::string symbol = pSymbol;
  if (OpenLinkedPage(symbol, std::string())) return 0;
  CPaneFrame* frame = m_pActiveFrame;
  pane->SendMessage(QOM_SYMBOL_TEXT, TextParam(symbol), lParam);
  if (frame && frame->GetSafeHwnd()) frame->SetFocus();
  SyncOtherPages(FALSE, nullptr, symbol);
  if (frame) {
    if (frame->IsMultiSync())
      frame->SyncTabsToCurrent();
    else
      frame->UpdateTitle(1);
  }
  // A negative sync ID means the pane belongs to no group, so there is nobody further to tell.
  if (record->GetSyncID() < 0) return 1;
  CPageSet* set = GetPageSet();
  BroadcastToGroup(GetPageSplitWnd(), set ? set->m_nActive : m_nActivePage, pane,
                   record->GetSyncID(), symbol);
  return 1;
}

// The list change is first offered to the page rules as text: a list text of "abc" becomes
// "SymbolListChange:abc". On a page that has rules, the work ends there and the active pane gets
// no message from here.
LRESULT CPageViewWnd::OnListFromOutside(CListID* pList, LPARAM lParam) {
  const char* listText = reinterpret_cast<const char*>(lParam);
  const std::string event = std::string(kListChangeEvent) + ":" + (listText ? listText : "");
  if (HandlePageRules(pList, event)) return 0;
  CPaneWnd* pane = GetActivePaneWnd();
  if (!pane) return 0;
  const LRESULT answer =
      pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(pList), lParam);
  if (pList) {
    // The list's symbols as the hub's list manager knows them.
    CListID list(*pList);
    // The lookup fills the local copy, so the caller's list is not changed by it. Without a hub or
    // a successful lookup the spreading stops, although the pane has already received the list.
    IStockMgrLink* hub = GetStockMgrLink();
    if (!hub || !list.SetNameAndList(hub->GetSymbolListMgr())) return 0;
    const std::string symbols = list.GetSymbolList();
    if (!symbols.empty()) {
      // With "AAA,BBB" this gives "AAA". With no comma, find returns npos and substr takes the
      // whole text, so a list of one symbol works too.
      const std::string first = symbols.substr(0, symbols.find(','));
      const std::string idText = std::to_string(list.GetType()) + "," + list.GetID();
      if (OpenLinkedPage(first, idText)) return 0;
      pane->SendMessage(QOM_SYMBOL_TEXT, TextParam(first), lParam);
      SyncOtherPages(TRUE, &list, first);
    }
  } else {
    return 0;
  }
  CPaneFrame* frame = m_pActiveFrame;
  if (frame) {
    if (frame->IsMultiSync())
      SpreadListToModes(frame);
    else
      frame->UpdateTitle(1);
  }
  CPaneRecord* record = pane->GetPaneRecord();
  if (!record || record->GetSyncID() < 0) return answer;
  CModeData* data = record->GetCurrentModeData();
  // The list is read back from the pane's settings instead of passing pList on, so the group is
  // told what the pane holds after handling the messages.
  NotifyPanesInGroup(pane, record->GetSyncID(), data ? data->GetListID(TRUE) : nullptr);
  if (frame) frame->ActivateSymbolList();
  return answer;
}

// A nonzero lParam passes the same message on to the panes; zero turns it into an ordinary symbol
// text. In a multi-sync frame every tab is considered, in others only the current one.
LRESULT CPageViewWnd::OnSymbolToEveryPane(const char* pSymbol, LPARAM lParam) {
  const std::string symbol = pSymbol ? pSymbol : "";
  const UINT message = lParam ? QOM_SYMBOL_EVERY_PANE : QOM_SYMBOL_TEXT;
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame) continue;
    const int multi = frame->IsMultiSync();
    const int current = frame->GetPaneIndex();
    for (int k = 0; k < frame->GetPaneCount(); ++k) {
      CPaneWnd* pane = frame->GetPaneAt(k);
      CPaneRecord* record = frame->GetRecordAt(k);
      if (!pane || !record || !record->GetCurrentModeData()) continue;
      if (multi) {
        // A tab that cannot take the message now gets the symbol in its settings, but only for the
        // ordinary symbol text.
        if (pane->IsUpdatePending())
          pane->SendMessage(message, TextParam(symbol), lParam);
        else if (!lParam)
          StoreSymbol(record, symbol);
      } else if (k == current && pane->IsUpdatePending()) {
        pane->SendMessage(message, TextParam(symbol), lParam);
      }
    }
    frame->UpdateTitle(1);
  }
  return 1;
}

void CPageViewWnd::OnColorSchemeChanged() {
  CPageSplitWnd* split = GetPageSplitWnd();
  if (!split) return;
  split->Invalidate();
  if (CWnd* parent = GetParent()) parent->Invalidate();
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (CPaneFrame* frame = GetPaneFrame(i)) {
      frame->RefreshTabColors();
      frame->Invalidate();
    }
  }
  if (m_pTabBar) m_pTabBar->ApplyColours(ColorsOf(this));
  if (m_hWnd) {
    // Paints the background at once through a client DC instead of waiting for a paint message,
    // which needs an existing window.
    CClientDC dc(this);
    PaintBackground(&dc);
  }
}

// ---- Spreading ----

void CPageViewWnd::SpreadListToModes(CPaneFrame* pFrame) {
  // The source is the current tab's list. The pointer belongs to that tab's settings and is only
  // lent to the others, which is one reason the loop passes over the current index.
  CPaneRecord* current = pFrame ? pFrame->GetRecord() : nullptr;
  CModeData* data = current ? current->GetCurrentModeData() : nullptr;
  CListID* list = data ? data->GetListID(TRUE) : nullptr;
  if (!list) return;
  const int index = pFrame->GetPaneIndex();
  for (int k = 0; k < pFrame->GetPaneCount(); ++k) {
    if (k == index) continue;
    CPaneWnd* pane = pFrame->GetPaneAt(k);
    CPaneRecord* record = pFrame->GetRecordAt(k);
    CModeData* other = record ? record->GetCurrentModeData() : nullptr;
    if (!pane || !other) continue;
    // A tab that takes the message decides for itself what to do with the list. For the rest the
    // settings are written directly, so the checks for list use and a locked symbol have to be
    // made here.
    if (pane->IsUpdatePending())
      pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(list), 0);
    else if (other->UsesList() && !other->GetLockSymbol())
      other->SetListID(list);
  }
  pFrame->UpdateTitle(1);
}

// pSender is skipped because it already has the symbol. The split window must be a direct child of
// this view, and nPage must be the page it shows, since the areas are looked up there by frame.
void CPageViewWnd::BroadcastToGroup(CPageSplitWnd* pSplit, int nPage, CWnd* pSender, int nLinkIndex,
                                    const std::string& symbol) {
  CPageSet* set = GetPageSet();
  if (!pSplit || !set || pSplit->GetParent() != this) return;
  // The rules run before the link index is tested, so a page with rules gets the symbol even for a
  // sender without a group. Such a page then does no group spreading.
  if (HandlePageRules(nullptr, symbol) || nLinkIndex < 0) return;
  CPageItem* page = set->GetPage(nPage);
  for (int i = 0; i < pSplit->GetPaneCount(); ++i) {
    auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, pSplit->GetPaneWnd(i));
    if (!frame) continue;
    CAreaEntry* area = page ? page->FindAreaByFrame(frame) : nullptr;
    const int multi = MultiSyncOf(area);
    // The tab comes from the stored area, not from the frame. With no area, -1 matches no tab and
    // the frame's panes are left alone.
    const int active = area ? area->m_nActive : -1;
    for (int k = 0; k < frame->GetPaneCount(); ++k) {
      CPaneWnd* pane = frame->GetPaneAt(k);
      CPaneRecord* record = frame->GetRecordAt(k);
      if (!pane || pane == pSender || !record || record->GetSyncID() != nLinkIndex) continue;
      if (multi) {
        // In a multi-sync area only the current tab is sent the message; the others in the group
        // keep the symbol in their settings until they are shown.
        if (pane->IsUpdatePending() && k == frame->GetPaneIndex())
          pane->SendMessage(QOM_SYMBOL_TEXT, TextParam(symbol), 0);
        else
          StoreSymbol(record, symbol);
      } else if (k == active) {
        pane->SendMessage(QOM_SYMBOL_TEXT, TextParam(symbol), 0);
      }
    }
    frame->UpdateTitle(1);
  }
}

// An empty display means the symbol itself is shown. The main frame and the page rules work with
// symbol, while the symbol box and the panes get the shown text. Without bGroup the work ends at
// the box.
void CPageViewWnd::SyncSymbol(const std::string& symbol, CWnd* pSender, BOOL bToMainFrame,
                              BOOL bGroup, const std::string& display, int nBoxValue) {
  if (symbol.empty()) return;
  CPaneWnd* active = GetActivePaneWnd();
  // With no sender named, the active pane counts as the sender, so it is not sent its own symbol
  // back.
  if (!pSender) pSender = active;
  if (!active) return;
  CPaneRecord* record = active->GetPaneRecord();
  if (!record) return;
  if (record->GetMode() == kQuoteListMode && HandlePageRules(nullptr, symbol)) return;
  // A caller's text (a warrant row's spot symbol) is what the box and the panes show.
  const std::string& shown = display.empty() ? symbol : display;
  CMainFrameHost* main = MainFrameOf(this);
  if (main) main->PutSymbolText(shown, 0, nBoxValue, 0);
  if (bToMainFrame) {
    OpenSymbolInMainFrame(symbol);
    return;
  }
  if (!bGroup) return;
  if (active != pSender) {
    // When another pane is the sender, the active pane has to accept the text first. A refusal
    // also stops the spreading to the group.
    if (!active->AcceptSymbol(shown)) return;
    active->SendMessage(QOM_SYMBOL_TEXT, TextParam(shown), 0);
  }
  const int link = record->GetSyncID();
  if (link < 0) return;
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame) continue;
    const int multi = frame->IsMultiSync();
    const int current = frame->GetPaneIndex();
    for (int k = 0; k < frame->GetPaneCount(); ++k) {
      CPaneWnd* pane = frame->GetPaneAt(k);
      CPaneRecord* other = frame->GetRecordAt(k);
      // The sender and the active pane are both passed over, since they have the symbol by now.
      if (!pane || pane == pSender || pane == active || !other || other->GetSyncID() != link)
        continue;
      if (multi || k == current) pane->SendMessage(QOM_SYMBOL_TEXT, TextParam(shown), 0);
    }
  }
}

void CPageViewWnd::UpdateActivePaneFrame() {
  CPaneFrame* frame = m_pActiveFrame;
  if (!frame || !frame->IsMultiSync()) return;
  // The other tabs of a multi-sync area follow the current one: its symbol, then its list.
  frame->SyncTabsToCurrent();
  SpreadListToModes(frame);
}

// The active view may be another one than this. If it holds a page view, that one may open a
// linked page for the symbol; any other view, or a page view with no such page, gets the symbol as
// a plain message.
void CPageViewWnd::OpenSymbolInMainFrame(const std::string& symbol) {
  CMainFrameHost* main = MainFrameOf(this);
  CWnd* view = main ? main->GetActiveViewWnd() : nullptr;
  if (!view) return;
  auto* qoView = DYNAMIC_DOWNCAST(CqoView, view);
  auto* pageView = qoView ? DYNAMIC_DOWNCAST(CPageViewWnd, qoView->GetChildView()) : nullptr;
  if (pageView && pageView->OpenLinkedPage(symbol, std::string())) return;
  view->SendMessage(QOM_SYMBOL_TEXT, TextParam(symbol), 0);
}

void CPageViewWnd::SyncOtherPages(BOOL bList, CListID* pList, const std::string& symbol) {
  CPageSet* set = GetPageSet();
  if (!set || !set->m_nSyncSymbol || symbol.empty()) return;
  // A component-stock page turns the walk into a list walk for the pages after it.
  CListID components;
  // The local list is declared outside the loop because pList may point to it from here on. A
  // later component-stock page with a list of its own overwrites it, and the pages after that
  // follow the new one.
  for (int j = 0; j < set->GetPageCount(); ++j) {
    CPageItem* page = set->GetPage(j);
    if (!page) continue;
    if (page->GetPageRule() == page_sync::kComponentStocksRule) {
      const std::string id = ExtAttr(symbol, kComponentListField);
      if (!id.empty()) {
        components.SetData(page_sync::kComponentListType, id, 1);
        pList = &components;
        bList = TRUE;
      }
    }
    CAreaEntry* area = page->GetAreaEntry(page->GetActive());
    CPageSplitWnd* split = GetSplitWnd(j);
    if (split && split->HoldsPanes()) {
      auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(page->GetActive()));
      // The active frame is passed over: the callers have already given it the symbol.
      if (!frame || frame == m_pActiveFrame || !area) continue;
      CPaneWnd* pane = frame->GetPaneAt(area->m_nActive);
      CPaneRecord* record = area->GetCurrentRecord();
      if (pane && pane->IsUpdatePending()) {
        // The list goes first and the symbol second, so the symbol is the last thing the pane
        // receives.
        if (bList) pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(pList), 0);
        pane->SendMessage(QOM_SYMBOL_TEXT, TextParam(symbol), 0);
      }
      // Without a record the link is -1, and the call then does no more than offer the symbol to
      // the page rules.
      BroadcastToGroup(split, j, pane, record ? record->GetSyncID() : -1, symbol);
      if (area->m_nMultiSync)
        frame->SyncTabs(record, area->m_nActive);
      else
        frame->SelectTab(area->m_nActive);
      continue;
    }
    // A page not shown yet: its settings keep the symbol until its panes are made.
    CPaneRecord* activeRecord = area ? area->GetCurrentRecord() : nullptr;
    const int link = activeRecord ? activeRecord->GetSyncID() : -1;
    for (int a = 0; a < page->GetPaneNo(); ++a) {
      CAreaEntry* entry = page->GetAreaEntry(a);
      if (!entry) continue;
      for (auto& record : entry->m_records) {
        if (!record || record->GetSyncID() != link) continue;
        CModeData* data = record->GetCurrentModeData();
        if (!data) continue;
        // The two settings have separate conditions: a locked symbol stays as it is, yet the same
        // record can still take the list if its mode uses one.
        if (bList && pList && data->UsesList()) data->SetListID(pList);
        if (!data->GetLockSymbol()) data->SetSymbolID(symbol, FALSE, FALSE);
      }
    }
  }
}

// ---- Start parameter ----

void CPageViewWnd::ApplyStartParameter(const std::string& parameter) {
  // An empty parameter changes nothing. Otherwise the page and pane tabs are set first, because
  // the later steps read the active page and each area's active tab to find whose sync ID counts.
  CPageSet* set = GetPageSet();
  if (!set || parameter.empty()) return;
  std::string text = parameter;
  const std::string tab = CqoDoc::TakeParam(text, "PageTab,");
  const int pageIndex = tab.empty() ? 0 : std::atoi(tab.c_str());
  if (!tab.empty()) {
    // The set, this view and the tab bar each hold the active page, so all three move together. A
    // parameter without a page tab leaves them as they were.
    set->m_nActive = pageIndex;
    m_nActivePage = pageIndex;
    if (m_pTabBar) m_pTabBar->SetActiveTab(pageIndex, FALSE);
  }
  if (CPageItem* page = set->GetPage(pageIndex); page && page->GetActive() >= 0) {
    const std::string paneTab = CqoDoc::TakeParam(text, "PaneTab,");
    if (!paneTab.empty()) {
      for (int a = 0; a < page->GetPaneNo(); ++a) {
        CAreaEntry* entry = page->GetAreaEntry(a);
        // Only the first area marked for it takes the pane tab; the loop ends there.
        if (entry && entry->m_nAssignTab) {
          entry->m_nActive = std::atoi(paneTab.c_str());
          break;
        }
      }
    }
  }
  const std::string group = page_sync::CutGroupText(text);
  CPageItem* activePage = set->GetPage(set->m_nActive);
  if (activePage && activePage->GetInherit() && !group.empty())
    text = page_sync::InheritGroupSymbol(text, group);

  for (int j = 0; j < set->GetPageCount(); ++j) {
    // Unless the set spreads symbols, only its active page receives the parameter.
    if (!set->m_nSyncSymbol && j != set->m_nActive) continue;
    CPageItem* page = set->GetPage(j);
    if (!page) continue;
    // The list part is written into the shared text, so the pages after this one receive it as
    // well.
    if (page->GetPageRule() == page_sync::kComponentStocksRule && !text.empty()) {
      const std::string id = ExtAttr(page_sync::SymbolPart(text), kComponentListField);
      text = page_sync::SetListPart(text, page_sync::ComponentListText(id));
    }
    if (page->GetPageRule() == page_sync::kNoInitParamRule) continue;
    CAreaEntry* area = page->GetAreaEntry(page->GetActive());
    CPaneRecord* activeRecord = area ? area->GetCurrentRecord() : nullptr;
    const int link = activeRecord ? activeRecord->GetSyncID() : -1;
    // A page whose active record is in a group is left alone when no text remains. A page without
    // a group goes on, and its records are given even an empty text.
    if (link >= 0 && text.empty()) continue;
    for (int a = 0; a < page->GetPaneNo(); ++a) {
      CAreaEntry* entry = page->GetAreaEntry(a);
      if (!entry) continue;
      // A negative link lets every record of the page take the parameter; otherwise only those
      // with the same sync ID do.
      for (auto& record : entry->m_records)
        if (record && (link < 0 || record->GetSyncID() == link)) record->ApplyParam(text, 1);
    }
  }
}

// ---- Page rules ----

void CPageViewWnd::AddPageRules(const CPageItem* pPage) {
  if (pPage) m_pageRules.AddPageRules(pPage->GetPageRule());
}

// The result says whether there are rules at all, not whether one of them applied; callers treat 1
// as the end of their own spreading. A null pList skips the check of the list type.
int CPageViewWnd::HandlePageRules(const CListID* pList, const std::string& eventText) {
  if (m_pageRules.IsEmpty()) return 0;
  for (const CPageRule& rule : m_pageRules.GetRules()) {
    const std::vector<int> panes = ParseWarrantPanes(rule.strValue);
    if (rule.strName != CPageRuleList::kWarrant || panes.empty()) continue;
    if (pList && pList->GetType() != page_sync::kWarrantListType) continue;
    if (eventText.find(kListChangeEvent) != std::string::npos) {
      // Only the first colon splits the text. In "SymbolListChange:abc" it is at index 16, so the
      // list text starts at 17 and is "abc"; further colons would stay part of it.
      const size_t colon = eventText.find(':');
      const std::string listText =
          colon == std::string::npos ? std::string() : eventText.substr(colon + 1);
      ApplyRuleList(GetPaneFrame(panes[0]), listText);
    } else if (eventText.find("sort") == std::string::npos) {
      // An event that is neither a list change nor contains "sort" is itself the symbol. The
      // rule's first pane index is for the list, the second takes the symbol, and the third takes
      // the target looked up for that symbol.
      if (panes.size() > 1)
        if (CPaneFrame* frame = GetPaneFrame(panes[1]))
          frame->SendSymbolToTabs(eventText, 1, -1, -1);
      if (panes.size() > 2)
        if (CPaneFrame* frame = GetPaneFrame(panes[2]))
          frame->SendSymbolToTabs(ExtAttr(eventText, kWarrantTargetField), 1, -1, -1);
    }
  }
  return 1;
}

// Tells apart two cases without symbols, each with its own notice: no list text at all, and the
// special ID of an empty list. Any other text clears and hides the notice.
void CPageViewWnd::ApplyRuleList(CPaneFrame* pFrame, const std::string& listText) {
  if (!pFrame) return;
  CListID list;
  CMsgWnd* notice = pFrame->GetMsgWnd();
  if (!notice) {
    if (CPaneWnd* pane = pFrame->GetPane())
      pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&list), 0);
    return;
  }
  const std::string emptyListId = win::LoadStringText(kEmptyListIdText);
  if (listText.empty() || listText == emptyListId) {
    notice->SetText(win::LoadStringText(listText.empty() ? kNoListText : kEmptyListText));
    notice->Show(TRUE);
    pFrame->ShowContent(TRUE);
  } else {
    notice->SetText(std::string());
    notice->Show(FALSE);
    pFrame->ShowContent(FALSE);
  }
  // For the empty-list ID the list stays as it was constructed, so panes that take the message are
  // not given that ID.
  if (listText != emptyListId) list.SetData(page_sync::kWarrantListType, listText, 1);
  for (int k = 0; k < pFrame->GetPaneCount(); ++k) {
    CPaneWnd* pane = pFrame->GetPaneAt(k);
    CPaneRecord* record = pFrame->GetRecordAt(k);
    if (!pane) continue;
    if (pane->IsUpdatePending()) {
      // The address of a local list can be passed because SendMessage returns only after the pane
      // has handled it.
      pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&list), 0);
      continue;
    }
    CModeData* data = record ? record->GetCurrentModeData() : nullptr;
    // Only modes that use lists have theirs replaced; the settings of other tabs are left
    // untouched.
    if (data && data->UsesList()) {
      CListID stored(page_sync::kWarrantListType, listText);
      data->SetListID(&stored);
    }
  }
}
