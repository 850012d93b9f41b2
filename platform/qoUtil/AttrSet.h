#pragma once
// Attribute sets: one XML element seen as named attributes and keyed children. Page, layout and
// settings files are read and written through them.
//
// Values go in and out as UTF-8; only GetXml and GetSaveXml give the bytes of the program's code
// page (Big5 or GB2312), as they are stored in files. Text forms of the typed values of
// CAttrSetHelper: int decimal, bool "1" / "0", CSize "cx,cy", CRect "left,top,right,bottom".

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

namespace pugi {
class xml_node;
}
class CXmlDoc;

class IAttrSet {
 public:
  // Frees a child set (the element stays in its document).
  virtual void Release() = 0;
  // Nonzero on success; a read set refuses every write.
  virtual BOOL SetAttrText(const std::string& name, const std::string& text) = 0;
  virtual BOOL SetAttrInt(const std::string& name, int value) = 0;
  // 0 when absent (GetAttrInt also when the text is no whole number in range).
  virtual BOOL GetAttrText(const std::string& name, std::string& text) = 0;
  virtual BOOL GetAttrInt(const std::string& name, int& value) = 0;
  // The first child element of that name whose key attribute has that text; null when none.
  // A write set creates it (with the key attribute) when missing. Free it with Release. A read
  // set indexes the children of that name by that key on the first such lookup, so its element
  // must not change (through another set) while it is in use.
  virtual IAttrSet* GetChildByKey(const std::string& child, const std::string& key,
                                  const std::string& keyText) = 0;
  // The first child element of that name; a write set creates it when missing.
  virtual IAttrSet* GetChild(const std::string& child) = 0;
  // The element's XML text, start tag first, on one line, in the program's code page. A character
  // of a value or text that the code page lacks is written as a character reference; FALSE, and
  // no text, when a name (or a comment, CDATA or instruction) holds one, as that cannot read back.
  virtual BOOL GetXml(std::string& xml) = 0;
  // The element's XML text as files keep it: indented with tabs, in the program's code page,
  // without a line feed at the end. Characters the code page lacks as for GetXml.
  virtual BOOL GetSaveXml(std::string& xml) = 0;
  // Frees a top-level set (any argument).
  virtual void Delete(int bFree) = 0;

  // Every attribute of the element in document order (name, UTF-8 value).
  virtual BOOL GetAttrList(std::vector<std::pair<std::string, std::string>>& attrs) = 0;
  virtual BOOL IsWriteSet() const = 0;

 protected:
  virtual ~IAttrSet() = default;
};

// Releases a child set when it goes out of scope (top-level sets are released the same way).
struct CAttrSetRelease {
  void operator()(IAttrSet* pSet) const {
    if (pSet) pSet->Release();
  }
};
using CAttrSetPtr = std::unique_ptr<IAttrSet, CAttrSetRelease>;

class CXmlAttrSet {
 public:
  // A new top-level set over the element; bWrite FALSE makes a read set, TRUE a write set.
  // Null for an empty element. The element's document must outlive the set.
  static IAttrSet* Create(const pugi::xml_node& element, BOOL bWrite);
  // The same over the root element of a loaded document; null when it has none.
  static IAttrSet* Create(CXmlDoc& doc, BOOL bWrite);
};

// Thrown by CAttrSetHelper when an attribute is missing, unreadable or cannot be written.
class CAttrSetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed access to a set; callers catch CAttrSetException and report failure.
class CAttrSetHelper {
 public:
  explicit CAttrSetHelper(IAttrSet* pSet) : m_pSet(pSet) {}

  // Throws when the attribute is absent or its text has not the value's form.
  void GetAttr(const std::string& name, int& value) const;
  void GetAttr(const std::string& name, bool& value) const;
  void GetAttr(const std::string& name, std::string& value) const;
  void GetAttr(const std::string& name, CSize& value) const;
  void GetAttr(const std::string& name, CRect& value) const;

  // The default when absent; throws when present but unreadable.
  void GetOptionalAttr(const std::string& name, int& value, int defaultValue) const;
  void GetOptionalAttr(const std::string& name, bool& value, bool defaultValue) const;
  void GetOptionalAttr(const std::string& name, std::string& value,
                       const std::string& defaultValue) const;
  void GetOptionalAttr(const std::string& name, CSize& value, const CSize& defaultValue) const;
  void GetOptionalAttr(const std::string& name, CRect& value, const CRect& defaultValue) const;

  // Throws when the set refuses the write.
  void SetAttr(const std::string& name, int value) const;
  void SetAttr(const std::string& name, bool value) const;
  void SetAttr(const std::string& name, const std::string& value) const;
  void SetAttr(const std::string& name, const char* value) const;
  void SetAttr(const std::string& name, const CSize& value) const;
  void SetAttr(const std::string& name, const CRect& value) const;

  IAttrSet* GetSet() const { return m_pSet; }

 private:
  bool Read(const std::string& name, std::string& text) const;

  IAttrSet* m_pSet;  // not owned
};

// The text forms on their own (also used where a value sits inside another text).
namespace qoutil {
std::string FormatBool(bool value);
std::string FormatSize(const CSize& value);
std::string FormatRect(const CRect& value);
bool ParseInt(const std::string& text, int& value);
bool ParseBool(const std::string& text, bool& value);
bool ParseSize(const std::string& text, CSize& value);
bool ParseRect(const std::string& text, CRect& value);
// Whether the program's code page holds the name, so that an element or attribute of that name
// can be written to a file (GetXml and GetSaveXml refuse an element holding any other name).
bool IsWritableName(const std::string& name);
}  // namespace qoutil
