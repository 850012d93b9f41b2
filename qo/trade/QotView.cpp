#include "qo/trade/QotView.h"

IMPLEMENT_DYNCREATE(CQotView, CView)

void CQotView::OnDraw(CDC*) {}
