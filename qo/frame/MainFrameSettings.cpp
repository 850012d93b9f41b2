// The main frame's settings and window state in the registry: its settings group, the values
// it loads and saves, the bar layout, the last pages and monitor, the user toolbars, the
// display mode, the trade bars' properties, and the one-time move of an older version's values.

#include <functional>

#include "qo/base/AppHost.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/document/RecentPageList.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/StatusBar.h"
#include "qo/services/SysParam.h"
#include "qo/trade/TradeReportModeData.h"
#include "qoUtil/UIntArray2.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ShortcutManager.h"
#include "win/Registry.h"
#include "win/TextCase.h"

namespace {

// Registry values are read into the frame's members and written back here, with the members as the
// live copy in between. General values go under a group that can depend on the signed-in user,
// while the toolbars, the trade bar properties and the trade application text use fixed sections.
// LoadBarLayout first moves an older version's values and then restores the bars; SaveBarLayout
// writes the flag that lets a later load do so. Key names are repeated in the load and save
// halves, so the two have to change together.
constexpr char kOldVersionId[] = "Vexa2005";
constexpr UINT kDefaultAccelerators = 15;
constexpr UINT kSecondKeyboardAccelerators = 16;
constexpr int kHelpPaneId = CHelpPaneMgr::kHelpPaneId;
constexpr DWORD kMaxMigratedText = 65535;
// Indexed by nKind 0 to 2 in GetBarProperty and SetBarProperty; another order would attach stored
// values to the wrong bar.
const char* const kBarPropSections[] = {"OrderBarProp", "ReportBarProp", "ReportBarTradeModeProp"};

// Frame 0 gives "0\BarState" and frame 1 gives "1\BarState", so the frames keep separate layouts.
std::string BarStateSection(int nFrameIndex) { return std::to_string(nFrameIndex) + "\\BarState"; }

}  // namespace

// ---- The settings group ----

std::string CMainFrame::GetSettingGroup() const {
  // For user "abc" with saving per account on, the group is "abc-Setting"; without a user, without
  // parameters or with the option off it is the shared "Setting". The name is worked out on each
  // call, so a login or a change of the option sends later reads and writes to another group.
  const std::string user = g_pStockMgr ? g_pStockMgr->GetUserID() : std::string();
  CSysParam* params = GetSysParam();
  if (!user.empty() && params && params->GetSaveSettingByAcc()) return user + "-Setting";
  return "Setting";
}

namespace {
constexpr int kRecentPageCount = 8;
BOOL SettingsByAccount() {
  CSysParam* params = GetSysParam();
  return params && params->GetSaveSettingByAcc() ? TRUE : FALSE;
}
}  // namespace

void CMainFrame::ReloadRecentPages() {
  const std::string user = g_pStockMgr ? g_pStockMgr->GetUserID() : std::string();
  // A login of the same user keeps the list and what was added to it since.
  if (m_pRecentList && m_pRecentList->GetCapacity() > 0 && m_pRecentList->GetAccount() == user)
    return;
  // Reached on the first call, for a list without capacity and for a different user. Init gets the
  // size and the account before Load fills the list.
  if (!m_pRecentList) m_pRecentList = std::make_unique<CRecentPageList>();
  m_pRecentList->Init(kRecentPageCount, user);
  m_pRecentList->Load(m_regConfig, SettingsByAccount());
}

void CMainFrame::LoadSettings() {
  const std::string group = GetSettingGroup();
  m_nShowSync = m_regConfig.LoadInt(group, "ShowSync", 0);
  m_nColorSet = m_regConfig.LoadInt(group, "ColorSet", 0);
  // Unlike its neighbours, this value defaults to 1 when nothing is stored.
  m_nShowTickPane = m_regConfig.LoadInt(group, "ShowTickPane", 1);
  m_nMatchPage = m_regConfig.LoadInt(group, "MatchPage", 0);
  m_nFXOIPage = m_regConfig.LoadInt(group, "FXOIPage", 0);
  m_nMatchColorSet = m_regConfig.LoadInt(group, "MatchColorSet", 0);
  m_bHelpPaneDocked = FALSE;
  // TRUE here and FALSE in SaveSettings set the direction of the same call. The docked flag is
  // only cleared here; SaveSettings works it out again from the pane.
  ExchangeHelpPaneState(kHelpPaneId, m_regConfig, TRUE);
  if (m_pColorTable) {
    // The style is recorded as well as copied in, so that windows asking the table follow it.
    m_pColorTable->SetStyle(m_nColorSet);
    m_pColorTable->SelectStyle(m_nColorSet);
    // The user's rise and fall pair goes on top of the selected style, so it has to be read after
    // the style is in place.
    LoadRiseFallColors();
  }
  // The bars' settings objects keep their own values once the bars come.
  if (m_pNewsBarData) m_bShowBottomNewsBar = m_regConfig.LoadInt(group, "ShowBottomNewsBar", 0);
  // SaveSettings uses the same spelling of this key; altering it in one place would lose the
  // stored choice. Without the bar's data object the member keeps its value, and SaveSettings
  // writes nothing for it either.
  if (m_pMatchBarData) m_bShowMatchReportBar = m_regConfig.LoadInt(group, "ShowMatchReporBar", 0);
  // The trade report pane's layout and splitters, in the common section whatever the group.
  if (m_pTradeReportData) m_pTradeReportData->LoadSettings(&m_regConfig);
}

void CMainFrame::SaveSettings() {
  const std::string group = GetSettingGroup();
  m_regConfig.SaveInt(group, "ShowSync", m_nShowSync);
  m_regConfig.SaveInt(group, "ColorSet", m_nColorSet);
  m_regConfig.SaveInt(group, "ShowTickPane", m_nShowTickPane);
  m_regConfig.SaveInt(group, "MatchPage", m_nMatchPage);
  m_regConfig.SaveInt(group, "FXOIPage", m_nFXOIPage);
  m_regConfig.SaveInt(group, "MatchColorSet", m_nMatchColorSet);
  CXTPDockingPane* help = m_pHelpPaneMgr ? m_pHelpPaneMgr->GetHelpPane() : nullptr;
  // Taken from the live pane at this moment; a missing manager or pane counts as not docked.
  m_bHelpPaneDocked = help && IsPaneShown(help);
  m_regConfig.SaveInt(group, "VexaHelpDock", m_bHelpPaneDocked);
  ExchangeHelpPaneState(kHelpPaneId, m_regConfig, FALSE);
  if (m_pNewsBarData) m_regConfig.SaveInt(group, "ShowBottomNewsBar", m_bShowBottomNewsBar);
  if (m_pMatchBarData) m_regConfig.SaveInt(group, "ShowMatchReporBar", m_bShowMatchReportBar);
  if (m_pRecentList) m_pRecentList->Save(m_regConfig, SettingsByAccount());
  if (m_pTradeReportData) m_pTradeReportData->SaveSettings(&m_regConfig);
}

// ---- Bar layout ----

BOOL CMainFrame::LoadBarLayout() {
  // Runs before the reads below, so that bar state moved from the older version is in place when
  // the toolkit loads it.
  MigrateOldSettings();
  BOOL loaded = FALSE;
  CXTPCommandBars* bars = GetCommandBars();
  // The flag belongs to the settings group, but the bar state belongs to the frame index alone. A
  // user whose own group has no flag yet gets no saved layout, even when this frame's section
  // exists.
  if (bars && m_regConfig.LoadInt(GetSettingGroup(), "BarSaved", 0) != 0) {
    const std::string section = BarStateSection(m_nFrameIndex);
    bars->LoadOptions(section.c_str());
    bars->LoadBarState(section.c_str(), TRUE);
    bars->GetShortcutManager()->LoadShortcuts(section.c_str());
    loaded = TRUE;
  }
  if (bars) {
    const int keyboard = GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0;
    // Comes after the shortcuts are loaded and also runs when no layout was saved, so the keyboard
    // type decides in both cases. Missing parameters and types other than 1 take the default
    // table.
    bars->GetShortcutManager()->SetAccelerators(keyboard == 1 ? kSecondKeyboardAccelerators
                                                              : kDefaultAccelerators);
  }
  return loaded;
}

void CMainFrame::SaveBarLayout() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  // The trade page and the special tabs change the bars; only an ordinary page's layout counts,
  // and without page tabs (or before one is active) no page shows at all.
  if (GetTabType(m_nActivePageID) != kTabOrdinary) return;
  const std::string section = BarStateSection(m_nFrameIndex);
  bars->SaveOptions(section.c_str());
  bars->SaveBarState(section.c_str());
  bars->GetShortcutManager()->SaveShortcuts(section.c_str());
  // Written after the state it announces: LoadBarLayout ignores the section until this flag is
  // nonzero.
  m_regConfig.SaveInt(GetSettingGroup(), "BarSaved", 1);
}

// ---- Monitor and last pages ----

BOOL CMainFrame::GetLastMonitorRect(CRect& rect) {
  CMonitorInfo* monitors = GetMonitorInfo();
  if (!monitors) return FALSE;
  int saved = m_regConfig.LoadInt(GetSettingGroup(), "LastMonitor", -1);
  // A number stored with more monitors attached is dropped: with two monitors 0 and 1 are kept,
  // while 2 becomes -1, as if nothing had been stored.
  if (saved < 0 || saved >= monitors->GetCount()) saved = -1;
  monitors->CollectFrames();
  // This frame's window is recorded too (it stands wherever it was made): only the others hold
  // a monitor.
  const int monitor = monitors->PickFreeMonitor(saved, m_nFrameIndex);
  CRect work;
  if (monitor < 0 || !monitors->GetRect(monitor, &work)) return FALSE;
  // The caller's rectangle is first touched here, so a FALSE return leaves it unchanged. If no
  // target monitor is found below, it stays the full rectangle of the picked one.
  rect = work;
  const int target = monitors->PickMonitorForRect(m_nFrameIndex, rect);
  if (target >= 0) monitors->FitRect(target, work, &rect);
  return TRUE;
}

void CMainFrame::SaveLastPages() {
  const std::string group = GetSettingGroup();
  CMenuRights* rights = GetMenuRights();
  const std::string startPage = rights ? rights->GetHomeDoc() : std::string();
  BOOL startPageSeen = FALSE;
  for (int tab = 0; tab < kPageTabHtmlCount; ++tab) {
    CChildFrame* page = FindPageWnd(tab);
    auto* doc = page ? DYNAMIC_DOWNCAST(CqoDoc, page->GetActiveDocument()) : nullptr;
    // A tab without a page or document is passed over, so its stored address and title stay as
    // they were.
    if (!doc) continue;
    std::string address;
    std::string title;
    // In these cases the address stays empty, which lets the tab fall back on its entry in
    // m_mapLastPages.
    const BOOL noPage = doc->IsSystemPage() ||
                        (doc->GetDocKind() == URL_MODULE && doc->GetFixedViewNo() == 0) ||
                        doc->IsUntitledPage();
    if (!noPage) {
      address = doc->GetUrl().GetText();
      title = doc->GetTitle();
      // Without the test for an empty address, an empty start page would match an empty address
      // and switch off the fallback for this tab and the later ones.
      if (!address.empty() && address == startPage) startPageSeen = TRUE;
    }
    // A tab never shown since the start keeps the page it had, unless the user's start page
    // was met in a tab before it.
    auto it = m_mapLastPages.find(tab);
    if (address.empty() && !startPageSeen && it != m_mapLastPages.end()) {
      // An entry is split at its first semicolon: "Rates;page?a=1;b=2" gives the title "Rates" and
      // the address "page?a=1;b=2". The address may therefore contain semicolons but the title may
      // not, and an entry without one is ignored.
      const size_t semi = it->second.find(';');
      if (semi != std::string::npos) {
        title = it->second.substr(0, semi);
        address = it->second.substr(semi + 1);
      }
    }
    // A document can have a title but no address; a title is not stored alone, so both values are
    // then written empty.
    if (address.empty()) title.clear();
    const std::string n = std::to_string(tab);
    m_regConfig.SaveString(group, "LastUrl" + n, address);
    m_regConfig.SaveString(group, "LastUrlTitle" + n, title);
  }
  m_regConfig.SaveInt(group, "LastWS", m_nActivePageID);
  CMonitorInfo* monitors = GetMonitorInfo();
  // With a single monitor nothing is written, so a choice stored while several were attached
  // survives.
  if (monitors && monitors->GetCount() > 1) {
    const int monitor = monitors->FindMonitor(m_hWnd);
    if (monitor >= 0) m_regConfig.SaveInt(group, "LastMonitor", monitor);
  }
}

// ---- User toolbars, display mode, trade bars ----

void CMainFrame::LoadUserToolbars() {
  for (int n = 0; n < kUserToolbarCount; ++n) {
    // The section name holds no user or settings group, so the toolbars do not change with the
    // account.
    const std::string section = "CustomBar" + std::to_string(n);
    CUIntArray2 ids;
    ids.FromString(m_regConfig.LoadString(section, "Data", ""));
    m_arrUserButtons[n] = ids;
    m_nUserCaption[n] = m_regConfig.LoadInt(section, "TextOpt", 0);
  }
}

void CMainFrame::SaveUserToolbars() {
  for (int n = 0; n < kUserToolbarCount; ++n) {
    const std::string section = "CustomBar" + std::to_string(n);
    m_regConfig.SaveString(section, "Data", CUIntArray2(m_arrUserButtons[n]).ToString());
    m_regConfig.SaveInt(section, "TextOpt", m_nUserCaption[n]);
  }
}

void CMainFrame::SaveDisplayMode() {
  // Stored whether or not the last mode is wanted back; RestoreDisplayMode applies that option
  // when reading.
  m_regConfig.SaveInt(GetSettingGroup(), "DispMode", m_nDisplayMode);
}

void CMainFrame::RestoreDisplayMode() {
  CSysParam* params = GetSysParam();
  const int mode =
      params && params->GetLastTVMode() ? m_regConfig.LoadInt(GetSettingGroup(), "DispMode", 0) : 0;
  // The mode is set in either case, with 0 when the option is off. A stored 7 lies outside 0 to 2
  // and becomes 0 as well.
  SetDisplayMode(mode >= 0 && mode <= 2 ? mode : 0);
}

void CMainFrame::GetBarProperty(int nKind, int& nVisible, int& nDirection) {
  // An unknown kind returns before the table is indexed and leaves both arguments as passed.
  if (nKind < 0 || nKind > 2) return;
  const char* section = kBarPropSections[nKind];
  // An absent visibility leaves the caller's value as it is.
  nVisible = m_regConfig.LoadInt(section, "Visible", nVisible);
  // For a known kind the direction is purely an output: an absent value gives 3, not what the
  // caller passed in.
  nDirection = m_regConfig.LoadInt(section, "Direction", 3);
}

void CMainFrame::SetBarProperty(int nKind, int nVisible, int nDirection) {
  if (nKind < 0 || nKind > 2) return;
  const char* section = kBarPropSections[nKind];
  m_regConfig.SaveInt(section, "Visible", nVisible);
  m_regConfig.SaveInt(section, "Direction", nDirection);
}

std::string CMainFrame::GetTradeAppProperty() {
  return m_regConfig.LoadString("TradeAppProp", "Property", "");
}

void CMainFrame::SetTradeAppProperty(const std::string& text) {
  m_regConfig.SaveString("TradeAppProp", "Property", text);
}

// ---- The older version's values ----

void CMainFrame::MigrateOldSettings() {
  CAppHost* app = GetAppHost();
  // The old path needs the company key, and the new path needs the app id as its version level;
  // with either one empty nothing is moved.
  if (!app || app->GetCompanyKey().empty() || app->GetAppId().empty()) return;
  const std::string oldKey = "Software\\" + app->GetCompanyKey() + "\\" + app->GetProductKey() +
                             "\\" + kOldVersionId + "\\" + std::to_string(m_nFrameIndex);
  MigrateOldSettings(HKEY_CURRENT_USER, oldKey, kOldVersionId, app->GetAppId());
}

void CMainFrame::MigrateOldSettings(HKEY hRoot, const std::string& oldKey, const std::string& oldId,
                                    const std::string& newId) {
  HKEY hOld = nullptr;
  // No old key means nothing to move. Full access is asked for, so a key that can only be read is
  // left alone too.
  if (RegOpenKeyEx(hRoot, oldKey.c_str(), 0, KEY_ALL_ACCESS, &hOld) != ERROR_SUCCESS) return;
  RegCloseKey(hOld);
  // The same path with the version's id in place of the old one.
  auto newPathOf = [&](const std::string& path) {
    const std::string from = "\\" + oldId + "\\";
    std::string out = path;
    const size_t at = out.find(from);
    // With ids A and B, "Software\X\A\0\BarState" becomes "Software\X\B\0\BarState". The
    // backslashes on both sides keep a longer name that merely contains the id from matching, and
    // only the first match is replaced.
    if (at != std::string::npos) out.replace(at, from.size(), "\\" + newId + "\\");
    return out;
  };
  // A named std::function, because the lambda has to call itself for the subkeys.
  std::function<void(const std::string&)> walk = [&](const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(hRoot, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    DWORD subKeys = 0;
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr);
    if (subKeys > 0) {
      std::vector<std::string> names;
      for (DWORD i = 0;; ++i) {
        char name[256];
        // The call overwrites the length with the size of the name it found, so it is set to the
        // full buffer again for each key.
        DWORD length = sizeof name;
        if (RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
          break;
        names.emplace_back(name, length);
      }
      // The names are collected and the key is closed before going deeper, so only one source key
      // is open at a time however deep the tree is.
      RegCloseKey(key);
      for (const std::string& name : names)
        if (!win::EqualNoCase(name, "Setting")) walk(path + "\\" + name);
      return;
    }
    // A leaf: its text and number values go to the new place.
    HKEY target = nullptr;
    for (DWORD i = 0;; ++i) {
      char name[256];
      DWORD nameLength = sizeof name;
      DWORD type = 0;
      std::string data(kMaxMigratedText + 1, '\0');
      // Also an in and out value, like nameLength: a short value would otherwise leave too little
      // room for the next one.
      DWORD dataLength = static_cast<DWORD>(data.size());
      const LSTATUS status = RegEnumValue(key, i, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data.data()), &dataLength);
      if (status == ERROR_NO_MORE_ITEMS) break;
      // Other value types are passed over, and so is a value whose name or data does not fit the
      // buffers, since the call then reports an error.
      if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_DWORD)) continue;
      // The new key is created at the first value worth copying, so a leaf without text or number
      // values leaves no empty key behind. If it cannot be created, the rest of this leaf is given
      // up.
      if (!target &&
          RegCreateKeyEx(hRoot, newPathOf(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_WRITE, nullptr, &target, nullptr) != ERROR_SUCCESS) {
        target = nullptr;
        break;
      }
      // The bytes go over unchanged with their type and length, replacing a value of the same name
      // at the new place.
      RegSetValueEx(target, std::string(name, nameLength).c_str(), 0, type,
                    reinterpret_cast<const BYTE*>(data.data()), dataLength);
    }
    if (target) RegCloseKey(target);
    RegCloseKey(key);
  };
  walk(oldKey);
  RegDeleteKey(hRoot, oldKey.c_str());
}
