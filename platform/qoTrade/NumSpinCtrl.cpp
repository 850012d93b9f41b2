/*
 * Steps a number within a range and mirrors it into the buddy edit. An arrow click reaches
 * OnChildNotify, which calls Step; Step takes up the buddy's text, asks the virtual NextValue for
 * the target and hands it to SetValue, which clamps it and writes it back. The table spin
 * overrides NextValue alone, so the range, the zero rule and the parent's message work the same
 * for both.
 */
#include "qoTrade/NumSpinCtrl.h"

#include <algorithm>
#include <cmath>

#include "qoTrade/OrderUtil.h"

void CNumSpinCtrl::SetRangeAndDelta(double lower, double upper, double delta) {
  // std::clamp in SetValue needs a lower bound not above the upper, so swapped bounds are put in
  // order here.
  m_dLower = std::min(lower, upper);
  m_dUpper = std::max(lower, upper);
  m_dDelta = delta > 0 ? delta : 1;
  // Brings the held value into the new range and rewrites the buddy.
  SetValue(m_dValue);
}

void CNumSpinCtrl::GetRangeAndDelta(double& lower, double& upper, double& delta) const {
  lower = m_dLower;
  upper = m_dUpper;
  delta = m_dDelta;
}

std::string CNumSpinCtrl::FormatValue(double value) const {
  return COrderUtil::ConvertNumber(value, m_nDecimals);
}

void CNumSpinCtrl::SetValue(double value) {
  // NaN compares false with both bounds and would pass through std::clamp.
  if (!std::isfinite(value)) return;
  m_dValue = std::clamp(value, m_dLower, m_dUpper);
  if (CWnd* buddy = GetSafeHwnd() ? GetBuddy() : nullptr)
    buddy->SetWindowText(FormatValue(m_dValue).c_str());
}

BOOL CNumSpinCtrl::NextValue(int steps, double& value) {
  value = m_dValue + steps * m_dDelta;
  return TRUE;
}

void CNumSpinCtrl::Step(int steps) {
  // The buddy may hold what the user typed.
  if (CWnd* buddy = GetSafeHwnd() ? GetBuddy() : nullptr) {
    std::string text;
    buddy->GetWindowText(text);
    if (!text.empty()) m_dValue = std::atof(text.c_str());
  }
  double next = m_dValue;
  if (!NextValue(steps, next)) return;
  // A spin that may not take 0 steps over it.
  if (!m_bCanZero && next == 0 && steps != 0 && !NextValue(steps * 2, next)) return;
  // Taken after the buddy's text was read, so the change is measured from what the user typed.
  const double before = m_dValue;
  SetValue(next);
  if (m_dValue != before && GetSafeHwnd()) {
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), QOT_SPIN_CHANGED),
                          reinterpret_cast<LPARAM>(GetSafeHwnd()));
  }
}

BOOL CNumSpinCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_NOTIFY || !lParam) return FALSE;
  const auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
  if (nm->hdr.code != UDN_DELTAPOS || nm->hdr.hwndFrom != GetSafeHwnd()) return FALSE;
  // Up moves towards the upper end of the integer range, whichever way it runs.
  int lower = 0, upper = 0;
  GetRange32(lower, upper);
  const bool up = upper >= lower ? nm->iDelta > 0 : nm->iDelta < 0;
  // The size of iDelta is dropped: an accelerated click still moves one step.
  Step(up ? 1 : -1);
  // The value is the spin's own: the integer position stays.
  if (pResult) *pResult = 1;
  return TRUE;
}

BOOL CTableNumSpinCtrl::NextValue(int steps, double& value) {
  if (m_pProvider) {
    // The provider works on a copy, so a refusal leaves value alone for the base's fixed delta.
    double v = GetValue();
    if (m_pProvider->GetSpinValue(this, steps, v)) {
      value = v;
      return TRUE;
    }
  }
  return CNumSpinCtrl::NextValue(steps, value);
}
