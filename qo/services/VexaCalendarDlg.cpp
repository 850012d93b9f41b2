#include "qo/services/VexaCalendarDlg.h"

#include <cstdio>

#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr DWORD kCalendarStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kCalendarChild = WS_CHILD | WS_VISIBLE;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

CVexaCalendarDlg::CVexaCalendarDlg(CWnd* pParent, const std::string& date)
    : CDialog(0, pParent), m_strDate(date) {
  SetTemplate(kCalendarStyle, 140, 50, win::LoadStringText(kCaptionText));
}

BOOL CVexaCalendarDlg::ParseDateText(const std::string& text, SYSTEMTIME& date) {
  if (text.size() != 8) return FALSE;
  for (char c : text)
    if (c < '0' || c > '9') return FALSE;
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(4, 2));
  const int day = std::stoi(text.substr(6, 2));
  // The calendar's own range starts in 1601.
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return FALSE;
  date = SYSTEMTIME{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  return TRUE;
}

std::string CVexaCalendarDlg::FormatDateText(const SYSTEMTIME& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", static_cast<unsigned>(date.wYear),
                static_cast<unsigned>(date.wMonth), static_cast<unsigned>(date.wDay));
  return text;
}

BOOL CVexaCalendarDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_picker.Create(kCalendarChild | WS_TABSTOP | WS_GROUP | DTS_SHORTDATEFORMAT, rc(7, 7, 133, 21),
                  this, kDatePicker);
  m_btnOk.Create(win::kOkText, kCalendarChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                 rc(26, 29, 76, 43), this, IDOK);
  m_btnCancel.Create(win::kCancelText, kCalendarChild | WS_TABSTOP, rc(83, 29, 133, 43), this,
                     IDCANCEL);
  SYSTEMTIME date{};
  // A text that names no day opens the calendar on today.
  if (!ParseDateText(m_strDate, date)) date = win::LocalTimeNow();
  date.wHour = date.wMinute = date.wSecond = date.wMilliseconds = 0;
  m_picker.SetTime(&date);
  return CDialog::OnInitDialog();
}

void CVexaCalendarDlg::OnOK() {
  SYSTEMTIME date{};
  if (m_picker.GetTime(&date) != GDT_VALID) return;
  m_strDate = FormatDateText(date);
  CDialog::OnOK();
}
