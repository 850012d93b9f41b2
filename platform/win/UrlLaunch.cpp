/*
 * Passes an address out of the program in a fixed order: the scheme check first, then the hook if
 * one is set, else the desktop, so the hook sees no address the check refused.
 */
#include "win/UrlLaunch.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <atomic>

namespace win {

namespace {

std::atomic<UrlLaunchHook> g_hook{nullptr};

}  // namespace

bool IsExternalUrlAllowed(const std::string& url) {
  if (url.empty()) return false;
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid()) return false;
  const QString scheme = parsed.scheme().toLower();
  // A mailto address has no host; its path must hold something, so "mailto:" alone is refused.
  if (scheme == QLatin1String("mailto")) return !parsed.path().isEmpty();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !parsed.host().isEmpty();
}

bool OpenUrlExternally(const std::string& url) {
  if (!IsExternalUrlAllowed(url)) return false;
  // Loaded once, so clearing the hook between test and call cannot cause a null call.
  if (UrlLaunchHook hook = g_hook.load()) return hook(url);
  // The offscreen and minimal platforms have no desktop to hand an address to.
  if (!QGuiApplication::instance()) return false;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void SetUrlLaunchHook(UrlLaunchHook hook) { g_hook.store(hook); }

}  // namespace win
