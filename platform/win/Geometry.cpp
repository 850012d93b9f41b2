#include "win/Geometry.h"

// The system subtracts only when the result is still one rectangle: the subtrahend must
// cover the source completely along one axis.
BOOL CRect::SubtractRect(LPCRECT src, LPCRECT sub) {
  CRect s(src);
  CRect inter;
  if (!inter.IntersectRect(src, sub)) {
    *this = s;
    return !IsRectEmpty();
  }
  if (inter.EqualRect(src)) {
    SetRectEmpty();
    return FALSE;
  }
  if (inter.top == s.top && inter.bottom == s.bottom) {
    if (inter.left == s.left) s.left = inter.right;
    else if (inter.right == s.right) s.right = inter.left;
  } else if (inter.left == s.left && inter.right == s.right) {
    if (inter.top == s.top) s.top = inter.bottom;
    else if (inter.bottom == s.bottom) s.bottom = inter.top;
  }
  *this = s;
  return !IsRectEmpty();
}
