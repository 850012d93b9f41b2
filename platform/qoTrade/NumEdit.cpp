/*
 * Reads an edit's text as one finite number through strtod, with blanks or tabs allowed around it,
 * and writes the caller's value only on success.
 */
#include "qoTrade/NumEdit.h"

#include <cmath>
#include <cstdlib>

BOOL CNumEdit::ParseNumber(const std::string& text, double& value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return FALSE;
  const char* begin = text.c_str() + first;
  char* end = nullptr;
  const double read = std::strtod(begin, &end);
  // strtod also accepts "inf" and "nan" and turns "1e999" into infinity.
  if (end == begin || !std::isfinite(read)) return FALSE;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return FALSE;
  value = read;
  return TRUE;
}

BOOL CNumEdit::GetNumber(double& value) const {
  if (!GetSafeHwnd()) return FALSE;
  std::string text;
  GetWindowText(text);
  return ParseNumber(text, value);
}
