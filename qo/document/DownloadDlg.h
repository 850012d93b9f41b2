#pragma once
// The modal dialog of a file download of an HTML view: it drives the view's file downloader,
// shows the progress as a bar and a percentage, and ends with IDOK when the file arrived, with
// IDCANCEL when it failed or the user cancelled. A downloaded program is never started: there is
// no trusted way to vet and run one here, so OnOK only says so. One object per HTML view, reused
// for every download. UI thread.

#include <string>

#include "inet/WinInet.h"
#include "qo/document/FileDownloader.h"
#include "win/Dialog.h"

class CDownloadDlg : public CDialog {
 public:
  static constexpr UINT IDD = 361;
  static constexpr int kProgressId = 1310;
  static constexpr int kStatusId = 1151;
  static constexpr UINT kFailedText = 36073;
  static constexpr UINT kFinishedText = 36074;

  explicit CDownloadDlg(CWnd* pParent = nullptr);
  ~CDownloadDlg() override;

  void SetJob(const std::string& address, const std::string& targetPath);
  // Hands the job to the downloader and starts its worker; nothing when a text is empty.
  void StartDownload(const std::string& address, const std::string& targetPath);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The percentage the bar shows for a report (0 while the total is unknown).
  static int PercentOf(long long received, long long total);
  // The status text after a report: the label before the first ':' (when one stands after the
  // first character; else the whole text) with ": <percent>%".
  static std::string StatusWithPercent(const std::string& current, int percent);

  const std::string& GetAddress() const { return m_strAddress; }
  const std::string& GetTargetPath() const { return m_strTarget; }
  int GetTotalSize() const { return m_nTotal; }
  CFileDownloader& GetDownloader() { return m_downloader; }
  CProgressCtrl& GetProgress() { return m_progress; }
  HINTERNET GetInternet() const { return m_hInternet; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  void OnDownloadReport(WPARAM kind, LPARAM value);
  void ShowPercent(long long received);
  void CloseInternet();

  CProgressCtrl m_progress;
  CFileDownloader m_downloader;
  HINTERNET m_hInternet = nullptr;
  std::string m_strAddress;
  std::string m_strTarget;
  int m_nTotal = 0;
  CStatic m_status;
  CButton m_btnCancel;
};
