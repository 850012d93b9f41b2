#pragma once
// The historical-day chart's date picker: a 16 x 16 icon button in the chart's title row that
// opens a month calendar limited to the days the chart offers; after each use of the popup the
// button sends the chart kHistDateSelectedMsg with the address of its current date (unchanged
// after Escape or a click outside the popup).

#include "qoUI/QOIconButton.h"
#include "toolkit/MonthCalCtrl.h"
#include "win/Dialog.h"
#include "win/Time.h"

// To the chart: wParam 0, lParam a CTime* with the picked day.
constexpr UINT kHistDateSelectedMsg = 2624;
constexpr int kHistPopupWidth = 280;
constexpr int kHistPopupHeight = 160;
// An unset date or limit.
inline constexpr int64_t kHistDateUnset = static_cast<int32_t>(0xCCCCCCCC);

// The popup's calendar. The popup does not close when the focus leaves it: the window manager
// moves the focus to the (disabled) frame while a modal popup opens, and the frame takes no
// click while it runs; a day, Return or Escape closes it.
class CHistMonthCalCtrl : public CXTMonthCalCtrl {
  DECLARE_DYNAMIC(CHistMonthCalCtrl)
};

class CHistDatePickerDlg : public CDialog {
  DECLARE_DYNAMIC(CHistDatePickerDlg)

 public:
  CHistDatePickerDlg();
  ~CHistDatePickerDlg() override;

  CHistMonthCalCtrl m_calendar;
  CTime m_initial{kHistDateUnset};
  CTime m_result{kHistDateUnset};
  CTime m_lower{kHistDateUnset};
  CTime m_upper{kHistDateUnset};
  CRect m_anchor;            // in the owner's client coordinates; the popup opens at left, bottom
  CWnd* m_pOwner = nullptr;  // the chart

  // The day the calendar opens on: the initial selection (today when unset) kept inside the
  // limits when an upper limit is set.
  static CTime OpeningDay(const CTime& initial, const CTime& today, const CTime& lower,
                          const CTime& upper);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { CDialog::OnCancel(); }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CHistDateButton : public CQOIconButton {
  DECLARE_DYNAMIC(CHistDateButton)

 public:
  explicit CHistDateButton(CWnd* pChart) : m_pChart(pChart) {}
  ~CHistDateButton() override;

  CHistDatePickerDlg m_popup;
  CTime m_current{kHistDateUnset};
  CTime m_lower{kHistDateUnset};
  CTime m_upper{kHistDateUnset};
  CWnd* m_pChart = nullptr;

  // Runs the popup and sends the chart its date.
  void RunPopup();
  void OnLButtonUp(UINT nFlags, CPoint point) override;
};
