#include "win/Snapshot.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "win/Wnd.h"
#include "win/detail/QtSurface.h"
#include "win/detail/WndImpl.h"

namespace win {

namespace {

// Children after their parent, earlier siblings below later ones (creation order is z order,
// the first child on top).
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
  std::vector<CWnd*> children;
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetNextWindow())
    children.push_back(child);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CWnd* child = *it;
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
