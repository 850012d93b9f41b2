#pragma once
// CSplashWnd: the topmost borderless popup of the start and closing splash: a picture, one
// text over it and, for the closing splash, the busy bar with a timeout after which a closing
// that hangs is ended. The user cannot close or restore it from the system menu; only its
// owner closes it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/Gdi.h"
#include "win/Wnd.h"

class CProgressCtrlEx;

// Pixels of the key colour are cut away: each run of other pixels in a row is a one-pixel-high
// rectangle. pixel(x, y) answers a pixel's colour.
std::vector<CRect> SplashShapeRects(int width, int height,
                                    const std::function<COLORREF(int, int)>& pixel,
                                    COLORREF key);

class CSplashWnd : public CWnd {
  DECLARE_DYNAMIC(CSplashWnd)

 public:
  static constexpr COLORREF kNoColorKey = 0xFFFFFFFF;
  static constexpr UINT kProgressId = 6700;
  static constexpr UINT_PTR kTimeoutTimer = 1;
  static constexpr UINT_PTR kMinimizeTimer = 2;
  static constexpr UINT kTimeoutMs = 60000;
  using TimeoutHandler = void (*)();

  CSplashWnd();
  ~CSplashWnd() override;

  // The picture from the resource library and its key colour (kNoColorKey for none).
  BOOL LoadBitmapResource(UINT nID, COLORREF crKey);
  void SetText(const std::string& text);
  void SetTextRect(int left, int top, int right, int bottom);
  void SetTextColor(COLORREF cr);
  void SetShowProgress(BOOL bShow) { m_bShowProgress = bShow; }
  void SetTimeoutHandler(TimeoutHandler handler) { m_pfnTimeout = handler; }
  void SetMinimizeAfter(int nSeconds) { m_nMinimizeAfter = nSeconds; }
  void AllowClose() { m_bCloseAllowed = TRUE; }

  // Makes and shows the window at the picture's size, centred on the screen.
  BOOL CreateSplash();

  UINT GetBitmapId() const { return m_nBitmapId; }
  COLORREF GetColorKey() const { return m_crKey; }
  const std::string& GetText() const { return m_strText; }
  const CRect& GetTextRect() const { return m_rcText; }
  COLORREF GetTextColor() const { return m_crText; }
  BOOL GetShowProgress() const { return m_bShowProgress; }
  TimeoutHandler GetTimeoutHandler() const { return m_pfnTimeout; }
  int GetMinimizeAfter() const { return m_nMinimizeAfter; }
  CSize GetBitmapSize() const { return CSize(m_nBitmapWidth, m_nBitmapHeight); }
  // The window's shape: the picture less its key-coloured pixels (empty without a key).
  const std::vector<CRect>& GetShape() const { return m_shape; }
  CProgressCtrlEx* GetProgress() const { return m_pProgress.get(); }
  // The invisible window that owns the splash; null while it has none.
  CWnd* GetOwnerWnd() { return m_ownerWnd.GetSafeHwnd() ? &m_ownerWnd : nullptr; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  void OnClose() override;
  void OnDestroy() override;
  // The invisible owner goes with the splash.
  void PostNcDestroy() override;

 private:
  void InvalidateText(const CRect& rect);
  void EndProgress();

  BOOL m_bCloseAllowed = FALSE;
  CBitmap m_bitmap;
  int m_nBitmapHeight = 0;
  int m_nBitmapWidth = 0;
  // Owns the splash while it must not appear in the taskbar (it is never minimised).
  CWnd m_ownerWnd;
  COLORREF m_crKey = kNoColorKey;
  UINT m_nBitmapId = 0;
  CFont m_font;
  std::string m_strText = "Vexa2005";
  CRect m_rcText{10, 280, 160, 310};
  UINT m_nTextFormat = DT_WORDBREAK | DT_VCENTER;
  COLORREF m_crText = 0x00FF0000;
  BOOL m_bShowProgress = FALSE;
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  TimeoutHandler m_pfnTimeout = nullptr;
  int m_nMinimizeAfter = 0;
  std::vector<CRect> m_shape;
};
