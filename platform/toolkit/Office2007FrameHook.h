#pragma once
// The frame skin of the Office 2007 look. The window system draws captions and borders here,
// so the hook only keeps what it was given: which window it skins and with which paint
// manager, for the code that asks.

class CWnd;
class CXTPPaintManager;

class CXTPOffice2007FrameHook {
 public:
  CXTPOffice2007FrameHook() = default;
  virtual ~CXTPOffice2007FrameHook() = default;

  // pSite null turns the skin off.
  void EnableOffice2007Frame(CWnd* pSite, CXTPPaintManager* pPaintManager);
  bool IsFrameEnabled() const { return m_pSite != nullptr; }
  CWnd* GetSite() const { return m_pSite; }
  CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }
  // Repaints the skinned frame (nothing to draw here).
  void RedrawFrame() {}

 private:
  CWnd* m_pSite = nullptr;                      // not owned
  CXTPPaintManager* m_pPaintManager = nullptr;  // not owned
};
