#include "qo/trade/ReportLoginPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "KELProxy/KELProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/ReportViewBase.h"
#include "qo/services/StatusBar.h"
#include "feed/Messages.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr int kPanelSlotBackground = 20;
constexpr int kPanelSlotText = 335;
constexpr int kLargestFontSize = 32;
constexpr UINT kIdleMessageId = 57345;
constexpr UINT kSendingText = 50275;
constexpr UINT kNoAccountText = 57605;
constexpr UINT kPasswordsDifferText = 50277;
constexpr UINT kNoVerifyRecordText = 50273;
constexpr UINT kPasswordChangedText = 50309;
constexpr UINT kLoginLabels[4] = {50242, 50243, 0, 0};
constexpr UINT kChangeLabels[4] = {50244, 50245, 50246, 50247};
constexpr UINT kButtonTexts[3] = {50248, 50249, 50250};
constexpr UINT kHintTexts[2] = {50251, 50252};
constexpr int kHintOffset = 80;
constexpr int kResultOk = 6;
constexpr int kResultNotOwner = 8;

void WipePanelField(char* pField, size_t nWidth) { std::memset(pField, 0, nWidth); }

// Result codes of a login or password change answer and their messages.
struct ResultMessage {
  int nResult;
  UINT nText;
};
constexpr ResultMessage kResultMessages[] = {{7, 50300}, {8, 50301}, {9, 50302}, {10, 57604},
                                             {12, 50303}};
// Notice kinds other than 0 and their messages.
constexpr ResultMessage kNoticeMessages[] = {{1, 50276}, {2, 50308}, {9, 50308},
                                             {3, 57607}, {4, 57606}, {5, 50304}};

UINT LookUpPanelMessage(const ResultMessage* table, size_t count, int key) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].nResult == key) return table[i].nText;
  return 0;
}

}  // namespace

// ---- CReportPanelEdit ----

BOOL CReportPanelEdit::PreTranslateMessage(MSG* pMsg) {
  if (m_pPanel && pMsg->message == WM_KEYDOWN) {
    if (pMsg->wParam == VK_RETURN) {
      m_pPanel->PreTranslateMessage(pMsg);
      return TRUE;
    }
    if (pMsg->wParam != VK_ESCAPE) m_pPanel->SetTyping();
  }
  return CEdit::PreTranslateMessage(pMsg);
}

// ---- CReportPanelButton ----

BOOL CReportPanelButton::Create(const std::string& text, DWORD dwStyle, const RECT& rect,
                                CWnd* pParent, UINT nID) {
  m_fontSize.SetSize(kLargestFontSize);
  return CWnd::Create(nullptr, text.c_str(), dwStyle | WS_TABSTOP, rect, pParent, nID);
}

void CReportPanelButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* scheme = GetFrameColorTable(this);
  dc.FillSolidRect(&rc, GetSchemeColor(scheme, kPanelSlotBackground));
  std::string text;
  GetWindowText(text);
  CFontRef* font = m_fontSize.GetFont(0);
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(IsWindowEnabled() ? GetSchemeColor(scheme, kPanelSlotText) : GetSysColor(COLOR_GRAYTEXT));
  dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) dc.SelectObject(old);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (m_bPressed)
    dc.Draw3dRect(&rc, shadow, light);
  else if (m_bFocused)
    dc.Draw3dRect(&rc, light, shadow);
  else
    dc.Draw3dRect(&rc, GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_GRAYTEXT));
}

void CReportPanelButton::OnLButtonDown(UINT, CPoint) {
  if (!IsWindowEnabled()) return;
  SetFocus();
  SetCapture();
  m_bPressed = TRUE;
  Invalidate();
}

void CReportPanelButton::OnLButtonUp(UINT, CPoint point) {
  if (!m_bPressed) return;
  ReleaseCapture();
  m_bPressed = FALSE;
  Invalidate();
  CRect rc;
  GetClientRect(&rc);
  if (rc.PtInRect(point)) Clicked();
}

void CReportPanelButton::OnSetFocus(CWnd*) {
  m_bFocused = TRUE;
  Invalidate();
}

void CReportPanelButton::OnKillFocus(CWnd*) {
  m_bFocused = FALSE;
  m_bPressed = FALSE;
  Invalidate();
}

void CReportPanelButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) {
    Clicked();
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportPanelButton::Clicked() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// ---- Layout ----

ReportPanelLayout CalcReportPanelLayout(const ReportPanelMetrics& m) {
  ReportPanelLayout out;
  const int h = std::max(m.label1.cy, m.label2.cy);
  const int a = std::max(m.label1.cx, m.label2.cx);
  const int x = m.client.cx / 2;
  out.box = CRect(x - a, h, x + a, h + 2 * h + m.captionHeight);
  int top = out.box.bottom + h;
  int lastBottom = out.box.bottom;
  for (int i = 0; i < 4; ++i) {
    if (i >= m.rows) continue;
    out.labels[i] = CRect(x - a, top, x, top + h);
    out.edits[i] = CRect(x, top, x + a, top + h);
    lastBottom = top + h;
    top += 2 * h;
  }
  const int t = m.textHeight;
  const int btnTop = lastBottom + h;
  const int btnBottom = btnTop + 2 * t;
  const int gap = t / 2;
  const int middle = m.buttonTextWidth[1] + t;
  out.buttons[1] = CRect(x - middle / 2, btnTop, x - middle / 2 + middle, btnBottom);
  const int left = m.buttonTextWidth[0] + t;
  out.buttons[0] = CRect(out.buttons[1].left - gap - left, btnTop, out.buttons[1].left - gap,
                         btnBottom);
  const int right = m.buttonTextWidth[2] + t;
  out.buttons[2] = CRect(out.buttons[1].right + gap, btnTop, out.buttons[1].right + gap + right,
                         btnBottom);
  out.hint = CRect(0, btnBottom + kHintOffset, m.client.cx, btnBottom + kHintOffset + t);
  return out;
}

// ---- CReportLoginPanel: rules ----

std::string CReportLoginPanel::NormaliseAccount(const std::string& account) {
  const bool digits = !account.empty() && std::all_of(account.begin(), account.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  if (!digits || account.size() == kAccountLength || account.size() > 9) return account;
  const long value = std::strtol(account.c_str(), nullptr, 10);
  if (value == 0) return account;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.7ld", value);
  return buffer;
}

UINT CReportLoginPanel::AnswerMessage(int nKind, int nResult) {
  if (nKind == 0) return LookUpPanelMessage(kResultMessages, std::size(kResultMessages), nResult);
  return LookUpPanelMessage(kNoticeMessages, std::size(kNoticeMessages), nKind);
}

int CReportLoginPanel::NextFocusState(int nState, BOOL bBack, int nMode) {
  const bool change = nMode == kModeChangePassword;
  if (!bBack) {
    switch (nState) {
      case 1: return 2;
      case 2: return change ? 3 : 5;
      case 3: return 4;
      case 4: return 5;
      case 5: return 6;
      case 6: return 7;
      default: return 1;
    }
  }
  switch (nState) {
    case 1: return 7;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return change ? 4 : 2;
    case 6: return 5;
    case 7: return 6;
    default: return 0;
  }
}

// ---- CReportLoginPanel ----

CReportLoginPanel::CReportLoginPanel() {
  m_fontSize.SetSize(kLargestFontSize);
  for (CReportPanelEdit& edit : m_edits) edit.SetPanel(this);
}

CReportLoginPanel::~CReportLoginPanel() {
  if (m_hRequest) KELRelease(m_hRequest);
  WipePanelField(m_verify.szPassword, sizeof m_verify.szPassword);
  WipePanelField(m_change.szOldPassword, sizeof m_change.szOldPassword);
  WipePanelField(m_change.szNewPassword, sizeof m_change.szNewPassword);
}

CMainFrameHost* CReportLoginPanel::GetFrame() const {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CReportLoginPanel*>(this)));
}

int CReportLoginPanel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect empty;
  for (int i = 0; i < 4; ++i)
    if (!m_frames[i].Create("", WS_CHILD | WS_BORDER, empty, this, kFirstFrame + i)) return -1;
  for (int i = 0; i < 4; ++i) {
    DWORD style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;
    if (i > 0) style |= ES_PASSWORD;
    if (!m_edits[i].Create(style, empty, this, kAccountEdit + i)) return -1;
  }
  for (int i = 0; i < 3; ++i)
    if (!m_buttons[i].Create(win::LoadStringText(kButtonTexts[i]), WS_CHILD | WS_VISIBLE, empty,
                             this, kOkButton + i))
      return -1;
  m_edits[0].SetLimitText(kAccountLength);
  m_edits[1].SetLimitText(kPasswordLength);
  LoadLabels();
  return 0;
}

void CReportLoginPanel::SetCaption(const std::string& caption) {
  if (m_edits[0].GetSafeHwnd()) {
    m_edits[0].SetLimitText(kAccountLength);
    m_edits[1].SetLimitText(kPasswordLength);
  }
  m_strCaption = caption;
  LoadLabels();
  Relayout();
}

void CReportLoginPanel::LoadLabels() {
  const UINT* ids = m_nMode == kModeChangePassword ? kChangeLabels : kLoginLabels;
  for (int i = 0; i < 4; ++i) m_strLabels[i] = ids[i] ? win::LoadStringText(ids[i]) : "";
}

void CReportLoginPanel::Relayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CClientDC dc(this);
  CFontRef* font = m_fontSize.GetFont(0);
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  ReportPanelMetrics m;
  m.client = CSize(client.Width(), client.Height());
  m.label1 = dc.GetTextExtent(m_strLabels[0]);
  m.label2 = dc.GetTextExtent(m_strLabels[1]);
  m.captionHeight = dc.GetTextExtent(m_strCaption.empty() ? std::string("A") : m_strCaption).cy;
  m.textHeight = dc.GetTextExtent("A").cy;
  for (int i = 0; i < 3; ++i)
    m.buttonTextWidth[i] = dc.GetTextExtent(win::LoadStringText(kButtonTexts[i])).cx;
  m.rows = m_nMode == kModeChangePassword ? 4 : 2;
  if (old) dc.SelectObject(old);
  m_layout = CalcReportPanelLayout(m);
  for (int i = 0; i < 4; ++i) {
    const bool shown = i < m.rows;
    CRect frame = m_layout.edits[i];
    frame.InflateRect(1, 1);
    m_frames[i].MoveWindow(&frame, FALSE);
    m_edits[i].MoveWindow(&m_layout.edits[i], FALSE);
    m_frames[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_edits[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_frames[i].SetWindowPos(&m_edits[i], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (int i = 0; i < 3; ++i) m_buttons[i].MoveWindow(&m_layout.buttons[i], FALSE);
}

void CReportLoginPanel::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  Relayout();
  Invalidate();
}

void CReportLoginPanel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CColorScheme* scheme = GetFrameColorTable(this);
  const COLORREF text = GetSchemeColor(scheme, kPanelSlotText);
  dc.FillSolidRect(&client, GetSchemeColor(scheme, kPanelSlotBackground));
  CFontRef* font = m_fontSize.GetFont(0);
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(text);
  CRect box = m_layout.box;
  dc.DrawText(m_strCaption, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  CRect outline = box;
  outline.OffsetRect(0, -m_layout.labels[0].Height() / 2);
  CBrush brush(text);
  dc.FrameRect(&outline, &brush);
  for (int i = 0; i < 4; ++i) {
    if (m_layout.labels[i].IsRectEmpty()) continue;
    CRect label = m_layout.labels[i];
    dc.DrawText(m_strLabels[i], &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  CRect hint = m_layout.hint;
  dc.DrawText(win::LoadStringText(kHintTexts[m_nMode == kModeChangePassword ? 1 : 0]), &hint,
              DT_CENTER | DT_TOP | DT_SINGLELINE);
  if (old) dc.SelectObject(old);
  // The edits show the remembered texts (the frame's report account when none is typed).
  std::string account = m_strInputs[0];
  if (account.empty())
    if (CMainFrameHost* frame = GetFrame()) {
      std::string password;
      frame->GetReportAccount(account, password);
    }
  for (int i = 0; i < 4; ++i) {
    if (font && font->GetFont()) m_edits[i].SetFont(font->GetFont(), FALSE);
    const std::string& value = i == 0 ? account : m_strInputs[i];
    std::string shown;
    m_edits[i].GetWindowText(shown);
    if (shown != value && CWnd::GetFocus() != &m_edits[i]) m_edits[i].SetWindowText(value.c_str());
  }
}

void CReportLoginPanel::ClearInputsAndAccount() {
  for (int i = 0; i < 4; ++i) {
    m_strInputs[i].clear();
    if (m_edits[i].GetSafeHwnd()) m_edits[i].SetWindowText("");
  }
  if (CMainFrameHost* frame = GetFrame()) frame->SetReportAccount("", "");
  if (GetSafeHwnd()) Invalidate();
}

void CReportLoginPanel::ClearInputs() {
  for (std::string& input : m_strInputs) input.clear();
  if (GetSafeHwnd()) Invalidate();
}

void CReportLoginPanel::TakeInputs() {
  std::string account;
  m_edits[0].GetWindowText(account);
  const std::string normal = NormaliseAccount(account);
  if (normal != account) m_edits[0].SetWindowText(normal.c_str());
  m_strInputs[0] = normal;
  for (int i = 1; i < 4; ++i) m_edits[i].GetWindowText(m_strInputs[i]);
}

// ---- Focus ----

CWnd* CReportLoginPanel::FocusWindow(int nState) {
  if (nState >= 1 && nState <= 4) return &m_edits[nState - 1];
  if (nState >= 5 && nState <= 7) return &m_buttons[nState - 5];
  return nullptr;
}

int CReportLoginPanel::StateOfWindow(HWND hWnd) const {
  for (int i = 0; i < 4; ++i)
    if (m_edits[i].GetSafeHwnd() == hWnd && hWnd) return i + 1;
  for (int i = 0; i < 3; ++i)
    if (m_buttons[i].GetSafeHwnd() == hWnd && hWnd) return i + 5;
  return 0;
}

void CReportLoginPanel::SetFocusState(int nState) {
  if (nState == 0) nState = m_nFocus >= 5 ? 1 : m_nFocus;
  if (nState < 1 || nState > 7) return;
  m_nFocus = nState;
  CWnd* target = FocusWindow(nState);
  if (!target || !target->GetSafeHwnd()) return;
  target->SetFocus();
  if (nState <= 4) m_edits[nState - 1].SetSel(0, -1);
}

// ---- Keys and commands ----

BOOL CReportLoginPanel::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        OnCommand(MAKEWPARAM(kOkButton, BN_CLICKED), 0);
        return TRUE;
      case VK_MULTIPLY:
        OnCommand(MAKEWPARAM(kClearButton, BN_CLICKED), 0);
        return TRUE;
      case VK_TAB: {
        const BOOL back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const int current = StateOfWindow(::GetFocus());
        if (back && current == 0) return TRUE;
        const int next = NextFocusState(current, back, m_nMode);
        if (next) SetFocusState(next);
        return TRUE;
      }
      default:
        break;
    }
  }
  if (pMsg->message == WM_SYSKEYDOWN) {
    const int state = pMsg->wParam == 'A' ? 1 : pMsg->wParam == 'P' ? 2 : pMsg->wParam == 'N' ? 3 : 0;
    if (state) {
      SetFocusState(state);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CReportLoginPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case kOkButton:
        OnOk();
        return TRUE;
      case kChangeButton:
        OnChangeButton();
        return TRUE;
      case kClearButton:
        ClearInputsAndAccount();
        SetFocusState(1);
        return TRUE;
      default:
        break;
    }
  }
  if (id == kAccountEdit && code == EN_CHANGE) {
    OnAccountChange();
    return TRUE;
  }
  if (id >= kAccountEdit && id <= kConfirmEdit && code == EN_KILLFOCUS) {
    m_edits[id - kAccountEdit].GetWindowText(m_strInputs[id - kAccountEdit]);
    return TRUE;
  }
  if (id == CReportViewBase::kAccountCommand && code == 0) {
    OnCancel();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CReportLoginPanel::OnAccountChange() {
  if (CWnd::GetFocus() != &m_edits[0] || !m_edits[0].IsWindowVisible()) return;
  if (!m_bTyping) {
    m_nFocus = 1;
    return;
  }
  m_bTyping = FALSE;
  std::string account;
  m_edits[0].GetWindowText(account);
  if (static_cast<int>(account.size()) == kAccountLength) {
    TakeInputs();
    SetFocusState(2);
  }
}

void CReportLoginPanel::OnChangeButton() {
  CMainFrameHost* frame = GetFrame();
  if (!frame) return;
  frame->SetReportAccount("", "");
  frame->SetReportLoggedIn(FALSE);
  std::string link;
  if (frame->GetChangePasswordUrl(link) && !link.empty()) frame->OpenLink(link, 0);
}

void CReportLoginPanel::OnOk() {
  TakeInputs();
  m_bTyping = FALSE;
  if (m_nMode == kModeChangePassword)
    ChangePassword();
  else
    Login();
}

void CReportLoginPanel::FillCommonTexts(char* pName, char* pServer, char* pAccount,
                                        const std::string& account) {
  std::string name, server, stored, password;
  if (auto* view = DYNAMIC_DOWNCAST(CReportViewBase, GetParent()))
    view->GetReportLoginInfo(name, server, stored, password, 0);
  else
    CReportViewBase::ReadReportServerTexts(name, server, 0);
  KELSetText(pName, 11, name);
  KELSetText(pServer, 11, server);
  KELSetText(pAccount, 11, account);
}

void CReportLoginPanel::Login() {
  std::string storedAccount, storedPassword;
  if (CMainFrameHost* frame = GetFrame()) frame->GetReportAccount(storedAccount, storedPassword);
  const std::string& account = m_strInputs[0];
  if (account.empty()) {
    ShowMessageBoxId(this, kNoAccountText, 0);
    SetFocusState(1);
    return;
  }
  std::string password = m_strInputs[1];
  if (account != storedAccount) {
    if (CWnd::GetFocus() == &m_edits[0] && password.empty()) {
      SetFocusState(2);
      return;
    }
  } else if (password.empty()) {
    password = storedPassword;
  }
  QoLog().Write(QOLOG_TRACE, "Send Login account Message to Server\n");
  FillCommonTexts(m_verify.szServer, m_verify.szBID, m_verify.szAccount, account);
  CLoginInfo* login = GetLoginInfo();
  KELSetText(m_verify.szUserID, login ? login->Name() : std::string());
  KELSetText(m_verify.szPassword, password);
  int handle = 0;
  const int sent = KELVerify(&m_verify, &handle);
  // The record keeps no password once the request has it.
  WipePanelField(m_verify.szPassword, sizeof m_verify.szPassword);
  m_hRequest = static_cast<DWORD>(handle);
  m_strSentAccount = account;
  m_strSentPassword = password;
  SetPending(sent != 0);
}

void CReportLoginPanel::ChangePassword() {
  const std::string& account = m_strInputs[0];
  if (account.empty()) {
    ShowMessageBoxId(this, kNoAccountText, 0);
    SetFocusState(1);
    return;
  }
  CWnd* focus = CWnd::GetFocus();
  if (focus == &m_edits[0] && m_strInputs[1].empty()) {
    SetFocusState(2);
    return;
  }
  if (focus == &m_edits[1] && m_strInputs[2].empty()) {
    SetFocusState(3);
    return;
  }
  if (focus == &m_edits[2] && m_strInputs[3].empty()) {
    SetFocusState(4);
    return;
  }
  if (m_strInputs[3] != m_strInputs[2]) {
    ShowMessageBoxId(this, kPasswordsDifferText, 0);
    SetFocusState(4);
    return;
  }
  QoLog().Write(QOLOG_TRACE, "Send Modify account Message to Server\n");
  FillCommonTexts(m_change.szName, m_change.szServer, m_change.szAccount, account);
  KELSetText(m_change.szOldPassword, m_strInputs[1]);
  KELSetText(m_change.szNewPassword, m_strInputs[2]);
  DWORD handle = 0;
  const int sent = KELChangePwd(&m_change, &handle);
  WipePanelField(m_change.szOldPassword, sizeof m_change.szOldPassword);
  WipePanelField(m_change.szNewPassword, sizeof m_change.szNewPassword);
  m_hRequest = handle;
  m_strSentAccount = account;
  m_strSentPassword = m_strInputs[2];
  SetPending(sent != 0);
}

void CReportLoginPanel::SetPending(BOOL bSent) {
  if (!bSent) QoLog().Write(QOLOG_ERROR, "CReportLoginPanel: the report service took no request");
  // A request the service did not take still waits for the user's cancel.
  SetStatusText(kSendingText);
  m_bPending = TRUE;
  EnableButtons(FALSE);
}

void CReportLoginPanel::EnableButtons(BOOL bEnable) {
  for (CReportPanelButton& button : m_buttons)
    if (button.GetSafeHwnd()) {
      button.EnableWindow(bEnable);
      button.Invalidate();
    }
}

void CReportLoginPanel::SetStatusText(UINT nTextId) {
  CMainFrameHost* frame = GetFrame();
  if (CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr) {
    bar->SetPaneText(0, win::LoadStringText(nTextId).c_str(), TRUE);
    bar->UpdateWindow();
  }
}

void CReportLoginPanel::ResetStatusText() {
  if (CMainFrameHost* frame = GetFrame()) frame->SendMessage(WM_SETMESSAGESTRING, kIdleMessageId, 0);
}

void CReportLoginPanel::ReleaseRequest() {
  if (m_hRequest) KELRelease(m_hRequest);
  m_hRequest = 0;
  m_bPending = FALSE;
  m_strSentPassword.clear();
}

LRESULT CReportLoginPanel::OnCancel() {
  if (m_bPending) {
    ReleaseRequest();
    EnableButtons(TRUE);
    ResetStatusText();
    return 0;
  }
  OnChangeButton();
  return 0;
}

LRESULT CReportLoginPanel::OnAnswer(WPARAM wParam, LPARAM lParam) {
  if (!m_bPending || m_hRequest == 0 || static_cast<DWORD>(lParam) != m_hRequest) return 0;
  QoLog().Write(QOLOG_TRACE, "Get Server Notify\n");
  const int kind = static_cast<int>(wParam);
  int focus = 1;
  if (kind == 0) {
    ResetStatusText();
    int result = -1;
    if (m_nMode == kModeLogin) {
      IKELVerify* verify = nullptr;
      const KELVerifyResult* record = nullptr;
      if (KELGetInterfaceVerify(static_cast<int>(m_hRequest), &verify) && verify)
        record = verify->GetResult();
      if (!record) {
        ReleaseRequest();
        EnableButtons(TRUE);
        ShowMessageBoxId(this, kNoVerifyRecordText, 0);
        return 0;
      }
      result = record->nStatus;
    } else {
      IKELChangePasswd* change = nullptr;
      if (KELGetInterfaceChangePasswd(m_hRequest, &change) && change) result = change->GetResult();
    }
    if (result == kResultOk) {
      CMainFrameHost* frame = GetFrame();
      if (m_nMode == kModeLogin) {
        if (frame) frame->SetReportAccount(m_strSentAccount, m_strSentPassword);
      } else {
        std::string account, password;
        if (frame) frame->GetReportAccount(account, password);
        if (frame && account == m_strSentAccount) frame->SetReportAccount(account, m_strSentPassword);
        ShowMessageBoxId(this, kPasswordChangedText, 0);
      }
      if (CWnd* parent = GetParent()) parent->PostMessage(QOM_REPORT_LOGIN_DONE, 0, 0);
      for (int i = 1; i < 4; ++i) m_strInputs[i].clear();
    } else if (const UINT text = AnswerMessage(0, result)) {
      ShowMessageBoxId(this, text, 0);
      if (result == kResultNotOwner) focus = 2;
    }
  } else if (const UINT text = AnswerMessage(kind, 0)) {
    ShowMessageBoxId(this, text, 0);
  }
  SetFocusState(focus);
  EnableButtons(TRUE);
  ReleaseRequest();
  return 0;
}

BOOL CReportLoginPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_KEL_NOTIFY:
      *pResult = OnAnswer(wParam, lParam);
      return TRUE;
    case QOM_REPORT_PANEL_FOCUS:
      SetFocusState(0);
      *pResult = 0;
      return TRUE;
    case QOM_REPORT_PANEL_CANCEL:
      *pResult = OnCancel();
      return TRUE;
    case QOM_FONT_CHANGED:
      Invalidate();
      *pResult = 0;
      return TRUE;
    case QOM_MATCH_COLORS:
      for (CReportPanelButton& button : m_buttons)
        if (button.GetSafeHwnd()) button.Invalidate();
      Invalidate();
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
