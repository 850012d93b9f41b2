// A window's shape (SetWindowRgn): the widget's mask.

#include <QRegion>
#include <QWidget>

#include "win/Gdi.h"
#include "win/Wnd.h"
#include "win/detail/GdiImpl.h"
#include "win/detail/WndImpl.h"

using win::detail::LookupImpl;
using win::detail::WndImpl;

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) {
  WndImpl* impl = LookupImpl(m_hWnd);
  if (!impl || !impl->widget) return 0;
  if (!hRgn) {
    impl->hasShape = false;
    impl->shape = QRegion();
    impl->widget->clearMask();
  } else {
    const QRegion* region = win::detail::RegionOf(hRgn);
    if (!region) return 0;
    impl->hasShape = true;
    impl->shape = *region;
    // An empty mask would lift the shape: a window shaped to nothing keeps a pixel outside
    // itself, so that none of it shows.
    impl->widget->setMask(region->isEmpty() ? QRegion(-1, -1, 1, 1) : *region);
  }
  if (bRedraw) impl->widget->update();
  return 1;
}

int CWnd::GetWindowRgn(HRGN hRgn) const {
  WndImpl* impl = LookupImpl(m_hWnd);
  QRegion* out = win::detail::RegionOf(hRgn);
  if (!impl || !impl->hasShape || !out) return RGN_ERROR;
  *out = impl->shape;
  return win::detail::RegionKind(*out);
}
