#include "qo/session/ComboDropWidth.h"

#include <algorithm>
#include <string>

#include "win/Controls.h"
#include "win/Dc.h"

namespace {
// Room on both sides of a list item's text.
constexpr int kItemPadding = 4;
}  // namespace

int FitComboDropWidth(CComboBox* pCombo) {
  if (!pCombo || !pCombo->m_hWnd) return 0;
  CClientDC dc(pCombo);
  if (!dc.m_hDC) return 0;
  CFont* font = pCombo->GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    std::string text;
    pCombo->GetLBText(i, text);
    widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
  }
  if (old) dc.SelectObject(old);
  pCombo->SetDroppedWidth(static_cast<UINT>(widest + 2 * kItemPadding));
  return 1;
}
