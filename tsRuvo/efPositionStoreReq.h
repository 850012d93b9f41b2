#pragma once
// The open futures and options positions ("efPosition.aspx", futures commands 7 and 49 with the
// full record, 26 with the short one), the answer logged. Rows come in position order (product
// type, commodity, newest trade first) unless the connector is "DRV"; with a result record each
// row becomes one position item (FutPositionItem.h) appended to its list. The full record writes
// F0 to F35; the short one F0 to F4 (product type, the legs' commodities and names), while its
// items carry every field.

#include "tsRuvo/TradeSrvRequest.h"

class CefPositionStoreReq : public CTradeSrvRequest {
 public:
  explicit CefPositionStoreReq(int fullRecord) : m_nFullRecord(fullRecord) {}
  ~CefPositionStoreReq() override = default;

  std::string GetPageName() override { return "efPosition.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  int GetFullRecord() const { return m_nFullRecord; }
  static const TradeSrvAnswerEntry* AnswerTable(int fullRecord);

 private:
  int m_nFullRecord;
};
