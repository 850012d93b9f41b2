// The main frame's remaining commands: settings dialogs, forwarding to the frame manager and the
// login service, colour schemes, the page copy, Escape, and the small services other windows
// ask of the frame (page texts, the report sign-in, quick links, the current page's link).

#include <cstdio>
#include <filesystem>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/ToolMgr.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/BookmarkStore.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/document/PageDocTemplate.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/MainFrame.h"
#include "qo/base/Messages.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/alert/AlertInspectBar.h"
#include "qo/news/NewsPopupWnd.h"
#include "qo/news/NoticeBarWnd.h"
#include "qo/pane/PageNoListDlg.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/services/SysParam.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/AboutDlg.h"
#include "qoCommon/QoCommon.h"
#include "qoRcFile/QoRcFile.h"
#include "toolkit/ToolBar.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

constexpr UINT kSysParamDialog = 6418;
constexpr UINT kInfoColors = 6419;
constexpr UINT kFieldColors = 6420;
constexpr UINT kRiseFallColors = 6421;
constexpr UINT kEditLists = 6410;
constexpr UINT kTitleLists = 6411;
constexpr UINT kHtmlDialog = 6437;  // the page number list
constexpr UINT kCloudSync = 26091;
constexpr UINT kCloudHistory = 6408;
constexpr UINT kAboutBox = 57664;
constexpr UINT kLogoutForward = 6018;
constexpr UINT kFutPasswordForward = 6425;
constexpr UINT kQovCallFirst = 6412;  // 6412 to 6417: QOVCall with command id - 6406
constexpr UINT kQovCallLast = 6417;
constexpr UINT kShowUpdates = 6438;
constexpr UINT kProgramHelp = 6435;
constexpr UINT kOtherAccount = 6422;
constexpr UINT kNothing = 11071;
constexpr UINT kSchemeFirst = 6401;
constexpr UINT kSchemeLast = 6406;
constexpr UINT kMatchSet0 = 6287;
constexpr UINT kMatchSet1 = 6288;
constexpr UINT kCopyPage = 6117;
constexpr UINT kResetSystemFiles = 6122;
constexpr UINT kEscape = 6490;
constexpr UINT kGoBack = 6201;
constexpr UINT kZoomPane = 6206;
constexpr UINT kPreviewClose = 0xE300;
constexpr UINT kConnectionIcon = 6300;
const UINT kFrameMgrCommands[] = {1910, 1911, 1912, 1923, 1932, 1933, 1940, 1941};

constexpr UINT QOM_HUB_REFRESH = 1226;
constexpr UINT kCompanionQuestionId = 38895;
constexpr UINT kWebPageErrorId = 47445;
constexpr UINT kNoFileErrorId = 47446;
constexpr int kQuickLinkGroup = 1700;

// A dialog whose owner is not built yet: the user is told so, not left with nothing.
void RunGuarded(CWnd* pOwner, const char* what) {
  CDialogNestGuard guard;
  if (!guard.CanProceed(pOwner)) return;
  QoLog().Write(QOLOG_INFO, "CMainFrame: %s not available", what);
  qoShowMessage(pOwner ? pOwner->GetSafeHwnd() : nullptr, IDS_NOT_AVAILABLE,
                MB_OK | MB_ICONINFORMATION);
}

// The bookmark file of a data folder with the old user folder replaced by the new one, line by
// line, in the escaped form and code page its addresses are stored in.
constexpr std::uintmax_t kBookmarkFileLimit = 16u * 1024 * 1024;
void RebaseBookmarkFile(const std::string& oldText, const std::string& newText,
                        const std::string& folder) {
  if (oldText.empty() || newText.empty()) return;
  const std::string path = folder + "\\BookMark.xml";
  const std::string native = win::NativePath(path);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(native, ec);
  std::string bytes;
  if (ec || size > kBookmarkFileLimit || !win::ReadFileBytes(native, bytes)) return;
  const UINT cp = GetBookmarkCodePage();
  const std::string from = win::ToCodePage(EscapeBookmarkUrl(oldText), cp);
  const std::string to = win::ToCodePage(EscapeBookmarkUrl(newText), cp);
  std::string out;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = win::Trim(std::string_view(bytes).substr(start, end - start), " \t\r\n");
    for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
      line.replace(at, from.size(), to);
    out += line + "\n";
    start = end + 1;
  }
  if (!win::WriteFileAtomic(native, out)) {
    MessageBox(nullptr, ("Can not write to " + path).c_str(), "Can not write file!", MB_OK);
  }
}

}  // namespace

// ---- The user folder moved (system parameters) ----

void CMainFrame::RebaseUserFolderFiles(const std::string& oldFolder, const std::string& newFolder) {
  CUserFolders* folders = GetUserFolders();
  if (oldFolder.empty() || newFolder.empty() || oldFolder == newFolder || !folders) return;
  const std::string data = folders->GetDataFolder();
  if (CSysParam* params = GetSysParam()) params->RelocateUserFolder(oldFolder, newFolder);
  CPageNoTable::RebaseFile(oldFolder, newFolder, data);
  RebaseBookmarkFile(oldFolder, newFolder, data);
  RebaseAutoPlayListFile(oldFolder, newFolder, data);
}

// ---- Small services ----

void CMainFrame::SetPageText(const std::string& key, const std::string& value) {
  char full[512];
  std::snprintf(full, sizeof full, "%d_%c_%s", m_nActivePageID, 's', key.c_str());
  m_mapPageText[full] = value;
}

void CMainFrame::SetPageText(int nKey, const std::string& value) {
  SetPageText(std::to_string(nKey), value);
}

BOOL CMainFrame::GetPageText(const std::string& key, std::string& value) const {
  char full[512];
  std::snprintf(full, sizeof full, "%d_%c_%s", m_nActivePageID, 's', key.c_str());
  auto it = m_mapPageText.find(full);
  value = it == m_mapPageText.end() ? std::string() : it->second;
  return it != m_mapPageText.end();
}

BOOL CMainFrame::GetPageText(int nKey, std::string& value) const {
  return GetPageText(std::to_string(nKey), value);
}

CWnd* CMainFrame::GetConnectionIcon() const {
  CXTPToolBar* easy = GetToolBarSlot(8);
  return easy && easy->GetSafeHwnd() ? easy->GetDlgItem(kConnectionIcon) : nullptr;
}

BOOL CMainFrame::IsActivePageLocked() {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  IPageSetModel* set = doc ? doc->GetPageSetModel() : nullptr;
  return set && set->GetFlag(IPageSetModel::kLock) ? TRUE : FALSE;
}

BOOL CMainFrame::IsLoggedIn() const { return g_pStockMgr && QOVIsLogin(); }

void CMainFrame::SetReportLogin(const std::string& account, const std::string& password) {
  m_strReportAccount = account;
  m_strReportPassword = password;
}

void CMainFrame::GetReportLogin(std::string& account, std::string& password) const {
  account = m_strReportAccount;
  password = m_strReportPassword;
}

void CMainFrame::GetDefaultQuickLink(int nIndex, std::string& link, std::string& name) const {
  // The quick links are group 1700 of the user's rights; an index past its end takes entry 0.
  link.clear();
  name.clear();
  CMenuRights* rights = GetMenuRights();
  CMenuModuleGroup group;
  if (!rights || !rights->GetGroup(kQuickLinkGroup, group) || group.entries.empty()) return;
  const CMenuModuleItem* entry = group.GetEntry(nIndex);
  if (!entry) entry = group.GetEntry(0);
  link = entry->link;
  name = entry->name;
}

BOOL CMainFrame::GetActivePageLink(std::string& link, std::string& title, std::string& error) {
  error = "Unknown";
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (!MDIGetActive() || !doc) return FALSE;
  const int kind = doc->GetDocKind();
  if (kind == URL_HTTP || kind == URL_OHTTP || kind == URL_OHTTPS || kind == URL_HTTP2) {
    error = win::LoadStringText(kWebPageErrorId);
    return FALSE;
  }
  if (kind == URL_PAGE && doc->IsUntitledPage()) {
    link.clear();
    title.clear();
    error = win::LoadStringText(kNoFileErrorId);
    return FALSE;
  }
  link = doc->GetUrl().GetText();
  if (link.empty()) {
    title.clear();
    return FALSE;
  }
  error.clear();
  title = doc->GetTitle();
  return TRUE;
}

// ---- Commands ----

void CMainFrame::OnColorScheme(int nScheme) {
  m_nColorSet = nScheme;
  if (m_pColorTable) {
    m_pColorTable->SetOverride(0);
    m_pColorTable->SetStyle(nScheme);
    m_pColorTable->SelectStyle(nScheme);
  }
  SendMessageToDescendants(QOM_COLOR_CHANGED, 0, 0);
  if (m_pInspectBar && m_pInspectBar->GetSafeHwnd())
    m_pInspectBar->PostMessage(QOM_COLOR_CHANGED, 0, 0);
  Invalidate();
}

void CMainFrame::OnMatchColorSet(int nSet) {
  m_nMatchColorSet = nSet;
  if (m_pColorTable && GetTabType(m_nActivePageID) == kTabHomePage) {
    m_pColorTable->SetOverrideStyle(nSet != 0 ? 1 : 0);
    m_pColorTable->SelectStyle(nSet != 0 ? 2 : 0);
  }
  SendMessageToDescendants(QOM_MATCH_COLORS, 0, 0);
}

void CMainFrame::OnCopyActivePage() {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  IPageSetModel* set = doc ? doc->GetPageSetModel() : nullptr;
  CqoDoc* copy = set && m_pPageTemplate ? m_pPageTemplate->OpenPageSetInActivePage(*set) : nullptr;
  if (!copy) {
    qoShowMessage(GetSafeHwnd(), frame_ids::kNewPageFailedId, MB_OK | MB_ICONEXCLAMATION);
    if (auto* active = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument())) active->UpdateTitle();
    return;
  }
  if (IPageSetModel* copied = copy->GetPageSetModel()) {
    copied->SetFlag(IPageSetModel::kSystem, 0);
    copied->SetFlag(IPageSetModel::kLock, 0);
  }
}

void CMainFrame::OnEscape() {
  auto* qoView = DYNAMIC_DOWNCAST(CqoView, GetActiveView());
  if (!qoView) {
    if (CMDIChildWnd* child = MDIGetActive())
      qoView = DYNAMIC_DOWNCAST(CqoView, child->GetActiveView());
  }
  if (qoView && qoView->GetPrintFlag()) {
    SendMessage(WM_COMMAND, kPreviewClose, 0);
    return;
  }
  auto* pageView = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd());
  const BOOL zoomed = pageView && pageView->IsSplitLocked();
  const BOOL toolActive = m_pToolMgr && m_pToolMgr->IsToolActive();
  if (zoomed && !toolActive) {
    if (CMDIChildWnd* child = MDIGetActive()) child->PostMessage(WM_COMMAND, kZoomPane, 0);
    return;
  }
  // A dialog bar first, then auto-play, then the view, then one page back.
  if (m_pInspectBar && m_pInspectBar->IsBarVisible()) {
    m_pInspectBar->ShowBar(FALSE);
    return;
  }
  if (m_pAlertInspectBar && m_pAlertInspectBar->IsBarVisible()) {
    HideExtraBar();
    return;
  }
  if (m_pNewsPopup && m_pNewsPopup->IsBarVisible()) {
    m_pNewsPopup->ShowBar(FALSE);
    return;
  }
  if (m_pNoticeBar && m_pNoticeBar->IsBarVisible()) {
    m_pNoticeBar->ShowBar(FALSE);
    return;
  }
  if (IsAutoPlaying()) {
    StopRotateTimer();
    return;
  }
  // A view that uses Escape itself (a chart ending its drawing tool) keeps the page.
  if (qoView && qoView->TakeEscape()) return;
  PostMessage(WM_COMMAND, kGoBack, 0);
}

void CMainFrame::InstallFrameCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommand(kSysParamDialog, [this] { OnSystemParameters(); });
  map.OnCommand(kInfoColors, [this] { OnColorColumns(FALSE); });
  map.OnCommand(kFieldColors, [this] { OnColorColumns(TRUE); });
  map.OnCommand(kRiseFallColors, [this] { OnRiseFallColors(); });
  map.OnCommand(ID_PANE_PIPE_TICK, [this] { SendCommandSymbolToCompanion(FALSE); });
  map.OnCommand(ID_PANE_PIPE_K, [this] { SendCommandSymbolToCompanion(TRUE); });
  map.OnCommand(kEditLists, [this] {
    CDialogNestGuard guard;
    if (!guard.CanProceed(this) || !g_pStockMgr) return;
    if (g_pStockMgr->DoSymbolListUI(GetSafeHwnd())) UpdateListControls(TRUE);
  });
  map.OnCommand(kTitleLists, [this] {
    CDialogNestGuard guard;
    if (guard.CanProceed(this) && g_pStockMgr) g_pStockMgr->DoTitleListUI(GetSafeHwnd());
  });
  // The page number list.
  map.OnCommand(kHtmlDialog, [this] {
    CDialogNestGuard guard;
    if (!guard.CanProceed(this)) return;
    CPageNoListDlg dialog(this);
    dialog.DoModal();
  });
  map.OnCommand(kCloudSync, [this] { RunGuarded(this, "the cloud synchronisation dialog"); });
  map.OnCommand(kCloudHistory, [this] {
    RunGuarded(this, "the cloud synchronisation history");
    if (g_pStockMgr && g_pStockMgr->GetSafeHwnd()) g_pStockMgr->SendMessage(QOM_HUB_REFRESH, 3, 39);
  });
  map.OnUpdate(kCloudHistory, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
  map.OnCommand(kAboutBox, [this] {
    if (::GetKeyState(VK_CONTROL) & 0x8000) {
      // With a Ctrl key: the menus from the rights document again.
      if (CMenuRights* rights = GetMenuRights()) rights->Reload();
      RebuildMenus();
      return;
    }
    CDialogNestGuard guard;
    if (!guard.CanProceed(this)) return;
    CAboutDlg dlg;
    dlg.DoModal();
  });

  // Forwarded to the frame manager, which also decides their state.
  for (UINT id : kFrameMgrCommands) {
    const BOOL guarded = id == 1911 || id == 1912;
    map.OnCommand(id, [this, id, guarded] {
      CFrameMgrHost* mgr = GetFrameMgrHost();
      if (!mgr || !mgr->GetSafeHwnd()) return;
      if (guarded) {
        CDialogNestGuard guard;
        if (!guard.CanProceed(this)) return;
        mgr->SendMessage(WM_COMMAND, id, 0);
      } else {
        mgr->SendMessage(WM_COMMAND, id, 0);
      }
    });
    map.OnUpdate(id, [id](CCmdUI* pCmdUI) {
      CFrameMgrHost* mgr = GetFrameMgrHost();
      // The tray's rules where it has one (登入 only while logged out).
      BOOL enable = TRUE, check = FALSE;
      if (mgr && mgr->GetTrayCommandState(id, &enable, &check)) {
        pCmdUI->Enable(enable);
        pCmdUI->SetCheck(check ? 1 : 0);
        return;
      }
      if (!mgr || !mgr->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr)) pCmdUI->Enable(TRUE);
    });
  }
  map.OnCommand(kLogoutForward, [] {
    if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, QOC_LOGOUT, 0);
  });
  map.OnUpdate(kLogoutForward,
               [](CCmdUI* pCmdUI) { pCmdUI->Enable(CMainFrame::IsUserLoggedIn()); });
  map.OnCommand(kFutPasswordForward, [] {
    if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, QOC_FUT_PASSWORD, 0);
  });
  auto autoUserRule = [](CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetLoginInfo()->m_nAutoPro != 2 && CMainFrame::IsUserLoggedIn());
  };
  map.OnUpdate(kFutPasswordForward, autoUserRule);
  map.OnCommandRange(kQovCallFirst, kQovCallLast,
                     [](UINT id) { QOVCall("", -1, static_cast<int>(id - 6406), ""); });
  map.OnUpdate(6414, [](CCmdUI* pCmdUI) { pCmdUI->Enable(CMainFrame::IsUserLoggedIn()); });
  map.OnUpdate(6416, [](CCmdUI* pCmdUI) { pCmdUI->Enable(CMainFrame::IsUserLoggedIn()); });
  map.OnUpdate(6415, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
  map.OnUpdate(6417, autoUserRule);
  map.OnCommand(kShowUpdates, [] { QOVCall("", -1, 21, ""); });
  map.OnUpdate(kShowUpdates, [](CCmdUI* pCmdUI) { pCmdUI->Enable(QOVIsLogin()); });
  map.OnCommand(frame_ids::kCompanionSetup, [this] {
    if (qoShowMessage(GetSafeHwnd(), kCompanionQuestionId,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
      QOVCall("", -1, 22, "");
  });
  map.OnUpdate(frame_ids::kCompanionSetup, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
  map.OnCommand(kProgramHelp, [] {
    if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, QOC_HELP, 0);
  });
  map.OnUpdate(kProgramHelp, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
  map.OnCommand(kOtherAccount, [] { GetMgrNX()->LoginOtherAccount(); });
  map.OnUpdate(kOtherAccount, [](CCmdUI* pCmdUI) { pCmdUI->Enable(CMainFrame::IsUserLoggedIn()); });
  map.OnCommand(frame_ids::kTradeLoginNothing, [] {});
  // The trading model's per-account login state comes with the trading model.
  map.OnUpdate(frame_ids::kTradeLoginNothing, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); });
  map.OnCommand(kNothing, [] {});

  map.OnCommandRange(kSchemeFirst, kSchemeLast,
                     [this](UINT id) { OnColorScheme(static_cast<int>(id - kSchemeFirst)); });
  map.OnUpdateRange(kSchemeFirst, kSchemeLast, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - kSchemeFirst) == m_nColorSet);
  });
  map.OnCommand(kMatchSet0, [this] { OnMatchColorSet(0); });
  map.OnCommand(kMatchSet1, [this] { OnMatchColorSet(1); });
  map.OnUpdate(kMatchSet0, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMatchColorSet == 0); });
  map.OnUpdate(kMatchSet1, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMatchColorSet == 1); });
  map.OnCommand(kCopyPage, [this] { OnCopyActivePage(); });
  map.OnUpdate(kCopyPage, [this](CCmdUI* pCmdUI) {
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
    const int kind = doc ? doc->GetDocKind() : URL_NONE;
    pCmdUI->Enable(doc && kind != URL_HTTP && kind != URL_MODULE && kind != URL_HTTP2 &&
                   doc->CanSave());
  });
  map.OnCommand(kResetSystemFiles, [] {
    if (!qoRcDoResetSysFileAll())
      QoLog().Write(QOLOG_ERROR, "CMainFrame: the system files could not all be reset");
  });
  map.OnUpdate(kResetSystemFiles, [this](CCmdUI* pCmdUI) {
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
    pCmdUI->Enable(doc && doc->IsSystemPage());
  });
  map.OnCommand(kEscape, [this] { OnEscape(); });
}

int CMainFrame::GetSalesMenuKind() const {
  char buffer[256] = {};
  if (!QOVGetUserExtraValue("", "SalesMenu", buffer, sizeof(buffer))) return m_nSalesMenuVersion;
  buffer[sizeof buffer - 1] = '\0';
  std::string value = buffer;
  if (const size_t gt = value.find('>'); gt != std::string::npos) value.erase(0, gt + 1);
  if (const size_t lt = value.find('<'); lt != std::string::npos) value.erase(lt);
  value = win::Trim(value);
  if (value == "0" || value == "1" || value == "2") return value[0] - '0';
  return m_nSalesMenuVersion;
}

void CMainFrame::GetReportPageList(std::vector<int>& pages) {
  pages.clear();
  std::vector<UINT> ids;
  if (CMenuRights* rights = GetMenuRights()) rights->CollectModuleIds(ids, GetChangePasswordGroup());
  for (UINT id : ids) pages.push_back(static_cast<int>(id));
}

void CMainFrame::ShowSymbolOnPage(int nPage, int nCommand, const std::string& text) {
  (void)nCommand;
  if (text.empty()) return;
  ActivatePage(nPage, TRUE, FALSE);
  ShowSymbol(text, FALSE);
}
