#pragma once
// The futures and options fills of the day ("efMatch.aspx", futures commands 4 and 31): several
// accounts in one post, the answer logged, the newest fill first. Each row is F0 to F26 and, with
// a result record, one fill item (FutFillItem.h) entered under its key and raising the latest
// update stamp.

#include "tsRuvo/TradeSrvRequest.h"

class CefMatchReq : public CTradeSrvRequest {
 public:
  CefMatchReq() = default;
  ~CefMatchReq() override = default;

  std::string GetPageName() override { return "efMatch.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
