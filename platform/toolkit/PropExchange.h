#pragma once
// The toolkit's property exchange: one object reads (loading) or writes (storing) the named
// values of one section of a settings tree, and hands out its sub-sections. The XML form keeps a
// section as an element; in compact mode (the default) its values are attributes, otherwise
// child elements holding the text. Loading reads either form.

#include <memory>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CXTPPropExchange {
 public:
  explicit CXTPPropExchange(BOOL bLoading) : m_bLoading(bLoading) {}
  virtual ~CXTPPropExchange() = default;
  CXTPPropExchange(const CXTPPropExchange&) = delete;
  CXTPPropExchange& operator=(const CXTPPropExchange&) = delete;

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  void SetCompactMode(BOOL bCompact) { m_bCompact = bCompact; }
  BOOL IsCompactMode() const { return m_bCompact; }

  // The sub-section of that name (the first one when several carry it): loading, null when
  // there is none; storing, a new one. The caller owns the object.
  virtual CXTPPropExchange* GetSection(LPCSTR lpszSection) = 0;
  // Loading: every sub-section of that name, in the document's order (the enumerator of
  // repeated sections); empty when there is none.
  virtual std::vector<std::unique_ptr<CXTPPropExchange>> GetSections(LPCSTR lpszSection) {
    (void)lpszSection;
    return {};
  }
  // Turns a loaded section into a storing one (values written in place) and back.
  void SetLoading(BOOL bLoading) { m_bLoading = bLoading; }
  // The text of a value: loading, FALSE when the section has none (value untouched); storing,
  // written (TRUE).
  virtual BOOL ExchangeText(LPCSTR lpszName, std::string& value) = 0;

 protected:
  BOOL m_bLoading;
  BOOL m_bCompact = TRUE;
};

class CXTPPropExchangeXMLNode : public CXTPPropExchange {
 public:
  // A root section of that name in a new document (loading: until LoadFromString fills it).
  CXTPPropExchangeXMLNode(BOOL bLoading, LPCSTR lpszSection);
  ~CXTPPropExchangeXMLNode() override;

  // Takes the document's text; FALSE when it is no XML or its root has another name.
  BOOL LoadFromString(const std::string& xml);
  // The whole document as text.
  std::string GetXML() const;
  // The section's own name.
  std::string GetSectionName() const;
  // The section alone (its element and everything in it) as text without indentation.
  std::string GetSectionXML() const;

  CXTPPropExchange* GetSection(LPCSTR lpszSection) override;
  std::vector<std::unique_ptr<CXTPPropExchange>> GetSections(LPCSTR lpszSection) override;
  BOOL ExchangeText(LPCSTR lpszName, std::string& value) override;

  struct Node;

 private:
  CXTPPropExchangeXMLNode(BOOL bLoading, std::unique_ptr<Node> node);
  std::unique_ptr<Node> m_node;
};

// Each reads the value (the default when the section has none) or writes it; FALSE only when a
// loaded text does not read as the type (the default is taken then) or without an exchange.
BOOL PX_String(CXTPPropExchange* pPX, LPCSTR lpszName, std::string& value, LPCSTR lpszDefault = "");
BOOL PX_DWord(CXTPPropExchange* pPX, LPCSTR lpszName, DWORD& value, DWORD dwDefault = 0);
BOOL PX_Int(CXTPPropExchange* pPX, LPCSTR lpszName, int& value, int nDefault = 0);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCSTR lpszName, BOOL& value, BOOL bDefault = FALSE);
// A point or size as "x,y" ("90,24").
BOOL PX_Point(CXTPPropExchange* pPX, LPCSTR lpszName, CPoint& value,
              CPoint ptDefault = CPoint(0, 0));
BOOL PX_Size(CXTPPropExchange* pPX, LPCSTR lpszName, CSize& value, CSize szDefault = CSize(0, 0));
