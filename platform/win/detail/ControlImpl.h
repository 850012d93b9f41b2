#pragma once
// Private: the toolkit side of a standard control.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

#include "win/Controls.h"

namespace win::detail {

struct ControlImpl {
  virtual ~ControlImpl() = default;
  CControlBase* owner = nullptr;
  QPointer<QWidget> inner;
  QPointer<QObject> filter;
  // > 0 while our own calls change the widget: the system sends no notification then.
  int apiDepth = 0;
  // Text of controls whose widget does not keep it.
  std::string text;
  // While a typed character is offered to the window procedure as WM_CHAR; set when it reached
  // DefWindowProc (the widget may type it).
  bool routingChar = false;
  bool charAccepted = false;
  // While DefWindowProc hands a key sent in code to the widget (not offered again).
  bool synthesizing = false;

  // Builds the widget inside host for the window's style.
  virtual QWidget* Make(QWidget* host, DWORD style) = 0;
  virtual std::string Text() const { return text; }
  virtual void SetText(const std::string& s) { text = s; }
  // Class messages (BM_*, EM_*, ...); true when handled.
  virtual bool Message(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) { return false; }
  // Code sent with WM_SETFOCUS / WM_KILLFOCUS, 0 for none.
  virtual UINT FocusCode(bool gained) const { return 0; }
  virtual bool TakesFocus() const { return true; }

  bool Notifying() const { return apiDepth == 0 && owner && owner->m_hWnd; }
  void Notify(UINT code) {
    if (Notifying()) owner->NotifyParent(code);
  }
};

struct ApiScope {
  explicit ApiScope(ControlImpl* c) : c(c) { ++c->apiDepth; }
  ~ApiScope() { --c->apiDepth; }
  ControlImpl* c;
};

inline QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
inline std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

// Copies text into a caller's buffer as WM_GETTEXT does (never cutting a character).
int CopyOut(const std::string& s, char* buf, size_t cap);

}  // namespace win::detail
