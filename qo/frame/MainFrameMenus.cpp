// The main frame's menus built from the menu definitions of the user's rights: the nine main
// popups on the menu bar and on two toolbars, the items' command ids and links, the data notices
// that rebuild them, and the symbol context menus.

#include <cstdio>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/DocUrl.h"
#include "qo/document/MenuModuleList.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/frame/MenuDefBuilder.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/QOToolBar.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/session/Entitlements.h"
#include "qo/session/StringHelpers.h"
#include "qoCommon/QoCommon.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kMenuBarResource = 2;
constexpr char kMenuBarTitle[] = "QOZ Menu";
constexpr UINT kMenuPlaceholderText = 58200;
constexpr UINT kEasyToolbar = 7009;
constexpr UINT kFullScreenToolbar = 6999;
constexpr UINT kFrameCreateError = 35021;
constexpr UINT kDefaultSymbolText = 47271;
constexpr UINT kCustomPage0Text = 47092;
constexpr UINT kCustomPage1Text = 47093;
constexpr UINT kSymbolExtraText = 40049;
constexpr UINT kSymbolPageItemText = 47096;
constexpr UINT kServiceMenuText = 47281;
constexpr UINT kReportMenuText = 47282;
constexpr UINT kHotKeyText = 38246;
// OnKeyCommand handles the ids 6471 and 6472, so the two custom page items open the text in
// m_strCommandText, with kind 1 and kind 0.
constexpr UINT kCustomPage0Command = 6471;
constexpr UINT kCustomPage1Command = 6472;
constexpr UINT kSymbolExtraCommand = 8070;
constexpr UINT kForgetMenuSymbol = 6426;
constexpr UINT kUserIdCommand = 6699;
constexpr int kStrategyStoreService = 18;
constexpr int kNewsGroupId = 5000;

std::string MenusText(UINT id) { return win::LoadStringText(id); }

// An empty second text counts as contained. ExpandMenuLink depends on that for a symbol without an
// exchange.
BOOL ContainsNoCase(const std::string& text, const std::string& what) {
  return win::UpperAscii(text).find(win::UpperAscii(what)) != std::string::npos;
}

// The command id of a menu link "command://name[?query]" that the rights' command names know; 0
// for any other link.
UINT CommandOfMenuLink(const std::string& link) {
  constexpr char kScheme[] = "command://";
  const size_t at = link.find(kScheme);
  if (at == std::string::npos) return 0;
  // sizeof counts the terminating zero, hence the minus one: the name starts ten characters after
  // the start of the scheme.
  const size_t start = at + sizeof kScheme - 1;
  // Without a question mark the length becomes a very large number, and substr then stops at the
  // end of the link.
  const std::string name = link.substr(start, link.find('?', start) - start);
  int command = 0;
  CMenuRights* rights = GetMenuRights();
  return rights && rights->LookupCommandKey(name, command) ? static_cast<UINT>(command) : 0;
}

// The answers of the running program to the menu builder.
class CFrameMenuContext : public IMenuBuildContext {
 public:
  BOOL IsTradeItemAllowed() override {
    // The trade item needs a deal manager and a default setting that could be read for the active
    // service; if either is missing the item is not allowed.
    CDealMgr* deals = DealMgr();
    TradeDefaultSetting setting;
    setting.Prepare();
    // The record's last word lets the trade item show.
    return deals && deals->GetTradeDefaultSetting(deals->GetActServiceTSID(), &setting) &&
           setting.nDefault4 == 1;
  }
  int GetProductMode() override {
    CAppHost* app = GetAppHost();
    return app ? app->GetProductMode() : 0;
  }
  BOOL IsExchangeAllowed(const std::string& exchanges) override {
    return IsAnyExchangeAllowed(exchanges);
  }
  BOOL GetSymbolGroup(const std::string& name, std::string& groupName,
                      std::vector<std::pair<std::string, std::string>>& members) override {
    return ReadSymbolGroup(1, name, groupName, members);
  }
  std::vector<std::pair<std::string, std::string>> GetNewsProviders() override {
    return ReadNewsProviders();
  }
  void SetNewsGroupFormat(const std::string& format) override {
    // The rights store's news group links its entries through the menu's format.
    CMenuRights* rights = GetMenuRights();
    if (CMenuModuleList* news = rights ? rights->GetGroupForId(kNewsGroupId) : nullptr)
      news->SetText(format);
  }
  void RememberTip(const std::string& key, const std::string& tip) override {
    if (CMenuRights* rights = GetMenuRights()) rights->AddAddressDescription(key, tip);
  }
  // This fills the table that HandlePageNumber reads, so page numbers typed into the symbol box
  // follow the menus built last.
  void SetPageEntry(int nCode, const std::string& link, const std::string& title) override {
    if (CPageNoTable* pages = GetPageNoTable()) pages->SetEntry(nCode, link, title);
  }
  // Stores the keys that HandleVexaUS looks up to find the companion's page for a link.
  void SetCompanionKey(const std::string& key, const std::string& tag) override {
    if (CPageNoTable* pages = GetPageNoTable()) pages->SetPageKey(key, tag);
  }
};

}  // namespace

// ---- Building ----

void CMainFrame::InitMenuKeyMaps() {
  // The first map marks the whole set as built. The building methods call this first, so it does
  // not matter which of them runs earliest.
  if (m_pMenuKeys) return;
  m_pMenuKeys = std::make_unique<CCommandKeyMap>();
  m_pSymbolMenuKeys = std::make_unique<CCommandKeyMap>();
  m_pFavoriteKeys = std::make_unique<CCommandKeyMap>();
  m_pUidKeys = std::make_unique<CCommandKeyMap>();
  // OnMenuCommand tells by the id alone which map an item belongs to, so the ranges must not share
  // ids. The symbol range also has to agree with the literal 3501 to 4000 there.
  m_pMenuKeys->SetRange(2001, 3501);
  m_pSymbolMenuKeys->SetRange(3501, 4001);
  m_pFavoriteKeys->SetRange(20001, 24001);
  m_pUidKeys->SetRange(24001, 25001);
  // The builder is constructed on the context object, so the context has to exist first and live
  // as long as the builder.
  m_pMenuContext = std::make_unique<CFrameMenuContext>();
  m_pMenuBuilder = std::make_unique<CMenuDefBuilder>(*m_pMenuContext);
}

BOOL CMainFrame::BuildMainMenus() {
  InitMenuKeyMaps();
  // The old popups go before the new ones are built, so pointers obtained from GetMainPopup
  // earlier are no longer valid.
  for (auto& popup : m_pMainPopups) popup.reset();
  // The keys of built groups are forgotten together with the menus, so that HasBuiltGroupKey
  // answers for the new menus only.
  m_pMenuBuilder->ClearBuiltGroupKeys();
  CMenuRights* rights = GetMenuRights();
  // Without rights the popups stay null, and BindPopup then empties the drop-downs.
  if (!rights) return FALSE;
  // Bounded both by the menus that the rights define and by the places the frame has; further
  // definitions are ignored.
  for (int n = 0; n < rights->GetTopMenuCount() && n < kMainPopupCount; ++n) {
    auto popup = std::make_unique<CMenu>();
    if (!popup->CreatePopupMenu()) return FALSE;
    if (const CMenuRightsMenu* top = rights->GetTopMenu(n))
      BuildMenuItem2(*m_pMenuKeys, *top, *popup);
    // A popup is stored once it is filled. A position without a definition gets an empty popup,
    // not null.
    m_pMainPopups[n] = std::move(popup);
  }
  AppendProgramMenus();
  return TRUE;
}

BOOL CMainFrame::BuildMenuItem2(CCommandKeyMap& keyMap, const CMenuRightsItem& definition,
                                CMenu& menu) {
  InitMenuKeyMaps();
  return m_pMenuBuilder->BuildMenuItem2(keyMap, definition, menu);
}

void CMainFrame::AppendKeyItem(CCommandKeyMap& keyMap, CMenu& menu, const std::string& key,
                               const std::string& text, const std::string& tip) {
  InitMenuKeyMaps();
  m_pMenuBuilder->AppendKeyItem(keyMap, menu, key, text, tip);
}

BOOL CMainFrame::HasBuiltGroupKey(int nKind, const std::string& name) const {
  // FALSE as long as no builder exists, so a data notice that arrives early does not cause a
  // rebuild.
  return m_pMenuBuilder && m_pMenuBuilder->HasBuiltGroupKey(nKind, name);
}

// The frame keeps ownership, and the pointer lasts until the menus are next built. An index out of
// range gives null.
CMenu* CMainFrame::GetMainPopup(int n) const {
  if (n < 0 || n >= kMainPopupCount) return nullptr;
  return m_pMainPopups[n].get();
}

// Follows the same ownership rule as GetMainPopup, with groups 0 to 2.
CMenu* CMainFrame::GetGroupPopup(int nGroup, int n) const {
  if (nGroup < 0 || nGroup > 2 || n < 0 || n >= kGroupPopupCount) return nullptr;
  return m_pGroupPopups[nGroup][n].get();
}

void CMainFrame::BuildGroupPopups() {
  // The store's page-menu groups (the HTML menus of the rights) are not read yet: the popups
  // stay empty, so the page-menu buttons of the module tabs open empty drop-downs.
  InitMenuKeyMaps();
  for (auto& set : m_pGroupPopups) {
    for (auto& popup : set) {
      popup = std::make_unique<CMenu>();
      popup->CreatePopupMenu();
    }
  }
}

namespace {
// A control of the bar bound to the popup: its drop-down becomes the popup's items.
void BindPopup(CXTPControl* control, CMenu* popup) {
  // Controls that are not popups are ignored. A null popup clears the items of the drop-down the
  // button has, so no items of an earlier menu remain.
  auto* button = dynamic_cast<CXTPControlPopup*>(control);
  if (!button) return;
  if (popup)
    button->SetCommandBar(popup);
  else if (CXTPCommandBar* bar = button->GetCommandBar())
    bar->GetControls()->RemoveAll();
}
}  // namespace

// The maps and the page entries from the rights are cleared before the build, because building
// gives out the ids and writes the entries anew. The popups are bound to the bars last, when they
// are complete.
void CMainFrame::RebuildMenus() {
  InitMenuKeyMaps();
  m_pMenuKeys->Clear();
  m_pSymbolMenuKeys->Clear();
  if (CPageNoTable* pages = GetPageNoTable()) pages->ClearRightsEntries();
  BuildMainMenus();
  CXTPCommandBars* bars = GetCommandBars();
  // Without command bars the menus and page numbers are still renewed; only the binding is left
  // out.
  if (!bars) return;
  if (CXTPMenuBar* menuBar = bars->GetMenuBar()) {
    // Control ID_MENUBAR_POPUP_FIRST + n belongs to main popup n; the toolbars below use the same
    // scheme with their own first id.
    for (int n = 0; n < kMainPopupCount; ++n) {
      if (CXTPControl* control =
              menuBar->GetControls()->FindControl(static_cast<int>(ID_MENUBAR_POPUP_FIRST) + n))
        BindPopup(control, GetMainPopup(n));
    }
  }
  for (UINT barId : {kEasyToolbar, kFullScreenToolbar, kEasyToolbar}) {
    CXTPToolBar* bar = bars->GetToolBar(barId);
    if (!bar) continue;
    for (int n = 0; n < kMainPopupCount; ++n) {
      if (CXTPControl* control =
              bar->GetControls()->FindControl(static_cast<int>(ID_TOOLBAR_POPUP_FIRST) + n))
        BindPopup(control, GetMainPopup(n));
    }
  }
}

BOOL CMainFrame::CreateMenuBar() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  CXTPMenuBar* menuBar = bars->GetMenuBar();
  if (menuBar) {
    // An existing menu bar is loaded again from its resource, which is why the captions and popups
    // have to be set once more below.
    if (!menuBar->LoadMenuBar(kMenuBarResource)) return FALSE;
    // The favourites popup of the new menu bar is filled again when it first opens.
    m_bFavouritesBuilt = FALSE;
  } else {
    menuBar = bars->SetMenu(kMenuBarTitle, kMenuBarResource);
    if (!menuBar) return FALSE;
  }
  // Captions come first because patching can remove controls for which the rights have no menu.
  // The trade menus come after RebuildMenus and so work on the renewed drop-downs.
  PatchMenuBarCaptions(menuBar);
  RebuildMenus();
  menuBar->EnableDocking(xtpFlagAlignTop | xtpFlagStretched);
  ArrangeTradeMenus();
  BuildTradeServiceMenu();
  return TRUE;
}

void CMainFrame::PatchMenuBarCaptions(CXTPCommandBar* pBar) {
  if (!pBar) return;
  const std::string placeholder = MenusText(kMenuPlaceholderText);
  CXTPControls* controls = pBar->GetControls();
  CMenuRights* rights = GetMenuRights();
  if (!placeholder.empty()) {
    // Positions count as the resource has them, before any control goes.
    std::vector<CXTPControl*> original;
    // The list of pointers is taken before the loop, since Remove shifts the positions in the
    // control collection while p has to keep counting by the original ones.
    for (int i = 0; i < controls->GetCount(); ++i) original.push_back(controls->GetAt(i));
    // The first control with the placeholder stands for top menu 0, and later ones are counted
    // from it by position: if the first is at 2, the one at 5 takes top menu 3, whatever stands
    // between them.
    int first = 0;
    for (size_t i = 0; i < original.size(); ++i) {
      if (original[i]->GetCaption().find(placeholder) != std::string::npos) {
        first = static_cast<int>(i);
        break;
      }
    }
    for (size_t p = static_cast<size_t>(first); p < original.size(); ++p) {
      CXTPControl* control = original[p];
      if (control->GetCaption().find(placeholder) == std::string::npos) continue;
      const CMenuRightsMenu* top =
          rights ? rights->GetTopMenu(static_cast<int>(p) - first) : nullptr;
      // A menu without a text of its own shows its name. A placeholder for which the rights have
      // no menu is removed from the bar.
      if (top)
        control->SetCaption(top->Text().empty() ? top->GetName().c_str() : top->Text().c_str());
      else
        controls->Remove(control);
    }
  }
  UpdateMenuBarItems(pBar);
}

namespace {

// The popup control whose caption begins with the text, among the bar's controls.
CXTPControlPopup* FindPopupByCaption(CXTPControls* controls, const std::string& prefix) {
  // An empty prefix would match the first popup whatever its caption, so a missing text resource
  // finds nothing instead.
  if (!controls || prefix.empty()) return nullptr;
  for (int i = 0; i < controls->GetCount(); ++i) {
    auto* popup = dynamic_cast<CXTPControlPopup*>(controls->GetAt(i));
    // rfind with position 0 tests only the beginning, so the caption may go on after the prefix.
    if (popup && popup->GetCaption().rfind(prefix, 0) == 0) return popup;
  }
  return nullptr;
}

// The popup among the bar's controls that holds a control of the id.
CXTPControlPopup* FindPopupHolding(CXTPControls* controls, int nId) {
  // Looks for the popup by what it contains, so it is found whatever its caption says. Null means
  // that no drop-down holds the id.
  if (!controls) return nullptr;
  for (int i = 0; i < controls->GetCount(); ++i) {
    auto* popup = dynamic_cast<CXTPControlPopup*>(controls->GetAt(i));
    CXTPCommandBar* bar = popup ? popup->GetCommandBar() : nullptr;
    if (bar && bar->GetControls()->FindControl(xtpControlError, nId, FALSE, TRUE)) return popup;
  }
  return nullptr;
}

}  // namespace

void CMainFrame::UpdateMenuBarItems(CXTPCommandBar* pBar) {
  if (!pBar) return;
  CXTPControls* controls = pBar->GetControls();
  // The user-id menu shows only for a trading service that keeps several user ids.
  const int multiUid = GetActivePaneMultiUID(this);
  for (int id : {7007, 7008}) {
    auto* popup = dynamic_cast<CXTPControlPopup*>(controls->FindControl(id));
    CXTPCommandBar* bar = popup ? popup->GetCommandBar() : nullptr;
    // A negative answer leaves the user-id menu as it is; 0 hides it and a positive number shows
    // it.
    if (!bar || multiUid < 0) continue;
    if (CXTPControlPopup* uid = FindPopupHolding(bar->GetControls(), kUserIdCommand))
      uid->SetVisible(multiUid != 0);
  }
  // The match-report bar's commands follow feature 14; the mini-mode commands show their keys.
  CXTPControls* service = GetServiceMenuControls(pBar);
  if (!service) return;
  if (CXTPControlPopup* report = FindPopupByCaption(service, MenusText(kReportMenuText))) {
    if (CXTPCommandBar* reportBar = report->GetCommandBar()) {
      for (int id : {6262, 6263})
        if (CXTPControl* c = reportBar->GetControls()->FindControl(id))
          c->SetVisible(IsFeatureAllowed(14));
    }
  }
  const std::string format = MenusText(kHotKeyText);
  // A hot key of 0 leaves the stored text unchanged. The texts are applied to the service menu
  // after the loop, for both keys together.
  for (int i = 0; i < 2; ++i)
    if (const int key = GetMiniModeHotKey(i)) m_strHotkeyText[i] = FormatHotkeyText(format, key);
  ApplyHotkeyTexts(service, FALSE);
}

CXTPControls* CMainFrame::GetServiceMenuControls(CXTPCommandBar* pMenuBar) const {
  // The service menu is found by the beginning of its caption, so that caption and the text
  // resource have to agree. If they do not, UpdateMenuBarItems leaves out the report and hot-key
  // items.
  CXTPControlPopup* service =
      pMenuBar ? FindPopupByCaption(pMenuBar->GetControls(), MenusText(kServiceMenuText)) : nullptr;
  CXTPCommandBar* bar = service ? service->GetCommandBar() : nullptr;
  return bar ? bar->GetControls() : nullptr;
}

// ---- Running an item ----

BOOL CMainFrame::IsMenuItemEnabled(UINT nID) const {
  const CCommandKeyMap::CEntry* entry = m_pMenuKeys ? m_pMenuKeys->Find(nID) : nullptr;
  // An id that the menu map does not know is reported as disabled.
  if (!entry) return FALSE;
  // An item that runs one of the frame's commands looks as that command does (帳務查詢 while
  // its page tab is missing).
  if (const UINT command = CommandOfMenuLink(entry->key)) {
    // The probe takes the place of a real menu item: the command's own update handler runs against
    // it, and the enabled state it leaves behind is read here.
    CCmdUIProbe probe;
    probe.m_nID = command;
    m_commands.Dispatch(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    if (!probe.m_bEnabled) return FALSE;
  }
  if (entry->key.find("sz_StrategyStore") == std::string::npos) return TRUE;
  // The strategy store's item needs its plug-in service ready.
  return IsFrameServiceReady(kStrategyStoreService);
}

void CMainFrame::RunMenuItem(UINT nID) {
  // The id leads to the stored key and the key to a link, which receives the view context before
  // it opens. If expansion leaves nothing, the command ends without opening a page.
  const CCommandKeyMap::CEntry* entry = m_pMenuKeys ? m_pMenuKeys->Find(nID) : nullptr;
  if (!entry) return;
  std::string link = ExpandMenuLink(entry->key);
  if (link.empty()) return;
  AppendViewContext(link);
  OpenLink(link, 0);
}

std::string CMainFrame::ExpandMenuLink(const std::string& key) {
  CAppHost* app = GetAppHost();
  auto expand = [app](const std::string& text, const std::string* symbol) {
    return app ? app->ExpandPlaceholders(text, symbol) : text;
  };
  // A key without the symbol placeholder needs no symbol, so the symbol box is not even looked
  // for.
  if (key.find(kMenuSymbolPlaceholder) == std::string::npos) return expand(key, nullptr);

  CDocUrl url;
  url.Parse(key);
  std::string symbol;
  // GetSymbolBoxText may bring up the floating symbol bar when no box is visible.
  ResolveSymbolText(GetSymbolBoxText(), symbol);
  // The exchange is what follows the first dot, so "1234.SZ" gives "SZ"; a symbol without a dot
  // gives an empty exchange.
  const size_t dot = symbol.find('.');
  const std::string exchange = dot == std::string::npos ? "" : symbol.substr(dot + 1);
  std::string out = key;
  if (url.GetType() == URL_HTTP && !symbol.empty()) {
    // Web pages receive only the symbols of the exchanges the login lists.
    char buffer[1024] = {};
    std::string allowed;
    if (QOVGetUserExtraValue("", "HtmlKey", buffer, sizeof(buffer))) {
      buffer[sizeof(buffer) - 1] = '\0';
      allowed = buffer;
    }
    std::vector<std::string> list;
    SplitStringToArray(allowed, list, ';');
    BOOL listed = FALSE;
    // An entry allows its own exchange, and "CN" also stands for SZ and SH. With "TW;CN", 1234.SH
    // is kept and 1234.HK is cleared; a missing or empty list clears the symbol as well.
    for (const std::string& item : list) {
      if (win::EqualNoCase(item, exchange) ||
          (win::EqualNoCase(item, "CN") &&
           (win::EqualNoCase(exchange, "SZ") || win::EqualNoCase(exchange, "SH"))))
        listed = TRUE;
    }
    if (!listed) symbol.clear();
  }
  // Replaces each placeholder and continues behind the inserted text, so an inserted value is not
  // searched again.
  auto replace = [&out](const std::string& with) {
    for (size_t at = out.find(kMenuSymbolPlaceholder); at != std::string::npos;
         at = out.find(kMenuSymbolPlaceholder, at + with.size()))
      out.replace(at, std::string(kMenuSymbolPlaceholder).size(), with);
  };
  // A page on the HTML server that names neither the symbol's exchange nor "TW" is opened without
  // a symbol, unless the exchange is TE. An empty exchange counts as named, so a text that did not
  // resolve goes on to the cases below.
  if (!ContainsNoCase(key, exchange) && key.find("[QOZ.HTMLSERVER]") != std::string::npos &&
      key.find("TW") == std::string::npos && !win::EqualNoCase(exchange, "TE")) {
    replace("");
    return expand(out, nullptr);
  }
  if (url.GetType() == URL_HTTP) {
    if (!symbol.empty()) {
      replace(symbol);
      return expand(out, &symbol);
    }
    std::string fallback;
    // With no symbol to pass on, a web link gets the default-symbol placeholder, which the
    // following expansion fills. If the default text does not resolve, the place is left empty.
    replace(ResolveSymbolText(MenusText(kDefaultSymbolText), fallback) ? "[QOZ.DEFSYMBOL0]" : "");
    return expand(out, nullptr);
  }
  // Other links take the general symbol placeholder and leave it to the expansion to put the
  // symbol in.
  replace("[QOZ.SYMBOL]");
  return expand(out, &symbol);
}

BOOL CMainFrame::OnMenuCommand(UINT nID) {
  // TRUE means that the id was used up, even if its map has no entry for it.
  if (m_pMenuKeys && m_pMenuKeys->InRange(nID)) {
    RunMenuItem(nID);
    return TRUE;
  }
  if (nID >= 3501 && nID <= 4000) {
    // After the menu has closed.
    PostMessage(WM_COMMAND, nID + 500, 0);
    return TRUE;
  }
  if (nID >= 4001 && nID <= 4500) {
    RunSymbolMenuItem(nID);
    return TRUE;
  }
  if (nID == kSymbolExtraCommand) {
    OpenSymbolExtraPage();
    return TRUE;
  }
  if (nID == kForgetMenuSymbol) {
    m_strLastMenuSymbol.clear();
    return TRUE;
  }
  if (m_pFavoriteKeys && m_pFavoriteKeys->InRange(nID)) {
    if (const CCommandKeyMap::CEntry* entry = m_pFavoriteKeys->Find(nID)) OpenLink(entry->key, 0);
    return TRUE;
  }
  return FALSE;
}

// ---- Data notices ----

void CMainFrame::OnDataNotice(WPARAM wParam, LPARAM lParam) {
  const int type = static_cast<int>(wParam);
  if (type == MVS_DirectoryChange || type == MVS_NewsProviderChange) {
    // The rights are reloaded before the rebuild because the menus are made from them.
    if (CMenuRights* rights = GetMenuRights()) rights->Reload();
    RebuildMenus();
  } else if ((type == MVS_GropTypeChange || type == MVS_GroupChange) && lParam) {
    // For these types lParam points to the notice data, which is why zero was turned away before
    // it is read.
    const CDataNotice notice(type, reinterpret_cast<const void*>(lParam));
    const int kind = notice.Kind();
    if (kind == 1 || kind == 3) {
      for (int slot = 0; slot < kFirstSevenToolbars; ++slot)
        if (auto* bar = dynamic_cast<CQOToolBar*>(GetToolBarSlot(slot)))
          bar->RefreshGroupSelector();
    }
    if (type == MVS_GroupChange) {
      // Only a change to a group that the present menus contain causes a rebuild; other group
      // changes leave the menus alone.
      if (HasBuiltGroupKey(kind, notice.Text())) RebuildMenus();
    }
  }
  // Every command bar of the frame hears of it too.
  if (CXTPCommandBars* bars = GetCommandBars()) {
    // The forwarding happens for each notice type, including those not handled above. Bars without
    // a window are skipped.
    for (int i = 0; i < bars->GetCount(); ++i) {
      CXTPToolBar* bar = bars->GetAt(i);
      if (bar && bar->GetSafeHwnd()) bar->SendMessage(WM_MV_NOTIFY, wParam, lParam);
    }
  }
}

// ---- Symbol menus ----

CMenu* CMainFrame::TrackSymbolMenu(CStockKey* pKey) {
  if (!pKey) return nullptr;
  std::string id;
  pKey->GetReadID(id);
  // The read id is preferred, and the plain id serves only when that one is empty. A symbol whose
  // kind cannot be looked up gets no menu.
  if (id.empty()) pKey->GetID(id);
  int type = 0;
  int subType = 0;
  if (!LookUpSymbolKind(id, type, subType)) return nullptr;
  return BuildSymbolMenu(type, subType, id);
}

// The caller receives ownership of the menu. The ids behind its items live in the shared symbol
// map, so building another symbol menu makes the items of an earlier one point to the new entries.
CMenu* CMainFrame::BuildSymbolMenu(int nType, int nSubType, const std::string& symbol) {
  CMenuRights* rights = GetMenuRights();
  if (!rights) return nullptr;
  std::unique_ptr<CMenuRightsMenu> definition = rights->CreateSymbolMenu(nType, nSubType, symbol);
  if (!definition) return nullptr;
  auto menu = std::make_unique<CMenu>();
  if (!menu->CreatePopupMenu()) return nullptr;
  InitMenuKeyMaps();
  m_pSymbolMenuKeys->Clear();
  BuildMenuItem2(*m_pSymbolMenuKeys, *definition, *menu);
  CSysParam* params = GetSysParam();
  // Each custom page item appears only when its page is set in the system parameters.
  if (params && !params->GetCustomPage0().empty())
    menu->AppendMenu(MF_STRING, kCustomPage0Command, MenusText(kCustomPage0Text).c_str());
  if (params && !params->GetCustomPage1().empty())
    menu->AppendMenu(MF_STRING, kCustomPage1Command, MenusText(kCustomPage1Text).c_str());
  std::string v1;
  CStaticKey key;
  // The extra item appears only for a symbol with a V1 value; OpenSymbolExtraPage checks the same
  // value again when the item is chosen.
  if (key.GetExtAttrField(symbol, 16, "V1", v1) && !v1.empty())
    menu->AppendMenu(MF_STRING, kSymbolExtraCommand, MenusText(kSymbolExtraText).c_str());
  // The trade panes' buy and sell items of a symbol their service trades.
  if (m_pTradePaneMgr) m_pTradePaneMgr->AppendSymbolTradeItems(nType, nSubType, symbol, menu.get());
  // Kept for the extra item, whose command carries no symbol. The command kForgetMenuSymbol clears
  // it again.
  m_strLastMenuSymbol = symbol;
  return menu.release();
}

void CMainFrame::RunSymbolMenuItem(UINT nID) {
  const CCommandKeyMap::CEntry* entry =
      m_pSymbolMenuKeys ? m_pSymbolMenuKeys->Find(nID - 500) : nullptr;
  if (!entry) return;
  std::string key = entry->key;
  const std::string pageText = MenusText(kSymbolPageItemText);
  // The symbol page item is recognised by its text, not by its key. It opens the default page of
  // the symbol's kind when there is one, and its own link otherwise.
  if (!pageText.empty() && win::EqualNoCase(pageText, entry->text)) {
    std::string link;
    if (BuildSymbolPageLink(m_strCommandText, link) && !link.empty()) key = link;
  }
  CAppHost* app = GetAppHost();
  // The symbol comes from m_strCommandText, so that member has to be set before the command
  // arrives; the last menu symbol is not used here.
  const std::string symbol = m_strCommandText;
  const std::string link = app ? app->ExpandPlaceholders(key, &symbol) : key;
  if (!link.empty()) OpenLink(link, 0);
}

BOOL CMainFrame::BuildSymbolPageLink(const std::string& commandText, std::string& link) {
  const std::string symbol = commandText.substr(0, commandText.find('|'));
  long market = 0;
  long type = 0;
  long subType = 0;
  // All three lookups must succeed, since market, type and sub type each go into the key of the
  // page map. On failure the link is left unchanged.
  if (!g_pStockMgr || !g_pStockMgr->LookUpSymbolValue(112, symbol, "", market) ||
      !g_pStockMgr->LookUpSymbolValue(110, symbol, "", type) ||
      !g_pStockMgr->LookUpSymbolValue(111, symbol, "", subType))
    return FALSE;
  char buffer[1024] = {};
  if (!QOVGetUserInfo(28, buffer, std::to_string(market).substr(0, 15).c_str()) || !buffer[0])
    return FALSE;
  buffer[sizeof(buffer) - 1] = '\0';
  char key[1200];
  // With "AB" in the buffer, type 2 and sub type 5 the key is "AB,2,5".
  std::snprintf(key, sizeof(key), "%s,%ld,%ld", buffer, type, subType);
  // The rights' default page map gives the page of that exchange, type and sub type.
  CMenuRights* rights = GetMenuRights();
  // From here on the link is overwritten, with an empty string when the map has no page for the
  // key.
  link = rights ? rights->GetDefaultPageMap().GetMapPage(key) : std::string();
  if (link.empty())
    QoLog().Write(QOLOG_TRACE, "CMainFrame::BuildSymbolPageLink %s: no default page", key);
  return link.empty() ? FALSE : TRUE;
}

void CMainFrame::OpenSymbolExtraPage() {
  if (m_strLastMenuSymbol.empty()) return;
  const std::string symbol = m_strLastMenuSymbol.substr(0, m_strLastMenuSymbol.find('|'));
  std::string v1;
  CStaticKey key;
  if (!key.GetExtAttrField(symbol, 16, "V1", v1) || v1.empty()) return;
  // The value goes into the link with commas instead of dots: "1.2.3" becomes "1,2,3".
  for (char& c : v1)
    if (c == '.') c = ',';
  std::string format;
  CMenuRights* rights = GetMenuRights();
  // Menu item 5 supplies the link format, and without it nothing is opened.
  if (!rights || !rights->LookupUrlItem(5, format)) return;
  OpenLink(FormatMenuLink(format, v1), 0);
}
