#include "qoUI/DeltaSpinBox.h"

#include <algorithm>

#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CDeltaSpinBox, CQOSpinBox)

CDeltaSpinBox::CDeltaSpinBox() = default;
CDeltaSpinBox::~CDeltaSpinBox() = default;

void CDeltaSpinBox::SetDelta(int nDelta) { m_nDelta = std::max(1, nDelta); }

void CDeltaSpinBox::StepDelta(int nDirection) {
  const long long unit = GetUsePrecision() ? 1 : GetDpBase(GetDP());
  const long long step = unit * m_nDelta;
  int lo = 0, hi = 0;
  GetActiveRange(lo, hi);
  const long long next = static_cast<long long>(GetValue()) + (nDirection >= 0 ? step : -step);
  SetValue(static_cast<int>(std::clamp<long long>(next, lo, hi)));
}

BOOL CDeltaSpinBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom == GetSpinCtrl().m_hWnd && hdr->code == UDN_DELTAPOS) {
    const auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
    if (nm->iDelta != 0) StepDelta(nm->iDelta > 0 ? 1 : -1);
    *pResult = 1;
    return TRUE;
  }
  return CQOSpinBox::OnNotify(wParam, lParam, pResult);
}

void DDX_DeltaSpinBox(CDataExchange* pDX, int nIDC, CDeltaSpinBox& box, int nMin, int nMax, int nDP,
                      int& value) {
  DDX_SpinBox(pDX, nIDC, box, nMin, nMax, nDP, value);
}

void DDV_MinMaxDeltaSpinBox(CDataExchange* pDX, int nIDC, CDeltaSpinBox& box, int nMin, int nMax,
                            int nDP, int& value) {
  DDV_MinMaxSpinBox(pDX, nIDC, box, nMin, nMax, nDP, value);
}
