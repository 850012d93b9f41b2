// The date and time picker on the toolkit's date-time editor: a date with its calendar popup,
// or a time of day with arrows.

#include <algorithm>

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>

#include "win/Controls.h"
#include "win/Time.h"
#include "win/detail/ControlImpl.h"

using namespace win::detail;

namespace {

// The milliseconds and weekday of st are dropped. A date that does not exist, such as 30 February,
// gives an invalid QDateTime, which callers must test for.
QDateTime DateToQ(const SYSTEMTIME& st) {
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond),
                   Qt::LocalTime);
}

SYSTEMTIME DateFromQ(const QDateTime& t) {
  SYSTEMTIME st{};
  const QDate d = t.date();
  const QTime tm = t.time();
  st.wYear = static_cast<WORD>(d.year());
  st.wMonth = static_cast<WORD>(d.month());
  st.wDay = static_cast<WORD>(d.day());
  // Qt counts Monday 1 to Sunday 7 while SYSTEMTIME counts Sunday 0 to Saturday 6, so the
  // remainder turns 7 into 0 and leaves the rest alone.
  st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
  st.wHour = static_cast<WORD>(tm.hour());
  st.wMinute = static_cast<WORD>(tm.minute());
  st.wSecond = static_cast<WORD>(tm.second());
  return st;
}

// Checked apart from the date because Qt replaces an invalid time on a valid date with midnight:
// hour 24 would otherwise pass isValid unnoticed.
bool TimeValid(const SYSTEMTIME& st) {
  return st.wHour <= 23 && st.wMinute <= 59 && st.wSecond <= 59;
}

// No range until one is set: the editor's own limits are wide enough for every date here.
const QDateTime& Earliest() {
  static const QDateTime t(QDate(1601, 1, 1), QTime(0, 0), Qt::LocalTime);
  return t;
}
const QDateTime& Latest() {
  static const QDateTime t(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
  return t;
}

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

// edit stays null until Make runs, so the control's methods test it before use. The editor always
// has limits, so hasMin and hasMax record whether a bound was really asked for.
struct DateTimeImpl : ControlImpl {
  DateEdit* edit = nullptr;
  bool timeForm = false;
  bool hasMin = false;
  bool hasMax = false;

  QWidget* Make(QWidget* host, DWORD style) override {
    edit = new DateEdit(host, this);
    // DTS_TIMEFORMAT (0x0009) contains the DTS_UPDOWN bit (0x0001), so the whole mask is compared:
    // a style of 0x0001 masks to 1, not 9, and stays a date form.
    timeForm = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    edit->setTimeSpec(Qt::LocalTime);
    edit->setDateTimeRange(Earliest(), Latest());
    if (timeForm) {
      edit->setDisplayFormat("HH:mm");
      edit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));
    } else {
      edit->setDisplayFormat("yyyy/MM/dd");
      edit->setCalendarPopup(!(style & DTS_UPDOWN));
      edit->setDateTime(DateToQ(win::LocalTimeNow()));
    }
    // Connected after the first range and value are in place, so setting those reaches no handler.
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit,
                     [this](const QDateTime&) { Tell(DTN_DATETIMECHANGE); });
    // Null when the editor has no calendar popup, as in the time and up-down forms.
    if (QCalendarWidget* cal = edit->calendarWidget())
      QObject::connect(cal, &QCalendarWidget::clicked, edit, [this](QDate) { Tell(DTN_CLOSEUP); });
    return edit;
  }
  // The cast holds because only CDateTimeCtrl's constructor makes a DateTimeImpl.
  void Tell(UINT code) {
    if (Notifying()) static_cast<CDateTimeCtrl*>(owner)->NotifyParentCode(code);
  }
};

void DateEdit::mousePressEvent(QMouseEvent* e) {
  // The rightmost 20 pixels count as the arrow: in a box 120 wide, x from 100 on. The parent is
  // told before the base class handles the press, so it can still adjust the value or range.
  if (calendarPopup() && e->position().x() >= width() - 20) m_c->Tell(DTN_DROPDOWN);
  QDateTimeEdit::mousePressEvent(e);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
  const bool opens =
      e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
  if (calendarPopup() && opens) m_c->Tell(DTN_DROPDOWN);
  QDateTimeEdit::keyPressEvent(e);
}

DateTimeImpl* Picker(const CControlBase* c) { return static_cast<DateTimeImpl*>(c->ControlImpl()); }

}  // namespace

CDateTimeCtrl::CDateTimeCtrl() : CControlBase(std::make_unique<DateTimeImpl>()) {}

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(DATETIMEPICK_CLASS, "", dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTime) const {
  const DateTimeImpl* p = Picker(this);
  if (!pTime || !m_hWnd || !p->edit) return GDT_ERROR;
  const SYSTEMTIME now = DateFromQ(p->edit->dateTime());
  if (p->timeForm) {
    pTime->wHour = now.wHour;
    pTime->wMinute = now.wMinute;
    pTime->wSecond = now.wSecond;
    pTime->wMilliseconds = 0;
  } else {
    *pTime = now;
  }
  return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTime) {
  DateTimeImpl* p = Picker(this);
  if (!pTime || !m_hWnd || !p->edit || !TimeValid(*pTime)) return FALSE;
  // The time form keeps the editor's current date and replaces only the time of day.
  QDateTime t = p->edit->dateTime();
  if (p->timeForm) {
    t.setTime(QTime(pTime->wHour, pTime->wMinute, pTime->wSecond));
  } else {
    t = DateToQ(*pTime);
    if (!t.isValid()) return FALSE;
  }
  const QDateTime lo = p->edit->minimumDateTime();
  const QDateTime hi = p->edit->maximumDateTime();
  if (p->timeForm) {
    if ((p->hasMin && t < lo) || (p->hasMax && t > hi)) return FALSE;
  } else {
    // A date picker's range is one of days: a range ending "now" still takes today at a later
    // hour, and the time of day is kept within the range.
    if ((p->hasMin && t.date() < lo.date()) || (p->hasMax && t.date() > hi.date())) return FALSE;
    // With a maximum of 10 May 14:00, 10 May 18:00 passes the day test above and is stored as
    // 14:00. SetRange refuses lo > hi, which std::clamp relies on.
    t = std::clamp(t, lo, hi);
  }
  // Must be alive during setDateTime, which emits dateTimeChanged before it returns; a value set
  // in code is not to be reported to the parent.
  ApiScope api(p);
  p->edit->setDateTime(t);
  return TRUE;
}

BOOL CDateTimeCtrl::GetTime(CTime& time) const {
  SYSTEMTIME st{};
  // The time form has no meaningful date to build a CTime from, so it is refused.
  if (Picker(this)->timeForm || GetTime(&st) != GDT_VALID) return FALSE;
  time = CTime(st);
  return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const CTime& time) {
  SYSTEMTIME st{};
  if (!time.GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}

// Both bounds are checked before anything changes, so a refused call keeps the old range. A null
// bound removes the one set earlier.
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax) {
  DateTimeImpl* p = Picker(this);
  if (!m_hWnd || !p->edit) return FALSE;
  const QDateTime lo = pMin ? DateToQ(*pMin) : Earliest();
  const QDateTime hi = pMax ? DateToQ(*pMax) : Latest();
  if (!lo.isValid() || !hi.isValid() || lo > hi) return FALSE;
  // Narrowing the range can move the value and so emit dateTimeChanged, hence the scope here too.
  ApiScope api(p);
  p->edit->setDateTimeRange(lo, hi);
  p->hasMin = pMin != nullptr;
  p->hasMax = pMax != nullptr;
  return TRUE;
}

// Both elements are filled even for a bound that is not set (1601 or 9999 then), so callers must
// go by the returned flags.
DWORD CDateTimeCtrl::GetRange(SYSTEMTIME pRange[2]) const {
  const DateTimeImpl* p = Picker(this);
  if (!pRange || !m_hWnd || !p->edit) return 0;
  pRange[0] = DateFromQ(p->edit->minimumDateTime());
  pRange[1] = DateFromQ(p->edit->maximumDateTime());
  return (p->hasMin ? GDTR_MIN : 0) | (p->hasMax ? GDTR_MAX : 0);
}

void CDateTimeCtrl::DropDown() {
  DateTimeImpl* p = Picker(this);
  if (m_hWnd && p->edit && p->edit->calendarPopup()) p->Tell(DTN_DROPDOWN);
}

// The record lives on this stack frame, which suffices because SendMessage returns only after the
// parent has handled it; the parent must copy what it wants to keep.
LRESULT CDateTimeCtrl::NotifyParentCode(UINT nCode) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return 0;
  NMDATETIMECHANGE nm{};
  nm.nmhdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.dwFlags = GDT_VALID;
  // In the time form this fills only the time fields, so the date fields stay 0 from the
  // initialisation above.
  GetTime(&nm.st);
  return ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                       reinterpret_cast<LPARAM>(&nm));
}
