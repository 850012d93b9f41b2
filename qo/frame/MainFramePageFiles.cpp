// The main frame's page file dialogs: open a page file, save a page, save a layout, add and
// organise favourites, the page list, new pages, exports and the common pages.

#include <string>
#include <vector>

#include "qo/base/AppHost.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/qoDoc.h"
#include "qo/frame/MainFrame.h"
#include "qo/pane/CommonPageDlg.h"
#include "qo/pane/ExportPageDlg.h"
#include "qo/pane/NewPageDlg.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/pane/PageListDlg.h"
#include "qo/session/Entitlements.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoModal.h"

namespace {

constexpr UINT kNewPageFileCommand = 6001;
constexpr UINT kExportDoneMessage = 47402;
constexpr UINT kExportFailedMessage = 47403;
constexpr UINT kOpenPageFileDlgCommand = 6002;

}  // namespace

BOOL CMainFrame::RunSavePageDialog(std::string& path, BOOL& bSystem) {
  CSavePageDlg dlg(this, path);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;
  path = dlg.GetPath();
  bSystem = dlg.IsSystemPage();
  return !path.empty();
}

BOOL CMainFrame::RunLayoutFileDialog(std::string& path) {
  CSaveLayoutDlg dlg(this);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;
  path = dlg.GetPath();
  return !path.empty();
}

BOOL CMainFrame::RunAddFavoriteDialog(std::string& path) {
  CAddFavoriteDlg dlg(path, this);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;
  path = dlg.GetPath();
  return !path.empty();
}

void CMainFrame::RunOrganizeFavoriteDialog() {
  COrganizeFavoriteDlg dlg(this);
  qoDoModal(&dlg, 0, 1, 0);
}

void CMainFrame::RunPageListDialog() {
  CPageListDlg dlg(this);
  qoDoModal(&dlg, 0, 1, 0);
}

void CMainFrame::OnOpenPageFile() {
  if (!IsPageCommandAllowed(kOpenPageFileDlgCommand, this, GetFrameMgrHost())) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  COpenPageDlg dlg(this, FALSE);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK || dlg.GetPath().empty()) return;
  if (!OpenDocument(dlg.GetPath(), 0)) return;
  HideExtraBar();
  RecalcLayout();
}

void CMainFrame::OnNewPage() {
  if (!IsPageCommandAllowed(kNewPageFileCommand, this, GetFrameMgrHost())) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  // A built-in kind closes the dialog as cancelled and comes back as the wizard's message.
  CNewPageDlg dlg(this);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK || dlg.GetResult().empty()) return;
  // A layout of the system source is named to the page as a system layout.
  if (NewPageDocument(dlg.GetResult(), CNewPageDlg::GetSource() == 2 && !dlg.IsBlankPage()))
    RecalcLayout();
}

void CMainFrame::OnExportPages() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CExportPageDlg dlg(this, m_strLastExportFolder);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return;
  std::vector<std::string> files = dlg.GetSelectedPaths();
  ExpandExportFolders(files);
  const BOOL ok = ExportPagePackage(dlg.GetTargetPath(), files);
  qoShowMessage(GetSafeHwnd(), ok ? kExportDoneMessage : kExportFailedMessage,
                MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  m_strLastExportFolder = dlg.GetExportFolder();
}

void CMainFrame::OnExportLists() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CExportSymbolListDlg dlg(this, std::string());
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return;
  const BOOL ok = ExportListPackage(dlg.GetExportFolder(), dlg.GetFileName(), dlg.GetSelectedIDs());
  qoShowMessage(GetSafeHwnd(), ok ? kExportDoneMessage : kExportFailedMessage,
                MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void CMainFrame::OnEditCommonPages() {
  std::vector<std::string> urls(m_arrCommonUrl, m_arrCommonUrl + kCommonPageCount);
  std::vector<std::string> names(m_arrCommonName, m_arrCommonName + kCommonPageCount);
  CCommonPageDlg dlg(urls, names, this);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return;
  for (int i = 0; i < kCommonPageCount; ++i) {
    m_arrCommonUrl[i].clear();
    m_arrCommonName[i].clear();
  }
  const std::vector<std::string>& newNames = dlg.GetResultNames();
  const std::vector<std::string>& newUrls = dlg.GetUrls();
  for (size_t i = 0; i < newNames.size() && i < static_cast<size_t>(kCommonPageCount); ++i) {
    m_arrCommonName[i] = newNames[i];
    m_arrCommonUrl[i] = i < newUrls.size() ? newUrls[i] : std::string();
  }
  SaveCommonPages();
}
