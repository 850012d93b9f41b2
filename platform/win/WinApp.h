#pragma once
// The application object: start-up and shut-down, the message loop with idle processing, the
// command line and the profile kept in the registry.

#include <string>
#include <vector>

#include "win/CmdTarget.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Types.h"

class CWnd;

// The thread object of the UI thread: its main window and its message loop.
class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;  // not owned
  // Destroyed main window posts WM_QUIT (as closing the main frame ends the program).
  BOOL m_bAutoDelete = TRUE;

  virtual BOOL InitInstance();
  // Runs the message loop until WM_QUIT; returns ExitInstance()'s code.
  virtual int Run();
  // Called while the loop is about to wait: count 0, 1, 2, ... as long as it returns TRUE and
  // no message arrives; a new message starts again at 0.
  virtual BOOL OnIdle(LONG lCount);
  virtual int ExitInstance();
  // Input and posted messages pass here after the windows' own PreTranslateMessage.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Thread messages (posted with a null window) arrive here.
  virtual void ProcessThreadMessage(const MSG& msg);
  virtual CWnd* GetMainWnd();

  // The exit code of the last WM_QUIT.
  int m_nExitCode = 0;

  // Worker threads started with AfxBeginThread; null for the application's own thread.
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  DWORD ResumeThread();
  DWORD SuspendThread();
  BOOL SetThreadPriority(int priority);
  int GetThreadPriority();
  operator HANDLE() const { return m_hThread; }
};

using AFX_THREADPROC = UINT (*)(LPVOID);

// Starts a worker thread running proc(param). With m_bAutoDelete (the default) the object
// deletes itself when the thread ends, so callers that wait on m_hThread create it with
// CREATE_SUSPENDED, clear m_bAutoDelete and then resume it. A thread is never killed: it
// ends when proc returns.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = 0,
                           UINT stackSize = 0, DWORD createFlags = 0, void* security = nullptr);

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The one application object; it registers itself as AfxGetApp().
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  BOOL InitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  int ExitInstance() override;

  HINSTANCE m_hInstance = nullptr;
  std::string m_pszAppName;
  std::string m_pszExeName;
  // Registry key under HKEY_CURRENT_USER\Software set by SetRegistryKey, and the profile name
  // (the app name by default).
  std::string m_pszRegistryKey;
  std::string m_pszProfileName;
  int m_nCmdShow = SW_SHOWNORMAL;

  // Command line as given to AfxWinMain (argv[0] included).
  int m_argc = 0;
  std::vector<std::string> m_argv;
  // The arguments after the program name, joined by spaces.
  std::string m_lpCmdLine;

  // ---- Profile in the registry ----
  // Profile calls then use HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>.
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  // Opened keys; the caller closes them with RegCloseKey. Null on failure.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCSTR lpszSection);
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  std::string GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  // Empty when missing.
  std::vector<BYTE> GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry);
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, std::vector<BYTE>& data);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  // A null value deletes the entry; a null entry deletes the section.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData, UINT nBytes);

  // ---- Cursors ----
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
  HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// The command line of the running program.
const std::vector<std::string>& AfxGetArgs();
// Runs the application object: InitInstance, then Run when it succeeded, else ExitInstance.
// Returns the exit code.
int AfxWinMain(int argc, char** argv);
