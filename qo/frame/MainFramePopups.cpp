// The main frame's shaping of its command bars: controls made while a bar loads (drop-downs in
// place of plain buttons) and popups filled just before they open (the page history, the
// favourites, the common pages, the recent pages, the trade user ids).

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/document/NavHistory.h"
#include "qo/document/RecentPageList.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/QOToolBar.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "qo/session/Entitlements.h"
#include "qo/session/StringHelpers.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/PopupBar.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kBackButton = 6201;
constexpr UINT kForwardButton = 6202;
constexpr UINT kFavouritesButton = 6257;
constexpr UINT kCommonPagesButton = 6268;
constexpr UINT kPaneTypesPopup = 6150;
constexpr UINT kPaneTypeFirst = 6151;
constexpr UINT kBackFirst = 6301;
constexpr UINT kForwardFirst = 6351;
constexpr int kBackMax = 49;
constexpr int kForwardMax = 48;
constexpr UINT kSavePageAsItem = 6430;
constexpr UINT kUserIdPopup = 6699;
constexpr UINT kFavouritesMenu = 12;
constexpr UINT kUserIdMenu = 18;
constexpr UINT kFirstColorScheme = 6401;
constexpr UINT kServiceButton = 6258;
constexpr int kCompanionAccountKind = 3;
constexpr UINT kReportButton = 6259;
constexpr UINT kTradeButton = 6260;
constexpr UINT kServiceMenu = 17;
constexpr UINT kReportMenu = 19;
constexpr UINT kTradeMenu = 20;
constexpr UINT kPaneToolsButton = 7101;
constexpr UINT kPageToolsButton = 7102;
constexpr UINT kBidAskToolsMenu = 9670;
constexpr UINT kKLineToolsMenu = 9675;
constexpr UINT kKLineHiddenItem = 8602;
constexpr UINT kEffectToolsMenu = 9654;
constexpr UINT kPageToolsMenu = 9660;
constexpr UINT kUidLoggedInText = 37376;
constexpr UINT kUidLoggedOutText = 37374;
constexpr UINT kCommonPagesMenu = 22;
// Buttons whose arrow part opens a popup filled when it opens.
const UINT kSplitButtons[] = {6201, 6202, 6257, 6258, 6259, 6260, 6268, 7101, 7102};

// Ampersands doubled, so a title shows as it is in a menu.
std::string MenuText(const std::string& text) { return EscapeMenuAmpersands(text); }

CXTPControl* AddButton(CXTPControls* pControls, UINT nId, const std::string& text,
                       const std::string& tip = std::string()) {
  CXTPControl* control = pControls->Add(xtpControlButton, static_cast<int>(nId));
  if (!control) return nullptr;
  control->SetCaption(text.c_str());
  if (!tip.empty()) control->SetTooltip(tip.c_str());
  return control;
}

// Appends the items of a menu resource.
BOOL AppendMenuResource(CXTPCommandBar* pBar, UINT nMenuId) {
  CMenu menu;
  if (!menu.LoadMenu(nMenuId)) return FALSE;
  CMenu* popup = menu.GetSubMenu(0);
  return pBar->LoadMenu(popup ? popup : &menu, FALSE);
}

// The popup's content becomes the menu resource; a missing resource leaves it as it is.
BOOL ReplaceWithMenu(CXTPCommandBar* pBar, UINT nMenuId) {
  CMenu probe;
  if (!probe.LoadMenu(nMenuId)) return FALSE;
  pBar->GetControls()->RemoveAll();
  return AppendMenuResource(pBar, nMenuId);
}

// The recent pages after their placeholder (57616) when the popup holds it.
BOOL FillRecentPages(CRecentPageList* pList, CXTPControls* pControls) {
  CXTPControl* placeholder =
      pControls ? pControls->FindControl(xtpControlError, static_cast<int>(frame_ids::kRecentFirst),
                                         FALSE, FALSE)
                : nullptr;
  if (!placeholder) return FALSE;
  if (pList) pList->FillMenu(placeholder);
  return TRUE;
}

BOOL HoldsCommand(const CXTPControls* pControls, UINT nId) {
  return pControls && pControls->FindControl(xtpControlError, static_cast<int>(nId), FALSE, TRUE);
}

// The active trading service has an account of the kind the companion serves.
BOOL HasCompanionAccount() {
  CDealMgr* model = DealMgr();
  const CTradeService* service = model ? model->GetTradeService() : nullptr;
  if (!service) return FALSE;
  for (const NXP_ACCOUNT_RECORD& account : service->GetAccounts())
    if (account.nAccType == kCompanionAccountKind) return TRUE;
  return FALSE;
}

// The popup among the controls that holds the user-id menu (6699) shows only while the trading
// service of the frame's active docking pane keeps several user ids; without such a service it
// stays as it is.
void ShowUserIdPopup(CWnd* pFrame, CXTPControls* pControls) {
  const int multiUid = GetActivePaneMultiUID(pFrame);
  if (!pControls || multiUid < 0) return;
  for (int i = 0; i < pControls->GetCount(); ++i) {
    auto* popup = dynamic_cast<CXTPControlPopup*>(pControls->GetAt(i));
    CXTPCommandBar* bar = popup ? popup->GetCommandBar() : nullptr;
    if (bar && HoldsCommand(bar->GetControls(), kUserIdPopup)) popup->SetVisible(multiUid != 0);
  }
}

std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// ---- Controls made while a bar loads ----

BOOL CMainFrame::CreateMenuSplitButton(XTP_COMMANDBARS_CREATECONTROL* pCreate) {
  struct CSplitMenu {
    UINT nId;
    UINT nMenu;    // the drop-down's menu resource; 0: the menu bar's colour-set popup
    UINT nLikeId;  // the command whose prompt and icon the button takes; 0: its own
  };
  static constexpr CSplitMenu kSplitMenus[] = {{5041, 0, 0},
                                               {6227, 25175, 6232},
                                               {6228, 25176, 6236},
                                               {6229, 25177, 6246},
                                               {25342, 25351, 0}};
  const CSplitMenu* entry = nullptr;
  for (const CSplitMenu& split : kSplitMenus)
    if (split.nId == pCreate->nID) entry = &split;
  if (!entry) return FALSE;
  CXTPControlPopup* button = CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup);
  if (!button) return FALSE;
  std::string caption = win::LoadStringText(entry->nId);
  caption.resize(std::min(caption.size(), caption.find('\n')));
  button->SetCaption(caption.c_str());
  button->SetStyle(pCreate->buttonStyle);
  if (entry->nLikeId != 0) {
    std::string prompt;
    GetMessageString(entry->nLikeId, prompt);
    button->SetPrompt(prompt.c_str());
    button->SetIconId(static_cast<int>(entry->nLikeId));
  }
  if (entry->nMenu != 0) {
    CMenu menu;
    if (menu.LoadMenu(entry->nMenu)) {
      CMenu* sub = menu.GetSubMenu(0);
      button->SetCommandBar(sub ? sub : &menu);
    }
  } else if (CXTPCommandBars* bars = GetCommandBars(); bars && bars->GetMenuBar()) {
    // The colour sets: the items of the menu bar's popup that holds 6401, as they are now.
    CXTPControls* top = bars->GetMenuBar()->GetControls();
    for (int i = 0; i < top->GetCount(); ++i) {
      auto* popup = dynamic_cast<CXTPControlPopup*>(top->GetAt(i));
      CXTPCommandBar* bar = popup ? popup->GetCommandBar() : nullptr;
      if (!bar || !HoldsCommand(bar->GetControls(), kFirstColorScheme)) continue;
      CXTPControls* items = bar->GetControls();
      for (int n = 0; n < items->GetCount(); ++n) {
        CXTPControl* item = items->GetAt(n);
        if (item->GetID() > 0)
          AddButton(button->GetCommandBar()->GetControls(), static_cast<UINT>(item->GetID()),
                    item->GetCaption(), item->GetTooltip());
      }
      break;
    }
  }
  pCreate->pControl = button;
  return TRUE;
}

LRESULT CMainFrame::OnCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate) {
  if (!pCreate) return 0;
  const UINT id = pCreate->nID;
  // The toolbar makes its own groups and caption styles first; the frame's controls follow.
  LRESULT toolbarAnswer = 0;
  if (pCreate->bToolBar) {
    if (auto* bar = dynamic_cast<CQOToolBar*>(pCreate->pCommandBar))
      toolbarAnswer = bar->OnCreateControl(pCreate);
  }
  if (pCreate->bToolBar && std::find(std::begin(kSplitButtons), std::end(kSplitButtons), id) !=
                               std::end(kSplitButtons)) {
    pCreate->controlType = xtpControlSplitButtonPopup;
    return 1;
  }
  if (pCreate->bToolBar && CreateMenuSplitButton(pCreate)) return 1;
  if (CreateMainPopupControl(pCreate)) return 1;
  // The trade menu button and the trade menus of the menu bar.
  if (CreateTradeMenuControl(pCreate) || CreateTradeMenuPopup(pCreate)) return 1;
  if (id == kPaneTypesPopup) {
    CXTPControlPopup* popup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
    if (!popup) return 0;
    popup->SetCaption(pCreate->strCaption.c_str());
    CXTPControls* controls = popup->GetCommandBar()->GetControls();
    CAppHost* app = GetAppHost();
    const int mode = app ? app->GetProductMode() : 0;
    for (int type = 1; type <= 16; ++type) {
      // The toolbar layer hides type 16 always and type 14 outside product modes 1 and 2.
      if (type == 16 || (type == 14 && mode != 1 && mode != 2)) continue;
      AddButton(controls, kPaneTypeFirst + static_cast<UINT>(type - 1),
                app ? app->GetPaneTypeText(type) : std::to_string(type));
    }
    pCreate->pControl = popup;
    return 1;
  }
  return toolbarAnswer;
}

// ---- Popups filled as they open ----

void CMainFrame::BuildFavouritesMenu(CXTPControls* pControls) {
  if (!pControls) return;
  InitMenuKeyMaps();
  CCommandKeyMap& keys = GetFavoriteKeyMap();
  keys.Clear();
  const std::string root = GetUserFolders()->GetFavoriteFolder();
  const std::string linkExt = "." + CqoDoc::GetLinkFileExtension();
  std::function<int(CXTPControls*, const std::string&)> fill = [&](CXTPControls* controls,
                                                                   const std::string& folder) {
    int added = 0;
    const auto entries = SortedEntries(win::NativePath(folder));
    for (const auto& entry : entries) {
      std::error_code ec;
      if (!std::filesystem::is_directory(entry, ec)) continue;
      const std::string name = entry.filename().string();
      if (name == "." || name == "..") continue;
      CXTPControlPopup* popup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
      if (!popup) continue;
      if (fill(popup->GetCommandBar()->GetControls(), folder + "\\" + name) > 0) {
        popup->SetCaption(MenuText(name).c_str());
        controls->Add(popup, 0);
        ++added;
      } else {
        delete popup;
      }
    }
    for (const auto& entry : entries) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(entry, ec)) continue;
      const std::string name = entry.filename().string();
      if (name.size() <= linkExt.size() ||
          !win::EqualNoCase(name.substr(name.size() - linkExt.size()), linkExt))
        continue;
      const std::string title = MenuText(name.substr(0, name.size() - linkExt.size()));
      const UINT id = keys.Add(folder + "\\" + name, title, title);
      if (id == 0) continue;  // the key map is full
      AddButton(controls, id, title, title);
      ++added;
    }
    return added;
  };
  fill(pControls, root);
}

void CMainFrame::BuildFavouritesMenuOnce(CXTPControls* pControls) {
  if (m_bFavouritesBuilt) return;
  BuildFavouritesMenu(pControls);
  m_bFavouritesBuilt = TRUE;
}

void CMainFrame::BuildUserIdMenu(CXTPControls* pControls) {
  if (!pControls || !m_pUidKeys) return;
  const std::string pane = GetActiveDockPaneName(this);
  CUidMgr* service = pane.empty() ? nullptr : GetUidMgrArray().FindTradeService(pane);
  if (!service || service->GetMultiUID() == 0) return;
  m_pUidKeys->Clear();
  const int before = pControls->GetCount();
  for (int i = 0; i < service->GetUidCount(); ++i) {
    const CUidRecord* record = service->GetUidAt(i);
    if (!record) continue;
    const std::string& shown =
        record->m_strDispUid.empty() ? record->m_strUid : record->m_strDispUid;
    const std::string state =
        win::LoadStringText(record->m_nLoginState == 1 ? kUidLoggedInText : kUidLoggedOutText);
    const std::string text = shown + " (" + state + ")";
    const UINT id = m_pUidKeys->Add(record->m_strUid, text, text);
    if (id == 0) break;  // the key map is full
    AddButton(pControls, id, MenuText(text), text);
  }
  if (before > 0 && pControls->GetCount() > before) pControls->GetAt(before)->SetBeginGroup(TRUE);
}

LRESULT CMainFrame::OnInitCommandsPopup(CXTPCommandBar* pPopup) {
  if (!pPopup) return 0;
  CXTPControls* controls = pPopup->GetControls();
  auto* popupBar = dynamic_cast<CXTPPopupBar*>(pPopup);
  CXTPControl* owner = popupBar ? popupBar->GetControlPopup() : nullptr;
  const UINT ownerId = owner ? static_cast<UINT>(owner->GetID()) : 0;
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());

  switch (ownerId) {
    case kBackButton:
    case kForwardButton: {
      controls->RemoveAll();
      if (!doc) return 1;
      std::vector<CNavRecord> records;
      const BOOL back = ownerId == kBackButton;
      if (back) {
        doc->GetNavHistory().GetBackRecords(records);
        std::reverse(records.begin(), records.end());  // newest first
      } else {
        doc->GetNavHistory().GetForwardRecords(records);
      }
      const int limit = back ? kBackMax : kForwardMax;
      const UINT first = back ? kBackFirst : kForwardFirst;
      for (int i = 0; i < static_cast<int>(records.size()) && i < limit; ++i) {
        const std::string title = records[static_cast<size_t>(i)].GetTitle().empty()
                                      ? records[static_cast<size_t>(i)].GetDocUrl().GetText()
                                      : records[static_cast<size_t>(i)].GetTitle();
        AddButton(controls, first + static_cast<UINT>(i), MenuText(title));
      }
      return 1;
    }
    case kFavouritesButton:
      controls->RemoveAll();
      AppendMenuResource(pPopup, kFavouritesMenu);
      {
        const int before = controls->GetCount();
        BuildFavouritesMenu(controls);
        if (before > 0 && controls->GetCount() > before)
          controls->GetAt(before)->SetBeginGroup(TRUE);
      }
      owner->SetStyle(xtpButtonIcon);
      return 1;
    case kCommonPagesButton: {
      controls->RemoveAll();
      // Only common pages whose page file still exists are offered.
      std::set<std::string> existing;
      CAppHost* app = GetAppHost();
      std::error_code ec;
      const std::filesystem::path pageRoot = win::NativePath(GetUserFolders()->GetPageFolder());
      for (std::filesystem::recursive_directory_iterator it(pageRoot, ec), end; !ec && it != end;
           it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string relative = std::filesystem::relative(it->path(), pageRoot, ec).string();
        std::replace(relative.begin(), relative.end(), '/', '\\');
        const std::string path = GetUserFolders()->GetPageFolder() + "\\" + relative;
        existing.insert(
            win::LowerAscii("page://" + (app ? app->CollapsePlaceholders(path) : path)));
      }
      LoadCommonPages();
      for (int i = 0; i < kCommonPageCount; ++i) {
        std::string url = m_arrCommonUrl[i];
        if (!url.empty() && !IsUrlText(url))
          url = "page://" + (app ? app->CollapsePlaceholders(url) : url);
        if (url.empty() || !existing.count(win::LowerAscii(url))) {
          m_arrCommonUrl[i].clear();
          m_arrCommonName[i].clear();
        }
      }
      AppendMenuResource(pPopup, kCommonPagesMenu);
      int shown = 0;
      for (int i = 0; i < kCommonPageCount; ++i) {
        CXTPControl* item = controls->FindControl(
            xtpControlError, static_cast<int>(frame_ids::kCommonPageFirst) + i, FALSE, FALSE);
        if (!item) continue;
        if (m_arrCommonUrl[i].empty()) {
          controls->Remove(item);
          continue;
        }
        ++shown;
        item->SetCaption(("(&" + std::to_string(shown) + ")" + m_arrCommonName[i]).c_str());
      }
      ShowUserIdPopup(this, controls);
      return 1;
    }
    case kServiceButton:
    case kReportButton:
    case kTradeButton:
      ReplaceWithMenu(pPopup, ownerId == kServiceButton  ? kServiceMenu
                              : ownerId == kReportButton ? kReportMenu
                                                         : kTradeMenu);
      if (ownerId == kServiceButton) {
        ShowUserIdPopup(this, controls);
        // The companion set-up serves accounts of kind 3 only: the active trading service's
        // account list decides whether the item is offered.
        if (CXTPControl* item =
                controls->FindControl(xtpControlError, frame_ids::kCompanionSetup, FALSE, TRUE))
          item->SetVisible(HasCompanionAccount());
        // The mini-mode commands show the frame manager's hot keys.
        ApplyHotkeyTexts(controls, TRUE);
      } else if (ownerId == kTradeButton) {
        FillRecentPages(m_pRecentList.get(), controls);
        for (int id : {7007, 7008}) {
          auto* sub = dynamic_cast<CXTPControlPopup*>(controls->FindControl(id));
          if (CXTPCommandBar* bar = sub ? sub->GetCommandBar() : nullptr)
            ShowUserIdPopup(this, bar->GetControls());
        }
      }
      return 1;
    case kPaneToolsButton: {
      // The tools of the active pane's type.
      CPageItem* page = doc ? doc->GetActivePage() : nullptr;
      CPaneRecord* pane = page ? page->GetPaneModeData(page->GetActive()) : nullptr;
      const int type = pane ? pane->GetMode() : 0;
      const UINT menu = type == 7    ? kBidAskToolsMenu
                        : type == 10 ? kKLineToolsMenu
                        : type == 16 ? kEffectToolsMenu
                                     : 0;
      if (menu == 0 || !ReplaceWithMenu(pPopup, menu)) controls->RemoveAll();
      if (type == 10)
        while (CXTPControl* item =
                   controls->FindControl(xtpControlError, kKLineHiddenItem, FALSE, TRUE))
          item->GetControls()->Remove(item);
      return 1;
    }
    case kPageToolsButton:
      ReplaceWithMenu(pPopup, kPageToolsMenu);
      return 1;
    default:
      break;
  }

  // A popup of the menu bar (or a context popup).
  if (FillRecentPages(m_pRecentList.get(), controls)) return 1;
  const BOOL matchReport = IsFeatureAllowed(frame_ids::kMatchReportFeature);
  for (UINT id : {frame_ids::kMatchReportBar, frame_ids::kMatchReportSettings})
    if (CXTPControl* item =
            controls->FindControl(xtpControlError, static_cast<int>(id), FALSE, FALSE))
      item->SetVisible(matchReport);
  if (HoldsCommand(controls, kSavePageAsItem) && !m_bFavouritesBuilt) {
    controls->RemoveAll();
    AppendMenuResource(pPopup, kFavouritesMenu);
    const int before = controls->GetCount();
    BuildFavouritesMenuOnce(controls);
    if (before > 0 && controls->GetCount() > before) controls->GetAt(before)->SetBeginGroup(TRUE);
  } else if (HoldsCommand(controls, kUserIdPopup)) {
    controls->RemoveAll();
    AppendMenuResource(pPopup, kUserIdMenu);
    BuildUserIdMenu(controls);
  }
  return 1;
}
