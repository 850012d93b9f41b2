/*
 * Loads a strip of frames, steps through it on a window timer and paints the current one.
 * LoadFromBytes sets the frame count and size, which OnTimer and OnPaint then rely on. Loading
 * stops the animation, so Play must be called afterwards.
 */
#include "qoUI/GifAnimation.h"

#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Path.h"

CGifAnimation::CGifAnimation() = default;

CGifAnimation::~CGifAnimation() = default;

BOOL CGifAnimation::LoadFromResource(const std::string& type, UINT nID) {
  const std::string path = win::FindResourceFile(AfxGetResourceHandle(), type, nID);
  std::string bytes;
  if (path.empty() || !win::ReadFileBytes(path, bytes)) return FALSE;
  return LoadFromBytes(bytes);
}

BOOL CGifAnimation::LoadFromBytes(const std::string& bytes) {
  CBitmap strip;
  BITMAP info{};
  // Decoding goes into a local bitmap, so a failure leaves the picture shown before untouched.
  if (!QOLoadBitmapFromBytes(bytes, strip) || !strip.GetBitmap(&info) || info.bmWidth <= 0 ||
      info.bmHeight <= 0)
    return FALSE;
  Stop();
  // A 480 by 48 strip gives 10 frames; 50 by 48 is one frame 50 wide.
  const bool squares = info.bmWidth % info.bmHeight == 0;
  m_nFrames = squares ? info.bmWidth / info.bmHeight : 1;
  m_size = CSize(squares ? info.bmHeight : info.bmWidth, info.bmHeight);
  m_nFrame = 0;
  m_strip.DeleteObject();
  m_strip.Attach(strip.Detach());
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CGifAnimation::Play() {
  if (m_bPlaying || m_nFrames < 2 || !GetSafeHwnd()) return;
  m_bPlaying = SetTimer(kFrameTimer, kFrameMs, nullptr) != 0;
}

void CGifAnimation::Stop() {
  if (m_bPlaying && GetSafeHwnd()) KillTimer(kFrameTimer);
  m_bPlaying = FALSE;
}

void CGifAnimation::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFrameTimer) return CWnd::OnTimer(nIDEvent);
  m_nFrame = (m_nFrame + 1) % m_nFrames;
  Invalidate(FALSE);
}

BOOL CGifAnimation::OnEraseBkgnd(CDC*) { return TRUE; }

void CGifAnimation::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (!IsLoaded()) {
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  CDC mem;
  if (!mem.CreateCompatibleDC(&dc)) return;
  CBitmap* old = mem.SelectObject(&m_strip);
  dc.BitBlt(0, 0, m_size.cx, m_size.cy, &mem, m_nFrame * m_size.cx, 0, SRCCOPY);
  // The strip must leave the memory DC, or a later DeleteObject on it would fail.
  mem.SelectObject(old);
}

void CGifAnimation::OnDestroy() {
  Stop();
  CWnd::OnDestroy();
}
