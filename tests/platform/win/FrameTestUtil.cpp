/*
 * Writes a short text entry to one process-wide list when documents, views and MDI child frames
 * are created, opened, saved, activated or destroyed, so a test can compare the order of events.
 * Update hints go to a list in the view instead. The overrides pass the call on to the framework's
 * base class, except when opening a path that contains "bad".
 */
#include "FrameTestUtil.h"

IMPLEMENT_DYNCREATE(CLogDoc, CDocument)
IMPLEMENT_DYNCREATE(CLogView, CView)
IMPLEMENT_DYNCREATE(CLogFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CLogMDIFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CLogChildFrame, CMDIChildWnd)

std::vector<std::string>& FrameLog() {
  // Built on the first call, so logging works however early it starts. Access takes no lock.
  static std::vector<std::string> log;
  return log;
}

void Log(const std::string& entry) { FrameLog().push_back(entry); }

// The title can still be read here because the CDocument part is destroyed after this body.
CLogDoc::~CLogDoc() { Log("delete:" + GetTitle()); }

BOOL CLogDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  Log("new:" + GetTitle());
  return TRUE;
}

BOOL CLogDoc::OnOpenDocument(LPCSTR lpszPathName) {
  std::string path = lpszPathName ? lpszPathName : "";
  // Logged before the path is judged, so a refused open leaves an entry too.
  Log("open:" + path);
  if (path.find("bad") != std::string::npos) return FALSE;
  return CDocument::OnOpenDocument(lpszPathName);
}

BOOL CLogDoc::OnSaveDocument(LPCSTR lpszPathName) {
  Log(std::string("save:") + (lpszPathName ? lpszPathName : ""));
  return CDocument::OnSaveDocument(lpszPathName);
}

std::string CLogView::Name() const { return GetDocument() ? GetDocument()->GetTitle() : "-"; }

void CLogView::OnInitialUpdate() {
  ++m_nInitialUpdates;
  Log("init:" + Name());
  CView::OnInitialUpdate();
}

void CLogView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  m_updates.push_back(lHint);
  CView::OnUpdate(pSender, lHint, pHint);
}

void CLogView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  if (!bActivate) Log("viewoff:" + Name());
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CLogChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CDocument* pDoc = GetActiveDocument();
  Log(std::string(bActivate ? "act:" : "deact:") + (pDoc ? pDoc->GetTitle() : "-"));
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

CRect ChildRectIn(CWnd* parent, CWnd* child) {
  CRect rc;
  child->GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  return rc;
}
