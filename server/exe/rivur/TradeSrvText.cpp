#include "server/exe/rivur/TradeSrvText.h"

#include <pugixml.hpp>

#include <atomic>
#include <cstring>
#include <exception>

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

pugi::xml_node LoadXmlText(const std::string& text, pugi::xml_document& doc) {
  doc.reset();
  if (text.empty()) return {};
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
    return {};
  return doc.document_element();
}

BOOL NewDocumentFromText(const std::string& text, pugi::xml_document& doc) {
  doc.reset();
  if (text.empty()) return 0;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  // A document without a root element is no answer either.
  return parsed && doc.document_element() ? 1 : 0;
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
