/*
 * Answers the option board's questions from one constant table of products and the symbol master,
 * and keeps no state of its own. A product's symbol is matched to its table row, which gives its
 * underlying, its related future and the code that picks its contracts out of the master. A
 * contract is read from its own id instead. The month functions stand apart and work on day
 * numbers.
 */
#include "MVSim/SimOptionSeries.h"

#include <cctype>
#include <cstdio>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

struct OptionProduct {
  const char* exchange;
  const char* group;
  const char* product;
  const char* name;
  const char* symbol;
  // Compared with the productCode of the master's options, so it must equal it exactly or the
  // product lists no contracts.
  const char* productCode;  // of its contracts
  const char* spot;
  const char* related;
};

constexpr OptionProduct kProducts[] = {
    // The market text is the exchange's name: the settings sheet offers only the exchanges the
    // login may use, by name.
    {"臺灣期貨交易所", "TXO", "TXO", "台指選擇權", "TXO00.TF", "TXO", "TSE.TW", "FITX*1.TF"},
    {"臺灣期貨交易所", "TXO", "TXO", "電子選擇權", "TEO00.TF", "TEO", "FITE00.TF", "FITE00.TF"},
};

const OptionProduct* ProductOf(const SimSymbol& symbol) {
  for (const OptionProduct& p : kProducts)
    if (symbol.id == p.symbol) return &p;
  return nullptr;
}

// "TXO22200L6.TF": the strike digits, the month letter (A-L calls, M-X puts) and the year's
// last digit. False for any other form.
bool ParseContractId(const std::string& id, int& year, int& month, bool& put) {
  // In "TXO22200L6.TF" the characters before the dot are '6' and 'L': a call of December 2026. The
  // strike digits go unchecked, and a false return leaves the three outputs untouched.
  const size_t dot = id.find('.');
  if (dot == std::string::npos || dot < 3) return false;
  const char yearDigit = id[dot - 1];
  const char letter = id[dot - 2];
  if (!std::isdigit(static_cast<unsigned char>(yearDigit))) return false;
  if (letter >= 'A' && letter <= 'L') {
    put = false;
    month = letter - 'A' + 1;
  } else if (letter >= 'M' && letter <= 'X') {
    put = true;
    month = letter - 'M' + 1;
  } else {
    return false;
  }
  year = 2020 + (yearDigit - '0');
  return true;
}

}  // namespace

int OptionExpiryDay(OptionMonth month) {
  const int first = DayFromYmd(month.year * 10000 + month.month * 100 + 1);
  constexpr int kWednesday = 3;
  // Adding 7 keeps the remainder from going negative. For a month starting on a Friday (5) it is
  // (3 - 5 + 7) % 7 = 5, so the first Wednesday is the 6th and the third the 20th.
  const int toWednesday = (kWednesday - Weekday(first) + 7) % 7;
  return first + toWednesday + 14;
}

OptionMonth NextOptionMonth(OptionMonth month) {
  return month.month == 12 ? OptionMonth{month.year + 1, 1} : OptionMonth{month.year, month.month + 1};
}

OptionMonth NearOptionMonth(int day) {
  const int ymd = YmdFromDay(day);
  const OptionMonth current{ymd / 10000, ymd / 100 % 100};
  return day <= OptionExpiryDay(current) ? current : NextOptionMonth(current);
}

std::string OptionSeriesInfoRows() {
  std::string out;
  for (const OptionProduct& p : kProducts) {
    out += std::string(p.exchange) + '\t' + p.group + '\t' + p.product + '\t' + p.name + '\t' +
           p.symbol + "\t0\n";
  }
  return out;
}

bool IsOptionProduct(const SimSymbol& symbol) { return ProductOf(symbol) != nullptr; }

std::string OptionProductSpot(const SimSymbol& symbol) {
  const OptionProduct* p = ProductOf(symbol);
  return p ? p->spot : "";
}

bool OptionProductRelation(const CSymbolMaster& master, const SimSymbol& symbol, int kind,
                           std::vector<const SimSymbol*>& out) {
  out.clear();
  const OptionProduct* p = ProductOf(symbol);
  if (!p) return false;
  if (kind == kRelationOptionUnderlying) {
    // A spot the master lacks still answers true, with an empty list. The pointers handed out
    // point to the master's own symbols.
    if (const SimSymbol* spot = master.Find(p->spot)) out.push_back(spot);
    return true;
  }
  if (kind != kRelationOptionContracts) return false;
  for (const SimSymbol& s : master.Symbols())
    if (s.type == kTypeOption && s.productCode == p->productCode) out.push_back(&s);
  return true;
}

std::vector<std::pair<int, std::string>> OptionExtAttrs(const SimSymbol& symbol) {
  std::vector<std::pair<int, std::string>> out;
  if (const OptionProduct* p = ProductOf(symbol)) {
    out.emplace_back(kExtAttrOptionRelated, std::string("V1=") + p->related);
    return out;
  }
  int year = 0, month = 0;
  bool put = false;
  if (symbol.type != kTypeOption || !ParseContractId(symbol.id, year, month, put)) return out;
  char text[96];
  // The strike comes from the symbol, not from the id: a 22200 call of December 2026 gives
  // "V1=2026;V2=12;V3=22200;V4=C".
  std::snprintf(text, sizeof text, "V1=%d;V2=%02d;V3=%.0f;V4=%c", year, month, symbol.strike,
                put ? 'P' : 'C');
  out.emplace_back(kExtAttrOptionContract, text);
  return out;
}

}  // namespace mvsim
