#pragma once
// One XML element held by a test as an attribute set of the utility library (header only: the
// test programs that include it link the utility library themselves).

#include <string>

#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"

struct CElement {
  explicit CElement(const std::string& xml, BOOL bWrite = FALSE) {
    doc.LoadStringA(xml);
    set.reset(CXmlAttrSet::Create(doc, bWrite));
  }
  std::string Xml() {
    std::string text;
    set->GetXml(text);
    return text;
  }
  CXmlDoc doc;
  CAttrSetPtr set;
};

// An attribute's text, "<absent>" when the element has none of that name.
inline std::string Attr(CElement& element, const std::string& name) {
  std::string text;
  return element.set->GetAttrText(name, text) ? text : "<absent>";
}
