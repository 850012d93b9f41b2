/*
 * Manages the list of owned sub-records, created on the first add and freed with the record.
 */
#include "tsRuvo/TradeSrvIOrderRecord.h"

#include <memory>

CTradeSrvIOrderRecord::CTradeSrvIOrderRecord() : CTradeSrvRecordBase(State2) {}

CTradeSrvIOrderRecord::~CTradeSrvIOrderRecord() {
  if (m_pSubRecords) {
    for (SubRecord* sub : *m_pSubRecords) delete sub;
    delete m_pSubRecords;
  }
}

void CTradeSrvIOrderRecord::AddSubRecord(const SubRecord& texts) {
  // Held by the unique_ptr until push_back has succeeded, so an exception there does not leak the
  // copy.
  auto sub = std::make_unique<SubRecord>(texts);
  if (!m_pSubRecords) m_pSubRecords = new std::vector<SubRecord*>;
  m_pSubRecords->push_back(sub.get());
  sub.release();
}
