// The main frame's system-parameter and colour commands (6418 to 6420): the dialogs of
// qo/services, given what they need of the frame, the font cache, the page chooser and the
// recent symbols through ISysParamDlgSite.

#include "miniVexaApp/MiniVexa.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/frame/MainFrame.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/services/SysParamCommands.h"
#include "qo/services/SysParamDlgSite.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/SessionHost.h"
#include "qoCommon/QoModal.h"

namespace {

class CMainFrameSysParamSite : public ISysParamDlgSite {
 public:
  explicit CMainFrameSysParamSite(CMainFrame& frame) : m_frame(frame) {}

  std::vector<std::string> GetFontFaces() override {
    std::vector<std::string> faces;
    if (CFontMgr2* fonts = GetFontMgr2())
      for (const auto& [key, face] : fonts->GetInstalledFaces()) faces.push_back(face);
    return faces;
  }
  void SetCacheFaces(const std::string& textFace, const std::string& digitFace) override {
    CFontMgr2* fonts = GetFontMgr2();
    if (!fonts) return;
    if (!textFace.empty()) fonts->SetTextFace(textFace);
    if (!digitFace.empty()) fonts->SetDigitFace(digitFace);
  }
  int GetHotkey(int nIndex) override {
    CFrameMgrHost* mgr = GetFrameMgrHost();
    return mgr ? mgr->GetHotkey(nIndex) : 0;
  }
  void SetMiniModeHotkey(int nIndex, int nKey) override {
    if (auto* sink = dynamic_cast<IHotkeySink*>(GetFrameMgrHost())) sink->ChangeHotkey(nIndex, nKey);
  }
  BOOL ChoosePageFile(CWnd* pOwner, std::string& path) override {
    COpenPageDlg dlg(pOwner, FALSE);
    if (qoDoModal(&dlg, 0, 1, 0) != IDOK || dlg.GetPath().empty()) return FALSE;
    path = dlg.GetPath();
    return TRUE;
  }
  BOOL HasMainFrame() override { return TRUE; }
  BOOL GetDefaultHomePage(int nIndex, std::string& title, std::string& link) override {
    m_frame.GetDefaultQuickLink(nIndex, link, title);
    return !link.empty();
  }
  BOOL GetActivePageLink(std::string& link, std::string& title, std::string& error) override {
    return m_frame.GetActivePageLink(link, title, error);
  }
  void MoveUserFolder(BOOL bByAccount) override {
    // The login picks the folder of the account (or the shared one) when it runs next.
    QoLog().Write(QOLOG_INFO,
                  "CMainFrame: settings per account %s from the next login; moving the folder "
                  "now is not available",
                  bByAccount ? "on" : "off");
  }
  void ClearRecentSymbols() override {
    if (CRecentSymbols* recent = GetRecentSymbols()) recent->Clear();
  }
  void OpenHelp() override {
    if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, QOC_HELP, 0);
  }
  IColorScheme* GetColorScheme() override { return m_frame.GetColorTable(); }
  CQoAlertMgr* GetAlertManager() override { return GetAlertMgr(); }
  void ApplyColors(BOOL bFields, const std::vector<int>& values) override {
    // The schemes' readers take three values a row, without the list text's leading count.
    const std::vector<UINT> list(values.begin(), values.end());
    CFrameMgrHost* mgr = GetFrameMgrHost();
    const int frames = mgr ? mgr->GetMainFrameCount() : 0;
    for (int i = 0; i < frames; ++i) {
      CMainFrameHost* host = mgr->GetMainFrameHost(i);
      CColorScheme* scheme = host ? host->GetColorTable() : nullptr;
      if (!scheme) continue;
      if (bFields)
        scheme->SetFieldColorList(list);
      else
        scheme->SetSymbolColorList(list);
      host->SendMessageToDescendants(QOM_COLOR_CHANGED, 0, 0);
      host->Invalidate();
    }
  }

 private:
  CMainFrame& m_frame;
};

}  // namespace

void CMainFrame::OnSystemParameters() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CMainFrameSysParamSite site(*this);
  RunSysParamCommand(site, this);
}

void CMainFrame::OnColorColumns(BOOL bFields) {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CMainFrameSysParamSite site(*this);
  RunColorCommand(site, this, bFields);
}
