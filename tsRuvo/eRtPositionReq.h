#pragma once
// The real-time stock positions ("eRtPosition.aspx", stock commands 6 and 18), in stock order.
// Each row holds four groups of movement quantities; the round-lot group 0 and the odd-share group
// 3 of a stock are regrouped into whole lots and a remainder by the stock's trading unit. With a
// result record each row becomes one stock position record (TradeSrvPositionRecord.h), entered
// under its stock.
//
// Record mode 1 (command 6) writes F0 to F34 and the answer's "Info" block; record mode 0
// (command 18) writes F0 and F1 and, with a result record, F2 to F25 from the position record.

#include "tsRuvo/TradeSrvRequest.h"

class CeRtPositionReq : public CTradeSrvRequest {
 public:
  explicit CeRtPositionReq(int recordMode) : m_nRecordMode(recordMode) {}
  ~CeRtPositionReq() override = default;

  std::string GetPageName() override { return "eRtPosition.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  // By "StockID" in byte order, a missing one reading empty.
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  int GetRecordMode() const { return m_nRecordMode; }
  static const TradeSrvAnswerEntry* AnswerTable(int recordMode);

 private:
  void BuildItemFromFields(CTradeSrvAnswerParser* parser);
  void BuildItemFromExtras(CTradeSrvAnswerParser* parser);

  int m_nRecordMode;
};
