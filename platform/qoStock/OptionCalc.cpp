#include "qoStock/OptionCalc.h"

#include <cctype>
#include <chrono>

namespace {

const IOptionPricer* g_pricer = nullptr;

bool CivilDate(int yyyymmdd, std::chrono::year_month_day& out) {
  if (yyyymmdd <= 0) return false;
  out = std::chrono::year_month_day{std::chrono::year{yyyymmdd / 10000},
                                    std::chrono::month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                                    std::chrono::day{static_cast<unsigned>(yyyymmdd % 100)}};
  return out.ok();
}

}  // namespace

void SetOptionPricer(const IOptionPricer* pricer) { g_pricer = pricer; }

const IOptionPricer* GetOptionPricer() { return g_pricer; }

namespace optcalc {

bool ExpiryDateOfContract(const std::string& id, int tradingDate, int& expiry) {
  using namespace std::chrono;
  year_month_day today;
  if (!CivilDate(tradingDate, today)) return false;
  const size_t dot = id.find('.');
  const std::string code = id.substr(0, dot);
  // Letters, the strike's digits, the month letter and the year digit.
  size_t i = 0;
  while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i]))) ++i;
  const size_t digits = i;
  while (i < code.size() && std::isdigit(static_cast<unsigned char>(code[i]))) ++i;
  if (digits == 0 || i == digits || code.size() != i + 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
  const char digit = code[i + 1];
  if (letter < 'A' || letter > 'X' || !std::isdigit(static_cast<unsigned char>(digit)))
    return false;
  const unsigned monthNo = static_cast<unsigned>((letter - 'A') % 12 + 1);
  // The year ending in the digit within five years of the trading date.
  const int now = static_cast<int>(today.year());
  int y = now - 5;
  while ((y % 10 + 10) % 10 != digit - '0') ++y;
  const year_month_weekday third{year{y} / month{monthNo} / Wednesday[3]};
  const year_month_day day{sys_days{third}};
  expiry = static_cast<int>(day.year()) * 10000 + static_cast<int>(unsigned(day.month())) * 100 +
           static_cast<int>(unsigned(day.day()));
  return true;
}

bool YearsToExpiry(int tradingDate, int expiry, double& years) {
  std::chrono::year_month_day from, to;
  if (!CivilDate(tradingDate, from) || !CivilDate(expiry, to)) return false;
  const auto days = (std::chrono::sys_days{to} - std::chrono::sys_days{from}).count();
  years = (static_cast<double>(days) + 0.5) / 365.0;
  return true;
}

}  // namespace optcalc
