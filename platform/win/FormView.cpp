/*
 * Moves values between a form's members and its child controls through DoDataExchange, and keeps
 * the scroll sizes it is given.
 */
#include "win/FormView.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  // An exchange reports failure only through m_bFail.
  return dx.m_bFail ? FALSE : TRUE;
}

void CFormView::SetScrollSizes(int nMapMode, SIZE sizeTotal) {
  m_nMapMode = nMapMode;
  m_totalSize = CSize(sizeTotal.cx, sizeTotal.cy);
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CView::OnInitialUpdate();
}
