#include "qo/base/TaggedFields.h"

#include <cctype>
#include <cstdlib>

BOOL ParseTaggedFields(const std::string& text, std::map<int, std::string>& fields) {
  fields.clear();
  const size_t end = text.find('\x05');
  if (end == std::string::npos) return FALSE;
  size_t start = 0;
  while (start < end) {
    size_t stop = text.find('\x07', start);
    if (stop == std::string::npos || stop > end) stop = end;
    const std::string part = text.substr(start, stop - start);
    const size_t tag = part.find('\x06');
    if (tag != std::string::npos && tag > 0 && std::isdigit(static_cast<unsigned char>(part[0]))) {
      fields[std::atoi(part.c_str())] = part.substr(tag + 1);
    }
    start = stop + 1;
  }
  return fields.empty() ? FALSE : TRUE;
}
