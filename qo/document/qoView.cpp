#include "qo/document/qoView.h"

IMPLEMENT_DYNCREATE(CqoView, CView)

void CqoView::OnDraw(CDC*) {}
