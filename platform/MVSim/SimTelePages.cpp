/*
 * Serves the page groups and builds each page's text from the seed, the symbol and a revision,
 * storing nothing between calls. TelePageText redraws the whole page, but LineRevision seeds each
 * table line with the revision that last touched it, so neighbouring revisions differ in one table
 * line at most. TelePageChange finds that line by the same cycle of kTableRows, so the two
 * formulas must stay in step.
 */
#include "MVSim/SimTelePages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

// Lines of the page: a title, a rule, the column heads, the table, a rule and a footer.
constexpr int kTableFirstRow = 3;
// Three rows above the table, these 18 and two below make the 23 of kTelePageRows; a change here
// has to keep that sum.
constexpr int kTableRows = 18;
constexpr int kTableStartMinutes = 9 * 60 + 30;
constexpr int kTableStepMinutes = 15;

struct SubGroup {
  const char* parent;
  TeleGroup group;
  int firstCode;  // the page codes it lists: firstCode <= code < lastCode
  int lastCode;
};

const TeleGroup kTopGroups[] = {
    {"TP01", "港股電傳報價", true},
    {"TP02", "港股公告", false},
};
const SubGroup kSubGroups[] = {
    {"TP01", {"TP0101", "主板 0001-1999", false}, 1, 2000},
    {"TP01", {"TP0102", "主板 2000-9999", false}, 2000, 10000},
};

// "0700" gives 700. A code that does not start with a number gives 0, which HasTelePage refuses.
int CodeNumber(const SimSymbol& symbol) { return std::atoi(symbol.code.c_str()); }

std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
  // One byte more than the columns, for the end mark. Longer text is cut at 80 and shorter text
  // padded to 80, so the fixed offsets of TelePageChange hold.
  char buffer[kTelePageColumns + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::string line(buffer);
  line.resize(kTelePageColumns, ' ');
  return line;
}

// The revision that last wrote a table line (0: the page as first served).
int LineRevision(int line, int revision) {
  const int first = line + 1;
  if (revision < first) return 0;
  return first + kTableRows * ((revision - first) / kTableRows);
}

std::string TableLine(uint64_t seed, const SimSymbol& symbol, int line, int revision) {
  CSimRandom random(HashCombine(HashCombine(seed, HashText(symbol.id)),
                                static_cast<uint64_t>(line) * 1000003u +
                                    static_cast<uint64_t>(LineRevision(line, revision))));
  const double last = symbol.base * (1.0 + 0.02 * random.Signed());
  const double step = symbol.base * 0.001;
  const int lots = random.Range(1, 400);
  const long long shares = static_cast<long long>(lots) * symbol.lotSize;
  const int minutes = kTableStartMinutes + line * kTableStepMinutes;
  return Line("  %02d:%02d   %10.3f %10.3f %10.3f %12lld %14.0f", minutes / 60, minutes % 60,
              last - step, last + step, last, shares, static_cast<double>(shares) * last);
}

}  // namespace

std::vector<TeleGroup> TeleSubGroups(const std::string& parentId) {
  std::vector<TeleGroup> out;
  if (parentId.empty()) return {std::begin(kTopGroups), std::end(kTopGroups)};
  for (const SubGroup& sub : kSubGroups)
    if (parentId == sub.parent) out.push_back(sub.group);
  return out;
}

// The code ranges are half open, so 2000.HK is listed under TP0102 and not under TP0101. Only
// sub-groups are compared, so the top-level id TP01 lists no pages.
std::vector<const SimSymbol*> TeleGroupPages(const CSymbolMaster& master, const std::string& id) {
  std::vector<const SimSymbol*> out;
  for (const SubGroup& sub : kSubGroups) {
    if (id != sub.group.id) continue;
    for (const SimSymbol& s : master.Symbols())
      if (HasTelePage(s) && CodeNumber(s) >= sub.firstCode && CodeNumber(s) < sub.lastCode)
        out.push_back(&s);
  }
  return out;
}

bool HasTelePage(const SimSymbol& symbol) {
  return symbol.exchange == kExchHK && symbol.type == kTypeOverseas &&
         symbol.subType == kSubHKStock && CodeNumber(symbol) > 0;
}

std::string TelePageAttr() {
  return "PAGE=" + std::to_string(kTelePageNumber) + ";COLS=" + std::to_string(kTelePageColumns) +
         ";ROWS=" + std::to_string(kTelePageRows) + ";SIZE=" + std::to_string(kTelePageSize) +
         ";TEXT=1";
}

std::string TelePageText(uint64_t seed, const SimSymbol& symbol, int revision) {
  std::string page;
  page.reserve(kTelePageSize);
  const std::string rule(kTelePageColumns, '-');
  page += Line(" %-10s %-40.40s TELE PAGE %04d", symbol.id.c_str(), symbol.englishName.c_str(),
               CodeNumber(symbol));
  page += rule;
  page += Line("  TIME            BID        ASK       LAST       SHARES       TURNOVER");
  for (int line = 0; line < kTableRows; ++line) page += TableLine(seed, symbol, line, revision);
  page += rule;
  page += Line(" LOT %d  DECIMALS %d  END OF PAGE %s", symbol.lotSize, symbol.decimals,
               symbol.id.c_str());
  return page;
}

std::pair<int, int> TelePageChange(int revision) {
  const int line = (revision - 1) % kTableRows;
  return {(kTableFirstRow + line) * kTelePageColumns, kTelePageColumns};
}

}  // namespace mvsim
