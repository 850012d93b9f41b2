#include "tsRuvo/UnderwritingReqs.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

// Every entry is optional: a missing attribute is written as an empty text.
const TradeSrvAnswerEntry kSubscriptionsTable[] = {
    {"StockID", 1, 0, -1},   {"StockName", 1, 1, -1}, {"StockType", 1, 2, -1},
    {"TDate", 1, 3, -1},     {"OID", 1, 4, -1},       {"Status", 1, 5, -1},
    {"Msg", 1, 6, -1},       {"Memo", 1, 7, -1},      {"CanOrder", 1, 8, -1},
    {"CanCancel", 1, 9, -1}, {"Price", 1, 10, -1},    {"Price2", 1, 11, -1},
    {"Qty1", 1, 12, -1},     {"Qty2", 1, 13, -1},     {"Qty3", 1, 14, -1},
    {"Date1", 1, 15, -1},    {"Date2", 1, 16, -1},    {"Date3", 1, 17, -1},
    {"Date4", 1, 18, -1},    {"Date5", 1, 19, -1},    {"Date6", 1, 20, -1},
    {"Date7", 1, 21, -1},    {"Broker", 1, 22, -1},   {"CancelQty", 1, 23, -1},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kIssuesTable[] = {
    {"StockID", 1, 0, -1}, {"StockName", 1, 1, -1}, {"StockType", 1, 2, -1},
    {"Price", 1, 3, -1},   {"Price2", 1, 4, -1},    {"Qty1", 1, 5, -1},
    {"Qty2", 1, 6, -1},    {"Qty3", 1, 7, -1},      {"Date1", 1, 8, -1},
    {"Date2", 1, 9, -1},   {"Date3", 1, 10, -1},    {"Date4", 1, 11, -1},
    {"Date5", 1, 12, -1},  {"Date6", 1, 13, -1},    {"Broker", 1, 14, -1},
    {"CancelQty", 1, 15, -1}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* CeQueryUnderwritingReq::AnswerTable() { return kSubscriptionsTable; }
const TradeSrvAnswerEntry* CeListUnderwritingReq::AnswerTable() { return kIssuesTable; }

int CUnderwritingListPage::ParseAnswerData(const pugi::xml_node& resultNode,
                                           CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, Table(), this);
}

int CUnderwritingActionPage::ParseAnswerData(const pugi::xml_node& resultNode,
                                             CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}

namespace {

template <class T>
CTradeSrvRequest* MakeUnderwritingPage(int, const std::vector<std::string>&) {
  return new T;
}
const CTradeSrvRequestMakerRegistration g_underwritingMakers[] = {
    {"eQueryUnderwriting.aspx", kTradeSrvFirstClass, &MakeUnderwritingPage<CeQueryUnderwritingReq>},
    {"eCancelUnderwriting.aspx", kTradeSrvFirstClass,
     &MakeUnderwritingPage<CeCancelUnderwritingReq>},
    {"eOrderUnderwriting.aspx", kTradeSrvFirstClass, &MakeUnderwritingPage<CeOrderUnderwritingReq>},
    {"eListUnderwriting.aspx", kTradeSrvFirstClass, &MakeUnderwritingPage<CeListUnderwritingReq>},
};

}  // namespace
