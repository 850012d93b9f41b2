#pragma once
// What the UI library's tests share.

#include <string>

#include "win/Geometry.h"

// "(left,top,right,bottom)", for comparing and printing rectangles.
inline std::string Str(const CRect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}
