#include "qo/ta/TADataSeries.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "qo/ta/TADate.h"
#include "qoStock/HistData.h"
#include "qoStock/TAStockKey.h"
#include "win/MessageBox.h"

namespace {

// The framework's text for running out of memory.
constexpr const char* kOutOfMemoryText = "記憶體不足。";
// No chart series needs this much; a request above it is a broken range, refused like one the
// machine cannot give.
constexpr size_t kMaxSeriesBytes = size_t{1} << 30;
constexpr int32_t kNoDate = INT32_MIN;

size_t ByteSize(int records, int size) {
  return static_cast<size_t>(std::max(records, 0)) * static_cast<size_t>(std::max(size, 0));
}

}  // namespace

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
  const int size = RecordSize(kind);
  if (size > 0) {
    const int room = std::max(GetAllocatedCount(), 0);
    try {
      if (ByteSize(room, size) > kMaxSeriesBytes) throw std::bad_alloc();
      m_buffer = std::make_shared<Buffer>(ByteSize(room, size), 0);
    } catch (const std::bad_alloc&) {
      AfxMessageBox(kOutOfMemoryText, MB_OK);
      throw 0;
    }
    const int n = std::clamp(count, 0, room);
    if (pRecords && n > 0) std::memcpy(Bytes(), pRecords, ByteSize(n, size));
  }
  DateForwardSlots();
}

CTADataSeries::~CTADataSeries() = default;

CTADataSeries::CTADataSeries(const CTADataSeries&) = default;

CTADataSeries& CTADataSeries::operator=(CTADataSeries other) noexcept {
  Swap(other);
  return *this;
}

void CTADataSeries::Swap(CTADataSeries& other) noexcept {
  std::swap(m_nType, other.m_nType);
  m_strName.swap(other.m_strName);
  std::swap(m_S, other.m_S);
  std::swap(m_V, other.m_V);
  std::swap(m_F, other.m_F);
  std::swap(m_R, other.m_R);
  std::swap(m_A, other.m_A);
  std::swap(m_nKind, other.m_nKind);
  m_buffer.swap(other.m_buffer);
  m_futureDates.swap(other.m_futureDates);
}

int CTADataSeries::CalcNeededRecords(int S, int V, int F, int A) {
  return V + std::max(S - V, A) + F;
}

int CTADataSeries::CalcViewRecords(int V, int F, int A) { return V + F + A; }

int CTADataSeries::RecordSize(int kind) {
  // Kind 0 is the history record; a kind outside the seven has no records.
  static constexpr int kSizes[] = {static_cast<int>(sizeof(QOHistData)), 32, 16, 24, 32, 40, 4};
  return kind >= 0 && kind < static_cast<int>(std::size(kSizes)) ? kSizes[kind] : 0;
}

// Grows the shared buffer in place, so the copies keep sharing it.
void CTADataSeries::Resize(int records) {
  if (!m_buffer) m_buffer = std::make_shared<Buffer>();
  m_buffer->resize(ByteSize(records, RecordSize(m_nKind)), 0);
}

const void* CTADataSeries::GetRecords() const {
  return m_buffer && !m_buffer->empty() ? m_buffer->data() : nullptr;
}

QOHistData* CTADataSeries::GetHist() {
  return m_nKind == TA_KIND_HIST ? reinterpret_cast<QOHistData*>(Bytes()) : nullptr;
}

const QOHistData* CTADataSeries::GetHist() const {
  return m_nKind == TA_KIND_HIST ? static_cast<const QOHistData*>(GetRecords()) : nullptr;
}

// The forward slots of a price series take the calendar days (weekends too) after the newest
// used record's date.
void CTADataSeries::DateForwardSlots() {
  m_futureDates.clear();
  const int used = GetCount();
  const QOHistData* hist = GetHist();
  if (!hist || used < 1 || ByteSize(used, GetRecordSize()) > ByteCount()) return;
  const int32_t last = hist[used - 1].nDate;
  if (last == kNoDate || last <= 0) return;
  const int64_t day = ta::DayNumber(last);
  for (int i = used; i < GetTargetCount(); ++i)
    m_futureDates.push_back(ta::FromDayNumber(day + (i - used + 1)));
}

int CTADataSeries::SetRange(int S, int V, int F, int R, int A) {
  m_S = S;
  m_V = V;
  m_F = F;
  m_R = R;
  m_A = A;
  const int room = std::max(GetAllocatedCount(), 0);
  if (RecordSize(m_nKind) > 0 && ByteSize(room, RecordSize(m_nKind)) > ByteCount()) Resize(room);
  DateForwardSlots();
  const int used = GetCount();
  if (used < 1) return used;
  const void* rec = GetRecord(used - 1);
  int32_t last = 0;
  if (rec) std::memcpy(&last, rec, sizeof last);
  return last == kNoDate || last <= 0 ? 0 : GetTargetCount();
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
