#pragma once
// Text helpers of the utility library.

#include <string>

#include "win/Types.h"

class CStrUtil {
 public:
  // The text of a string resource of the resource library in use; empty when it has none.
  static std::string LoadResourceString(UINT id);
  // The value of the attribute name in an attribute text "name=value&name=value..." (names
  // compared exactly; the first one wins). FALSE, with value untouched, when it is not there.
  static BOOL GetAttr(const std::string& text, const std::string& name, std::string& value);
};
