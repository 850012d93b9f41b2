#pragma once
// Page files in memory for the page model tests.

#include <string>

#include "qo/pane/PageSet.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"

// The file text of a set written by Save (in the program's code page); empty when Save fails.
inline std::string SaveSetText(CPageSet& set) {
  CXmlDoc doc;
  if (!doc.LoadStringA("<Page/>")) return {};
  CAttrSetPtr root(CXmlAttrSet::Create(doc, TRUE));
  if (!set.Save(root.get())) return {};
  std::string text;
  root->GetSaveXml(text);
  return text;
}

inline BOOL LoadSetText(CPageSet& set, const std::string& text, BOOL bFromSystem = FALSE) {
  CXmlDoc doc;
  if (!doc.LoadStringA(text)) return FALSE;
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  return set.Load(root.get(), bFromSystem);
}

// The text with a root attribute set (added when missing, removed for an empty value); the
// rest of the text stays byte for byte.
inline std::string EditRoot(const std::string& text, const std::string& name,
                            const std::string& value) {
  const size_t end = text.find('>');
  std::string tag = text.substr(0, end);
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  if (at != std::string::npos) {
    const size_t close = tag.find('"', at + key.size());
    tag.erase(at, close + 1 - at);
  }
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) tag.pop_back();
  if (!value.empty()) tag += key + value + "\"";
  if (selfClosing) tag += "/";
  return tag + text.substr(end);
}

// A hand-edited file made valid again: its checksum computed anew.
inline std::string Reseal(const std::string& text) {
  return EditRoot(text, "CheckSum", ComputePageChecksum(text));
}

inline std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}
