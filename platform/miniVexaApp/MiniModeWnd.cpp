#include "miniVexaApp/MiniModeWnd.h"

#include <pugixml.hpp>

#include <cstring>

#include "ZKHOOK/ZKHook.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Monitor.h"
#include "win/Path.h"
#include "win/RuntimeClass.h"
#include "win/Wnd.h"

namespace minivexa {

const char kDefaultListText[] = "5,TSE.TW,OTC.TW,2330.TW,2317.TW,2454.TW,2412.TW,2882.TW,2603.TW";

namespace {

constexpr char kListPrefix[] = "5,";  // an explicit id list
constexpr int kDefaultMiniKey = 112;  // F1, as the program's own default
// The window's size in dialog units and its distance from the work area's top right, pixels.
constexpr int kWidthDlu = 90;
constexpr int kHeightDlu = 150;
constexpr int kMargin = 40;

std::string NativeFile(const char* pszFile) {
  std::string path = pszFile ? pszFile : "";
  if (!path.empty() && path[0] == '\\') path = win::GetModuleFolder() + path;
  return win::NativePath(path);
}

}  // namespace

std::vector<std::string> ParseListText(const std::string& text) {
  std::vector<std::string> ids;
  if (text.compare(0, std::strlen(kListPrefix), kListPrefix) != 0) return ids;
  size_t from = std::strlen(kListPrefix);
  while (from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    std::string id = text.substr(from, comma - from);
    while (!id.empty() && id.front() == ' ') id.erase(id.begin());
    while (!id.empty() && id.back() == ' ') id.pop_back();
    // An id longer than the request's symbol field could not be asked for.
    if (!id.empty() && id.size() < sizeof(MiniQuoteRequest{}.szSymbol)) ids.push_back(id);
    from = comma + 1;
  }
  return ids;
}

std::string ReadListText(const char* pszFile) {
  pugi::xml_document doc;
  if (pszFile && *pszFile && doc.load_file(NativeFile(pszFile).c_str())) {
    const std::string text = doc.child("MiniMode").child("List").text().as_string();
    if (!ParseListText(text).empty()) return text;
  }
  return kDefaultListText;
}

MiniQuoteRequest MakeShowRequest(const std::string& symbol, const CRect& window) {
  MiniQuoteRequest request;
  request.nAction = MiniQuoteRequest::kShow;
  request.nAlpha = 255;
  std::strncpy(request.szSymbol, symbol.c_str(), sizeof request.szSymbol - 1);
  request.x = window.right;
  request.y = window.top;
  request.nSide = 0;
  request.nStartStep = 0;
  request.nStepLimit = 0;
  return request;
}

}  // namespace minivexa

// The window itself: a modeless dialog without a template holding one list.
class CMiniModeDlg : public CDialog {
  DECLARE_DYNAMIC(CMiniModeDlg)

 public:
  static constexpr int kListId = 1001;

  CMiniModeDlg(CMiniModeWnd* pOwner, const std::string& title) : m_pOwner(pOwner) {
    SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU, minivexa::kWidthDlu, minivexa::kHeightDlu,
                title);
  }

  BOOL OnInitDialog() override {
    CRect client;
    GetClientRect(&client);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY |
                      LBS_NOINTEGRALHEIGHT,
                  client, this, kListId);
    for (const std::string& id : m_pOwner->GetSymbols()) m_list.AddString(id.c_str());
    if (m_list.GetCount() > 0) m_list.SetCurSel(0);
    CDialog::OnInitDialog();
    GotoDlgCtrl(&m_list);
    return FALSE;
  }

  void FocusList() {
    if (m_list.GetSafeHwnd()) GotoDlgCtrl(&m_list);
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
      OnOK();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  // Enter: the chosen symbol's quote. The dialog stays.
  void OnOK() override {
    const int row = m_list.GetCurSel();
    if (row < 0) return;
    std::string symbol;
    m_list.GetText(row, symbol);
    m_pOwner->RequestQuote(symbol);
  }

  // Escape and the close box end the mini mode; the frame manager then closes this window.
  void OnCancel() override { m_pOwner->LeaveMiniMode(); }

  void OnSize(UINT nType, int cx, int cy) override {
    CDialog::OnSize(nType, cx, cy);
    if (m_list.GetSafeHwnd() && cx > 0 && cy > 0) m_list.MoveWindow(0, 0, cx, cy);
  }

  void OnMove(int x, int y) override {
    CDialog::OnMove(x, y);
    m_pOwner->OnMoved();
  }

 private:
  CMiniModeWnd* m_pOwner;  // not owned
  CListBox m_list;
};

IMPLEMENT_DYNAMIC(CMiniModeDlg, CDialog)

CMiniModeWnd::CMiniModeWnd(const MiniVexaRecord& record)
    : m_hFrameMgr(record.hFrameMgr),
      m_hFrame(record.hFirstFrame),
      m_strHotkeyFile(record.szHotkeyFile,
                      ::strnlen(record.szHotkeyFile, sizeof record.szHotkeyFile)),
      m_strTitle(record.szAppTitle, ::strnlen(record.szAppTitle, sizeof record.szAppTitle)) {
  m_list.strListText = minivexa::ReadListText(m_strHotkeyFile.c_str());
  m_symbols = minivexa::ParseListText(m_list.strListText);
}

CMiniModeWnd::~CMiniModeWnd() {
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->DestroyWindow();
}

BOOL CMiniModeWnd::Create() {
  auto dlg = std::make_unique<CMiniModeDlg>(this, m_strTitle);
  if (!dlg->Create(0, CWnd::FromHandle(m_hFrameMgr))) return FALSE;
  // Top right of the work area of the screen the frame manager's first main frame is on.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfo(::MonitorFromWindow(m_hFrame, MONITOR_DEFAULTTONEAREST), &info);
  CRect window;
  dlg->GetWindowRect(&window);
  const CRect work(info.rcWork);
  ::SetWindowPos(dlg->GetSafeHwnd(), HWND_TOPMOST, work.right - window.Width() - minivexa::kMargin,
                 work.top + minivexa::kMargin, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  dlg->ShowWindow(SW_HIDE);
  m_pDlg = std::move(dlg);
  m_nPlaceAgain = 1;
  return TRUE;
}

HWND CMiniModeWnd::GetWindow() { return m_pDlg ? m_pDlg->GetSafeHwnd() : nullptr; }

void CMiniModeWnd::Show(int nShow) {
  if (!GetWindow()) return;
  if (!nShow) {
    m_pDlg->ShowWindow(SW_HIDE);
    return;
  }
  ::SetWindowPos(m_pDlg->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  // The keys go to the list at once: the main frames are gone.
  m_pDlg->SetForegroundWindow();
  m_pDlg->FocusList();
}

void CMiniModeWnd::Close() {
  // The window stays made for the next mini mode.
  if (GetWindow()) m_pDlg->ShowWindow(SW_HIDE);
}

BOOL CMiniModeWnd::PreTranslateMessage(MSG*) {
  // The dialog has seen its keys already, on their way to the frame manager.
  return FALSE;
}

void CMiniModeWnd::Restore(int) {
  if (GetWindow() && m_pDlg->IsIconic()) m_pDlg->ShowWindow(SW_RESTORE);
}

BOOL CMiniModeWnd::IsHidden() { return !GetWindow() || !m_pDlg->IsWindowVisible(); }

HWND CMiniModeWnd::GetFrameWindow() { return m_hFrame; }

void CMiniModeWnd::Rebind(const MiniVexaRecord* pRecord) {
  if (!pRecord) return;
  if (pRecord->hFrameMgr) m_hFrameMgr = pRecord->hFrameMgr;
  m_hFrame = pRecord->hFirstFrame;
}

int CMiniModeWnd::NeedsAlertPlacement() { return m_nPlaceAgain; }

void CMiniModeWnd::ResetPlacement(int nValue) { m_nPlaceAgain = nValue; }

void CMiniModeWnd::SetQuoteAlpha(int nAlpha, int) { m_nQuoteAlpha = nAlpha; }

void CMiniModeWnd::SetQuoteFadeStep(int nStep) { m_nQuoteFadeStep = nStep; }

void CMiniModeWnd::SetQuoteHover(BOOL bOver) { m_bQuoteHover = bOver; }

const MiniListSettings* CMiniModeWnd::GetListSettings() { return &m_list; }

void CMiniModeWnd::RequestQuote(const std::string& symbol) {
  if (symbol.empty() || !::IsWindow(m_hFrame) || !GetWindow()) return;
  CRect window;
  m_pDlg->GetWindowRect(&window);
  MiniQuoteRequest request = minivexa::MakeShowRequest(symbol, window);
  ::SendMessage(m_hFrame, QOM_FRAME_REQUEST, kFrameRequestMiniQuote,
                reinterpret_cast<LPARAM>(&request));
}

void CMiniModeWnd::LeaveMiniMode() {
  if (!::IsWindow(m_hFrameMgr)) return;
  int key = m_strHotkeyFile.empty() ? 0 : ::GetHotkey(0, m_strHotkeyFile.c_str(), 1);
  if (key == 0) key = minivexa::kDefaultMiniKey;
  ::PostMessage(m_hFrameMgr, ZKHOOK_HOTKEY_MESSAGE, static_cast<WPARAM>(key), 0);
}
