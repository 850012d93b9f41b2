/*
 * Turns a broker's XML answer into rows of text cells, each cell placed by the index its entry in
 * the caller's field table gives. The other functions convert single cells into the model's codes:
 * order type, side, program symbol, date and time. They share no state, and text they do not know
 * gets a neutral result (cash, no side, zeros).
 */
#include "qoTrade/TradeViewParser.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"

const std::string& CTradeViewRow::GetValue(int index) const {
  static const std::string empty;
  if (index < 0 || index >= static_cast<int>(m_values.size())) return empty;
  return m_values[static_cast<std::size_t>(index)];
}

BOOL CTradeViewParser::ParseXml(const std::string& answer, const ViewFieldDef* fields,
                                std::vector<std::unique_ptr<CTradeViewRow>>& rows,
                                std::vector<std::string>* strings) {
  rows.clear();
  if (!fields) return FALSE;
  pugi::xml_document doc;
  if (!doc.load_buffer(answer.data(), answer.size())) return FALSE;
  std::vector<std::pair<int, std::string>> columns;
  int width = 0;
  // Either mark ends the table: a zero nColumn or an empty name.
  for (const ViewFieldDef* f = fields; f->nColumn && f->szName[0]; ++f) {
    const std::string name(f->szName, strnlen(f->szName, sizeof f->szName));
    columns.emplace_back(f->nIndex, name);
    // A row is as wide as the highest index needs: indexes 0 and 4 give five values, with 1 to 3
    // left empty.
    if (f->nIndex + 1 > width) width = f->nIndex + 1;
    // Names are appended; what the list already holds stays.
    if (strings) strings->push_back(name);
  }
  for (const pugi::xpath_node& node : doc.select_nodes("//Row")) {
    auto row = std::make_unique<CTradeViewRow>();
    row->m_values.resize(static_cast<std::size_t>(width));
    for (const auto& [index, name] : columns)
      if (index >= 0)
        row->m_values[static_cast<std::size_t>(index)] =
            node.node().attribute(name.c_str()).as_string();
    rows.push_back(std::move(row));
  }
  return TRUE;
}

int CTradeViewParser::ParseOT(const std::string& text) {
  if (text == "G") return NX_OT_DAY_TRADE;
  // Digits only, so a sign, a blank or a letter other than the "G" above means cash and does not
  // reach atoi.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return NX_OT_CASH;
  const int ot = COrderUtil::ConvertJTP_OT_ForActRep(std::atoi(text.c_str()));
  return ot == NX_OT_MARGIN_BUY || ot == NX_OT_SHORT_SELL || ot == NX_OT_DAY_TRADE ? ot
                                                                                   : NX_OT_CASH;
}

int CTradeViewParser::ParseBS(const std::string& text) {
  if (text == "B") return NX_SIDE_BUY;
  if (text == "S") return NX_SIDE_SELL;
  return NX_SIDE_NONE;
}

std::string CTradeViewParser::GetVexaID(const std::string& code, int tradeType) {
  if (code.empty()) return std::string();
  if (tradeType == kHKPageTradeType) return COrderUtil::ToQuoteSymbol(code, DEAL_HK);
  return COrderUtil::ToQuoteSymbol(code, CDealMgr::IsStockTT(tradeType) ? DEAL_STOCK : DEAL_FUTURE);
}

BOOL CTradeViewParser::ParseCreateDT(const std::string& text, int* pDate, int* pTime) {
  *pDate = *pTime = 0;
  // The digits in order: eight of the date, then six of the time.
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() < 8) return FALSE;
  const int date = std::atoi(digits.substr(0, 8).c_str());
  // A result of 0 marks the eight digits as no valid date; the outputs are then still 0.
  if (COrderUtil::ConvertTime(date, 0) == 0) return FALSE;
  *pDate = date;
  // "20240105 093015" has 14 digits and gives 93015; with fewer than 14 the time stays 0.
  if (digits.size() >= 14) *pTime = std::atoi(digits.substr(8, 6).c_str());
  return TRUE;
}
