/*
 * Passes a path to the desktop's file opener, or to an installed hook, once the path is found to
 * name a regular file without execute permission.
 */
#include "win/FileLaunch.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <sys/stat.h>

#include <atomic>

#include "win/Path.h"

namespace win {

namespace {
std::atomic<FileLaunchHook> g_fileHook{nullptr};
}  // namespace

bool IsFileSafeToOpen(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(NativePath(path).c_str(), &st) != 0) return false;
  // stat follows symbolic links, so the target's mode decides: 0644 passes, 0755 is refused.
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

bool OpenFileExternally(const std::string& path) {
  if (!IsFileSafeToOpen(path)) return false;
  // The hook is asked before the application test, so it also works without a QGuiApplication.
  if (FileLaunchHook hook = g_fileHook.load()) return hook(NativePath(path));
  if (!QGuiApplication::instance()) return false;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(NativePath(path))));
}

void SetFileLaunchHook(FileLaunchHook hook) { g_fileHook.store(hook); }

}  // namespace win
