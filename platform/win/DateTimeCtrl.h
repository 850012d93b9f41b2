#pragma once
// The date and time picker: a date (and time) in a box with a drop-down calendar. It speaks the
// system's notifications by WM_NOTIFY: DTN_DROPDOWN when the calendar is about to drop down,
// DTN_CLOSEUP when it closed, DTN_DATETIMECHANGE when the user changed the value (never for
// calls in code). The range (SetRange) holds the value in; a time outside it is refused.

#include "win/Controls.h"
#include "win/Time.h"

constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;  // arrows instead of the calendar
constexpr DWORD DTS_TIMEFORMAT = 0x0009;

constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr DWORD GDTR_MIN = 0x0001;
constexpr DWORD GDTR_MAX = 0x0002;

constexpr UINT DTN_CLOSEUP = static_cast<UINT>(-753);
constexpr UINT DTN_DROPDOWN = static_cast<UINT>(-754);
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID
  SYSTEMTIME st;
};

class CDateTimeCtrl : public CControlBase {
 public:
  CDateTimeCtrl();
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The value in local time (milliseconds 0); GDT_VALID, or GDT_ERROR for a null pointer or
  // without a window.
  DWORD GetTime(LPSYSTEMTIME pTime) const;
  // FALSE for a null pointer, fields out of range or a time outside the range.
  BOOL SetTime(const SYSTEMTIME* pTime);
  BOOL GetTime(CTime& time) const;
  BOOL SetTime(const CTime& time);

  // Either bound may be null (no bound there). FALSE when the minimum lies after the maximum.
  // A value outside the new range moves to its nearer bound.
  BOOL SetRange(const SYSTEMTIME* pMin, const SYSTEMTIME* pMax);
  // GDTR_MIN and GDTR_MAX of the bounds that are set; pRange[0] the minimum, [1] the maximum.
  DWORD GetRange(SYSTEMTIME pRange[2]) const;

  // What a click on the arrow tells the parent before the calendar shows (DTN_DROPDOWN); the
  // calendar itself does not open (it is the user's).
  void DropDown();
  // Sends the notification to the parent now (WM_NOTIFY with the control's id).
  LRESULT NotifyParentCode(UINT nCode);
};
