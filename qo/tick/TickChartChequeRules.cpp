/*
 * Turns raw deal records into a filtered series of rates by minute, and holds the rules around it:
 * filter texts, corrections, trading sessions and rate texts. Records come through a DealReader
 * callback, and state lives in the objects passed in. CorrectionTables must be loaded first,
 * because ChequeWalkDeals looks up each deal's replacement there; it feeds BuildMinuteSeries and,
 * through that, ScanRateRange. BuildRateSessions likewise comes before ExtendMorningSession, which
 * needs the true first end and the tail stored by it.
 */
#include "qo/tick/TickChartChequeRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "feed/Fields.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace chequerate {

namespace {

double ChequePow10(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The numbers of a part, empty pieces as 0.
std::vector<int> ChequeNumbers(const std::string& part) {
  std::vector<int> out;
  for (const std::string& piece : win::Split(part, ',')) out.push_back(std::atoi(piece.c_str()));
  return out;
}

// Per-bucket sums of one walk.
struct ChequeBucketSums {
  double rateVolume = 0;
  double volume = 0;
};

// One walk over the records with the series' tests; each included deal goes to deal(i, minute,
// rate, volume).
void ChequeWalkDeals(const DealReader& read, int nCount, const CorrectionTables& tables,
                     const std::function<BOOL(int)>& include,
                     const std::function<void(int, int, int, int)>& deal) {
  for (int i = 0; i < nCount; ++i) {
    // The test sees the record's own fields, so for a corrected deal the original's term and class
    // decide, not those of the correction.
    if (!include(i)) continue;
    const int serial = read(i, FIELD_DEAL_SERIAL);
    if (serial <= 0 || serial == INT_MIN) continue;
    // With a deal at record 5 and its one correction at record 40, record 5 is counted with its
    // own time but the volume and rate of record 40. Record 40 then finds itself in the table and
    // is skipped.
    int source = i;
    int corrected = -1;
    if (tables.FindCorrection(serial, &corrected)) {
      if (corrected == i || corrected == -1) continue;
      source = corrected;
    }
    const int time = read(i, FIELD_TIME);
    if (time == 0 || time == INT_MIN) continue;
    const int minute = time - time % 60;
    const int volume = read(source, FIELD_TICK_VOLUME);
    // Also keeps the divisor of the average in BuildMinuteSeries above zero.
    if (volume <= 0) continue;
    const int rate = read(source, FIELD_LAST_PRICE);
    if (rate <= 0) continue;
    deal(i, minute, rate, volume);
  }
}

}  // namespace

// ---- Filter ----

BOOL CChequeDealFilter::IsTermShown(int nTerm) const {
  return termMin <= nTerm && (termMax == -1 || nTerm <= termMax) ? TRUE : FALSE;
}

int CChequeDealFilter::GetClassFlag(int nIndex) const {
  return nIndex >= 0 && nIndex < kClassCount ? classFlags[nIndex] : -1;
}

int CChequeDealFilter::GetSubClassFlag(int nIndex) const {
  return nIndex >= 0 && nIndex < kSubClassCount ? subClassFlags[nIndex] : -1;
}

// With the flags cleared a filter lets no deal through: each deal needs both its class and its sub
// class switched on.
void CChequeDealFilter::Reset() {
  std::fill(std::begin(classFlags), std::end(classFlags), FALSE);
  std::fill(std::begin(subClassFlags), std::end(subClassFlags), FALSE);
  termMin = termMax = -1;
}

BOOL CChequeDealFilter::Parse(const std::string& text) {
  const std::vector<std::string> parts = win::Split(text, '-', win::SplitEmpty::Drop);
  // "0,10,90-1-1" gives terms 10 to 90, the first class and the first sub class; the leading
  // number of the terms is not used. The split drops empty parts, so a text with one of them empty
  // fails here, before Reset, and the filter stays as it was.
  if (parts.size() != 3) return FALSE;
  Reset();
  const std::vector<int> terms = ChequeNumbers(parts[0]);
  if (terms.size() > 1) termMin = terms[1];
  if (terms.size() > 2) termMax = terms[2];
  for (int n : ChequeNumbers(parts[1]))
    if (n >= 1 && n <= kClassCount) classFlags[n - 1] = TRUE;
  for (int n : ChequeNumbers(parts[2]))
    if (n >= 1 && n <= kSubClassCount) subClassFlags[n - 1] = TRUE;
  return TRUE;
}

unsigned CheckFilterParts(const FilterComplaints& ids, const std::string& terms,
                          const std::string& classes, const std::string& subClasses) {
  // Allowing just digits and commas also keeps out '-', on which Parse splits the whole text.
  if (terms.empty() || terms.find_first_not_of("0123456789,") != std::string::npos)
    return ids.terms;
  if (classes.empty()) return ids.second;
  if (subClasses.empty()) return ids.third;
  return 0;
}

BOOL ChoiceFromText(const FilterFormSpec& spec, const std::string& text, FilterFormChoice* pOut) {
  const std::vector<std::string> parts = win::Split(text, '-', win::SplitEmpty::Drop);
  if (parts.size() != 3) return FALSE;
  FilterFormChoice choice;
  const std::vector<std::string> terms = win::Split(parts[0], ',');
  if (terms.size() > 1) choice.termMin = win::Trim(terms[1]);
  if (terms.size() > 2) choice.termMax = win::Trim(terms[2]);
  for (int n : ChequeNumbers(parts[1]))
    if (n >= 1 && n <= kClassCount) choice.classes[n - 1] = TRUE;
  std::string subs = parts[2];
  // The last number of the third part is not a sub class and is taken off before the list is read:
  // "1,4,7" leaves "1,4" and a tail of "7", and a lone "7" leaves no sub class.
  if (spec.tailNumber) {
    const size_t comma = subs.rfind(',');
    choice.tail = comma == std::string::npos ? subs : subs.substr(comma + 1);
    subs = comma == std::string::npos ? std::string() : subs.substr(0, comma);
  }
  for (int n : ChequeNumbers(subs))
    if (n >= 1 && n <= kSubClassCount) choice.subClasses[n - 1] = TRUE;
  *pOut = choice;
  return TRUE;
}

void PartsFromChoice(const FilterFormSpec& spec, const FilterFormChoice& choice,
                     std::string (&parts)[3]) {
  const std::string low = win::Trim(choice.termMin);
  const std::string high = win::Trim(choice.termMax);
  // An empty upper bound leaves the range open.
  parts[0] = std::string(spec.firstNumber) + "," + low;
  if (!high.empty()) parts[0] += "," + high;
  auto checked = [](const BOOL* flags, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
      if (flags[i]) out += (out.empty() ? "" : ",") + std::to_string(i + 1);
    return out;
  };
  parts[1] = checked(choice.classes, kClassCount);
  parts[2] = checked(choice.subClasses, kSubClassCount);
  // Without a sub class the tail is left off too, so the part stays empty and CheckFilterParts can
  // still report it.
  if (spec.tailNumber && !parts[2].empty()) parts[2] += "," + choice.tail;
}

// ---- Corrections ----

void CorrectionTables::Load(const DealReader& read, int nCount) {
  // The tables hold record indexes, so they fit only the list they were read from; load them again
  // when it changes.
  corrected.clear();
  cancelled.clear();
  if (nCount > 0) corrected.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    const int kind = read(i, FIELD_DEAL_RECORD_KIND);
    const int serial = read(i, FIELD_DEAL_SERIAL);
    if (kind == kKindCorrection)
      corrected[serial] = i;
    else if (kind == kKindCancellation)
      cancelled.insert(serial);
  }
}

BOOL CorrectionTables::FindCorrection(int nSerial, int* pIndex) const {
  auto it = corrected.find(nSerial);
  if (it == corrected.end()) return FALSE;
  if (pIndex) *pIndex = it->second;
  return TRUE;
}

BOOL IsDealIncluded(const DealReader& read, int nCount, int i, const CorrectionTables& tables,
                    const IChequeDealFilter* pFilter) {
  if (i < 0 || i >= nCount) return FALSE;
  const int serial = read(i, FIELD_DEAL_SERIAL);
  if (serial <= 0 || serial == INT_MIN) return FALSE;
  if (tables.cancelled.count(serial)) return FALSE;
  if (read(i, FIELD_DEAL_RECORD_KIND) == kKindCancellation) return FALSE;
  if (!pFilter) return TRUE;
  // Record codes start at 1 and the flags at 0. A code of 0 becomes index -1, for which the flag
  // is -1, and the deal is left out.
  return pFilter->IsTermShown(read(i, FIELD_DEAL_TERM)) &&
                 pFilter->GetClassFlag(read(i, FIELD_DEAL_CLASS) - 1) == 1 &&
                 pFilter->GetSubClassFlag(read(i, FIELD_DEAL_SUB_CLASS) - 1) == 1
             ? TRUE
             : FALSE;
}

// ---- Series ----

void MinuteSeries::Clear() {
  firstDeal.clear();
  times.clear();
  volumes.clear();
  rates.clear();
  totals.clear();
  totalVolume = 0;
  firstRate = highRate = lowRate = 0;
}

void BuildMinuteSeries(const DealReader& read, int nCount, const CorrectionTables& tables,
                       const std::function<BOOL(int)>& include, MinuteSeries* pOut) {
  MinuteSeries& s = *pOut;
  s.Clear();
  std::vector<ChequeBucketSums> sums;
  ChequeWalkDeals(read, nCount, tables, include, [&](int i, int minute, int rate, int volume) {
    if (s.firstRate == 0) s.firstRate = rate;
    s.highRate = std::max(s.highRate, rate);
    s.lowRate = s.lowRate == 0 ? rate : std::min(s.lowRate, rate);
    s.totalVolume += volume;
    // The product is formed as the feed's 32-bit integer.
    const double product =
        static_cast<double>(static_cast<int32_t>(static_cast<int64_t>(rate) * volume));
    if (!s.times.empty() && s.times.back() == static_cast<UINT>(minute)) {
      ChequeBucketSums& b = sums.back();
      b.rateVolume += product;
      b.volume += volume;
      s.volumes.back() += static_cast<UINT>(volume);
      // The average is worked out again from the full sums, as averaging a rate already cut to an
      // integer would add up errors. Rates of 100 and 103 with equal volumes give 101.5, stored as
      // 101.
      s.rates.back() = static_cast<UINT>(std::trunc(b.rateVolume / b.volume));
      s.totals.back() = s.totalVolume;
      return;
    }
    s.firstDeal.push_back(i);
    s.times.push_back(static_cast<UINT>(minute));
    s.volumes.push_back(static_cast<UINT>(volume));
    s.rates.push_back(static_cast<UINT>(rate));
    s.totals.push_back(s.totalVolume);
    sums.push_back(ChequeBucketSums{product, static_cast<double>(volume)});
  });
}

RateRange ScanRateRange(const DealReader& read, int nCount, const CorrectionTables& tables,
                        const std::function<BOOL(int)>& include) {
  RateRange r;
  if (nCount <= 0) return r;
  MinuteSeries s;
  BuildMinuteSeries(read, nCount, tables, include, &s);
  // The range is that of the minute averages, not of single deals: one minute with 100 and 103 at
  // equal volumes gives 101 for high, low and mid.
  for (UINT rate : s.rates) {
    const int v = static_cast<int>(rate);
    r.high = r.high == 0 ? v : std::max(r.high, v);
    r.low = r.low == 0 ? v : std::min(r.low, v);
  }
  r.valid = r.high != 0 && r.low != 0 ? TRUE : FALSE;
  r.mid = r.valid ? (r.high + r.low) / 2 : INT_MIN;
  return r;
}

// ---- Sessions ----

RateSessions BuildRateSessions(const int* pTradeTimes, int nTimes, int nTailMinutes) {
  RateSessions out;
  out.tailMinutes = nTailMinutes;
  for (int i = 0; i < nTimes && i < 4; ++i) {
    const int value = pTradeTimes[i];
    if (value <= 0 || value == INT_MIN) break;
    // A trade time packs start and end as HHMM: 9001500 gives 900 and 1500. A value of zero or
    // below ends the list, and later entries are not read.
    const int start = value / 10000;
    int end = value % 10000;
    if (i == 0) {
      out.trueFirstEnd = end;
      // The first session is cut at 12:00 even if it runs on; the true end is kept so that
      // ExtendMorningSession can lengthen it when later deals come.
      end = std::min(end, 1200);
    }
    // Only the last session carries the tail: the one before gives it back.
    if (!out.ends.empty()) out.ends.back() -= static_cast<UINT>(nTailMinutes * 60);
    out.starts.push_back(static_cast<UINT>(start / 100 * 3600 + start % 100 * 60));
    // For 09:00 to 12:00 and 13:30 to 15:00 with a tail of 5 minutes, the first end is 43500 until
    // the second session takes it back to 43200; the last stays at 54300.
    out.ends.push_back(static_cast<UINT>((nTailMinutes + end / 100 * 60 + end % 100) * 60));
  }
  return out;
}

void ExtendMorningSession(RateSessions* pSessions, int nLastMinute) {
  if (!pSessions || pSessions->ends.empty() || pSessions->trueFirstEnd <= 1200) return;
  const int trueEnd = pSessions->trueFirstEnd;
  const UINT limit =
      static_cast<UINT>((trueEnd / 100 * 60 + trueEnd % 100) * 60 + pSessions->tailMinutes * 60);
  UINT& end = pSessions->ends.front();
  // Grows by half hours until the last minute lies inside. With an end of 43200, a limit of 54000
  // and a last minute of 45000 it goes to 45000 and on to 46800, as a minute equal to the end
  // still counts as outside.
  while (nLastMinute >= 0 && static_cast<UINT>(nLastMinute) >= end && end + 1800 <= limit)
    end += 1800;
  if (nLastMinute >= 0 && static_cast<UINT>(nLastMinute) >= end && end < limit) end = limit;
}

// ---- Rate texts ----

std::string FormatRateValue(int nValue, int nDecimals) {
  // 235 with 4 decimals is 235 * 100 / 10000, so "2.3500".
  if (nValue < 0 || nValue == INT_MIN) return "--";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", 4,
                static_cast<double>(nValue) * 100 / ChequePow10(std::max(nDecimals, 0)));
  return text;
}

std::string FormatRateChange(int nValue, int nDecimals) {
  if (nValue == INT_MIN) return "--";
  char text[64];
  std::snprintf(text, sizeof text, nValue > 0 ? "+%.*f" : "%.*f", 4,
                static_cast<double>(nValue) * 100 / ChequePow10(std::max(nDecimals, 0)));
  return text;
}

std::string FormatRateLabel(int nValue, int nDecimals) {
  if (nValue < 0 || nValue == INT_MIN) return "--";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", 3,
                static_cast<double>(nValue) / ChequePow10(std::max(nDecimals - 2, 0)));
  return text;
}

std::string AsFourDecimals(const std::string& text) {
  // A plus sign or a suffix does not survive atof: "+0.15" comes back as "0.1500".
  if (text.empty() || text == "--") return text;
  char out[64];
  std::snprintf(out, sizeof out, "%.4f", std::atof(text.c_str()));
  return out;
}

std::string LocalDateText(int nValue) {
  const time_t t = nValue;
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d", &tm);
  return text;
}

// pSlot and pBack are written only on a match, so the caller sets its defaults first. Texts are
// compared, not numbers, so both sides must be formatted alike.
BOOL LimitLabelSlots(const std::string& text, const std::string& upLimit,
                     const std::string& downLimit, int* pSlot, int* pBack) {
  if (!upLimit.empty() && upLimit != "--" && text == upLimit) {
    *pSlot = 347;
    *pBack = 31;
    return TRUE;
  }
  if (!downLimit.empty() && downLimit != "--" && text == downLimit) {
    *pSlot = 348;
    *pBack = 33;
    return TRUE;
  }
  return FALSE;
}


// pCount is both the next free row and the running count; the caller's array must have room. The
// colour slot travels as decimal text in the third column.
void AddInspectorRow(std::string (*pRows)[4], int* pCount, unsigned nCaption,
                     const std::string& value, int nSlot) {
  std::string* row = pRows[(*pCount)++];
  row[0] = win::LoadStringText(nCaption);
  row[1] = value;
  row[2] = std::to_string(nSlot);
  row[3].clear();
}

}  // namespace chequerate
