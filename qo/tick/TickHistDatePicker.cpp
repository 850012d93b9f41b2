// The historical-day chart's date button, its popup and the popup's calendar.

#include "qo/tick/TickHistDatePicker.h"

#include "win/Messages.h"

// Releasing the date button runs a modal popup holding a month calendar, and the chart gets the
// resulting date by message. The dates and limits pass from the button into the popup before each
// run, and the popup's result comes back into the button's current date afterwards. The popup
// borrows the chart pointer as owner and parent.
IMPLEMENT_DYNAMIC(CHistMonthCalCtrl, CXTMonthCalCtrl)
IMPLEMENT_DYNAMIC(CHistDatePickerDlg, CDialog)
IMPLEMENT_DYNAMIC(CHistDateButton, CQOIconButton)

CHistDatePickerDlg::CHistDatePickerDlg() {
  m_nIDHelp = 26070;
  SetTemplate(WS_POPUP, 1, 1, std::string());
}

CHistDatePickerDlg::~CHistDatePickerDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

CTime CHistDatePickerDlg::OpeningDay(const CTime& initial, const CTime& today, const CTime& lower,
                                     const CTime& upper) {
  // An unset date is negative, so the test for a time above zero also catches it. With no initial
  // day and today past the upper limit, the calendar opens on the upper limit.
  const CTime sel = initial.GetTime() > 0 ? initial : today;
  if (upper.GetTime() > 0) {
    if (sel < lower) return lower;
    if (sel > upper) return upper;
  }
  return sel;
}

BOOL CHistDatePickerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_calendar.Create(0, CRect(0, 0, kHistPopupWidth, kHistPopupHeight), this, 0)) return FALSE;
  m_calendar.ShowWindow(SW_SHOW);
  CTime today;
  m_calendar.GetToday(today);
  m_calendar.SetRange(m_lower, m_upper);
  m_calendar.SetCurSel(OpeningDay(m_initial, today, m_lower, m_upper));
  // Read back at once, so closing without a pick returns the opening day.
  m_calendar.GetCurSel(m_result);
  // The popup stays a top-level window owned by the chart (a modal dialog disables the frame
  // the chart lives in), placed where the chart's client point (left, bottom) is on screen.
  CPoint at(m_anchor.left, m_anchor.bottom);
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->ClientToScreen(&at);
  MoveWindow(at.x, at.y, kHistPopupWidth, kHistPopupHeight);
  m_calendar.SetFocus();
  return TRUE;
}

void CHistDatePickerDlg::OnOK() {
  m_calendar.GetCurSel(m_result);
  CDialog::OnOK();
}

BOOL CHistDatePickerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // The ended check keeps a repeated selection from overwriting the result or ending the dialog
  // twice.
  if (hdr && hdr->code == MCN_SELECT && !IsEnded()) {
    m_calendar.GetCurSel(m_result);
    EndDialog(IDOK);
    if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SetFocus();
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

CHistDateButton::~CHistDateButton() {
  if (m_popup.GetSafeHwnd()) m_popup.DestroyWindow();
}

void CHistDateButton::RunPopup() {
  CRect rc;
  GetWindowRect(&rc);
  if (m_pChart && m_pChart->GetSafeHwnd()) m_pChart->ScreenToClient(&rc);
  m_popup.m_anchor = rc;
  m_popup.m_pOwner = m_pChart;
  m_popup.m_pParentWnd = m_pChart;
  m_popup.m_initial = m_current;
  // Seeded so that the date survives if the popup never gets as far as filling in a result.
  m_popup.m_result = m_current;
  m_popup.m_lower = m_lower;
  m_popup.m_upper = m_upper;
  m_popup.DoModal();
  // Taken however the popup closed, as the return value of DoModal is not consulted.
  m_current = m_popup.m_result;
  if (m_pChart && m_pChart->GetSafeHwnd())
    m_pChart->SendMessage(kHistDateSelectedMsg, 0, reinterpret_cast<LPARAM>(&m_current));
}

void CHistDateButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // The base handling comes first because RunPopup blocks until the popup closes.
  CQOIconButton::OnLButtonUp(nFlags, point);
  RunPopup();
}
