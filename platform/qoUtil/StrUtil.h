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
  // The fields of a list text one by one: the field from pos up to the next separator (or the
  // end), pos moved past that separator. FALSE, with field empty, once pos has passed the last
  // field; an empty text has none, "a,,b" has "a", "" and "b", "a," only "a".
  static BOOL GetNextField(const std::string& text, size_t& pos, char sep, std::string& field);
  // A caption shortened to at most maxBytes bytes of Big5: a text that fits is returned as it
  // is; a longer one keeps the whole characters that fit in maxBytes - 2 bytes, followed by
  // "..". A double-byte character is never split; texts are UTF-8 on both sides.
  static std::string GetShortText(const std::string& text, size_t maxBytes);
};
