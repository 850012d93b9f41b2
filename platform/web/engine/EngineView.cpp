// The engine's side of a browser view (web/EngineView.h): one engine page over the client area
// of one of our windows, created on the first real content, with the bridge exposed only to
// allowed origins. Built as its own library, opened on the process's first page.

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkCookie>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "web/EngineView.h"
#include "web/WebView.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

namespace web {

namespace {

// Profile() sets this while building the browser profile, and nothing here clears it again, so it
// stays true after the last view has gone. The entry table at the end of the file reads it, which
// tells a caller about the engine without starting it.
std::atomic<bool> g_started{false};

// The length is passed along, so text behind an embedded NUL character is kept.
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

// The static initialiser runs once, on the first call. Realize and SetProfileCookie both come
// here, so setting a cookie starts the engine just as showing a page does.
QWebEngineProfile* Profile() {
  static QWebEngineProfile* profile = [] {
    g_started = true;
    // Off the record: nothing of a page (cache, cookies, storage) reaches the disk. It lives as
    // long as the process, as the engine does.
    auto* p = new QWebEngineProfile();
    p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    return p;
  }();
  return profile;
}

// A session cookie (no expiry) of the address's host; the store takes its path from the address.
bool SetProfileCookie(const std::string& url, const std::string& name, const std::string& value) {
  const QUrl origin(ToQ(url));
  // An address without a host, such as a file address, has nowhere to keep a cookie and is refused
  // before Profile() can start the engine.
  if (!origin.isValid() || origin.host().isEmpty()) return false;
  QNetworkCookie cookie(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  // The store works asynchronously: true from this function means the cookie was handed over, not
  // that it is already stored.
  Profile()->cookieStore()->setCookie(cookie, origin);
  return true;
}

// Surrounding blanks and ASCII case do not matter, and an empty address counts as blank. Navigate
// uses this to hand blank addresses to SetHtml, OnLoading to keep them out of the host's load
// events.
bool IsBlankUrl(const std::string& url) {
  const std::string t = win::LowerAscii(win::Trim(url));
  return t.empty() || t == "about:blank";
}

constexpr char kBridgeScript[] = "qo-bridge";
constexpr char kStyleScript[] = "qo-style";
// SetHtml goes through a data: address, which the engine cuts off at 2 MB.
constexpr qsizetype kMaxDataUrl = 2 * 1024 * 1024 - 4096;

// The page side of the bridge: the engine's channel client, run only where the channel's
// transport was given to the page, and a small call API on top of it.
QString BridgeScriptSource() {
  // Built once and shared by all views. The early return leaves window.qoExternal undefined in a
  // page that was given no transport. The outer function keeps the client's own names out of the
  // page's globals, and "external" has to match the name Realize registers the CBridge under.
  static const QString source = [] {
    QFile f(":/qtwebchannel/qwebchannel.js");
    QString client = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    return QStringLiteral(
               "(function(){\n"
               "if (typeof qt === 'undefined' || !qt.webChannelTransport) return;\n") +
           client +
           QStringLiteral(
               "\nvar ready = new Promise(function(resolve){\n"
               "  new QWebChannel(qt.webChannelTransport, function(ch){ "
               "resolve(ch.objects.external); });\n"
               "});\n"
               "var api = { call: function(name){\n"
               "  var args = Array.prototype.slice.call(arguments, 1).map(function(a){ "
               "return String(a); });\n"
               "  return ready.then(function(ext){ return new Promise(function(res){\n"
               "    ext.call(String(name), args, function(r){ res(r); }); }); });\n"
               "} };\n"
               "Object.defineProperty(window, 'qoExternal', "
               "{ value: Object.freeze(api), writable: false, configurable: false });\n"
               "})();\n");
  }();
  return source;
}

}  // namespace

// The public calls mostly record state in Impl, and the first real Navigate or SetHtml makes
// Impl::Realize build the widget, page, channel and bridge. From then on CPage rules on
// navigations, CViewFilter catches events of the host and the view, CBridge answers the page's
// calls, and OnLoading ends each load. These three helpers hold a plain pointer to Impl, which
// Teardown and Detach clear before the objects themselves are deleted later.
class CQtEngineView final : public detail::CEngineView {
 public:
  CQtEngineView();
  ~CQtEngineView() override;

  BOOL Attach(HWND hWndHost) override;
  void Detach() override;
  HWND GetHost() const override;
  BOOL HasPage() const override;
  void SetEvents(WebEvents events) override;
  void SetBridgeOrigins(const std::vector<std::string>& origins) override;
  BOOL Navigate(const std::string& url, const std::string& headers,
                const std::string& postData) override;
  BOOL SetHtml(const std::string& html, const std::string& baseUrl) override;
  std::string GetUrl() const override;
  std::string GetTitle() const override;
  BOOL IsLoading() const override;
  void Stop() override;
  void Reload() override;
  BOOL Copy() override;
  BOOL Print(const DEVMODE& settings, int timeoutMs) override;
  // The default serves GetBodyHtml and GetTagContent, which call this with two arguments and so
  // wait up to 10000 ms.
  BOOL RunScript(const std::string& script, std::string* result, int timeoutMs = 10000) override;
  BOOL PostScript(const std::string& script) override;
  BOOL FireEvent(const std::string& name, const std::vector<std::string>& args) override;
  std::string GetBodyHtml() override;
  std::string GetTagContent(const std::string& tag) override;
  void ScrollBy(int dx, int dy) override;
  void ScrollTo(int x, int y) override;
  void SetFocusable(bool focusable) override;
  void SetReturnUnhandledKeys(bool back) override;
  void SetContextMenu(bool enabled) override;
  void SetDropTarget(bool on) override;
  bool IsDropTarget() const override;
  void SetSelectable(bool selectable) override;
  void SetScrollBars(bool shown) override;
  void SetBackground(COLORREF colour) override;
  void FocusPage() override;
  void SyncGeometry() override;

  struct Impl;

 private:
  std::unique_ptr<Impl> m;
};

class CPage;
class CViewFilter;
class CBridge;

// The Qt objects are held in QPointers because their Qt parents may delete them first, for
// instance along with the host's widget. The pointers then turn null by themselves, which is why
// the methods test them before use.
struct CQtEngineView::Impl {
  HWND host = nullptr;
  QPointer<QWidget> hostWidget;
  // Held as a widget: the view may be seen half destroyed (inside ~QWidget) by our filter.
  QPointer<QWidget> view;
  // The id of the window lifetime observer added by Attach; 0 means none is registered.
  int lifetimeCookie = 0;
  QPointer<CPage> page;
  QPointer<QWebChannel> channel;
  QPointer<CBridge> bridge;
  QPointer<CViewFilter> filter;  // also the context of every connection to the page
  // Mirrors whether the page holds the channel at the moment, so that UpdateChannel touches the
  // page only on a change.
  bool channelOn = false;
  WebEvents events;
  // False until a list exists, whether from the settings or from SetBridgeOrigins. An empty list
  // set by the host counts as set, so Realize does not put the defaults in its place.
  bool originsSet = false;
  std::vector<std::string> origins;
  // False once the view is gone: checked after every call out (the host may destroy us).
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Holds the requested address as soon as Navigate accepts it; OnLoading replaces it with the
  // page's own address, which shows any redirect.
  std::string url = "about:blank";
  std::string title;
  bool loading = false;
  bool ownLoad = false;          // the load under way is a SetHtml text or the blank page
  bool currentOwn = true;        // the document shown is one of those
  std::vector<QString> pending;  // scripts for the document being loaded
  QString writeLater;            // a text too long for a data: address, written once blank loaded

  // These settings, like events and origins, outlive Teardown: a page built after another Attach
  // starts with the same ones.
  bool focusable = true;
  bool returnKeys = true;
  bool contextMenu = true;
  bool dropTarget = true;
  bool selectable = true;
  bool scrollBars = true;
  // Needed because 0 is a real colour (black); until it is set the engine keeps its own
  // background.
  bool backgroundSet = false;
  COLORREF background = 0;

  // Builds the view and its page on first need and returns true at once when they exist. False
  // means there is no host: Attach has not succeeded or the host's widget is gone.
  bool Realize();
  void Teardown();
  void SyncGeometry();
  void ApplyFocus(QWidget* w);
  void ApplyStyle();
  void UpdateChannel(const QUrl& documentUrl);
  bool OriginAllowed(const QUrl& u) const;
  void BeginLoad(bool own);
  void OnLoading(const QWebEngineLoadingInfo& info);
  void RunPending();
  bool Input(QEvent* e);
  QString StyleScript() const;
};

// The page's gate for navigations: it asks the host first and then sets the bridge for the
// document to come.
class CPage : public QWebEnginePage {
 public:
  CPage(QWebEngineProfile* profile, QObject* parent, CQtEngineView::Impl* impl)
      : QWebEnginePage(profile, parent), m_impl(impl) {}
  CQtEngineView::Impl* m_impl;  // not owned

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    CQtEngineView::Impl* impl = m_impl;
    // Teardown clears the pointer while the page still waits for its deletion; a navigation asked
    // for in that time is refused.
    if (!impl) return false;
    const QString scheme = url.scheme().toLower();
    // Our own texts and the blank page: no hooks; SetHtml already set the bridge for its base.
    if (scheme == "data") return true;
    if (scheme == "about") {
      // A blank main document has no origin, so this takes the bridge away. A blank frame leaves
      // the main document's bridge alone.
      if (isMainFrame) impl->UpdateChannel(url);
      return true;
    }
    if (impl->events.beforeNavigate) {
      // The flag is copied because the host may destroy the view inside the callback, and Impl
      // with it. The test afterwards covers both endings: *alive is false when the view was
      // destroyed, m_impl is null when it was merely detached.
      std::shared_ptr<bool> alive = impl->alive;
      const bool cancel = impl->events.beforeNavigate(FromQ(url.toString()), isMainFrame);
      if (!*alive || !m_impl) return false;
      if (cancel) {
        // A load we started and the host refused: nothing will report its end.
        if (isMainFrame && type == NavigationTypeTyped) impl->loading = false;
        return false;
      }
    }
    // Switched before the new document exists, since the bridge script looks for the transport at
    // document creation. A frame must not switch it: an allowed page that embeds a foreign frame
    // keeps its bridge.
    if (isMainFrame) impl->UpdateChannel(url);
    return true;
  }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {
    // Pages' console lines are theirs, not the program's output.
  }
};

// The object the page reaches as "external" through the web channel. The channel owns it, and
// Teardown clears m_impl, so a call that still arrives afterwards gets null.
class CBridge : public QObject {
  Q_OBJECT

 public:
  CBridge(CQtEngineView::Impl* impl, QObject* parent) : QObject(parent), m_impl(impl) {}
  CQtEngineView::Impl* m_impl;  // not owned

  // The one entry of the page: a name and text arguments; null when refused or unknown.
  Q_INVOKABLE QVariant call(const QString& name, const QStringList& args) {
    CQtEngineView::Impl* impl = m_impl;
    // The transport follows the origin on every navigation; this is the check that counts.
    if (!impl || !impl->page || !impl->OriginAllowed(impl->page->url()) || !impl->events.bridgeCall)
      return {};
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(args.size()));
    for (const QString& a : args) texts.push_back(FromQ(a));
    std::string result;
    // An empty variant reaches the page as null, so a call nobody handled differs from a handled
    // one whose answer is the empty text.
    if (!impl->events.bridgeCall(FromQ(name), texts, &result)) return {};
    return ToQ(result);
  }
};

// One filter watches the host's widget, the view and the widgets the engine adds below it.
// Returning true keeps an event from its receiver. It has no Qt parent, so Detach has to delete
// it.
class CViewFilter : public QObject {
 public:
  explicit CViewFilter(CQtEngineView::Impl* impl) : m_impl(impl) {}
  CQtEngineView::Impl* m_impl;  // not owned

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    CQtEngineView::Impl* impl = m_impl;
    if (!impl) return false;
    // True for widgets below the view but not for the view itself, so an event that a child passes
    // up to the view is not offered to the host again there. The widget test has to come before
    // the cast.
    const bool inView = impl->view && o != impl->view && o->isWidgetType() &&
                        impl->view->isAncestorOf(static_cast<QWidget*>(o));
    switch (e->type()) {
      case QEvent::Resize:
        if (o == impl->hostWidget) impl->SyncGeometry();
        return false;
      case QEvent::ChildAdded: {
        // The engine adds the widget that takes the input after the view exists.
        QObject* c = static_cast<QChildEvent*>(e)->child();
        // Children of the host are left out: they are the window's own controls, and Realize
        // installs the filter on the view itself. As each watched child reports its own children
        // in turn, the whole tree below the view gets covered.
        if (c && c->isWidgetType() && o != impl->hostWidget) c->installEventFilter(this);
        return false;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        // Refused before the engine sees it: a dropped link or file would navigate the view.
        if (!impl->dropTarget && (o == impl->view || inView)) {
          e->ignore();
          return true;
        }
        return false;
      // ChildAdded can arrive while the child is still being constructed. The focus policy is
      // therefore handled here, when the child is complete and its own policy can be remembered.
      case QEvent::ChildPolished: {
        QObject* c = static_cast<QChildEvent*>(e)->child();
        if (c && c->isWidgetType() && o != impl->hostWidget)
          impl->ApplyFocus(static_cast<QWidget*>(c));
        return false;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (o == impl->hostWidget) {
          // With the focus in the page, a key reaching the host is one the page left alone
          // (the engine hands those to the view's parent).
          QWidget* focus = QApplication::focusWidget();
          // True swallows the key. With returnKeys on, or with the focus outside the page, the
          // result is false and the host's widget handles the key as usual.
          return !impl->returnKeys && impl->view && focus && impl->view->isAncestorOf(focus);
        }
        // Key releases inside the view go straight to the page; only presses are offered to the
        // host.
        return e->type() == QEvent::KeyPress && inView && impl->Input(e);
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::ContextMenu:
        return inView && impl->Input(e);
      default:
        return false;
    }
  }
};

// ---- Impl ----

bool CQtEngineView::Impl::Realize() {
  if (page) return true;
  if (!hostWidget || !filter) return false;
  // Read as late as this so that a view which shows nothing real does not read the settings file,
  // and a list set earlier by the host wins.
  if (!originsSet) {
    origins = DefaultBridgeOrigins();
    originsSet = true;
  }
  QWebEngineProfile* profile = Profile();
  auto* v = new QWebEngineView(hostWidget);
  // Installed before the page is set, so that the ChildAdded event of the engine's input widget is
  // not missed.
  v->installEventFilter(filter);
  v->setAcceptDrops(dropTarget);
  // Ownership runs down the chain: the view owns the page, the page the channel, the channel the
  // bridge. Deleting the view in Teardown therefore removes all four.
  auto* p = new CPage(profile, v, this);
  v->setPage(p);
  view = v;
  page = p;
  auto* ch = new QWebChannel(p);
  auto* b = new CBridge(this, ch);
  ch->registerObject(QStringLiteral("external"), b);
  channel = ch;
  bridge = b;
  channelOn = false;

  QWebEngineScript glue;
  glue.setName(kBridgeScript);
  // Runs ahead of the page's own scripts, so they find window.qoExternal from their first line on.
  // It has to be the main world, as objects made in another world are invisible to the page.
  glue.setInjectionPoint(QWebEngineScript::DocumentCreation);
  glue.setWorldId(QWebEngineScript::MainWorld);
  glue.setRunsOnSubFrames(false);
  glue.setSourceCode(BridgeScriptSource());
  p->scripts().insert(glue);

  // The lambdas capture a plain this. With the filter as context object, Teardown can cut all of
  // them with one disconnect, and they also end when the filter is deleted.
  QObject::connect(p, &QWebEnginePage::loadingChanged, filter,
                   [this](const QWebEngineLoadingInfo& info) { OnLoading(info); });
  QObject::connect(p, &QWebEnginePage::titleChanged, filter, [this](const QString& t) {
    // The engine names untitled documents after their address; the blank page and our own
    // texts have no title to report.
    if (t.isEmpty() || t == "about:blank" || t.startsWith("data:")) return;
    title = FromQ(t);
    // The callback comes last, because the host may destroy this view inside it.
    if (events.titleChange) events.titleChange(title);
  });
  QObject::connect(p, &QWebEnginePage::linkHovered, filter, [this](const QString& link) {
    if (events.statusText) events.statusText(FromQ(link));
  });
  QObject::connect(p, &QWebEnginePage::renderProcessTerminated, filter,
                   [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                     // No page is left to finish the load. Clearing the flag lets a waiting
                     // RunScript or Print go on instead of sitting out its time-out.
                     loading = false;
                     pending.clear();
                   });

  // From here on, the settings recorded before the page existed are applied to it.
  ApplyFocus(v);
  v->setContextMenuPolicy(contextMenu ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  if (backgroundSet)
    p->setBackgroundColor(
        QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
  ApplyStyle();
  SyncGeometry();
  v->show();
  return true;
}

// Returns the view to its state before the first content, while host, filter and settings stay for
// Detach or a later page. The back pointers and signals are cut before the widget is hidden, so
// nothing calls into Impl from there on. A second run, as when the window dies and Detach follows,
// finds null pointers and just resets the fields again.
void CQtEngineView::Impl::Teardown() {
  if (bridge) bridge->m_impl = nullptr;
  if (page) {
    page->m_impl = nullptr;
    // Nothing the page says on its way out may reach us.
    if (filter) QObject::disconnect(page, nullptr, filter, nullptr);
  }
  if (view) {
    view->hide();
    // Later: this may run inside an event of the view itself (a click that closes the host).
    view->deleteLater();
  }
  view = nullptr;
  page = nullptr;
  channel = nullptr;
  bridge = nullptr;
  channelOn = false;
  // Also ends a WaitForLoad that is still running further up the call stack; it then sees that the
  // page is gone and returns false.
  loading = false;
  ownLoad = false;
  currentOwn = true;
  pending.clear();
  writeLater.clear();
  url = "about:blank";
  title.clear();
}

// The host's widget covers the whole window, frame included, so the frame widths in nc are taken
// off. With a widget of 300 x 200 and nc of 4, 20, 4, 4 (left, top, right, bottom) the view lands
// at 4, 20 with a size of 292 x 176.
void CQtEngineView::Impl::SyncGeometry() {
  if (!view || !hostWidget) return;
  RECT nc{0, 0, 0, 0};
  if (win::detail::WndImpl* wi = win::detail::LookupImpl(host)) nc = wi->nc;
  QRect r = hostWidget->rect().adjusted(nc.left, nc.top, -nc.right, -nc.bottom);
  // A window smaller than its own frame would give a negative size: 5 wide with 4 on either side
  // is -3, which becomes 0.
  if (r.width() < 0) r.setWidth(0);
  if (r.height() < 0) r.setHeight(0);
  view->setGeometry(r);
}

// The widget's own policy is stored on it the first time. Reading it afresh on each call would,
// after one switch to not focusable, take NoFocus for the original and make the change permanent.
void CQtEngineView::Impl::ApplyFocus(QWidget* w) {
  if (!w) return;
  const char* key = "qoFocusPolicy";
  if (!w->property(key).isValid()) w->setProperty(key, static_cast<int>(w->focusPolicy()));
  w->setFocusPolicy(focusable ? static_cast<Qt::FocusPolicy>(w->property(key).toInt())
                              : Qt::NoFocus);
}

// The script can run any number of times in a document: it reuses the one style element with its
// fixed id, and removes it when no rule is left because text is selectable and scroll bars are
// shown.
QString CQtEngineView::Impl::StyleScript() const {
  std::string css;
  if (!selectable) css += "*{-webkit-user-select:none!important;user-select:none!important}";
  if (!scrollBars) css += "html,body{overflow:hidden!important}";
  return ToQ(
      "(function(css){var id='qo-control-style';var s=document.getElementById(id);"
      "if(!css){if(s)s.remove();return;}"
      "if(!s){s=document.createElement('style');s.id=id;"
      "(document.head||document.documentElement).appendChild(s);}"
      "s.textContent=css;})(" +
      ScriptString(css) + ")");
}

// Replaces the stored script under its fixed name, so later documents get the current rules and
// not a pile of older ones.
void CQtEngineView::Impl::ApplyStyle() {
  if (!page) return;
  QWebEngineScriptCollection& scripts = page->scripts();
  for (const QWebEngineScript& s : scripts.find(kStyleScript)) scripts.remove(s);
  const QString source = StyleScript();
  QWebEngineScript style;
  style.setName(kStyleScript);
  style.setInjectionPoint(QWebEngineScript::DocumentReady);
  // Its own world: the page's scripts cannot see or undo it.
  style.setWorldId(QWebEngineScript::ApplicationWorld);
  style.setRunsOnSubFrames(false);
  style.setSourceCode(source);
  scripts.insert(style);
  // The stored script serves documents still to come. The one on show is changed by running the
  // same source now, unless a load is about to replace it.
  if (!loading) page->runJavaScript(source, QWebEngineScript::ApplicationWorld);
}

// Scheme, host and port have to match an entry exactly. An https page without a port is compared
// as port 443, so an http entry for the same host does not admit it. Addresses without an http(s)
// origin give an empty text and are refused.
bool CQtEngineView::Impl::OriginAllowed(const QUrl& u) const {
  const std::string origin = OriginOf(FromQ(u.toString()));
  return !origin.empty() && std::find(origins.begin(), origins.end(), origin) != origins.end();
}

// Gives the page the channel or takes it away, according to the document about to be shown.
// Callers that start a load do this first, because the bridge script looks for the transport just
// once, at document creation.
void CQtEngineView::Impl::UpdateChannel(const QUrl& documentUrl) {
  if (!page) return;
  const bool on = OriginAllowed(documentUrl);
  if (on == channelOn) return;
  channelOn = on;
  page->setWebChannel(on ? channel.data() : nullptr, QWebEngineScript::MainWorld);
}

// Has to run before the engine is told to load. With loading set here and not at the engine's own
// start signal, a PostScript right after Navigate is queued for the new document instead of
// running in the old one. Whatever was queued for the previous document is dropped.
void CQtEngineView::Impl::BeginLoad(bool own) {
  loading = true;
  ownLoad = own;
  pending.clear();
  writeLater.clear();
}

void CQtEngineView::Impl::RunPending() {
  std::vector<QString> scripts;
  // The list is emptied before any script is handed over, so scripts queued from then on stay for
  // their own load.
  scripts.swap(pending);
  for (const QString& s : scripts)
    if (page) page->runJavaScript(s);
}

// Every load ends here, whether the host or the page began it. The order matters: state first,
// then the queued scripts, then the host's events, since a callback may destroy the view.
void CQtEngineView::Impl::OnLoading(const QWebEngineLoadingInfo& info) {
  using S = QWebEngineLoadingInfo;
  // This also comes for loads the page starts itself, such as a clicked link, for which BeginLoad
  // has not run.
  if (info.status() == S::LoadStartedStatus) {
    loading = true;
    return;
  }
  const bool own = ownLoad;
  // The mark is good for one load. Cleared here, a link followed later from a SetHtml text counts
  // as a real navigation.
  ownLoad = false;
  if (info.status() == S::LoadSucceededStatus && !writeLater.isEmpty()) {
    // The blank page under a long text is there: write the text into it.
    const QString text = writeLater;
    writeLater.clear();
    std::shared_ptr<bool> live = alive;
    page->runJavaScript(
        "document.open();document.write(" + ToQ(ScriptString(FromQ(text))) + ");document.close();",
        [this, live](const QVariant&) {
          if (!*live) return;
          // Loading stays true until the text has been written, so RunScript and queued scripts
          // meet the finished text and not the blank page below it.
          loading = false;
          currentOwn = true;
          RunPending();
        });
    return;
  }
  loading = false;
  currentOwn = own;
  // For our own texts the page's address is not taken over; url keeps the base that SetHtml
  // stored.
  if (!own && page) url = FromQ(page->url().toString());
  std::shared_ptr<bool> live = alive;
  RunPending();
  if (!*live || own || IsBlankUrl(url)) return;
  const int code = info.errorCode();
  const bool httpError = info.errorDomain() == S::HttpStatusCodeDomain && code >= 400;
  if (info.status() == S::LoadFailedStatus || httpError) {
    // An HTTP error keeps its status, such as 404; other failures keep the engine's code, with -1
    // standing in for 0 so that a failure is not reported as 0. A 404 whose body loaded normally
    // is reported twice: navigateError with 404, then documentComplete.
    const int status = info.errorDomain() == S::HttpStatusCodeDomain ? code : (code ? code : -1);
    if (events.navigateError) events.navigateError(FromQ(info.url().toString()), status);
    if (!*live) return;
  }
  if (info.status() == S::LoadSucceededStatus && !info.isErrorPage() && events.documentComplete)
    events.documentComplete(url);
}

// Turns a Qt event into the window message the host would have received and offers it to the host.
// True keeps the event from the page; false, also given for events without a matching message,
// lets it through.
bool CQtEngineView::Impl::Input(QEvent* e) {
  if (!events.input || !host) return false;
  MSG m{};
  m.hwnd = host;
  // Left button with Ctrl gives MK_LBUTTON | MK_CONTROL, that is 1 | 8 = 9. As in Windows, a
  // button being released is no longer among the flags, since Qt's buttons() leaves it out as
  // well.
  auto buttonFlags = [](Qt::MouseButtons b, Qt::KeyboardModifiers k) {
    WPARAM f = 0;
    if (b & Qt::LeftButton) f |= MK_LBUTTON;
    if (b & Qt::RightButton) f |= MK_RBUTTON;
    if (b & Qt::MiddleButton) f |= MK_MBUTTON;
    if (k & Qt::ShiftModifier) f |= MK_SHIFT;
    if (k & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
  };
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      // Index into the three tables below: 0 down, 1 up, 2 double click. Releasing the right
      // button gives right[1], WM_RBUTTONUP.
      const int kind = e->type() == QEvent::MouseButtonPress     ? 0
                       : e->type() == QEvent::MouseButtonRelease ? 1
                                                                 : 2;
      static const UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
      static const UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
      static const UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
      switch (me->button()) {
        case Qt::LeftButton:
          m.message = left[kind];
          break;
        case Qt::RightButton:
          m.message = right[kind];
          break;
        case Qt::MiddleButton:
          m.message = middle[kind];
          break;
        default:
          return false;
      }
      // The event's local position belongs to the engine's inner widget, so the way to the host's
      // client area leads over screen coordinates.
      const QPoint g = me->globalPosition().toPoint();
      POINT pt{g.x(), g.y()};
      m.pt = pt;
      ::ScreenToClient(host, &pt);
      m.wParam = buttonFlags(me->buttons(), me->modifiers());
      // The cast keeps the low 16 bits, sign included: x = -5 is stored as 0xFFFB, which
      // GET_X_LPARAM reads back as -5.
      m.lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
      break;
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(e);
      m.message = WM_CONTEXTMENU;
      m.wParam = reinterpret_cast<WPARAM>(host);
      if (ce->reason() == QContextMenuEvent::Keyboard) {
        // Windows marks a context menu asked for by keyboard with -1 in both halves, so the
        // receiver picks the place itself.
        m.lParam = MAKELPARAM(static_cast<WORD>(-1), static_cast<WORD>(-1));
      } else {
        m.pt = POINT{ce->globalPos().x(), ce->globalPos().y()};
        m.lParam = MAKELPARAM(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y));
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      const UINT vk = win::VirtualKeyFromQtKey(k->key(), k->modifiers() & Qt::KeypadModifier);
      // A key without a virtual key code cannot be put into a message and goes straight to the
      // page.
      if (!vk) return false;
      const bool alt = k->modifiers() & Qt::AltModifier;
      // With Alt held, Windows sends the SYS form of the key message; the host sees the same here.
      m.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
      m.wParam = vk;
      m.lParam = win::MakeKeyLParam(vk, k->nativeScanCode(), 1, false, k->isAutoRepeat(), alt);
      break;
    }
    default:
      return false;
  }
  std::shared_ptr<bool> live = alive;
  const bool swallow = events.input(m);
  // A host that went away with the click keeps the page from the event as well.
  return *live ? swallow : true;
}

// ---- CQtEngineView ----

CQtEngineView::CQtEngineView() : m(std::make_unique<Impl>()) {}

// The flag falls before Detach, so that waits and callbacks holding a copy of it stop using Impl,
// which is freed right after.
CQtEngineView::~CQtEngineView() {
  *m->alive = false;
  Detach();
}

// A view has one host at a time: the old page and filter go first, also when the new window turns
// out to have no widget and FALSE is returned. No page is built here; that waits for content.
BOOL CQtEngineView::Attach(HWND hWndHost) {
  Detach();
  QWidget* w = win::detail::WidgetOf(hWndHost);
  if (!w) return FALSE;
  m->host = hWndHost;
  m->hostWidget = w;
  m->filter = new CViewFilter(m.get());
  w->installEventFilter(m->filter);
  // The page goes before the window's widget does, so none of it outlives the window half-way.
  Impl* impl = m.get();
  std::shared_ptr<bool> live = m->alive;
  m->lifetimeCookie =
      win::AddWindowLifetimeObserver([impl, live](HWND h, const std::string&, bool created) {
        // The list is called from a copy: this view may be gone by the time it comes to us.
        if (*live && !created && h == impl->host) impl->Teardown();
      });
  return TRUE;
}

// Teardown has to run first, as it needs the filter to disconnect the page's signals. On a view
// without a host there is nothing to release and the fields are just reset.
void CQtEngineView::Detach() {
  m->Teardown();
  if (m->lifetimeCookie) win::RemoveWindowLifetimeObserver(m->lifetimeCookie);
  m->lifetimeCookie = 0;
  if (m->filter) {
    m->filter->m_impl = nullptr;
    if (m->hostWidget) m->hostWidget->removeEventFilter(m->filter);
    // Later: Detach may run inside the filter's own call out to the host.
    m->filter->deleteLater();
  }
  m->filter = nullptr;
  m->host = nullptr;
  m->hostWidget = nullptr;
}

HWND CQtEngineView::GetHost() const { return m->host; }
BOOL CQtEngineView::HasPage() const { return m->page ? TRUE : FALSE; }
void CQtEngineView::SetEvents(WebEvents events) { m->events = std::move(events); }

void CQtEngineView::SetBridgeOrigins(const std::vector<std::string>& origins) {
  m->origins.clear();
  for (const std::string& o : origins) {
    std::string n = OriginOf(o);
    if (!n.empty()) m->origins.push_back(n);
  }
  m->originsSet = true;
  // Applies the new list to the page on show. The bridge script runs at document creation, so a
  // document that only now becomes allowed gets its call API when it is loaded again.
  if (m->page) m->UpdateChannel(m->page->url());
}

BOOL CQtEngineView::Navigate(const std::string& url, const std::string& headers,
                        const std::string& postData) {
  if (IsBlankUrl(url)) return SetHtml({}, {});
  const QUrl target(ToQ(win::Trim(url)));
  const QString scheme = target.scheme().toLower();
  if (!target.isValid() || (scheme != "http" && scheme != "https" && scheme != "file"))
    return FALSE;
  // Comes after the address check, so a refused address does not start the engine.
  if (!m->Realize()) return FALSE;
  QWebEngineHttpRequest request(
      target, postData.empty() ? QWebEngineHttpRequest::Get : QWebEngineHttpRequest::Post);
  bool contentType = false;
  for (const auto& [name, value] : ParseHeaders(headers)) {
    request.setHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // Remembers that the caller chose a content type; the form default below would otherwise
    // overwrite it.
    if (QByteArray::fromStdString(name).compare("Content-Type", Qt::CaseInsensitive) == 0)
      contentType = true;
  }
  if (!postData.empty()) {
    if (!contentType) request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData(QByteArray::fromStdString(postData));
  }
  m->BeginLoad(false);
  m->url = win::Trim(url);
  m->title.clear();
  m->page->load(request);
  return TRUE;
}

BOOL CQtEngineView::SetHtml(const std::string& html, const std::string& baseUrl) {
  // A text of nothing but white space counts as empty.
  const bool blank = win::TrimView(html).empty();
  if (blank && !m->page) {
    // Nothing to show yet: the engine stays asleep.
    m->url = "about:blank";
    m->title.clear();
    return m->hostWidget ? TRUE : FALSE;
  }
  if (!m->Realize()) return FALSE;
  m->BeginLoad(true);
  m->title.clear();
  if (blank) {
    m->url = "about:blank";
    m->UpdateChannel(QUrl("about:blank"));
    m->page->setUrl(QUrl("about:blank"));
    return TRUE;
  }
  const QUrl base = baseUrl.empty() ? QUrl() : QUrl(ToQ(win::Trim(baseUrl)));
  m->url = baseUrl.empty() ? "about:blank" : win::Trim(baseUrl);
  // Set here because CPage lets data addresses through without looking at the bridge. Without a
  // base there is no origin, so the bridge is off.
  m->UpdateChannel(base);
  const QString text = ToQ(html);
  // The limit applies to the encoded text, which can be much longer than the original: "<" takes 3
  // characters and "é" takes 6 (%C3%A9). The limit is 2097152 - 4096 = 2093056.
  if (QUrl::toPercentEncoding(text).size() <= kMaxDataUrl) {
    m->page->setHtml(text, base);
  } else {
    // Too long for a data: address: write it into the blank page (which has no base).
    m->url = "about:blank";
    m->UpdateChannel(QUrl("about:blank"));
    m->page->setUrl(QUrl("about:blank"));
    // Set after BeginLoad, which clears it. OnLoading writes the text once the blank page has
    // arrived.
    m->writeLater = text;
  }
  return TRUE;
}

std::string CQtEngineView::GetUrl() const { return m->url; }
std::string CQtEngineView::GetTitle() const { return m->title; }
BOOL CQtEngineView::IsLoading() const { return m->loading ? TRUE : FALSE; }

// Clears the flags at once instead of waiting for the engine's report, so a waiting call goes on.
// A long text not yet written is given up.
void CQtEngineView::Stop() {
  if (!m->page) return;
  m->page->triggerAction(QWebEnginePage::Stop);
  m->loading = false;
  m->ownLoad = false;
  m->writeLater.clear();
}

void CQtEngineView::Reload() {
  if (!m->page) return;
  // A reloaded SetHtml text is still ours: passing the mark on keeps its address and sends the
  // host no load events.
  const bool own = m->currentOwn;
  m->BeginLoad(own);
  m->page->triggerAction(QWebEnginePage::Reload);
}

BOOL CQtEngineView::Copy() {
  if (!m->page) return FALSE;
  // TRUE tells that the copy was asked for, not that anything was selected.
  m->page->triggerAction(QWebEnginePage::Copy);
  return TRUE;
}

namespace {
// What is left of a call's timeout, at least a millisecond.
class TimeLeft {
 public:
  explicit TimeLeft(int timeoutMs) : m_start(std::chrono::steady_clock::now()), m_ms(timeoutMs) {}
  DWORD operator()() const {
    const auto used = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - m_start)
                          .count();
    // Several waits share one budget: of 10000 ms, 3000 spent on loading leave 7000 for the
    // answer. The lower bound matters once it is overspent, as 10000 - 10500 = -500 would turn
    // into a huge unsigned wait.
    return static_cast<DWORD>(std::max<long long>(1, m_ms - used));
  }

 private:
  std::chrono::steady_clock::time_point m_start;
  int m_ms;
};
}  // namespace

// Runs messages while the page loads; false when the view went, the time ran out or it has no
// page.
static bool WaitForLoad(CQtEngineView::Impl* impl, const std::shared_ptr<bool>& live,
                        const TimeLeft& left) {
  // The flag is tested before loading, because Impl may be freed while messages run. The page is
  // tested again afterwards, since a handler may have detached the view.
  if (impl->loading && !win::RunMessagesUntil([&] { return !*live || !impl->loading; }, left()))
    return false;
  return *live && impl->page;
}

BOOL CQtEngineView::RunScript(const std::string& script, std::string* result, int timeoutMs) {
  if (result) result->clear();
  if (!m->page) return FALSE;
  Impl* impl = m.get();
  std::shared_ptr<bool> live = impl->alive;
  const TimeLeft left(timeoutMs);
  if (!WaitForLoad(impl, live, left)) return FALSE;
  struct Answer {
    bool done = false;
    QVariant value;
  };
  // Shared with the callback, which may still come after a time-out, when this call has long
  // returned.
  auto answer = std::make_shared<Answer>();
  impl->page->runJavaScript(ToQ(script), [answer](const QVariant& v) {
    answer->done = true;
    answer->value = v;
  });
  // From this wait on nothing of the view is used, as it may have been destroyed while messages
  // ran.
  if (!win::RunMessagesUntil([&] { return answer->done; }, left())) return FALSE;
  if (result) {
    const QVariant& v = answer->value;
    // The number 42 gives "42" and true gives "true". Null, undefined, arrays and objects leave
    // the result empty, and the call still returns TRUE.
    switch (v.typeId()) {
      case QMetaType::QString:
        *result = FromQ(v.toString());
        break;
      case QMetaType::Bool:
        *result = v.toBool() ? "true" : "false";
        break;
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::ULongLong:
      case QMetaType::Double:
        *result = FromQ(v.toString());
        break;
      default:
        break;
    }
  }
  return TRUE;
}

// TRUE means handed over or queued, not run: a queued script is dropped when another load begins
// before this one ends.
BOOL CQtEngineView::PostScript(const std::string& script) {
  if (!m->page) return FALSE;
  if (m->loading)
    m->pending.push_back(ToQ(script));
  else
    m->page->runJavaScript(ToQ(script));
  return TRUE;
}

BOOL CQtEngineView::FireEvent(const std::string& name, const std::vector<std::string>& args) {
  if (name.empty() || !m->page) return FALSE;
  // Name and arguments travel as string literals, never as script text of their own.
  std::string list;
  for (const std::string& a : args) {
    // Even an empty argument adds its two quotes, so the list is empty only before the first one:
    // the arguments "" and x give "","x".
    if (!list.empty()) list += ',';
    list += ScriptString(a);
  }
  return PostScript(
      "(function(n,a){var f=window[n];if(typeof f!=='function')return false;"
      "try{f.apply(window,a);}catch(e){}return true;})(" +
      ScriptString(name) + ",[" + list + "])");
}

// Blocks until the page answers or RunScript's time-out passes; a failure gives "" just like a
// missing body.
std::string CQtEngineView::GetBodyHtml() {
  std::string out;
  if (m->page) RunScript("(function(){var b=document.body;return b?b.outerHTML:'';})()", &out);
  return out;
}

// The plain text is taken for elements that hold no markup; innerHTML would return the & of a
// title in escaped form.
std::string CQtEngineView::GetTagContent(const std::string& tag) {
  std::string out;
  if (m->page && !tag.empty())
    RunScript(
        "(function(t){var e=document.getElementsByTagName(t)[0];if(!e)return '';"
        "return /^(title|script|style|textarea)$/i.test(e.tagName)?e.textContent:e.innerHTML;})(" +
            ScriptString(tag) + ")",
        &out);
  return out;
}

// While a page loads the scroll is queued with the other scripts; without a page it is dropped.
void CQtEngineView::ScrollBy(int dx, int dy) {
  PostScript("window.scrollBy(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
}

void CQtEngineView::ScrollTo(int x, int y) {
  PostScript("window.scrollTo(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void CQtEngineView::SetFocusable(bool focusable) {
  m->focusable = focusable;
  if (!m->view) return;
  m->ApplyFocus(m->view);
  // Covers the widgets that exist now; those the engine adds later get the setting through
  // ChildPolished in CViewFilter.
  for (QWidget* w : m->view->findChildren<QWidget*>()) m->ApplyFocus(w);
  if (!focusable && m->view->isAncestorOf(QApplication::focusWidget()) && m->hostWidget)
    m->view->clearFocus();
}

void CQtEngineView::SetReturnUnhandledKeys(bool back) { m->returnKeys = back; }

void CQtEngineView::SetContextMenu(bool enabled) {
  m->contextMenu = enabled;
  if (m->view) m->view->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void CQtEngineView::SetDropTarget(bool on) {
  m->dropTarget = on;
  // This covers the view widget itself. For the engine's widgets inside it, CViewFilter reads
  // dropTarget on each drag event.
  if (m->view) m->view->setAcceptDrops(on);
}

bool CQtEngineView::IsDropTarget() const { return m->dropTarget; }

void CQtEngineView::SetSelectable(bool selectable) {
  if (m->selectable == selectable) return;
  m->selectable = selectable;
  m->ApplyStyle();
}

void CQtEngineView::SetScrollBars(bool shown) {
  if (m->scrollBars == shown) return;
  m->scrollBars = shown;
  m->ApplyStyle();
}

void CQtEngineView::SetBackground(COLORREF colour) {
  m->backgroundSet = true;
  m->background = colour;
  if (m->page)
    m->page->setBackgroundColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void CQtEngineView::FocusPage() {
  if (m->view && m->focusable) m->view->setFocus(Qt::OtherFocusReason);
}

void CQtEngineView::SyncGeometry() { m->SyncGeometry(); }

}  // namespace web

// ---- Printing ----

namespace web {

// Waits for the load, starts one of two asynchronous jobs and runs messages until its finished
// signal arrives. Both waits draw on the same time budget.
BOOL CQtEngineView::Print(const DEVMODE& settings, int timeoutMs) {
  if (!m->page) return FALSE;
  Impl* impl = m.get();
  std::shared_ptr<bool> live = impl->alive;
  const TimeLeft left(timeoutMs);
  if (!WaitForLoad(impl, live, left)) return FALSE;
  // Only the orientation comes from the settings; paper is A4 with margins of 10 mm.
  const QPageLayout layout(
      QPageSize(QPageSize::A4),
      settings.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  // first tells that the job has ended, second whether it succeeded. Shared because the handlers
  // hold it too.
  auto done = std::make_shared<std::pair<bool, bool>>(false, false);
  QMetaObject::Connection finished;
  // Declared outside the branch so that it lives through the wait below: the view prints
  // asynchronously and needs the printer until printFinished.
  std::unique_ptr<QPrinter> printer;
  if (settings.printerName.empty()) {
    if (settings.outputFile.empty()) return FALSE;
    finished = QObject::connect(impl->page, &QWebEnginePage::pdfPrintingFinished, impl->filter,
                                [done](const QString&, bool ok) {
                                  *done = {true, ok};
                                });
    impl->page->printToPdf(ToQ(settings.outputFile), layout);
  } else {
    auto* view = qobject_cast<QWebEngineView*>(impl->view.data());
    if (!view) return FALSE;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(ToQ(settings.printerName));
    if (!printer->isValid()) return FALSE;
    printer->setPageLayout(layout);
    // A copy count of 0 or less prints one copy.
    printer->setCopyCount(std::max<int>(1, settings.dmCopies));
    finished =
        QObject::connect(view, &QWebEngineView::printFinished, impl->filter, [done](bool ok) {
          *done = {true, ok};
        });
    view->print(printer.get());
  }
  const bool ended = win::RunMessagesUntil([&] { return !*live || done->first; }, left());
  // Both handlers belong to this one job; left connected, they would fire again for the next
  // print.
  QObject::disconnect(finished);
  return ended && *live && done->second ? TRUE : FALSE;
}

}  // namespace web

// The library's one door: C linkage keeps the name unmangled so it can be looked up after opening
// the library, and the attribute exports it. The static table holds the version, a factory for
// views, the started query and the cookie setter; its order has to match the fields of
// EngineEntry.
extern "C" __attribute__((visibility("default"))) const void* QoWebEngineEntry() {
  static const web::detail::EngineEntry entry{
      web::detail::kEngineVersion,
      [] { return static_cast<web::detail::CEngineView*>(new web::CQtEngineView); },
      [] { return web::g_started.load(); }, web::SetProfileCookie};
  return &entry;
}

#include "EngineView.moc"
