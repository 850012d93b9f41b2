#include "win/Snapshot.h"

#include <QImage>

#include "win/Wnd.h"
#include "win/detail/QtSurface.h"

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
