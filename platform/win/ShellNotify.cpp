#include "win/ShellNotify.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include <map>
#include <memory>
#include <utility>

#include "win/Messages.h"
#include "win/Wnd.h"

namespace {

struct TrayEntry {
  win::NotifyIconRecord record;
  std::unique_ptr<QSystemTrayIcon> tray;  // null while only recorded
};

using TrayIconKey = std::pair<HWND, UINT>;
// UI thread only, as the windows that own the icons.
std::map<TrayIconKey, TrayEntry>& TrayIcons() {
  static std::map<TrayIconKey, TrayEntry> icons;
  return icons;
}
int g_nNotifyAreaMode = -1;
// The icon whose balloon the toolkit shows last (it shows one balloon at a time); null: none.
const TrayEntry* g_balloonOf = nullptr;

// There are no icon images in the installation: each number gets a plain coloured square.
QIcon MakeTrayImage(UINT id) {
  QPixmap pixmap(16, 16);
  const int hue = static_cast<int>((id * 47u) % 360u);
  pixmap.fill(QColor::fromHsv(hue, 160, 200));
  return QIcon(pixmap);
}

bool DesktopHasTray() {
  if (g_nNotifyAreaMode >= 0) return g_nNotifyAreaMode == 1;
  return QApplication::instance() && QSystemTrayIcon::isSystemTrayAvailable();
}

// The toolkit's own balloon is up. A desktop's notification service, where the toolkit hands the
// balloons to one, shows and times out its own.
bool ToolkitBalloonShown() {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QBalloonTip")) return true;
  return false;
}

void TrayApply(TrayEntry& icon, const NOTIFYICONDATA& data) {
  win::NotifyIconRecord& r = icon.record;
  if (data.uFlags & NIF_MESSAGE) r.uCallbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) r.uIconId = data.uIconId;
  if (data.uFlags & NIF_TIP) r.tip = data.szTip;
  if (data.uFlags & NIF_INFO) {
    r.balloon = data.szInfo;
    r.balloonTitle = data.szInfoTitle;
    r.balloonTimeout = data.uTimeout;
    r.balloonFlags = data.dwInfoFlags;
  }
  QSystemTrayIcon* tray = icon.tray.get();
  if (!tray) return;
  if (data.uFlags & NIF_ICON) tray->setIcon(MakeTrayImage(r.uIconId));
  if (data.uFlags & NIF_TIP) tray->setToolTip(QString::fromStdString(r.tip));
  if (!(data.uFlags & NIF_INFO)) return;
  if (r.balloon.empty()) {
    // An empty text takes the icon's balloon down at once (the toolkit takes an empty message
    // for that), not at the end of its time.
    if (g_balloonOf == &icon && ToolkitBalloonShown())
      tray->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 0);
    if (g_balloonOf == &icon) g_balloonOf = nullptr;
    return;
  }
  g_balloonOf = &icon;
  const QSystemTrayIcon::MessageIcon kind =
      r.balloonFlags == NIIF_INFO      ? QSystemTrayIcon::Information
      : r.balloonFlags == NIIF_WARNING ? QSystemTrayIcon::Warning
      : r.balloonFlags == NIIF_ERROR   ? QSystemTrayIcon::Critical
                                       : QSystemTrayIcon::NoIcon;
  tray->showMessage(QString::fromStdString(r.balloonTitle), QString::fromStdString(r.balloon), kind,
                    static_cast<int>(r.balloonTimeout) * 1000);
}

void TrayConnect(QSystemTrayIcon* tray, HWND hWnd, UINT uID) {
  QObject::connect(tray, &QSystemTrayIcon::activated, tray,
                   [hWnd, uID](QSystemTrayIcon::ActivationReason reason) {
                     auto it = TrayIcons().find({hWnd, uID});
                     if (it == TrayIcons().end() || !it->second.record.uCallbackMessage) return;
                     UINT mouse = WM_LBUTTONUP;
                     if (reason == QSystemTrayIcon::Context) mouse = WM_RBUTTONUP;
                     if (reason == QSystemTrayIcon::DoubleClick) mouse = WM_LBUTTONDBLCLK;
                     ::PostMessage(hWnd, it->second.record.uCallbackMessage, uID, mouse);
                   });
}

}  // namespace

BOOL Shell_NotifyIcon(DWORD dwMessage, const NOTIFYICONDATA* pData) {
  if (!pData) return FALSE;
  const TrayIconKey key{pData->hWnd, pData->uID};
  auto it = TrayIcons().find(key);
  switch (dwMessage) {
    case NIM_ADD: {
      if (it != TrayIcons().end() || !::IsWindow(pData->hWnd) || !DesktopHasTray()) return FALSE;
      TrayEntry& icon = TrayIcons()[key];
      if (g_nNotifyAreaMode < 0) {
        icon.tray = std::make_unique<QSystemTrayIcon>();
        TrayConnect(icon.tray.get(), pData->hWnd, pData->uID);
      }
      TrayApply(icon, *pData);
      if (icon.tray) icon.tray->show();
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == TrayIcons().end()) return FALSE;
      TrayApply(it->second, *pData);
      return TRUE;
    case NIM_DELETE:
      if (it == TrayIcons().end()) return FALSE;
      if (it->second.tray) it->second.tray->hide();
      if (g_balloonOf == &it->second) g_balloonOf = nullptr;
      TrayIcons().erase(it);
      return TRUE;
  }
  return FALSE;
}

BOOL GetNotifyIconRect(HWND hWnd, UINT uID, RECT* pRect) {
  auto it = TrayIcons().find({hWnd, uID});
  if (it == TrayIcons().end() || !it->second.tray || !pRect) return FALSE;
  const QRect g = it->second.tray->geometry();
  if (g.isEmpty()) return FALSE;
  *pRect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  return TRUE;
}

namespace win {
BOOL GetNotifyIconRecord(HWND hWnd, UINT uID, NotifyIconRecord* pRecord) {
  auto it = TrayIcons().find({hWnd, uID});
  if (it == TrayIcons().end()) return FALSE;
  if (pRecord) *pRecord = it->second.record;
  return TRUE;
}

void SetNotifyAreaMode(int nMode) { g_nNotifyAreaMode = nMode; }
}  // namespace win
