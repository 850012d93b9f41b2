#include "qo/pane/PaneToolData.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/TextUtil.h"

namespace {

CToolDataStore g_toolDataStore;

// Lenient number reading: leading blanks, an optional sign, the digits; stops at anything else
// and reads 0 without digits. *pClean tells whether the whole field was that number.
int ReadInt(const std::string& field, bool* pClean) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
    // Saturates instead of overflowing on an absurdly long field.
    if (value <= std::int64_t{1} << 32) value = value * 10 + (field[i] - '0');
  }
  if (negative) value = -value;
  bool clean = digits > 0 && i == field.size();
  if (value > std::numeric_limits<int>::max()) {
    value = std::numeric_limits<int>::max();
    clean = false;
  } else if (value < std::numeric_limits<int>::min()) {
    value = std::numeric_limits<int>::min();
    clean = false;
  }
  if (pClean) *pClean = clean;
  return static_cast<int>(value);
}

// The same for a floating-point field (decimal point and exponent), always in the "C" locale:
// the UI toolkit sets the process locale from the environment.
double ReadFloat(const std::string& field, bool* pClean) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const char* first = field.c_str();
  char* end = nullptr;
  const double value = strtod_l(first, &end, cLocale);
  if (pClean) *pClean = end != first && end == first + field.size();
  return end == first ? 0.0 : value;
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Index(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string EncodeBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64Alphabet[(v >> 18) & 63];
    out += kBase64Alphabet[(v >> 12) & 63];
    out += n > 1 ? kBase64Alphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kBase64Alphabet[v & 63] : '=';
  }
  return out;
}

// Groups of four; a text whose length is no multiple of four decodes to nothing, and a group
// holding a character outside the alphabet (other than the final padding) is skipped. *pClean is
// false for anything but proper padded Base64.
std::string DecodeBase64(const std::string& text, bool* pClean) {
  if (text.size() % 4 != 0) {
    if (pClean) *pClean = false;
    return std::string();
  }
  bool clean = true;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    bool bad = false;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (last && c == '=' && (k == 3 || (k == 2 && text[i + 3] == '='))) {
        v[k] = 0;
        ++pad;
      } else {
        v[k] = Base64Index(c);
        bad = bad || v[k] < 0;
      }
    }
    if (bad) {
      clean = false;
      continue;
    }
    out += static_cast<char>((v[0] << 2) | (v[1] >> 4));
    if (pad < 2) out += static_cast<char>(((v[1] & 15) << 4) | (v[2] >> 2));
    if (pad < 1) out += static_cast<char>(((v[2] & 3) << 6) | v[3]);
  }
  if (pClean) *pClean = clean;
  return out;
}

// True when the bytes are a text of the code page exactly as that code page writes it.
bool IsCodePageText(const std::string& bytes, UINT cp) {
  return win::ToCodePage(win::FromCodePage(bytes, cp), cp) == bytes;
}

// Leads the stored bytes of a comment kept as UTF-8. No text of Big5 or GBK holds the byte 0xFF,
// nor does UTF-8, so no comment stored without it starts with it.
constexpr char kUtf8Mark = '\xFF';

// Comment texts are stored in the page files' code page, and read back in it. A text that code
// page cannot hold is stored as the mark and its UTF-8 bytes.
std::string CommentToBytes(std::string text) {
  text.resize(std::min(text.size(), text.find('\0')));
  const UINT cp = GetXmlCodePage();
  std::string bytes = win::ToCodePage(text, cp);
  if (win::FromCodePage(bytes, cp) == text || !win::IsValidUtf8(text)) return bytes;
  return kUtf8Mark + text;
}

std::string CommentFromBytes(std::string bytes) {
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  if (!bytes.empty() && bytes[0] == kUtf8Mark)
    return win::FromCodePage(bytes.substr(1), win::CP_UTF8);
  const UINT cp = GetXmlCodePage();
  // Texts stored before the mark: bytes that are no text of the code page but valid UTF-8 were
  // kept as UTF-8 when written.
  if (!IsCodePageText(bytes, cp) && win::IsValidUtf8(bytes)) return bytes;
  return win::FromCodePage(bytes, cp);
}

BOOL HoldsAny(const std::string& text, const char* chars) {
  return text.find_first_of(chars) != std::string::npos;
}

}  // namespace

CToolDataStore* const g_pToolDataStore = &g_toolDataStore;

CValueJoiner::CValueJoiner(char cSep) : m_cSep(cSep) {}

CValueJoiner::CValueJoiner(char cGroupSep, char cSep)
    : m_cSep(cSep), m_cGroupSep(cGroupSep), m_bGroups(true) {}

void CValueJoiner::AddSeparator() {
  if (!m_bFirst) m_strText += m_bGroups && m_nCount % 4 == 0 ? m_cGroupSep : m_cSep;
  m_bFirst = false;
  ++m_nCount;
}

void CValueJoiner::AddInt(int nValue) {
  AddSeparator();
  m_strText += std::to_string(nValue);
}

void CValueJoiner::AddFloat(double dValue) {
  AddSeparator();
  char buf[400];  // %f of the largest double has 309 digits before the point
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, 6);
  m_strText.append(buf, ec == std::errc() ? ptr : buf);
}

void CValueJoiner::AddText(const std::string& text) {
  AddSeparator();
  m_strText += text;
}

void CValueJoiner::Reset() {
  m_strText.clear();
  m_nCount = 0;
  m_bFirst = true;
}

BOOL CToolDataStore::IsValidSectionName(const std::string& name) { return !HoldsAny(name, "[]"); }

BOOL CToolDataStore::IsValidAreaName(const std::string& area) {
  return !HoldsAny(area, "[]|:") && area.find('\0') == std::string::npos;
}

BOOL CToolDataStore::ParseSection(const std::string& name, const std::string& text,
                                  ToolDataList& list) const {
  if (!IsValidSectionName(name)) return FALSE;
  // The whole header is searched, not the bare name, so a name that also occurs inside another
  // section's name or in an area name is not mistaken for this section.
  const std::string header = "[" + name + "]";
  const std::size_t pos = text.find(header);
  if (pos == std::string::npos) return TRUE;
  const std::size_t start = pos + header.size();
  const std::size_t end = text.find('[', start);
  const std::string line = text.substr(start, end == std::string::npos ? end : end - start);

  BOOL ok = TRUE;
  for (const std::string& piece : win::Split(line, '|', win::SplitEmpty::DropLast)) {
    ToolItem item;
    if (!ParseItem(piece, &item)) ok = FALSE;
    list.push_back(std::move(item));
  }
  return ok;
}

std::string CToolDataStore::BuildSectionText(const ToolDataList& list, int* pSkipped) const {
  std::string line;
  int skipped = 0;
  for (const ToolItem& item : list) {
    const std::string text = FormatItem(item);
    if (text.empty()) {
      ++skipped;
      continue;
    }
    if (!line.empty()) line += '|';
    line += text;
  }
  if (pSkipped) *pSkipped = skipped;
  return line;
}

std::string CToolDataStore::ReplaceSection(const std::string& name, const std::string& text,
                                           const std::string& items) const {
  if (!IsValidSectionName(name) || HoldsAny(items, "[]")) return text;
  const std::string header = "[" + name + "]";
  const std::string section = items.empty() ? std::string() : header + items;
  if (text.empty()) return section;
  const std::size_t pos = text.find(header);
  if (pos == std::string::npos) return text + section;
  const std::size_t next = text.find('[', pos + header.size());
  const std::string tail = next == std::string::npos ? std::string() : text.substr(next);
  return text.substr(0, pos) + section + tail;
}

std::string CToolDataStore::FormatItem(const ToolItem& item) const {
  if (!IsValidAreaName(item.strAreaKey)) return std::string();
  CValueJoiner joiner(':');
  joiner.AddInt(item.nKind);
  joiner.AddText(item.strAreaKey);
  joiner.AddInt(item.nFrequency);
  joiner.AddInt(item.bAllAreas ? 1 : 0);

  CValueJoiner points(';', '#');
  for (const ToolItemAnchor& pt : item.anchors) {
    points.AddInt(pt.nDate);
    points.AddInt(pt.nTime);
    points.AddFloat(pt.dValue);
    points.AddInt(pt.nBarPos);
  }
  joiner.AddText(points.GetText());
  joiner.AddInt(item.nReserved);

  if (item.nKind == ToolItem::kCommentTool) {
    CValueJoiner extra('?');
    extra.AddInt(item.textStyle.nFlags);
    extra.AddInt(item.textStyle.nAlign);
    extra.AddInt(item.textStyle.crText);
    extra.AddText(EncodeBase64(CommentToBytes(item.textStyle.strText)));
    extra.AddInt(item.textStyle.nSize);
    joiner.AddText(extra.GetText());
  } else {
    CValueJoiner extra(';', '#');
    extra.AddInt(item.lineStyle.nPenStyle);
    extra.AddInt(item.lineStyle.nPenWidth);
    extra.AddInt(item.lineStyle.crFill);
    extra.AddInt(item.lineStyle.crLine);
    joiner.AddText(extra.GetText());
  }
  return joiner.GetText();
}

BOOL CToolDataStore::ParseItem(const std::string& text, ToolItem* pItem) const {
  if (!pItem) return FALSE;
  const std::vector<std::string> fields = win::Split(text, ':', win::SplitEmpty::DropLast);
  // Texts this program writes always carry all seven fields.
  bool ok = fields.size() == 7;
  bool clean = true;
  auto readInt = [&](const std::string& field) {
    const int value = ReadInt(field, &clean);
    if (!clean) ok = false;
    return value;
  };
  auto readFloat = [&](const std::string& field) {
    const double value = ReadFloat(field, &clean);
    if (!clean) ok = false;
    return value;
  };

  if (fields.size() > 0) pItem->nKind = readInt(fields[0]);
  if (fields.size() > 1) pItem->strAreaKey = fields[1];
  if (fields.size() > 2) pItem->nFrequency = readInt(fields[2]);
  if (fields.size() > 3) pItem->bAllAreas = readInt(fields[3]) != 0;

  if (fields.size() > 4) {
    const std::vector<std::string> groups = win::Split(fields[4], ';', win::SplitEmpty::DropLast);
    // An item has three points; further groups are dropped.
    if (groups.size() != pItem->anchors.size()) ok = false;
    for (std::size_t i = 0; i < groups.size() && i < pItem->anchors.size(); ++i) {
      const std::vector<std::string> parts = win::Split(groups[i], '#', win::SplitEmpty::DropLast);
      ToolItemAnchor& pt = pItem->anchors[i];
      if (parts.size() != 3 && parts.size() != 4) {
        ok = false;
        continue;
      }
      pt.nDate = readInt(parts[0]);
      pt.nTime = readInt(parts[1]);
      pt.dValue = readFloat(parts[2]);
      if (parts.size() == 4)
        pt.nBarPos = TruncateToInt(readFloat(parts[3]));
      else  // the older three-value form
        pt.nBarPos = pt.dValue != 0.0 && pt.nDate != 0 ? -1 : 0;
    }
  }

  if (fields.size() > 5) pItem->nReserved = readInt(fields[5]);

  if (fields.size() > 6) {
    // Values missing from a short extra part keep the item's values.
    if (pItem->nKind == ToolItem::kCommentTool) {
      const std::vector<std::string> parts = win::Split(fields[6], '?', win::SplitEmpty::DropLast);
      if (parts.size() != 5) ok = false;
      if (parts.size() > 0) pItem->textStyle.nFlags = readInt(parts[0]);
      if (parts.size() > 1) pItem->textStyle.nAlign = readInt(parts[1]);
      if (parts.size() > 2) pItem->textStyle.crText = readInt(parts[2]);
      if (parts.size() > 3) {
        bool base64Clean = true;
        pItem->textStyle.strText = CommentFromBytes(DecodeBase64(parts[3], &base64Clean));
        if (!base64Clean) ok = false;
      }
      if (parts.size() > 4) pItem->textStyle.nSize = readInt(parts[4]);
    } else {
      const std::vector<std::string> parts = win::Split(fields[6], '#', win::SplitEmpty::DropLast);
      if (parts.size() != 4) ok = false;
      if (parts.size() > 0) pItem->lineStyle.nPenStyle = readInt(parts[0]);
      if (parts.size() > 1) pItem->lineStyle.nPenWidth = readInt(parts[1]);
      if (parts.size() > 2) pItem->lineStyle.crFill = readInt(parts[2]);
      if (parts.size() > 3) pItem->lineStyle.crLine = readInt(parts[3]);
    }
  }
  return ok ? TRUE : FALSE;
}
