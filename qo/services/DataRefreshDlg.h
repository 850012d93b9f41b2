#pragma once
// The data refresh dialog (template 383, frame manager command 1932): three tab pages pick the
// setting data, the exchanges' symbol data or the group data; the start button runs the
// current page's refresh on a worker thread under a modal progress window (template 384), which
// shows the result. The worker only calls the engine's refresh functions and posts 1447.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "qo/services/RefreshEngine.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CDataRefreshDlg;
class CGifAnimation;

// One tab of the dialog (template 382, a child dialog). The selection and the results live in
// a state object that the worker shares, so a worker that outlives its wait never reaches a
// deleted page.
class CDataRefreshPage : public CDialog {
 public:
  static constexpr UINT kTemplateId = 382;
  static constexpr int kCheckAllButton = 6674;
  static constexpr int kItemList = 6675;
  enum Kind { kSetting = 0, kExchanges = 1, kGroups = 2 };

  struct State {
    int kind = kSetting;
    CRefreshEngine* engine = nullptr;
    DWORD selectedMask = 0;
    DWORD refreshedMask = 0;
    std::vector<int> selectedIds;
    std::vector<int> refreshedIds;
    std::vector<std::pair<int, std::string>> exchanges;
    std::mutex abortLock;
    bool abort = false;
  };

  CDataRefreshPage(int nKind, CRefreshEngine* pEngine, CWnd* pParent);

  // The checked items as the selection; FALSE (with message 37126) when none is checked.
  bool CheckSelection();
  // The refresh of the selection (worker thread).
  bool Refresh() { return RefreshState(*m_pState); }
  static bool RefreshState(State& state);
  // What the last refresh did, one line per part or exchange; string 37130 for nothing.
  std::string GetResultText() const;
  void SetAbort(bool bAbort);
  static bool IsAborted(State& state);

  int GetKind() const { return m_pState->kind; }
  const std::shared_ptr<State>& GetState() const { return m_pState; }
  CCheckListBox& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter and Escape inside a page do nothing.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  std::shared_ptr<State> m_pState;
  CXTButton m_btnCheckAll;
  CCheckListBox m_list;
};

// The progress window of one refresh (template 384): the animated picture over the result box,
// label 6680, result 6681, buttons 6679 (stop, as Cancel) and 6678 (close, as OK, enabled once
// the refresh ended).
class CDataRefreshProgressDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 384;
  static constexpr int kPicture = 6549;
  static constexpr int kCloseButton = 6678;
  static constexpr int kStopButton = 6679;
  static constexpr int kStatusLabel = 6680;
  static constexpr int kResultText = 6681;

  CDataRefreshProgressDlg(CDataRefreshDlg* pOwner, CWnd* pParent);
  ~CDataRefreshProgressDlg() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CDataRefreshDlg* m_pOwner;
  std::unique_ptr<CGifAnimation> m_pPicture;
  CXTButton m_btnClose;
  CXTButton m_btnStop;
  CStatic m_label;
  CEdit m_result;
};

class CDataRefreshDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 383;
  static constexpr int kStartButton = 6677;
  static constexpr int kTabControl = 6639;
  static constexpr DWORD kAbortWaitMs = 30000;

  // pEngine null: the program's engine.
  CDataRefreshDlg(CWnd* pParent, CRefreshLogin login, CRefreshEngine* pEngine = nullptr);
  ~CDataRefreshDlg() override;

  // Starts the worker of the current page (refresh session around the page's refresh); the
  // worker reports to the progress window while it exists, else to this dialog.
  void StartWorker();
  // Stops a running refresh: abort flag, the engine told, a wait of up to 30 s; a worker that
  // has not ended by then is left to end alone, the session is closed here and the refresh
  // ends without success.
  void AbortWorker();
  BOOL IsWorkerRunning() const { return m_hThread != nullptr; }

  CDataRefreshPage* GetCurrentPage() const;
  CDataRefreshPage* GetPage(int nIndex) const;
  const std::string& GetResultText() const { return m_strResult; }
  CDataRefreshProgressDlg* GetProgressWnd() const { return m_pProgress; }
  int GetCurrentIndex() const { return m_nCurrent; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  // What a worker shares with the dialog: where it reports, and whether the dialog stopped
  // waiting for it (it then reports nothing).
  struct Run {
    std::mutex lock;
    HWND progress = nullptr;
    HWND dialog = nullptr;
    bool abandoned = false;
  };

  void OnStart();
  void ShowPage(int nIndex);
  void DestroyPages();
  void ForgetThread();

  CRefreshLogin m_login;
  CRefreshEngine* m_pEngine;
  CXTButton m_btnStart;
  CXTButton m_btnClose;
  CTabCtrl m_tab;
  std::vector<std::unique_ptr<CDataRefreshPage>> m_pages;
  int m_nCurrent = 0;
  std::string m_strResult;
  HANDLE m_hThread = nullptr;
  std::shared_ptr<Run> m_pRun;
  CDataRefreshProgressDlg* m_pProgress = nullptr;
};
