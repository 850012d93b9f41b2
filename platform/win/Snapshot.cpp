#include "win/Snapshot.h"

#include <algorithm>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "win/Wnd.h"
#include "win/detail/QtSurface.h"
#include "win/detail/WndImpl.h"

namespace win {

namespace {

// The children of a window bottom first, as the screen stacks them: the window list holds the
// first created child on top, but the screen shows a later created sibling over an earlier one
// until the z order is set (SetWindowPos keeps the two alike), and the picture is the screen's.
std::vector<CWnd*> ChildrenBottomFirst(CWnd* pWnd) {
  std::vector<CWnd*> children;
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetNextWindow())
    children.push_back(child);
  std::reverse(children.begin(), children.end());
  QWidget* host = detail::WidgetOf(pWnd->GetSafeHwnd());
  if (!host) return children;
  const QObjectList& stack = host->children();
  const auto place = [&](CWnd* child) {
    QWidget* widget = detail::WidgetOf(child->GetSafeHwnd());
    return widget ? static_cast<int>(stack.indexOf(widget)) : -1;
  };
  std::stable_sort(children.begin(), children.end(),
                   [&](CWnd* a, CWnd* b) { return place(a) < place(b); });
  return children;
}

// Children after their parent, each sibling over the ones the screen shows below it.
void Compose(CWnd* pWnd, CSurface& target, CPoint origin) {
  CRect client;
  pWnd->GetClientRect(&client);
  CSurface& own = pWnd->GetSurface();
  target.CopyFrom(
      own,
      CRect(0, 0, std::min(own.Width(), client.Width()), std::min(own.Height(), client.Height())),
      origin.x, origin.y);
  // A control's own widget (an edit box, a button, a label) draws itself, not into the
  // window's backing image: it is laid over the image as it shows on the screen.
  if (QWidget* host = detail::WidgetOf(pWnd->GetSafeHwnd())) {
    for (QObject* object : host->children()) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (!widget || !widget->isVisible() || dynamic_cast<detail::CWndWidget*>(widget)) continue;
      QPainter painter(&detail::SurfaceImage(target));
      widget->render(&painter, QPoint(origin.x + widget->x(), origin.y + widget->y()), QRegion(),
                     QWidget::DrawChildren);
    }
  }
  for (CWnd* child : ChildrenBottomFirst(pWnd)) {
    if (!child->IsWindowVisible()) continue;
    CRect rc;
    child->GetWindowRect(&rc);
    pWnd->ScreenToClient(&rc);
    Compose(child, target, CPoint(origin.x + rc.left, origin.y + rc.top));
  }
}

}  // namespace

CSurface SnapshotWindow(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return CSurface();
  CRect client;
  pWnd->GetClientRect(&client);
  CSurface out(client.Width(), client.Height());
  Compose(pWnd, out, CPoint(0, 0));
  return out;
}

CSurface SnapshotWindowFrame(CWnd* pWnd) {
  QWidget* widget = pWnd ? detail::WidgetOf(pWnd->GetSafeHwnd()) : nullptr;
  if (!widget) return CSurface();
  CSurface out(widget->width(), widget->height());
  QPainter painter(&detail::SurfaceImage(out));
  widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  return out;
}

BOOL SaveSurfacePng(const CSurface& surface, const std::string& path) {
  if (surface.IsEmpty()) return FALSE;
  return detail::SurfaceImage(surface).save(QString::fromStdString(path), "PNG") ? TRUE : FALSE;
}

BOOL LoadSurfacePng(const std::string& path, CSurface& surface) {
  QImage image;
  if (!image.load(QString::fromStdString(path), "PNG") || image.isNull()) return FALSE;
  CSurface loaded(image.width(), image.height());
  detail::SurfaceImage(loaded) = image.convertToFormat(QImage::Format_RGB32);
  surface = std::move(loaded);
  return TRUE;
}

}  // namespace win
