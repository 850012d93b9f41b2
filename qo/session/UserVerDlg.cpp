#include "qo/session/UserVerDlg.h"

#include <cctype>
#include <cstdio>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/Profile.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kProgramColumn = 37107;
constexpr UINT kVersionColumn = 37105;
constexpr UINT kAddressColumn = 37108;
constexpr UINT kUpdatesFound = 37033;
constexpr UINT kNoUpdates = 37034;
constexpr UINT kDownloadCaption = 37039;
constexpr UINT kInstallCaption = 37042;
// What cannot be done on this system, with what it was.
constexpr UINT kNotAvailableText = 37480;
constexpr UINT kNoCompanionAddress = 38898;
constexpr UINT kCompanionDownloading = 38897;
constexpr int kDownloadedState = 2;
constexpr DWORD kVerButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr const char kSetupStatusFile[] = "\\SetupStatus.ini";
constexpr const char kSetupSection[] = "VexaUS_Setup";
constexpr const char kSetupKey[] = "Progress";

std::string VerNotAvailable(const std::string& what) {
  return FormatResourceText(kNotAvailableText, what);
}

}  // namespace

// ---- The updates page ----

CUserVerDlg::CUserVerDlg(CInstalledProgramTable* pTable, IInstallerStarter* pStarter, CWnd* pParent)
    : CUserForm(IDD, pParent), m_pTable(pTable), m_pStarter(pStarter) {}

std::string CUserVerDlg::PercentText(unsigned received, unsigned total) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f%%",
                static_cast<double>(received) * 100.0 / static_cast<double>(total ? total : 1));
  return text;
}

std::string CUserVerDlg::StampText(const std::string& stamp) {
  CTime time;
  if (!ParseCompactTime(stamp, time)) return std::string();
  return time.Format("%Y/%m/%d %H:%M:%S");
}

BOOL CUserVerDlg::OnInitDialog() {
  CUserForm::OnInitDialog();
  CRect r = DlgRect(4, 4, 276, 70);
  m_list.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, r, this,
                kList);
  Anchor(m_list, r, 0, 0, 1, 1);
  // The detail fields: label, then value.
  const struct {
    const char* label;
    UINT id;
  } details[] = {{"位址", kAddressText}, {"程式", kProductText},    {"時間", kTimeText},
                 {"進度", kPercentText}, {"已下載", kReceivedText}, {"大小", kTotalText}};
  int y = 74;
  for (size_t i = 0; i < std::size(details); ++i, y += 11) {
    m_labels[i].Create(details[i].label, WS_CHILD | WS_VISIBLE | SS_LEFT, DlgRect(4, y, 40, y + 10),
                       this, 0xFFFF);
    Anchor(m_labels[i], DlgRect(4, y, 40, y + 10), 0, 1, 0, 0);
    r = DlgRect(42, y, 276, y + 10);
    m_fields[i].Create("", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, r, this, details[i].id);
    Anchor(m_fields[i], r, 0, 1, 1, 0);
  }
  r = DlgRect(4, 141, 150, 151);
  m_progress.Create(WS_CHILD | WS_VISIBLE, r, this, kProgress);
  Anchor(m_progress, r, 0, 1, 1, 0);
  r = DlgRect(154, 139, 194, 153);
  m_btnDownload.Create(win::LoadStringText(kDownloadCaption).c_str(), kVerButtonStyle, r, this,
                       kDownloadButton);
  Anchor(m_btnDownload, r, 1, 1, 0, 0);
  r = DlgRect(196, 139, 236, 153);
  m_btnCheck.Create("檢查", kVerButtonStyle, r, this, kVersionCheckButton);
  Anchor(m_btnCheck, r, 1, 1, 0, 0);
  r = DlgRect(238, 139, 276, 153);
  m_btnCancel.Create("取消", kVerButtonStyle | WS_DISABLED, r, this, kCancelButton);
  Anchor(m_btnCancel, r, 1, 1, 0, 0);
  StartAnchors();
  const UINT columns[] = {kProgramColumn, kVersionColumn, kAddressColumn};
  const int widths[] = {100, 90, 224};
  for (int i = 0; i < 3; ++i)
    m_list.InsertColumn(i, win::LoadStringText(columns[i]).c_str(), LVCFMT_LEFT, widths[i]);
  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB | LVS_EX_INFOTIP);
  m_list.AttachHeader(FALSE);
  FillList();
  return TRUE;
}

void CUserVerDlg::FillList() {
  m_list.DeleteAllItems();
  if (m_pTable) {
    for (CInstalledProgram* entry : m_pTable->GetEntries()) {
      if (entry->m_nShow <= 0 || entry->m_update.strPath.empty()) continue;
      const int row = m_list.InsertItem(m_list.GetItemCount(), entry->m_strName.c_str());
      m_list.SetItemText(
          row, 1, (entry->m_update.strVersion + " ( " + entry->m_update.strNote + " )").c_str());
      m_list.SetItemText(row, 2, entry->m_update.strPath.c_str());
      m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(entry));
    }
  }
  if (m_list.GetItemCount() == 0) {
    EnableDetails(FALSE);
    return;
  }
  if (m_list.GetNextItem(-1, LVNI_SELECTED) < 0)
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ShowSelection();
}

CUpdateRecord* CUserVerDlg::SelectedRecord() const {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  auto* entry = row >= 0 ? reinterpret_cast<CInstalledProgram*>(m_list.GetItemData(row)) : nullptr;
  return entry ? &entry->m_update : nullptr;
}

void CUserVerDlg::EnableDetails(BOOL bEnable) {
  for (CStatic& field : m_fields) {
    if (!field.GetSafeHwnd()) continue;
    field.EnableWindow(bEnable);
    if (!bEnable) field.SetWindowText("");
  }
  if (!bEnable && m_btnCancel.GetSafeHwnd()) m_btnCancel.EnableWindow(FALSE);
}

void CUserVerDlg::ShowSelection() {
  const CUpdateRecord* record = SelectedRecord();
  EnableDetails(record != nullptr);
  if (!record) return;
  SetDlgItemText(kProductText,
                 (record->strProduct + " " + record->strVersion + " " + record->strNote).c_str());
  SetDlgItemText(kAddressText, record->strPath.c_str());
  SetDlgItemText(kTimeText, StampText(record->strVersion).c_str());
  SetDlgItemText(kTotalText, std::to_string(record->nTotal).c_str());
  SetDlgItemText(kReceivedText, std::to_string(record->nReceived).c_str());
  SetDlgItemText(kPercentText, PercentText(record->nReceived, record->nTotal).c_str());
  m_progress.SetRange32(0, static_cast<int>(record->nTotal));
  m_progress.SetPos(static_cast<int>(record->nReceived));
  m_btnDownload.SetWindowText(
      win::LoadStringText(record->nState == kDownloadedState ? kInstallCaption : kDownloadCaption)
          .c_str());
}

void CUserVerDlg::DownloadOrInstall() {
  m_btnDownload.EnableWindow(FALSE);
  CUpdateRecord* record = SelectedRecord();
  if (!record) {
    m_btnDownload.EnableWindow(TRUE);
    return;
  }
  if (record->nState == kDownloadedState) {
    // The installer is a Windows program: the frame manager reports it cannot start it.
    if (!m_pStarter || !m_pStarter->RunDownloadedInstaller(record->strPath, TRUE, this)) {
      record->Reset();
      FillList();
    }
    m_btnDownload.EnableWindow(TRUE);
    return;
  }
  // Installers are not fetched: only what the login service reports is shown.
  QoLog().Write(QOLOG_INFO, "CUserVerDlg: the download of %s is not available",
                record->strProduct.c_str());
  ShowFrameMessage(VerNotAvailable(record->strPath).c_str(), this, MB_OK | MB_ICONINFORMATION);
  m_btnDownload.EnableWindow(TRUE);
}

void CUserVerDlg::VersionCheck() {
  CMgrQov* qov = GetMgrQov();
  if (!qov) return;
  m_bCheckAsked = TRUE;
  if (!qov->RequestVersionCheck()) m_bCheckAsked = FALSE;
}

void CUserVerDlg::OnVersionCheckDone(LPARAM lParam) {
  FillList();
  // Said only after a check the user asked for, and one message at a time.
  if (!m_bCheckAsked || !IsWindowVisible() || m_bShowingMessage) return;
  m_bCheckAsked = FALSE;
  m_bShowingMessage = TRUE;
  ShowFrameMessage(win::LoadStringText(lParam ? kUpdatesFound : kNoUpdates).c_str(), this, MB_OK);
  m_bShowingMessage = FALSE;
}

BOOL CUserVerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kDownloadButton:
      DownloadOrInstall();
      return TRUE;
    case kVersionCheckButton:
      VersionCheck();
      return TRUE;
    case kCancelButton:
      // Nothing runs that could be cancelled.
      m_btnCancel.EnableWindow(FALSE);
      m_btnDownload.EnableWindow(TRUE);
      return TRUE;
    default:
      break;
  }
  return CUserForm::OnCommand(wParam, lParam);
}

BOOL CUserVerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
  if (nm && nm->hdr.idFrom == kList && nm->hdr.code == LVN_ITEMCHANGED) {
    ShowSelection();
    *pResult = 0;
    return TRUE;
  }
  return CUserForm::OnNotify(wParam, lParam, pResult);
}

BOOL CUserVerDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_APP_NOTIFY && wParam == kUserNoticeVersionCheck) {
    OnVersionCheckDone(lParam);
    *pResult = 0;
    return TRUE;
  }
  return CUserForm::OnMessage(message, wParam, lParam, pResult);
}

// ---- The companion setup ----

CSetupProgressDlg::CSetupProgressDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, 200, 60, "安裝伴隨程式");
}

std::string CSetupProgressDlg::ReadProgress() {
  char value[64] = {};
  ::GetPrivateProfileString(kSetupSection, kSetupKey, "NoFile", value, sizeof value,
                            (GetModuleFolder() + kSetupStatusFile).c_str());
  return value;
}

void CSetupProgressDlg::WriteProgress(const std::string& value) {
  ::WritePrivateProfileString(kSetupSection, kSetupKey, value.c_str(),
                              (GetModuleFolder() + kSetupStatusFile).c_str());
}

BOOL CSetupProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_text.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 193, 17), this, kPercentText);
  m_progress.Create(WS_CHILD | WS_VISIBLE, rc(7, 21, 193, 31), this, 6656);
  m_btnCancel.Create(win::kCancelText, kVerButtonStyle | WS_DISABLED, rc(143, 39, 193, 53), this,
                     kCancelCommand);
  return TRUE;
}

void CSetupProgressDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (bShow) Start();
}

void CSetupProgressDlg::Start() {
  // The address is a setting of the active trading service.
  m_strAddress.clear();
  if (const CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID()))
    setting->GetActionValue(TRADESVC_ACTION_US_DOWNLOAD, m_strAddress);
  if (m_strAddress.empty()) {
    // Closed once the showing is done.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    ShowFrameMessage(win::LoadStringText(kNoCompanionAddress).c_str(), nullptr,
                     MB_OK | MB_ICONSTOP);
  }
}

BOOL CSetupProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kStartCommand: {
      const std::string progress = ReadProgress();
      if (win::LowerAscii(progress) == "download") {
        EndDialog(IDCANCEL);
        ShowFrameMessage(win::LoadStringText(kCompanionDownloading).c_str(), nullptr, MB_OK);
      } else if (win::LowerAscii(progress) != "setup" && !m_strAddress.empty()) {
        // The companion program has no form here: it is neither fetched nor installed.
        EndDialog(IDCANCEL);
        ShowFrameMessage(VerNotAvailable(m_strAddress).c_str(), nullptr, MB_OK);
      }
      return TRUE;
    }
    case kCancelCommand:
      EndDialog(IDCANCEL);
      WriteProgress("NoFile");
      return TRUE;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}
