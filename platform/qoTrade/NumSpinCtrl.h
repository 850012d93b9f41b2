#pragma once
// The spin controls of prices and volumes: an up-down control that steps a number (with its
// decimals, within a range) and writes it into its buddy edit. A table spin asks a provider
// (the trade record of the row) for the next value, so a price moves by the symbol's ticks and a
// volume by its lots. The parent learns of a new value by WM_COMMAND (the spin's id,
// QOT_SPIN_CHANGED).

#include <string>

#include "win/Controls.h"

class CNumSpinCtrl;

constexpr UINT QOT_SPIN_CHANGED = 1;
// Kinds of the spins (GetSpinKind): the provider steps prices and volumes differently.
constexpr int QOT_SPIN_PRICE = 1;
constexpr int QOT_SPIN_VOLUME = 2;

class CSpinTableProvider {
 public:
  virtual ~CSpinTableProvider() = default;
  // The value steps steps away from the current value (0 steps: the nearest valid value);
  // non-zero when the provider gave one.
  virtual int GetSpinValue(CNumSpinCtrl* spin, int steps, double& value) = 0;
  virtual int GetSpinTableValue(CNumSpinCtrl*, int, double&) { return 0; }
};

class CNumSpinCtrl : public CSpinButtonCtrl {
 public:
  explicit CNumSpinCtrl(int nKind = QOT_SPIN_PRICE) : m_nKind(nKind) {}

  int GetSpinKind() const { return m_nKind; }
  void SetSpinKind(int nKind) { m_nKind = nKind; }
  void SetDecimals(int decimals) { m_nDecimals = decimals < 0 ? 0 : decimals; }
  int GetDecimals() const { return m_nDecimals; }
  void SetRangeAndDelta(double lower, double upper, double delta);
  void GetRangeAndDelta(double& lower, double& upper, double& delta) const;
  // Clamped to the range; written into the buddy.
  void SetValue(double value);
  double GetValue() const { return m_dValue; }
  // Steps as the arrows do (+1 up, -1 down; 0 takes the nearest valid value).
  void Step(int steps);
  // The value's text as the buddy shows it.
  std::string FormatValue(double value) const;

  // ---- For the grid that lends the spin to the cell being edited ----
  // Whether 0 is a value the spin may take (a step that would land on 0 goes on past it).
  void SetCanZero(BOOL bCanZero) { m_bCanZero = bCanZero; }
  BOOL GetCanZero() const { return m_bCanZero; }
  // A value of the user's (the cell that uses the spin now); not owned.
  void SetUserData(void* pData) { m_pUserData = pData; }
  void* GetUserData() const { return m_pUserData; }

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The next value of steps; the base adds steps x delta.
  virtual BOOL NextValue(int steps, double& value);

 private:
  int m_nKind;
  int m_nDecimals = 2;
  double m_dLower = 0, m_dUpper = 1e12, m_dDelta = 1;
  double m_dValue = 0;
  BOOL m_bCanZero = TRUE;
  void* m_pUserData = nullptr;  // not owned
};

class CTableNumSpinCtrl : public CNumSpinCtrl {
 public:
  explicit CTableNumSpinCtrl(int nKind = QOT_SPIN_PRICE) : CNumSpinCtrl(nKind) {}
  void SetTableProvider(CSpinTableProvider* provider) { m_pProvider = provider; }
  CSpinTableProvider* GetTableProvider() const { return m_pProvider; }

 protected:
  BOOL NextValue(int steps, double& value) override;

 private:
  CSpinTableProvider* m_pProvider = nullptr;  // not owned
};
