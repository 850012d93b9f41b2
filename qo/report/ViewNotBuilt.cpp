#include "qo/report/ViewNotBuilt.h"

#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewNotBuilt, CViewBase)

void CViewNotBuilt::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  const std::string text = win::LoadStringText(kNoticeId);
  pDC->DrawText(text.c_str(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
