#pragma once
// The file downloader of the HTML views: fetches one address into one local file on a worker
// thread of its own, through the internet layer, and reports to a window with message 1448
// (wParam the report kind, lParam its value). The worker only posts; the window's thread owns
// everything else. A stopped worker is told to stop and waited for a while, never killed: what
// it shares lives on while it runs.

#include <memory>
#include <string>

#include "inet/WinInet.h"
#include "win/Types.h"

// To the report window (WM_USER + 424).
constexpr UINT QOM_DOWNLOAD_REPORT = 1448;
// The report kinds (wParam of 1448).
constexpr WPARAM kDownloadTotalSize = 2;  // lParam: the bytes expected
constexpr WPARAM kDownloadProgress = 3;   // lParam: the bytes received so far
constexpr WPARAM kDownloadFailed = 4;
constexpr WPARAM kDownloadFinished = 5;

class CFileDownloader {
 public:
  // How long Stop waits for the worker.
  static constexpr DWORD kStopWaitMs = 5000;

  CFileDownloader();
  // Stops a running worker.
  ~CFileDownloader();
  CFileDownloader(const CFileDownloader&) = delete;
  CFileDownloader& operator=(const CFileDownloader&) = delete;

  // False (nothing changed) when the address or the target path is empty.
  bool SetJob(const std::string& address, const std::string& targetPath, int nJobOption);
  void SetOption(int nOption) { m_nOption = nOption; }
  // Only a valid window is taken.
  void SetReportWnd(HWND hWnd);
  // The session the worker's requests go through (not owned; the caller opens and closes it).
  void SetInternet(HINTERNET hInternet) { m_hInternet = hInternet; }
  HINTERNET GetInternet() const { return m_hInternet; }

  // Starts the worker when the job is set and none runs. False otherwise.
  bool Start();
  // Sets the stop flag and waits up to kStopWaitMs for the worker; a worker that still runs is
  // left to end on its own (it posts nothing more).
  void Stop();
  bool IsRunning() const;

  const std::string& GetAddress() const { return m_strAddress; }
  const std::string& GetTargetPath() const { return m_strTarget; }
  int GetJobOption() const { return m_nJobOption; }
  int GetOption() const { return m_nOption; }
  HWND GetReportWnd() const { return m_hReportWnd; }

  struct Shared;  // what the worker shares with its owner

 private:
  std::string m_strAddress;
  std::string m_strTarget;
  int m_nJobOption = 0;
  int m_nOption = 0;
  HWND m_hReportWnd = nullptr;
  HINTERNET m_hInternet = nullptr;
  std::shared_ptr<Shared> m_pShared;  // of the current (or last) worker
};

// Where the HTML view keeps a download: the last '/'-separated part of the address (its query
// and fragment cut off) inside the folder. False when no plain file name remains or it would
// leave the folder.
bool MakeDownloadTargetPath(const std::string& folder, const std::string& address,
                            std::string& out);
