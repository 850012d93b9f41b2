/*
 * Loads XML from a string, a file or a resource into a pugixml tree and reads attributes and child
 * texts from it. A resource is loaded as a file and a file as a string, so LoadStringA does the
 * decoding and parsing for all three. It converts the bytes to UTF-8 first, so values come out as
 * UTF-8 whatever the source used. A failed load leaves the document empty, never with its former
 * content. Nodes point into the tree and hold only until the next load or the end of the CXmlDoc.
 */
#include "qoUtil/XmlDoc.h"

#include <atomic>
#include <string_view>

#include <pugixml.hpp>

#include "qoCommon/QoLang.h"
#include "qoUtil/AttrSet.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

// 0 means that no code page is forced and the language decides.
std::atomic<UINT> g_forcedCodePage{0};

// The encoding named by a leading XML declaration; empty when there is none.
std::string DeclaredEncoding(const std::string& text) {
  if (text.compare(0, 5, "<?xml") != 0) return {};
  const size_t end = text.find("?>");
  if (end == std::string::npos) return {};
  const std::string decl = text.substr(0, end);
  size_t pos = decl.find("encoding");
  if (pos == std::string::npos) return {};
  pos = decl.find_first_of("\"'", pos);
  if (pos == std::string::npos) return {};
  // The closing quote must be the same character as the opening one: both encoding="Big5" and
  // encoding='Big5' give "big5".
  const size_t close = decl.find(decl[pos], pos + 1);
  if (close == std::string::npos) return {};
  return win::LowerAscii(decl.substr(pos + 1, close - pos - 1));
}

// The text as UTF-8; false for an encoding this library does not read. A byte that is no part
// of a character becomes U+FFFD in UTF-8 as in the code pages: broken UTF-8 would otherwise
// reach the values and be written back as "?".
bool DecodeToUtf8(const std::string& bytes, std::string& utf8) {
  std::string text = bytes;
  // A UTF-8 byte order mark outranks the declaration; its three bytes are dropped before decoding.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    utf8 = win::FromCodePage(std::string_view(text).substr(3), win::CP_UTF8);
    return true;
  }
  const std::string enc = DeclaredEncoding(text);
  if (enc == "utf-8" || enc == "utf8") {
    utf8 = win::FromCodePage(text, win::CP_UTF8);
  } else if (enc == "big5" || enc == "cp950" || enc == "x-big5" || enc == "big5-hkscs") {
    utf8 = win::FromCodePage(text, win::CP_BIG5);
  } else if (enc == "gb2312" || enc == "gbk" || enc == "gb18030" || enc == "cp936" ||
             enc == "x-gbk") {
    utf8 = win::FromCodePage(text, win::CP_GBK);
  } else if (enc.empty()) {
    // Without a declaration, valid UTF-8 (plain ASCII included) is kept as it is, and only other
    // bytes are read in the configured code page.
    utf8 = win::IsValidUtf8(text) ? text : win::FromCodePage(text, GetXmlCodePage());
  } else {
    // A declared "utf-16" or "iso-8859-1" ends here, and LoadStringA then returns FALSE.
    return false;
  }
  return true;
}

}  // namespace

UINT GetXmlCodePage() {
  // Loaded once, so the value tested is the value returned even if SetXmlCodePage runs meanwhile.
  const UINT forced = g_forcedCodePage.load();
  if (forced != 0) return forced;
  return IsTraditionChinese() ? win::CP_BIG5 : win::CP_GBK;
}

void SetXmlCodePage(UINT cp) { g_forcedCodePage.store(cp); }

// ---- CXmlDoc ----

CXmlDoc::CXmlDoc() : m_pDoc(std::make_unique<pugi::xml_document>()) {}
CXmlDoc::~CXmlDoc() = default;

BOOL CXmlDoc::LoadStringA(const std::string& text) {
  m_pDoc->reset();
  std::string utf8;
  if (!DecodeToUtf8(text, utf8)) return FALSE;
  // The declaration may still say Big5 although the bytes are now UTF-8, so the encoding is given
  // outright. load_buffer copies the text, so the local may go afterwards.
  const pugi::xml_parse_result result =
      m_pDoc->load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  int elements = 0;
  // The parser accepts several top-level elements, so they are counted: "<a/><b/>" gives 2 and is
  // refused. Comments and declarations do not count.
  for (pugi::xml_node node : m_pDoc->children()) elements += node.type() == pugi::node_element;
  if (!result || elements != 1) {
    m_pDoc->reset();
    return FALSE;
  }
  return TRUE;
}

BOOL CXmlDoc::LoadFile(const std::string& path) {
  std::string bytes;
  if (path.empty() || !win::ReadFileBytes(path, bytes)) {
    m_pDoc->reset();
    return FALSE;
  }
  return LoadStringA(bytes);
}

BOOL CXmlDoc::LoadRes(UINT id) {
  const std::string path = win::FindResourceFile(AfxGetResourceHandle(), "XML", id);
  if (path.empty()) {
    m_pDoc->reset();
    return FALSE;
  }
  return LoadFile(path);
}

BOOL CXmlDoc::IsLoaded() const { return m_pDoc->document_element() ? TRUE : FALSE; }

pugi::xml_node CXmlDoc::GetRootElement() const { return m_pDoc->document_element(); }

// ---- CXmlUtil ----

BOOL CXmlUtil::GetAttr(const pugi::xml_node& node, const std::string& name, std::string& text) {
  pugi::xml_attribute attr = node.attribute(name.c_str());
  if (!attr) return FALSE;
  // An attribute that is present but empty still gives TRUE, with an empty text.
  text = attr.value();
  return TRUE;
}

BOOL CXmlUtil::GetAttr(const pugi::xml_node& node, const std::string& name, int& value) {
  std::string text;
  if (!GetAttr(node, name, text)) return FALSE;
  // FALSE stands both for a missing attribute and for one whose text is no number.
  return qoutil::ParseInt(text, value) ? TRUE : FALSE;
}

BOOL CXmlUtil::GetValue(const pugi::xml_node& node, const std::string& child, std::string& text) {
  pugi::xml_node element = node.child(child.c_str());
  if (!element) return FALSE;
  // Only the element's own first text is taken: "<n><b>x</b></n>" gives an empty text for "n", and
  // still TRUE.
  text = element.child_value();
  return TRUE;
}

// ---- CXMLHelper ----

BOOL CXMLHelper::ParseXMLFile(const std::string& path, CXmlDoc& doc) { return doc.LoadFile(path); }
