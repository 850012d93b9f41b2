#pragma once
// LayoutUtil: places a window's child controls in rows, one row below another, inside a
// rectangle. Each control keeps the size it has; a row is as tall as its tallest control. UI
// thread.

#include <vector>

#include "win/Wnd.h"

// One control of a layout.
struct FieldLayoutSet {
  UINT nID = 0;     // the child control's id
  int bNewRow = 1;  // 1: starts a row below the previous one; 0: beside the previous control
  int bKeepX = 1;   // 1: keeps its horizontal place; 0: right of the previous one in its row
  int bShow = 1;    // 1: shown and placed; 0: hidden, takes no room
};

class LayoutUtil {
 public:
  // Rows start at rc.top + nOffset, nSpacing apart; a control that does not keep its horizontal
  // place starts at rc.left (first in its row) or nSpacing right of the previous one. Records of
  // missing controls are skipped. The bottom of the last row placed (rc.top when none).
  static int Place(const CRect& rc, const std::vector<FieldLayoutSet>& fields, CWnd* pParent,
                   int nOffset, int nSpacing);
};
