#include "qo/document/PageDocTemplate.h"

CPageDocTemplate::CPageDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                   CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

void CPageDocTemplate::SetOwnerFrame(CWnd* pFrame) {
  m_pOwnerFrame = pFrame;
  SetParentForNewFrame(pFrame);
}
