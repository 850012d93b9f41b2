#pragma once
// CProgressCtrlEx: the segmented progress bar of the waiting dialogs and the closing splash: a
// row of equal blocks in which one block travels (busy indicator, mode 1) or a run of blocks
// grows with a position in a range (mode 2). The animation runs on a thread of its own that
// only posts the steps to the window; stepping and painting happen on the window's thread.
// The arithmetic lives in ProgressBarModel.h.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "qo/services/ProgressBarModel.h"
#include "win/Wnd.h"

class CDC;
class CBitmap;

class CProgressCtrlEx : public CWnd {
 public:
  // A step of the animation, posted by the animation thread.
  static constexpr UINT kStepMessage = WM_APP + 0x41;
  // The bar's own messages (wParam, lParam as named).
  static constexpr UINT kSetBlocks = WM_USER + 0x01;        // count
  static constexpr UINT kSetPosition = WM_USER + 0x02;      // position
  static constexpr UINT kSetGap = WM_USER + 0x03;           // pixels
  static constexpr UINT kSetStepInterval = WM_USER + 0x04;  // ms
  static constexpr UINT kSetRange = WM_USER + 0x05;         // min, max
  static constexpr UINT kSetModeMsg = WM_USER + 0x06;
  static constexpr UINT kStartMsg = WM_USER + 0x07;
  static constexpr UINT kStopMsg = WM_USER + 0x08;
  static constexpr UINT kStepMsg = WM_USER + 0x09;
  static constexpr UINT kSetStateMsg = WM_USER + 0x0A;
  static constexpr UINT kSetStepModeMsg = WM_USER + 0x0B;
  static constexpr UINT kSetStepsPerBlock = WM_USER + 0x0C;
  static constexpr UINT kSetBackColor = WM_USER + 0x0D;
  static constexpr UINT kSetBlockFill = WM_USER + 0x0E;
  static constexpr UINT kSetBlockBorder = WM_USER + 0x0F;
  static constexpr UINT kSetActiveFill = WM_USER + 0x10;
  static constexpr UINT kSetActiveBorder = WM_USER + 0x11;
  static constexpr UINT kRecalcMsg = WM_USER + 0x12;
  static constexpr UINT kResetMsg = WM_USER + 0x13;
  static constexpr UINT kSetSystemBack = WM_USER + 0x14;  // flag

  CProgressCtrlEx(int nBlocks, int nPosition);
  ~CProgressCtrlEx() override;
  CProgressCtrlEx(const CProgressCtrlEx&) = delete;
  CProgressCtrlEx& operator=(const CProgressCtrlEx&) = delete;

  using CWnd::Create;
  // A child "STATIC"-like window titled "ProgressCtrlEx" over rect.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
  // Takes the place of the parent's control nID (a placeholder, which goes) with the same id
  // and rectangle. FALSE when the parent has no such control or the window cannot be made.
  BOOL TakeOverControl(CWnd* pParent, UINT nID);
  void RecalcGeometry();

  // Stops the animation; the mode changes only from 1 or 2.
  void SetMode(int nMode);
  // 1 bounce, 2 forward with wrap, 4 backward with wrap.
  void SetState(int nRunKind);
  // 1 one step per block, 2 several steps per block.
  void SetStepMode(int nStepKind);
  void ResetPosition();

  // Only in mode 1; FALSE when the thread cannot start or there is no window.
  BOOL StartAnimation();
  // Tells the thread to end and waits up to twice the step interval for it.
  void StopAnimation();
  BOOL IsAnimating() const;

  int GetSegmentCount() const { return m_model.blocks; }
  int GetPosition() const { return m_model.position; }
  int GetMode() const { return m_model.mode; }
  const progressbar::Model& GetModel() const { return m_model; }
  // One step; then the window is invalidated.
  void Step();

  // Settings, read when the animation starts and while painting.
  int m_nStepInterval = 100;              // ms
  COLORREF m_clrBack = 0;                 // COLOR_BTNFACE unless set
  BOOL m_bSystemBack = TRUE;              // the background follows COLOR_BTNFACE
  COLORREF m_clrSegment = 0xF0BEA0;       // a block's fill
  COLORREF m_clrSegmentBorder = 0x915A32;
  COLORREF m_clrLit = 0xFFDCBE;           // the active fill
  COLORREF m_clrLitBorder = 0xFF0000;
  std::string m_strText;

 protected:
  virtual void FillBackground(CDC* pDC, const CRect& rect);
  virtual void DrawBlock(CDC* pDC, const CRect& rect);
  virtual void DrawActiveBlock(CDC* pDC, const CRect& rect);
  virtual void DrawPartialBlock(CDC* pDC, const CRect& rect, int nWidth);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSysColorChange() override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // What the thread shares with the window: the stop flag and the end mark, under the lock.
  struct Shared {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    bool ended = false;
  };
  BOOL HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void ReleaseBackBuffer();

  progressbar::Model m_model;
  std::shared_ptr<Shared> m_pShared;
  std::unique_ptr<CDC> m_pBackDC;
  std::unique_ptr<CBitmap> m_pBackBitmap;
  CBitmap* m_pOldBitmap = nullptr;
};
