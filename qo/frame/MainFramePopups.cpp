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
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/QOToolBar.h"
#include "qo/session/Entitlements.h"
#include "qo/session/StringHelpers.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupBar.h"
#include "win/Menu.h"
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
constexpr int kRecentMax = 16;
constexpr UINT kSavePageAsItem = 6430;
constexpr UINT kUserIdPopup = 6699;
constexpr UINT kFavouritesMenu = 12;
constexpr UINT kCommonPagesMenu = 22;
// Buttons whose arrow part opens a popup filled when it opens.
const UINT kSplitButtons[] = {6201, 6202, 6257, 6258, 6259, 6260, 6268, 7101, 7102};

// Ampersands doubled, so a title shows as it is in a menu.
std::string MenuText(const std::string& text) { return EscapeMenuText(text); }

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

BOOL HoldsCommand(const CXTPControls* pControls, UINT nId) {
  return pControls && pControls->FindControl(xtpControlError, static_cast<int>(nId), FALSE, TRUE);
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
  if (!pControls) return;
  // The trade user ids of the active docking pane's trading service come with the trade panes.
  QoLog().Write(QOLOG_TRACE, "CMainFrame::BuildUserIdMenu() %s: no trading service pane",
                GetActiveDockPaneName(this).c_str());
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
      return 1;
    }
    default:
      break;
  }

  // A popup of the menu bar (or a context popup).
  if (HoldsCommand(controls, frame_ids::kRecentFirst)) {
    controls->RemoveAll();
    for (int i = 0; m_pRecentList && i < kRecentMax; ++i) {
      const std::string entry = m_pRecentList->GetEntry(i);
      if (entry.empty()) break;
      AddButton(controls, frame_ids::kRecentFirst + static_cast<UINT>(i),
                "&" + std::to_string(i + 1) + " " + MenuText(CRecentPageList::FileTitle(entry)),
                entry);
    }
    return 1;
  }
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
    BuildUserIdMenu(controls);
  }
  return 1;
}
