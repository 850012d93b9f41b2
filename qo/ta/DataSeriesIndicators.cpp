/*
 * Fills, titles and draws the sub-chart rows of the numbered data series, with one implementation
 * that branches on the indicator's id. Calc reads the value cells of the bars into three work
 * lines and writes them as rows in one go at the end; ids 45 and 53 go straight to library
 * formulas instead. Names, line titles and draw kinds come from one constant table, apart from the
 * ids whose titles GetLineTitle composes itself. Id 45 also has its own drawing, which relies on
 * ExtendLineRange having opened the scale below zero.
 */
#include "qo/ta/DataSeriesIndicators.h"

#include <algorithm>

#include "qo/formula/FormulaDataSeries.h"
#include "qo/formula/FormulaLib.h"
#include "qo/ta/DataSeriesDetail.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"

namespace ds = ta::dataseries;

namespace {

// Composite titles: the chart's own symbol type 2 reads the running sum.
constexpr UINT kSumTextSeries = 41155;
constexpr UINT kValueTextSeries = 41153;
constexpr UINT kSecondTextSeries = 41154;
constexpr UINT kFirstLineOf9Series = 41144;
// Title of the info-item series in the compact form.
constexpr UINT kInfoItemShortSeries = 62901;

// What the title and draw-kind methods need to know about one id; Calc does not read it.
// Initialisers may stop early, since titles left out become 0 and so mean no text.
struct MemberSeries {
  int id;
  UINT name;
  int drawKind;
  // Line titles 0-2 (0: none); a member with a single title gives it for every line.
  UINT titles[3];
  bool single;
};

// Ids 5-9, 12, 37-40 and 46 have no titles here because GetLineTitle answers them before it reads
// this column. A row is still needed for them: without one the title is empty and the draw kind is
// 0.
const MemberSeries kMembersSeries[] = {
    {1, 44130, 15, {44130, 41151, 0}, false},
    {2, 44131, 15, {44131, 41151, 0}, false},
    {3, 44132, 1, {44132}, true},
    {4, 44133, 1, {44133}, true},
    {5, 44134, 15, {}, false},
    {6, 44135, 15, {}, false},
    {7, 44136, 15, {}, false},
    {8, 44137, 15, {}, false},
    {9, 44138, 3, {}, false},
    {12, 44141, 15, {}, false},
    {13, 44142, 1, {44142}, true},
    {27, 44156, 14, {40018, 40020, 41152}, false},
    {28, 44157, 1, {44157}, true},
    {29, 44158, 1, {44158}, true},
    {30, 44159, 1, {44159}, true},
    {36, 44165, 1, {44165}, true},
    {37, 44166, 1, {}, false},
    {38, 44167, 1, {}, false},
    {39, 44168, 1, {}, false},
    {40, 44169, 1, {}, false},
    {41, 44218, 1, {44218}, true},
    {42, 44219, 1, {44219}, true},
    {43, 44220, 1, {44220}, true},
    {44, 44222, 1, {44222}, true},
    {45, 44224, 14, {37143, 37144, 41154}, false},
    {46, 44225, 1, {}, false},
    {47, 44223, 1, {44223}, true},
    {48, 44226, 15, {43383, 43384, 0}, false},
    {49, 44227, 15, {43385, 43386, 0}, false},
    {50, 44228, 15, {43387, 43388, 0}, false},
    {51, 44229, 20, {44229, 41067, 41068}, false},
    {52, 44230, 21, {41069, 62687, 41070}, false},
    {53, 44231, 1, {64612, 64610, 64611}, false},
};

// The result points into the constant table, so it stays valid and is not to be freed. An unlisted
// id gives null, which the callers test for.
const MemberSeries* FindSeries(int id) {
  for (const MemberSeries& m : kMembersSeries)
    if (m.id == id) return &m;
  return nullptr;
}

bool IsRunningSumSeries(int id) { return id >= 5 && id <= 8; }

// Info kind of the series named by an info item.
int InfoKindSeries(int id) {
  // GetLineTitle takes 0 to mean that the id is no info item, so 0 cannot serve as a real kind
  // here.
  switch (id) {
    case 38:
      return 8;
    case 39:
      return 10;
    case 40:
      return 11;
    case 46:
      return 24;
    default:
      return 0;
  }
}

// The display text of the info item of a kind whose code is `code`: empty when no item has it,
// the code itself when the kind has no item list.
std::string InfoItemNameSeries(const std::string& code, int kind) {
  const StockInfoArray* items = CStockKey::GetInfoArray(kind);
  if (!items) return code;
  for (const StockInfoRecord& item : *items) {
    // The size test comes first because item[2] exists only from three fields on. The first
    // matching record wins.
    if (item.size() < 3 || item[2] != code) continue;
    const std::string name = item.size() < 4 ? std::string("Undefined") : item[3];
    // Kind 8, which is id 38, puts the record's first field before the name; the other kinds show
    // the name alone.
    return kind == 8 ? item[0] + name : name;
  }
  return std::string();
}

// Ties each class name to its Create function. A new id needs its class in the header, an entry
// here, a row in kMembersSeries and a branch in Calc.
const CTAIndicatorRegistration kRegistrationsSeries[] = {
    {"CTAInd1", &CTAInd1::Create},   {"CTAInd2", &CTAInd2::Create},
    {"CTAInd3", &CTAInd3::Create},   {"CTAInd4", &CTAInd4::Create},
    {"CTAInd5", &CTAInd5::Create},   {"CTAInd6", &CTAInd6::Create},
    {"CTAInd7", &CTAInd7::Create},   {"CTAInd8", &CTAInd8::Create},
    {"CTAInd9", &CTAInd9::Create},   {"CTAInd12", &CTAInd12::Create},
    {"CTAInd13", &CTAInd13::Create}, {"CTAInd27", &CTAInd27::Create},
    {"CTAInd28", &CTAInd28::Create}, {"CTAInd29", &CTAInd29::Create},
    {"CTAInd30", &CTAInd30::Create}, {"CTAInd36", &CTAInd36::Create},
    {"CTAInd37", &CTAInd37::Create}, {"CTAInd38", &CTAInd38::Create},
    {"CTAInd39", &CTAInd39::Create}, {"CTAInd40", &CTAInd40::Create},
    {"CTAInd41", &CTAInd41::Create}, {"CTAInd42", &CTAInd42::Create},
    {"CTAInd43", &CTAInd43::Create}, {"CTAInd44", &CTAInd44::Create},
    {"CTAInd45", &CTAInd45::Create}, {"CTAInd46", &CTAInd46::Create},
    {"CTAInd47", &CTAInd47::Create}, {"CTAInd48", &CTAInd48::Create},
    {"CTAInd49", &CTAInd49::Create}, {"CTAInd50", &CTAInd50::Create},
    {"CTAInd51", &CTAInd51::Create}, {"CTAInd52", &CTAInd52::Create},
    {"CTAInd53", &CTAInd53::Create},
};

}  // namespace

// For ids 1 and 2 this overwrites whatever first parameter came in, growing the list if it is
// empty. Calc reads it back as the number of rows to blank on the change line.
CTADataSeriesIndicator::CTADataSeriesIndicator(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  if (GetId() == 1 || GetId() == 2) ds::SetParam(m_paramSet, 0, 1);
}

bool CTADataSeriesIndicator::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  if (bars.empty()) return false;
  const int id = GetId();
  // Ids 45 and 53 hand the rows to a library formula, so none of the row limit, work lines or date
  // tests below apply to them.
  if (id == 45) return TACalcValuePairDiff(bars, GetRows(), GetParams(), 0, barCount);
  // The value rotation (cell 2, cell 0, cell 1) is the formula library's TACalcExtraTriple: it
  // keeps the library's name, and no second name is made for it.
  if (id == 53) return TACalcExtraTriple(bars, GetRows(), GetParams(), 0, barCount);
  const int n = ds::RowLimit(*this, bars, barCount);
  // Lines start at 0, not missing, so a line that an id never computes is written as 0 in each
  // row.
  ds::Lines L(n, 0.0, 0.0, 0.0);
  // A date of 0 marks a bar without a record; for id 52 the TA_NO_INT marker means the same.
  auto dated = [&](int i) {
    const int32_t d = ds::DateOf(bars, i);
    return d != 0 && !(id == 52 && d == TA_NO_INT);
  };
  auto cell = [&](int i, int k) { return ds::Cell(bars, i, k); };

  if (IsRunningSumSeries(id) || id == 12) {
    TADataSeriesRef main = GetOwner() ? GetOwner()->GetMainData() : TADataSeriesRef();
    // The main data supplies the bar count that bounds the year's rows. Without an owner or main
    // data the calculation fails before any row is written.
    if (!main) return false;
    for (int i = 0; i < n; ++i) L.at(0, i) = L.at(1, i) = ds::M;
    const int start = FindYearStartRow(bars);
    const int end = std::min(main->GetCount(), n);
    if (id == 12) {
      // The start row can be negative, hence the clamp to 0 before it is used as an index.
      for (int i = std::max(start, 0); i < end; ++i) {
        if (!dated(i)) continue;
        L.at(0, i) = cell(i, 3);
        L.at(1, i) = cell(i, 0);
      }
    } else if (GetSymbolType() == 2) {
      // The sum runs from the year's first bar; a bar without a date adds nothing. Its row's
      // line 0 stays missing, so the next dated row goes on from the last dated row's sum
      // rather than adding its cell to the missing value.
      double sum = 0.0;
      for (int i = std::max(start, 0); i < end; ++i) {
        if (!dated(i)) continue;
        sum = i == start ? cell(i, 0) : sum + cell(i, 0);
        L.at(0, i) = sum;
        L.at(1, i) = cell(i, 0);
      }
    } else {
      // Other symbol types take both values as delivered, so all n rows are filled and neither the
      // year's start nor the main data's count limits them.
      for (int i = 0; i < n; ++i) {
        if (!dated(i)) continue;
        L.at(0, i) = cell(i, 1);
        L.at(1, i) = cell(i, 0);
      }
    }
    ds::WriteRows(*this, bars, n, L);
    return true;
  }

  for (int i = 0; i < n; ++i) {
    if (!dated(i)) {
      // Every computed line is missing; the others stay 0.
      L.at(0, i) = ds::M;
      if (id == 1 || id == 2 || id == 9 || id == 27 || (id >= 48 && id <= 52)) L.at(1, i) = ds::M;
      if (id == 9 || id == 27 || id == 51 || id == 52) L.at(2, i) = ds::M;
      continue;
    }
    switch (id) {
      case 1:
      case 2: {
        // Id 1 reads cell 0 and id 2 reads cell 1. Values 100 and 103 on neighbouring rows give a
        // change of 3; after an undated row the change is missing, since subtracting the marker
        // would give a meaningless number.
        const double v = cell(i, id - 1);
        L.at(0, i) = v;
        if (i > 0) L.at(1, i) = TAIsMissing(L.at(0, i - 1)) ? ds::M : v - L.at(0, i - 1);
        break;
      }
      case 3:
      case 4:
        L.at(0, i) = cell(i, id - 1);
        break;
      case 9:
        L.at(0, i) = 50.0 * (cell(i, 0) + cell(i, 1));
        L.at(1, i) = 100.0 * cell(i, 0);
        L.at(2, i) = 100.0 * cell(i, 1);
        break;
      case 13:
      case 29:
      case 36:
        L.at(0, i) = cell(i, 0);
        break;
      case 27:
        L.at(0, i) = cell(i, 0);
        L.at(1, i) = cell(i, 1);
        // The first row's difference is 0 whatever its cells hold; on later rows cells 7 and 4
        // give 3.
        L.at(2, i) = i == 0 ? 0.0 : cell(i, 0) - cell(i, 1);
        break;
      case 28:
        L.at(0, i) = 100.0 * cell(i, 0);
        break;
      case 30:
        L.at(0, i) = cell(i, 1);
        break;
      case 37:
      case 38:
      case 39:
      case 40:
      case 46:
      case 41:
      case 42:
      case 43: {
        // A zero is no value here: a gap, not a point at 0.
        const double v = cell(i, id >= 41 && id <= 43 ? 2 : 0);
        L.at(0, i) = v == 0.0 ? ds::M : v;
        break;
      }
      // Bars dated 10, 10 and 12 give a value, a gap and a value. The first row has no predecessor
      // to compare with and takes its cell.
      case 44:
      case 47:
        // A bar without a record of its own repeats the last record's date.
        L.at(0, i) = i == 0 || ds::DateOf(bars, i) != ds::DateOf(bars, i - 1) ? cell(i, 0) : ds::M;
        break;
      case 48:
      case 49:
      case 50:
        L.at(0, i) = cell(i, 1);
        L.at(1, i) = cell(i, 0);
        break;
      case 51:
      case 52:
        L.at(0, i) = cell(i, 0);
        L.at(1, i) = cell(i, 1);
        L.at(2, i) = cell(i, 2);
        break;
      default:
        // Leaves before WriteRows, so the rows keep what they held.
        return false;
    }
  }
  if (id == 1 || id == 2) {
    // The first dated rows (p1 of them) have nothing to change from.
    int first = 0;
    while (first < n && !dated(first)) ++first;
    for (int i = first; i < std::min(n, first + std::max(GetParam(0), 0)); ++i) L.at(1, i) = ds::M;
  }
  ds::WriteRows(*this, bars, n, L);
  return true;
}

int CTADataSeriesIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  const MemberSeries* m = FindSeries(GetId());
  return ds::TitleGroup(*this, m ? ds::Res(m->name) : std::string(), pTexts);
}

int CTADataSeriesIndicator::GetLookback() const {
  const int id = GetId();
  if (IsRunningSumSeries(id) || id == 12) return 365;
  return CTAIndicator::GetLookback();
}

// Only id 45 paints itself, as two lines over difference bars; the others use the base drawing.
// The order is scale and grid, then bars, then lines.
void CTADataSeriesIndicator::Draw(const TADrawContext& ctx) {
  if (GetId() != 45) {
    CTAIndicator::Draw(ctx);
    return;
  }
  CDC* const pDC = ctx.pDC;
  if (!pDC) return;
  CRect meet;
  // Only the return values count: IntersectRect reports whether the rectangles overlap, and the
  // same scratch rectangle is reused for both tests.
  const bool areaMeets = meet.IntersectRect(&ctx.area, &ctx.clip) != FALSE;
  const bool labelMeets = meet.IntersectRect(&ctx.label, &ctx.clip) != FALSE;
  if (!areaMeets && !labelMeets) return;
  if (!ctx.pOwn || !HasRowsInRange(ctx.firstRow, ctx.lastRow)) {
    DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
    return;
  }
  if (ctx.plot.Height() < 30) return;
  DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                   ctx.pFont, m_labelY, m_labelTexts);
  // The scale is already drawn here, so a repaint that touches only the label strip ends at this
  // point.
  if (!ctx.pMain || !areaMeets) return;
  CRect rc = ctx.plot;
  rc.bottom -= 1;
  const QOHistData* pRecords = ctx.pMain->GetHist();
  // Without price records the count is 0 as well, so the helpers never get a null pointer with a
  // positive count.
  const int nRecords = pRecords ? ctx.pMain->GetAllocatedCount() : 0;
  // The difference bars share the lines' range, so a bar reads against the lines beside it.
  DrawPricedSignedBars(pRecords, nRecords, pDC, rc, ctx.firstRow, ctx.lastRow, 2, m_dMaxValue,
                       m_dMinValue, ctx.barWidth);
  // Drawn after the bars so that the lines lie on top of them.
  for (int line = 0; line < 2; ++line)
    DrawLine(pRecords, nRecords, ctx.firstRow, ctx.lastRow, m_dMaxValue, m_dMinValue, pDC, rc, line,
             ctx.lineWidth);
}

bool CTADataSeriesIndicator::AllowNegativeScale(std::string* pText) const {
  if (GetId() == 36) return true;
  return CTAIndicator::AllowNegativeScale(pText);
}

// The branch order matters: ids with composed titles are answered first, and the rest fall through
// to the table. A null pOut is returned as it came.
std::string* CTADataSeriesIndicator::GetLineTitle(std::string* pOut, int line, int symbolType, int,
                                                  bool flag) {
  if (!pOut) return pOut;
  const int id = GetId();
  const MemberSeries* m = FindSeries(id);
  if (!m) return ds::SetText(pOut, std::string());
  if (id == 9) return ds::SetText(pOut, ds::Res(kFirstLineOf9Series + static_cast<UINT>(line)));
  if (IsRunningSumSeries(id) || id == 12) {
    // The flag drops the series name and leaves only the sum or value text.
    if (line == 0)
      return ds::SetText(pOut, (flag ? std::string() : ds::Res(m->name)) +
                                   ds::Res(symbolType == 2 ? kSumTextSeries : kValueTextSeries));
    return ds::SetText(pOut, line == 1 ? ds::Res(kSecondTextSeries) : std::string());
  }
  if (id == 37) {
    const std::string& name = m_paramSet.name;
    // A name "ABC,5" gives "ABC". Without a comma, find returns npos and the minimum keeps the
    // whole name. This code is also the title when there is no owner to ask.
    const std::string code = name.substr(0, std::min(name.find(','), name.size()));
    std::string out = code;
    // The name with the symbol's code behind it, "name(code)".
    if (GetOwner()) GetOwner()->GetSymbolDisplayName(out, code, true);
    return ds::SetText(pOut, out);
  }
  if (const int kind = InfoKindSeries(id))
    return ds::SetText(
        pOut, flag ? ds::Res(kInfoItemShortSeries) : InfoItemNameSeries(m_paramSet.name, kind));
  if (m->single) return ds::SetText(pOut, ds::Res(m->titles[0]));
  if (line < 0 || line > 2 || !m->titles[line]) return ds::SetText(pOut, std::string());
  return ds::SetText(pOut, ds::Res(m->titles[line]));
}

void CTADataSeriesIndicator::ExtendLineRange(int fromRow, int toRow, int line, double* pMax,
                                             double* pMin) {
  if (GetId() != 45 || line != 1) {
    CTAIndicator::ExtendLineRange(fromRow, toRow, line, pMax, pMin);
    return;
  }
  if (!pMax || !pMin) return;
  // Both ends are inclusive, so the last row is bounded by count minus one. With no rows the loop
  // does not run and the range stays as given.
  const int end = std::min({toRow, GetRowCount() - 1, GetBarCount() - 1});
  for (int r = std::max(fromRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    // A missing marker must not enter the range, or it would flatten the real values on the scale.
    if (!IsValidValue(v, line)) continue;
    *pMax = std::max(*pMax, v);
    // The lines' range reaches down to minus the largest second value.
    *pMin = std::min(*pMin, -v);
  }
}

int CTADataSeriesIndicator::GetDrawKind() const {
  const MemberSeries* m = FindSeries(GetId());
  return m ? m->drawKind : 0;
}
