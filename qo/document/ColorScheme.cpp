#include "qo/document/ColorScheme.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "qo/base/StockMgrLink.h"
#include "qo/services/SysParam.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

// The built-in styles, shared by every scheme of the process; all zero until a load.
struct CBuiltinStyles {
  std::array<std::array<COLORREF, COLOR_SLOT_COUNT>, COLOR_STYLE_COUNT> colors{};
  std::array<std::string, COLOR_STYLE_COUNT> styleSheets;
  std::array<std::string, COLOR_STYLE_COUNT> webStyleSheets;
};

CBuiltinStyles& BuiltinStyles() {
  static CBuiltinStyles* styles = new CBuiltinStyles;  // lives as long as the process
  return *styles;
}

// Symbol categories 1 to 6: the first of three slots, one per style.
constexpr int kCategoryBase[6] = {389, 392, 410, 413, 416, 419};

// A whole decimal number with an optional sign, blanks around it allowed.
bool ParseLong(std::string_view text, long long& value) {
  text = win::TrimView(text);
  if (text.empty() || text.size() > 24) return false;
  std::string digits(text);
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(digits.c_str(), &end, 10);
  return errno == 0 && end == digits.c_str() + digits.size() &&
         (std::isdigit(static_cast<unsigned char>(digits.back())) != 0);
}

// An integer attribute; false when it is absent or is not a whole number.
bool GetIntAttr(const pugi::xml_node& node, const char* name, int& value) {
  pugi::xml_attribute attr = node.attribute(name);
  long long v = 0;
  if (!attr || !ParseLong(attr.value(), v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// The text of the child element (character data and CDATA sections together); false when
// there is no such child.
bool GetChildText(const pugi::xml_node& node, const char* childName, std::string& text) {
  pugi::xml_node child = node.child(childName);
  if (!child) return false;
  text.clear();
  for (pugi::xml_node part : child.children()) {
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
  }
  return true;
}

// The user's colour lists: the number of values, then the values, separated by commas, blanks
// allowed, a trailing comma ignored. The arrays hold the values only, three a row. Entries are
// unsigned 32-bit; a negative entry (-3, "swap rise and fall") is kept in two's complement.
// Anything else, or a count that is not the number of values, makes the whole list empty: a
// skipped entry would shift every later row onto the wrong field.
std::vector<UINT> ParseColorList(const std::string& text) {
  std::vector<UINT> list;
  std::string_view rest = win::TrimView(text);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    long long v = 0;
    if (!ParseLong(item, v) || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return {};
    list.push_back(static_cast<UINT>(v));
    if (comma == std::string_view::npos) break;
    rest = win::TrimView(rest.substr(comma + 1));
  }
  if (list.empty() || list.front() != list.size() - 1) return {};
  list.erase(list.begin());
  return list;
}

// "(r,g,b)": three decimal numbers read as atoi does, each cut to a byte. False when the text
// does not have three parts.
bool ParseRgbText(std::string_view text, COLORREF& color) {
  text = win::TrimView(text);
  if (!text.empty() && text.front() == '(') text.remove_prefix(1);
  if (!text.empty() && text.back() == ')') text.remove_suffix(1);
  size_t first = text.find(',');
  if (first == std::string_view::npos) return false;
  size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos || text.find(',', second + 1) != std::string_view::npos)
    return false;
  // Leading digits count, anything after them is ignored; strtol, unlike atoi, has no
  // undefined overflow.
  auto component = [](std::string_view part) {
    return static_cast<int>(std::strtol(std::string(part).c_str(), nullptr, 10) & 0xff);
  };
  color =
      RGB(component(text.substr(0, first)), component(text.substr(first + 1, second - first - 1)),
          component(text.substr(second + 1)));
  return true;
}

// An XML resource of the current resource library.
bool LoadXmlResourceById(pugi::xml_document& doc, int nResourceID) {
  if (nResourceID < 0) return false;
  std::string path =
      win::FindResourceFile(AfxGetResourceHandle(), "XML", static_cast<UINT>(nResourceID));
  if (path.empty()) return false;
  return static_cast<bool>(doc.load_file(path.c_str()));
}

// The symbol key library's symbol category records; none until the engine served them.
CColorScheme::InfoRecords GetCategoryRecords() {
  const StockInfoArray* records = CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES);
  return records ? CColorScheme::InfoRecords(records->begin(), records->end())
                 : CColorScheme::InfoRecords();
}

}  // namespace

void CColorScheme::Delete() { delete this; }

int CColorScheme::GetStyle() const {
  if (m_nOverride) return m_nOverrideStyle ? 2 : 0;
  return m_nStyle;
}

BOOL CColorScheme::SelectStyle(int nStyle) {
  if (nStyle < 0 || nStyle >= COLOR_STYLE_COUNT) nStyle = 0;
  const CBuiltinStyles& styles = BuiltinStyles();
  m_colors = styles.colors[nStyle];
  m_strStyleSheet = styles.styleSheets[nStyle];
  m_strWebStyleSheet = styles.webStyleSheets[nStyle];
  ApplyCustomColors();
  LoadColorList();
  LoadSymbolColorList();
  return TRUE;
}

void CColorScheme::SetCustomColor1(COLORREF crColor) {
  m_crCustom[0] = crColor;
  ApplyCustomColors();
}

void CColorScheme::SetCustomColor2(COLORREF crColor) {
  m_crCustom[1] = crColor;
  ApplyCustomColors();
}

void CColorScheme::ApplyCustomColors() {
  if (m_crCustom[0] != kNoCustomColor) m_colors[kRiseSlot] = m_crCustom[0];
  if (m_crCustom[1] != kNoCustomColor) m_colors[kFallSlot] = m_crCustom[1];
}

int CColorScheme::GetStyleCursorID() const {
  return m_nStyle == 0 ? 992 : m_nStyle == 1 ? 993 : 994;
}

int CColorScheme::GetViewCursorID() const {
  return m_nStyle == 0 ? 996 : m_nStyle == 1 ? 997 : 998;
}

int CColorScheme::GetStyleResourceID() const {
  return m_nStyle == 0 ? 101 : m_nStyle == 1 ? 12030 : 12060;
}

void CColorScheme::LoadColorList() {
  m_fieldColors = ParseColorList(GetSysParam()->GetFieldColor());
}

void CColorScheme::LoadSymbolColorList() {
  m_symbolColors = ParseColorList(GetSysParam()->GetSymbolColor());
  // The list holds three colours per category record in the records' order: read again when the
  // records came after the style was selected, it needs their index too.
  RebuildCategoryIndex(GetCategoryRecords());
}

BOOL CColorScheme::FindCategoryIndex(int nCategory, int& nIndex) const {
  nIndex = -1;
  auto it = m_categoryIndex.find(std::to_string(nCategory));
  if (it == m_categoryIndex.end()) return FALSE;
  nIndex = it->second;
  return TRUE;
}

void CColorScheme::RebuildCategoryIndex(const InfoRecords& records) {
  m_categoryIndex.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    // A record without texts keeps its position but has no key to find it by.
    if (records[i].empty()) continue;
    m_categoryIndex[records[i][0]] = static_cast<int>(i);
  }
}

COLORREF CColorScheme::GetSymbolCategoryColor(const std::string& symbol) const {
  int nSlot = COLOR_SLOT_CATEGORY_DEFAULT;
  long nCategory = 0;
  IStockMgrLink* hub = GetStockMgrLink();
  if (hub && hub->LookUpSymbolValue(SYMBOL_VALUE_CATEGORY, symbol, std::string(), nCategory) &&
      nCategory >= 1 && nCategory <= 6) {
    int nStyle = GetStyle();
    // A stored style outside 0..2 selected style 0's colours; reading base + 5 would land on
    // the next category's slots.
    if (nStyle < 0 || nStyle >= COLOR_STYLE_COUNT) nStyle = 0;
    nSlot = kCategoryBase[nCategory - 1] + nStyle;
  }
  return GetColor(nSlot);
}

void CColorScheme::LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) {
  if (!pColors || nCount <= 0) return;
  std::fill(pColors, pColors + nCount, 0);
  if (nList < 0) return;
  pugi::xml_document doc;
  if (!LoadXmlResourceById(doc, COLORSET_RESOURCE_ID)) return;
  pugi::xml_node palettes = doc.select_node("/Result/SelectSymbolColor").node();
  if (!palettes) return;
  pugi::xml_node palette;
  int nPosition = 0;
  for (pugi::xml_node child : palettes.children()) {
    if (child.type() != pugi::node_element) continue;
    if (nPosition++ == nList) {
      palette = child;
      break;
    }
  }
  if (!palette) return;
  // A child counts only where its "List" number matches its position; what is skipped lets the
  // following colours move up.
  int nFilled = 0;
  int nChild = 0;
  for (pugi::xml_node child : palette.children()) {
    if (nFilled >= nCount) break;
    if (child.type() != pugi::node_element) continue;
    int i = nChild++;
    int nList2 = -1;
    if (std::string_view(child.name()) != "Color" || !GetIntAttr(child, "List", nList2) ||
        nList2 != i || !child.attribute("RGB"))
      continue;
    COLORREF color = 0;
    if (ParseRgbText(child.attribute("RGB").value(), color)) pColors[nFilled++] = color;
  }
}

BOOL CColorScheme::LoadColorSets(int nResourceID) {
  pugi::xml_document doc;
  if (!LoadXmlResourceById(doc, nResourceID)) return FALSE;
  pugi::xpath_node_set sets = doc.select_nodes("/Result/Colorset");
  if (sets.empty()) return FALSE;
  // Everything that can fail has been checked: from here on the table only takes values, so a
  // failed load never leaves it half replaced.
  CBuiltinStyles& styles = BuiltinStyles();
  for (const pugi::xpath_node& set : sets) {
    int nStyle = -1;
    if (!GetIntAttr(set.node(), "style", nStyle) || nStyle < 0 || nStyle >= COLOR_STYLE_COUNT)
      continue;
    for (pugi::xml_node color : set.node().children("color")) {
      int nID = -1;
      if (!GetIntAttr(color, "ID", nID) || nID < 0 || nID >= COLOR_SLOT_COUNT) continue;
      if (nID == COLOR_ID_STYLE_SHEET) {
        GetChildText(color, "BlockData", styles.styleSheets[nStyle]);
      } else if (nID == COLOR_ID_WEB_STYLE_SHEET) {
        GetChildText(color, "BlockData", styles.webStyleSheets[nStyle]);
      } else {
        int r = 0, g = 0, b = 0;
        if (GetIntAttr(color, "R", r) && GetIntAttr(color, "G", g) && GetIntAttr(color, "B", b))
          styles.colors[nStyle][nID] = RGB(r, g, b);
      }
    }
  }
  return TRUE;
}
