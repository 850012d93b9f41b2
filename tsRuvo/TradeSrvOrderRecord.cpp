#include "tsRuvo/TradeSrvOrderRecord.h"

#include "tsRuvo/TradeSrvMatchDetailBase.h"

CTradeSrvOrderRecord::CTradeSrvOrderRecord() : CTradeSrvRecordBase(RejectFlag) {}

CTradeSrvOrderRecord::~CTradeSrvOrderRecord() {
  if (m_pDetails) {
    for (CTradeSrvMatchDetailBase* detail : *m_pDetails) delete detail;
    delete m_pDetails;
  }
}

std::vector<CTradeSrvMatchDetailBase*>& CTradeSrvOrderRecord::Details() {
  if (!m_pDetails) m_pDetails = new std::vector<CTradeSrvMatchDetailBase*>;
  return *m_pDetails;
}

void CTradeSrvOrderRecord::AddDetail(CTradeSrvMatchDetailBase* detail) {
  if (!detail) return;
  std::unique_ptr<CTradeSrvMatchDetailBase> owned(detail);
  Details().push_back(owned.get());
  owned.release();
}

int CTradeSrvOrderRecord::GetKeys(std::vector<std::string>& keys) const {
  keys.clear();
  auto key = [this](int number) {
    return Field(AID) + "_" + Field(TT) + "_" + Field(StockID) + "_" + Field(number) + "_" +
           Field(TDate);
  };
  if (!Field(OrderNo).empty()) keys.push_back(key(OrderNo));
  if (!Field(OID).empty()) keys.push_back(key(OID));
  return keys.empty() ? 0 : 1;
}
