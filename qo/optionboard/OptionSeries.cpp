#include "qo/optionboard/OptionSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "qoStock/StockKey.h"

namespace {

template <size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

int Decimals(const std::string& text) {
  const size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

// The text as a whole number of 10^-scale units, digit by digit (no rounding of binary
// fractions: "0.3" at scale 1 is 3).
long long ScaledValue(const std::string& text, int scale) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  int taken = 0;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && taken < scale; ++i, ++taken)
      value = value * 10 + (text[i] - '0');
  for (; taken < scale; ++taken) value *= 10;
  return negative ? -value : value;
}

std::string YearMonthKey(const OptionContract* c) {
  return std::to_string(c->attr.year) + c->attr.month;
}

}  // namespace

double OptionContract::StrikeValue() const {
  if (attr.strike[0] == '\0') return optionseries::kMissing;
  char* end = nullptr;
  const double value = std::strtod(attr.strike, &end);
  return end == attr.strike ? optionseries::kMissing : value;
}

namespace optionseries {

bool ParseContractAttr(const std::string& text, OptionContractAttr& out) {
  out = OptionContractAttr{};
  std::string v1, v2, v3, v4, v5, v6;
  if (!CStockKey::ParseExtAttr(text, "V1", v1) || !CStockKey::ParseExtAttr(text, "V2", v2) ||
      !CStockKey::ParseExtAttr(text, "V3", v3) || !CStockKey::ParseExtAttr(text, "V4", v4))
    return false;
  CStockKey::ParseExtAttr(text, "V5", v5);
  CStockKey::ParseExtAttr(text, "V6", v6);
  out.year = std::atoi(v1.c_str());
  CopyCut(out.month, v2);
  CopyCut(out.strike, v3);
  CopyCut(out.week, !v5.empty() && !v6.empty() ? v5 + v6 : std::string("W6"));
  out.isCall = strcasecmp(v4.c_str(), "C") == 0;
  return true;
}

int CompareStrikes(const std::string& a, const std::string& b, bool ascending) {
  const int scale = std::max(Decimals(a), Decimals(b));
  const long long x = ScaledValue(a, scale);
  const long long y = ScaledValue(b, scale);
  if (!ascending) return x > y ? -1 : 1;
  return x < y ? -1 : (x > y ? 1 : 0);
}

void BuildGroups(const std::vector<std::pair<std::string, std::string>>& contracts,
                 OptionMonthGroups& months, OptionStrikeGroups& strikes) {
  for (size_t i = 0; i < contracts.size(); ++i) {
    OptionContractAttr attr;
    if (!ParseContractAttr(contracts[i].second, attr)) continue;
    auto contract = std::make_unique<OptionContract>();
    contract->index = static_cast<int>(i);
    CopyCut(contract->symbolId, contracts[i].first);
    contract->attr = attr;

    const std::string label = std::to_string(attr.year) + "/" + attr.month;
    const std::string key = label + attr.week;
    auto month = std::find_if(months.begin(), months.end(), [&](const auto& g) {
      return strcasecmp(g->Key().c_str(), key.c_str()) >= 0;
    });
    if (month == months.end() || strcasecmp((*month)->Key().c_str(), key.c_str()) != 0) {
      auto group = std::make_unique<OptionMonthGroup>();
      group->label = label.substr(0, 10);
      group->week = attr.week;
      month = months.insert(month, std::move(group));
    }
    auto strike = std::find_if(strikes.begin(), strikes.end(), [&](const auto& g) {
      return g->strike == attr.strike || CompareStrikes(g->strike, attr.strike, true) > 0;
    });
    if (strike == strikes.end() || (*strike)->strike != attr.strike) {
      auto group = std::make_unique<OptionStrikeGroup>();
      group->strike = attr.strike;
      strike = strikes.insert(strike, std::move(group));
    }
    OptionContract* c = contract.get();
    (attr.isCall ? (*month)->calls : (*month)->puts).push_back(c);
    (attr.isCall ? (*strike)->calls : (*strike)->puts).push_back(c);
    (*month)->owned.push_back(std::move(contract));
  }
}

int DefaultMonthIndex(const OptionMonthGroups& months) {
  for (size_t i = 0; i < months.size(); ++i)
    if (months[i]->IsMonthly()) return static_cast<int>(i);
  return months.empty() ? -1 : 0;
}

int FindActiveItem(const std::string& activeItem, int seriesType, const OptionMonthGroups& months,
                   const OptionStrikeGroups& strikes) {
  const size_t comma = activeItem.find(',');
  if (comma == std::string::npos || std::atoi(activeItem.substr(0, comma).c_str()) != seriesType)
    return -1;
  const std::string label = activeItem.substr(comma + 1);
  if (seriesType == 1) {
    for (size_t i = 0; i < months.size(); ++i)
      if (strcasecmp(months[i]->ComboText().c_str(), label.c_str()) == 0)
        return static_cast<int>(i);
  } else {
    for (size_t i = 0; i < strikes.size(); ++i)
      if (strikes[i]->strike == label) return static_cast<int>(i);
  }
  return -1;
}

std::string FormatActiveItem(int seriesType, const std::string& comboText) {
  return std::to_string(seriesType) + "," + comboText;
}

int ParseScrollPos(const std::string& scrollPosInfo, const std::string& activeItem) {
  if (activeItem.empty() || scrollPosInfo.compare(0, activeItem.size(), activeItem) != 0 ||
      scrollPosInfo.size() < activeItem.size() + 2)
    return -1;
  const char* digits = scrollPosInfo.c_str() + activeItem.size() + 1;
  char* end = nullptr;
  const long row = std::strtol(digits, &end, 10);
  return end == digits || row < 0 ? -1 : static_cast<int>(row);
}

namespace {

// Adds a placeholder on the other side for every key one side holds alone.
template <typename KeyOf>
void PairSides(std::vector<OptionContract*>& calls, std::vector<OptionContract*>& puts,
               OptionMonthGroup& owner, KeyOf keyOf) {
  auto complete = [&](const std::vector<OptionContract*>& from, std::vector<OptionContract*>& to,
                      bool toCall) {
    for (const OptionContract* c : from) {
      const std::string key = keyOf(c);
      if (std::any_of(to.begin(), to.end(),
                      [&](const OptionContract* o) { return keyOf(o) == key; }))
        continue;
      auto placeholder = std::make_unique<OptionContract>();
      placeholder->attr = c->attr;
      placeholder->attr.isCall = toCall;
      to.push_back(placeholder.get());
      owner.owned.push_back(std::move(placeholder));
    }
  };
  complete(calls, puts, false);
  complete(puts, calls, true);
}

void RenumberGroupRows(std::vector<OptionContract*>& calls, std::vector<OptionContract*>& puts) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (!calls[i]->IsPlaceholder()) calls[i]->index = static_cast<int>(i);
  for (size_t i = 0; i < puts.size(); ++i)
    if (!puts[i]->IsPlaceholder()) puts[i]->index = static_cast<int>(i);
}

}  // namespace

// Pairs by key even when the sides are as long: a call alone at one strike and a put alone at
// another would otherwise share a row.
void PairMissingContracts(OptionMonthGroup& group) {
  const size_t before = group.owned.size();
  PairSides(group.calls, group.puts, group,
            [](const OptionContract* c) { return std::string(c->attr.strike); });
  if (group.owned.size() != before) group.sorted = false;
}

void PairMissingContracts(OptionStrikeGroup& group, OptionMonthGroup& placeholderOwner) {
  const size_t before = placeholderOwner.owned.size();
  PairSides(group.calls, group.puts, placeholderOwner,
            [](const OptionContract* c) { return YearMonthKey(c) + c->attr.week; });
  if (placeholderOwner.owned.size() != before) group.sorted = false;
}

bool IsAscending(const OptionMonthGroup& group) {
  for (size_t i = 1; i < group.calls.size(); ++i)
    if (std::atoi(group.calls[i]->attr.strike) <= std::atoi(group.calls[i - 1]->attr.strike))
      return false;
  return true;
}

void SortMonthGroup(OptionMonthGroup& group, bool ascending) {
  if (!group.sorted || (group.calls.size() > 1 && IsAscending(group) != ascending)) {
    auto byStrike = [ascending](const OptionContract* a, const OptionContract* b) {
      return CompareStrikes(a->attr.strike, b->attr.strike, ascending) < 0;
    };
    std::stable_sort(group.calls.begin(), group.calls.end(), byStrike);
    std::stable_sort(group.puts.begin(), group.puts.end(), byStrike);
    group.sorted = true;
  }
  RenumberGroupRows(group.calls, group.puts);
}

void SortStrikeGroup(OptionStrikeGroup& group) {
  if (!group.sorted) {
    auto byMonth = [](const OptionContract* a, const OptionContract* b) {
      return YearMonthKey(a) < YearMonthKey(b);
    };
    std::stable_sort(group.calls.begin(), group.calls.end(), byMonth);
    std::stable_sort(group.puts.begin(), group.puts.end(), byMonth);
    group.sorted = true;
  }
  RenumberGroupRows(group.calls, group.puts);
}

int FindAtTheMoneyRow(const OptionSeries& series, double price) {
  if (price == kMissing || !std::isfinite(price)) return -1;
  int best = -1;
  double bestDistance = 0;
  for (size_t i = 0; i < series.calls.size(); ++i) {
    const double strike = series.calls[i]->StrikeValue();
    if (strike == kMissing) continue;
    const double distance = std::trunc(std::fabs(price - strike));
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

std::string NearestStrikeText(const std::vector<OptionContract*>& rows, int seriesType,
                              double price, bool skipEmpty) {
  if (price == kMissing || !std::isfinite(price)) return std::string();
  std::string best;
  long long bestDistance = -1;
  for (const OptionContract* row : rows) {
    if (!row || (skipEmpty && row->IsPlaceholder())) continue;
    const std::string text = RowLabel(*row, seriesType);
    char* end = nullptr;
    const double strike = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) continue;
    const long long distance = std::llabs(static_cast<long long>(price - strike));
    if (bestDistance < 0 || distance < bestDistance) {
      best = text;
      bestDistance = distance;
    }
  }
  return best;
}

int CentredFirstRow(int row, int visibleRows, int rowCount) {
  int first = row - visibleRows / 2;
  first = std::min(first, rowCount - visibleRows);
  return std::max(first, 0);
}

std::string RowLabel(const OptionContract& contract, int seriesType) {
  if (seriesType != 2) return contract.attr.strike;
  std::string label = std::to_string(contract.attr.year) + "/" + contract.attr.month;
  const std::string week = contract.attr.week;
  if (week != "W6") label += week;
  return label;
}

int NextPageFirstRow(int firstRow, int visibleRows, int rowCount) {
  const int next = firstRow + visibleRows;
  if (next >= rowCount) return 0;
  return std::max(0, std::min(next, rowCount - visibleRows));
}

}  // namespace optionseries
