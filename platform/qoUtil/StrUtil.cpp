/*
 * Picks fields, attributes and captions out of texts. The functions keep no state of their own:
 * GetNextField holds its place in the caller's pos, which starts at 0 and is handed back as it was
 * left.
 */
#include "qoUtil/StrUtil.h"

#include "win/Codec.h"
#include "win/Module.h"
#include "win/TextUtil.h"

std::string CStrUtil::LoadResourceString(UINT id) { return win::LoadStringText(id); }

BOOL CStrUtil::GetAttr(const std::string& text, const std::string& name, std::string& value) {
  if (name.empty()) return FALSE;
  for (const std::string& pair : win::Split(text, '&')) {
    const size_t equals = pair.find('=');
    // The part before the first "=" must be the whole name, so "ab=1" does not answer to "a". A
    // further "=" belongs to the value: "k=a=b" gives "a=b".
    if (equals == std::string::npos || pair.compare(0, equals, name) != 0 || equals != name.size())
      continue;
    value = pair.substr(equals + 1);
    return TRUE;
  }
  return FALSE;
}

std::string CStrUtil::TrimNumberString(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool sign = i == 0 && (c == '-' || c == '+');
    // A second point fails here as well, so "1.2.3" comes back unchanged.
    if (!sign && i != point && (c < '0' || c > '9')) return text;
  }
  std::size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') --end;
  // With "3.000" the zeros go until end is 2, just past the point at 1; end then becomes 1 and the
  // point goes too.
  if (end == point + 1) end = point;
  return text.substr(0, end);
}

BOOL CStrUtil::GetNextField(const std::string& text, size_t& pos, char sep, std::string& field) {
  field.clear();
  if (pos >= text.size()) {
    pos = text.size();
    return FALSE;
  }
  const size_t end = text.find(sep, pos);
  if (end == std::string::npos) {
    field = text.substr(pos);
    pos = text.size();
  } else {
    field = text.substr(pos, end - pos);
    // For "a," this makes pos 2, the text's size, so the next call returns FALSE.
    pos = end + 1;
  }
  return TRUE;
}

std::string CStrUtil::GetShortText(const std::string& text, size_t maxBytes) {
  static constexpr char kEllipsis[] = "..";
  constexpr size_t kEllipsisBytes = sizeof(kEllipsis) - 1;
  if (win::CodePageByteCount(text, win::CP_BIG5) <= maxBytes) return text;
  // With no room for the dots the text is cut plainly; the unsigned subtraction below would wrap
  // for 0 or 1.
  if (maxBytes < kEllipsisBytes) return win::CutToBytes(text, maxBytes, win::CP_BIG5);
  return win::CutToBytes(text, maxBytes - kEllipsisBytes, win::CP_BIG5) + kEllipsis;
}
