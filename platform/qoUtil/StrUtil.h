#pragma once
// Text helpers of the utility library.

#include <string>

#include "win/Types.h"

class CStrUtil {
 public:
  // The text of a string resource of the resource library in use; empty when it has none.
  static std::string LoadResourceString(UINT id);
};
