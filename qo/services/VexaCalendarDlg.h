#pragma once
// The date picker the trading facade offers plug-ins: a modal dialog over the plug-in's window
// with one date (its calendar drops down from the field). It opens on the date of the given
// text (yyyymmdd; today when the text is none) and OK gives the chosen date as yyyymmdd, the
// form of the trading dates the facade hands out.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Time.h"

class CVexaCalendarDlg : public CDialog {
 public:
  static constexpr int kDatePicker = 1320;
  // The dialog's caption.
  static constexpr UINT kCaptionText = 70410;

  CVexaCalendarDlg(CWnd* pParent, const std::string& date);
  // The chosen date after OK, as yyyymmdd.
  const std::string& GetDate() const { return m_strDate; }

  // The date of a yyyymmdd text; FALSE for any other text or a day the calendar does not have.
  static BOOL ParseDateText(const std::string& text, SYSTEMTIME& date);
  static std::string FormatDateText(const SYSTEMTIME& date);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_strDate;
  CDateTimeCtrl m_picker;
  CButton m_btnOk;
  CButton m_btnCancel;
};
