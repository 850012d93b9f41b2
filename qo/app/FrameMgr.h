#pragma once
// The frame manager: the application's main window, a hidden top-level window registered under
// the class "QOZFrameMgr" + application id so that a second start of the program finds it. It
// owns the main frames and the objects that live as long as the program.
//
// Built so far: its window and the window class, the managers' second phase in Init, the hub's
// window, the main-frame list, the second-start senders and, on the receiving side, "ShellCmd:"
// texts (WM_COPYDATA), the queued command line (1467) and the open request (1924). Main frames
// cannot be opened yet: OpenMainWindow reports it. Tray, popups, timers, plug-ins, mini mode,
// server clock and the start-message dialog are not built yet.

#include <string>
#include <vector>

#include "win/Wnd.h"

class CMainFrame;

class CFrameMgr : public CWnd {
  DECLARE_DYNCREATE(CFrameMgr)

 public:
  CFrameMgr();
  ~CFrameMgr() override;

  // Creates the window and what it owns, and runs the managers' second phase. FALSE at the
  // first step that fails; what was made is left to OnDestroy.
  virtual BOOL Init(int nExtraFrames);
  void SetStartFrameLimit(int n) { m_nStartFrameLimit = n; }
  int GetStartFrameLimit() const { return m_nStartFrameLimit; }
  int GetExtraFrames() const { return m_nExtraFrames; }

  // Opens main frames: kind 0 the start-up set, any other kind one more. No main frame can be
  // made yet: FALSE.
  virtual BOOL OpenMainWindow(int nKind, int nArg);
  // The main frames in creation order.
  std::vector<CMainFrame*> m_arrMainFrames;
  // Null for an index outside the list.
  CMainFrame* GetMainFrame(int nIndex) const;

  // The second start's side: the running instance's frame manager window by class name. FALSE
  // when there is none; otherwise message 1924 is posted to it, or "ShellCmd:" + args is sent
  // with WM_COPYDATA (dwData 0, the text without its terminating zero).
  static BOOL PostOpenMainWindowRequest();
  static BOOL SendShellCommand(const char* args);

  // Steps start-up calls; their work is not built yet.
  void LoadSetupItems(BOOL bReload);
  void StartServerClock();
  void StopServerClock();
  // The tray icons: not available yet (FALSE).
  BOOL CreateTrayIcons();
  void CreateStartMessageDialog();
  void ShowStartMessage(const std::string& serviceId);
  void StartDialogBar();

  // Keeps pDlg as the current modal dialog, runs it and answers its result; with null only
  // clears the current dialog. The busy mark until start-up clears it.
  int DoModalDialog(CWnd* pDlg);
  CWnd* GetModalDialog() const { return m_pModalDialog; }
  static CWnd* const kBusyMark;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The readers of a WM_COPYDATA text; TRUE when one took it.
  virtual BOOL ReadShellCommand(const std::string& text);
  LRESULT OnShellCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenMainWindowRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnWebLoginHook(WPARAM wParam, LPARAM lParam);

 private:
  int m_nExtraFrames = 0;
  int m_nStartFrameLimit = 0;
  BOOL m_bClosing = FALSE;
  CWnd* m_pModalDialog;
  BOOL m_bAutoDelete = TRUE;
};

// A message box owned by pOwner (the frame manager when null), kept on top.
int ShowFrameMessage(LPCSTR text, CWnd* pOwner, UINT flags);
