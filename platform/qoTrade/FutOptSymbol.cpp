/*
 * Keeps futures and option contracts by product and finds them by symbol, by strike and month, or
 * by closeness to a price. Ids are parsed into records, and the product that receives a record
 * owns it; its groups, contract lists and month series hold plain pointers to it. Lookups hand out
 * the same pointers, or null when nothing matches, so a result lasts only as long as its product.
 * For options, a group and its series share one index, and each insertion must keep the two in
 * step. Strikes are stored as text but compared as numbers.
 */
#include "qoTrade/FutOptSymbol.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "win/Types.h"

namespace {

double FoStrikeValue(const std::string& text) { return std::atof(text.c_str()); }

// Comparing numbers lets "100" match "100.0"; the small tolerance absorbs rounding.
bool FoSameStrike(const std::string& a, double b) { return std::fabs(FoStrikeValue(a) - b) < 1e-6; }

std::string FoUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// "txo18000a5" becomes "TXO18000A5.TF". An id that already has a dot keeps its own ending, and an
// empty one stays empty.
std::string FoQuoteForm(const std::string& symbol) {
  std::string id = FoUpper(symbol);
  if (!id.empty() && id.find('.') == std::string::npos) id += ".TF";
  return id;
}

}  // namespace

CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(double strike, int call) const {
  for (CSymbolInfoFutOpt* e : m_entries)
    if (e && (e->m_nCall != 0) == (call != 0) && FoSameStrike(e->m_strStrike, strike)) return e;
  return nullptr;
}

CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(const std::string& strike, int call) const {
  return GetOptSymbolInfo(FoStrikeValue(strike), call);
}

CSymbolInfoFutOpt* CStrikeMonth::AddContract(std::unique_ptr<CSymbolInfoFutOpt> record) {
  // Taken before the move empties the owner. It stays good when the vector grows, because only the
  // owning pointers move and not the record.
  CSymbolInfoFutOpt* r = record.get();
  m_records.push_back(std::move(record));
  if (!r->IsOption()) {
    m_contracts.push_back(r);
    // All futures of a product share one group, made with the first of them.
    if (m_groups.empty()) m_groups.emplace_back();
    m_groups.front().push_back(r);
    return r;
  }
  // The series of the month, made in month order.
  const int key = r->m_nYear * 100 + r->m_nMonth;
  // March 2025 has the key 202503, below 202512 and 202601, so comparing keys follows the calendar
  // across years.
  std::size_t at = 0;
  while (at < m_series.size() && m_series[at]->m_nYear * 100 + m_series[at]->m_nMonth < key) ++at;
  if (at == m_series.size() || m_series[at]->m_nYear * 100 + m_series[at]->m_nMonth != key) {
    auto list = std::make_unique<COptSymbolList>();
    list->m_nYear = r->m_nYear;
    list->m_nMonth = r->m_nMonth;
    m_series.insert(m_series.begin() + static_cast<std::ptrdiff_t>(at), std::move(list));
    // Inserted at the same place as the series above; without this the groups behind it would
    // belong to the wrong months.
    m_groups.insert(m_groups.begin() + static_cast<std::ptrdiff_t>(at),
                    std::vector<CSymbolInfoFutOpt*>{});
  }
  m_groups[at].push_back(r);
  // Ascending strikes, the call before the put of its strike.
  auto& entries = m_series[at]->m_entries;
  const double strike = FoStrikeValue(r->m_strStrike);
  // A new put at 18000 passes the call at 18000 and stops before the next strike, while a new call
  // stops ahead of the put. A duplicate is not replaced: the new record lands in front of the old
  // one.
  auto before = [&](const CSymbolInfoFutOpt* e) {
    const double k = FoStrikeValue(e->m_strStrike);
    return k < strike || (k == strike && e->m_nCall && !r->m_nCall);
  };
  auto pos = entries.begin();
  while (pos != entries.end() && (!*pos || before(*pos))) ++pos;
  entries.insert(pos, r);
  return r;
}

std::vector<CSymbolInfoFutOpt*> COptSymbolList::GetNearestStrikeList(double price) const {
  const CSymbolInfoFutOpt* best = nullptr;
  double bestGap = 0;
  for (const CSymbolInfoFutOpt* e : m_entries) {
    if (!e || e->m_strSymbol.empty()) continue;
    const double gap = std::fabs(FoStrikeValue(e->m_strStrike) - price);
    // The strict comparison keeps the first of two equal gaps: at 18050, between 18000 and 18100,
    // the lower strike wins.
    if (!best || gap < bestGap) {
      best = e;
      bestGap = gap;
    }
  }
  std::vector<CSymbolInfoFutOpt*> list;
  if (!best) return list;
  // The entries run by ascending strike, the call first.
  for (CSymbolInfoFutOpt* e : m_entries)
    if (e && !e->m_strSymbol.empty() &&
        FoSameStrike(e->m_strStrike, FoStrikeValue(best->m_strStrike)))
      list.push_back(e);
  std::stable_sort(list.begin(), list.end(),
                   [](const CSymbolInfoFutOpt* a, const CSymbolInfoFutOpt* b) {
                     return a->m_nCall > b->m_nCall;
                   });
  return list;
}

std::vector<CSymbolInfoFutOpt*> CStrikeMonth::GetNearestStrikeList(double price) const {
  // The series run in month order, so this answers from the earliest month that has a contract
  // with a symbol, even if a later month has a closer strike.
  for (const auto& series : m_series) {
    std::vector<CSymbolInfoFutOpt*> list = series->GetNearestStrikeList(price);
    if (!list.empty()) return list;
  }
  return {};
}

COptSymbolList* CStrikeMonth::GetStrikeListOnMonth(int year, int month) const {
  for (const auto& list : m_series)
    if (list->m_nYear == year && list->m_nMonth == month) return list.get();
  return nullptr;
}

CSymbolInfoFutOpt* CStrikeMonth::GetOptSymbolInfo(double strike, int year, int month,
                                                  int call) const {
  const COptSymbolList* list = GetStrikeListOnMonth(year, month);
  return list ? list->GetOptSymbolInfo(strike, call) : nullptr;
}

CSymbolInfoFutOpt* CStrikeMonth::GetOptSymbolInfo(const std::string& strike, int year, int month,
                                                  int call) const {
  return GetOptSymbolInfo(FoStrikeValue(strike), year, month, call);
}

CSymbolInfoFutOpt* CStrikeMonth::GetFirstContract() const {
  for (const auto& group : m_groups)
    for (CSymbolInfoFutOpt* r : group)
      if (r) return r;
  return nullptr;
}

CStrikeMonth* CFutOptSymbolArray::Add(std::unique_ptr<CStrikeMonth> product) {
  m_products.push_back(std::move(product));
  return m_products.back().get();
}

CStrikeMonth* CFutOptSymbolArray::LookupFromTargetID(const std::string& id) const {
  const std::string key = FoUpper(id);
  for (const auto& p : m_products)
    if (FoUpper(p->m_strTargetID) == key) return p.get();
  return nullptr;
}

CStrikeMonth* CFutOptSymbolArray::GetStrikeMonth(const CSymbolInfoFutOpt* record) const {
  if (!record) return nullptr;
  for (const auto& p : m_products)
    for (const auto& r : p->Records())
      if (r.get() == record) return p.get();
  return nullptr;
}

CSymbolInfoFutOpt* CFutOptSymbolArray::GetFutOptSymbolInfo(const std::string& symbol) const {
  const std::string id = FoQuoteForm(symbol);
  if (id.empty()) return nullptr;
  for (const auto& p : m_products)
    for (const auto& r : p->Records())
      if (FoUpper(r->m_strSymbol) == id) return r.get();
  return nullptr;
}

bool ParseOptionSymbol(const std::string& id, std::string& product, std::string& strike, int& year,
                       int& month, int& call) {
  const std::string s = FoUpper(id);
  const std::size_t dot = s.find('.');
  const std::string code = s.substr(0, dot);
  std::size_t i = 0;
  while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i]))) ++i;
  std::size_t j = i;
  while (j < code.size() && std::isdigit(static_cast<unsigned char>(code[j]))) ++j;
  // product letters, strike digits, one month letter, one year digit
  if (i == 0 || j == i || j + 2 != code.size()) return false;
  const char letter = code[j];
  const char digit = code[j + 1];
  if (letter < 'A' || letter > 'X' || !std::isdigit(static_cast<unsigned char>(digit)))
    return false;
  product = code.substr(0, i);
  strike = code.substr(i, j - i);
  call = letter <= 'L' ? 1 : 0;
  // A to L are the calls of January to December and M to X the puts: "C" is a March call, "O" a
  // March put.
  month = (letter - (call ? 'A' : 'M')) + 1;
  // The year digit within the decade around today: a series never lies years behind.
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const int thisYear = t.tm_year + 1900;
  // The result lies between four years back and five ahead, ten years in all, so each digit fits
  // exactly one. In 2028 the digit 2 first gives 2022 and becomes 2032; in 2021 the digit 9 first
  // gives 2029 and becomes 2019.
  year = thisYear / 10 * 10 + (digit - '0');
  if (year > thisYear + 5) year -= 10;
  if (year < thisYear - 4) year += 10;
  return true;
}

CSymbolInfoFutOpt* CFutOptSymbolArray::AddOption(const std::string& id, const std::string& name) {
  auto record = std::make_unique<CSymbolInfoFutOpt>();
  std::string product;
  if (!ParseOptionSymbol(id, product, record->m_strStrike, record->m_nYear, record->m_nMonth,
                         record->m_nCall))
    return nullptr;
  record->m_strSymbol = FoUpper(id);
  record->m_strName = name;
  record->m_nKind = FUTOPT_KIND_OPTION;
  CStrikeMonth* p = nullptr;
  // A product without a series, such as those AddFutures makes, is passed over even if its code is
  // the same, so options never join a futures product.
  for (const auto& made : m_products)
    if (made->m_strProdID == product && !made->m_series.empty()) p = made.get();
  if (!p) {
    auto made = std::make_unique<CStrikeMonth>();
    made->m_strProdID = product;
    // "TXO" gives the target code "TX" and the target id "TXO00.TF".
    made->m_strTargetCode = product.substr(0, 2);
    made->m_strTargetID = product + "00.TF";
    // The index options' point value.
    made->m_nMultiplier = 50;
    p = Add(std::move(made));
  }
  return p->AddContract(std::move(record));
}

CSymbolInfoFutOpt* CFutOptSymbolArray::AddFutures(const std::string& symbol,
                                                  const std::string& name) {
  const std::string id = FoUpper(symbol);
  const std::size_t dot = id.find('.');
  // Requires the prefix "FI", a dot, and at least one character between them.
  if (id.rfind("FI", 0) != 0 || dot == std::string::npos || dot <= 2) return nullptr;
  // Each call makes a product of its own, also for a symbol added before; a lookup by symbol then
  // finds the earlier one.
  auto product = std::make_unique<CStrikeMonth>();
  const std::string code = id.substr(2, dot - 2);
  product->m_strProdID = code;
  product->m_strTargetCode = code.substr(0, 2);
  product->m_strTargetID = id;
  product->m_nMultiplier = code.rfind("MTX", 0) == 0 ? 50 : 200;
  auto record = std::make_unique<CSymbolInfoFutOpt>();
  record->m_strSymbol = id;
  record->m_strName = name;
  record->m_nKind = FUTOPT_KIND_FUTURES;
  // "FITXN00": the same contract with its night session.
  if (code.size() > 2 && code[code.size() - 3] == 'N') record->m_strQualifier = "N";
  CSymbolInfoFutOpt* r = product->AddContract(std::move(record));
  // The record keeps its address when its product is moved in, so the pointer returned is still
  // good.
  Add(std::move(product));
  return r;
}
