#include "qo/pane/NullViewWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CNullViewWnd, CChildViewWnd)

namespace {

constexpr int kNullViewSlot = 20;

}  // namespace

CNullViewWnd::CNullViewWnd() = default;
CNullViewWnd::~CNullViewWnd() = default;

COLORREF CNullViewWnd::GetBackColor() {
  CColorScheme* colors = GetFrameColorTable(this);
  return colors ? colors->GetColor(kNullViewSlot) : RGB(0, 0, 0);
}

void CNullViewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetBackColor());
}
