#pragma once
// A separate browser window for broker pages that must open outside the program's panes: it
// makes a top-level window of ours holding the embedded browser, shows it, navigates it to an
// address, and tells its receiver when the top-level document has loaded (not a frame's) and
// when the window closes. UI thread only.

#include <string>

#include "win/HResult.h"
#include "win/Types.h"

class CIEBrowserFrame;
class CQOHtmlCtrl;
class IEWindowEvents;

// The browser events the window handles.
constexpr int IEWND_DISPID_DOCUMENTCOMPLETE = 259;
constexpr int IEWND_DISPID_ONQUIT = 253;

class CIEWindow {
 public:
  CIEWindow();
  virtual ~CIEWindow();
  CIEWindow(const CIEWindow&) = delete;
  CIEWindow& operator=(const CIEWindow&) = delete;

  // An event of the browser window: the event's id and the browser it came from. Always 0.
  virtual HRESULT OnBrowserEvent(int nDispId, CQOHtmlCtrl* pBrowser);

  void SetReceiver(IEWindowEvents* pReceiver) { m_pReceiver = pReceiver; }
  // Makes, shows and navigates the window: S_OK, or the failure (E_FAIL when the window cannot
  // be made, E_INVALIDARG for an address the browser does not open).
  HRESULT Open(const std::string& url);
  // Disconnects the window; with quit (and the user not having closed it already) it closes,
  // else it stays open as the user's own window. 0.
  int Close(bool bQuit);

  BOOL IsQuit() const { return m_bQuit; }
  BOOL IsOpen() const { return m_pBrowser != nullptr; }
  CQOHtmlCtrl* GetBrowser();

  // The browser window tells of its own end (destroyed without Close).
  void OnBrowserGone() { m_pBrowser = nullptr; }

 private:
  CIEBrowserFrame* m_pBrowser = nullptr;  // deletes itself with its window
  IEWindowEvents* m_pReceiver = nullptr;
  BOOL m_bQuit = FALSE;
};
