#pragma once
// The trading area's layout texts of a trading service, cut from the connector's trading-area
// configuration (root "ZWConfig"): the layout ("GroupDocs": trade bar, groups and views), the
// trade menus ("TradeMenu2007", and "TradeMenu" when the configuration has one) and the trade
// book ("XTConfig" with group 513). Groups and menu items whose "type" shares no bit with the
// flags asked for are left out; an element without "type" always stays. The texts are UTF-8
// without a declaration; empty when the connector gives no configuration or it has no such part.

#include <string>

class CLayoutBuilder {
 public:
  static std::string GetLayoutXML(int nFlags, const std::string& tsid);
  static std::string GetMenuXML(int nFlags, const std::string& tsid);
  static std::string GetTradeBookXML(const std::string& tsid);

  // The same cuts over a configuration text given (what the three above do with the
  // connector's).
  static std::string CutLayout(const std::string& config, int nFlags);
  static std::string CutMenu(const std::string& config, int nFlags);
  static std::string CutTradeBook(const std::string& config);
};
