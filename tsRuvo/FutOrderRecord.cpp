#include "tsRuvo/FutOrderRecord.h"

#include <memory>

#include "tsRuvo/TradeSrvMatchDetailBase.h"

CFutOrderRecord::CFutOrderRecord() : CTradeSrvRecordBase(LastField) {}

CFutOrderRecord::~CFutOrderRecord() {
  if (m_pDetails) {
    for (CTradeSrvMatchDetailBase* detail : *m_pDetails) delete detail;
    delete m_pDetails;
  }
}

void CFutOrderRecord::AddDetail(CTradeSrvMatchDetailBase* detail) {
  if (!detail) return;
  std::unique_ptr<CTradeSrvMatchDetailBase> owned(detail);
  if (!m_pDetails) m_pDetails = new std::vector<CTradeSrvMatchDetailBase*>;
  m_pDetails->push_back(owned.get());
  owned.release();
}

int CFutOrderRecord::GetKeys(std::vector<std::string>& keys) const {
  keys.clear();
  // The same order is found by its number or by the server's identity.
  auto key = [this](int identity) {
    return Field(AID) + "_" + Field(ProductType) + "_" + Field(CommID) + "_" + Field(CommID2) +
           "_" + Field(identity) + "_" + Field(TDate) + "_" + Field(Session);
  };
  if (!Field(OrderNo).empty()) keys.push_back(key(OrderNo));
  if (!Field(OID).empty()) keys.push_back(key(OID));
  return keys.empty() ? 0 : 1;
}
