/*
 * Computes and labels fifteen indicators with one class that branches on its id. Calc reads the
 * fields of every bar's data record through ds::Cell, fills three working lines and hands them to
 * ds::WriteRows in one step, except for two ids that pass their rows straight to formula
 * functions. Titles and draw kinds come from a table keyed by the same id, so an id must agree
 * between that table, the registrations and the branches of Calc. A bar counts as having a record
 * when its date is not 0.
 */
#include "qo/ta/SeriesValueIndicators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/formula/FormulaDataSeries.h"
#include "qo/formula/FormulaLib.h"
#include "qo/ta/DataSeriesDetail.h"
#include "qo/ta/IndicatorFactory.h"

namespace ds = ta::dataseries;

namespace {

// The second line of 105 and every line of 107: this text and the period.
constexpr UINT kMeanTextValue = 44217;

// Static display data of one id: the resource number of its group name, its draw kind and its line
// titles.
struct MemberValue {
  int id;
  UINT name;
  int drawKind;
  UINT titles[3];  // 0: none; a single title serves every line
  bool single;
};

// Ids 105 and 107 are not marked single although they list one title, because GetLineTitle builds
// their texts with a period before it looks at that flag.
const MemberValue kMembersValue[] = {
    {10, 44139, 6, {41156, 41157, 41158}, false},
    {11, 44140, 10, {44140}, true},
    {22, 44151, 16, {41163, 41164, 41152}, false},
    {23, 44152, 1, {44152}, true},
    {24, 44153, 1, {44153}, true},
    {25, 44154, 1, {44154}, true},
    {26, 44155, 16, {39247, 39248, 41152}, false},
    {34, 44163, 1, {44163}, true},
    {35, 44164, 1, {44164}, true},
    {101, 44184, 1, {44184}, true},
    {102, 44185, 1, {44185}, true},
    {103, 44186, 1, {44186}, true},
    {105, 44188, 2, {44188}, false},
    {106, 44189, 1, {44189}, true},
    {107, 44190, 1, {44190}, false},
};

// Null for an id without a row; the callers then fall back to an empty text or draw kind 0.
const MemberValue* FindValue(int id) {
  for (const MemberValue& m : kMembersValue)
    if (m.id == id) return &m;
  return nullptr;
}

// Appends the number directly to the text, so a period of 20 ends it in "20". Sixteen bytes hold
// any 32-bit int with its sign and terminator.
std::string TextNumberValue(const std::string& text, int number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", number);
  return text + buf;
}

// One entry for every row of kMembersValue; a new id needs both, and a branch in Calc.
const CTAIndicatorRegistration kRegistrationsValue[] = {
    {"CTAInd10", &CTAInd10::Create},   {"CTAInd11", &CTAInd11::Create},
    {"CTAInd22", &CTAInd22::Create},   {"CTAInd23", &CTAInd23::Create},
    {"CTAInd24", &CTAInd24::Create},   {"CTAInd25", &CTAInd25::Create},
    {"CTAInd26", &CTAInd26::Create},   {"CTAInd34", &CTAInd34::Create},
    {"CTAInd35", &CTAInd35::Create},   {"CTAInd101", &CTAInd101::Create},
    {"CTAInd102", &CTAInd102::Create}, {"CTAInd103", &CTAInd103::Create},
    {"CTAInd105", &CTAInd105::Create}, {"CTAInd106", &CTAInd106::Create},
    {"CTAInd107", &CTAInd107::Create},
};

}  // namespace

CTASeriesValueIndicator::CTASeriesValueIndicator(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  // Runs in the body because GetId and m_paramSet belong to the base, which must be built first.
  switch (GetId()) {
    case 22:
      ds::SetParam(m_paramSet, 0, 420);
      break;
    case 103:
      ds::SetParam(m_paramSet, 0, 1);
      break;
    case 106:
      ds::SetParam(m_paramSet, 0, 10);
      break;
    default:
      break;
  }
}

bool CTASeriesValueIndicator::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  if (bars.empty()) return false;
  const int id = GetId();
  // These two ids return here, so the working lines and WriteRows below do not apply to them.
  if (id == 106) return TACalcTRIN(bars, GetRows(), GetParams(), 0, barCount);
  if (id == 107) return TACalcExtraRatioEMA(bars, GetRows(), GetParams(), 0, barCount);
  const int n = ds::RowLimit(*this, bars, barCount);
  const int p1 = GetParams().empty() ? 0 : GetParam(0);
  auto dated = [&](int i) { return ds::DateOf(bars, i) != 0; };
  auto cell = [&](int i, int k) { return ds::Cell(bars, i, k); };
  // Lines 1 and 2 of the one-line members: 0, except where the member leaves them missing.
  const bool missingRest = id == 23 || id == 102 || id == 103;
  ds::Lines L(n, ds::M, missingRest || id == 105 ? ds::M : 0.0,
              missingRest || id == 105 ? ds::M : 0.0);
  if (id == 10 || id == 22 || id == 26) L = ds::Lines(n, ds::M, ds::M, ds::M);
  // First row with a record, or n when no bar has one; the moving sums count their warm-up from
  // it.
  int first = 0;
  while (first < n && !dated(first)) ++first;

  switch (id) {
    case 10:
    case 22:
    case 26:
      for (int i = 0; i < n; ++i) {
        if (!dated(i)) continue;
        L.at(0, i) = cell(i, 0);
        L.at(1, i) = cell(i, 1);
        L.at(2, i) = id == 10 ? cell(i, 2) : cell(i, 0) - cell(i, 1);
      }
      break;
    case 11:
      // Computed for every bar: a bar without a record carries zeros and so stays missing.
      for (int i = 0; i < n; ++i) {
        const double v0 = cell(i, 0), v1 = cell(i, 1);
        // Testing both fields for zero also avoids the division by zero; 30 and 40 give 75.
        L.at(0, i) = v0 == 0.0 || v1 == 0.0 ? ds::M : v0 / v1 * 100.0;
      }
      break;
    case 23:
    case 102: {
      double sum = 0.0;
      // A negative start row becomes 0, so the sum then covers all rows. Rows before the start
      // keep the missing value.
      for (int i = std::max(FindYearStartRow(bars), 0); i < n; ++i) {
        if (!dated(i)) continue;
        sum += cell(i, 0) - cell(i, 1);
        L.at(0, i) = sum;
      }
      break;
    }
    case 24:
    case 25: {
      const int window = id == 24 ? p1 : 10;
      if (window < 1) break;
      double s0 = 0.0, s1 = 0.0;
      for (int i = 0; i < n; ++i) {
        // The sums are updated before the row is judged: a skipped row must still enter them,
        // since it is subtracted again once it leaves the window.
        s0 += cell(i, 0);
        s1 += cell(i, 1);
        if (i >= window) {
          s0 -= cell(i - window, 0);
          s1 -= cell(i - window, 1);
        }
        // For id 24 with p1 = 5 and the first record in row 3, the first value falls in row 7,
        // whose window is rows 3 to 7.
        if (!dated(i) || i < window - 1 || i < first + p1 - 1) continue;
        if (id == 25)
          L.at(0, i) = s0 - s1;
        else if (s1 != 0.0)  // a window without a second value has no ratio
          L.at(0, i) = s0 / s1;
      }
      break;
    }
    case 34:
    case 35:
      // Id 34 shows field 0 and id 35 field 1.
      for (int i = 0; i < n; ++i)
        if (dated(i)) L.at(0, i) = cell(i, id - 34);
      break;
    case 101:
      for (int i = 0; i < n; ++i)
        if (dated(i)) L.at(0, i) = std::fabs(std::trunc(cell(i, 0) - cell(i, 1)));
      break;
    case 103:
      for (int i = 0; i < n; ++i) {
        if (!dated(i)) continue;
        const double v0 = cell(i, 0), v1 = cell(i, 1), v2 = cell(i, 2), v3 = cell(i, 3);
        // The zero test comes first, so a zero divisor gives a neutral 1.0 even when another field
        // is missing. Otherwise fields 6, 3, 4, 8 give (8 / 4) * (6 / 3) = 4.
        if (v1 == 0.0 || v2 == 0.0)
          L.at(0, i) = 1.0;
        else if (!TAIsMissing(v0) && !TAIsMissing(v1) && !TAIsMissing(v2) && !TAIsMissing(v3))
          L.at(0, i) = (v3 / v2) * (v0 / v1);
      }
      break;
    case 105: {
      std::vector<double> r(static_cast<size_t>(n), ds::M);
      for (int i = 0; i < n; ++i) {
        const double v0 = cell(i, 0), v1 = cell(i, 1);
        if (!dated(i) || TAIsMissing(v0) || TAIsMissing(v1)) continue;
        // Share of the first field in the sum of both: 30 and 10 give 75, and a sum of 0 counts as
        // an even 50.
        r[static_cast<size_t>(i)] = v0 + v1 == 0.0 ? 50.0 : v0 / (v0 + v1) * 100.0;
        L.at(0, i) = r[static_cast<size_t>(i)];
      }
      if (p1 < 1) break;
      for (int i = p1 - 1; i < n; ++i) {
        if (!dated(i)) continue;
        double sum = 0.0;
        bool gap = false;
        // Sums the window anew for each row and stops at the first missing share. That share has
        // already been added to the sum by then, but the gap flag discards the result. With p1 =
        // 3, shares of 50, 75 and 40 average 55.
        for (int j = i - p1 + 1; j <= i && !gap; ++j) {
          gap = TAIsMissing(r[static_cast<size_t>(j)]);
          sum += r[static_cast<size_t>(j)];
        }
        if (!gap && sum != 0.0) L.at(1, i) = sum / p1;
      }
      break;
    }
    default:
      return false;
  }
  ds::WriteRows(*this, bars, n, L);
  return true;
}

int CTASeriesValueIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  const MemberValue* m = FindValue(GetId());
  return ds::TitleGroup(*this, m ? ds::Res(m->name) : std::string(), pTexts);
}

int CTASeriesValueIndicator::GetLookback() const {
  const int id = GetId();
  if (id == 23 || id == 102) return 500;
  return CTAIndicator::GetLookback();
}

COLORREF CTASeriesValueIndicator::GetLineColor(int line) const {
  const int id = GetId();
  if (id != 22 && id != 26) return CTAIndicator::GetLineColor(line);
  static constexpr int kSlots[3] = {256, 257, 255};
  return GetColor(line >= 0 && line < 3 ? kSlots[line] : 21);
}

std::string* CTASeriesValueIndicator::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (!pOut) return pOut;
  const int id = GetId();
  const MemberValue* m = FindValue(id);
  if (!m) return ds::SetText(pOut, std::string());
  const auto param = [&](int i) {
    // A line without a matching parameter reads as 0 instead of running past the end of the
    // settings.
    return i >= 0 && static_cast<size_t>(i) < GetParams().size() ? GetParam(i) : 0;
  };
  // Each line of 107 has its own period, taken from the parameter with the line's number.
  if (id == 107) return ds::SetText(pOut, TextNumberValue(ds::Res(m->name), param(line)));
  if (id == 105) {
    if (line == 0) return ds::SetText(pOut, ds::Res(m->titles[0]));
    return ds::SetText(
        pOut, line == 1 ? TextNumberValue(ds::Res(kMeanTextValue), param(0)) : std::string());
  }
  if (m->single) return ds::SetText(pOut, ds::Res(m->titles[0]));
  if (line < 0 || line > 2 || !m->titles[line]) return ds::SetText(pOut, std::string());
  return ds::SetText(pOut, ds::Res(m->titles[line]));
}

int CTASeriesValueIndicator::GetDrawKind() const {
  const MemberValue* m = FindValue(GetId());
  return m ? m->drawKind : 0;
}
