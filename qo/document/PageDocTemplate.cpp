#include "qo/document/PageDocTemplate.h"

#include <cstring>

#include "qo/document/ChildFrame.h"
#include "qo/document/DocumentDetail.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"

namespace {

using document::detail::CWaitCursorScope;
constexpr char kBlankPageUrl[] = "page://";

}  // namespace

CPageDocTemplate::CPageDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                   CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

void CPageDocTemplate::SetOwnerFrame(CMainFrameHost* pFrame) {
  m_pOwnerFrame = pFrame;
  SetParentForNewFrame(pFrame);
}

CDocument* CPageDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL) {
  return OpenInPage(lpszPathName, -1, 0);
}

BOOL CPageDocTemplate::ActivateTab(int nTabId) {
  return m_pOwnerFrame && m_pOwnerFrame->ActivatePage(nTabId, TRUE, TRUE);
}

CqoDoc* CPageDocTemplate::OpenInPage(LPCSTR lpszPathName, int nTabId, int nFlags) {
  if (nTabId < 0) nTabId = m_pOwnerFrame ? m_pOwnerFrame->GetActivePageID() : -1;
  if (nTabId < 0) return nullptr;
  CChildFrame* frame = m_pOwnerFrame ? m_pOwnerFrame->FindPageWnd(nTabId) : nullptr;
  if (!frame) return CreateInPage(lpszPathName, nTabId);
  if (!ActivateTab(nTabId)) return nullptr;
  frame = m_pOwnerFrame->FindPageWnd(nTabId);
  auto* doc = frame ? DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument()) : nullptr;
  if (!doc) return nullptr;
  return ReloadInPage(lpszPathName, doc, nFlags);
}

CqoDoc* CPageDocTemplate::CreateInPage(LPCSTR lpszPathName, int nTabId) {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, CreateNewDocument());
  if (!doc) return nullptr;
  // The frame's creation must not close the document it is made for.
  const BOOL autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;
  m_nPendingPageID = nTabId;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  m_nPendingPageID = -1;
  doc->m_bAutoDelete = autoDelete;
  if (!frame) {
    delete doc;
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      // Destroying the frame takes the view and with it the document.
      frame->DestroyWindow();
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    CWaitCursorScope wait;
    if (!doc->OnOpenDocument(lpszPathName)) {
      frame->DestroyWindow();
      return nullptr;
    }
    doc->SetPathName(lpszPathName, TRUE);
  }
  InitialUpdateFrame(frame, doc, TRUE);
  return doc;
}

CqoDoc* CPageDocTemplate::ReloadInPage(LPCSTR lpszPathName, CqoDoc* pDoc, int nFlags) {
  if (!pDoc) return nullptr;
  pDoc->SaveLeavingPage();
  if (lpszPathName && std::strcmp(lpszPathName, kBlankPageUrl) != 0) {
    CWaitCursorScope wait;
    pDoc->SetModifiedFlag(FALSE);
    if (!pDoc->OnOpenDocument(lpszPathName)) return nullptr;
    pDoc->SetPathName(lpszPathName, (nFlags & kNoRecent) == 0);
  } else if (!pDoc->OnNewDocument()) {
    return nullptr;
  }
  InitialUpdateFrame(GetDocumentFrame(pDoc), pDoc, TRUE);
  return pDoc;
}

CFrameWnd* CPageDocTemplate::GetDocumentFrame(CDocument* pDoc) {
  if (!pDoc || pDoc->GetViews().empty()) return nullptr;
  return pDoc->GetViews().front()->GetParentFrame();
}

CqoDoc* CPageDocTemplate::OpenPageSetInActivePage(const IPageSetModel& pageSet) {
  const int tab = m_pOwnerFrame ? m_pOwnerFrame->GetActivePageID() : -1;
  if (tab < 0 || !ActivateTab(tab)) return nullptr;
  CChildFrame* frame = m_pOwnerFrame->FindPageWnd(tab);
  auto* doc = frame ? DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument()) : nullptr;
  if (!doc) return nullptr;
  doc->SaveLeavingPage();
  SetDefaultTitle(doc);
  if (!doc->LoadFromPageSet(pageSet)) return nullptr;
  InitialUpdateFrame(GetDocumentFrame(doc), doc, TRUE);
  return doc;
}

void CPageDocTemplate::SetDefaultTitle(CDocument* pDoc) {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, pDoc);
  if (!doc) return;
  doc->SetUntitledTitle();
  doc->SetPageModified(0, TRUE);
}
