#include "tsRuvo/TradeSrvText.h"

#include <pugixml.hpp>

#include <atomic>
#include <cstring>
#include <exception>

#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

std::atomic<int> g_serverTimeOffset{0};

bool IsAsciiAlnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int UpperHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An element's text as the DOM gives it: all text below it, in document order. Walked without
// recursion: an answer's nesting depth is outside input.
std::string NodeText(const pugi::xml_node& node) {
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  std::string text;
  pugi::xml_node cur = node.first_child();
  while (cur) {
    if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) text += cur.value();
    if (cur.first_child()) {
      cur = cur.first_child();
      continue;
    }
    while (cur && cur != node && !cur.next_sibling()) cur = cur.parent();
    if (!cur || cur == node) break;
    cur = cur.next_sibling();
  }
  return text;
}

// The encoding that an XML declaration at the start of the text names, lower case; empty when
// it names none.
std::string DeclaredEncoding(const std::string& text) {
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (text.compare(start, 5, "<?xml") != 0) return {};
  const std::size_t end = text.find("?>", start);
  if (end == std::string::npos) return {};
  const std::string decl = text.substr(start, end - start);
  const std::size_t key = decl.find("encoding");
  if (key == std::string::npos) return {};
  std::size_t i = decl.find_first_of("'\"", key);
  if (i == std::string::npos) return {};
  const std::size_t close = decl.find(decl[i], i + 1);
  if (close == std::string::npos) return {};
  std::string name = decl.substr(i + 1, close - i - 1);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// Answers and configuration texts come as the broker writes them, Big5 as a rule; the connector
// holds UTF-8. A text is decoded by what its declaration names, as an XML reader would.
std::string DocumentTextAsUtf8(const std::string& text) {
  const std::string encoding = DeclaredEncoding(text);
  if (encoding == "big5" || encoding == "cp950" || encoding == "ms950" || encoding == "big-5")
    return win::Big5ToUtf8(text);
  if (encoding == "gb2312" || encoding == "gbk" || encoding == "cp936")
    return win::Gb2312ToUtf8(text);
  return text;
}

// pugixml reads several top-level elements without complaint and drops text beside the root;
// read as a fragment, that text stays in the tree. An XML document has one root and nothing but
// markup around it, as a DOM reader insists.
constexpr unsigned kDocumentParse = pugi::parse_default | pugi::parse_fragment;

bool HasSingleRoot(const pugi::xml_document& doc) {
  int elements = 0;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) ++elements;
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return false;
  }
  return elements == 1;
}

}  // namespace

std::string JoinList(const std::vector<std::string>& list, char separator) {
  std::string text;
  text.reserve(256);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += separator;
    text += list[i];
  }
  return text;
}

std::string UrlEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (IsAsciiAlnum(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string UrlDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      const int hi = i + 1 < text.size() ? UpperHexDigit(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? UpperHexDigit(text[i + 2]) : -1;
      if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) break;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string EncodeFormValue(const std::string& text) { return UrlEncode(win::Utf8ToBig5(text)); }

std::string DecodeFormValueForLog(const std::string& text) {
  return win::Big5ToUtf8(UrlDecode(text));
}

std::string XmlEscape(const std::string& text) {
  if (text.find_first_of("&><\"'") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

int CompareDateTimeKeys(int dateA, int timeA, int dateB, int timeB) {
  if (dateA == dateB && timeA == timeB) return 0;
  if (dateA < dateB) return -1;
  if (dateA > dateB) return 1;
  return timeA < timeB ? -1 : 1;
}

int CompareDateTimeKeys(int dateA, double timeA, int dateB, double timeB) {
  if (dateA == dateB && timeA == timeB) return 0;
  if (dateA < dateB) return -1;
  if (dateA > dateB) return 1;
  return timeA < timeB ? -1 : 1;
}

void SetServerTimeOffsetSeconds(int seconds) { g_serverTimeOffset.store(seconds); }
int GetServerTimeOffsetSeconds() { return g_serverTimeOffset.load(); }
std::time_t ServerNow() { return std::time(nullptr) - g_serverTimeOffset.load(); }

size_t XmlParseCost(const std::string& utf8) {
  // What the parse holds: the text and the parser's own copy of it, one node per element or
  // comment (each begins at a '<'), and one attribute record per '='. Over-counting is safe:
  // '=' in text and '<' in CDATA count too.
  constexpr size_t kNodeBytes = 64;
  constexpr size_t kAttributeBytes = 40;
  size_t elements = 0, attributes = 0;
  for (char c : utf8) {
    elements += c == '<';
    attributes += c == '=';
  }
  return 2 * utf8.size() + elements * kNodeBytes + attributes * kAttributeBytes;
}

namespace {
// An answer at the transport's size cap made of rows of attributes costs about ten times its
// size to parse, one of empty elements near twenty times (over a gigabyte at the cap). The
// parse is bounded by what it would hold, not by the bytes alone.
constexpr size_t kMaxXmlParseCost = 512u * 1024u * 1024u;

bool ParseBounded(const std::string& utf8, pugi::xml_document& doc) {
  if (XmlParseCost(utf8) > kMaxXmlParseCost) return false;
  return static_cast<bool>(
      doc.load_buffer(utf8.data(), utf8.size(), kDocumentParse, pugi::encoding_utf8));
}
}  // namespace

pugi::xml_node LoadXmlText(const std::string& text, pugi::xml_document& doc) {
  doc.reset();
  if (text.empty()) return {};
  const std::string utf8 = DocumentTextAsUtf8(text);
  if (!ParseBounded(utf8, doc) || !HasSingleRoot(doc)) return {};
  return doc.document_element();
}

BOOL NewDocumentFromText(const std::string& text, pugi::xml_document& doc) {
  doc.reset();
  if (text.empty()) return 0;
  const std::string utf8 = DocumentTextAsUtf8(text);
  const bool parsed = ParseBounded(utf8, doc);
  // A document without a root element, or with more than one, is no answer either.
  return parsed && HasSingleRoot(doc) ? 1 : 0;
}

BOOL SelectText(const pugi::xml_node& element, const char* xpath, std::string& text) {
  if (!element || !xpath || !*xpath) return 0;
  try {
    const pugi::xpath_node found = element.select_node(xpath);
    if (found.attribute()) {
      text = found.attribute().value();
      return 1;
    }
    if (!found.node()) return 0;
    text = NodeText(found.node());
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

BOOL SelectNumber(const pugi::xml_node& element, const char* xpath, int& number) {
  std::string text;
  if (!SelectText(element, xpath, text) || text.empty() || text.size() > 9) return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  number = std::stoi(text);
  return 1;
}

BOOL GetAttributeText(const pugi::xml_node& element, const char* name, std::string& text) {
  if (!element || !name) return 0;
  const pugi::xml_attribute attr = element.attribute(name);
  if (!attr) return 0;
  text = attr.value();
  return 1;
}

std::string GetAttributeTextOr(const pugi::xml_node& element, const char* name,
                               const std::string& defaultText) {
  std::string text;
  return GetAttributeText(element, name, text) ? text : defaultText;
}

std::string LoadTextResource(HINSTANCE module, UINT id) {
  const std::string path = win::FindResourceFile(module, "TEXTFILE", id);
  std::string bytes;
  if (path.empty() || !win::ReadFileBytes(path, bytes)) return {};
  return bytes;
}
