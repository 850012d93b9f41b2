// The technical-analysis series of a symbol of the history-database provider: records of the
// simulated market's data types, one per bar of a history frequency, read a value at a time.
#include <cstring>

#include "MVDBSP/SimDBProxy.h"
#include "MVSim/SimOpenBA.h"
#include "MVSim/SimTAData.h"

std::shared_ptr<const std::vector<mvsim::SimTARecord>> CSimDBSymbol::TASeries(int nTAType,
                                                                              int nFreq) {
  if (!mvsim::HasTAData(m_symbol, nTAType)) return nullptr;
  auto bars = Bars(nFreq);
  if (!bars) return nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_taSeries.find({nTAType, nFreq});
    if (it != m_taSeries.end() && it->second.bars == bars) return it->second.records;
  }
  // The bars end at the moment they were loaded, and so do the records made of them.
  const mvsim::SimMoment now = m_market->Clock().Now();
  const int asOfDay =
      bars->empty() ? now.day : std::min(now.day, mvsim::DayFromYmd(bars->back().date));
  const int asOfSeconds = asOfDay == now.day ? now.seconds : 86400;
  auto records = std::make_shared<const std::vector<mvsim::SimTARecord>>(
      mvsim::TADataRecords(*m_market, m_symbol, nTAType, nFreq, *bars, asOfDay, asOfSeconds));
  if (records->empty() && !bars->empty()) return nullptr;  // minute bars: no series
  std::lock_guard<std::mutex> guard(m_lock);
  m_taSeries[{nTAType, nFreq}] = TASeriesEntry{bars, records};
  return records;
}

namespace {

// A date or half of a value of one record, as the reads ask for them.
int SdbRecordValue(const mvsim::SimTARecord& r, int nTAType, int value) {
  if (value == DB_TA_READ_DATE) return r.date;
  const int c = (value - 1) / 2;
  if (value < 1 || c >= mvsim::TADataValueCount(nTAType)) return 0;
  uint64_t bits;
  std::memcpy(&bits, &r.values[c], sizeof bits);
  const uint32_t half = value % 2 ? static_cast<uint32_t>(bits) : static_cast<uint32_t>(bits >> 32);
  int out;
  std::memcpy(&out, &half, sizeof out);
  return out;
}

}  // namespace

bool CSimDBSymbol::TodayRecord(int nTAType, mvsim::SimTARecord* pOut) {
  const mvsim::SimMoment now = m_market->Clock().Now();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_today.find(nTAType);
    if (it != m_today.end() && it->second.day == now.day && it->second.seconds == now.seconds) {
      *pOut = it->second.record;
      return it->second.found;
    }
  }
  TodayEntry entry;
  entry.day = now.day;
  entry.seconds = now.seconds;
  entry.found = mvsim::TodayTARecord(*m_market, m_symbol, nTAType, &entry.record);
  *pOut = entry.record;
  std::lock_guard<std::mutex> guard(m_lock);
  m_today[nTAType] = entry;
  return entry.found;
}

int CSimDBSymbol::TAValue(int nTAType, int nFreq, int index, bool fromNewest, int value) {
  if (value >= DB_TA_READ_TODAY) {
    mvsim::SimTARecord today;
    if (!TodayRecord(nTAType, &today)) return 0;
    return SdbRecordValue(today, nTAType, value - DB_TA_READ_TODAY);
  }
  auto records = TASeries(nTAType, nFreq);
  if (!records) return 0;
  if (value == DB_TA_READ_VALUES) return mvsim::TADataValueCount(nTAType);
  const int count = static_cast<int>(records->size());
  if (value == DB_TA_READ_COUNT) return count;
  if (index < 0 || index >= count) return 0;
  return SdbRecordValue((*records)[static_cast<size_t>(fromNewest ? count - 1 - index : index)],
                        nTAType, value);
}

int CSimDBSymbol::GetTADataBefore(int nTAType, int nFreq, int n1, int n2, int, int, int,
                                  const char*, int) {
  return TAValue(nTAType, nFreq, n1, true, n2);
}

int CSimDBSymbol::GetTADataAfter(int nTAType, int nFreq, int n1, int n2, int, int, int, const char*,
                                 int) {
  return TAValue(nTAType, nFreq, n1, false, n2);
}

// A subscription needs no loading of its own: the series follows the frequency's bars, which
// load on the first read.
int CSimDBSymbol::AddTAData(int nTAType, int nFreq, const char*) {
  return mvsim::HasTAData(m_symbol, nTAType) &&
                 mvsim::FrequencyToBarShape(nFreq).unit != mvsim::BarUnit::None &&
                 mvsim::FrequencyToBarShape(nFreq).unit != mvsim::BarUnit::Minute
             ? 1
             : 0;
}

int CSimDBSymbol::RemoveTAData(int nTAType, int nFreq, const char*) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_taSeries.erase({nTAType, nFreq});
  return 1;
}

void CSimDBSymbol::ClearTAData(int, int, const char*) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_taSeries.clear();
}

void CSimDBSymbol::UpdateTAData(int nIndex, int nKind, const char* pszDataSet) {
  ClearTAData(nIndex, nKind, pszDataSet);  // made again on the next read
}
