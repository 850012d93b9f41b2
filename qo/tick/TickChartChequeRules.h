#pragma once
// The money-market deal feed's rules without a window: the page's deal filter and its text,
// the correction and cancellation tables, the per-minute rate series, the rate range, the
// sessions with the morning session widened by half-hours as deals arrive, and the rate texts
// of the term pages.
//
// Deal records are the trade records of the deal symbol; their fields: 47 time, 48 rate, 51
// volume, 220 serial, 221 class (1-5), 222 sub-class (1-2), 223 term, 224 record kind (1
// correction, 2 cancellation, else an ordinary deal).

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/Types.h"

namespace chequerate {

constexpr int kKindCorrection = 1;
constexpr int kKindCancellation = 2;
constexpr int kClassCount = 5;
constexpr int kSubClassCount = 2;

// What the chart asks of its page for every deal.
class IChequeDealFilter {
 public:
  virtual ~IChequeDealFilter() = default;
  virtual BOOL IsTermShown(int nTerm) const = 0;
  // 1 shown, 0 hidden, -1 outside the classes.
  virtual int GetClassFlag(int nIndex) const = 0;
  virtual int GetSubClassFlag(int nIndex) const = 0;
};

// The page's filter: classes, sub-classes and the term range (-1: no bound).
struct CChequeDealFilter : IChequeDealFilter {
  BOOL classFlags[kClassCount] = {TRUE, TRUE, TRUE, TRUE, TRUE};
  BOOL subClassFlags[kSubClassCount] = {TRUE, TRUE};
  int termMin = 1;
  int termMax = 30;

  BOOL IsTermShown(int nTerm) const override;
  int GetClassFlag(int nIndex) const override;
  int GetSubClassFlag(int nIndex) const override;
  void Reset();
  // "terms-classes-sub-classes", each a list of numbers split by ","; the second and third
  // number of the first part are the term bounds. FALSE (nothing changed) unless the text has
  // exactly three non-empty parts.
  BOOL Parse(const std::string& text);
};

// The string ids a filter pane complains with: a first part that is empty or holds more than
// digits and commas, an empty second part, an empty third part.
struct FilterComplaints {
  unsigned terms;
  unsigned second;
  unsigned third;
};
// Both filter panels name the part that is wrong: the terms, the classes, the sub-classes.
inline constexpr FilterComplaints kFilterComplaints{60311, 60309, 60310};

// 0 when the three parts pass, else the pane's complaint for the first that fails.
unsigned CheckFilterParts(const FilterComplaints& ids, const std::string& terms,
                          const std::string& classes, const std::string& subClasses);

// What a filter form offers (term range, classes 1-5, sub-classes 1-2) and how its choices read
// as the three parts.
struct FilterFormSpec {
  const char* firstText;   // the filter the form starts on, three parts joined with "-"
  const char* firstNumber; // the first number of part 1, which is no bound
  // The third part ends with a number of its own (the list's linked rule): kept as it came.
  BOOL tailNumber;
  BOOL tradeDate;  // the form shows the trade date
  FilterComplaints complaints;
};
inline constexpr FilterFormSpec kRatePageForm{"0,1,30-1,2,3,4,5-1,2", "0", FALSE, FALSE,
                                              kFilterComplaints};
inline constexpr FilterFormSpec kTSModuleForm{"10,1,180-1,2,3,4,5-1,2,1", "10", TRUE, TRUE,
                                              kFilterComplaints};

// The form's choices; the bounds as typed (empty: none).
struct FilterFormChoice {
  std::string termMin;
  std::string termMax;
  BOOL classes[kClassCount] = {};
  BOOL subClasses[kSubClassCount] = {};
  std::string tail = "1";
};
// The choices a filter text shows; FALSE (out unchanged) unless it has three non-empty parts.
BOOL ChoiceFromText(const FilterFormSpec& spec, const std::string& text, FilterFormChoice* pOut);
// The three parts of the choices. No class or no sub-class checked gives an empty part, which
// the check refuses.
void PartsFromChoice(const FilterFormSpec& spec, const FilterFormChoice& choice,
                     std::string (&parts)[3]);

// A record field reader: (record index, field) -> value.
using DealReader = std::function<int(int, int)>;

// Corrections by serial (the last correction record of a serial wins) and cancelled serials.
struct CorrectionTables {
  std::unordered_map<int, int> corrected;
  std::set<int> cancelled;
  void Load(const DealReader& read, int nCount);
  BOOL FindCorrection(int nSerial, int* pIndex) const;
};

// Whether record i passes the feed's own tests (serial, cancellation, kind) and, with a filter,
// the page's class, sub-class and term.
BOOL IsDealIncluded(const DealReader& read, int nCount, int i, const CorrectionTables& tables,
                    const IChequeDealFilter* pFilter);

// The per-minute series; the five per-bucket containers have the same length.
struct MinuteSeries {
  std::vector<int> firstDeal;
  std::vector<UINT> times;
  std::vector<UINT> volumes;
  std::vector<UINT> rates;
  std::vector<double> totals;
  double totalVolume = 0;
  int firstRate = 0;
  int highRate = 0;
  int lowRate = 0;
  int Count() const { return static_cast<int>(firstDeal.size()); }
  void Clear();
};

// The included deals by minute: volume-weighted average rates, a correction's rate and volume
// at the corrected deal's minute. include decides record i (the page filter, the pane).
void BuildMinuteSeries(const DealReader& read, int nCount, const CorrectionTables& tables,
                       const std::function<BOOL(int)>& include, MinuteSeries* pOut);

// The highest and lowest minute rate and their middle; valid when both are non-zero.
struct RateRange {
  int high = 0;
  int low = 0;
  int mid = INT_MIN;
  BOOL valid = FALSE;
};
RateRange ScanRateRange(const DealReader& read, int nCount, const CorrectionTables& tables,
                        const std::function<BOOL(int)>& include);

// Sessions from up to four HHMMhhmm numbers: the first ends at 12:00 at the latest, only the
// last carries the tail minutes. trueFirstEnd gets the first session's own end (HHMM).
struct RateSessions {
  std::vector<UINT> starts;
  std::vector<UINT> ends;
  int trueFirstEnd = 0;
  int tailMinutes = 0;
};
RateSessions BuildRateSessions(const int* pTradeTimes, int nTimes, int nTailMinutes);
// A first session that truly ends after 12:00 grows by half-hours while the last minute of the
// series has reached its end, never beyond its true end plus the tail.
void ExtendMorningSession(RateSessions* pSessions, int nLastMinute);

// A deal rate, a change of it or the day's first, high or low rate goes to the symbol's price
// text multiplied by this: a rate of 16500 with six decimals reads 1.6500, a change of 5 0.0005.
inline constexpr int kRateToPrice = 100;

// Rates with four decimals of value x 100 / 10^decimals; "--" for a negative value or INT_MIN.
std::string FormatRateValue(int nValue, int nDecimals);
// The same for a change (fields 78, 79): negatives shown, positives with "+", "--" for INT_MIN.
std::string FormatRateChange(int nValue, int nDecimals);
// A scale label of the term pages: three decimals of value / 10^(decimals - 2).
std::string FormatRateLabel(int nValue, int nDecimals);
// A text rewritten as "%.4f" of its number.
std::string AsFourDecimals(const std::string& text);

// A quote date (seconds) as the local "%Y/%m/%d"; callers test for a missing date first.
std::string LocalDateText(int nValue);
// The colour and background slots of a rate label that reads as the up limit (347, 31) or
// the down limit (348, 33); FALSE, slots untouched, when it is neither ("--" or empty never).
BOOL LimitLabelSlots(const std::string& text, const std::string& upLimit,
                     const std::string& downLimit, int* pSlot, int* pBack);
// The next inspector row: the caption's string, the value and its colour slot.
void AddInspectorRow(std::string (*pRows)[4], int* pCount, unsigned nCaption,
                     const std::string& value, int nSlot);

}  // namespace chequerate
