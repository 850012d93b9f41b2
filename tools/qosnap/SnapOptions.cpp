/*
 * Turns the words of a command line into a SnapOptions, checking the values on the way.
 * ParseSnapOptions walks the words once and stops at the first one it can't use, with the reason
 * in *error; fields set before that keep their new values. Whole numbers share one bounded digit
 * parser, and times and dates have their own checks around it. LastTradingDay stands apart and
 * works from the clock alone.
 */
#include "SnapOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// A whole number in [lo, hi] made of digits only.
bool ParseBounded(const std::string& text, long lo, long hi, long& value) {
  // Nine digits at most, so the value fits even a 32-bit long and strtol can't overflow.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::strtol(text.c_str(), nullptr, 10);
  return value >= lo && value <= hi;
}

// mktime rolls an impossible day over into a real one, so a date is valid only if it comes back
// unchanged. 20230231 splits into 2023, 2 and 31, comes back as 3 March and is refused.
bool ValidDate(long yyyymmdd) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(yyyymmdd / 10000) - 1900;
  tm.tm_mon = static_cast<int>(yyyymmdd / 100 % 100) - 1;
  tm.tm_mday = static_cast<int>(yyyymmdd % 100);
  // Noon leaves room for a daylight-saving shift of an hour, which at midnight could move the day.
  tm.tm_hour = 12;
  const std::tm asked = tm;
  if (std::mktime(&tm) == -1) return false;
  return tm.tm_year == asked.tm_year && tm.tm_mon == asked.tm_mon && tm.tm_mday == asked.tm_mday;
}

}  // namespace

const char* SnapUsage() {
  return "usage: qosnap --out DIR [--page NAME|FILE] [--time HH:MM[:SS]] [--seconds N]\n"
         "              [--date YYYYMMDD] [--speed N] [--size WxH] [--command ID]...\n"
         "              [--type TEXT] [--tray] [--frame-command ID]... [--keep]\n";
}

// The hour may have one digit, but minutes and seconds need two: "9:05" gives "090500", while
// "9:5" and "09:05:" give an empty string.
std::string ParseSessionTime(const std::string& text) {
  const size_t first = text.find(':');
  if (first == std::string::npos) return {};
  const size_t second = text.find(':', first + 1);
  long h = 0, m = 0, s = 0;
  const std::string hh = text.substr(0, first);
  const std::string mm =
      text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  const std::string ss = second == std::string::npos ? "0" : text.substr(second + 1);
  if (hh.size() > 2 || mm.size() != 2 || (second != std::string::npos && ss.size() != 2)) return {};
  if (!ParseBounded(hh, 0, 23, h) || !ParseBounded(mm, 0, 59, m) || !ParseBounded(ss, 0, 59, s))
    return {};
  char buffer[8];
  std::snprintf(buffer, sizeof(buffer), "%02ld%02ld%02ld", h, m, s);
  return buffer;
}

int LastTradingDay() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Saturday goes back one day, Sunday two.
  const int back = tm.tm_wday == 6 ? 1 : tm.tm_wday == 0 ? 2 : 0;
  // The day may drop to zero or below here; mktime carries it into the month before. On Sunday 1
  // March, 1 - 2 = -1 becomes 27 February, or the 28th in a leap year.
  tm.tm_mday -= back;
  tm.tm_hour = 12;
  std::mktime(&tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

bool ParseSnapOptions(int argc, char** argv, SnapOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--keep") {
      options.keep = true;
      continue;
    }
    if (word == "--tray") {
      options.tray = true;
      continue;
    }
    // A word needs both an entry here and a branch below: listed without a branch, it would
    // swallow its value and do nothing.
    static const char* const kValued[] = {"--out",  "--page",         "--time", "--seconds",
                                          "--date", "--speed",        "--size", "--command",
                                          "--type", "--frame-command"};
    if (std::find(std::begin(kValued), std::end(kValued), word) == std::end(kValued))
      return fail("unknown option " + word);
    if (i + 1 >= argc) return fail(word + " needs a value");
    const std::string value = argv[++i];
    long n = 0;
    if (word == "--out") {
      options.out = value;
    } else if (word == "--page") {
      if (value.empty()) return fail("--page needs a page name or file");
      options.page = value;
    } else if (word == "--time") {
      options.time = ParseSessionTime(value);
      if (options.time.empty()) return fail("--time wants HH:MM or HH:MM:SS, not " + value);
    } else if (word == "--seconds") {
      if (!ParseBounded(value, 0, 3600, n)) return fail("--seconds wants 0 to 3600");
      options.seconds = static_cast<int>(n);
    } else if (word == "--date") {
      if (!ParseBounded(value, 19700101, 20991231, n) || !ValidDate(n))
        return fail("--date wants a day as YYYYMMDD, not " + value);
      options.date = static_cast<int>(n);
    } else if (word == "--speed") {
      char* end = nullptr;
      const double speed = std::strtod(value.c_str(), &end);
      // An empty value also leaves *end at zero, so it is tested by itself. The negated range
      // refuses NaN too, for which both comparisons are false.
      if (value.empty() || *end || !(speed > 0 && speed <= 100000))
        return fail("--speed wants a number above 0");
      options.speed = speed;
    } else if (word == "--type") {
      if (value.empty() || value.size() > 32) return fail("--type wants 1 to 32 characters");
      for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
          return fail("--type wants printable ASCII");
      options.type = value;
    } else if (word == "--command") {
      if (!ParseBounded(value, 1, 65535, n)) return fail("--command wants a command id");
      // Repeats add up here, in the order given; for an option that holds one value the last one
      // wins.
      options.commands.push_back(static_cast<unsigned>(n));
    } else if (word == "--frame-command") {
      if (!ParseBounded(value, 1, 65535, n)) return fail("--frame-command wants a command id");
      options.frameCommands.push_back(static_cast<unsigned>(n));
    } else if (word == "--size") {
      const size_t x = value.find('x');
      long w = 0, h = 0;
      // 1280x800 splits at the first x into 1280 and 800; a second x would stay in the height and
      // fail the digit check.
      if (x == std::string::npos || !ParseBounded(value.substr(0, x), 320, 8192, w) ||
          !ParseBounded(value.substr(x + 1), 240, 8192, h))
        return fail("--size wants WIDTHxHEIGHT (at least 320x240)");
      options.width = static_cast<int>(w);
      options.height = static_cast<int>(h);
    }
  }
  if (options.out.empty()) return fail("--out is required");
  return true;
}
