/*
 * Serves the trade and quote flow sub-charts from one constant table, found by the indicator's id.
 * The row for an id names its formula, texts and draw kind, so Calc and the title methods hold no
 * cases per id. An id without a row makes Calc fail and gives empty texts and draw kind 0.
 */
#include "qo/ta/FlowIndicators.h"

#include "qo/formula/FormulaDataSeries.h"
#include "qo/ta/DataSeriesDetail.h"
#include "qo/ta/IndicatorFactory.h"

namespace ds = ta::dataseries;

namespace {

using FormulaFlow = bool (*)(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int);

// Adding an id means one row of this type, a class in the header and a registration entry.
struct MemberFlow {
  int id;
  UINT name;
  int drawKind;
  // Called without a null test, so each row must name a formula.
  FormulaFlow formula;
  UINT titles[3];  // 0: none; a single title serves every line
  bool single;
};

// Single-line ids set the last field, so their one text answers for whichever line is asked.
const MemberFlow kMembersFlow[] = {
    {14, 44143, 14, &TACalcInOut, {40012, 40014, 41152}, false},
    {15, 44144, 1, &TACalcInOutRatio, {44144}, true},
    {16, 44145, 14, &TACalcInOutAlt, {41160, 41161, 41152}, false},
    {17, 44146, 15, &TACalcOpenBidAsk, {44146, 41152, 0}, false},
    {18, 44147, 15, &TACalcOpenBidAskSecond, {44147, 41152, 0}, false},
    {19, 44148, 14, &TACalcBidAsk, {39011, 39012, 41152}, false},
    {20, 44149, 14, &TACalcAvgBidAsk, {40209, 40210, 41152}, false},
    {21, 44150, 1, &TACopyExtra, {44150}, true},
};

// Returns a pointer into the constant table, or null for an unlisted id.
const MemberFlow* FindFlow(int id) {
  for (const MemberFlow& m : kMembersFlow)
    if (m.id == id) return &m;
  return nullptr;
}

const CTAIndicatorRegistration kRegistrationsFlow[] = {
    {"CTAInd14", &CTAInd14::Create}, {"CTAInd15", &CTAInd15::Create},
    {"CTAInd16", &CTAInd16::Create}, {"CTAInd17", &CTAInd17::Create},
    {"CTAInd18", &CTAInd18::Create}, {"CTAInd19", &CTAInd19::Create},
    {"CTAInd20", &CTAInd20::Create}, {"CTAInd21", &CTAInd21::Create},
};

}  // namespace

// The formula receives the indicator's own rows, with 0 and the bar count as its last two
// arguments; the last row and the kind of calculation are ignored.
bool CTAFlowIndicator::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  const MemberFlow* m = FindFlow(GetId());
  return m && m->formula(bars, GetRows(), GetParams(), 0, barCount);
}

int CTAFlowIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  const MemberFlow* m = FindFlow(GetId());
  return ds::TitleGroup(*this, m ? ds::Res(m->name) : std::string(), pTexts);
}

std::string* CTAFlowIndicator::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  const MemberFlow* m = FindFlow(GetId());
  if (!m) return ds::SetText(pOut, std::string());
  if (m->single) return ds::SetText(pOut, ds::Res(m->titles[0]));
  // The range test must come before the lookup, since line indexes a three-element array.
  if (line < 0 || line > 2 || !m->titles[line]) return ds::SetText(pOut, std::string());
  return ds::SetText(pOut, ds::Res(m->titles[line]));
}

int CTAFlowIndicator::GetDrawKind() const {
  const MemberFlow* m = FindFlow(GetId());
  return m ? m->drawKind : 0;
}
