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
  // A number text without the zeros after its decimal point ("12.50" 12.5, "3.000" 3); a text
  // without a decimal point, or one that is no number, is returned as it is.
  static std::string TrimNumberString(const std::string& text);
};
