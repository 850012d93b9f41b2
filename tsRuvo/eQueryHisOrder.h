#pragma once
// Order history ("eQueryHisOrder.aspx"), read in two ways that the command tells apart: command 8
// lists the orders alone, commands 32 and 33 list them with more fields and their match details.
// Rows come latest first. Nothing goes to the caller's result record.

#include "tsRuvo/TradeSrvRequest.h"

class eQueryHisOrder : public CTradeSrvRequest {
 public:
  // 8 reads the short form; any other command the form with details.
  explicit eQueryHisOrder(int command) : m_bWithDetails(command != 8) {}
  ~eQueryHisOrder() override = default;

  std::string GetPageName() override { return "eQueryHisOrder.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  BOOL WithDetails() const { return m_bWithDetails; }
  const TradeSrvAnswerEntry* AnswerTable() const;

 private:
  BOOL m_bWithDetails;
};
