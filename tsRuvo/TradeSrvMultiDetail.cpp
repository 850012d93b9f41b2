#include "tsRuvo/TradeSrvMultiDetail.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRecordBase.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"

namespace tsmulti {

namespace {

bool SameTextNoCase(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

int MarketOf(const TradeSrvAccountList& accounts) {
  return !accounts.empty() && accounts[0] ? accounts[0]->m_marketType : 0;
}

void AddPendingOrder(CTradeSrvResult* result, CTradeSrvRecordBase* order) {
  std::unique_ptr<CTradeSrvRecordBase> owned(order);
  CTradeSrvResultRecord* holder = result ? result->GetResultRecord() : nullptr;
  if (!holder || holder->m_groups.empty() || !holder->m_groups.back()) return;
  holder->m_groups.back()->m_records.push_back(owned.get());
  owned.release();
}

int ReadOrderBlocks(const pugi::xml_node& resultNode, CTradeSrvResult* result,
                    const AnswerTables& tables, CTradeSrvRequest* request) {
  if (!result) return 0;
  CTradeSrvAnswerParser parser(1);
  parser.SetResultBuilder(result);
  int index = 0;
  for (pugi::xml_node data = resultNode.child("Data"); data;
       data = data.next_sibling("Data"), ++index) {
    const std::string id = GetAttributeTextOr(data, "id", "");
    const std::string mk = GetAttributeTextOr(data, "mk", "");
    if (!result->AddOrderBlock(id, mk)) return 0;
    result->SetOrderBlockIndex(index);
    if (CTradeSrvRecordGroup* group = result->GetGroup(index)) {
      group->m_strText1 = id;
      group->m_strText2 = mk;
    }
    const TradeSrvAnswerEntry* table = nullptr;
    int kind = 0;
    if (SameTextNoCase(mk, "S")) {
      table = tables.stock;
      kind = kStock;
    } else if (SameTextNoCase(mk, "F")) {
      table = tables.futures;
      kind = kFutures;
    } else if (SameTextNoCase(mk, "HK")) {
      table = tables.hk;
      kind = kHK;
    }
    // A block of a market the page does not know stays without records.
    if (!table) continue;
    if (!parser.ReadRows(data, table, request, kind, CTradeSrvAnswerParser::ModeRecords)) return 0;
  }
  return 1;
}

std::string WriteRowOutcome(CTradeSrvAnswerParser* parser) {
  const bool failed = !parser->GetRecordField(1).empty() || !parser->GetRecordField(2).empty();
  const std::string outcome = failed ? "8200" : "0";
  parser->SetRecordField(0, outcome);
  return outcome;
}

std::string TextOrZero(const std::string& text) { return text.empty() ? "0" : text; }

std::string YesFlag(const std::string& text) { return (text == "Y" || text == "y") ? "1" : "0"; }

void WriteCodeFields(CTradeSrvAnswerParser* parser, const std::string& code,
                     const std::string& codeMsg) {
  parser->SetRecordField(8, (!code.empty() && code != "0") ? "0" : "1");
  parser->SetRecordField(9, code);
  parser->SetRecordField(10, codeMsg);
}

void AppendBlockRecord(CTradeSrvAnswerParser* parser) {
  CTradeSrvResult* result = parser->GetResultBuilder();
  std::vector<std::vector<std::string>>* records =
      result ? result->GetLastOrderBlockRecords() : nullptr;
  if (!records) return;
  std::vector<std::string> fields;
  parser->AppendRecordFields(fields);
  records->push_back(std::move(fields));
}

CTradeSrvRecordBase* TypedOrderOf(CTradeSrvAnswerParser* parser, int rowIndex) {
  CTradeSrvResult* result = parser->GetResultBuilder();
  CTradeSrvRecordGroup* group = result ? result->GetGroup(result->GetOrderBlockIndex()) : nullptr;
  if (!group || rowIndex < 0 || rowIndex >= static_cast<int>(group->m_records.size()))
    return nullptr;
  return group->m_records[static_cast<std::size_t>(rowIndex)];
}

std::string IntDifference(const std::string& a, const std::string& b) {
  return std::to_string(static_cast<long long>(std::atoi(a.c_str())) -
                        static_cast<long long>(std::atoi(b.c_str())));
}

}  // namespace tsmulti
