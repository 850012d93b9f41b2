#pragma once
// The top-level window of a separate browser window (CIEWindow): a sizable, captioned window
// whose client area is one browser control. It passes the page's top-level document loads and
// its own closing to its owner's event handler, and deletes itself when it is destroyed. UI
// thread only.

#include <string>

#include "qoUI/QOHtmlCtrl.h"
#include "win/Wnd.h"

class CIEWindow;

class CIEBrowserFrame : public CWnd, public CHtmlExternal {
 public:
  static constexpr UINT kBrowserId = 100;

  CIEBrowserFrame();
  ~CIEBrowserFrame() override;

  // A new hidden top-level window with its browser control, or null when it cannot be made.
  static CIEBrowserFrame* Make();
  // The owner's handler gets the events; null disconnects.
  void SetOwner(CIEWindow* pOwner) { m_pOwner = pOwner; }
  // Destroys the window, at once or, from inside one of its own events, when the event is over.
  void Release();

  CQOHtmlCtrl& GetBrowser() { return m_browser; }

  // CHtmlExternal
  void OnDocumentComplete(LPCSTR lpszUrl) override;
  void OnTitleChange(LPCSTR lpszTitle) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnClose() override;
  void OnDestroy() override;
  void PostNcDestroy() override;

 private:
  // Runs an event of the owner; a Release asked meanwhile destroys the window afterwards.
  void Fire(int nDispId);
  BOOL CreateFrame();

  CQOHtmlCtrl m_browser;
  CIEWindow* m_pOwner = nullptr;
  int m_nInEvent = 0;
  BOOL m_bReleasePending = FALSE;
  // Set while Make creates the window: a failed creation may already have deleted this.
  bool* m_pDeleted = nullptr;
};
