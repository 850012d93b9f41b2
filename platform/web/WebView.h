#pragma once
// The embedded web browser: one page shown over the client area of one of our windows.
//
// The browser engine is heavy, so a view is cheap until it shows something real: attaching it,
// navigating it to "about:blank" or giving it an empty HTML text starts nothing. The engine (and
// the page of this view) comes to life with the first other address or HTML text.
//
// Pages reach the host only through the bridge, and only pages whose origin is on the view's
// allow-list (by default the "BridgeOrigins" setting of the "Web" section of "\qo.ini" in the
// module folder). See README.md for the page side.
//
// UI thread only. The synchronous calls (RunScript and the readers built on it) run the message
// loop until the page answers or the time-out passes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/Messages.h"
#include "win/Print.h"
#include "win/Types.h"

namespace web {

// TRUE once a page of this process started the browser engine.
bool EngineStarted();

// "scheme://host:port" of an http or https address, lower case, with the scheme's default port
// filled in; empty for any other address (file, about, data, garbage).
std::string OriginOf(const std::string& url);
// The origins listed (comma-separated) under "Web" / "BridgeOrigins" of a settings file, each
// in OriginOf form; entries that are not http(s) origins are dropped.
std::vector<std::string> ReadBridgeOrigins(const std::string& iniFile);
// ReadBridgeOrigins of the module folder's "\qo.ini".
std::vector<std::string> DefaultBridgeOrigins();

// A text as a script string literal (JSON), safe to place inside generated script.
std::string ScriptString(const std::string& text);

// Request header lines ("Name: value", separated by CR LF or LF) as name/value pairs; lines
// without a proper header name are dropped.
std::vector<std::pair<std::string, std::string>> ParseHeaders(const std::string& headers);

// A cookie for the pages of an address (its host, and its path when it has one): the browser
// sends it with every later request there, the page's own requests among them. It is a session
// cookie of the process's in-memory profile: nothing of it reaches the disk. Kept until the
// engine starts when no page has started it yet. Any thread but the UI thread is refused.
BOOL SetSessionCookie(const std::string& url, const std::string& name, const std::string& value);

// What the page tells its host. Every callback is optional and runs on the UI thread.
struct WebEvents {
  // Before the page goes to an address (also for Navigate); true cancels. mainFrame is false
  // for a frame inside the page.
  std::function<bool(const std::string& url, bool mainFrame)> beforeNavigate;
  // A navigation finished loading (not for "about:blank" nor SetHtml texts).
  std::function<void(const std::string& url)> documentComplete;
  // A navigation failed: status is the HTTP status for HTTP errors, else the engine's (negative)
  // network error code.
  std::function<void(const std::string& url, int status)> navigateError;
  std::function<void(const std::string& title)> titleChange;
  // The address under the mouse ("" when it leaves a link).
  std::function<void(const std::string& text)> statusText;
  // Input inside the page, as the window message the host window would have got (hwnd is the
  // host, points in its client coordinates; WM_CONTEXTMENU in screen coordinates). Mouse
  // buttons and the context menu always come here, key downs too; true keeps it from the page.
  // Keys the page then leaves alone come back to the host window as its own key input (see
  // SetReturnUnhandledKeys).
  std::function<bool(MSG& msg)> input;
  // A call of the bridge: name and text arguments; true when handled, *result the answer.
  std::function<bool(const std::string& name, const std::vector<std::string>& args,
                     std::string* result)>
      bridgeCall;
};

class CWebView {
 public:
  CWebView();
  ~CWebView();
  CWebView(const CWebView&) = delete;
  CWebView& operator=(const CWebView&) = delete;

  // Puts the view over the client area of the window: it follows the window's size, is shown
  // and hidden with it, moves with it to another parent, and goes when Detach is called.
  BOOL Attach(HWND hWndHost);
  // Drops the page (the engine keeps running for other views).
  void Detach();
  HWND GetHost() const;
  // TRUE when this view has a live page (the engine started for it).
  BOOL HasPage() const;

  void SetEvents(WebEvents events);
  // Replaces the allow-list of the bridge (origins in any form OriginOf accepts).
  void SetBridgeOrigins(const std::vector<std::string>& origins);

  // ---- Content ----
  // http, https, file and "about:blank" only. headers: extra request headers of this navigation
  // only; postData non-empty: a POST with that body. FALSE for other addresses.
  BOOL Navigate(const std::string& url, const std::string& headers = {},
                const std::string& postData = {});
  // Shows the text as the document; a non-empty base gives relative addresses (and the page's
  // origin). An empty text is the blank page.
  BOOL SetHtml(const std::string& html, const std::string& baseUrl = {});
  // The address shown: the last navigation's (after redirects), the base of a SetHtml text or
  // "about:blank".
  std::string GetUrl() const;
  std::string GetTitle() const;
  BOOL IsLoading() const;
  void Stop();
  void Reload();
  // Copies the page's selection to the clipboard.
  BOOL Copy();
  // Prints the page once it has loaded: to the printer of the settings, or without one into
  // their PDF file. FALSE without a page, when printing failed or did not end within timeoutMs.
  BOOL Print(const DEVMODE& settings, int timeoutMs = 60000);

  // ---- Script ----
  // Runs the script in the page once it has loaded; *result gets its value as text (strings as
  // they are, numbers and booleans printed, anything else empty). FALSE without a page, when
  // the page does not finish loading or answer within timeoutMs.
  BOOL RunScript(const std::string& script, std::string* result = nullptr, int timeoutMs = 10000);
  // Runs the script when the page has loaded, without waiting for it.
  BOOL PostScript(const std::string& script);
  // Calls the page's global function name with the arguments as strings (no waiting); nothing
  // happens in a page without that function. FALSE without a page or with an empty name.
  BOOL FireEvent(const std::string& name, const std::vector<std::string>& args);
  // The body element's HTML ("" without a page).
  std::string GetBodyHtml();
  // The content of the first element with that tag name: text for title, script, style and
  // textarea, HTML for the rest.
  std::string GetTagContent(const std::string& tag);
  // Scrolls the document by, or to, a position in pixels.
  void ScrollBy(int dx, int dy);
  void ScrollTo(int x, int y);

  // ---- Look and behaviour (kept until the page exists, then applied to every document) ----
  void SetFocusable(bool focusable);
  // Whether keys the page leaves alone (no handler took them) come back to the host window
  // as key input; on by default.
  void SetReturnUnhandledKeys(bool back);
  void SetContextMenu(bool enabled);
  // Whether the view takes dragged links, files and texts (on by default); off, a drop on it
  // does nothing.
  void SetDropTarget(bool on);
  bool IsDropTarget() const;
  void SetSelectable(bool selectable);
  void SetScrollBars(bool shown);
  void SetBackground(COLORREF colour);
  // Keyboard focus to the page (unless not focusable).
  void FocusPage();
  // Places the view over the host's client area again (after a frame change).
  void SyncGeometry();

  struct Impl;

 private:
  std::unique_ptr<Impl> m;
};

}  // namespace web
