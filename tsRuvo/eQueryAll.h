#pragma once
// The orders of the day with their match details ("eQueryAll.aspx"). Every row becomes one record
// of the result text and, with a result record, one order record with its match details, entered
// under its keys. The rows are sorted latest first unless the caller asks for the server's order.

#include "tsRuvo/TradeSrvRequest.h"

class CTradeSrvOrderRecord;

class eQueryAll : public CTradeSrvRequest {
 public:
  eQueryAll() = default;
  ~eQueryAll() override = default;

  std::string GetPageName() override { return "eQueryAll.aspx"; }
  int UsesResultParse() override { return 1; }
  int IsMultiAccount() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  // Field 0 goes as "1" for 5 and empty otherwise; a non-zero field 4 keeps the server's row
  // order and is sent, 0 is sent empty.
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  static const TradeSrvAnswerEntry* AnswerTable();

 private:
  int m_nSortSwitch = 0;
  // The order record made for the row being read; its details go to it.
  CTradeSrvOrderRecord* m_pRowOrder = nullptr;
};
