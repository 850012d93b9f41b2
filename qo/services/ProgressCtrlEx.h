#pragma once
// CProgressCtrlEx: the animated progress bar of the waiting dialogs: a row of segments in which
// lit segments travel while a request runs. The animation runs on a thread of its own that only
// posts the steps to the window (the window paints them on the UI thread).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "win/Wnd.h"

class CProgressCtrlEx : public CWnd {
 public:
  // A step of the animation, posted by the animation thread.
  static constexpr UINT kStepMessage = WM_APP + 0x41;

  CProgressCtrlEx(int nSegments, int nReserved);
  ~CProgressCtrlEx() override;
  CProgressCtrlEx(const CProgressCtrlEx&) = delete;
  CProgressCtrlEx& operator=(const CProgressCtrlEx&) = delete;

  // Takes the place of the parent's control nID (a placeholder, which goes) with the same id
  // and rectangle. FALSE when the parent has no such control or the window cannot be made.
  BOOL TakeOverControl(CWnd* pParent, UINT nID);

  // 1: one lit segment travels; 0: the segments fill up one by one.
  void SetMode(int nMode) { m_nMode = nMode; }
  // 2: forward, starting again at the first segment after the last; 1: back and forth.
  void SetState(int nState) { m_nState = nState; }
  // 1: one segment per step.
  void SetStepMode(int nStepMode) { m_nStepMode = nStepMode; }

  // Starts the thread (once); FALSE when it cannot start.
  BOOL StartAnimation();
  // Tells the thread to end and waits up to twice the step interval for it.
  void StopAnimation();
  BOOL IsAnimating() const;

  int GetSegmentCount() const { return m_nSegments; }
  // The lit segment (mode 1) or the number lit (mode 0).
  int GetPosition() const { return m_nPosition; }
  // One step, as the thread asks for it.
  void Step();

  // Settings, read when the animation starts and while painting.
  int m_nStepInterval = 100;         // ms
  COLORREF m_clrSegment = 0xC4C4C4;  // a segment's fill
  COLORREF m_clrSegmentBorder = 0xFFFFFF;
  COLORREF m_clrLit = 0x808080;  // a lit segment's fill
  COLORREF m_clrLitBorder = 0x000000;
  std::string m_strText;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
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

  int m_nSegments;
  int m_nMode = 1;
  int m_nState = 2;
  int m_nStepMode = 1;
  int m_nPosition = 0;
  int m_nDirection = 1;
  std::shared_ptr<Shared> m_pShared;
};
