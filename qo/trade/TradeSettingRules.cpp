#include "qo/trade/TradeSettingRules.h"

#include <cctype>
#include <climits>

std::vector<TradeKindRow> OfferedTradeKinds(const std::vector<TradeKindRow>& table,
                                            unsigned support) {
  std::vector<TradeKindRow> rows;
  for (const TradeKindRow& row : table)
    if (support & row.supportBit) rows.push_back(row);
  return rows;
}

const std::vector<TradeKindRow>& RtbsKindTable() {
  static const std::vector<TradeKindRow> table = {
      {0, 62658, 0x01}, {1, 62652, 0x02}, {6, 62653, 0x02}, {2, 62654, 0x04}, {4, 62656, 0x10}};
  return table;
}

const std::vector<TradeKindRow>& BarKindTable() {
  static const std::vector<TradeKindRow> table = {
      {0, 62658, 0x01}, {1, 62652, 0x02}, {6, 62653, 0x02}, {2, 62654, 0x04}, {3, 62655, 0x08}};
  return table;
}

const std::vector<TradeKindRow>& AfterTradeCategoryTable() {
  static const std::vector<TradeKindRow> table = {
      {0, 62658, 0x01}, {1, 62659, 0x02}, {4, 62656, 0x10}};
  return table;
}

int ResolveAfterTradeFlags(int stored, int brokerDefaults) {
  int d = 0;
  if ((stored & 0x800) && (brokerDefaults & 0x04)) d = 2;
  if ((stored & 0x800) && (brokerDefaults & 0x01)) d |= 0x100;
  return d > 0 ? d : stored;
}

int MnemonicPageIndex(const bool present[8], int k) {
  if (k < 0 || k > 6 || !present[k]) return -1;
  int count = 0;
  for (int i = 0; i <= k; ++i)
    if (present[i]) ++count;
  return count - 1;
}

int LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;  // saturates
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool ParseWholeNumber(const std::string& text, int* pValue) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  size_t i = b;
  if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == e) return false;
  for (size_t j = i; j < e; ++j)
    if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
  if (pValue) *pValue = LeadingNumber(text.substr(b, e - b));
  return true;
}

bool IsValidSplitSize(const std::string& text, int* pValue) {
  int value = 0;
  if (!ParseWholeNumber(text, &value) || value < 1 || value > 499) return false;
  if (pValue) *pValue = value;
  return true;
}

bool IsValidOddSplitSize(const std::string& text, int* pValue) {
  if (text.empty()) return false;
  const int value = LeadingNumber(text);
  if (value < 0 || value > 1000) return false;
  if (pValue) *pValue = value;
  return true;
}

std::string LayoutProductNames(const std::vector<std::string>& names, int nWidth,
                               const std::function<int(const std::string&)>& measure) {
  std::string text;
  int left = nWidth;
  bool first = true;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    const std::string item = name + " ";
    const int width = measure(item);
    if (first) {
      text = item;
      left = nWidth - width;
      first = false;
    } else if (width <= left) {
      text += item;
      left -= width;
    } else {
      text += "\r\n" + item;
      left = nWidth - width;
    }
  }
  return text;
}

bool IsNewProductInput(const std::string& editText, const std::string& resolvedId) {
  return editText.substr(0, editText.find(' ')) != resolvedId.substr(0, resolvedId.find('.'));
}
