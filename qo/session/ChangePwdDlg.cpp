#include "qo/session/ChangePwdDlg.h"

#include <algorithm>
#include <cstdio>

#include "QOVObj/QOVObj.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/HtmlMessageView.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

enum : UINT {
  kEmptyField = 37220,
  kBlankNew = 47483,
  kBlankConfirm = 47484,
  kDiffer = 37072,
  kBadLength = 47485,
  kChanged = 37197,
  kFailed = 37196,
  kNoLogin = 57602,
  kNotice = 37064,
  kLimitText = 38141,
  kBalloonContent = 47486,
  kBalloonTitle = 47487,
};
constexpr UINT kBalloonMs = 10000;
// The service's message above the buttons: its placeholder and the web text window over it.
constexpr UINT kHtmlPlace = 1121;
constexpr UINT kHtmlView = 236;
constexpr int kHtmlMessageKind = 10003;
constexpr char kHtmlMessageName[] = "PwdMessage";
// The template's size in dialog units; the dialog is shortened to its content.
constexpr int kTemplateWidth = 200;
constexpr int kTemplateHeight = 150;

// A format with its first two "%d" filled; the format comes from the resources.
std::string CpwFillTwo(const std::string& format, int first, int second) {
  std::string out;
  int filled = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (filled < 2 && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
      out += std::to_string(filled++ == 0 ? first : second);
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

CChangePwdDlg::LoginMgrCheck g_pfnLoginMgrCheck = nullptr;

void CpwWipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

CChangePwdDlg::CChangePwdDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, kTemplateWidth, kTemplateHeight,
              win::LoadStringText(session::detail::kAppTitleId));
}

CChangePwdDlg::~CChangePwdDlg() {
  CpwWipe(m_strNewPassword);
  CpwWipe(m_strSecond);
}

void CChangePwdDlg::SetLoginMgrCheck(LoginMgrCheck pfnCheck) { g_pfnLoginMgrCheck = pfnCheck; }

void CChangePwdDlg::SetCallerTexts(const std::string& first, const std::string& second) {
  m_strFirst = first;
  m_strSecond = second;
}

void CChangePwdDlg::SetLengthLimits(int nMin, int nMax) {
  m_nMin = nMin;
  m_nMax = nMax;
}

UINT CChangePwdDlg::CheckFields(const std::string& typed, const std::string& confirmation, int nMin,
                                int nMax) {
  if (typed.empty() || confirmation.empty()) return kEmptyField;
  if (win::Trim(typed).empty()) return kBlankNew;
  if (win::Trim(confirmation).empty()) return kBlankConfirm;
  if (typed != confirmation) return kDiffer;
  // The service counts the password's bytes as the program sends them (Big5).
  const int length = static_cast<int>(win::CodePageByteCount(typed, win::CP_BIG5));
  if (nMin && nMax && (length < nMin || length > nMax)) return kBadLength;
  return 0;
}

BOOL CChangePwdDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  int y = 7;
  if (m_bShowNotice) {
    m_notice.Create(win::LoadStringText(kNotice).c_str(), WS_CHILD | WS_VISIBLE,
                    rc(7, y, 193, y + 10), this, kNoticeLabel);
    m_notice.SetControlColors(RGB(255, 0, 0), CLR_INVALID);
    y += 14;
  }
  const bool limits = m_nMin != 0 && m_nMax != 0;
  if (limits) {
    m_limit.Create(CpwFillTwo(win::LoadStringText(kLimitText), m_nMin, m_nMax).c_str(),
                   WS_CHILD | WS_VISIBLE, rc(7, y, 193, y + 10), this, kLimitLabel);
    y += 14;
  }
  const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL;
  m_labelNew.Create("新密碼", WS_CHILD | WS_VISIBLE, rc(7, y + 2, 70, y + 12), this, 6962);
  m_editNew.Create(edit, rc(74, y, 193, y + 12), this, kNewEdit);
  y += 16;
  m_labelConfirm.Create("確認新密碼", WS_CHILD | WS_VISIBLE, rc(7, y + 2, 70, y + 12), this, 6963);
  m_editConfirm.Create(edit, rc(74, y, 193, y + 12), this, kConfirmEdit);
  y += 16;
  m_htmlPlace.Create("", WS_CHILD, rc(7, y, 193, y + kHtmlHeight), this, kHtmlPlace);
  y += kHtmlHeight + 4;
  m_btnOk.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(87, y, 137, y + 14), this, IDOK);
  m_btnCancel.Create("取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(143, y, 193, y + 14), this,
                     IDCANCEL);
  const int maxLength = limits ? m_nMax : kMaxLength;
  m_editNew.SetLimitText(static_cast<UINT>(maxLength));
  m_editConfirm.SetLimitText(static_cast<UINT>(maxLength));
  const std::string title = win::LoadStringText(kBalloonTitle);
  const std::string content = win::LoadStringText(kBalloonContent);
  m_editNew.SetBalloonTip(title, content, kBalloonMs);
  m_editConfirm.SetBalloonTip(title, content, kBalloonMs);
  ShowServiceMessage();
  FitToContent(rc(0, 0, kTemplateWidth, y + 14 + 7));
  m_editNew.SetFocus();
  return FALSE;
}

void CChangePwdDlg::ShowServiceMessage() {
  m_pHtml = MakeHtmlMessageViewOver(this, kHtmlPlace, kHtmlView);
  CDealMgr* model = DealMgr();
  if (!m_pHtml || !model) return;
  const std::string serviceId =
      m_nServiceIndex < 0 ? std::string() : GetMgrNX()->GetTradeServiceId(m_nServiceIndex);
  std::string url, html;
  int width = 0, height = 0;
  model->GetHtmlTextMessage(serviceId, kHtmlMessageKind, kHtmlMessageName, url, html, width,
                            height);
  if (!url.empty())
    m_pHtml->Navigate(url);
  else
    m_pHtml->SetHTML(html);
}

void CChangePwdDlg::FitToContent(const CRect& content) {
  CRect client;
  GetClientRect(&client);
  const int shorter = client.Height() - content.Height();
  if (shorter > 0) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - shorter,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CenterWindow();
}

void CChangePwdDlg::OnOK() {
  std::string typed, confirmation;
  m_editNew.GetWindowText(typed);
  m_editConfirm.GetWindowText(confirmation);
  const UINT refusal = CheckFields(typed, confirmation, m_nMin, m_nMax);
  CpwWipe(confirmation);
  if (refusal == kEmptyField) {
    CpwWipe(typed);
    ShowMessageBoxId(this, refusal, MB_OK);
    return;
  }
  if (!g_pfnLoginMgrCheck || !g_pfnLoginMgrCheck()) {
    CpwWipe(typed);
    ShowFrameMessage(win::LoadStringText(kNoLogin).c_str(), this, MB_OK);
    return;
  }
  if (refusal) {
    CpwWipe(typed);
    const std::string text = refusal == kBadLength
                                 ? CpwFillTwo(win::LoadStringText(kBadLength), m_nMin, m_nMax)
                                 : win::LoadStringText(refusal);
    ShowFrameMessage(text.c_str(), this, MB_OK);
    if (refusal == kBlankNew) m_editNew.SetFocus();
    if (refusal == kBlankConfirm) m_editConfirm.SetFocus();
    return;
  }
  m_btnOk.EnableWindow(FALSE);
  BOOL changed = FALSE;
  std::string error;
  if (m_nServiceIndex < 0) {
    changed = QOVChangePwd(typed.c_str(), 1);
    if (!changed && GetMgrQov()) GetMgrQov()->GetQovLastError(error);
  } else if (CMgrNX2* mgr = GetMgrNX()) {
    changed =
        mgr->ChangePwd(m_nServiceIndex, typed, std::string(), 0, std::string()) ? TRUE : FALSE;
    if (!changed) error = mgr->GetLastError();
  }
  m_btnOk.EnableWindow(TRUE);
  if (!changed) {
    CpwWipe(typed);
    if (error.empty()) error = win::LoadStringText(kFailed);
    ShowFrameMessage(error.c_str(), this, MB_OK);
    return;
  }
  const std::string done = win::LoadStringText(kChanged);
  ShowFrameMessage(done.c_str(), this, MB_OK);
  QoLog().Write(QOLOG_INFO, "ERRID = %d, strErr = %s", kChanged, done.c_str());
  m_strNewPassword = typed;
  CpwWipe(typed);
  CDialog::OnOK();
}

void CChangePwdDlg::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  if (m_editNew.GetSafeHwnd()) m_editNew.HideBalloon();
  if (m_editConfirm.GetSafeHwnd()) m_editConfirm.HideBalloon();
}

void CChangePwdDlg::OnDestroy() {
  if (m_editNew.GetSafeHwnd()) m_editNew.SetWindowText("");
  if (m_editConfirm.GetSafeHwnd()) m_editConfirm.SetWindowText("");
  m_pHtml.reset();
  CDialog::OnDestroy();
}
