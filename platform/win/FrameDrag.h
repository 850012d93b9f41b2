#pragma once
// Moving and sizing a top-level window by the parts of its frame that its hit test names: a left
// press where WM_NCHITTEST answers HTCAPTION moves the window, one on HTLEFT .. HTBOTTOMRIGHT
// sizes it by those edges. The desktop's window manager does it where it will; where it refuses
// (or there is none), the window follows the pointer itself until the button comes up.
// A press on a window's own frame (outside its client area) starts it by itself; a window that
// draws frame parts inside its client area calls BeginFrameDrag from its button handler.

#include "win/Wnd.h"

// The hit-test code of a caption's close box.
constexpr int HTCLOSE = 20;

// The edges of the window rectangle a drag takes along; a move takes all four.
enum : UINT {
  kFrameDragLeft = 1,
  kFrameDragTop = 2,
  kFrameDragRight = 4,
  kFrameDragBottom = 8,
  kFrameDragMove = kFrameDragLeft | kFrameDragTop | kFrameDragRight | kFrameDragBottom,
};

// The edges a hit-test code drags: kFrameDragMove for HTCAPTION, the sides and corners for the
// sizing codes, 0 for any other code.
UINT FrameDragEdges(int nHitTest);

// The window rectangle after the pointer moved by delta from where the drag started on `start`.
// A dragged edge follows the pointer but stops where the window would get narrower or lower than
// minSize.
CRect DraggedFrameRect(const CRect& start, UINT nEdges, CPoint delta, CSize minSize);

// Starts the move or size the code names for the top-level window, its left button pressed at
// the screen point. FALSE (and nothing started) for a child window, a window that is gone, or a
// code that neither moves nor sizes.
BOOL BeginFrameDrag(HWND hWnd, int nHitTest, POINT screen);
// Whether the window follows the pointer by itself now (the window manager refused the drag).
BOOL IsFollowingFrameDrag();
