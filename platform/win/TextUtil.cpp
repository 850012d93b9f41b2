#include "win/TextUtil.h"

#include <cstring>

namespace win {

std::string_view TrimLeftView(std::string_view text, std::string_view set) {
  // An all-blank text leaves an empty view at its end, never a null one.
  const std::size_t first = text.find_first_not_of(set);
  return text.substr(first == std::string_view::npos ? text.size() : first);
}

std::string_view TrimRightView(std::string_view text, std::string_view set) {
  const std::size_t last = text.find_last_not_of(set);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

namespace {

template <typename FindSep>
std::vector<std::string> SplitAt(std::string_view text, SplitEmpty empty, FindSep findSep) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = findSep(start);
    const bool last = end == std::string_view::npos;
    const std::string_view field = text.substr(start, last ? end : end - start);
    if (!field.empty() || empty == SplitEmpty::Keep || (empty == SplitEmpty::DropLast && !last))
      fields.emplace_back(field);
    if (last) return fields;
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char sep, SplitEmpty empty) {
  return SplitAt(text, empty, [&](std::size_t from) { return text.find(sep, from); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view seps, SplitEmpty empty) {
  return SplitAt(text, empty, [&](std::size_t from) { return text.find_first_of(seps, from); });
}

std::vector<std::string> SplitTrimmed(std::string_view text, char sep, std::string_view set) {
  std::vector<std::string> fields;
  for (const std::string& field : Split(text, sep, SplitEmpty::Drop)) {
    const std::string_view t = TrimView(field, set);
    if (!t.empty()) fields.emplace_back(t);
  }
  return fields;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  std::size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

std::size_t CopyUtf8Prefix(std::string_view text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return 0;
  const std::size_t n = Utf8PrefixLength(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

std::string EscapeXmlAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace win
