#include "qo/ta/TAIndicator.h"

#include <cstring>

#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"

CTAIndicator::CTAIndicator(const CTAParamSet& paramSet, CTAObj* pOwner)
    : m_paramSet(paramSet), m_pOwner(pOwner) {}

CTAIndicator::~CTAIndicator() = default;

bool CTAIndicator::Calc(const CStockAttr* pAttr, const std::vector<TABar>& bars, int count,
                        int last, int kind) {
  return RunFormula(pAttr, bars, count, last, kind, 0, m_nBarCount);
}

bool CTAIndicator::CalcTail(const CStockAttr* pAttr, const std::vector<TABar>& bars, int count,
                            int last, int changed, int kind) {
  const int n = m_nBarCount;
  if (changed < n && HasTailForm() && AllowTail(bars) &&
      RunFormula(pAttr, bars, count, last, kind, n - changed - 1, n))
    return true;
  return Calc(pAttr, bars, count, last, kind);
}

int CTAIndicator::GetLookback() const { return 0; }
int CTAIndicator::GetBackShift() const { return 0; }
int CTAIndicator::GetForwardReserve() const { return 0; }
bool CTAIndicator::IsDrawnInSecondPass() const { return false; }

bool CTAIndicator::RunFormula(const CStockAttr*, const std::vector<TABar>&, int, int, int, int,
                              int) {
  return false;
}
bool CTAIndicator::HasTailForm() const { return true; }
bool CTAIndicator::AllowTail(const std::vector<TABar>&) const { return true; }

namespace {
// A restamped tail row must look like a freshly prepared one (state values of the old bar gone),
// so that the tail computes exactly what a full pass would.
void StampRow(TAValueRow& row, const TABar& bar) {
  row.date = bar.date;
  row.time = bar.time;
  row.values.assign(4, TA_NO_VALUE);
}
}  // namespace

bool CTAIndicator::PrepareRows(const std::vector<TABar>& bars, int count) {
  if (bars.empty() || count < 0 || static_cast<int>(bars.size()) < count) return false;
  m_rows.assign(static_cast<size_t>(count), TAValueRow());
  for (int i = 0; i < count; ++i)
    StampRow(m_rows[static_cast<size_t>(i)], bars[static_cast<size_t>(i)]);
  return true;
}

bool CTAIndicator::PrepareTailRows(const std::vector<TABar>& bars, int from, int count) {
  if (bars.empty() || static_cast<int>(bars.size()) < count || from < 0 || count < 0 ||
      count < from)
    return false;
  const int have = static_cast<int>(m_rows.size());
  for (int i = from; i < count && i < have; ++i) {
    const TAValueRow& row = m_rows[static_cast<size_t>(i)];
    const TABar& bar = bars[static_cast<size_t>(i)];
    if ((row.date != 0 && row.date != bar.date) || (row.time != 0 && row.time != bar.time))
      return false;
  }
  if (have < count) m_rows.resize(static_cast<size_t>(count));
  for (int i = from; i < count; ++i)
    StampRow(m_rows[static_cast<size_t>(i)], bars[static_cast<size_t>(i)]);
  return true;
}

int CTAIndicator::GetCumulativeStartBar(const std::vector<TABar>& bars) const {
  if (bars.empty() || !m_pOwner) return 0;
  TADataSeriesRef main = m_pOwner->GetMainData();
  if (!main) return 0;
  const int n = static_cast<int>(bars.size());
  int i = main->GetF();
  while (i < n && !TAIsValidDate(bars[static_cast<size_t>(i)].date)) ++i;
  if (i >= n) return 0;
  const int32_t yearStart = bars[static_cast<size_t>(i)].date / 10000 * 10000 + 101;
  for (int j = 0; j <= i; ++j) {
    const int32_t d = bars[static_cast<size_t>(j)].date;
    if (TAIsValidDate(d) && d >= yearStart) return j;
  }
  return i;
}

int CTAIndicator::GetTARecordSize(int kind) {
  switch (kind) {
    case 2:
      return 16;
    case 3:
      return 24;
    case 4:
      return 32;
    case 5:
      return 40;
    default:
      return 48;
  }
}

int CTAIndicator::GetTADate(const void* pRecords, int i, int count, int kind) {
  if (!pRecords || i < 0 || i >= count) return 0;
  int32_t date;
  std::memcpy(&date,
              static_cast<const unsigned char*>(pRecords) +
                  static_cast<size_t>(i) * static_cast<size_t>(GetTARecordSize(kind)),
              sizeof date);
  return date;
}

double CTAIndicator::GetTAValue(const void* pRecords, int i, int count, int kind, int j) {
  if (!pRecords || i < 0 || i >= count || j < 0 || j > 3 || j >= kind - 1) return 0.0;
  double v;
  std::memcpy(&v,
              static_cast<const unsigned char*>(pRecords) +
                  static_cast<size_t>(i) * static_cast<size_t>(GetTARecordSize(kind)) + 8 +
                  static_cast<size_t>(j) * 8,
              sizeof v);
  return v;
}
