#pragma once
// The option chain of one product as the option board groups it: the contracts (parsed from
// their extended attribute text), the month groups (series by month: rows are strikes) and the
// strike groups (series by strike: rows are months), the current series, and the row arithmetic
// the board pages and centres with. Plain data and pure functions: the board feeds them what
// the engine answered, so a test feeds them a table.
//
// Ownership: a month group owns its contracts (and the placeholders that pair a lone call or
// put); a strike group and the series only point at them, so they must not outlive the month
// groups.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The fields of a contract's attribute text ("V1=2026;V2=12;V3=22200;V4=C").
struct OptionContractAttr {
  int year = 0;
  char month[3] = {};
  char strike[9] = {};
  char week[5] = {};  // "W6" for a monthly series
  bool isCall = false;
};

struct OptionContract {
  static constexpr int kFieldSlots = 35;
  int index = -1;  // position in the contract list, then its row; -1 a placeholder
  char symbolId[20] = {};
  std::string underlyingId;
  OptionContractAttr attr;
  double values[kFieldSlots] = {};
  int states[kFieldSlots] = {};
  int flashes[kFieldSlots] = {};

  bool IsPlaceholder() const { return index < 0; }
  // The strike as a number; -2147483648.0 when it reads as none.
  double StrikeValue() const;
};

struct OptionMonthGroup {
  bool sorted = false;
  std::string label;  // "2026/12"
  int firstRow = 0;
  std::string week;
  std::vector<OptionContract*> calls;
  std::vector<OptionContract*> puts;
  std::vector<std::unique_ptr<OptionContract>> owned;

  bool IsMonthly() const { return week == "W6"; }
  // The label and the week code ("%s%s"): the key groups are ordered by.
  std::string Key() const { return label + week; }
  // The series selector's text: the label alone for a monthly series.
  std::string ComboText() const { return IsMonthly() ? label : Key(); }
};

struct OptionStrikeGroup {
  bool sorted = false;
  std::string strike;
  int firstRow = 0;
  std::vector<OptionContract*> calls;
  std::vector<OptionContract*> puts;
};

struct OptionSeries {
  std::string label;
  int firstRow = 0;
  std::vector<OptionContract*> calls;
  std::vector<OptionContract*> puts;
  int RowCount() const {
    return static_cast<int>(calls.size() > puts.size() ? calls.size() : puts.size());
  }
};

using OptionMonthGroups = std::vector<std::unique_ptr<OptionMonthGroup>>;
using OptionStrikeGroups = std::vector<std::unique_ptr<OptionStrikeGroup>>;

namespace optionseries {

inline constexpr double kMissing = -2147483648.0;

// The attribute text into its fields: FALSE when one of "V1" to "V4" is missing. Values longer
// than a field are cut to it.
bool ParseContractAttr(const std::string& text, OptionContractAttr& out);

// Strike order: negative when a comes first. Both texts are read at the larger number of
// decimals of the two; descending never calls two strikes equal.
int CompareStrikes(const std::string& a, const std::string& b, bool ascending);

// Appends the contracts (id and attribute text, in list order) to their month and strike
// groups, keeping both in order; a contract whose text lacks a field is left out.
void BuildGroups(const std::vector<std::pair<std::string, std::string>>& contracts,
                 OptionMonthGroups& months, OptionStrikeGroups& strikes);

// The first monthly group, or the first group when all are weekly; -1 without groups.
int DefaultMonthIndex(const OptionMonthGroups& months);

// The group an "ActiveItem" names ("type,label"), or -1 when it names none of the board's
// series type. Months compare without letter case, strikes exactly.
int FindActiveItem(const std::string& activeItem, int seriesType, const OptionMonthGroups& months,
                   const OptionStrikeGroups& strikes);
// "ActiveItem" of a group: "%d,%s" with the combo text.
std::string FormatActiveItem(int seriesType, const std::string& comboText);
// A row's label in the middle column, and its text as the trial-match notice compares it: the
// strike in a series by month; in a series by strike the month ("2026/12") followed by the week
// code of a weekly contract (not "W6").
std::string RowLabel(const OptionContract& contract, int seriesType);
// The first row "ScrollPosInfo" stores for the active item; -1 when it belongs to another one.
int ParseScrollPos(const std::string& scrollPosInfo, const std::string& activeItem);

// Completes the shorter side with placeholders so that row i holds the call and the put of the
// same strike (month group) or month (strike group). The month group owns the placeholders.
void PairMissingContracts(OptionMonthGroup& group);
void PairMissingContracts(OptionStrikeGroup& group, OptionMonthGroup& placeholderOwner);
// Sorts by strike (first use, or when the order changed) and renumbers the rows.
void SortMonthGroup(OptionMonthGroup& group, bool ascending);
// Sorts by year and month once, and renumbers the rows.
void SortStrikeGroup(OptionStrikeGroup& group);
// Whether every call strike is greater than the one before it.
bool IsAscending(const OptionMonthGroup& group);

// The row whose call strike is nearest the price (the distance truncated to a whole number;
// the first of equals); -1 without a price or rows.
int FindAtTheMoneyRow(const OptionSeries& series, double price);
// The text of the row nearest the price (the distance truncated to a whole number, the first of
// equals); rows without a contract are left out when skipEmpty; empty without a price or a row
// whose text reads as a number.
std::string NearestStrikeText(const std::vector<OptionContract*>& rows, int seriesType,
                              double price, bool skipEmpty);
// The trading states of the exchange's trial match ('4' and '5' of field 5).
inline bool IsTrialMatchState(int32_t status) { return status == 52 || status == 53; }
// The first row that centres a row: row - visible / 2, kept inside 0 .. rows - visible.
int CentredFirstRow(int row, int visibleRows, int rowCount);
// The first row after one automatic page: forward by a page, the last page clamped full, then
// back to the top.
int NextPageFirstRow(int firstRow, int visibleRows, int rowCount);

}  // namespace optionseries
