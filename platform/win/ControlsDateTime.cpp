// The date and time picker in its time form: a time edit with arrows.

#include <QTime>
#include <QTimeEdit>

#include "win/Controls.h"
#include "win/Time.h"
#include "win/detail/ControlImpl.h"

using namespace win::detail;

namespace {

struct DateTimeImpl : ControlImpl {
  QTimeEdit* edit = nullptr;
  QWidget* Make(QWidget* host, DWORD) override {
    edit = new QTimeEdit(host);
    edit->setDisplayFormat("HH:mm");
    edit->setTime(QTime(0, 0));
    QObject::connect(edit, &QTimeEdit::timeChanged, edit, [this](const QTime&) {
      if (!Notifying()) return;
      NMHDR nm{owner->m_hWnd, static_cast<UINT_PTR>(owner->GetDlgCtrlID()), DTN_DATETIMECHANGE};
      if (HWND parent = ::GetParent(owner->m_hWnd))
        ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(nm.idFrom),
                      reinterpret_cast<LPARAM>(&nm));
    });
    return edit;
  }
};

DateTimeImpl* Picker(const CControlBase* c) { return static_cast<DateTimeImpl*>(c->ControlImpl()); }

}  // namespace

CDateTimeCtrl::CDateTimeCtrl() : CControlBase(std::make_unique<DateTimeImpl>()) {}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(DATETIMEPICK_CLASS, "", dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTime) {
  DateTimeImpl* p = Picker(this);
  if (!pTime || !p->edit || pTime->wHour > 23 || pTime->wMinute > 59 || pTime->wSecond > 59)
    return FALSE;
  ApiScope api(p);
  p->edit->setTime(QTime(pTime->wHour, pTime->wMinute, pTime->wSecond));
  return TRUE;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTime) const {
  DateTimeImpl* p = Picker(this);
  if (!pTime) return GDT_VALID;
  const QTime t = p->edit ? p->edit->time() : QTime(0, 0);
  pTime->wHour = static_cast<WORD>(t.hour());
  pTime->wMinute = static_cast<WORD>(t.minute());
  pTime->wSecond = static_cast<WORD>(t.second());
  pTime->wMilliseconds = 0;
  return GDT_VALID;
}
