/*
 * Keeps a number as a scaled integer; once the window exists the edit's text is the live value,
 * and m_nValue is the fallback for text that does not parse. An arrow press arrives in OnNotify
 * and goes to Step, which reads the text, adds a step, clamps it to the active range and writes it
 * back through SetValue. In a dialog, DDX_SpinBox comes before DDV_MinMaxSpinBox, because it sets
 * the decimals with which the second one parses the text.
 */
#include "qoUI/QOSpinBox.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "win/Dialog.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNAMIC(CQOSpinBox, CWnd)

namespace {

// These ids are local to the box's own window: OnCommand puts the box's id in place of kSpinEditId
// before the parent hears of a change.
constexpr UINT kSpinEditId = 1;
constexpr UINT kSpinId = 2;
constexpr int kArrowWidth = 16;

std::string RangeNotice(int nMin, int nMax, int nDP) {
  return CQOSpinBox::FormatRangeNotice(nMin, nMax, nDP);
}

}  // namespace

// The library's own notice for a value out of range.
std::string CQOSpinBox::FormatRangeNotice(int nMin, int nMax, int nDP) {
  return "請輸入介於 " + FormatValue(nMin, nDP) + " 與 " + FormatValue(nMax, nDP) + " 之間的數值。";
}

CQOSpinBox::CQOSpinBox() = default;

CQOSpinBox::~CQOSpinBox() {
  // The window has to go while the object is still a CQOSpinBox and its two child controls still
  // exist.
  if (m_hWnd) DestroyWindow();
}

BOOL CQOSpinBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CQOSpinBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const int cx = lpCreateStruct->cx, cy = lpCreateStruct->cy;
  // A box created disabled passes the style on to its children, because OnEnable hears just of
  // later changes.
  const DWORD disabled = lpCreateStruct->style & WS_DISABLED;
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | disabled,
                     CRect(0, 0, std::max(0, cx - kArrowWidth), cy), this, kSpinEditId))
    return -1;
  if (!m_spin.Create(WS_CHILD | WS_VISIBLE | disabled,
                     CRect(std::max(0, cx - kArrowWidth), 0, cx, cy), this, kSpinId))
    return -1;
  m_spin.SetRange32(0, 100);  // only its direction is used: up means a higher value
  // Shows a value that SetValue stored before the window existed.
  m_edit.SetWindowText(FormatValue(m_nValue, m_nDP).c_str());
  return 0;
}

void CQOSpinBox::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The handle checks cover a size message that comes before the children are made. A box 100 wide
  // gives the edit 0 to 84 and the arrows 84 to 100.
  if (m_edit.m_hWnd) m_edit.MoveWindow(0, 0, std::max(0, cx - kArrowWidth), cy);
  if (m_spin.m_hWnd) m_spin.MoveWindow(std::max(0, cx - kArrowWidth), 0, kArrowWidth, cy);
}

void CQOSpinBox::OnSetFocus(CWnd*) {
  if (m_edit.m_hWnd) m_edit.SetFocus();
}

void CQOSpinBox::OnEnable(BOOL bEnable) {
  if (m_edit.m_hWnd) m_edit.EnableWindow(bEnable);
  if (m_spin.m_hWnd) m_spin.EnableWindow(bEnable);
  CWnd::OnEnable(bEnable);
}

BOOL CQOSpinBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom == m_spin.m_hWnd && hdr->code == UDN_DELTAPOS) {
    const auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
    // Just the sign of iDelta counts, so an accelerated delta of 5 still moves the value by one
    // step.
    if (nm->iDelta != 0) Step(nm->iDelta > 0 ? 1 : -1);
    // The value lives in the edit; the arrow control keeps no position of its own.
    *pResult = 1;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CQOSpinBox::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_edit.m_hWnd && reinterpret_cast<HWND>(lParam) == m_edit.m_hWnd) {
    if (CWnd* parent = GetParent())
      ::SendMessage(parent->m_hWnd, WM_COMMAND,
                    MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), HIWORD(wParam)),
                    reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CQOSpinBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Selection requests (a failed data exchange selects the text) go to the edit.
  if ((message == EM_SETSEL || message == EM_GETSEL) && m_edit.m_hWnd)
    return m_edit.SendMessage(message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Settings ----

void CQOSpinBox::SetRange(int nMin, int nMax) {
  // Bounds given in reverse are swapped, since the clamp in Step needs low <= high. The current
  // value is not clamped here.
  m_nMin = std::min(nMin, nMax);
  m_nMax = std::max(nMin, nMax);
}

void CQOSpinBox::GetRange(int& nMin, int& nMax) const {
  nMin = m_nMin;
  nMax = m_nMax;
}

void CQOSpinBox::SetDP(int nDP) {
  if (GetDpBase(nDP) == 0 || nDP == m_nDP) return;
  int value = 0;
  // The text must be read before m_nDP changes, as it was written with the old decimals. The
  // scaled integer stays the same, so "123.45" with 2 decimals (12345) becomes "12.345" with 3.
  const bool ok = ReadValue(&value);
  m_nDP = nDP;
  if (m_edit.m_hWnd) m_edit.SetWindowText(FormatValue(ok ? value : m_nValue, m_nDP).c_str());
}

int CQOSpinBox::GetDpBase(int nDP) {
  // 10 to the power 9 is the largest power of ten that fits a 32-bit int; 0 can serve as the error
  // mark because no real base is 0.
  if (nDP < 0 || nDP > 9) return 0;
  int base = 1;
  for (int i = 0; i < nDP; ++i) base *= 10;
  return base;
}

void CQOSpinBox::SetExchangeRange(int nMin, int nMax) {
  m_bHasExchangeRange = true;
  m_nExMin = std::min(nMin, nMax);
  m_nExMax = std::max(nMin, nMax);
}

void CQOSpinBox::GetActiveRange(int& nMin, int& nMax) const {
  // Until an exchange has set its bounds they are 0 and 0, which would pin the arrows to 0, hence
  // the flag.
  if (!m_bUseInnerMinMax && m_bHasExchangeRange) {
    nMin = m_nExMin;
    nMax = m_nExMax;
  } else {
    nMin = m_nMin;
    nMax = m_nMax;
  }
}

// ---- Value ----

void CQOSpinBox::SetValue(int nValue) {
  // The value is stored and shown as given, even outside the range; Step and DDV_MinMaxSpinBox
  // apply the bounds.
  m_nValue = nValue;
  if (m_edit.m_hWnd) m_edit.SetWindowText(FormatValue(nValue, m_nDP).c_str());
}

bool CQOSpinBox::ReadValue(int* pValue) const {
  if (!m_edit.m_hWnd) {
    if (pValue) *pValue = m_nValue;
    return true;
  }
  std::string text;
  m_edit.GetWindowText(text);
  return ParseValue(text, m_nDP, pValue);
}

int CQOSpinBox::GetValue() const {
  int value = 0;
  return ReadValue(&value) ? value : m_nValue;
}

void CQOSpinBox::Step(int nDirection) {
  // With 2 decimals a press takes 123.45 to 124.45 (step 100), or to 123.46 when the precision is
  // used (step 1).
  const int step = m_bUsePrecision ? 1 : GetDpBase(m_nDP);
  int lo = 0, hi = 0;
  GetActiveRange(lo, hi);
  // The sum is made in 64 bits so that a step from INT_MAX cannot overflow before the clamp. A
  // value already outside the range lands on the nearer bound: 250 in 0 to 100 becomes 100,
  // whichever arrow is pressed.
  const long long next = static_cast<long long>(GetValue()) + (nDirection >= 0 ? step : -step);
  SetValue(static_cast<int>(std::clamp<long long>(next, lo, hi)));
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string CQOSpinBox::FormatValue(int nValue, int nDP) {
  const int base = GetDpBase(nDP);
  if (base <= 1) return std::to_string(nValue);
  // Widened first, because negating INT_MIN would overflow an int.
  const long long v = nValue;
  const unsigned long long mag = static_cast<unsigned long long>(v < 0 ? -v : v);
  std::string frac = std::to_string(mag % static_cast<unsigned long long>(base));
  // Restores the leading zeros of the fraction: -105 with 2 decimals has the remainder 5, which
  // becomes "05" and gives "-1.05".
  frac.insert(0, static_cast<size_t>(nDP) - frac.size(), '0');
  // The sign is written separately, as the whole part of -5 with 2 decimals is 0 and would lose
  // it; the result is "-0.05".
  return (v < 0 ? "-" : "") + std::to_string(mag / static_cast<unsigned long long>(base)) + "." +
         frac;
}
#pragma GCC diagnostic pop

bool CQOSpinBox::ParseValue(const std::string& text, int nDP, int* pValue) {
  const int base = GetDpBase(nDP);
  if (base == 0) return false;
  size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long whole = 0, frac = 0;
  int fracDigits = 0;
  bool digits = false, point = false, roundUp = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    // A second point also ends up here and fails the text, as does a space or sign between the
    // digits.
    if (c < '0' || c > '9') return false;
    digits = true;
    if (!point) {
      whole = whole * 10 + (c - '0');
      // Checked after each digit, which keeps whole small enough that whole * base fits 64 bits
      // even with 9 decimals.
      if (whole > INT_MAX) return false;
    } else if (fracDigits < nDP) {
      frac = frac * 10 + (c - '0');
      ++fracDigits;
    } else if (fracDigits == nDP) {
      // The first digit beyond the decimals decides the rounding: "1.005" with 2 decimals gives
      // 100 + 0 + 1 = 101.
      roundUp = c >= '5';
      ++fracDigits;  // later digits do not change the rounding half away from zero
    }
  }
  // Rejects an empty text, a lone sign and a lone point; ".5" and "5." pass.
  if (!digits) return false;
  // Scales a short fraction up: "1.5" with 2 decimals turns 5 into 50, so the value is 150.
  for (int k = std::min(fracDigits, nDP); k < nDP; ++k) frac *= 10;
  long long v = whole * base + frac + (roundUp ? 1 : 0);
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  if (pValue) *pValue = static_cast<int>(v);
  return true;
}

// ---- Data exchange ----

namespace {

bool IsTheBox(CDataExchange* pDX, int nIDC, const CQOSpinBox& box) {
  // PrepareCtrl also makes the item the current control of the exchange, the one Fail puts the
  // focus on.
  const HWND h = pDX->PrepareCtrl(nIDC);
  return h && h == box.m_hWnd;
}

}  // namespace

void DDX_SpinBox(CDataExchange* pDX, int nIDC, CQOSpinBox& box, int nMin, int nMax, int nDP,
                 int& value) {
  if (!pDX || pDX->m_bFail || !IsTheBox(pDX, nIDC, box)) return;
  box.SetExchangeRange(nMin, nMax);
  // The decimals are set before SetValue or ReadValue, since both convert with them.
  if (!box.GetUseInnerMinMax()) box.SetDP(nDP);
  if (!pDX->m_bSaveAndValidate) {
    box.SetValue(value);
    return;
  }
  // Reading into a local leaves the caller's value untouched on failure. A number out of range
  // passes here; DDV_MinMaxSpinBox is what checks the bounds.
  int v = 0;
  if (!box.ReadValue(&v)) {
    int lo = 0, hi = 0;
    box.GetActiveRange(lo, hi);
    AfxMessageBox(RangeNotice(lo, hi, box.GetDP()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
    return;
  }
  value = v;
}

void DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, CQOSpinBox& box, int nMin, int nMax, int nDP,
                       int& value) {
  if (!pDX || pDX->m_bFail || !pDX->m_bSaveAndValidate || !IsTheBox(pDX, nIDC, box)) return;
  int lo = std::min(nMin, nMax), hi = std::max(nMin, nMax), dp = nDP;
  if (box.GetUseInnerMinMax()) {
    box.GetRange(lo, hi);
    dp = box.GetDP();
  }
  int v = 0;
  // Both bounds are themselves allowed, and text that does not parse gets the same notice as a
  // number out of range.
  if (!box.ReadValue(&v) || v < lo || v > hi) {
    AfxMessageBox(RangeNotice(lo, hi, dp).c_str(), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
    return;
  }
  value = v;
}
