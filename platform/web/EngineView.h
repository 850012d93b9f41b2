#pragma once
// Private to the browser: the engine's side of a view. It lives in a library of its own
// (libqoWebEngine.so, engine/), opened when the process's first page is made, so that a program
// that shows no page never loads or relocates the engine's libraries. CWebView keeps what it is
// told until then and hands it over.

#include <string>
#include <vector>

#include "web/WebView.h"

namespace web::detail {

// CWebView's calls, one for one (WebView.h says what each does).
class CEngineView {
 public:
  virtual ~CEngineView() = default;

  virtual BOOL Attach(HWND hWndHost) = 0;
  virtual void Detach() = 0;
  virtual HWND GetHost() const = 0;
  virtual BOOL HasPage() const = 0;
  virtual void SetEvents(WebEvents events) = 0;
  virtual void SetBridgeOrigins(const std::vector<std::string>& origins) = 0;

  virtual BOOL Navigate(const std::string& url, const std::string& headers,
                        const std::string& postData) = 0;
  virtual BOOL SetHtml(const std::string& html, const std::string& baseUrl) = 0;
  virtual std::string GetUrl() const = 0;
  virtual std::string GetTitle() const = 0;
  virtual BOOL IsLoading() const = 0;
  virtual void Stop() = 0;
  virtual void Reload() = 0;
  virtual BOOL Copy() = 0;
  virtual BOOL Print(const DEVMODE& settings, int timeoutMs) = 0;

  virtual BOOL RunScript(const std::string& script, std::string* result, int timeoutMs) = 0;
  virtual BOOL PostScript(const std::string& script) = 0;
  virtual BOOL FireEvent(const std::string& name, const std::vector<std::string>& args) = 0;
  virtual std::string GetBodyHtml() = 0;
  virtual std::string GetTagContent(const std::string& tag) = 0;
  virtual void ScrollBy(int dx, int dy) = 0;
  virtual void ScrollTo(int x, int y) = 0;

  virtual void SetFocusable(bool focusable) = 0;
  virtual void SetReturnUnhandledKeys(bool back) = 0;
  virtual void SetContextMenu(bool enabled) = 0;
  virtual void SetDropTarget(bool on) = 0;
  virtual bool IsDropTarget() const = 0;
  virtual void SetSelectable(bool selectable) = 0;
  virtual void SetScrollBars(bool shown) = 0;
  virtual void SetBackground(COLORREF colour) = 0;
  virtual void FocusPage() = 0;
  virtual void SyncGeometry() = 0;
};

// What the library exports, through its one function (kEngineEntryName).
struct EngineEntry {
  int version;  // kEngineVersion: a library of another build is refused
  CEngineView* (*createView)();
  bool (*engineStarted)();
  // SetSessionCookie into the profile (which it starts).
  bool (*setCookie)(const std::string& url, const std::string& name, const std::string& value);
};

constexpr int kEngineVersion = 2;
constexpr char kEngineLibrary[] = "libqoWebEngine.so";
constexpr char kEngineEntryName[] = "QoWebEngineEntry";
using EngineEntryFunction = const EngineEntry* (*)();

}  // namespace web::detail
