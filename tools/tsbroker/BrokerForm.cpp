/*
 * Turns a urlencoded body into an ordered list of pairs and answers lookups on it. Parse splits at
 * '&' and '=' before it unescapes, so an escaped separator stays part of its name or value, and
 * converts from Big5 only once the bytes are whole. Lookups walk from the front, so the first of
 * duplicate names wins.
 */
#include "BrokerForm.h"

#include <cctype>

#include "win/Codec.h"

namespace tsbroker {

namespace {
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool UrlDecode(const std::string& text, std::string* out) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      result += ' ';
    } else if (c == '%') {
      // Two characters must follow the '%': "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, an
      // 'A'.
      if (i + 2 >= text.size()) return false;
      const int hi = HexDigitValue(text[i + 1]);
      const int lo = HexDigitValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      result += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      result += c;
    }
  }
  *out = result;
  return true;
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return fields;
}

bool CBrokerForm::Parse(const std::string& body) {
  m_pairs.clear();
  if (body.empty()) return true;
  for (const std::string& pair : SplitText(body, '&')) {
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    std::string name;
    std::string value;
    // Without '=' the whole pair is the name and the value stays empty; "a=b=c" gives the value
    // "b=c".
    if (!UrlDecode(pair.substr(0, eq), &name)) return false;
    if (eq != std::string::npos && !UrlDecode(pair.substr(eq + 1), &value)) return false;
    // The form's bytes are Big5, as the connector sends them; the book holds UTF-8.
    m_pairs.emplace_back(win::Big5ToUtf8(name), win::Big5ToUtf8(value));
  }
  return true;
}

// Tells a name with an empty value from an absent one, which Get cannot.
bool CBrokerForm::Has(const std::string& name) const {
  for (const auto& [n, v] : m_pairs)
    if (n == name) return true;
  return false;
}

std::string CBrokerForm::Get(const std::string& name) const {
  for (const auto& [n, v] : m_pairs)
    if (n == name) return v;
  return {};
}

// One missing or malformed bound lifts the limit altogether; with both given, a yyyymmdd that is
// no eight-digit text is refused.
bool IsInFormDays(const CBrokerForm& form, const std::string& yyyymmdd) {
  const std::string from = form.Get("p0"), to = form.Get("p1");
  const auto isDay = [](const std::string& t) {
    return t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  // Same-length digit texts compare as their days do.
  if (!isDay(from) || !isDay(to)) return true;
  return isDay(yyyymmdd) && from <= yyyymmdd && yyyymmdd <= to;
}

}  // namespace tsbroker
