#pragma once
// The document template of a main frame: its child frames are created inside that frame, each
// carrying the page tab it belongs to, and opening a path into a tab that already has a child
// frame reloads that frame's document instead of making a second one.

#include "win/Document.h"

class CMainFrameHost;
class IPageSetModel;
class CqoDoc;

class CPageDocTemplate : public CMultiDocTemplate {
 public:
  // Flag of OpenInPage and ReloadInPage: keep the path out of the recent list.
  static constexpr int kNoRecent = 4;

  CPageDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                   CRuntimeClass* pViewClass);

  void SetOwnerFrame(CMainFrameHost* pFrame);
  CMainFrameHost* GetOwnerFrame() const { return m_pOwnerFrame; }
  // The page tab id handed to the child frame being created; -1 otherwise.
  int GetPendingPageID() const { return m_nPendingPageID; }

  // Always into the owner's current tab; bMakeVisible is not used.
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // Into tab nTabId (-1: the current tab): a new frame when the tab has none, else the tab is
  // activated and its document reloaded. Path null: a new, empty document.
  CqoDoc* OpenInPage(LPCSTR lpszPathName, int nTabId, int nFlags);
  // Always a new document in a new child frame of the tab.
  CqoDoc* CreateInPage(LPCSTR lpszPathName, int nTabId);
  // Loads a path (null or exactly "page://": a new, empty page) into an existing document.
  CqoDoc* ReloadInPage(LPCSTR lpszPathName, CqoDoc* pDoc, int nFlags);
  // The frame of the document's first view, or null.
  static CFrameWnd* GetDocumentFrame(CDocument* pDoc);
  // The current tab's document starts over from a copy of the page set.
  CqoDoc* OpenPageSetInActivePage(const IPageSetModel& pageSet);

  void SetDefaultTitle(CDocument* pDoc) override;

 private:
  // The owner's current tab activated (redraw, painting held during the switch).
  BOOL ActivateTab(int nTabId);

  int m_nPendingPageID = -1;
  CMainFrameHost* m_pOwnerFrame = nullptr;  // not owned
};
