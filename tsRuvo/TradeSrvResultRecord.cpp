#include "tsRuvo/TradeSrvResultRecord.h"

#include <memory>

#include "tsRuvo/TradeSrvRecordBase.h"
#include "tsRuvo/TradeSrvText.h"

CTradeSrvResultRecord::~CTradeSrvResultRecord() {
  for (CTradeSrvRecordBase* record : m_records) delete record;
  for (CTradeSrvRecordGroup* group : m_groups) {
    if (!group) continue;
    for (CTradeSrvRecordBase* record : group->m_records) delete record;
    delete group;
  }
}

void CTradeSrvResultRecord::AddRecord(CTradeSrvRecordBase* record) {
  if (!record) return;
  std::unique_ptr<CTradeSrvRecordBase> owned(record);
  m_records.push_back(owned.get());
  owned.release();
}

void CTradeSrvResultRecord::AddKeys(CTradeSrvRecordBase* record) {
  if (!record) return;
  std::vector<std::string> keys;
  if (!record->GetKeys(keys)) return;
  for (const std::string& key : keys) m_keys[key] = record;
}

void CTradeSrvResultRecord::RaiseLastUpdate(int date, double time) {
  if (CompareDateTimeKeys(m_nLastDate, m_dLastTime, date, time) < 0) {
    m_nLastDate = date;
    m_dLastTime = time;
  }
}
