#pragma once
// Resize anchors of a dialog's controls: each control keeps the rectangle it was created with
// and follows the growth of the client area by its factors (move the left and top edges, grow
// the right and bottom edges further).

#include <vector>

#include "win/Dialog.h"

class CDialogAnchors {
 public:
  void Add(CWnd& wnd, const CRect& rect, int moveX, int moveY, int growX, int growY) {
    m_anchors.push_back({&wnd, rect, moveX, moveY, growX, growY});
  }
  // The client size the rectangles were laid out for.
  void Start(int cx, int cy) {
    m_cx = cx;
    m_cy = cy;
  }
  // The controls' present places become their anchors' rectangles (after a layout of their own),
  // laid out for a client area of cx by cy.
  void Capture(CWnd& parent, int cx, int cy) {
    for (Anchor& a : m_anchors) {
      if (!a.pWnd->GetSafeHwnd()) continue;
      CRect r;
      a.pWnd->GetWindowRect(&r);
      parent.ScreenToClient(&r);
      a.rect = r;
    }
    Start(cx, cy);
  }
  // Moves the controls for a client area of cx by cy; nothing before the first control or for an
  // empty size (a minimised dialog).
  void Layout(int cx, int cy) const {
    if (m_anchors.empty() || cx <= 0 || cy <= 0) return;
    const int dx = cx - m_cx;
    const int dy = cy - m_cy;
    for (const Anchor& a : m_anchors) {
      if (!a.pWnd->GetSafeHwnd()) continue;
      CRect r = a.rect;
      r.left += a.moveX * dx;
      r.right += (a.moveX + a.growX) * dx;
      r.top += a.moveY * dy;
      r.bottom += (a.moveY + a.growY) * dy;
      a.pWnd->MoveWindow(&r);
    }
  }

 private:
  struct Anchor {
    CWnd* pWnd;
    CRect rect;
    int moveX, moveY, growX, growY;
  };
  std::vector<Anchor> m_anchors;
  int m_cx = 0;
  int m_cy = 0;
};
