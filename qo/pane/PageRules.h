#pragma once
// The page rules of a page item's "PageRule" text ("name:value" elements joined by ';') and the
// text steps of a page's start parameter. Pure functions over texts; the page view applies them
// to its panes (PageViewSync.cpp).

#include <string>
#include <vector>

// A page rule record: a rule name and its value. Only "Warrant" rules are kept.
struct CPageRule {
  std::string strName;
  std::string strValue;
};

class CPageRuleList {
 public:
  static constexpr char kWarrant[] = "Warrant";

  // Appends the Warrant rules of a page's rule text: an element "name:value" (the first ':' at
  // position 1 or later) whose name is exactly "Warrant" and whose value is not empty.
  void AddPageRules(const std::string& ruleText);
  void Clear() { m_rules.clear(); }
  bool IsEmpty() const { return m_rules.empty(); }
  const std::vector<CPageRule>& GetRules() const { return m_rules; }

 private:
  std::vector<CPageRule> m_rules;
};

// The pane indexes of a Warrant value's comma-separated items "text-n" (n after the first '-');
// -1 for an item without a number. Empty when the value holds no item.
std::vector<int> ParseWarrantPanes(const std::string& value);

namespace page_sync {

// The page rules the spreading and the start parameter test for, exactly.
constexpr char kComponentStocksRule[] = "SyncType:componentstocks";
constexpr char kNoInitParamRule[] = "SyncType:NoInitParam";
// The list type of a symbol's component stocks, and of a Warrant page's id list.
constexpr int kComponentListType = 2;
constexpr int kWarrantListType = 5;

// Every occurrence of from replaced by to; nothing for an empty from.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// Cuts everything from ";PG," to the end off the text and returns the part after ";PG," (the
// group text); empty when the text has none.
std::string CutGroupText(std::string& text);
// A page with Inherit takes the group's symbol: the group text is cut at its first '|'; a text
// without '|' becomes "group|text" (the group alone for an empty text), else the part before
// its first '|' is replaced by the group text wherever it occurs. An empty group changes nothing.
std::string InheritGroupSymbol(const std::string& text, std::string group);
// The symbol part of a start text: before the first '|', or the whole text.
std::string SymbolPart(const std::string& text);
// The list part set to listText: "text|list" when the text has no '|', else every occurrence of
// the part after the first '|' is replaced by listText.
std::string SetListPart(const std::string& text, const std::string& listText);
// The list text of a component list id ("2,id"); empty for an empty id.
std::string ComponentListText(const std::string& id);

}  // namespace page_sync
