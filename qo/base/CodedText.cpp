#include "qo/base/CodedText.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "qo/base/AppLog.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The tag as the C library reads a number (blanks, sign, digits; 0 when none), held within int.
int TagOf(const std::string& s) {
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

std::unique_ptr<CIntStringMap> ParseFields(const std::string& part) {
  std::vector<std::string> pieces;
  SplitText(part, pieces, coded_text::kFieldEnd);
  if (pieces.empty()) return nullptr;
  auto map = std::make_unique<CIntStringMap>();
  int skipped = 0;
  for (const std::string& piece : pieces)
    if (!ParseCodedField(map.get(), piece)) ++skipped;
  if (skipped > 0)
    QoLog().Write(256, "ParseCodedText: %d of %d fields skipped", skipped,
                  static_cast<int>(pieces.size()));
  return map;
}

}  // namespace

void SplitText(const std::string& text, std::vector<std::string>& pieces, char separator) {
  pieces.clear();
  if (text.empty()) return;
  size_t start = 0;
  for (;;) {
    const size_t stop = text.find(separator, start);
    if (stop == std::string::npos) {
      pieces.push_back(text.substr(start));
      return;
    }
    pieces.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
}

BOOL ParseCodedField(CIntStringMap* pMap, const std::string& field) {
  if (!pMap || field.empty()) return FALSE;
  std::vector<std::string> parts;
  SplitText(field, parts, coded_text::kTagEnd);
  if (parts.size() != 2) return FALSE;
  const int tag = TagOf(parts[0]);
  std::string kept;
  if (!pMap->Lookup(tag, kept)) pMap->SetAt(tag, Trimmed(parts[1]));
  return TRUE;
}

std::unique_ptr<CIntStringMap> ParseCodedHead(const std::string& text) {
  const size_t end = text.find(coded_text::kHeadEnd);
  if (end == std::string::npos || end == 0) {
    QoLog().Write(256, "ParseCodedHead: no head in a text of %d bytes",
                  static_cast<int>(text.size()));
    return nullptr;
  }
  return ParseFields(text.substr(0, end));
}

std::unique_ptr<CIntStringMap> ParseCodedBody(const std::string& text) {
  const size_t end = text.find(coded_text::kHeadEnd);
  std::vector<std::string> parts;
  if (end != std::string::npos && end > 0) SplitText(text, parts, coded_text::kHeadEnd);
  if (parts.size() != 2 || parts[1].empty()) {
    QoLog().Write(256, "ParseCodedBody: no single body in a text of %d bytes",
                  static_cast<int>(text.size()));
    return nullptr;
  }
  return ParseFields(parts[1]);
}
