#include "qo/ta/TADataSeries.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "qo/ta/TADate.h"
#include "qoStock/HistData.h"
#include "qoStock/TAStockKey.h"

CTADataSeries::CTADataSeries(int type, std::string name, int S, int V, int F, int R, int A,
                             const void* pRecords, int count, int kind)
    : m_nType(type),
      m_strName(std::move(name)),
      m_S(S),
      m_V(V),
      m_F(F),
      m_R(R),
      m_A(A),
      m_nKind(kind) {
  const int room = std::max(GetAllocatedCount(), 0);
  Resize(room);
  const int n = std::clamp(count, 0, room);
  if (pRecords && n > 0)
    std::memcpy(m_data.data(), pRecords,
                static_cast<size_t>(n) * static_cast<size_t>(RecordSize(kind)));
  SetRange(S, V, F, R, A);
}

CTADataSeries::~CTADataSeries() = default;

int CTADataSeries::CalcNeededRecords(int S, int V, int F, int A) {
  return V + std::max(S - V, A) + F;
}

int CTADataSeries::CalcViewRecords(int V, int F, int A) { return V + F + A; }

int CTADataSeries::RecordSize(int kind) {
  // Kind 0 is the history record; a kind outside the seven has no records.
  static constexpr int kSizes[] = {static_cast<int>(sizeof(QOHistData)), 32, 16, 24, 32, 40, 4};
  return kind >= 0 && kind < static_cast<int>(std::size(kSizes)) ? kSizes[kind] : 0;
}

void CTADataSeries::Resize(int records) {
  m_data.resize(
      static_cast<size_t>(std::max(records, 0)) * static_cast<size_t>(RecordSize(m_nKind)), 0);
}

QOHistData* CTADataSeries::GetHist() {
  return m_nKind == TA_KIND_HIST && !m_data.empty() ? reinterpret_cast<QOHistData*>(m_data.data())
                                                    : nullptr;
}

const QOHistData* CTADataSeries::GetHist() const {
  return m_nKind == TA_KIND_HIST && !m_data.empty()
             ? reinterpret_cast<const QOHistData*>(m_data.data())
             : nullptr;
}

void CTADataSeries::SetRange(int S, int V, int F, int R, int A) {
  m_S = S;
  m_V = V;
  m_F = F;
  m_R = R;
  m_A = A;
  const int room = std::max(GetAllocatedCount(), 0);
  if (static_cast<size_t>(room) * static_cast<size_t>(RecordSize(m_nKind)) > m_data.size())
    Resize(room);
  // Forward slots take the weekdays after the newest dated record; the records stay untouched
  // so the calculation never sees a dated empty bar.
  m_futureDates.clear();
  if (R <= 0 || m_data.empty()) return;
  int32_t last = 0;
  const int records = static_cast<int>(m_data.size()) / RecordSize(m_nKind);
  for (int i = 0; i < records; ++i) {
    int32_t d;
    std::memcpy(&d,
                m_data.data() + static_cast<size_t>(i) * static_cast<size_t>(RecordSize(m_nKind)),
                sizeof d);
    if (d > 0 && ta::IsCalendarDate(d)) last = d;
  }
  if (last == 0) return;
  int64_t day = ta::DayNumber(last);
  for (int i = 0; i < R; ++i) {
    do {
      ++day;
    } while (ta::DayOfWeek(ta::FromDayNumber(day)) == 0 ||
             ta::DayOfWeek(ta::FromDayNumber(day)) == 6);
    m_futureDates.push_back(ta::FromDayNumber(day));
  }
}

bool CTADataSeries::UpdateFromKey(CStockKey* pKey) {
  CTAStockKey key(pKey);
  return UpdateInstant(&key) != FALSE;
}

// A type without minute data has nothing to refresh on an intraday chart.
bool CTADataSeries::UpdateForFrequency(CStockKey* pKey, int frequency) {
  if (!HasMinTickData(m_nType)) return true;
  CTAStockKey key(pKey);
  return RequestMinTickData(&key, frequency) != FALSE;
}
