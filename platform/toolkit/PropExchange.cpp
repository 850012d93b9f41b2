/*
 * Reads and writes the named values of XML sections with pugixml. The PX_ functions convert typed
 * values to text and back and pass the text through ExchangeText, which looks it up in or writes
 * it to the section's element. Sub-sections are separate objects on the same document, so what
 * they store shows up in the root's GetXML. The section's loading flag at the time of the call
 * decides between reading and writing. LoadFromString has to run before sub-sections are taken,
 * because earlier ones stay on the previous document.
 */
#include "toolkit/PropExchange.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <sstream>

// A pugi::xml_node is a bare handle into its document and keeps nothing alive. Holding the
// document beside it lets a sub-section outlive the section it came from.
struct CXTPPropExchangeXMLNode::Node {
  std::shared_ptr<pugi::xml_document> doc;  // shared by every section of the document
  pugi::xml_node node;
};

CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, LPCSTR lpszSection)
    : CXTPPropExchange(bLoading), m_node(std::make_unique<Node>()) {
  m_node->doc = std::make_shared<pugi::xml_document>();
  m_node->node = m_node->doc->append_child(lpszSection ? lpszSection : "Root");
}

// Wraps an element that already exists in a shared document; GetSection and GetSections build
// their results with it.
CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, std::unique_ptr<Node> node)
    : CXTPPropExchange(bLoading), m_node(std::move(node)) {}

// Defined here because the header only declares Node, and unique_ptr needs the complete type to
// delete it.
CXTPPropExchangeXMLNode::~CXTPPropExchangeXMLNode() = default;

// Parses into a fresh document and switches over only once the root's name matches, so a failed
// load leaves the current content as it was.
BOOL CXTPPropExchangeXMLNode::LoadFromString(const std::string& xml) {
  const std::string name = GetSectionName();
  auto doc = std::make_shared<pugi::xml_document>();
  if (!doc->load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
    return FALSE;
  pugi::xml_node root = doc->document_element();
  if (!root || name != root.name()) return FALSE;
  m_node->doc = doc;
  m_node->node = root;
  return TRUE;
}

std::string CXTPPropExchangeXMLNode::GetXML() const {
  std::ostringstream out;
  m_node->doc->save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string CXTPPropExchangeXMLNode::GetSectionName() const { return m_node->node.name(); }

std::string CXTPPropExchangeXMLNode::GetSectionXML() const {
  std::ostringstream out;
  m_node->node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

CXTPPropExchange* CXTPPropExchangeXMLNode::GetSection(LPCSTR lpszSection) {
  if (!lpszSection || !*lpszSection) return nullptr;
  auto node = std::make_unique<Node>();
  node->doc = m_node->doc;
  // Storing appends even when an element of that name exists: two calls with the same name give
  // two sibling elements, which GetSections lists on loading.
  node->node =
      IsLoading() ? m_node->node.child(lpszSection) : m_node->node.append_child(lpszSection);
  if (!node->node) return nullptr;
  auto* section = new CXTPPropExchangeXMLNode(IsLoading(), std::move(node));
  // The mode is copied once; a later SetCompactMode on the parent does not reach this section.
  section->SetCompactMode(IsCompactMode());
  return section;
}

std::vector<std::unique_ptr<CXTPPropExchange>> CXTPPropExchangeXMLNode::GetSections(
    LPCSTR lpszSection) {
  std::vector<std::unique_ptr<CXTPPropExchange>> sections;
  if (!lpszSection || !*lpszSection || !IsLoading()) return sections;
  for (pugi::xml_node child : m_node->node.children(lpszSection)) {
    auto node = std::make_unique<Node>();
    node->doc = m_node->doc;
    node->node = child;
    std::unique_ptr<CXTPPropExchangeXMLNode> section(
        new CXTPPropExchangeXMLNode(TRUE, std::move(node)));
    section->SetCompactMode(IsCompactMode());
    sections.push_back(std::move(section));
  }
  return sections;
}

BOOL CXTPPropExchangeXMLNode::ExchangeText(LPCSTR lpszName, std::string& value) {
  if (!lpszName || !*lpszName) return FALSE;
  pugi::xml_node& node = m_node->node;
  if (IsLoading()) {
    // The attribute is tried first whatever the compact mode, so it wins when a section holds both
    // an attribute and a child element of that name.
    if (pugi::xml_attribute a = node.attribute(lpszName)) {
      value = a.value();
      return TRUE;
    }
    if (pugi::xml_node child = node.child(lpszName)) {
      value = child.text().get();
      return TRUE;
    }
    return FALSE;
  }
  if (IsCompactMode()) {
    pugi::xml_attribute a = node.attribute(lpszName);
    // An existing attribute is reused, so storing the same name twice overwrites the value instead
    // of adding a second attribute.
    if (!a) a = node.append_attribute(lpszName);
    a.set_value(value.c_str());
  } else {
    pugi::xml_node child = node.child(lpszName);
    if (!child) child = node.append_child(lpszName);
    child.text().set(value.c_str());
  }
  return TRUE;
}

namespace {

// A whole decimal number (optionally signed) of the text; false for anything else.
bool ParseLong(const std::string& text, long long* out) {
  if (text.empty()) return false;
  // strtoll reports overflow only through errno and does not reset it on success, so a leftover
  // value would reject good text.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The number has to reach the end of the text: "12a" stops at the "a" and is refused.
  if (errno || !end || *end != '\0') return false;
  *out = v;
  return true;
}

}  // namespace

BOOL PX_String(CXTPPropExchange* pPX, LPCSTR lpszName, std::string& value, LPCSTR lpszDefault) {
  if (!pPX) return FALSE;
  if (pPX->IsStoring()) return pPX->ExchangeText(lpszName, value);
  // A missing value counts as success when loading, and a null default becomes the empty string.
  if (!pPX->ExchangeText(lpszName, value)) value = lpszDefault ? lpszDefault : "";
  return TRUE;
}

namespace {
// A whole number within [low, high]: stored as its decimal text; a missing value takes the
// default, an unreadable or out-of-range one the default and FALSE.
template <typename T>
BOOL ExchangeWhole(CXTPPropExchange* pPX, LPCSTR lpszName, T& value, T defaultValue, long long low,
                   long long high) {
  if (!pPX) return FALSE;
  std::string text;
  if (pPX->IsStoring()) {
    text = std::to_string(value);
    return pPX->ExchangeText(lpszName, text);
  }
  long long v = 0;
  if (!pPX->ExchangeText(lpszName, text)) {
    value = defaultValue;
    return TRUE;
  }
  // The range is checked in long long before the cast, so nothing is cut off silently. For
  // PX_DWord "4294967295" is accepted, while "4294967296" and "-1" give the default and FALSE.
  if (!ParseLong(text, &v) || v < low || v > high) {
    value = defaultValue;
    return FALSE;
  }
  value = static_cast<T>(v);
  return TRUE;
}
}  // namespace

BOOL PX_DWord(CXTPPropExchange* pPX, LPCSTR lpszName, DWORD& value, DWORD dwDefault) {
  return ExchangeWhole<DWORD>(pPX, lpszName, value, dwDefault, 0, 0xFFFFFFFFLL);
}

BOOL PX_Int(CXTPPropExchange* pPX, LPCSTR lpszName, int& value, int nDefault) {
  return ExchangeWhole<int>(pPX, lpszName, value, nDefault, INT32_MIN, INT32_MAX);
}

BOOL PX_Bool(CXTPPropExchange* pPX, LPCSTR lpszName, BOOL& value, BOOL bDefault) {
  if (!pPX) return FALSE;
  std::string text;
  if (pPX->IsStoring()) {
    // Any nonzero value is stored as "1", so it comes back as TRUE and not as the original number.
    text = value ? "1" : "0";
    return pPX->ExchangeText(lpszName, text);
  }
  if (!pPX->ExchangeText(lpszName, text)) {
    value = bDefault;
    return TRUE;
  }
  if (text == "1" || text == "true" || text == "True") {
    value = TRUE;
  } else if (text == "0" || text == "false" || text == "False") {
    value = FALSE;
  } else {
    // Only the spellings above are recognised; "TRUE" or "yes" ends here with the default.
    value = bDefault;
    return FALSE;
  }
  return TRUE;
}

namespace {

// "x,y" with two whole numbers; false for anything else.
bool ParsePair(const std::string& text, long long* x, long long* y) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  // "90,24" splits into "90" and "24". "90," fails on its empty second half and "1,2,3" on the
  // comma left in "2,3". The range tests come last, since x and y are set only once both halves
  // have parsed.
  return ParseLong(text.substr(0, comma), x) && ParseLong(text.substr(comma + 1), y) &&
         *x >= INT32_MIN && *x <= INT32_MAX && *y >= INT32_MIN && *y <= INT32_MAX;
}

BOOL ExchangePair(CXTPPropExchange* pPX, LPCSTR lpszName, int& x, int& y, int dx, int dy) {
  if (!pPX) return FALSE;
  std::string text;
  if (pPX->IsStoring()) {
    text = std::to_string(x) + "," + std::to_string(y);
    return pPX->ExchangeText(lpszName, text);
  }
  // Parsed into locals because ParsePair may fill the first number and then fail on the second;
  // the caller's pair gets both loaded numbers or both defaults.
  long long vx = 0, vy = 0;
  if (!pPX->ExchangeText(lpszName, text)) {
    x = dx;
    y = dy;
    return TRUE;
  }
  if (!ParsePair(text, &vx, &vy)) {
    x = dx;
    y = dy;
    return FALSE;
  }
  x = static_cast<int>(vx);
  y = static_cast<int>(vy);
  return TRUE;
}

}  // namespace

BOOL PX_Point(CXTPPropExchange* pPX, LPCSTR lpszName, CPoint& value, CPoint ptDefault) {
  return ExchangePair(pPX, lpszName, value.x, value.y, ptDefault.x, ptDefault.y);
}

BOOL PX_Size(CXTPPropExchange* pPX, LPCSTR lpszName, CSize& value, CSize szDefault) {
  return ExchangePair(pPX, lpszName, value.cx, value.cy, szDefault.cx, szDefault.cy);
}
