#include "tsRuvo/TradeSrvConvert.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<ITradeSrvObjectAccess*> g_objectAccess{nullptr};

// The C library's reading: blanks, sign, digits; an empty or non-numeric text reads 0.
// Values are held far inside the 64-bit range so that sums and differences of answer values
// cannot overflow.
long long NumOf(const std::string& text) {
  constexpr long long kLimit = 1LL << 60;
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  return n > kLimit ? kLimit : (n < -kLimit ? -kLimit : n);
}

std::string Dec(long long n) { return std::to_string(n); }

bool IsFinalState(long long state) {
  return state >= 90 && state != 97 && state != 98 && state != 99;
}

// A floating value read the way the C library reads a decimal fraction; hexadecimal, exponents
// and "inf" count for nothing.
double FractionOf(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

bool EqualsNoCase(const std::string& text, const char* word) {
  if (text.size() != std::strlen(word)) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

int NormalizeAction(std::string& action, const int* known, std::size_t count) {
  if (!action.empty()) {
    const long long n = NumOf(action);
    for (std::size_t i = 0; i < count; ++i)
      if (n == known[i]) return 1;
  }
  action = "99";
  return 0;
}

}  // namespace

void SetTradeSrvObjectAccess(ITradeSrvObjectAccess* access) { g_objectAccess.store(access); }

int GetLotSize(const char* symbol, int* found) {
  ITradeSrvObjectAccess* access = g_objectAccess.load();
  return access ? access->GetLotSize(symbol, found) : 1000;
}

std::string GetConnectorName() {
  ITradeSrvObjectAccess* access = g_objectAccess.load();
  return access ? access->GetName() : std::string();
}

std::string SideToCode(const std::string& side) {
  static const char* const kSides[] = {"B", "S", "MB", "MS", "OB", "OS"};
  for (int i = 0; i < 6; ++i)
    if (side == kSides[i]) return Dec(i + 1);
  return {};
}

std::string CodeToSide(const std::string& code) {
  static const char* const kSides[] = {"B", "S", "MB", "MS", "OB", "OS"};
  const long long n = NumOf(code);
  return n >= 1 && n <= 6 ? kSides[n - 1] : std::string();
}

std::string ConditionToCode(const std::string& condition) {
  if (condition.empty()) return "99";
  switch (condition[0]) {
    case 'R':
      return "0";
    case 'F':
      return "1";
    case 'I':
      return "2";
    default:
      return "99";
  }
}

std::string CodeToCondition(const std::string& code) {
  switch (NumOf(code)) {
    case 0:
      return "R";
    case 1:
      return "F";
    case 2:
      return "I";
    default:
      return {};
  }
}

std::string CodeToMarketLetter(const std::string& code) {
  switch (NumOf(code)) {
    case 0:
      return "S";
    case 1:
      return "F";
    default:
      return {};
  }
}

std::string ClassifyState(const std::string& state, const std::string& flag) {
  if (!state.empty() && state[0] >= 'A' && state[0] <= 'Z') return "0";
  static const int kFlagged[] = {0, 5, 10, 30, 40, 45, 50, 55, 60, 70, 90, 97, 98, 99};
  const long long n = NumOf(state);
  for (int s : kFlagged)
    if (n == s) return flag == "Y" ? "2" : "0";
  return n > 90 ? "1" : "0";
}

std::string StateOutsideSetFlag(const std::string& state) {
  static const int kInside[] = {0, 10, 15, 20, 25, 30, 50};
  const long long n = NumOf(state);
  for (int s : kInside)
    if (n == s) return "0";
  return "1";
}

int NormalizeDetailAction(std::string& action) {
  static const int kKnown[] = {0, 1, 3, 4, 5, 6, 9, 11, 31, 39, 41, 49, 61, 69};
  return NormalizeAction(action, kKnown, sizeof(kKnown) / sizeof(kKnown[0]));
}

int NormalizeIDetailAction(std::string& action) {
  static const int kKnown[] = {0, 10, 20, 30, 50};
  return NormalizeAction(action, kKnown, sizeof(kKnown) / sizeof(kKnown[0]));
}

int YesFlagsToBits(const std::string& a, const std::string& b, const std::string& c) {
  return (EqualsNoCase(a, "Y") ? 1 : 0) + (EqualsNoCase(b, "Y") ? 2 : 0) +
         (EqualsNoCase(c, "Y") ? 4 : 0);
}

std::string DifferenceText(const std::string& a, const std::string& b) {
  return Dec(NumOf(a) - NumOf(b));
}

std::string SumMinusText(const std::string& a, const std::string& b, const std::string& c) {
  return Dec(NumOf(a) + NumOf(b) - NumOf(c));
}

std::string RemainingByState(const std::string& v, const std::string& w, const std::string& x,
                             const std::string& state) {
  const long long s = NumOf(state);
  if (IsFinalState(s)) return "0";
  return Dec(NumOf(v) - (s < 30 ? NumOf(w) : NumOf(x)));
}

std::string RemainingByStateSimple(const std::string& v, const std::string& w,
                                   const std::string& state) {
  if (IsFinalState(NumOf(state))) return "0";
  return Dec(NumOf(v) - NumOf(w));
}

std::string ProductText(const std::string& a, const std::string& b) {
  char text[64];
  const double product = FractionOf(a) * FractionOf(b);
  const int n = std::snprintf(text, sizeof(text), "%.2f", product);
  // A product too large for the field reads as nothing rather than a cut number.
  if (n < 0 || n >= static_cast<int>(sizeof(text))) return {};
  return text;
}

std::string SplitLotQuantity(const std::string& q1, const std::string& q2, const std::string& q3,
                             const std::string& q4, const std::string& q5, const std::string& q6,
                             const std::string& symbol, BOOL oddLot) {
  const long long first = NumOf(q1) + NumOf(q2) - NumOf(q3);
  const long long second = NumOf(q4) + NumOf(q5) - NumOf(q6);
  int found = 0;
  const long long lot = GetLotSize(symbol.c_str(), &found);
  if (found && lot != 0) {
    const long long total = first + second;
    // The largest multiple not above the total: the odd part is never negative.
    const long long step = lot < 0 ? -lot : lot;
    long long round = (total / step) * step;
    if (round > total) round -= step;
    return Dec(oddLot ? total - round : round);
  }
  return Dec(oddLot ? second : first);
}

int SplitDateTime(const std::string& text, std::string& date, std::string& time) {
  const std::string cut = text.size() == 18 ? text.substr(0, 15) : text;
  if (cut.size() != 15 || cut.find(' ') != 8) return 0;
  date = cut.substr(0, 8);
  time = cut.substr(9);
  return 1;
}

int SplitDateTimeMs(const std::string& text, std::string& date, std::string& time) {
  const std::string full = text.size() == 15 ? text + "000" : text;
  if (full.size() != 18 || full.find(' ') != 8) return 0;
  date = full.substr(0, 8);
  time = full.substr(9, 6) + "." + full.substr(15);
  return 1;
}
