#pragma once
// The closed (offset) futures and options positions ("efClosedPosition.aspx", futures commands
// 20 and 21): one record per closing fill, F0 to F27, with the opening fills it offset as its
// details D0 to D11, in the answer's order.

#include "tsRuvo/TradeSrvRequest.h"

class CefClosedPositionReq : public CTradeSrvRequest {
 public:
  CefClosedPositionReq() = default;
  ~CefClosedPositionReq() override = default;

  std::string GetPageName() override { return "efClosedPosition.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
  static const TradeSrvAnswerEntry* DetailTable();
};
