#include "qo/document/DownloadDlg.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "qo/base/AppLog.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;

}  // namespace

CDownloadDlg::CDownloadDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(kDialogStyle, 220, 62, "下載");
}

CDownloadDlg::~CDownloadDlg() {
  m_downloader.Stop();
  CloseInternet();
}

void CDownloadDlg::SetJob(const std::string& address, const std::string& targetPath) {
  m_strAddress = address;
  m_strTarget = targetPath;
}

BOOL CDownloadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_status.Create("下載中", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 213, 19), this, kStatusId);
  m_progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, rc(7, 22, 213, 34), this, kProgressId);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     rc(85, 40, 135, 54), this, IDCANCEL);
  m_nTotal = 0;
  m_progress.SetRange(0, 100);
  StartDownload(m_strAddress, m_strTarget);
  return TRUE;
}

void CDownloadDlg::StartDownload(const std::string& address, const std::string& targetPath) {
  if (address.empty() || targetPath.empty()) return;
  m_downloader.SetJob(address, targetPath, 1);
  m_downloader.SetOption(0);
  if (GetSafeHwnd()) m_downloader.SetReportWnd(GetSafeHwnd());
  if (!m_hInternet)
    m_hInternet = InternetOpen(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                               INTERNET_FLAG_NO_CACHE_WRITE);
  m_downloader.SetInternet(m_hInternet);
  if (m_downloader.IsRunning()) return;
  m_downloader.Start();
}

BOOL CDownloadDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_DOWNLOAD_REPORT) {
    OnDownloadReport(wParam, lParam);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

BOOL CDownloadDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (static_cast<int>(wParam) == kProgressId) {
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDownloadDlg::OnDownloadReport(WPARAM kind, LPARAM value) {
  switch (kind) {
    case kDownloadTotalSize:
      m_nTotal = static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
      ShowPercent(0);
      break;
    case kDownloadProgress:
      ShowPercent(value);
      break;
    case kDownloadFailed:
      m_status.SetWindowText(win::LoadStringText(kFailedText).c_str());
      PostMessage(WM_COMMAND, IDCANCEL, 0);
      break;
    case kDownloadFinished:
      m_status.SetWindowText(win::LoadStringText(kFinishedText).c_str());
      // A finished download can no longer be cancelled.
      m_btnCancel.EnableWindow(FALSE);
      PostMessage(WM_COMMAND, IDOK, 0);
      break;
    default:
      break;
  }
}

int CDownloadDlg::PercentOf(long long received, long long total) {
  if (total <= 0 || received <= 0) return 0;
  const double percent = static_cast<double>(received) * 100.0 / static_cast<double>(total);
  return std::min(100, static_cast<int>(percent));
}

std::string CDownloadDlg::StatusWithPercent(const std::string& current, int percent) {
  const size_t colon = current.find(':');
  const std::string label =
      colon != std::string::npos && colon > 0 ? current.substr(0, colon) : current;
  char number[32];
  std::snprintf(number, sizeof number, ": %d%s", percent, "%");
  return label + number;
}

void CDownloadDlg::ShowPercent(long long received) {
  if (!m_progress.GetSafeHwnd()) return;
  const int percent = PercentOf(received, m_nTotal);
  m_progress.SetPos(percent);
  std::string text;
  m_status.GetWindowText(text);
  m_status.SetWindowText(StatusWithPercent(text, percent).c_str());
}

void CDownloadDlg::OnOK() {
  if (!m_strTarget.empty())
    QoLog().Write(QOLOG_INFO,
                  "CDownloadDlg::OnOK: starting a downloaded program is not available: %s",
                  m_strTarget.c_str());
  CDialog::OnOK();
}

void CDownloadDlg::OnCancel() {
  if (m_downloader.IsRunning()) {
    m_downloader.Stop();
    CloseInternet();
  }
  CDialog::OnCancel();
}

void CDownloadDlg::OnDestroy() {
  m_downloader.Stop();
  CDialog::OnDestroy();
}

void CDownloadDlg::CloseInternet() {
  if (!m_hInternet) return;
  InternetCloseHandle(m_hInternet);
  m_hInternet = nullptr;
  m_downloader.SetInternet(nullptr);
}
