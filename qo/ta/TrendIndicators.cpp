#include "qo/ta/TrendIndicators.h"

#include <memory>
#include <cstdio>

#include "qo/formula/FormulaMomentum.h"
#include "qo/formula/FormulaTrend.h"
#include "qo/ta/IndicatorFactory.h"
#include "win/Module.h"

namespace {

using Formula = bool (*)(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int start, int end);

constexpr UINT kDMIName = 44114;
constexpr UINT kDIDiffName = 44115;
constexpr UINT kDMILineText = 41141;  // +DI, -DI, ADX
constexpr UINT kATRName = 44196;
constexpr UINT kMassName = 44198;
constexpr UINT kTRIXName = 44202;
constexpr UINT kVHFName = 44203;

const CTAIndicatorRegistration g_reg1013("CTAInd1013", &CTAInd1013::Create);
const CTAIndicatorRegistration g_reg1014("CTAInd1014", &CTAInd1014::Create);
const CTAIndicatorRegistration g_reg1021("CTAInd1021", &CTAInd1021::Create);
const CTAIndicatorRegistration g_reg1023("CTAInd1023", &CTAInd1023::Create);
const CTAIndicatorRegistration g_reg1026("CTAInd1026", &CTAInd1026::Create);
const CTAIndicatorRegistration g_reg1027("CTAInd1027", &CTAInd1027::Create);

bool Full(CTAIndicator& ind, Formula formula, const TABars& bars) {
  return formula(bars, ind.GetRows(), ind.GetParams(), 0, static_cast<int>(bars.size()));
}

// The newest rows and the one before them, which holds the state to go on from.
bool Tail(CTAIndicator& ind, Formula formula, const TABars& bars, int newCount) {
  const int n = ind.GetBarCount();
  return newCount >= 0 && newCount < n &&
         formula(bars, ind.GetRows(), ind.GetParams(), n - newCount - 1, n);
}

int TitleItems(const CTAIndicator& ind, UINT nameId, std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  pTexts->push_back(win::LoadStringText(nameId));
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(ind.GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

// A short parameter list (a damaged settings file) reads as zeros.
int TrendParam(const CTAIndicator& ind, int i) {
  const std::vector<int32_t>& p = ind.GetParams();
  return i >= 0 && static_cast<size_t>(i) < p.size() ? p[static_cast<size_t>(i)] : 0;
}

std::string TextNumber(const std::string& text, int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", number);
  return text + buf;
}

std::string RangeTitle(const CTAIndicator& ind, UINT nameId) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d-%d", TrendParam(ind, 0), TrendParam(ind, 1));
  return buf + win::LoadStringText(nameId);
}

void SetParam(CTAParamSet& set, size_t i, int32_t value) {
  if (set.params.size() <= i) set.params.resize(i + 1, 0);
  set.params[i] = value;
}

}  // namespace

// ---- 1013 ----

CTAInd1013::CTAInd1013(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  SetParam(m_paramSet, 1, 270);
}

std::unique_ptr<CTAIndicator> CTAInd1013::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1013>(paramSet, pOwner);
}

bool CTAInd1013::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return Full(*this, &TACalcDMI, bars);
}

bool CTAInd1013::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return Tail(*this, &TACalcDMI, bars, newCount) || Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1013::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TitleItems(*this, kDMIName, pTexts);
}

int CTAInd1013::GetLookback() const { return 420; }

std::string* CTAInd1013::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (!pOut) return pOut;
  if (line >= 0 && line <= 2)
    *pOut =
        TextNumber(win::LoadStringText(kDMILineText + static_cast<UINT>(line)), TrendParam(*this, 0));
  else
    pOut->clear();
  return pOut;
}

int CTAInd1013::GetDrawKind() const { return 3; }

// ---- 1014 ----

CTAInd1014::CTAInd1014(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  SetParam(m_paramSet, 2, 270);
}

std::unique_ptr<CTAIndicator> CTAInd1014::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1014>(paramSet, pOwner);
}

bool CTAInd1014::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return Full(*this, &TACalcDMIDiff, bars);
}

bool CTAInd1014::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return Tail(*this, &TACalcDMIDiff, bars, newCount) ||
         Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1014::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TitleItems(*this, kDIDiffName, pTexts);
}

std::string* CTAInd1014::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (pOut) *pOut = TextNumber(win::LoadStringText(kDIDiffName), TrendParam(*this, line));
  return pOut;
}

int CTAInd1014::GetDrawKind() const { return 1; }

// ---- 1021 ----

std::unique_ptr<CTAIndicator> CTAInd1021::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1021>(paramSet, pOwner);
}

bool CTAInd1021::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return Full(*this, &TACalcATR, bars);
}

bool CTAInd1021::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return Tail(*this, &TACalcATR, bars, newCount) || Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1021::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TitleItems(*this, kATRName, pTexts);
}

bool CTAInd1021::IsValidValue(double value, int) const {
  return value != TA_NO_VALUE && value >= 0;
}

std::string* CTAInd1021::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (pOut) *pOut = TextNumber(win::LoadStringText(kATRName), TrendParam(*this, line));
  return pOut;
}

int CTAInd1021::GetDrawKind() const { return 1; }

// ---- 1023 ----

std::unique_ptr<CTAIndicator> CTAInd1023::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1023>(paramSet, pOwner);
}

bool CTAInd1023::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return Full(*this, &TACalcMassIndex, bars);
}

bool CTAInd1023::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return Tail(*this, &TACalcMassIndex, bars, newCount) ||
         Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1023::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TitleItems(*this, kMassName, pTexts);
}

int CTAInd1023::GetLookback() const { return TrendParam(*this, 1); }

std::string* CTAInd1023::GetLineTitle(std::string* pOut, int, int, int, bool) {
  if (pOut) *pOut = RangeTitle(*this, kMassName);
  return pOut;
}

int CTAInd1023::GetDrawKind() const { return 1; }

// ---- 1026 ----

std::unique_ptr<CTAIndicator> CTAInd1026::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1026>(paramSet, pOwner);
}

bool CTAInd1026::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return Full(*this, &TACalcTRIX, bars);
}

bool CTAInd1026::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return Tail(*this, &TACalcTRIX, bars, newCount) || Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1026::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TitleItems(*this, kTRIXName, pTexts);
}

int CTAInd1026::GetLookback() const { return 420; }

std::string* CTAInd1026::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (!pOut) return pOut;
  if (line == 0 || line == 1)
    *pOut = TextNumber(win::LoadStringText(kTRIXName), TrendParam(*this, line));
  else
    pOut->clear();
  return pOut;
}

int CTAInd1026::GetDrawKind() const { return 2; }

// ---- 1027 ----

std::unique_ptr<CTAIndicator> CTAInd1027::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1027>(paramSet, pOwner);
}

bool CTAInd1027::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return Full(*this, &TACalcVHF, bars);
}

bool CTAInd1027::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return Tail(*this, &TACalcVHF, bars, newCount) || Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1027::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TitleItems(*this, kVHFName, pTexts);
}

int CTAInd1027::GetLookback() const { return 420; }

bool CTAInd1027::IsValidValue(double value, int) const { return value != TA_NO_VALUE && value > 0; }

std::string* CTAInd1027::GetLineTitle(std::string* pOut, int, int, int, bool) {
  if (pOut) *pOut = TextNumber(win::LoadStringText(kVHFName), TrendParam(*this, 0));
  return pOut;
}

int CTAInd1027::GetDrawKind() const { return 1; }
