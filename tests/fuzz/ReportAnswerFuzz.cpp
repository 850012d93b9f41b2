// The report server's answers and the report records: any text read as a query answer or a
// fill answer keeps only whole records of their kind's size, every kept fill numbered and with
// a quantity; and any bytes handed to the order model as records of each kind keep only entries
// with a symbol, never reading past the records given.
// Libraries: KELObj qoTrade
#include <cstring>
#include <string>
#include <vector>

#include "KELObj/ReportService.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "fuzz/FuzzTarget.h"
#include "qoTrade/OrderHelper.h"

namespace reportanswerfuzz {

class CFills : public IMSGData {
 public:
  explicit CFills(const std::vector<MSG_MATCH_REC>& fills) : m_fills(fills) {}
  int GetStatus() override { return 0; }
  const MSG_STATUS_REC* GetStatusRecord() override { return nullptr; }
  char GetFullSetFlag() override { return '1'; }
  int GetCount() override { return static_cast<int>(m_fills.size()); }
  const void* GetRecord(int index, int* pSize) override {
    *pSize = sizeof(MSG_MATCH_REC);
    return &m_fills[static_cast<size_t>(index)];
  }

 private:
  const std::vector<MSG_MATCH_REC>& m_fills;
};

// The bytes as count records of the kind's size, copied so that nothing past them is there.
template <class Rec, class Set>
void AsRecords(const std::uint8_t* data, std::size_t size, Set set) {
  const int count = static_cast<int>(size / sizeof(Rec));
  std::vector<Rec> records(static_cast<size_t>(count));
  if (count) std::memcpy(records.data(), data, static_cast<size_t>(count) * sizeof(Rec));
  set(count ? records.data() : nullptr, count);
}

}  // namespace reportanswerfuzz

QO_FUZZ_TARGET(reportanswer) {
  using namespace reportanswerfuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<kelobj::CBlock> blocks;
  int code = 0;
  if (kelobj::ParseQueryAnswer(text, &blocks, &code)) {
    QO_FUZZ_CHECK(code == 0);
    for (const kelobj::CBlock& block : blocks) {
      QO_FUZZ_CHECK(block.kind.size() == 4);
      QO_FUZZ_CHECK(block.records.size() ==
                    static_cast<size_t>(block.recordSize) * static_cast<size_t>(block.recordCount));
    }
  }
  kelobj::CFillAnswer fills;
  if (kelobj::ParseFillAnswer(text, &fills, &code)) {
    for (const MSG_MATCH_REC& fill : fills.fills) QO_FUZZ_CHECK(fill.nIndex > 0 && fill.nQty > 0);
    COrderHelper helper;
    CFills answer(fills.fills);
    QO_FUZZ_CHECK(helper.SetMsgData(&answer));
    const size_t kept = helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_STOCK, 0)->size() +
                        helper.ViewLayoutAuthMatch(MATCH_SORT_TIME, MSG_DATA_FUTOPT, 0)->size();
    QO_FUZZ_CHECK(kept <= fills.fills.size());
  }

  COrderHelper helper;
  AsRecords<KEL_F011_REC>(data, size, [&](const KEL_F011_REC* r, int n) {
    helper.SetRecordHoldingTDF(r, n, sizeof *r);
  });
  AsRecords<KEL_F023_REC>(data, size, [&](const KEL_F023_REC* r, int n) {
    helper.SetRecordCreditTDF(r, n, sizeof *r);
  });
  AsRecords<KEL_Q050_REC>(data, size, [&](const KEL_Q050_REC* r, int n) {
    helper.SetRecordOIDetailTDF(r, n, sizeof *r);
  });
  AsRecords<KEL_Q020_REC>(
      data, size, [&](const KEL_Q020_REC* r, int n) { helper.SetOffsetData(r, n, sizeof *r); });
  helper.SetHeaderTDF(data, TDF_HEADER_Q011, static_cast<int>(size));
  if (CHoldingVector* holdings = helper.ViewLayoutHolding(0))
    for (const CHolding* h : *holdings) QO_FUZZ_CHECK(!h->m_strSymbol.empty());
  if (CCreditVector* credits = helper.ViewLayoutCredit())
    for (const CCredit* c : *credits) QO_FUZZ_CHECK(c->m_nKind == 5 || c->m_nKind == 6);
  for (CPairOrderVector* pairs : {helper.ViewLayoutOIDetail(), helper.ViewLayoutOffset()})
    if (pairs)
      for (const CPairOrder* p : *pairs)
        QO_FUZZ_CHECK(p->m_pFirst && !p->m_pFirst->m_strSymbol.empty());
}
