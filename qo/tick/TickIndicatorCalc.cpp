/*
 * Turns a symbol's tick records into indicator points, one set per record and one per trading
 * minute. Calculate has RunReader choose a reader by id; the reader fills m_tickPoints, Derive
 * works out ratios and differences in place, and BuildMinutes folds the points into
 * m_minutePoints. Ids 74 to 77 write the minutes directly and skip the last two steps. m_nNextTick
 * records how far the readers got, which lets ScanStart pass over old records. CalcRange then
 * finds the value limits of a span of points.
 */
#include "qo/tick/TickIndicatorCalc.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"

namespace {

// Marks an absent integer field. It is negative, so a test for values below zero catches it as
// well; AsValue turns it into the mark used for doubles.
constexpr int32_t kMissing = INT32_MIN;
constexpr int kSymbolTypeIndexLike = 2;
// Second 0 is excluded, so a blank time never counts as a time of day; 86400, the end of the day,
// is included.
constexpr int kMinDaySecond = 1;
constexpr int kMaxDaySecond = 86400;
constexpr int kTickTimeList = 55;  // average-price minutes: the per-tick indicator fields
constexpr int kFundFlowList = 51;
constexpr int kStatList = 2;
constexpr int kMinuteStatList = 33;
constexpr int kSubMarketStatA = 37;
constexpr int kSubMarketStatB = 36;
constexpr int kLinkedList = 38;
constexpr int kQuoteTradeStatus = 5;
constexpr int kQuoteExchDate = 714;
constexpr int kMaxLinkedKeys = 16;  // guards a loop of linked keys

bool InDay(int t) { return t >= kMinDaySecond && t <= kMaxDaySecond; }
// An exact comparison is enough because the mark is assigned, not computed. Scaling a marked value
// would hide it, so the scaling code tests for it first.
bool IsInvalid(double v) { return v == kTickIndicatorInvalid; }
double AsValue(int32_t v) { return v == kMissing ? kTickIndicatorInvalid : double(v); }

// Apart from None and Hundredth, a kind writes its result to line3 and replaces what the reader
// left there, such as field 97 for id 14.
enum class DeriveKind {
  None,
  Ratio,             // line1 / (line1 + line2) x 100; invalid when both <= 0
  RatioPositive,     // the same, only when both > 0
  Diff,              // line1 - line2; invalid when either is invalid
  DiffLine2Pos,      // line1 - line2 when line2 > 0
  DiffNonNeg,        // line1 - line2 when both >= 0
  DiffLine1Pos,      // line1 - line2 when line1 > 0
  Hundredth,         // line1, line2, line3 x 0.01
  RatioHundredth,    // ratio when line1 > 0 or line2 > 0, then line1, line2 x 0.01
  RatioHundredthL2,  // ratio when line2 > 0 and line1 != 0, then line1, line2 x 0.01
  RatioL2,           // ratio when line2 > 0 and line1 != 0
};

struct IdRow {
  int ids[4];
  int kind;
  // The tick list used instead of kind when the symbol is of type 2: id 9 reads list 4, but list
  // 46 for type 2.
  int kindType2;  // 0: the same kind
  // In a strict row a time outside the day or a missing or negative value blanks the whole point.
  // In other rows a missing value marks just its own line invalid.
  bool strict;
  // kMap in the first place makes RunReader take the fields from FieldsOf. A plain 0 there leaves
  // line1 alone: {0, 0, 137} fills line3 only.
  int fields[3];  // into line1, line2, line3; 0 none
  DeriveKind derive;
};

// The indicators read by the common reader. Rows naming field 0 take the field map.
constexpr int kMap = -1;
// The ids of a row read the same fields and are derived alike: 5, 49 and 701 take fields 72 and 74
// of list 8. FindRow returns the first hit, so an id belongs in one row only.
const IdRow kRows[] = {
    {{5, 49, 701}, 8, 0, false, {72, 74, 0}, DeriveKind::None},
    {{6, 50, 702}, 8, 0, false, {72, 74, 0}, DeriveKind::Ratio},
    {{7}, 55, 0, true, {61, 62, 0}, DeriveKind::None},
    {{8}, 55, 0, true, {61, 62, 0}, DeriveKind::Ratio},
    {{9}, 4, 46, false, {55, 54, 0}, DeriveKind::None},
    {{10}, 4, 46, false, {55, 54, 0}, DeriveKind::Ratio},
    {{11}, 5, 44, false, {15, 14, 0}, DeriveKind::None},
    {{12}, 5, 44, false, {15, 14, 0}, DeriveKind::Ratio},
    {{13}, 2, 0, false, {kMap}, DeriveKind::None},
    {{14}, 2, 0, false, {kMap}, DeriveKind::Ratio},
    {{15}, 2, 0, false, {kMap}, DeriveKind::DiffLine2Pos},
    {{16}, 2, 0, false, {kMap}, DeriveKind::DiffLine2Pos},
    {{17}, 2, 0, false, {kMap}, DeriveKind::Hundredth},
    {{18}, 2, 0, false, {kMap}, DeriveKind::RatioHundredth},
    {{19, 703}, 8, 0, false, {73, 75, 0}, DeriveKind::None},
    {{20, 704}, 8, 0, false, {73, 75, 0}, DeriveKind::Ratio},
    {{23, 705}, 19, 0, false, {72, 74, 0}, DeriveKind::None},
    {{24, 706}, 19, 0, false, {72, 74, 0}, DeriveKind::Ratio},
    {{25, 707}, 19, 0, false, {73, 75, 0}, DeriveKind::None},
    {{26, 708}, 19, 0, false, {73, 75, 0}, DeriveKind::Ratio},
    {{27, 709}, 20, 0, false, {72, 74, 0}, DeriveKind::None},
    {{28, 710}, 20, 0, false, {72, 74, 0}, DeriveKind::Ratio},
    {{29, 711}, 20, 0, false, {73, 75, 0}, DeriveKind::None},
    {{30, 712}, 20, 0, false, {73, 75, 0}, DeriveKind::Ratio},
    {{31}, 6, 45, false, {kMap}, DeriveKind::None},
    {{32}, 6, 45, false, {kMap}, DeriveKind::Ratio},
    {{33}, 6, 45, false, {kMap}, DeriveKind::None},
    {{34}, 7, 47, false, {61, 62, 0}, DeriveKind::None},
    {{35}, 7, 47, false, {61, 62, 0}, DeriveKind::Ratio},
    {{38}, 2, 0, false, {kMap}, DeriveKind::None},
    {{39}, 2, 0, false, {kMap}, DeriveKind::RatioPositive},
    {{40}, 2, 0, false, {kMap}, DeriveKind::DiffLine1Pos},
    {{41}, 2, 0, false, {kMap}, DeriveKind::None},
    {{42}, 2, 0, false, {kMap}, DeriveKind::Hundredth},
    {{43}, 2, 0, false, {kMap}, DeriveKind::RatioHundredthL2},
    {{45}, 2, 0, false, {kMap}, DeriveKind::None},
    {{46}, 2, 0, false, {kMap}, DeriveKind::RatioL2},
    {{51}, 21, 0, false, {0, 0, 137}, DeriveKind::None},
    {{52}, 21, 0, false, {0, 0, 138}, DeriveKind::None},
    {{53}, 21, 0, false, {0, 0, 139}, DeriveKind::None},
    {{54}, 21, 0, false, {0, 0, 140}, DeriveKind::None},
    {{55}, 22, 0, false, {0, 0, 141}, DeriveKind::None},
    {{56}, 21, 0, false, {0, 0, 142}, DeriveKind::None},
    {{57}, 21, 0, false, {0, 0, 143}, DeriveKind::None},
    {{58}, 21, 0, false, {0, 0, 144}, DeriveKind::None},
    {{59}, 22, 0, false, {0, 0, 145}, DeriveKind::None},
    {{60, 501}, 21, 0, false, {0, 0, 147}, DeriveKind::None},
    {{61, 502}, 21, 0, false, {0, 0, 148}, DeriveKind::None},
    {{62}, 21, 0, false, {0, 0, 151}, DeriveKind::None},
    {{65}, 33, 0, false, {kMap}, DeriveKind::DiffNonNeg},
    {{66}, 33, 0, false, {kMap}, DeriveKind::DiffNonNeg},
    {{69}, 8, 0, false, {72, 74, 0}, DeriveKind::Diff},
    {{70}, 19, 0, false, {72, 74, 0}, DeriveKind::Diff},
    {{71}, 20, 0, false, {72, 74, 0}, DeriveKind::Diff},
    {{73}, 55, 0, false, {kMap}, DeriveKind::DiffNonNeg},
};

const IdRow* FindRow(int id) {
  for (const IdRow& row : kRows)
    for (int rid : row.ids)
      if (rid == id) return &row;
  return nullptr;
}

// Ids whose type-2 symbols read minute statistics less the second sub-market's.
bool ReadsSubtractedForType2(int id) {
  return id == 13 || id == 14 || id == 15 || id == 45 || id == 65 || id == 66;
}

// Share of a in percent: 30 and 70 give 30. Callers first check that at least one side is above
// zero.
double Ratio(double a, double b) { return a / (a + b) * 100.0; }

// Works in place, so a point has to come fresh from its reader. A line of 250 becomes 2.5 under
// Hundredth, and a second pass would make it 0.025.
void ApplyDerive(DeriveKind d, TickIndicatorPoint& p) {
  // Taken before the switch, because the branches overwrite the lines it looks at.
  const bool anyInvalid = IsInvalid(p.line1) || IsInvalid(p.line2);
  switch (d) {
    case DeriveKind::None:
      break;
    case DeriveKind::Ratio:
      // A missing side is no share of anything.
      p.line3 = (anyInvalid || (p.line1 <= 0 && p.line2 <= 0)) ? kTickIndicatorInvalid
                                                                : Ratio(p.line1, p.line2);
      break;
    case DeriveKind::RatioPositive:
      p.line3 = (p.line1 > 0 && p.line2 > 0) ? Ratio(p.line1, p.line2) : kTickIndicatorInvalid;
      break;
    case DeriveKind::Diff:
      p.line3 = anyInvalid ? kTickIndicatorInvalid : p.line1 - p.line2;
      break;
    case DeriveKind::DiffLine2Pos:
      p.line3 = (!anyInvalid && p.line2 > 0) ? p.line1 - p.line2 : kTickIndicatorInvalid;
      break;
    case DeriveKind::DiffNonNeg:
      p.line3 = (p.line1 >= 0 && p.line2 >= 0) ? p.line1 - p.line2 : kTickIndicatorInvalid;
      break;
    case DeriveKind::DiffLine1Pos:
      p.line3 = (!anyInvalid && p.line1 > 0) ? p.line1 - p.line2 : kTickIndicatorInvalid;
      break;
    case DeriveKind::Hundredth:
      for (double* v : {&p.line1, &p.line2, &p.line3})
        if (!IsInvalid(*v)) *v *= 0.01;
      break;
    case DeriveKind::RatioHundredth:
      // The ratio does not depend on the scale, so it is taken first: 300 and 100 give 75 in
      // line3, then the lines become 3 and 1.
      if (!anyInvalid && (p.line1 > 0 || p.line2 > 0)) {
        p.line3 = Ratio(p.line1, p.line2);
        p.line1 *= 0.01;
        p.line2 *= 0.01;
      } else {
        p.line3 = kTickIndicatorInvalid;
      }
      break;
    case DeriveKind::RatioHundredthL2:
      // Also needs line2 above zero and a nonzero line1, where the case before accepts either side
      // above zero.
      if (!anyInvalid && p.line2 > 0 && p.line1 != 0) {
        p.line3 = Ratio(p.line1, p.line2);
        p.line1 *= 0.01;
        p.line2 *= 0.01;
      } else {
        p.line3 = kTickIndicatorInvalid;
      }
      break;
    case DeriveKind::RatioL2:
      p.line3 = (!anyInvalid && p.line2 > 0 && p.line1 != 0) ? Ratio(p.line1, p.line2)
                                                              : kTickIndicatorInvalid;
      break;
  }
}

// Takes a clock time written as hours times 100 plus minutes: 930 gives 9 x 3600 + 30 x 60 =
// 34200. It serves for session ends too.
int SessionStartSeconds(int hhmm) { return (hhmm / 100) * 3600 + (hhmm % 100) * 60; }

// Negative decimals count as 0, so the scale is at least 1; 2 decimals give 100.
double Pow10(int decimals) { return std::pow(10.0, decimals < 0 ? 0 : decimals); }

// Minute statistics less the second sub-market's at one record; missing when any part is.
int32_t Subtracted(const CStockKey* key, int index, int field) {
  // The same index is used in three lists, so their records must run in parallel.
  int32_t a = key->GetTickField(kMinuteStatList, index, field);
  int32_t b = key->GetTickField(kSubMarketStatA, index, field);
  int32_t c = key->GetTickField(kSubMarketStatB, index, field);
  if (a == kMissing || b == kMissing || c == kMissing) return kMissing;
  // Widened to 64 bits because two subtractions can leave the 32-bit range. INT32_MIN is refused
  // as a result too, since it would read as missing. 900 less 200 and 100 gives 600.
  int64_t v = int64_t(a) - b - c;
  return (v < INT32_MIN + 1 || v > INT32_MAX) ? kMissing : int32_t(v);
}

}  // namespace

// The single ids are tested before the ranges. Ids 65 to 72, 74 to 77 and those outside 1 to 73
// give 0, while 73 gives 1. Id 17 has a third line for symbol types 2 and 11 only.
int TickIndicatorLineCount(int id, int symbolType) {
  static const int kTwo[] = {1, 3, 5, 7, 9, 11, 19, 23, 25, 27, 29, 31, 33, 34, 38, 41, 42, 47, 49};
  if (id == 17) return (symbolType == 2 || symbolType == 11) ? 3 : 2;
  if (std::find(std::begin(kTwo), std::end(kTwo), id) != std::end(kTwo)) return 2;
  if (id == 13 || id == 45) return 3;
  if ((id >= 65 && id <= 72) || (id >= 74 && id <= 77)) return 0;
  return (id >= 1 && id <= 73) ? 1 : 0;
}

// Each listed id has its line3 computed as a share times 100, in Derive, ReadStatShare or
// ReadFundFlow. CalcRange can then use a fixed scale of 0 to 100.
BOOL TickIndicatorIsPercent(int id) {
  static const int kPercent[] = {2,  4,  6,  8,  10, 12, 14, 18, 20, 21, 22, 24,
                                 26, 28, 30, 32, 35, 36, 39, 43, 46, 48, 50};
  return std::find(std::begin(kPercent), std::end(kPercent), id) != std::end(kPercent);
}

// An IdRow settled for one symbol: the list is chosen by symbol type and kMap is replaced by real
// field numbers.
struct CTickIndicatorCalc::ReaderSpec {
  int kind = 0;
  bool strict = false;
  int fields[3] = {};
};

// The minute points are allocated for the whole day at once, so a minute number below
// kMinutesPerDay can be used as an index directly.
CTickIndicatorCalc::CTickIndicatorCalc(int indicatorId, int lineCount, BOOL percentScale,
                                       bool tickMode)
    : m_nIndicatorId(indicatorId),
      m_nLineCount(lineCount),
      m_bPercentScale(percentScale),
      m_bTickMode(tickMode),
      m_minutePoints(kMinutesPerDay) {}

CTickIndicatorCalc::~CTickIndicatorCalc() = default;

// The fields go to line1, line2 and line3 in that order, and 0 reads nothing. For 67, 68 and 72
// the third field belongs to a different list, see ReadMatched; 67 has the first two swapped
// against 68.
TickIndicatorFields CTickIndicatorCalc::FieldsOf(int id) {
  switch (id) {
    case 13: case 14: case 15: case 38: case 39: case 40: return {40, 42, 97};
    case 16: case 41: case 45: case 46: return {41, 43, 98};
    case 17: case 18: case 42: case 43: return {117, 118, 119};
    case 31: case 32: return {56, 57, 0};
    case 33: return {59, 60, 0};
    case 65: return {40, 97, 0};
    case 66: return {42, 97, 0};
    case 67: return {42, 40, 517};
    case 68: case 72: return {40, 42, 517};
    case 73: return {122, 123, 0};
    default: return {};
  }
}

// Counts trading time, leaving out the breaks. A session packs start and end into one number, so
// 9301130 is 9:30 to 11:30. With a second session from 13:00 to 15:00, 13:05 gives 7200 + 300
// seconds, which is minute 125, and 11:30 and 13:00 both give 120. The first empty session ends
// the list; a null key or a time outside the day gives -1.
int CTickIndicatorCalc::MinuteOfTime(const CStockKey* key, int t) {
  if (!key || t < kMinDaySecond || t > kMaxDaySecond) return -1;
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    int v = key->GetTradeTime(i);
    if (v <= 0 || v == kMissing) break;
    int start = SessionStartSeconds(v / 10000);
    int end = SessionStartSeconds(v % 10000);
    if (t >= start && t <= end) {
      sum += t - start;
      break;
    }
    sum += end - start;
  }
  return sum / 60;
}

// Clears only as far as m_nLastMinute, so code that writes a minute has to move that mark along.
void CTickIndicatorCalc::ResetMinutes() {
  for (int m = 0; m <= m_nLastMinute && m < kMinutesPerDay; ++m) m_minutePoints[m] = {};
  m_nLastMinute = -1;
}

// Points already filled survive a resize, which is what allows readers to start late. When memory
// runs out the points are dropped and the caller fails.
bool CTickIndicatorCalc::ResizeTicks(int count) {
  try {
    m_tickPoints.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    m_tickPoints.clear();
    return false;
  }
  return true;
}

// With 10 records read before, a count of 12 starts at 10. A count of 10 starts at 9, and a list
// shortened to 4 starts at 3.
int CTickIndicatorCalc::ScanStart(int count) const {
  int start = m_nNextTick;
  if (start >= count) start = count - 1;  // the newest record may still change
  return std::max(0, start);
}

// Shared exit of the readers: no tick point of an earlier run remains to be drawn, and FALSE keeps
// Calculate from deriving.
BOOL CTickIndicatorCalc::Fail() {
  m_tickPoints.clear();
  return FALSE;
}

BOOL CTickIndicatorCalc::Calculate(CStockKey* key, int id) {
  if (!key) return FALSE;
  // Saved before the reader moves m_nNextTick to the end; Derive and BuildMinutes need the old
  // position.
  m_nRunStart = m_nNextTick;
  BOOL ok = RunReader(key, id);
  if (ok && !(id >= 74 && id <= 77)) Derive(id);
  // Also called after a failed reader, where it returns at once because the tick points have been
  // emptied.
  if (!(id >= 74 && id <= 77)) BuildMinutes(key, m_nRunStart, m_nNextTick);
  return ok;
}

BOOL CTickIndicatorCalc::RunReader(CStockKey* key, int id) {
  const int type = key->GetSymbolType();
  if ((id >= 1 && id <= 4) || id == 47 || id == 48) return ReadOrderCounts(key);
  if (id >= 74 && id <= 77) return BuildDirectMinutes(key, id);
  if (id == 21 || id == 22) return ReadStatShare(key, id);
  if (id == 36) return ReadFundFlow(key);
  if (id == 37 || id == 63) return ReadDoubleField(key, id == 63);
  if (id == 44) return ReadInnerValue(key);
  if (id == 64) return ReadLinked(key);
  if (id == 67 || id == 68 || id == 72) return ReadMatched(key, id);
  // Has to stand before FindRow: these ids have table rows as well, which would send a type-2
  // symbol to the plain reader.
  if (type == kSymbolTypeIndexLike && (ReadsSubtractedForType2(id) || id == 17 || id == 18))
    return ReadType2Subtracted(key, id);
  const IdRow* row = FindRow(id);
  if (!row) return TRUE;  // nothing to read for this id
  ReaderSpec spec;
  spec.kind = (type == kSymbolTypeIndexLike && row->kindType2) ? row->kindType2 : row->kind;
  spec.strict = row->strict;
  if (row->fields[0] == kMap) {
    TickIndicatorFields f = FieldsOf(id);
    spec.fields[0] = f.field1;
    spec.fields[1] = f.field2;
    spec.fields[2] = f.field3;
  } else {
    std::copy(std::begin(row->fields), std::end(row->fields), spec.fields);
  }
  return ReadGeneric(key, spec);
}

// Collects the raw values first and writes the lines afterwards, so a strict record is rejected
// before anything is stored. With field 61 at -5, id 7 blanks the point, while id 34, which is not
// strict, stores -5.
BOOL CTickIndicatorCalc::ReadGeneric(CStockKey* key, const ReaderSpec& spec) {
  const int count = key->GetTickCurrentIndex(spec.kind);
  if (count <= 0 || !ResizeTicks(count)) return Fail();
  for (int i = ScanStart(count); i < count; ++i) {
    TickIndicatorPoint& p = m_tickPoints[i];
    int t = key->GetTickField(spec.kind, i, FIELD_TIME);
    // A record without a time leaves its point as it was.
    if (t <= 0 || t == kMissing) continue;
    double* slots[3] = {&p.line1, &p.line2, &p.line3};
    int32_t raw[3] = {};
    bool skip = spec.strict && !InDay(t);
    for (int k = 0; k < 3 && !skip; ++k) {
      if (!spec.fields[k]) continue;
      raw[k] = key->GetTickField(spec.kind, i, spec.fields[k]);
      if (spec.strict && (raw[k] == kMissing || raw[k] < 0)) skip = true;
    }
    if (skip) {
      p = {};
      continue;
    }
    p.time = t;
    for (int k = 0; k < 3; ++k)
      if (spec.fields[k]) *slots[k] = AsValue(raw[k]);
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadOrderCounts(CStockKey* key) {
  const int count = key->GetTickCurrentIndex(kTickTimeList);
  // Has to be taken before ResizeTicks, which brings the point count up to count and would leave
  // the loop nothing to do.
  const int start = GetTickPointCount();  // never reads a record twice
  if (count <= 0 || !ResizeTicks(count)) return Fail();
  for (int i = start; i < count; ++i) {
    int t = key->GetTickField(kTickTimeList, i, FIELD_TIME);
    if (!InDay(t)) continue;
    int32_t c1 = key->GetTickField(kTickTimeList, i, FIELD_OUTER_TRADES);
    int32_t c2 = key->GetTickField(kTickTimeList, i, FIELD_INNER_TRADES);
    int32_t r1 = key->GetTickField(kTickTimeList, i, FIELD_OUTER_VOLUME);
    int32_t r2 = key->GetTickField(kTickTimeList, i, FIELD_INNER_VOLUME);
    if (c1 < 0 || c2 < 0 || r1 < 0 || r2 < 0) continue;  // missing is negative too
    TickIndicatorPoint& p = m_tickPoints[i];
    // Only raw counts and volumes are stored here; Derive turns them into lines, in a different
    // way for each pair of ids.
    p.time = t;
    p.count1 = c1;
    p.count2 = c2;
    p.raw1 = r1;
    p.raw2 = r2;
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadType2Subtracted(CStockKey* key, int id) {
  const int count = key->GetTickCurrentIndex(kMinuteStatList);
  if (count <= 0 || !ResizeTicks(count)) return Fail();
  const bool averages = id == 17 || id == 18;
  // Ids 17 and 18 compute averages here from volumes and counts, so they start from the volume
  // fields 40, 42 and 97 instead of the fields 117 to 119 that FieldsOf names.
  const TickIndicatorFields f = averages ? TickIndicatorFields{40, 42, 97} : FieldsOf(id);
  const int fields[3] = {f.field1, f.field2, f.field3};
  for (int i = ScanStart(count); i < count; ++i) {
    int t = key->GetTickField(kMinuteStatList, i, FIELD_TIME);
    if (t <= 0 || t == kMissing) continue;
    TickIndicatorPoint& p = m_tickPoints[i];
    p.time = t;
    double* slots[3] = {&p.line1, &p.line2, &p.line3};
    for (int k = 0; k < 3; ++k) {
      if (!fields[k]) continue;
      // Both parts of an average are reduced by the sub-markets before dividing, since averages
      // themselves cannot be subtracted. Derive still applies the 0.01 of the id's table row to
      // the result.
      int32_t v = Subtracted(key, i, fields[k]);
      if (!averages) {
        *slots[k] = AsValue(v);
        continue;
      }
      // Each average takes a volume field and its count field (the next id).
      int32_t n = Subtracted(key, i, fields[k] + 1);
      *slots[k] = (v == kMissing || n == kMissing) ? kTickIndicatorInvalid
                                                   : key->CalcVolumeAverage(v, n);
    }
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadStatShare(CStockKey* key, int id) {
  const int kind = 8;
  const int count = key->GetTickCurrentIndex(kind);
  if (count <= 0 || !ResizeTicks(count)) return Fail();
  // Values are computed for type-2 symbols only; for other types the points are merely sized.
  if (key->GetSymbolType() == kSymbolTypeIndexLike) {
    const int field = id == 21 ? 72 : 74;
    const int statField = id == 21 ? 40 : 42;
    for (int i = ScanStart(count); i < count; ++i) {
      int t = key->GetTickField(kind, i, FIELD_TIME);
      if (t <= 0 || t == kMissing) continue;
      TickIndicatorPoint& p = m_tickPoints[i];
      p.time = t;
      p.line1 = AsValue(key->GetTickField(kind, i, field));
      // Lists 8 and 2 are read at the same index and must run in parallel. The base is the
      // statistics field less the trades: with line1 at 20, 150 less 50 gives 100 and a share of
      // 20. A base of zero or less makes the share invalid.
      int32_t a = key->GetTickField(kStatList, i, statField);
      int32_t b = key->GetTickField(kStatList, i, FIELD_TRADES);
      p.line2 = (a == kMissing || b == kMissing) ? kTickIndicatorInvalid : double(a) - b;
      p.line3 = (!IsInvalid(p.line1) && p.line2 > 0) ? p.line1 / p.line2 * 100.0
                                                     : kTickIndicatorInvalid;
    }
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadFundFlow(CStockKey* key) {
  const int count = key->GetTickCurrentIndex(kFundFlowList);
  if (count <= 0 || !ResizeTicks(count)) return Fail();
  for (int i = ScanStart(count); i < count; ++i) {
    TickIndicatorPoint& p = m_tickPoints[i];
    int t = key->GetTickField(kFundFlowList, i, FIELD_TIME);
    int32_t a = key->GetTickField(kFundFlowList, i, FIELD_MINUTE_CUM_VOLUME);
    int32_t b = key->GetFundFlowTickField(i);
    if (!InDay(t) || a < 0 || b < 0) {
      // A record that has a time but bad values wipes its point; one without a time leaves the
      // point alone.
      if (t > 0) p = {};
      continue;
    }
    p.time = t;
    p.line1 = a;
    p.line2 = b;
    // Volume as a percentage of the fund flow value: 30 of 120 gives 25. A zero divisor is passed
    // over.
    if (b > 0) p.line3 = double(a) / b * 100.0;
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadDoubleField(CStockKey* key, bool negate) {
  const int count = key->GetTickCurrentIndex(kTickTimeList);
  if (count <= 0 || !ResizeTicks(count)) return Fail();
  // Ids 37 and 63 differ only in sign. With 2 decimals, a difference of 0.25 becomes 25 for id 37
  // and -25 for id 63.
  const double scale = Pow10(key->GetDecimalPt()) * (negate ? -1.0 : 1.0);
  for (int i = ScanStart(count); i < count; ++i) {
    int t = key->GetTickField(kTickTimeList, i, FIELD_TIME);
    if (!InDay(t)) continue;
    double v = key->GetDoubleTickField(kTickTimeList, i, FIELD_PRICE_DIFF);
    // A zero difference is treated like a missing one and writes nothing.
    if (IsInvalid(v) || v == 0) continue;
    TickIndicatorPoint& p = m_tickPoints[i];
    p.time = t;
    p.line3 = v * scale;
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadInnerValue(CStockKey* key) {
  const int first = key->GetTradeTime(0);
  if (first <= 0 || first == kMissing) return Fail();
  const int records = key->GetInnerValueCurrentIndex();
  // Two points come before the records, so record 0 lands at index 2 and there are at least two
  // points to join.
  const int count = records > 0 ? records + 2 : 2;
  if (!ResizeTicks(count)) return Fail();
  const double preClose = key->GetInnerValueByPreClose();
  // The first two points carry the previous close from the session start to the time of the first
  // record, which makes a flat lead-in. The record's own value follows at index 2 with the same
  // time.
  TickIndicatorPoint& p0 = m_tickPoints[0];
  p0.time = SessionStartSeconds(first / 10000);
  p0.line3 = preClose;
  TickIndicatorPoint& p1 = m_tickPoints[1];
  p1.line3 = preClose;
  // Without records the second point sits at the session start too, so it is drawn in the day.
  p1.time = records > 0 ? key->GetInnerValueTickField(0, FIELD_TIME) : p0.time;
  // Refills the points from the first record on at every run, without ScanStart.
  for (int i = 2; i < count; ++i) {
    TickIndicatorPoint& p = m_tickPoints[i];
    int t = key->GetInnerValueTickField(i - 2, FIELD_TIME);
    if (t > 0) {
      p.time = t;
      p.line3 = AsValue(key->GetInnerValueTickField(i - 2, 48));
    } else {
      p.line3 = kTickIndicatorInvalid;
    }
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::ReadLinked(CStockKey* key) {
  // Starts at the linked key if there is one, otherwise at the key itself, and follows the links
  // until one has records in list 38.
  CStockKey* source = key->GetLinkedStockKey() ? key->GetLinkedStockKey() : key;
  for (int n = 0; source && n < kMaxLinkedKeys; ++n) {
    if (source->GetTickCurrentIndex(kLinkedList) > 0) break;
    source = source->GetLinkedStockKey();
  }
  // Tested again because the loop can also end with no key left or after 16 steps.
  if (!source || source->GetTickCurrentIndex(kLinkedList) <= 0) return Fail();
  const int count = source->GetTickCurrentIndex(kLinkedList);
  if (!ResizeTicks(count)) return Fail();
  // The decimals come from the key that supplies the records, not from the one asked for. With 2
  // decimals 1234 becomes 12.34.
  const double scale = Pow10(source->GetDecimalPt());
  for (int i = ScanStart(count); i < count; ++i) {
    int t = source->GetTickField(kLinkedList, i, FIELD_TIME);
    if (t <= 0 || t == kMissing) continue;
    TickIndicatorPoint& p = m_tickPoints[i];
    p.time = t;
    int32_t v = source->GetTickField(kLinkedList, i, FIELD_LINKED_VALUE);
    p.line3 = v == kMissing ? kTickIndicatorInvalid : v / scale;
  }
  m_nNextTick = count;
  return TRUE;
}

// Joins the tick list with the fund flow list by equal times and subtracts the flow value from two
// tick fields.
BOOL CTickIndicatorCalc::ReadMatched(CStockKey* key, int id) {
  const int count = key->GetTickCurrentIndex(kTickTimeList);
  const int flowCount = key->GetTickCurrentIndex(kFundFlowList);
  if (count <= 0 || flowCount <= 0 || !ResizeTicks(count)) return Fail();
  const TickIndicatorFields f = FieldsOf(id);
  const int start = ScanStart(count);
  // j only moves forward, so both lists must be in time order and a partner must not stand before
  // the starting index.
  int j = start;
  for (int i = start; i < count; ++i) {
    int t = key->GetTickField(kTickTimeList, i, FIELD_TIME);
    if (!InDay(t)) continue;
    while (j < flowCount && key->GetTickField(kFundFlowList, j, FIELD_TIME) != t) ++j;
    // One record without a partner fails the run and drops the points already matched.
    if (j >= flowCount) return Fail();
    int32_t a = key->GetTickField(kTickTimeList, i, f.field1);
    int32_t b = key->GetTickField(kTickTimeList, i, f.field2);
    int32_t c = key->GetTickField(kFundFlowList, j, f.field3);
    TickIndicatorPoint& p = m_tickPoints[i];
    if (a < 0 || b < 0 || c < 0) {
      p = {};
      continue;
    }
    p.time = t;
    p.line1 = double(a) - c;
    // The second difference goes into line3 too, the line CalcRange looks at for a single-line
    // indicator. Fields of 500 and 300 with a flow of 100 give 400 in line1 and 200 in the other
    // two.
    p.line2 = p.line3 = double(b) - c;
  }
  m_nNextTick = count;
  return TRUE;
}

BOOL CTickIndicatorCalc::BuildDirectMinutes(CStockKey* key, int id) {
  // While both conditions hold, the minutes are cleared and nothing is built.
  if (CExchAuthUtil::IsTWClose(key->GetExchID(), key->GetField(kQuoteExchDate)) &&
      CExchAuthUtil::IsInTradingTime(key->GetField(kQuoteTradeStatus))) {
    ResetMinutes();
    return FALSE;
  }
  const int count = key->GetTickCurrentIndex(kTickTimeList);
  if (count <= 0) return Fail();
  // Ids 74 and 75 show the sums as they are read; 76 and 77 show the change since the previous
  // filled minute. Ids 74 and 76 use fields 794 to 797, the other two 798 to 801.
  const bool own = id == 74 || id == 75;
  const bool first = id == 74 || id == 76;
  const int a1 = first ? 795 : 799, a2 = first ? 797 : 801;
  const int b1 = first ? 794 : 798, b2 = first ? 796 : 800;
  // A missing or negative part counts as 0, so one absent field does not spoil the sum.
  auto nonNegSum = [&](int i, int x, int y) {
    int32_t u = key->GetTickField(kTickTimeList, i, x);
    int32_t v = key->GetTickField(kTickTimeList, i, y);
    return double(u >= 0 ? u : 0) + double(v >= 0 ? v : 0);
  };
  for (int i = ScanStart(count); i < count; ++i) {
    int t = key->GetTickField(kTickTimeList, i, FIELD_TIME);
    if (!InDay(t)) continue;
    int m = MinuteOfTime(key, t);
    if (m < 0 || m >= kMinutesPerDay) continue;
    MinuteIndicatorPoint& p = m_minutePoints[m];
    // Each record rewrites its minute from scratch, so the last record of a minute decides its
    // values.
    p = {};
    p.time = t;
    p.firstTickIndex = p.lastTickIndex = i;
    const double sumA = nonNegSum(i, a1, a2), sumB = nonNegSum(i, b1, b2);
    bool firstMinute = false;
    if (own) {
      p.line1 = sumA;
      p.line2 = sumB;
      m_nLastMinute = std::max(m_nLastMinute, m);
    } else if (m_nLastMinute < 0) {
      firstMinute = true;
      m_nLastMinute = m;
      p.line1 = sumA;
      p.line2 = sumB;
      p.count1 = int(sumA);
      p.count2 = int(sumB);
    } else {
      m_nLastMinute = std::max(m_nLastMinute, m);
      int prevA = 0, prevB = 0;
      // Looks back over empty minutes to the nearest filled one. For these ids count1 and count2
      // hold the sums up to that minute: 500 there and 620 now give 120.
      for (int k = m - 1; k >= 0; --k) {
        if (InDay(m_minutePoints[k].time)) {
          prevA = m_minutePoints[k].count1;
          prevB = m_minutePoints[k].count2;
          break;
        }
      }
      p.line1 = sumA - prevA;
      p.line2 = sumB - prevB;
      p.count1 = int(sumA);
      p.count2 = int(sumB);
    }
    // The difference runs the other way round from ApplyDerive, line2 less line1: 120 and 200 give
    // 80.
    p.line3 = (p.line1 >= 0 && p.line2 >= 0) ? p.line2 - p.line1 : kTickIndicatorInvalid;
    // A blanked minute loses its stored sums too, so the next one subtracts those of an earlier
    // minute that is still filled.
    if (IsInvalid(p.line3) || (firstMinute && p.line3 == 0)) p = {};
  }
  m_nNextTick = count;
  return TRUE;
}

void CTickIndicatorCalc::Derive(int id) {
  const int count = GetTickPointCount();
  // Begins where ScanStart let the reader begin, so when no record was added the newest point is
  // derived again.
  int start = m_nRunStart >= count ? count - 1 : m_nRunStart;
  start = std::max(0, start);
  if ((id >= 1 && id <= 4) || id == 47 || id == 48) {
    for (int i = start; i < count; ++i) {
      TickIndicatorPoint& p = m_tickPoints[i];
      if (p.time <= 0) continue;
      if (id == 1 || id == 2) {
        // Ids 1 and 2 show the volumes themselves.
        p.line1 = p.raw1;
        p.line2 = p.raw2;
        if (id == 2) ApplyDerive(DeriveKind::Ratio, p);
        continue;
      }
      // Ids 3, 4, 47 and 48 show volume per trade: 900 in 3 trades gives 300. A side without
      // trades is not divided.
      if (p.count1 > 0) p.line1 = p.raw1 / p.count1;
      if (p.count2 > 0) p.line2 = p.raw2 / p.count2;
      if (id == 4 || id == 48)
        p.line3 = (p.line1 > 0 || p.line2 > 0) ? Ratio(p.line1, p.line2) : kTickIndicatorInvalid;
    }
    return;
  }
  DeriveKind d = DeriveKind::None;
  if (const IdRow* row = FindRow(id)) d = row->derive;
  // Ids without a table row, such as 21, 36 or 64, end here because their reader has already
  // finished line3.
  if (d == DeriveKind::None) return;
  for (int i = start; i < count; ++i)
    if (m_tickPoints[i].time > 0) ApplyDerive(d, m_tickPoints[i]);
}

BOOL CTickIndicatorCalc::BuildMinutes(CStockKey* key, int from, int to) {
  const int count = GetTickPointCount();
  if (count == 0 || from > count || to > count) return FALSE;
  // When no record was added, from equals to and steps back by one, so 10 and 10 handle point 9
  // again and bring its changes into the minute.
  from = std::max(0, std::min(from, to - 1));
  for (int i = from; i < to; ++i) {
    const TickIndicatorPoint& t = m_tickPoints[i];
    if (!InDay(t.time)) continue;
    // The time is cut to the full minute first: 34265, which is 9:31:05, becomes 34260, minute 1
    // of a session starting at 9:30.
    int m = MinuteOfTime(key, t.time - t.time % 60);
    if (m < 0 || m >= kMinutesPerDay) continue;
    m_nLastMinute = m;
    MinuteIndicatorPoint& p = m_minutePoints[m];
    // Time 0 marks a minute not used yet; this has to be read before the next line sets the time.
    const bool firstSeen = p.time == 0;
    p.time = t.time - t.time % 60;
    // Values are overwritten, not added up, so a minute shows its last tick. The two tick indexes
    // below widen to span the ticks that fell into it.
    p.count1 = t.count1;
    p.count2 = t.count2;
    p.line1 = t.line1;
    p.line2 = t.line2;
    p.line3 = t.line3;
    p.raw1 = t.raw1;
    p.raw2 = t.raw2;
    if (firstSeen || i < p.firstTickIndex) p.firstTickIndex = i;
    if (firstSeen || i > p.lastTickIndex) p.lastTickIndex = i;
  }
  return TRUE;
}

// Both ends are included. A range outside the points returns FALSE and leaves the limits and
// pChanged untouched.
BOOL CTickIndicatorCalc::CalcRange(int from, int to, BOOL* pChanged) {
  const int n = m_bTickMode ? GetTickPointCount() : GetMinutePointCount();
  if (from < 0 || from > to || to >= n) return FALSE;
  int lines = (m_nLineCount >= 1 && m_nLineCount <= 4) ? m_nLineCount : 0;
  // Start values that any ordinary value replaces. In tick mode a range without valid points
  // leaves the maximum below the minimum.
  double mx = -1e10, mn = 1e10;
  // A single percentage line gets the fixed scale of 0 to 100 and its points are not scanned.
  bool percent = lines < 2 && m_bPercentScale;
  if (percent) {
    mx = 100;
    mn = 0;
  } else {
    for (int i = from; i <= to; ++i) {
      double v[4];
      int time;
      if (m_bTickMode) {
        const TickIndicatorPoint& p = m_tickPoints[i];
        time = p.time;
        v[0] = p.line1; v[1] = p.line2; v[2] = p.line3; v[3] = p.raw1;
      } else {
        const MinuteIndicatorPoint& p = m_minutePoints[i];
        time = p.time;
        v[0] = p.line1; v[1] = p.line2; v[2] = p.line3; v[3] = p.raw1;
      }
      if (time <= 0) continue;
      // With fewer than two lines only line3 counts. Two lines scan line1 and line2, three add
      // line3 and four add raw1.
      int kFirst = lines >= 2 ? 0 : 2, kEnd = lines >= 2 ? lines : 3;
      for (int k = kFirst; k < kEnd; ++k) {
        if (IsInvalid(v[k])) continue;
        mx = std::max(mx, v[k]);
        mn = std::min(mn, v[k]);
      }
    }
  }
  BOOL changed = FALSE;
  // Tick mode replaces the limits, minute mode only widens them. With limits of 10 to 50, a range
  // holding 20 to 40 gives 20 to 40 and a change in tick mode, but no change in minute mode.
  if (m_bTickMode) {
    changed = mx != m_dMaxValue || mn != m_dMinValue;
    m_dMaxValue = mx;
    m_dMinValue = mn;
  } else {
    changed = mx > m_dMaxValue || !(mn >= m_dMinValue);
    m_dMaxValue = std::max(m_dMaxValue, mx);
    m_dMinValue = std::min(m_dMinValue, mn);
  }
  if (pChanged) *pChanged = changed;
  return TRUE;
}
