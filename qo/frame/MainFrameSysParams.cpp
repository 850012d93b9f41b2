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
#include "qo/tick/RiseFallColorDlg.h"
#include "qoTitle/QOTitleMgr.h"
#include "qo/base/StockMgrLink.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/SessionHost.h"
#include "qoCommon/QoModal.h"

namespace {

// The system-parameter and colour dialogs reach the frame and the shared managers through this
// adapter, which lives on the stack for one command and must not be used after it. The frame's
// handlers pass a nesting guard first, then hand the site to the command or run the rise and fall
// dialog themselves. New colours go into the colour table of each main frame the manager lists,
// followed by a message to the child windows and a repaint. The rise and fall pair is also stored
// as text, which LoadRiseFallColors reads back.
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
    // An empty name means no change, so either face can be set without touching the other.
    if (!textFace.empty()) fonts->SetTextFace(textFace);
    if (!digitFace.empty()) fonts->SetDigitFace(digitFace);
  }
  int GetHotkey(int nIndex) override {
    CFrameMgrHost* mgr = GetFrameMgrHost();
    return mgr ? mgr->GetHotkey(nIndex) : 0;
  }
  void SetMiniModeHotkey(int nIndex, int nKey) override {
    // The cast gives null both when there is no manager and when the manager does not take hotkey
    // changes; in either case the key is dropped silently.
    if (auto* sink = dynamic_cast<IHotkeySink*>(GetFrameMgrHost())) sink->ChangeHotkey(nIndex, nKey);
  }
  BOOL ChoosePageFile(CWnd* pOwner, std::string& path) override {
    COpenPageDlg dlg(pOwner, FALSE);
    // Cancelling and confirming without a path both return FALSE and leave the caller's path as it
    // was.
    if (qoDoModal(&dlg, 0, 1, 0) != IDOK || dlg.GetPath().empty()) return FALSE;
    path = dlg.GetPath();
    return TRUE;
  }
  BOOL HasMainFrame() override { return TRUE; }
  BOOL GetDefaultHomePage(int nIndex, std::string& title, std::string& link) override {
    // The frame takes the link before the title, the reverse of this method's own order. Success
    // depends on the link alone, so a title without a link returns FALSE.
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
    // The change reaches all listed main frames, not just the one that opened the dialog. Without
    // a manager the count is 0 and nothing is applied.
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
      // Sent once the scheme holds the new list, so a child window that asks it while handling the
      // message gets the new colours. The message goes to the descendants only; Invalidate covers
      // the frame's own window.
      host->SendMessageToDescendants(QOM_COLOR_CHANGED, 0, 0);
      host->Invalidate();
    }
  }

 private:
  CMainFrame& m_frame;
};

}  // namespace

void CMainFrame::OnSystemParameters() {
  // The guard stays in scope until the method returns, so it spans the whole run of the dialog.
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

namespace {
constexpr int kRiseFallPaletteSize = 64;
// These names are shared by SaveRiseFallColors and LoadRiseFallColors; changing one abandons the
// value users have stored under it.
constexpr const char* kRiseColorKey = "RiseColor";
constexpr const char* kFallColorKey = "FallColor";
}  // namespace

void CMainFrame::OnRiseFallColors() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CColorScheme* scheme = GetColorTable();
  CRiseFallColorDlg dlg(this);
  // The quote fields with their three colour values of the scheme's field list (-1 where the
  // list does not fit the fields).
  std::vector<CRiseFallColorDlg::FieldRecord> fields;
  if (IStockMgrLink* hub = GetStockMgrLink())
    if (CQOTitleMgr* titles = hub->GetTitleMgr()) {
      const std::vector<int>& table = titles->GetFieldTable();
      const std::vector<UINT> empty;
      const std::vector<UINT>& values = scheme ? scheme->GetFieldColorList() : empty;
      // Ten fields need exactly 30 values, and the field at index 2 takes values 6 to 8. With any
      // other size all records get -1, because the rows could no longer be matched to the fields
      // and the index could run past the end.
      const bool fits = values.size() == 3 * table.size();
      for (size_t i = 0; i < table.size(); ++i) {
        CRiseFallColorDlg::FieldRecord record;
        char name[260] = {};
        // A field whose name is not found still gets a record, so the records stay in step with
        // the field table.
        if (titles->GetFieldName(table[i], name)) record.name = name;
        for (size_t c = 0; c < 3; ++c)
          record.values[c] = fits ? static_cast<int>(values[3 * i + c]) : -1;
        fields.push_back(record);
      }
    }
  // Passed only once the vector is complete, since adding another record could move the elements
  // and invalidate the pointer.
  dlg.SetFieldRecords(static_cast<int>(fields.size()), fields.data());
  for (int j = 0; j < 3; ++j) {
    // Cleared for each of the three tables, so without a scheme the dialog gets zeros and not
    // leftovers.
    COLORREF colors[kRiseFallPaletteSize] = {};
    if (scheme) scheme->LoadSelectSymbolColors(kRiseFallPaletteSize, colors, j);
    dlg.SetColorTable(j, kRiseFallPaletteSize, colors, j == 0 ? 16777215 : 0);
  }
  // The pair kept before shows in the two boxes.
  if (scheme && scheme->GetCustomColor1() != CColorScheme::kNoCustomColor &&
      scheme->GetCustomColor2() != CColorScheme::kNoCustomColor)
    dlg.SetCustomColors(CRiseFallColorDlg::ColorToText(scheme->GetCustomColor1()),
                        CRiseFallColorDlg::ColorToText(scheme->GetCustomColor2()));
  // Nothing in the schemes or the registry has been changed up to here, so cancelling needs no
  // undoing.
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return;

  std::string rise, fall;
  dlg.GetColors(&rise, &fall);
  const COLORREF crRise = CRiseFallColorDlg::TextToColor(rise);
  const COLORREF crFall = CRiseFallColorDlg::TextToColor(fall);
  // Every main frame paints with the pair and keeps it for its next start.
  CFrameMgrHost* mgr = GetFrameMgrHost();
  const int frames = mgr ? mgr->GetMainFrameCount() : 0;
  std::vector<CMainFrameHost*> hosts;
  for (int i = 0; i < frames; ++i)
    if (CMainFrameHost* host = mgr->GetMainFrameHost(i)) hosts.push_back(host);
  // When the manager is absent or lists no frame, this frame still takes the colours.
  if (hosts.empty()) hosts.push_back(this);
  for (CMainFrameHost* host : hosts) {
    if (CColorScheme* table = host->GetColorTable()) {
      table->SetCustomColor1(crRise);
      table->SetCustomColor2(crFall);
    }
    // Storing needs CMainFrame's own registry settings, so a host of another type is recoloured
    // but keeps nothing. The dialog's texts are stored, not the converted values.
    if (auto* frame = dynamic_cast<CMainFrame*>(host)) frame->SaveRiseFallColors(rise, fall);
    host->SendMessageToDescendants(QOM_COLOR_CHANGED, 0, 0);
    host->Invalidate();
  }
}

void CMainFrame::SaveRiseFallColors(const std::string& rise, const std::string& fall) {
  // The group is the one in force at this moment; with saving per account on, each user therefore
  // has a separate pair.
  const std::string group = GetSettingGroup();
  m_regConfig.SaveString(group, kRiseColorKey, rise);
  m_regConfig.SaveString(group, kFallColorKey, fall);
}

void CMainFrame::LoadRiseFallColors() {
  // LoadSettings calls this right after selecting the style; without a colour table there is
  // nothing to set.
  if (!m_pColorTable) return;
  const std::string group = GetSettingGroup();
  const std::string rise = m_regConfig.LoadString(group, kRiseColorKey, "");
  const std::string fall = m_regConfig.LoadString(group, kFallColorKey, "");
  const COLORREF crRise = CRiseFallColorDlg::TextToColor(rise);
  const COLORREF crFall = CRiseFallColorDlg::TextToColor(fall);
  // A pair kept by an older run that cannot be read leaves the style's own colours.
  if (crRise == CRiseFallColorDlg::kBadColor || crFall == CRiseFallColorDlg::kBadColor) return;
  // Set only after both texts have been converted, so one unreadable text rejects the whole pair
  // and never leaves a stored rise colour beside the style's own fall colour.
  m_pColorTable->SetCustomColor1(crRise);
  m_pColorTable->SetCustomColor2(crFall);
}
