#pragma once
// The document template of a main frame: its child frames are created inside that frame, and
// each carries the page tab it belongs to. Opening documents into page tabs comes with the page
// tabs; for now the template only knows its owner.

#include "win/Document.h"

class CWnd;

class CPageDocTemplate : public CMultiDocTemplate {
 public:
  CPageDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                   CRuntimeClass* pViewClass);

  void SetOwnerFrame(CWnd* pFrame);
  CWnd* GetOwnerFrame() const { return m_pOwnerFrame; }
  // The page tab id handed to the child frame being created; -1 otherwise.
  int GetPendingPageID() const { return m_nPendingPageID; }

 private:
  int m_nPendingPageID = -1;
  CWnd* m_pOwnerFrame = nullptr;
};
