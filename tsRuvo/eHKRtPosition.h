#pragma once
// The Hong Kong positions ("eHKRtPosition.aspx") in two forms: mode 1 writes every column of a
// position into the result text, mode 0 only the trade type, symbol and name. The rows come in
// symbol order; with a result record each row also becomes a CHKPositionRecord, filled alike in
// both modes.

#include "tsRuvo/TradeSrvRequest.h"

class eHKRtPosition : public CTradeSrvRequest {
 public:
  explicit eHKRtPosition(int mode) : m_nMode(mode) {}
  ~eHKRtPosition() override = default;

  std::string GetPageName() override { return "eHKRtPosition.aspx"; }
  int IsLoggedQuery() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  // By "StockID" as bytes, case kept.
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  int GetMode() const { return m_nMode; }
  // The answer table of the mode (1: the full form, any other: the short form).
  const TradeSrvAnswerEntry* AnswerTable() const;

 private:
  int m_nMode;
};
