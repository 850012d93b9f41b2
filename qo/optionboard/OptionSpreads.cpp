/*
 * Turns an option series and its leg quotes into the rows, figures and header of a vertical spread
 * grid, and lays out the strip of choices that goes with it. BuildRows pairs contracts a fixed
 * number of strikes apart and gives each row empty cells; CellTexts works out the texts for one
 * pair, and MarkChanges compares new cells with the old ones. Missing numbers travel through the
 * arithmetic as empty optionals and end up as kMissingText. The functions keep no state between
 * calls, and the cell order in CellTexts must agree with the column tables.
 */
#include "qo/optionboard/OptionSpreads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <strings.h>

#include "qo/optionboard/OptionSeries.h"

namespace optspread {

namespace {

using Number = std::optional<double>;

// A price or volume text as a number; none for "--", an empty text or one that reads as none.
Number ReadNumber(const std::string& text) {
  if (text.empty() || text == kMissingText) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Only a leading number is needed, so "12.5x" reads as 12.5, while infinity and NaN, which
  // strtod accepts, count as none.
  if (end == text.c_str() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A strike is none unless above 0: a zero strike makes no spread.
Number ReadStrike(const std::string& text) {
  const Number v = ReadNumber(text);
  return v && *v > 0 ? v : std::nullopt;
}

std::string Format(Number v) {
  if (!v) return kMissingText;
  // No "-0.00" for a figure that rounds to nothing.
  const double shown = std::fabs(*v) < 0.005 ? 0.0 : *v;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", shown);
  return buffer;
}

std::string TextOrMissing(const std::string& text) {
  return text.empty() ? std::string(kMissingText) : text;
}

// If either side is missing the result is missing, so one absent quote blanks every figure built
// on it and no other.
Number Sub(Number a, Number b) { return a && b ? Number(*a - *b) : std::nullopt; }
Number Add(Number a, Number b) { return a && b ? Number(*a + *b) : std::nullopt; }

struct ColumnTitle {
  int title;
  int factor;
};
// The index here is the index in CellTexts and kSignedColumn. Title 43416, at index 5, is the one
// the grid treats as its trade column.
constexpr ColumnTitle kColumns[kCellCount] = {
    {43411, 6}, {43412, 6}, {43413, 7}, {43414, 7}, {43415, 5}, {43416, 5},
    {43418, 5}, {43419, 5}, {43420, 5}, {43420, 5}, {43422, 5}, {43419, 5},
};
constexpr int kBoughtGroupTitle = 43417;
constexpr int kSoldGroupTitle = 43421;
constexpr int kCentred = 1;  // DT_CENTER

// The columns whose figure turns the negative colour.
constexpr bool kSignedColumn[kCellCount] = {true, true, true, false, true, true,
                                            false, false, false, false, false, false};

// The strip's measures in units of the wide character, and its fixed pixels.
constexpr int kStripUnits = 24;
// The combo's gap and width, 2 + 50. The 24 units above are four buttons of 4, three gaps, one
// more before the title, and the title's 4; LayoutStrip ends at the band's right edge only while
// these sums agree.
constexpr int kStripPixels = 52;
constexpr int kRadioUnits = 4;
// A radio button's box beside its four characters: without it the texts are cut.
constexpr int kRadioBox = 18;
constexpr int kTitleUnits = 4;
constexpr int kComboGap = 2;
constexpr int kComboWidth = 50;

}  // namespace

// The reverse of ChoicesOfType. Both fall back to the first entry of kSpreadTypes when nothing
// matches.
int TypeOfChoices(bool calls, bool buyFirst) {
  for (const SpreadType& t : kSpreadTypes)
    if (t.calls == calls && t.buyFirst == buyFirst) return t.type;
  return kSpreadTypes[0].type;
}

const SpreadType& ChoicesOfType(int type) {
  for (const SpreadType& t : kSpreadTypes)
    if (t.type == type) return t;
  return kSpreadTypes[0];
}

std::vector<SpreadRow> BuildRows(const OptionSeries& series, int type, int gap) {
  std::vector<SpreadRow> rows;
  const std::vector<OptionContract*>& list = ChoicesOfType(type).calls ? series.calls : series.puts;
  const int count = std::min(series.RowCount(), static_cast<int>(list.size()));
  // A gap of 0 would pair a contract with itself, and a negative one would index before the list.
  if (gap < 1) return rows;
  // With five contracts and a gap of 2 the pairs are 0-2, 1-3 and 2-4.
  for (int i = 0; i + gap < count; ++i) {
    const OptionContract* a = list[static_cast<size_t>(i)];
    const OptionContract* b = list[static_cast<size_t>(i + gap)];
    // Stops at the first hole instead of skipping it, so a row's id stays equal to its position in
    // the result.
    if (!a || !b) break;
    SpreadRow row;
    row.id = i;
    // The grid relies on this order: it reads the ids at 0 and 1 and takes an order only from a
    // row with all four entries.
    row.legs = {a->symbolId, b->symbolId, a->attr.strike, b->attr.strike};
    // Cells exist from the start because the grid's SetCell ignores a column the row does not
    // have.
    row.cells.assign(kCellCount, SpreadCell());
    rows.push_back(std::move(row));
  }
  return rows;
}

std::array<std::string, kCellCount> CellTexts(int type, const LegQuote& first,
                                              const LegQuote& second) {
  const SpreadType& t = ChoicesOfType(type);
  const LegQuote& bought = t.buyFirst ? first : second;
  const LegQuote& sold = t.buyFirst ? second : first;
  const Number k1 = ReadStrike(first.strike), k2 = ReadStrike(second.strike);
  // Positive only when the second leg has the higher strike, which the profit and loss below take
  // for granted.
  const Number width = Sub(k2, k1);
  // What the spread costs as a credit: the sold leg's bid less the bought leg's ask.
  const Number net = Sub(ReadNumber(sold.bid), ReadNumber(bought.ask));
  // Paying for the spread (a bull call, a bear put) risks the debit; taking a credit risks the
  // strikes' distance less the credit.
  const bool debit = t.calls == t.buyFirst;
  // Buying the 100 call at 3.00 and selling the 105 call at 1.00 gives net -2 and width 5: loss
  // -2.00, profit 5 - 2 = 3.00. Selling the 100 at 3.00 and buying the 105 at 1.00 gives net 2:
  // loss 2 - 5 = -3.00, profit 2.00.
  const Number loss = debit ? net : Sub(net, width);
  const Number profit = debit ? Add(width, net) : net;
  const Number strike = t.calls ? k1 : k2;
  // Net is negative for a debit, so subtracting it raises the break-even: 100 - (-2) = 102 for the
  // bought call spread above. For puts the count starts from the second strike.
  const Number breakEven = t.buyFirst ? Sub(strike, net) : Add(strike, net);
  // The value of closing the spread: the bought leg goes at its bid and the sold leg is bought
  // back at its ask.
  const Number sell = Sub(ReadNumber(bought.bid), ReadNumber(sold.ask));

  std::array<std::string, kCellCount> cells;
  cells[0] = Format(loss);
  cells[1] = Format(profit);
  // Read back from the rounded texts so that the ratio agrees with the figures on show, 3.00 /
  // 2.00 = 1.50, and a loss shown as 0.00 gives no ratio instead of a huge one.
  const Number shownLoss = ReadNumber(cells[0]), shownProfit = ReadNumber(cells[1]);
  cells[2] = shownLoss && shownProfit && *shownLoss != 0
                 ? Format(*shownProfit / std::fabs(*shownLoss))
                 : std::string(kMissingText);
  cells[3] = Format(breakEven);
  cells[4] = Format(sell);
  cells[5] = Format(net);
  // A valid price keeps its own text and decimals instead of going through Format.
  cells[6] = ReadNumber(bought.ask) ? bought.ask : std::string(kMissingText);
  cells[7] = TextOrMissing(bought.askVolume);
  cells[8] = (t.buyFirst ? k1 : k2) ? TextOrMissing(bought.strike) : std::string(kMissingText);
  cells[9] = (t.buyFirst ? k2 : k1) ? TextOrMissing(sold.strike) : std::string(kMissingText);
  cells[10] = ReadNumber(sold.bid) ? sold.bid : std::string(kMissingText);
  cells[11] = TextOrMissing(sold.bidVolume);
  return cells;
}

int FigureTextSlot(int column, const std::string& text) {
  if (column < 0 || column >= kCellCount || !kSignedColumn[column]) return kSlotPlain;
  const Number v = ReadNumber(text);
  return v && *v < 0 ? kSlotNegative : kSlotPlain;
}

bool PriceCellOfFirstLeg(int type, int column) {
  const bool buyFirst = ChoicesOfType(type).buyFirst;
  // Any column other than the bought ask is answered as the sold leg's.
  return column == kBoughtAskColumn ? buyFirst : !buyFirst;
}

int LimitBackSlot(int price, int limitUp, int limitDown, bool swapped) {
  // Tested first so that an absent price of 0 does not match a limit that is also 0. A result of 0
  // means no limit colour.
  if (price <= 0) return 0;
  if (price == limitUp) return swapped ? kSlotLimitDownBack : kSlotLimitUpBack;
  if (price == limitDown) return swapped ? kSlotLimitUpBack : kSlotLimitDownBack;
  return 0;
}

void MarkChanges(const std::vector<SpreadCell>& old, std::vector<SpreadCell>& fresh, bool mark,
                 int now) {
  for (size_t i = 0; i < fresh.size(); ++i) {
    SpreadCell& cell = fresh[i];
    cell.changed = false;
    cell.changeTime = 0;
    // Cells without a predecessor stay unmarked, so newly added columns do not all light up.
    if (!mark || i >= old.size()) continue;
    if (strcasecmp(old[i].text.c_str(), cell.text.c_str()) != 0) {
      cell.changed = true;
      // Dated one step ahead: a change at 10 is stamped 11, and MarkExpired ends it at 12.
      cell.changeTime = now + 1;
    } else {
      // An unchanged text inherits its mark and time, so a refresh neither cuts a running mark
      // short nor restarts it.
      cell.changed = old[i].changed;
      cell.changeTime = old[i].changeTime;
    }
  }
}

bool MarkExpired(const SpreadCell& cell, int now) {
  return cell.changed && now - cell.changeTime >= 1;
}

std::vector<SpreadColumnDef> ColumnDefs() {
  std::vector<SpreadColumnDef> defs;
  for (const ColumnTitle& c : kColumns) {
    SpreadColumnDef d;
    d.titleID = c.title;
    d.widthFactor = c.factor;
    defs.push_back(d);
  }
  return defs;
}

// The groups run from left to right over columns 6 to 11, as the grid's layout needs, and stay on
// the upper line by default. The combo's height feeds the grid's header height.
std::vector<SpreadColumnDef> HeaderGroups(CWnd* pCombo, int comboHeight) {
  SpreadColumnDef bought;
  bought.titleID = kBoughtGroupTitle;
  bought.align = kCentred;
  bought.columns = {6, 7};
  SpreadColumnDef combo;
  combo.kind = SpreadColumnDef::kWindow;
  combo.window = pCombo;
  combo.minWidth = kComboGroupMinWidth;
  combo.height = comboHeight;
  combo.columns = {8, 9};
  SpreadColumnDef sold;
  sold.titleID = kSoldGroupTitle;
  sold.align = kCentred;
  sold.columns = {10, 11};
  return {bought, combo, sold};
}

int FittedWidth(int widthFactor, int wideChar, int titleWidth) {
  // Room for the title plus 0.8 of a wide character, cut to whole pixels: a title of 70 with a
  // character of 12 needs 79, which beats factor 5 (60) but not factor 7 (84).
  const int least = static_cast<int>(titleWidth + 0.8 * wideChar);
  return std::max(widthFactor * wideChar, least);
}

// Returns a position counted from kMinGap, not the gap itself. A missing, fractional or
// out-of-range value selects the first entry.
int GapIndexOfStored(const std::string& stored) {
  const Number v = ReadNumber(stored);
  if (!v) return 0;
  for (int gap = kMinGap; gap <= kMaxGap; ++gap)
    if (*v == gap) return gap - kMinGap;
  return 0;
}

StripLayout LayoutStrip(const CRect& band, int unit) {
  StripLayout out;
  // With a unit of 10 and a right edge at 1000 the start is 1000 - 240 - 52 - 72 = 636; the
  // buttons end at 898, the title takes 908-948 and the combo 950-1000. In a narrower band the
  // strip starts at the left edge and runs past the right.
  out.start = std::max(static_cast<int>(band.left),
                       static_cast<int>(band.right) - kStripUnits * unit - kStripPixels -
                           static_cast<int>(std::size(out.radios)) * kRadioBox);
  int x = out.start;
  for (CRect& r : out.radios) {
    r = CRect(x, band.top, x + kRadioUnits * unit + kRadioBox, band.bottom);
    x = r.right + unit;
  }
  // One unit after the last button's gap.
  const int titleLeft = out.radios[3].right + unit;
  out.title = CRect(titleLeft, band.top, titleLeft + kTitleUnits * unit, band.bottom);
  out.combo = CRect(out.title.right + kComboGap, band.top,
                    out.title.right + kComboGap + kComboWidth, band.bottom);
  return out;
}

}  // namespace optspread
