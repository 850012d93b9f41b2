#include "qoUtil/AttrSet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <string_view>
#include <sstream>
#include <unordered_map>

#include <pugixml.hpp>

#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

// Collects pugixml's output into a string.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

// True when the code page holds the UTF-8 text exactly.
bool CodePageHoldsText(std::string_view text, UINT cp) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) return true;
  return win::FromCodePage(win::ToCodePage(text, cp), cp) == text;
}

// XML has no escaped form for names, nor for comments, CDATA or processing instructions: any of
// them the code page cannot hold would be written as "?" and the file would not read back.
bool IsWritableInCodePage(pugi::xml_node node, UINT cp) {
  switch (node.type()) {
    case pugi::node_element:
      if (!CodePageHoldsText(node.name(), cp)) return false;
      for (pugi::xml_attribute attr : node.attributes())
        if (!CodePageHoldsText(attr.name(), cp)) return false;
      break;
    case pugi::node_pcdata:
    case pugi::node_document:
      break;
    default:
      if (!CodePageHoldsText(node.name(), cp) || !CodePageHoldsText(node.value(), cp)) return false;
  }
  for (pugi::xml_node child : node.children())
    if (!IsWritableInCodePage(child, cp)) return false;
  return true;
}

// Length and code point of the UTF-8 character at text[i]; length 0 when it is broken.
size_t Utf8CharAt(const std::string& text, size_t i, unsigned& code) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t n = c < 0x80             ? 1
                   : (c & 0xE0) == 0xC0 ? 2
                   : (c & 0xF0) == 0xE0 ? 3
                   : (c & 0xF8) == 0xF0 ? 4
                                        : 0;
  if (n == 0 || i + n > text.size() || !win::IsValidUtf8(std::string_view(text).substr(i, n)))
    return 0;
  code = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k)
    code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return n;
}

// The element's UTF-8 XML text in the code page. Names were checked beforehand, so a character
// the code page lacks stands in an attribute value or element text, where a character reference
// carries it and the reader turns it back.
std::string EncodeXmlText(const std::string& text, UINT cp) {
  std::string bytes = win::ToCodePage(text, cp);
  if (win::FromCodePage(bytes, cp) == text) return bytes;
  bytes.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned code = 0;
    const size_t n = Utf8CharAt(text, i, code);
    const std::string_view ch = std::string_view(text).substr(i, n ? n : 1);
    if (n == 0 || CodePageHoldsText(ch, cp)) {
      bytes += win::ToCodePage(ch, cp);
    } else {
      char ref[16];
      std::snprintf(ref, sizeof ref, "&#x%X;", code);
      bytes += ref;
    }
    i += n ? n : 1;
  }
  return bytes;
}

class CXmlAttrSetImpl : public IAttrSet {
 public:
  CXmlAttrSetImpl(pugi::xml_node element, bool bWrite) : m_element(element), m_bWrite(bWrite) {}

  void Release() override { delete this; }
  void Delete(int) override { delete this; }

  BOOL SetAttrText(const std::string& name, const std::string& text) override {
    if (!m_bWrite || name.empty()) return FALSE;
    pugi::xml_attribute attr = m_element.attribute(name.c_str());
    if (!attr) attr = m_element.append_attribute(name.c_str());
    return attr && attr.set_value(text.c_str()) ? TRUE : FALSE;
  }

  BOOL SetAttrInt(const std::string& name, int value) override {
    return SetAttrText(name, std::to_string(value));
  }

  BOOL GetAttrText(const std::string& name, std::string& text) override {
    pugi::xml_attribute attr = m_element.attribute(name.c_str());
    if (!attr) return FALSE;
    text = attr.value();
    return TRUE;
  }

  BOOL GetAttrInt(const std::string& name, int& value) override {
    std::string text;
    if (!GetAttrText(name, text)) return FALSE;
    int parsed = 0;
    if (!qoutil::ParseInt(text, parsed)) return FALSE;
    value = parsed;
    return TRUE;
  }

  IAttrSet* GetChildByKey(const std::string& child, const std::string& key,
                          const std::string& keyText) override {
    if (!m_bWrite) {
      const pugi::xml_node node = FindIndexedChild(child, key, keyText);
      return node ? new CXmlAttrSetImpl(node, false) : nullptr;
    }
    for (pugi::xml_node node = m_element.child(child.c_str()); node;
         node = node.next_sibling(child.c_str())) {
      pugi::xml_attribute attr = node.attribute(key.c_str());
      if (attr && keyText == attr.value()) return new CXmlAttrSetImpl(node, m_bWrite);
    }
    if (!m_bWrite || child.empty() || key.empty()) return nullptr;
    pugi::xml_node node = m_element.append_child(child.c_str());
    if (!node) return nullptr;
    node.append_attribute(key.c_str()).set_value(keyText.c_str());
    return new CXmlAttrSetImpl(node, m_bWrite);
  }

  IAttrSet* GetChild(const std::string& child) override {
    pugi::xml_node node = m_element.child(child.c_str());
    if (!node && m_bWrite && !child.empty()) node = m_element.append_child(child.c_str());
    return node ? new CXmlAttrSetImpl(node, m_bWrite) : nullptr;
  }

  BOOL GetXml(std::string& xml) override {
    StringWriter writer;
    const UINT cp = GetXmlCodePage();
    if (!IsWritableInCodePage(m_element, cp)) {
      xml.clear();
      return FALSE;
    }
    m_element.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    xml = EncodeXmlText(writer.text, cp);
    return TRUE;
  }

  BOOL GetSaveXml(std::string& xml) override {
    const UINT cp = GetXmlCodePage();
    if (!IsWritableInCodePage(m_element, cp)) {
      xml.clear();
      return FALSE;
    }
    StringWriter writer;
    m_element.print(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
    while (!writer.text.empty() && (writer.text.back() == '\n' || writer.text.back() == '\r')) {
      writer.text.pop_back();
    }
    xml = EncodeXmlText(writer.text, cp);
    return TRUE;
  }

  BOOL GetAttrList(std::vector<std::pair<std::string, std::string>>& attrs) override {
    attrs.clear();
    for (pugi::xml_attribute attr : m_element.attributes()) {
      attrs.emplace_back(attr.name(), attr.value());
    }
    return TRUE;
  }

  BOOL IsWriteSet() const override { return m_bWrite ? TRUE : FALSE; }

 private:
  // Key text to the first child in document order that carries it, as a scan finds it.
  using ChildIndex = std::unordered_map<std::string, pugi::xml_node>;

  ~CXmlAttrSetImpl() override = default;

  // A reader looks children up by consecutive keys (a page's thousands of "SymbolList Index=i");
  // a scan per key made that quadratic. A read set cannot change the element, so the children of
  // a name are indexed by the key in one pass, on the first lookup of that name and key.
  pugi::xml_node FindIndexedChild(const std::string& child, const std::string& key,
                                  const std::string& keyText) {
    auto it = m_childIndexes.find({child, key});
    if (it == m_childIndexes.end()) {
      ChildIndex index;
      for (pugi::xml_node node = m_element.child(child.c_str()); node;
           node = node.next_sibling(child.c_str())) {
        if (pugi::xml_attribute attr = node.attribute(key.c_str()))
          index.try_emplace(attr.value(), node);
      }
      it = m_childIndexes.emplace(std::make_pair(child, key), std::move(index)).first;
    }
    const auto found = it->second.find(keyText);
    return found == it->second.end() ? pugi::xml_node() : found->second;
  }

  pugi::xml_node m_element;
  bool m_bWrite;
  std::map<std::pair<std::string, std::string>, ChildIndex> m_childIndexes;  // read sets only
};

// Whole numbers separated by commas, exactly count of them.
bool ParseIntList(const std::string& text, int* values, int count) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    const size_t comma = text.find(',', pos);
    const bool last = i == count - 1;
    if (last != (comma == std::string::npos)) return false;
    const std::string part = text.substr(pos, last ? std::string::npos : comma - pos);
    if (!qoutil::ParseInt(part, values[i])) return false;
    pos = comma + 1;
  }
  return true;
}

[[noreturn]] void Fail(const char* what, const std::string& name) {
  throw CAttrSetException(std::string(what) + " attribute " + name);
}

}  // namespace

// ---- Text forms ----

namespace qoutil {

std::string FormatBool(bool value) { return value ? "1" : "0"; }

std::string FormatSize(const CSize& value) {
  return std::to_string(value.cx) + "," + std::to_string(value.cy);
}

std::string FormatRect(const CRect& value) {
  return std::to_string(value.left) + "," + std::to_string(value.top) + "," +
         std::to_string(value.right) + "," + std::to_string(value.bottom);
}

bool ParseInt(const std::string& text, int& value) {
  const std::string t = win::Trim(text);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (*first == '+') ++first;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

bool ParseBool(const std::string& text, bool& value) {
  const std::string t = win::Trim(text);
  if (t == "1" || win::EqualNoCase(t.c_str(), "true")) {
    value = true;
    return true;
  }
  if (t == "0" || win::EqualNoCase(t.c_str(), "false")) {
    value = false;
    return true;
  }
  return false;
}

bool ParseSize(const std::string& text, CSize& value) {
  int v[2];
  if (!ParseIntList(text, v, 2)) return false;
  value = CSize(v[0], v[1]);
  return true;
}

bool ParseRect(const std::string& text, CRect& value) {
  int v[4];
  if (!ParseIntList(text, v, 4)) return false;
  value = CRect(v[0], v[1], v[2], v[3]);
  return true;
}

bool IsWritableName(const std::string& name) { return CodePageHoldsText(name, GetXmlCodePage()); }

}  // namespace qoutil

// ---- CXmlAttrSet ----

IAttrSet* CXmlAttrSet::Create(const pugi::xml_node& element, BOOL bWrite) {
  if (element.type() != pugi::node_element) return nullptr;
  return new CXmlAttrSetImpl(element, bWrite != FALSE);
}

IAttrSet* CXmlAttrSet::Create(CXmlDoc& doc, BOOL bWrite) {
  return Create(doc.GetRootElement(), bWrite);
}

// ---- CAttrSetHelper ----

bool CAttrSetHelper::Read(const std::string& name, std::string& text) const {
  return m_pSet && m_pSet->GetAttrText(name, text);
}

void CAttrSetHelper::GetAttr(const std::string& name, int& value) const {
  std::string text;
  if (!Read(name, text)) Fail("missing", name);
  if (!qoutil::ParseInt(text, value)) Fail("unreadable", name);
}

void CAttrSetHelper::GetAttr(const std::string& name, bool& value) const {
  std::string text;
  if (!Read(name, text)) Fail("missing", name);
  if (!qoutil::ParseBool(text, value)) Fail("unreadable", name);
}

void CAttrSetHelper::GetAttr(const std::string& name, std::string& value) const {
  if (!Read(name, value)) Fail("missing", name);
}

void CAttrSetHelper::GetAttr(const std::string& name, CSize& value) const {
  std::string text;
  if (!Read(name, text)) Fail("missing", name);
  if (!qoutil::ParseSize(text, value)) Fail("unreadable", name);
}

void CAttrSetHelper::GetAttr(const std::string& name, CRect& value) const {
  std::string text;
  if (!Read(name, text)) Fail("missing", name);
  if (!qoutil::ParseRect(text, value)) Fail("unreadable", name);
}

void CAttrSetHelper::GetOptionalAttr(const std::string& name, int& value, int defaultValue) const {
  std::string text;
  if (!Read(name, text)) {
    value = defaultValue;
  } else if (!qoutil::ParseInt(text, value)) {
    Fail("unreadable", name);
  }
}

void CAttrSetHelper::GetOptionalAttr(const std::string& name, bool& value,
                                     bool defaultValue) const {
  std::string text;
  if (!Read(name, text)) {
    value = defaultValue;
  } else if (!qoutil::ParseBool(text, value)) {
    Fail("unreadable", name);
  }
}

void CAttrSetHelper::GetOptionalAttr(const std::string& name, std::string& value,
                                     const std::string& defaultValue) const {
  if (!Read(name, value)) value = defaultValue;
}

void CAttrSetHelper::GetOptionalAttr(const std::string& name, CSize& value,
                                     const CSize& defaultValue) const {
  std::string text;
  if (!Read(name, text)) {
    value = defaultValue;
  } else if (!qoutil::ParseSize(text, value)) {
    Fail("unreadable", name);
  }
}

void CAttrSetHelper::GetOptionalAttr(const std::string& name, CRect& value,
                                     const CRect& defaultValue) const {
  std::string text;
  if (!Read(name, text)) {
    value = defaultValue;
  } else if (!qoutil::ParseRect(text, value)) {
    Fail("unreadable", name);
  }
}

void CAttrSetHelper::SetAttr(const std::string& name, int value) const {
  if (!m_pSet || !m_pSet->SetAttrInt(name, value)) Fail("cannot write", name);
}

void CAttrSetHelper::SetAttr(const std::string& name, bool value) const {
  SetAttr(name, std::string(qoutil::FormatBool(value)));
}

void CAttrSetHelper::SetAttr(const std::string& name, const std::string& value) const {
  if (!m_pSet || !m_pSet->SetAttrText(name, value)) Fail("cannot write", name);
}

void CAttrSetHelper::SetAttr(const std::string& name, const char* value) const {
  SetAttr(name, std::string(value ? value : ""));
}

void CAttrSetHelper::SetAttr(const std::string& name, const CSize& value) const {
  SetAttr(name, qoutil::FormatSize(value));
}

void CAttrSetHelper::SetAttr(const std::string& name, const CRect& value) const {
  SetAttr(name, qoutil::FormatRect(value));
}
