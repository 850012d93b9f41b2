#pragma once
// What a separate browser window tells its user: the top-level document has loaded, and the
// window is closing. The user commonly closes and deletes the window from within OnQuit.

class CQOHtmlCtrl;

class IEWindowEvents {
 public:
  virtual ~IEWindowEvents() = default;
  virtual void OnDocumentComplete(CQOHtmlCtrl* pBrowser) = 0;
  virtual void OnQuit() = 0;
};
