/*
 * Gives the draw callback a memory DC with a bitmap at least one pixel wide and high, copies the
 * finished picture across, and deselects the bitmap before both are destroyed.
 */
#include "qo/sector/SectorPaint.h"

#include <algorithm>

#include "win/Dc.h"

void PaintSectorChart(CPaintDC& paint, const CRect& client, const std::function<void(CDC*)>& draw) {
  CDC mem;
  CBitmap bitmap;
  CDC* dc = &paint;
  CBitmap* old = nullptr;
  if (mem.CreateCompatibleDC(&paint) &&
      bitmap.CreateCompatibleBitmap(&paint, std::max(client.Width(), 1),
                                    std::max(client.Height(), 1))) {
    old = mem.SelectObject(&bitmap);
    dc = &mem;
  }
  draw(dc);
  if (dc == &mem) {
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
  }
}
