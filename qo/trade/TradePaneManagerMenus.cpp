// The trade menus of the active service, built from its menu document ("TradeMenu": the
// classic "Trade", "Query" and "Book" sections and the command bar's "TradeMenu2007"), and the
// dispatch of their items: a trade view's group and tab, a posted command or a menu handler.

#include <cstdlib>
#include <memory>

#include "NXObj/NXObj.h"
#include "qo/base/AppLog.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneMenuHandler.h"
#include "qo/trade/TradePaneManager.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/LayoutBuilder.h"
#include "toolkit/CommandBar.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/PropExchange.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

constexpr char kMenuRoot[] = "TradeMenu";
constexpr char kCommandBarMenu[] = "TradeMenu2007";
constexpr UINT kHidePaneItem = 5069;
constexpr UINT kHidePaneText = 37022;
// Numbering starts at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the popup closes
// without a choice.
constexpr UINT kPaneListFirst = 1;
constexpr char kCommandParameter[] = "CMD";
// The same bit is tested in the account's support value and cleared from the service type flags
// when the account lacks it.
constexpr int kAccountKindBit = 16;
// Fields of an account view's settings: the address and the handler class.
constexpr int kAddressField = 2;
constexpr int kHandlerField = 4;

std::string SectionString(CXTPPropExchange* pSection, const char* name, const char* fallback = "") {
  std::string value;
  PX_String(pSection, name, value, fallback);
  return value;
}

// An item without "Url" opens nothing (-1,-1); only 0,0 marks an action item. An item without
// "Footer" names no view (-1).
constexpr char kNoUrl[] = "-1,-1";
constexpr char kNoFooter[] = "-1";

// "group,tab" as group id in the low 16 bits and tab in the high 16 bits.
DWORD PackTarget(const std::string& url) {
  // "508,2" gives 508 | 2 << 16 = 0x000201FC, and "508" alone means tab 0. The default "-1,-1"
  // packs to 0xFFFFFFFF, so it cannot be taken for the action mark 0. A part that is no number
  // counts as 0.
  const size_t comma = url.find(',');
  const long group = std::strtol(url.c_str(), nullptr, 10);
  const long tab =
      comma == std::string::npos ? 0 : std::strtol(url.c_str() + comma + 1, nullptr, 10);
  return (static_cast<DWORD>(group) & 0xFFFF) | ((static_cast<DWORD>(tab) & 0xFFFF) << 16);
}

// Null when the text does not load. The classic builders then go on with empty sections, while the
// command bar build stops with FALSE.
std::unique_ptr<CXTPPropExchangeXMLNode> ParseMenu(const std::string& text) {
  auto doc = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, kMenuRoot);
  if (!doc->LoadFromString(text)) return nullptr;
  doc->SetCompactMode(TRUE);
  return doc;
}

// The items of a "PopupMenu" of a classic section into the menu.
void AppendItems(CXTPPropExchange* pPopup, CMenu& menu, UINT& nId, std::map<UINT, DWORD>& targets) {
  // nId is the caller's counter, so numbers run on across groups and sections: two items from 6705
  // take 6705 and 6706, and the next group starts at 6707. An item without "Url" gets a target
  // entry as well.
  for (auto& item : pPopup->GetSections("MenuItem")) {
    menu.AppendMenu(MF_STRING, nId, SectionString(item.get(), "Text").c_str());
    targets[nId] = PackTarget(SectionString(item.get(), "Url", kNoUrl));
    ++nId;
  }
}

// A classic section ("Query", "Book"): every "PopupMenu"'s items, each group ended by a
// separator.
void AppendGroups(CXTPPropExchange* pSection, CMenu& menu, UINT& nId,
                  std::map<UINT, DWORD>& targets) {
  // A missing section adds nothing here, but the callers still append its submenu, empty.
  if (!pSection) return;
  for (auto& popup : pSection->GetSections("PopupMenu")) {
    AppendItems(popup.get(), menu, nId, targets);
    menu.AppendMenu(MF_SEPARATOR);
  }
}

void AppendSubmenu(CMenu* pMenu, CMenu& sub, const std::string& caption) {
  // Detach hands the menu handle to the parent menu. Without it the local CMenu would destroy the
  // submenu on leaving the caller's scope.
  pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), caption.c_str());
}

}  // namespace

std::string CTradePaneManager::GetMenuText(int nFlags, const std::string& tsid) const {
  return CLayoutBuilder::GetMenuXML(nFlags, tsid);
}

// Appends exactly three submenus in the order Trade, Query, Book. A missing section keeps its
// place with an empty submenu and caption, so the positions stay fixed. The FALSE returns come
// before anything is appended.
BOOL CTradePaneManager::BuildClassicMenus(CMenu* pMenu) {
  CTradePane* pane = FindTradePane(-1);
  if (!pMenu || !pane) return FALSE;
  const std::string tsid = pane->GetServiceId();
  int flags = 0;
  NXGetTSServiceType(tsid.c_str(), &flags);
  const std::string text = GetMenuText(flags, tsid);
  if (text.empty()) return FALSE;
  std::unique_ptr<CXTPPropExchangeXMLNode> doc = ParseMenu(text);
  UINT id = kFirstMenuId;
  std::map<UINT, DWORD>& targets = pane->GetMenuTargets();
  // Ids restart at 6705 with each build and the targets map belongs to the pane, so entries of an
  // earlier menu would otherwise answer for the new ids. The menu built last decides what an id
  // means.
  targets.clear();
  const char* sections[] = {"Trade", "Query", "Book"};
  for (const char* name : sections) {
    std::unique_ptr<CXTPPropExchange> section(doc ? doc->GetSection(name) : nullptr);
    CMenu sub;
    sub.CreatePopupMenu();
    if (section && std::string(name) == "Trade") {
      for (auto& popup : section->GetSections("PopupMenu")) {
        // Here the separator goes between groups, with none after the last, unlike the Query and
        // Book submenus.
        if (sub.GetMenuItemCount() > 0) sub.AppendMenu(MF_SEPARATOR);
        AppendItems(popup.get(), sub, id, targets);
      }
    } else {
      AppendGroups(section.get(), sub, id, targets);
    }
    AppendSubmenu(pMenu, sub, section ? SectionString(section.get(), "Text") : std::string());
  }
  return TRUE;
}

// Unlike BuildClassicMenus, the number of submenus varies: one for each "PopupMenu" of "Trade" and
// none when that section is missing. Query and Book follow in any case, then the item that hides
// the panes.
BOOL CTradePaneManager::BuildTradeMenu(CMenu* pMenu) {
  CTradePane* pane = FindTradePane(-1);
  if (!pMenu || !pane) return FALSE;
  const std::string tsid = pane->GetServiceId();
  int flags = 0;
  NXGetTSServiceType(tsid.c_str(), &flags);
  const std::string text = GetMenuText(flags, tsid);
  if (text.empty()) return FALSE;
  std::unique_ptr<CXTPPropExchangeXMLNode> doc = ParseMenu(text);
  UINT id = kFirstMenuId;
  std::map<UINT, DWORD>& targets = pane->GetMenuTargets();
  targets.clear();
  std::unique_ptr<CXTPPropExchange> trade(doc ? doc->GetSection("Trade") : nullptr);
  if (trade) {
    // Each group of the trade section is a submenu of its own.
    for (auto& popup : trade->GetSections("PopupMenu")) {
      CMenu sub;
      sub.CreatePopupMenu();
      AppendItems(popup.get(), sub, id, targets);
      AppendSubmenu(pMenu, sub, SectionString(popup.get(), "Text"));
    }
  }
  for (const char* name : {"Query", "Book"}) {
    std::unique_ptr<CXTPPropExchange> section(doc ? doc->GetSection(name) : nullptr);
    CMenu sub;
    sub.CreatePopupMenu();
    AppendGroups(section.get(), sub, id, targets);
    AppendSubmenu(pMenu, sub, section ? SectionString(section.get(), "Text") : std::string());
  }
  pMenu->AppendMenu(MF_SEPARATOR);
  // String 37022 holds one "%s" for the panes' title.
  std::string hide = win::LoadStringText(kHidePaneText);
  const size_t place = hide.find("%s");
  // The placeholder is replaced as plain text, not through a format call, so a string without "%s"
  // is used unchanged.
  if (place != std::string::npos) hide.replace(place, 2, win::LoadStringText(kPaneTitleId));
  pMenu->AppendMenu(MF_STRING, kHidePaneItem, hide.c_str());
  return TRUE;
}

// ---- The command bar's trade menu ----

namespace {

// Shared by all levels of the recursion: one id counter keeps the ids of nested items distinct,
// and the pane receives the targets and actions. The pane is not owned.
struct CCommandBarMenuBuild {
  CTradePane* pane;
  UINT nextId;
};

// Depth 0 inserts into the caller's bar from nPosition on; deeper levels fill the popups made on
// the way. The recursion runs before the next sibling, so ids follow document order.
void WalkCommandBarMenu(CXTPPropExchange* pNode, CXTPControls* pControls, int nDepth,
                        int& nPosition, CCommandBarMenuBuild& build) {
  for (auto& item : pNode->GetSections("MenuItem")) {
    const std::string text = SectionString(item.get(), "Text");
    // Nested items make this one a popup; its own "Url", "Param" and "Footer" are then not read.
    const BOOL hasChildren = !item->GetSections("MenuItem").empty();
    // With a start position of 3 the top items go to 3, 4, 5 and so on, ahead of the controls
    // already there. Inside a popup -1 appends at the end.
    const int before = nDepth == 0 ? nPosition++ : -1;
    if (hasChildren) {
      // A top popup takes an id from the common counter: popup 6705, its two items 6706 and 6707,
      // the next top popup 6708. Nested popups get 0 and use up no number.
      const int id = nDepth == 0 ? static_cast<int>(build.nextId++) : 0;
      CXTPControl* control = pControls->Add(xtpControlPopup, id, nullptr, before);
      auto* popup = dynamic_cast<CXTPControlPopup*>(control);
      if (!popup) continue;
      popup->SetCaption(text.c_str());
      popup->SetDescription(text.c_str());
      // Just fills the reference parameter; positions are counted at depth 0 alone.
      int inner = 0;
      if (CXTPCommandBar* bar = popup->GetCommandBar())
        WalkCommandBarMenu(item.get(), bar->GetControls(), nDepth + 1, inner, build);
      continue;
    }
    const UINT id = build.nextId++;
    const std::string param = SectionString(item.get(), "Param");
    CXTPControl* button =
        pControls->Add(xtpControlButton, static_cast<int>(id), param.c_str(), before);
    if (!button) continue;
    button->SetCaption(text.c_str());
    button->SetDescription(text.c_str());
    const DWORD target = PackTarget(SectionString(item.get(), "Url", kNoUrl));
    button->SetTag(target);
    build.pane->GetMenuTargets()[id] = target;
    if (target == 0) {
      // "Footer" is the view id of the action. It becomes the command PostMenuCommand posts and
      // the key of the service settings in RunMenuHandler.
      const int footer = std::atoi(SectionString(item.get(), "Footer", kNoFooter).c_str());
      auto action = std::make_unique<CTradeMenuActionItem>();
      action->nViewId = footer;
      const std::string className = SectionString(item.get(), "Class");
      // The class is looked up while the menu is built. It may stay null, in which case
      // RunMenuHandler depends on the class named by the service's settings.
      action->pHandlerClass =
          className.empty() ? nullptr : CRuntimeClass::FromName(className.c_str());
      // The pane owns the action until its next command bar build clears the map; pointers to it
      // must not be kept beyond that.
      build.pane->GetActionItems()[id] = std::move(action);
      // Keyed by view id, not menu id: of several items with the same "Footer" the last one's
      // parameter stays.
      build.pane->GetActionParams()[footer] = param;
    }
  }
}

}  // namespace

BOOL CTradePane::BuildCommandBarMenu(CXTPControls* pControls, int nStart) {
  auto* manager = dynamic_cast<CTradePaneManager*>(GetDockingPaneManager());
  if (!pControls || !manager) return FALSE;
  int flags = 0;
  NXGetTSServiceType(m_strServiceId.c_str(), &flags);
  CDealMgr* deals = DealMgr();
  // Flags 18 become 2 when the account's support value lacks bit 16, or when there is no trading
  // model. The classic menus pass the flags on unmasked.
  if (!deals || !(deals->GetAccountSupportTrade(m_strServiceId) & kAccountKindBit))
    flags &= ~kAccountKindBit;
  const std::string text = manager->GetMenuText(flags, m_strServiceId);
  if (text.empty()) return FALSE;
  std::unique_ptr<CXTPPropExchangeXMLNode> doc = ParseMenu(text);
  std::unique_ptr<CXTPPropExchange> menu(doc ? doc->GetSection(kCommandBarMenu) : nullptr);
  if (!menu) return FALSE;
  // Cleared after the last check that can fail, so a failed build leaves the maps of the previous
  // menu usable.
  m_menuTargets.clear();
  m_actionItems.clear();
  m_actionParams.clear();
  CCommandBarMenuBuild build{this, static_cast<UINT>(CTradePaneManager::kFirstMenuId)};
  int position = nStart;
  WalkCommandBarMenu(menu.get(), pControls, 0, position, build);
  return TRUE;
}

int CTradePaneManager::InsertTradeMenus(CXTPControls* pControls, int nBefore) {
  CTradePane* pane = FindTradePane(-1);
  if (!pControls || !pane) return 0;
  const int before = pControls->GetCount();
  if (!pane->BuildCommandBarMenu(pControls, nBefore)) return 0;
  // Counts the controls added to this bar itself; entries inside the new popups are not included.
  return pControls->GetCount() - before;
}

// ---- The pane list ----

int CTradePaneManager::ShowPaneListPopup(int x, int y, const std::string& status) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return -1;
  CMgrNX2* mgr = GetMgrNX();
  std::map<UINT, int> ids;
  UINT next = kPaneListFirst;
  for (CXTPDockingPane* p : GetPaneList()) {
    auto* pane = dynamic_cast<CTradePane*>(p);
    if (!pane ||
        (pane->GetKind() != CTradePane::kTradeBar && pane->GetKind() != CTradePane::kWebTrade))
      continue;
    // Without the manager or a matching service the service id serves as caption, so the pane can
    // still be chosen.
    CTradeSvcBase* service = mgr ? mgr->FindTradeServiceById(pane->GetServiceId()) : nullptr;
    const std::string caption = service ? service->GetDisplayName() : pane->GetServiceId();
    menu.AppendMenu(MF_STRING, next, caption.c_str());
    // Maps the list's own ids to pane ids: with panes 6600 and 6602 listed, choosing the second
    // returns id 2 and so pane 6602.
    ids[next++] = pane->GetID();
  }
  if (!status.empty()) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, status.c_str());
  }
  // The list stands on the point (its bottom there, as the status bar opens it). The frame is
  // not asked to update the items: their ids are this list's own, and the frame would take them
  // for its commands and gray them.
  const UINT chosen = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_NONOTIFY, x, y, GetFrameWnd()));
  auto it = ids.find(chosen);
  return it == ids.end() ? 0 : it->second;
}

// ---- Dispatch ----

BOOL CTradePaneManager::GetMenuTarget(UINT nId, DWORD* pTarget) const {
  // Looks in the active pane's map, so the id must come from a menu built for that pane. On FALSE
  // *pTarget keeps its value; TRUE can still bring 0xFFFFFFFF, the target of an item that opens
  // nothing.
  CTradePane* pane = FindTradePane(-1);
  if (!pane || !pTarget) return FALSE;
  auto it = pane->GetMenuTargets().find(nId);
  if (it == pane->GetMenuTargets().end()) return FALSE;
  *pTarget = it->second;
  return TRUE;
}

BOOL CTradePaneManager::GetActionParam(int nViewId, std::string* pText) const {
  CTradePane* pane = FindTradePane(-1);
  if (!pane || !pText) return FALSE;
  auto it = pane->GetActionParams().find(nViewId);
  if (it == pane->GetActionParams().end()) return FALSE;
  *pText = it->second;
  return TRUE;
}

BOOL CTradePaneManager::PostMenuCommand(UINT nId, const std::string& parameter) {
  CTradePane* pane = FindTradePane(-1);
  // The comparison is exact, letter case included; any other parameter is left to the caller.
  if (!pane || parameter != kCommandParameter) return FALSE;
  auto it = pane->GetActionItems().find(nId);
  if (it == pane->GetActionItems().end()) return FALSE;
  CWnd* frame = GetFrameWnd();
  if (!frame || !frame->GetSafeHwnd()) return FALSE;
  // Posted, not sent, so the frame handles the command after this call has returned.
  frame->PostMessage(WM_COMMAND, static_cast<WPARAM>(it->second->nViewId), 0);
  return TRUE;
}

// The service's settings come before the menu document for both address and handler class; the
// menu item's parameter and class fill in what the settings leave empty.
BOOL CTradePaneManager::RunMenuHandler(UINT nId, const std::string& parameter) {
  CTradePane* pane = FindTradePane(-1);
  if (!pane) return FALSE;
  auto it = pane->GetActionItems().find(nId);
  if (it == pane->GetActionItems().end()) return FALSE;
  const CTradeMenuActionItem* item = it->second.get();
  const std::string tsid = GetActiveServiceId();
  std::string address, className;
  if (CTradeSvcSetting* setting = GetTradeSvcSetting(tsid)) {
    setting->FormatInfo(address, item->nViewId, kAddressField);
    setting->FormatInfo(className, item->nViewId, kHandlerField);
  }
  if (address.empty()) address = parameter;
  const CRuntimeClass* handler =
      className.empty() ? nullptr : CRuntimeClass::FromName(className.c_str());
  // Also reached when the settings name a class that FromName does not find.
  if (!handler) handler = item->pHandlerClass;
  if (!handler) return FALSE;
  return RunTradeMenuHandler(handler, address, tsid, item);
}
