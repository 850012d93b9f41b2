#pragma once
// A numeric spin box: an edit with up and down arrows beside it (the win layer's edit and spin
// controls inside one window). The value is a whole number scaled by the decimals: with 2
// decimals the value 12345 shows as "123.45" (GetDpBase(2) is 100).
//
// The arrows step by one whole unit (GetDpBase of the decimals), or by the last decimal when
// the box uses its precision (SetUsePrecision), and stop at the range in force: the box's own
// (SetRange) while SetUseInnerMinMax is on, else the bounds the last data exchange passed,
// else the box's own. The edit's notifications reach the parent with the box's id and handle.

#include <string>

#include "win/Controls.h"
#include "win/Wnd.h"

class CDataExchange;

class CQOSpinBox : public CWnd {
  DECLARE_DYNAMIC(CQOSpinBox)

 public:
  CQOSpinBox();
  ~CQOSpinBox() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- Settings ----
  void SetRange(int nMin, int nMax);
  void GetRange(int& nMin, int& nMax) const;
  // Decimals shown (0 to 9); the text is shown again with them.
  void SetDP(int nDP);
  int GetDP() const { return m_nDP; }
  // 10 to the power nDP for 0 to 9 decimals; 0 for anything else.
  static int GetDpBase(int nDP);
  void SetUseInnerMinMax(BOOL bUse) { m_bUseInnerMinMax = bUse; }
  BOOL GetUseInnerMinMax() const { return m_bUseInnerMinMax; }
  void SetUsePrecision(BOOL bUse) { m_bUsePrecision = bUse; }
  BOOL GetUsePrecision() const { return m_bUsePrecision; }
  // The bounds of the data exchange (DDX_SpinBox sets them).
  void SetExchangeRange(int nMin, int nMax);
  // The range the arrows keep to (see the top of this file).
  void GetActiveRange(int& nMin, int& nMax) const;

  // ---- Value ----
  void SetValue(int nValue);
  // The value of the text; the last value set or stepped when the text is not a number.
  int GetValue() const;
  // The value of the text; false when it is not a number with at most the box's decimals.
  bool ReadValue(int* pValue) const;
  // One arrow press: +1 up, -1 down.
  void Step(int nDirection);

  CEdit& GetEditCtrl() { return m_edit; }
  CSpinButtonCtrl& GetSpinCtrl() { return m_spin; }

  // Text of a scaled value ("-1.05" for -105 with 2 decimals) and back; Parse rounds extra
  // decimals half away from zero and fails on anything but an optional sign, digits and one
  // point, or a value beyond 32 bits.
  static std::string FormatValue(int nValue, int nDP);
  static bool ParseValue(const std::string& text, int nDP, int* pValue);
  // The notice the box shows for a value outside nMin..nMax.
  static std::string FormatRangeNotice(int nMin, int nMax, int nDP);

  // ---- Handlers ----
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnEnable(BOOL bEnable) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CEdit m_edit;
  CSpinButtonCtrl m_spin;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nDP = 0;
  BOOL m_bUseInnerMinMax = FALSE;
  BOOL m_bUsePrecision = FALSE;
  bool m_bHasExchangeRange = false;
  int m_nExMin = 0;
  int m_nExMax = 0;
  int m_nValue = 0;
};

// Data exchange of a spin box that is the dialog's item nIDC: loading shows value with nDP
// decimals and keeps nMin..nMax as the exchange bounds (the box's own decimals and range win
// while it uses its inner range); saving reads the value, and a text that is not a number is
// reported to the user and fails the exchange.
void DDX_SpinBox(CDataExchange* pDX, int nIDC, CQOSpinBox& box, int nMin, int nMax, int nDP,
                 int& value);
// On saving: the box's value must lie in nMin..nMax (its own range while it uses its inner
// range); otherwise the user is told the range and the exchange fails with the focus on the
// box. A value in range is stored in value. Loading checks nothing.
void DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, CQOSpinBox& box, int nMin, int nMax, int nDP,
                       int& value);
