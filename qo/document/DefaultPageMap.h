#pragma once
// Two tables of the menu configuration (CMenuRights): the default page map of the rights
// document (the page a symbol opens by exchange, symbol type and sub type, and the special pages
// whose content follows the symbol) and the group page layouts (CPageMap: views shown as tabs,
// keyed by group id; the tabbed trade views use 500 + the tab index).
//
// Both are read from outside input: an element without the attributes it needs ends its scan,
// and a layout text that does not load adds nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CXmlDoc;
class CXTPPropExchange;

class CDefaultPageMap {
 public:
  // Adds or replaces the symbol pages ("DefaultPageMap") and special pages ("SpPage") of the
  // document below its root; nothing is removed. TRUE when the special-page list was read to its
  // end.
  BOOL Load(const CXmlDoc& doc);
  // The page stored under "exchange,type,subtype"; empty when none.
  std::string GetMapPage(const std::string& key) const;
  // The address names a special page: the text after its first "[QOZ.RCFILE]\" (trailing
  // backslashes removed) is one of the special pages' names.
  BOOL IsSpecialPage(const std::string& address) const;

 private:
  std::map<std::string, std::string> m_symbolPages;
  std::map<std::string, std::string> m_specialPages;
};

// One group layout: how many views, which one opens first, where the order, query, pre-order,
// match and order-bucket views go, and each view's layout and caption.
class CPageMapRecord {
 public:
  // Reads the record from the section; FALSE for none.
  BOOL Exchange(CXTPPropExchange* pPX);
  // The layout XML of a view, its caption; empty out of range.
  std::string GetItemA(int nIndex) const;
  std::string GetItemB(int nIndex) const;
  int GetViewCount() const { return static_cast<int>(m_views.size()); }

  int m_nID = -1;
  int m_nViewCount = 0;
  int m_nInitView = -1;
  CPoint m_ptOrderView{-1, -1};
  CPoint m_ptQueryView{-1, -1};
  CPoint m_ptPreOrderView{-1, -1};
  CPoint m_ptMatchView{-1, -1};
  CPoint m_ptOrderBucket{-1, -1};
  BOOL m_bHtmlMode = FALSE;
  BOOL m_bPreCreate = FALSE;
  std::vector<std::string> m_descriptions;
  std::vector<std::string> m_views;
};

class CPageMap {
 public:
  // A views count above this is no layout: the section is refused.
  static constexpr int kMaxViews = 256;

  CPageMapRecord* Find(int nKey) const;
  // The record of the key replaced by the "GroupDoc" section of that ID in the layout (a later
  // one of the same ID wins). FALSE for a missing layout.
  BOOL AddRecord(CXTPPropExchange* pLayout, int nKey);
  // As AddRecord, the layout read from the text (root "ZWConfig"); FALSE for an empty text or
  // one that does not load.
  BOOL LoadRecordXml(const std::string& xml, int nKey);
  void Clear() { m_records.clear(); }

 private:
  std::map<int, std::unique_ptr<CPageMapRecord>> m_records;
};
