#pragma once
// Documents and views: a document holds the data and knows its views; a view draws the document
// inside a frame; a template makes a document with its frame and view by run-time class; a
// document manager keeps the templates.

#include <string>
#include <vector>

#include "win/CmdUI.h"
#include "win/Frame.h"
#include "win/Wnd.h"

class CDC;
class CDocTemplate;
class CView;
class CPrintInfo;
class CPreviewView;
struct CPrintPreviewState;
struct CRuntimeClass;

class CDocument : public CCmdTarget {
  DECLARE_DYNCREATE(CDocument)

 public:
  CDocument();
  // Leaves its template's list and tells its views it is gone.
  ~CDocument() override;

  // ---- Title and path ----
  const std::string& GetTitle() const { return m_strTitle; }
  // Also refreshes the titles of the frames that show the document.
  virtual void SetTitle(LPCSTR lpszTitle);
  const std::string& GetPathName() const { return m_strPathName; }
  // The title becomes the path's file name.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);

  // ---- Modified flag ----
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // ---- Life cycle ----
  // Clear contents, not modified, no path. FALSE fails the new document.
  virtual BOOL OnNewDocument();
  // The base clears the contents and the modified flag; documents load path here.
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  // The base only clears the modified flag; documents write path here.
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  // Destroys the frames of the views, clears the contents and deletes the document when it
  // deletes itself (m_bAutoDelete).
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // FALSE when the user cancels. A modified document asks to be saved (Yes saves to its path,
  // No drops the changes).
  virtual BOOL SaveModified();
  // The last frame of the document may close only when SaveModified agrees.
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  virtual void PreCloseFrame(CFrameWnd* /*pFrame*/) {}

  // ---- Views ----
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  // Every view but pSender gets OnUpdate(pSender, lHint, pHint).
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  // Rebuilds the titles of the frames that show the document.
  void UpdateFrameCounts();
  // A document without views closes itself (when it deletes itself).
  virtual void OnChangedViewList();

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  // Its own handlers, then its template's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;
  std::string m_strTitle;
  std::string m_strPathName;
  BOOL m_bModified = FALSE;
  CDocTemplate* m_pDocTemplate = nullptr;  // not owned

 protected:
  win::CCommandMap m_commands;
  std::vector<CView*> m_viewList;
  BOOL m_bClosing = FALSE;

  friend class CDocTemplate;
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return AfxGetParentFrame(this); }

  // Draws the document into pDC (WM_PAINT, printing).
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* /*pDC*/) {}
  // After the document was opened or made new: the base calls OnUpdate(nullptr, 0, nullptr).
  virtual void OnInitialUpdate();
  // The document changed; the base repaints.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The frame made this view active (or took activation away).
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  // A failed creation deletes the view as its destruction does (views live on the heap).
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Its own handlers, then the document's route.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  // ---- Printing and print preview (win/Print.h, win/PreviewView.h; ViewPrint.cpp) ----
  // FALSE cancels. The base runs DoPreparePrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
  virtual void OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  // Before each page (pInfo set) and each paint; the base calls OnPrepareDC(pDC).
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  // One page; the base draws OnDraw.
  virtual void OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/) { OnDraw(pDC); }
  virtual void OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
  // The preview ends: the base closes it and shows this view again.
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
  // A preview: the printer DC of the defaults; else the print dialog (unless m_bDirect) and its
  // printer DC. FALSE when cancelled or no printer DC could be made.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  // The print loop (ID_FILE_PRINT): prepare, begin, each page of the range, end. FALSE when
  // nothing was printed (cancelled or failed).
  virtual BOOL OnFilePrint();
  // Starts a preview of pPrintView in this view's frame: a preview view of pPreviewViewClass
  // (derived from CPreviewView) over the frame, under its tool bar. FALSE when it cannot start
  // (pState then stays the caller's).
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                      CPrintPreviewState* pState);
  // The preview running for this view, or null.
  CPreviewView* GetPreviewView() const { return m_pPreviewView; }

  BOOL m_bAutoDelete = TRUE;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override;

  win::CCommandMap m_commands;
  CDocument* m_pDocument = nullptr;  // not owned
  BOOL m_bCreating = FALSE;
  CPreviewView* m_pPreviewView = nullptr;  // the window owns itself
  friend class CPreviewView;

  friend class CDocument;
};

// Makes documents of one class, each shown in frames of one class holding a view of one class.
class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
               CRuntimeClass* pViewClass);
  // Its documents stay (they forget the template).
  ~CDocTemplate() override;

  // ---- Documents ----
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  const std::vector<CDocument*>& GetDocuments() const { return m_docList; }

  // ---- Making documents and frames ----
  virtual CDocument* CreateNewDocument();
  // A frame (parent: GetParentForNewFrame) holding a new view of pDoc; null on failure.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // path null: a new untitled document. Null on failure, with nothing left behind.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  // "<name><n>" with the count of untitled documents made so far.
  virtual void SetDefaultTitle(CDocument* pDoc);

  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

  // The window new frames are created in: the one set here, else the application's main
  // window.
  void SetParentForNewFrame(CWnd* pParent) { m_pParentForNewFrame = pParent; }
  virtual CWnd* GetParentForNewFrame();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;    // not owned: static records
  CRuntimeClass* m_pFrameClass;  // not owned: static records
  CRuntimeClass* m_pViewClass;   // not owned: static records
  // The base of default titles.
  std::string m_strDocName = "Untitled";
  UINT m_nUntitledCount = 0;

 protected:
  win::CCommandMap m_commands;
  std::vector<CDocument*> m_docList;
  CWnd* m_pParentForNewFrame = nullptr;  // not owned
};

// Any number of documents, each in its own MDI child frame.
class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)

 public:
  using CDocTemplate::CDocTemplate;

  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
};

// The templates of an application or a main frame; it owns them.
class CDocManager {
 public:
  CDocManager() = default;
  virtual ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  virtual void AddDocTemplate(CDocTemplate* pTemplate);
  const std::vector<CDocTemplate*>& GetTemplates() const { return m_templateList; }
  // A document already open under that path has its frame brought forward and is returned;
  // otherwise the first template opens it.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  int GetOpenDocumentCount() const;

 private:
  std::vector<CDocTemplate*> m_templateList;
};

// The application's document manager (the main window's close asks it to save and close).
CDocManager* AfxGetDocManager();
void AfxAddDocTemplate(CDocTemplate* pTemplate);
