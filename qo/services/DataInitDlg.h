#pragma once
// The data initialisation window (template 389): after the data-service login of a session
// whose data was not refreshed yet, the login dialog runs it modally. Its worker refreshes the
// setting data, every exchange's symbol data and the group data in that order; the window logs
// each step with the time, reports the application's start state to the login service and
// reconnects the quote engine, then closes. It can be stopped only after 15 seconds.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/base/WorkerThread.h"
#include "qo/services/RefreshEngine.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CProgressCtrlEx;

// What the window does to the login session; the login service manager fills it in.
struct CDataInitSite {
  // The login record has reported the application's start state.
  std::function<bool()> isInitStateReported;
  // Reports a state (1 refreshing, 2 refreshed, 3 not refreshed) to the login service.
  std::function<void(int)> reportInitState;
  // The login record remembers that the data was refreshed.
  std::function<void()> setDataRefreshed;
  // Updates the login record and reconnects the quote engine after the refresh.
  std::function<void()> reconnect;
};

class CDataInitWorker : public CWorkerThread {
 public:
  CDataInitWorker(CRefreshLogin login, CRefreshEngine* pEngine);
  ~CDataInitWorker() override;

  // The flag set, the engine told to stop, then the base's stop (15 s, 1447 with 0).
  void Abort();
  void Run() override;
  // TRUE once the thread has ended (or never started), waiting at most the time given.
  BOOL WaitEnded(DWORD dwMilliseconds) { return WaitForThread(dwMilliseconds); }

 private:
  void PostProgress(DWORD kind) const;

  CRefreshLogin m_login;
  CRefreshEngine* m_pEngine;
};

// Deletes a worker the window is done with. One still running (its stop was asked and its
// wait is over) is deleted on a thread of its own once it ends, so the window never waits for
// the engine.
void ReleaseDataInitWorker(std::unique_ptr<CDataInitWorker> pWorker);

class CDataInitDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 389;
  static constexpr int kProgressPlace = 1152;
  static constexpr int kLogText = 1121;
  static constexpr int kStopButton = 6679;
  static constexpr UINT_PTR kStartTimer = 1;
  static constexpr UINT_PTR kStopAllowedTimer = 2;
  static constexpr UINT kStopAllowedMs = 15000;

  // pEngine null: the program's engine.
  CDataInitDlg(CWnd* pParent, CRefreshLogin login, CDataInitSite site,
               CRefreshEngine* pEngine = nullptr);
  ~CDataInitDlg() override;

  // The progress line of a refresh kind; empty for an unknown kind. Exchange names come from
  // the table (the id in decimal for an exchange not in it).
  static std::string ProgressText(DWORD kind,
                                  const std::vector<std::pair<int, std::string>>& exchanges);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  void Finish(bool bSuccess);
  void ReportState(int nState);
  bool IsStopAllowed() const;

  CRefreshLogin m_login;
  CDataInitSite m_site;
  CRefreshEngine* m_pEngine;
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  std::unique_ptr<CDataInitWorker> m_pWorker;
  std::vector<std::pair<int, std::string>> m_exchanges;
  bool m_bExchangesRead = false;
  bool m_bFinished = false;
  CStatic m_placeholder;
  CButton m_btnStop;
  CEdit m_log;
};
