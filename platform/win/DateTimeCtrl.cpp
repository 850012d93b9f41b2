// The date and time picker on the toolkit's date-time editor with its calendar popup.

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>

#include "win/DateTimeCtrl.h"
#include "win/detail/ControlImpl.h"

using namespace win::detail;

namespace {

// Runs the picker on a Qt date-time editor: calls on the control turn SYSTEMTIME into QDateTime
// and go to the editor, and the editor's signals and input handlers come back as WM_NOTIFY
// messages to the parent. The value and the range live in the editor; two flags beside it tell a
// bound the caller set from a default limit. The setters hold an ApiScope while they change the
// editor, and the signal handlers ask Notifying() before they send. Without a window and an editor
// built by Make, the value and range calls fail.
QDateTime ToQ(const SYSTEMTIME& st) {
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond),
                   Qt::LocalTime);
}

SYSTEMTIME FromQ(const QDateTime& t) {
  SYSTEMTIME st{};
  const QDate d = t.date();
  const QTime tm = t.time();
  st.wYear = static_cast<WORD>(d.year());
  st.wMonth = static_cast<WORD>(d.month());
  st.wDay = static_cast<WORD>(d.day());
  // Qt counts Monday 1 to Sunday 7, SYSTEMTIME Sunday 0 to Saturday 6: 7 % 7 gives 0, the other
  // days keep their number.
  st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
  st.wHour = static_cast<WORD>(tm.hour());
  st.wMinute = static_cast<WORD>(tm.minute());
  st.wSecond = static_cast<WORD>(tm.second());
  return st;
}

// Rejects dates such as 30 February and hours such as 24. The weekday and milliseconds are not
// looked at.
bool Valid(const SYSTEMTIME& st) { return ToQ(st).isValid(); }

struct DateTimeImpl;

// The calendar opens from the arrow at the right end or from F4 / Alt+Down; the parent hears of
// it before it shows.
class DateEdit : public QDateTimeEdit {
 public:
  DateEdit(QWidget* parent, DateTimeImpl* c) : QDateTimeEdit(parent), m_c(c) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  DateTimeImpl* m_c;  // not owned
};

struct DateTimeImpl : ControlImpl {
  DateEdit* edit = nullptr;
  bool hasMin = false;
  bool hasMax = false;

  QWidget* Make(QWidget* host, DWORD style) override {
    edit = new DateEdit(host, this);
    // DTS_TIMEFORMAT has two bits and shares one with DTS_UPDOWN, so the whole mask is compared: a
    // style with DTS_UPDOWN alone stays a date.
    const bool time = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    edit->setDisplayFormat(time ? "HH:mm:ss" : "yyyy/MM/dd");
    edit->setCalendarPopup(!time && !(style & DTS_UPDOWN));
    edit->setTimeSpec(Qt::LocalTime);
    // No range until one is set: the editor's own limits are wide enough for every date here.
    edit->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::LocalTime),
                           QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::LocalTime));
    // Set before the signal is connected, so the first value sends no notification.
    edit->setDateTime(ToQ(win::LocalTimeNow()));
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [this](const QDateTime&) {
      if (Notifying()) static_cast<CDateTimeCtrl*>(owner)->NotifyParentCode(DTN_DATETIMECHANGE);
    });
    // Without a calendar popup the editor has no calendar widget and returns null.
    if (QCalendarWidget* cal = edit->calendarWidget())
      QObject::connect(cal, &QCalendarWidget::clicked, edit, [this](QDate) {
        if (Notifying()) static_cast<CDateTimeCtrl*>(owner)->NotifyParentCode(DTN_CLOSEUP);
      });
    return edit;
  }
  void Dropping() {
    if (Notifying()) static_cast<CDateTimeCtrl*>(owner)->NotifyParentCode(DTN_DROPDOWN);
  }
};

void DateEdit::mousePressEvent(QMouseEvent* e) {
  // The last 20 pixels count as the arrow: x from 100 on in an editor 120 wide. The parent is told
  // first because the base handler opens the popup.
  if (calendarPopup() && e->position().x() >= width() - 20) m_c->Dropping();
  QDateTimeEdit::mousePressEvent(e);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
  const bool opens =
      e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
  if (calendarPopup() && opens) m_c->Dropping();
  QDateTimeEdit::keyPressEvent(e);
}

// The cast holds because the constructor installs a DateTimeImpl.
DateTimeImpl* Dt(const CControlBase* c) { return static_cast<DateTimeImpl*>(c->ControlImpl()); }

}  // namespace

CDateTimeCtrl::CDateTimeCtrl() : CControlBase(std::make_unique<DateTimeImpl>()) {}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl("SysDateTimePick32", "", dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTime) const {
  if (!pTime || !m_hWnd || !Dt(this)->edit) return GDT_ERROR;
  *pTime = FromQ(Dt(this)->edit->dateTime());
  return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTime) {
  DateTimeImpl* c = Dt(this);
  if (!pTime || !m_hWnd || !c->edit || !Valid(*pTime)) return FALSE;
  const QDateTime t = ToQ(*pTime);
  // Tested before the set because the editor would move an outside time to its bound instead of
  // refusing it. A time equal to a bound passes.
  if ((c->hasMin && t < c->edit->minimumDateTime()) ||
      (c->hasMax && t > c->edit->maximumDateTime()))
    return FALSE;
  // Must live through the next call: the editor emits dateTimeChanged from inside it, and the
  // handler asks Notifying() at that moment.
  ApiScope api(c);
  c->edit->setDateTime(t);
  return TRUE;
}

BOOL CDateTimeCtrl::GetTime(CTime& time) const {
  SYSTEMTIME st{};
  if (GetTime(&st) != GDT_VALID) return FALSE;
  time = CTime(st);
  return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime& time) {
  SYSTEMTIME st{};
  if (!time.GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax) {
  DateTimeImpl* c = Dt(this);
  if (!m_hWnd || !c->edit) return FALSE;
  if ((pMin && !Valid(*pMin)) || (pMax && !Valid(*pMax))) return FALSE;
  // A null bound becomes the same far limit that Make sets, so two nulls lift the range.
  const QDateTime lo = pMin ? ToQ(*pMin) : QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::LocalTime);
  const QDateTime hi =
      pMax ? ToQ(*pMax) : QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
  if (lo > hi) return FALSE;
  ApiScope api(c);
  c->edit->setDateTimeRange(lo, hi);
  c->hasMin = pMin != nullptr;
  c->hasMax = pMax != nullptr;
  return TRUE;
}

DWORD CDateTimeCtrl::GetRange(SYSTEMTIME pRange[2]) const {
  const DateTimeImpl* c = Dt(this);
  if (!pRange || !m_hWnd || !c->edit) return 0;
  // Both entries are filled even for unset bounds, so the caller has to go by the flags: with only
  // a minimum set, the result is GDTR_MIN and pRange[1] holds 9999/12/31.
  pRange[0] = FromQ(c->edit->minimumDateTime());
  pRange[1] = FromQ(c->edit->maximumDateTime());
  return (c->hasMin ? GDTR_MIN : 0) | (c->hasMax ? GDTR_MAX : 0);
}

void CDateTimeCtrl::DropDown() {
  DateTimeImpl* c = Dt(this);
  if (!m_hWnd || !c->edit || !c->edit->calendarPopup()) return;
  c->Dropping();
}

LRESULT CDateTimeCtrl::NotifyParentCode(UINT nCode) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return 0;
  // Lives on this stack frame, so the receiver may use the pointer only until SendMessage returns.
  NMDATETIMECHANGE nm{};
  nm.nmhdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.dwFlags = GDT_VALID;
  GetTime(&nm.st);
  return ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                       reinterpret_cast<LPARAM>(&nm));
}
