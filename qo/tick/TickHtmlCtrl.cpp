#include "qo/tick/TickHtmlCtrl.h"

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickHtmlSinkBaseWnd.h"
#include "win/Dc.h"

namespace {

constexpr int kHtmlCtrlSlotBackground = 20;

}  // namespace

BOOL CTickHtmlCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CQOHtmlCtrl::PreCreateWindow(cs);
}

BOOL CTickHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK))
    if (auto* child = DYNAMIC_DOWNCAST(CTickChildWnd, GetParent())) TickActivateOwnFrame(child);
  return CQOHtmlCtrl::PreTranslateMessage(pMsg);
}

void CTickHtmlCtrl::OnSetFocus(CWnd* /*pOldWnd*/) {
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

void CTickHtmlCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = GetFrameColorTable(this);
  dc.FillSolidRect(&rc, colors ? colors->GetColor(kHtmlCtrlSlotBackground) : RGB(0, 0, 0));
}
