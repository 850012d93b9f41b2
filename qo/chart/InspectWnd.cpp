#include "qo/chart/InspectWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/chart/ChartDetail.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/MainFrameHost.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CInspectWnd, CWnd)

namespace {
using chart::detail::kSlotBackground;
}

void CInspectWnd::Draw(CDC* pDC, const CRect& rc) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kSlotBackground) : RGB(0, 0, 0));
}

void CInspectWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void CInspectWnd::PrintInto(CDC* pDC, int /*nScale*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}
