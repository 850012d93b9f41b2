#include "win/Document.h"

#include <algorithm>
#include <memory>

#include "win/Dc.h"
#include "win/PreviewView.h"
#include "win/MessageBox.h"
#include "win/WinApp.h"

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

// ---- CDocument ----

CDocument::CDocument() = default;

CDocument::~CDocument() {
  for (CView* pView : m_viewList) pView->m_pDocument = nullptr;
  m_viewList.clear();
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName ? lpszPathName : "";
  // The title is the file name, whichever separator the path uses.
  auto slash = m_strPathName.find_last_of("\\/");
  SetTitle(slash == std::string::npos ? m_strPathName.c_str()
                                      : m_strPathName.substr(slash + 1).c_str());
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR) {
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  if (m_bClosing) return;
  m_bClosing = TRUE;
  // Destroying the frames removes the views; the document must survive that.
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!m_viewList.empty()) {
    CView* pView = m_viewList.front();
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame) {
      PreCloseFrame(pFrame);
      pFrame->DestroyWindow();
    } else if (pView->m_hWnd) {
      pView->DestroyWindow();
    }
    // A view that outlives its window (not owned by the heap) lets go of the document here.
    if (!m_viewList.empty() && m_viewList.front() == pView) RemoveView(pView);
  }
  m_bAutoDelete = bAutoDelete;
  m_bClosing = FALSE;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  std::string name = m_strTitle.empty() ? m_strPathName : m_strTitle;
  std::string prompt = "Save changes to " + name + "?";
  switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      // There is no save-as dialog here: a document without a path cannot be saved.
      if (m_strPathName.empty() || !OnSaveDocument(m_strPathName.c_str())) return FALSE;
      return TRUE;
    case IDNO:
    default:
      return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
  for (CView* pView : m_viewList) {
    CFrameWnd* pFrame = pView->GetParentFrame();
    // Another frame still shows the document: nothing is lost.
    if (pFrame && pFrame != pFrameArg) return TRUE;
  }
  return SaveModified();
}

void CDocument::AddView(CView* pView) {
  if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  if (pView->m_pDocument && pView->m_pDocument != this) pView->m_pDocument->RemoveView(pView);
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  if (m_viewList.empty() && m_bAutoDelete && !m_bClosing) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A view's update may add or remove views.
  std::vector<CView*> views = m_viewList;
  for (CView* pView : views) {
    if (pView == pSender) continue;
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end()) continue;
    pView->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::UpdateFrameCounts() {
  std::vector<CFrameWnd*> frames;
  for (CView* pView : m_viewList) {
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
      frames.push_back(pFrame);
  }
  for (CFrameWnd* pFrame : frames)
    if (pFrame->m_hWnd) pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CView ----

CView::CView() = default;

CView::~CView() {
  m_bAutoDelete = FALSE;
  if (m_hWnd) DestroyWindow();
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  m_bCreating = TRUE;
  BOOL ok = CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
  m_bCreating = FALSE;
  if (!ok && m_bAutoDelete) delete this;
  return ok;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* pContext = static_cast<CCreateContext*>(lpcs ? lpcs->lpCreateParams : nullptr);
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  // A preview of this view cannot outlive it.
  if (m_pPreviewView) m_pPreviewView->ClosePreview();
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
  if (m_bCreating) return;
  if (m_bAutoDelete) delete this;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

BOOL CView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_INITIALUPDATE) {
    OnInitialUpdate();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (m_hWnd) Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this && m_hWnd) SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CDocTemplate ----

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {
  for (CDocument* pDoc : m_docList) pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (!pDoc || std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end()) return;
  if (pDoc->m_pDocTemplate && pDoc->m_pDocTemplate != this)
    pDoc->m_pDocTemplate->RemoveDocument(pDoc);
  m_docList.push_back(pDoc);
  pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  auto it = std::find(m_docList.begin(), m_docList.end(), pDoc);
  if (it == m_docList.end()) return;
  m_docList.erase(it);
  pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  std::unique_ptr<CObject> obj(m_pDocClass->CreateObject());
  auto* pDoc = dynamic_cast<CDocument*>(obj.get());
  if (!pDoc) return nullptr;
  obj.release();  // the template's document list holds it
  AddDocument(pDoc);
  return pDoc;
}

CWnd* CDocTemplate::GetParentForNewFrame() {
  if (m_pParentForNewFrame && ::IsWindow(m_pParentForNewFrame->m_hWnd)) return m_pParentForNewFrame;
  return AfxGetMainWnd();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass) return nullptr;
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  std::unique_ptr<CObject> obj(m_pFrameClass->CreateObject());
  auto* pFrame = dynamic_cast<CFrameWnd*>(obj.get());
  if (!pFrame) return nullptr;
  // A frame deletes itself with its window, also when it fails to load.
  obj.release();
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         GetParentForNewFrame(), &context))
    return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDoc) {
  if (!pDoc) return;
  pDoc->SetTitle((m_strDocName + std::to_string(m_nUntitledCount + 1)).c_str());
}

BOOL CDocTemplate::SaveAllModified() {
  std::vector<CDocument*> docs = m_docList;
  for (CDocument* pDoc : docs) {
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end()) continue;
    if (!pDoc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // Closing one document may close others (shared frames): work on what is left each time.
  while (!m_docList.empty()) {
    CDocument* pDoc = m_docList.front();
    pDoc->OnCloseDocument();
    if (!m_docList.empty() && m_docList.front() == pDoc) RemoveDocument(pDoc);
  }
}

BOOL CDocTemplate::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  return m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CMultiDocTemplate ----

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = CreateNewDocument();
  if (!pDoc) return nullptr;
  // The frame's creation must not close the document it is being made for.
  BOOL bAutoDelete = pDoc->m_bAutoDelete;
  pDoc->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
  pDoc->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    delete pDoc;
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDoc);
    if (!pDoc->OnNewDocument()) {
      // Destroying the frame takes the view and with it the document.
      pFrame->DestroyWindow();
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    if (!pDoc->OnOpenDocument(lpszPathName)) {
      pFrame->DestroyWindow();
      return nullptr;
    }
    pDoc->SetPathName(lpszPathName);
  }
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}

// ---- CDocManager ----

CDocManager::~CDocManager() {
  for (CDocTemplate* pTemplate : m_templateList) delete pTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate &&
      std::find(m_templateList.begin(), m_templateList.end(), pTemplate) == m_templateList.end())
    m_templateList.push_back(pTemplate);
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName) {
  if (lpszFileName && *lpszFileName) {
    for (CDocTemplate* pTemplate : m_templateList) {
      for (CDocument* pDoc : pTemplate->GetDocuments()) {
        if (pDoc->GetPathName() != lpszFileName) continue;
        if (!pDoc->GetViews().empty()) {
          if (CFrameWnd* pFrame = pDoc->GetViews().front()->GetParentFrame())
            pFrame->ActivateFrame();
        }
        return pDoc;
      }
    }
  }
  if (m_templateList.empty()) return nullptr;
  return m_templateList.front()->OpenDocumentFile(lpszFileName);
}

BOOL CDocManager::SaveAllModified() {
  for (CDocTemplate* pTemplate : m_templateList)
    if (!pTemplate->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  for (CDocTemplate* pTemplate : m_templateList) pTemplate->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() const {
  int n = 0;
  for (CDocTemplate* pTemplate : m_templateList)
    n += static_cast<int>(pTemplate->GetDocuments().size());
  return n;
}

CDocManager* AfxGetDocManager() {
  static CDocManager manager;
  return &manager;
}

void AfxAddDocTemplate(CDocTemplate* pTemplate) { AfxGetDocManager()->AddDocTemplate(pTemplate); }
