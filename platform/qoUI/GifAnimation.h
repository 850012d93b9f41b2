#pragma once
// An animated picture of the resource library, shown in a child window of its own. Resource
// type "ANIGIF" id N is the file anigif/N.anigif of the library's data folder: a Windows bitmap
// holding the frames side by side, each frame a square as high as the strip (a strip that is not
// a whole number of squares is one frame). The frames follow one another every 100 ms while it
// plays; it shows the first frame until then. UI thread.

#include <string>

#include "win/Gdi.h"
#include "win/Wnd.h"

class CGifAnimation : public CWnd {
 public:
  static constexpr UINT kFrameMs = 100;
  static constexpr UINT_PTR kFrameTimer = 1;

  CGifAnimation();
  ~CGifAnimation() override;

  // The picture of a resource of the current resource library; FALSE (nothing kept) when the
  // library has none or it cannot be read.
  BOOL LoadFromResource(const std::string& type, UINT nID);
  // The picture from the bytes of a strip file.
  BOOL LoadFromBytes(const std::string& bytes);
  BOOL IsLoaded() const { return m_nFrames > 0; }
  // The size of one frame; 0 by 0 while nothing is loaded.
  CSize GetSize() const { return m_size; }
  int GetFrameCount() const { return m_nFrames; }
  int GetFrame() const { return m_nFrame; }

  // Plays from the frame shown; nothing without a window or a picture of more than one frame.
  void Play();
  void Stop();
  BOOL IsPlaying() const { return m_bPlaying; }

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnDestroy() override;

 private:
  CBitmap m_strip;
  CSize m_size{0, 0};
  int m_nFrames = 0;
  int m_nFrame = 0;
  BOOL m_bPlaying = FALSE;
};
