// The browser view as the program sees it. The engine's libraries are heavy to load (tens of
// megabytes mapped and relocated), and most starts show no page before the user asks for one: a
// view keeps its settings here until it gets real content, then opens the engine's library
// (web/EngineView.h) and hands everything over to the engine's view.

#include <QUrl>

#include "web/EngineView.h"
#include "web/WebView.h"
#include "win/SideLibrary.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/UiThread.h"
#include "win/detail/WndImpl.h"

namespace web {

namespace {

// Opened once and never closed: the engine lives as long as the process. Null when it cannot be
// loaded (then no view gets a page).
const detail::EngineEntry* Engine() {
  static const auto* entry = static_cast<const detail::EngineEntry*>(win::OpenSideLibrary(
      detail::kEngineLibrary, detail::kEngineEntryName, detail::kEngineVersion,
      "the browser engine"));
  return entry;
}

// Set once a view has needed the engine.
const detail::EngineEntry* g_engine = nullptr;

struct PendingCookie {
  std::string url, name, value;
};
// Cookies set before the engine was loaded; handed to it when it is, in the order set.
std::vector<PendingCookie>& PendingCookies() {
  static std::vector<PendingCookie> cookies;
  return cookies;
}

void HandOverCookies(const detail::EngineEntry* entry) {
  for (const PendingCookie& c : PendingCookies()) entry->setCookie(c.url, c.name, c.value);
  PendingCookies().clear();
}

bool IsBlank(const std::string& url) {
  const std::string t = win::LowerAscii(win::Trim(url));
  return t.empty() || t == "about:blank";
}

}  // namespace

BOOL SetSessionCookie(const std::string& url, const std::string& name, const std::string& value) {
  if (!win::IsUiThread() || name.empty() || OriginOf(url).empty()) return FALSE;
  if (g_engine) return g_engine->setCookie(url, name, value) ? TRUE : FALSE;
  // A later value of the same cookie replaces the one kept.
  for (PendingCookie& c : PendingCookies())
    if (c.url == url && c.name == name) {
      c.value = value;
      return TRUE;
    }
  PendingCookies().push_back({url, name, value});
  return TRUE;
}

bool EngineStarted() {
  const detail::EngineEntry* e = g_engine;
  return e && e->engineStarted();
}

struct CWebView::Impl {
  // Until the engine's view exists: what the view was told, in the engine view's defaults.
  HWND host = nullptr;
  WebEvents events;
  bool originsSet = false;
  std::vector<std::string> origins;
  bool focusable = true;
  bool returnKeys = true;
  bool contextMenu = true;
  bool dropTarget = true;
  bool selectable = true;
  bool scrollBars = true;
  bool backgroundSet = false;
  COLORREF background = 0;

  // Then every call goes to it.
  std::unique_ptr<detail::CEngineView> engine;

  // The engine's view for real content; null when the host is gone or the engine cannot load.
  detail::CEngineView* Realize() {
    if (engine) return engine.get();
    if (!host || !win::detail::WidgetOf(host)) return nullptr;
    const detail::EngineEntry* entry = Engine();
    if (!entry) return nullptr;
    g_engine = entry;
    HandOverCookies(entry);
    std::unique_ptr<detail::CEngineView> view(entry->createView());
    if (!view) return nullptr;
    view->SetEvents(events);
    if (originsSet) view->SetBridgeOrigins(origins);
    view->SetFocusable(focusable);
    view->SetReturnUnhandledKeys(returnKeys);
    view->SetContextMenu(contextMenu);
    view->SetDropTarget(dropTarget);
    view->SetSelectable(selectable);
    view->SetScrollBars(scrollBars);
    if (backgroundSet) view->SetBackground(background);
    if (!view->Attach(host)) return nullptr;
    engine = std::move(view);
    events = {};
    return engine.get();
  }
};

CWebView::CWebView() : m(std::make_unique<Impl>()) {}
CWebView::~CWebView() = default;

BOOL CWebView::Attach(HWND hWndHost) {
  if (m->engine) {
    m->host = m->engine->Attach(hWndHost) ? hWndHost : nullptr;
  } else {
    m->host = win::detail::WidgetOf(hWndHost) ? hWndHost : nullptr;
  }
  return m->host ? TRUE : FALSE;
}

void CWebView::Detach() {
  if (m->engine) m->engine->Detach();
  m->host = nullptr;
}

HWND CWebView::GetHost() const { return m->engine ? m->engine->GetHost() : m->host; }
BOOL CWebView::HasPage() const { return m->engine ? m->engine->HasPage() : FALSE; }

void CWebView::SetEvents(WebEvents events) {
  if (m->engine)
    m->engine->SetEvents(std::move(events));
  else
    m->events = std::move(events);
}

void CWebView::SetBridgeOrigins(const std::vector<std::string>& origins) {
  if (m->engine) return m->engine->SetBridgeOrigins(origins);
  m->origins = origins;
  m->originsSet = true;
}

BOOL CWebView::Navigate(const std::string& url, const std::string& headers,
                        const std::string& postData) {
  if (m->engine) return m->engine->Navigate(url, headers, postData);
  if (IsBlank(url)) return SetHtml({});
  // An address the engine would refuse does not load it.
  const QUrl target(QString::fromStdString(win::Trim(url)));
  const QString scheme = target.scheme().toLower();
  if (!target.isValid() || (scheme != "http" && scheme != "https" && scheme != "file"))
    return FALSE;
  detail::CEngineView* engine = m->Realize();
  return engine ? engine->Navigate(url, headers, postData) : FALSE;
}

BOOL CWebView::SetHtml(const std::string& html, const std::string& baseUrl) {
  if (m->engine) return m->engine->SetHtml(html, baseUrl);
  // The blank page without a page: nothing to show, the engine stays asleep.
  if (win::TrimView(html).empty()) return m->host && win::detail::WidgetOf(m->host) ? TRUE : FALSE;
  detail::CEngineView* engine = m->Realize();
  return engine ? engine->SetHtml(html, baseUrl) : FALSE;
}

std::string CWebView::GetUrl() const { return m->engine ? m->engine->GetUrl() : "about:blank"; }
std::string CWebView::GetTitle() const { return m->engine ? m->engine->GetTitle() : ""; }
BOOL CWebView::IsLoading() const { return m->engine ? m->engine->IsLoading() : FALSE; }

void CWebView::Stop() {
  if (m->engine) m->engine->Stop();
}

void CWebView::Reload() {
  if (m->engine) m->engine->Reload();
}

BOOL CWebView::Copy() { return m->engine ? m->engine->Copy() : FALSE; }

BOOL CWebView::Print(const DEVMODE& settings, int timeoutMs) {
  return m->engine ? m->engine->Print(settings, timeoutMs) : FALSE;
}

BOOL CWebView::RunScript(const std::string& script, std::string* result, int timeoutMs) {
  if (m->engine) return m->engine->RunScript(script, result, timeoutMs);
  if (result) result->clear();
  return FALSE;
}

BOOL CWebView::PostScript(const std::string& script) {
  return m->engine ? m->engine->PostScript(script) : FALSE;
}

BOOL CWebView::FireEvent(const std::string& name, const std::vector<std::string>& args) {
  return m->engine ? m->engine->FireEvent(name, args) : FALSE;
}

std::string CWebView::GetBodyHtml() { return m->engine ? m->engine->GetBodyHtml() : ""; }

std::string CWebView::GetTagContent(const std::string& tag) {
  return m->engine ? m->engine->GetTagContent(tag) : "";
}

void CWebView::ScrollBy(int dx, int dy) {
  if (m->engine) m->engine->ScrollBy(dx, dy);
}

void CWebView::ScrollTo(int x, int y) {
  if (m->engine) m->engine->ScrollTo(x, y);
}

void CWebView::SetFocusable(bool focusable) {
  if (m->engine) return m->engine->SetFocusable(focusable);
  m->focusable = focusable;
}

void CWebView::SetReturnUnhandledKeys(bool back) {
  if (m->engine) return m->engine->SetReturnUnhandledKeys(back);
  m->returnKeys = back;
}

void CWebView::SetContextMenu(bool enabled) {
  if (m->engine) return m->engine->SetContextMenu(enabled);
  m->contextMenu = enabled;
}

void CWebView::SetDropTarget(bool on) {
  if (m->engine) return m->engine->SetDropTarget(on);
  m->dropTarget = on;
}

bool CWebView::IsDropTarget() const {
  return m->engine ? m->engine->IsDropTarget() : m->dropTarget;
}

void CWebView::SetSelectable(bool selectable) {
  if (m->engine) return m->engine->SetSelectable(selectable);
  m->selectable = selectable;
}

void CWebView::SetScrollBars(bool shown) {
  if (m->engine) return m->engine->SetScrollBars(shown);
  m->scrollBars = shown;
}

void CWebView::SetBackground(COLORREF colour) {
  if (m->engine) return m->engine->SetBackground(colour);
  m->backgroundSet = true;
  m->background = colour;
}

void CWebView::FocusPage() {
  if (m->engine) m->engine->FocusPage();
}

void CWebView::SyncGeometry() {
  if (m->engine) m->engine->SyncGeometry();
}

}  // namespace web
