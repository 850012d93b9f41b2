#include "win/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "win/ButtonTexts.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

namespace {

// Each answer's button, captioned as the system captions it in the program's language (Qt's own
// captions are English without a translation installed).
struct BoxButton {
  int id;
  QMessageBox::StandardButton qt;
  const char* text;
};
constexpr BoxButton kBoxButtons[] = {
    {IDOK, QMessageBox::Ok, win::kOkText},
    {IDCANCEL, QMessageBox::Cancel, win::kCancelText},
    {IDABORT, QMessageBox::Abort, win::kAbortText},
    {IDRETRY, QMessageBox::Retry, win::kRetryText},
    {IDIGNORE, QMessageBox::Ignore, win::kIgnoreText},
    {IDYES, QMessageBox::Yes, win::kYesText},
    {IDNO, QMessageBox::No, win::kNoText},
};

}  // namespace

namespace win {

int MessageBoxButtons(UINT uType, int* ids) {
  switch (uType & MB_TYPEMASK) {
    case MB_OKCANCEL:
      ids[0] = IDOK, ids[1] = IDCANCEL;
      return 2;
    case MB_ABORTRETRYIGNORE:
      ids[0] = IDABORT, ids[1] = IDRETRY, ids[2] = IDIGNORE;
      return 3;
    case MB_YESNOCANCEL:
      ids[0] = IDYES, ids[1] = IDNO, ids[2] = IDCANCEL;
      return 3;
    case MB_YESNO:
      ids[0] = IDYES, ids[1] = IDNO;
      return 2;
    case MB_RETRYCANCEL:
      ids[0] = IDRETRY, ids[1] = IDCANCEL;
      return 2;
    default:
      ids[0] = IDOK;
      return 1;
  }
}

const char* MessageBoxButtonText(int id) {
  for (const BoxButton& b : kBoxButtons) {
    if (b.id == id) return b.text;
  }
  return "";
}

}  // namespace win

namespace {

QMessageBox::StandardButton ToQt(int id) {
  for (const BoxButton& b : kBoxButtons) {
    if (b.id == id) return b.qt;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon IconOf(UINT uType) {
  switch (uType & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

QWidget* BoxOwnerWidget(HWND hWnd) { return hWnd ? win::detail::WidgetOf(hWnd) : nullptr; }

int RunRealBox(HWND hWnd, const std::string& text, const std::string& caption, UINT uType) {
  int ids[3];
  const int n = win::MessageBoxButtons(uType, ids);
  QMessageBox box(IconOf(uType), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton);
  for (int i = 0; i < n; ++i) {
    if (QPushButton* button = box.addButton(ToQt(ids[i])))
      button->setText(QString::fromUtf8(win::MessageBoxButtonText(ids[i])));
  }
  const int def = static_cast<int>((uType & MB_DEFMASK) >> 8);
  box.setDefaultButton(ToQt(ids[def < n ? def : 0]));
  // Escape answers Cancel where there is one; an OK-only box closes with OK.
  int escape = 0;
  for (int i = 0; i < n; ++i) {
    if (ids[i] == IDCANCEL) escape = IDCANCEL;
  }
  if (n == 1) escape = IDOK;
  if (escape) box.setEscapeButton(ToQt(escape));
  if (uType & (MB_TOPMOST | MB_SYSTEMMODAL)) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  // The box stays over its owner's top-level window but is no toolkit child of it: a disabled
  // owner (a frame under a modal dialog) would disable the box too.
  win::detail::KeepAboveOwner(&box, BoxOwnerWidget(hWnd));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  const QMessageBox::StandardButton pressed =
      clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
  for (int i = 0; i < n; ++i) {
    if (ToQt(ids[i]) == pressed) return ids[i];
  }
  return escape ? escape : ids[0];
}

}  // namespace

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  // The system's box disables its owner's window, which ends a capture held there: a press
  // whose handler asked would otherwise keep taking the clicks meant for that window's
  // controls after the box.
  if (const HWND top = hWnd ? GetAncestor(hWnd, GA_ROOT) : nullptr) {
    const HWND capture = GetCapture();
    if (capture && (capture == top || IsChild(top, capture))) ReleaseCapture();
  }
  win::ModalRequest request;
  request.kind = win::ModalKind::MessageBox;
  request.owner = hWnd;
  request.text = lpText ? lpText : "";
  request.caption = lpCaption ? lpCaption : "Error";
  request.flags = uType;
  int answer = 0;
  if (win::AskModalHook(request, &answer)) {
    int ids[3];
    const int n = win::MessageBoxButtons(uType, ids);
    for (int i = 0; i < n; ++i) {
      if (ids[i] == answer) return answer;
    }
    win::ReportBadModalAnswer(request, answer, "not a button of the box");
    return win::ModalCancelAnswer(request);
  }
  return RunRealBox(hWnd, request.text, request.caption, uType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  // Owned by the main window, captioned with the application's name.
  CWnd* pMain = AfxGetMainWnd();
  CWinApp* app = AfxGetApp();
  return MessageBox(pMain ? pMain->GetSafeHwnd() : nullptr, lpszText,
                    app ? app->m_pszAppName.c_str() : nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  return AfxMessageBox(win::LoadStringText(nIDPrompt).c_str(), nType, nIDHelp);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  // An untitled box carries the application's name.
  CWinApp* app = AfxGetApp();
  if (!lpszCaption && app) lpszCaption = app->m_pszAppName.c_str();
  return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
