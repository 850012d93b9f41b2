#pragma once
// XML documents of the utility library (pugixml behind them). Callers that walk nodes themselves
// include <pugixml.hpp>; the rest only pass documents to CXmlAttrSet::Create.
//
// Input bytes are decoded by the document's declaration (big5 / cp950, gb2312 / gbk / gb18030,
// utf-8); without one, valid UTF-8 stays UTF-8 and anything else is read in the program's code
// page. Inside, every text is UTF-8.

#include <memory>
#include <string>

#include "win/Types.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

// The code page of XML texts in files: Big5 (950) for the Taiwan edition, GBK (936, the superset
// of GB2312) for the mainland one, as the loaded resource library says. SetXmlCodePage forces
// one (0 goes back to following the resource library).
UINT GetXmlCodePage();
void SetXmlCodePage(UINT cp);

class CXmlDoc {
 public:
  CXmlDoc();
  ~CXmlDoc();
  CXmlDoc(const CXmlDoc&) = delete;
  CXmlDoc& operator=(const CXmlDoc&) = delete;

  // Nonzero when the text parsed and has a root element; a failed load leaves the document
  // empty.
  BOOL LoadStringA(const std::string& text);
  // A file (Windows-style or native path).
  BOOL LoadFile(const std::string& path);
  // The XML resource of that id of the resource library in use.
  BOOL LoadRes(UINT id);

  BOOL IsLoaded() const;
  // The root element (empty node when none).
  pugi::xml_node GetRootElement() const;
  pugi::xml_document& GetDocument() { return *m_pDoc; }

 private:
  std::unique_ptr<pugi::xml_document> m_pDoc;
};

class CXmlUtil {
 public:
  // Nonzero when the node has the attribute (the int form also needs a whole number).
  static BOOL GetAttr(const pugi::xml_node& node, const std::string& name, std::string& text);
  static BOOL GetAttr(const pugi::xml_node& node, const std::string& name, int& value);
  // The text content of the first child element of that name; nonzero when the child exists.
  static BOOL GetValue(const pugi::xml_node& node, const std::string& child, std::string& text);
};

class CXMLHelper {
 public:
  // Nonzero when the file parsed into the document.
  static BOOL ParseXMLFile(const std::string& path, CXmlDoc& doc);
};
