#include "qo/pane/PageRules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

void CPageRuleList::AddPageRules(const std::string& ruleText) {
  size_t start = 0;
  while (start <= ruleText.size()) {
    const size_t end = std::min(ruleText.find(';', start), ruleText.size());
    const std::string element = ruleText.substr(start, end - start);
    const size_t colon = element.find(':');
    if (colon != std::string::npos && colon >= 1) {
      CPageRule rule{element.substr(0, colon), element.substr(colon + 1)};
      if (rule.strName == kWarrant && !rule.strValue.empty()) m_rules.push_back(std::move(rule));
    }
    start = end + 1;
  }
}

std::vector<int> ParseWarrantPanes(const std::string& value) {
  std::vector<int> panes;
  if (value.empty()) return panes;
  size_t start = 0;
  while (start <= value.size()) {
    const size_t end = std::min(value.find(',', start), value.size());
    const std::string item = value.substr(start, end - start);
    const size_t dash = item.find('-');
    int pane = -1;
    if (dash != std::string::npos && dash + 1 < item.size() &&
        std::isdigit(static_cast<unsigned char>(item[dash + 1]))) {
      // A pane index is small; a long run of digits is no index.
      const std::string digits = item.substr(dash + 1, 6);
      pane = std::atoi(digits.c_str());
    }
    panes.push_back(pane);
    start = end + 1;
  }
  return panes;
}

namespace page_sync {

namespace {
constexpr char kGroupMark[] = ";PG,";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string CutGroupText(std::string& text) {
  const size_t at = text.find(kGroupMark);
  if (at == std::string::npos) return {};
  std::string group = text.substr(at + sizeof(kGroupMark) - 1);
  text.erase(at);
  return group;
}

std::string InheritGroupSymbol(const std::string& text, std::string group) {
  if (group.empty()) return text;
  if (const size_t bar = group.find('|'); bar != std::string::npos) group.erase(bar);
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return text.empty() ? group : group + "|" + text;
  return ReplaceAll(text, text.substr(0, bar), group);
}

std::string SymbolPart(const std::string& text) { return text.substr(0, text.find('|')); }

std::string SetListPart(const std::string& text, const std::string& listText) {
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return text + "|" + listText;
  return ReplaceAll(text, text.substr(bar + 1), listText);
}

std::string ComponentListText(const std::string& id) {
  return id.empty() ? std::string() : std::to_string(kComponentListType) + "," + id;
}

}  // namespace page_sync
