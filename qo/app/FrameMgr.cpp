#include "qo/app/FrameMgr.h"

#include <cstring>
#include <memory>
#include <new>

#include "qo/app/AppLog.h"
#include "qo/app/AppWnd.h"
#include "qo/app/Messages.h"
#include "qo/app/QocMgr.h"
#include "qo/app/TimeCostLog.h"
#include "qo/app/qoApp.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/StartRequest.h"
#include "win/Geometry.h"
#include "win/MessageBox.h"
#include "win/WndIpc.h"

IMPLEMENT_DYNCREATE(CFrameMgr, CWnd)

namespace {
constexpr char kShellCmdPrefix[] = "ShellCmd:";
constexpr size_t kShellCmdPrefixLength = sizeof(kShellCmdPrefix) - 1;
constexpr UINT kStockMgrId = 1001;
}  // namespace

CWnd* const CFrameMgr::kBusyMark = reinterpret_cast<CWnd*>(static_cast<intptr_t>(-1));

CFrameMgr::CFrameMgr() : m_pModalDialog(kBusyMark) {}

CFrameMgr::~CFrameMgr() {
  if (m_hWnd) {
    // Deleted with its window still up: the tear-down runs, without deleting us twice.
    m_bAutoDelete = FALSE;
    DestroyWindow();
  }
}

BOOL CFrameMgr::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CWnd::PreCreateWindow(cs)) return FALSE;
  // The class a second start looks for.
  cs.lpszClass = g_strFrameMgrClass.c_str();
  return TRUE;
}

BOOL CFrameMgr::Init(int nExtraFrames) {
  CTimeCostLog cost("CFrameMgr::Init");
  m_nExtraFrames = nExtraFrames;
  if (!CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0)) return FALSE;
  if (!GetQocMgr()->InitPos(this)) return FALSE;
  if (g_pStockMgr && (!g_pStockMgr->Create(this, kStockMgrId) || !g_pStockMgr->InitData()))
    return FALSE;
  return TRUE;
}

BOOL CFrameMgr::OpenMainWindow(int, int) {
  if (!m_hWnd || m_bClosing) return FALSE;
  QoLog().Write(8, "CFrameMgr::OpenMainWindow: main frames are not available yet");
  return FALSE;
}

CMainFrame* CFrameMgr::GetMainFrame(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrMainFrames.size())) return nullptr;
  return m_arrMainFrames[nIndex];
}

BOOL CFrameMgr::PostOpenMainWindowRequest() {
  HWND hWnd = FindWindow(g_strFrameMgrClass.c_str(), nullptr);
  if (!hWnd) return FALSE;
  ::PostMessage(hWnd, QOM_OPEN_MAIN_WINDOW, 0, 0);
  return TRUE;
}

BOOL CFrameMgr::SendShellCommand(const char* args) {
  HWND hWnd = FindWindow(g_strFrameMgrClass.c_str(), nullptr);
  if (!hWnd) return FALSE;
  std::string text = kShellCmdPrefix;
  text += args ? args : "";
  COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), text.data()};
  ::SendMessage(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  return TRUE;
}

void CFrameMgr::LoadSetupItems(BOOL) {}

void CFrameMgr::StartServerClock() {}

void CFrameMgr::StopServerClock() {}

BOOL CFrameMgr::CreateTrayIcons() { return FALSE; }

void CFrameMgr::CreateStartMessageDialog() {}

void CFrameMgr::ShowStartMessage(const std::string&) {}

void CFrameMgr::StartDialogBar() {}

int CFrameMgr::DoModalDialog(CWnd* pDlg) {
  if (!pDlg) {
    m_pModalDialog = nullptr;
    return 0;
  }
  m_pModalDialog = pDlg;
  SetForegroundWindow();
  const int result = pDlg->RunModalLoop();
  m_pModalDialog = nullptr;
  return result;
}

void CFrameMgr::OnDestroy() {
  {
    CTimeCostLog cost("CFrameMgr::OnDestroy");
    if (g_pStockMgr) {
      g_pStockMgr->Term();
      delete g_pStockMgr;
      g_pStockMgr = nullptr;
    }
    if (CqoApp* app = GetQoApp())
      app->QocTerm(this);
    else
      GetQocMgr()->Term();
  }
  CWnd::OnDestroy();
}

void CFrameMgr::PostNcDestroy() {
  if (CqoApp* app = GetQoApp()) app->ForgetFrameMgr(this);
  if (m_bAutoDelete) delete this;
}

BOOL CFrameMgr::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyData) {
  if (!pCopyData || !pCopyData->lpData) return 0;
  const std::string text(static_cast<const char*>(pCopyData->lpData), pCopyData->cbData);
  // Web login hooks are not read yet, and the symbol box needs a main frame, so a
  // text that is no command line is dropped.
  ReadShellCommand(text);
  return 0;
}

BOOL CFrameMgr::ReadShellCommand(const std::string& text) {
  if (text.compare(0, kShellCmdPrefixLength, kShellCmdPrefix) != 0) return FALSE;
  char* copy = new (std::nothrow) char[text.size() + 1];
  if (!copy) return FALSE;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  if (!PostMessage(QOM_SHELL_COMMAND, reinterpret_cast<WPARAM>(copy), 0)) {
    delete[] copy;
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameMgr::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_SHELL_COMMAND:
      *pResult = OnShellCommand(wParam, lParam);
      return TRUE;
    case QOM_OPEN_MAIN_WINDOW:
      *pResult = OnOpenMainWindowRequest(wParam, lParam);
      return TRUE;
    case QOM_WEB_LOGIN_HOOK:
      *pResult = OnWebLoginHook(wParam, lParam);
      return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CFrameMgr::OnShellCommand(WPARAM wParam, LPARAM) {
  std::unique_ptr<char[]> owned(reinterpret_cast<char*>(wParam));
  if (!owned) return 1;
  std::string text = owned.get();
  text.erase(0, kShellCmdPrefixLength);
  CStartRequest request;
  if (!CStartRequest::Parse(text, request)) return 1;
  // Logged in, the request opens its page in the active main frame. Until main frames exist it
  // waits as the pending request, as it does before a login.
  CStartRequest::Keep(request);
  return 1;
}

LRESULT CFrameMgr::OnOpenMainWindowRequest(WPARAM, LPARAM) { return OpenMainWindow(1, 0) ? 1 : 0; }

LRESULT CFrameMgr::OnWebLoginHook(WPARAM wParam, LPARAM) {
  // The parameter text carries login values: only the action code is logged.
  QoLog().Write(64, "CFrameMgr: web login hook action %d", static_cast<int>(wParam));
  return 1;
}

int ShowFrameMessage(LPCSTR text, CWnd* pOwner, UINT flags) {
  CWnd* owner = pOwner ? pOwner : static_cast<CWnd*>(GetFrameMgr());
  return ShowMessageBox(owner, text, flags | MB_TOPMOST);
}
