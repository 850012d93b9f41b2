#include "tsRuvo/eRtPositionReq.h"

#include <pugixml.hpp>

#include <memory>
#include <sstream>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvPositionRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

using P = CTradeSrvPositionRecord;

// The output field of a group's first field: each group is six fields, Info1, net, Info2, Info4,
// Info3, Info5.
constexpr int GroupField(int group) { return 2 + 6 * group; }

// Record mode 1: every quantity straight to its field; the nets (F3, F9, F15, F21) and F26 are
// the row end's.
const TradeSrvAnswerEntry kFullTable[] = {
    {"TT", 1, 0, -1},          {"StockID", 1, 1, -1},

    {"Qty0Info1", 1, 2, -1},   {"Qty0Info2", 1, 4, -1},   {"Qty0Info4", 1, 5, -1},
    {"Qty0Info3", 1, 6, -1},   {"Qty0Info5", 1, 7, -1},

    {"Qty1Info1", 1, 8, -1},   {"Qty1Info2", 1, 10, -1},  {"Qty1Info4", 1, 11, -1},
    {"Qty1Info3", 1, 12, -1},  {"Qty1Info5", 1, 13, -1},

    {"Qty2Info1", 1, 14, -1},  {"Qty2Info2", 1, 16, -1},  {"Qty2Info4", 1, 17, -1},
    {"Qty2Info3", 1, 18, -1},  {"Qty2Info5", 1, 19, -1},

    {"Qty3Info1", 1, 20, -1},  {"Qty3Info2", 1, 22, -1},  {"Qty3Info4", 1, 23, -1},
    {"Qty3Info3", 1, 24, -1},  {"Qty3Info5", 1, 25, -1},

    {"Cost", 1, 27, -1},       {"StockName", 1, 28, -1},  {"RefPrice", 1, 29, -1},
    {"AMT", 1, 30, -1},        {"CRAmount", 1, 31, -1},   {"DBAmount", 1, 32, -1},
    {"DBGuarantee", 1, 33, -1}, {"Qty0Info7", 1, 34, -1},  {nullptr, 0, -1, -1},
};

// Record mode 0: the quantities to side slots, five per group in the order 0, 3, 1, 2 (Info1 to
// Info5), then Cost, RefPrice and AMT.
const TradeSrvAnswerEntry kShortTable[] = {
    {"TT", 1, 0, -1},         {"StockID", 1, 1, -1},

    {"Qty0Info1", 1, -1, 0},  {"Qty0Info2", 1, -1, 1},  {"Qty0Info3", 1, -1, 2},
    {"Qty0Info4", 1, -1, 3},  {"Qty0Info5", 1, -1, 4},

    {"Qty3Info1", 1, -1, 5},  {"Qty3Info2", 1, -1, 6},  {"Qty3Info3", 1, -1, 7},
    {"Qty3Info4", 1, -1, 8},  {"Qty3Info5", 1, -1, 9},

    {"Qty1Info1", 1, -1, 10}, {"Qty1Info2", 1, -1, 11}, {"Qty1Info3", 1, -1, 12},
    {"Qty1Info4", 1, -1, 13}, {"Qty1Info5", 1, -1, 14},

    {"Qty2Info1", 1, -1, 15}, {"Qty2Info2", 1, -1, 16}, {"Qty2Info3", 1, -1, 17},
    {"Qty2Info4", 1, -1, 18}, {"Qty2Info5", 1, -1, 19},

    {"Cost", 1, -1, 20},      {"RefPrice", 1, -1, 21},  {"AMT", 1, -1, 22},
    {nullptr, 0, -1, -1},
};

// The first side slot of a group in record mode 0.
int GroupSlot(int group) {
  static const int kSlots[4] = {0, 10, 15, 5};
  return kSlots[group];
}

// The group's net: Info1 + Info4 - Info5, and for group 2 Info1 + Info5 - Info4.
std::string NetOf(int group, const std::string& info1, const std::string& info4,
                  const std::string& info5) {
  return group == 2 ? SumMinusText(info1, info5, info4) : SumMinusText(info1, info4, info5);
}

void AppendAndIndex(CTradeSrvResultRecord* holder, std::unique_ptr<P> item) {
  P* added = item.get();
  holder->AddRecord(item.release());
  holder->AddKeys(added);
}

}  // namespace

const TradeSrvAnswerEntry* CeRtPositionReq::AnswerTable(int recordMode) {
  return recordMode == 1 ? kFullTable : kShortTable;
}

int CeRtPositionReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return GetAttributeTextOr(a, "StockID", std::string())
      .compare(GetAttributeTextOr(b, "StockID", std::string()));
}

int CeRtPositionReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  if (!result) return 0;
  CTradeSrvAnswerParser parser(1);
  parser.SetResultBuilder(result);
  parser.SetSort(this, 1, 1);
  if (!parser.SelectResultData(resultNode, AnswerTable(m_nRecordMode), this,
                               CTradeSrvAnswerParser::ModeRecords))
    return 0;
  if (m_nRecordMode == 1) {
    const pugi::xml_node info = resultNode.child("Data").child("Info");
    if (info) {
      std::ostringstream text;
      info.print(text, "", pugi::format_raw);
      result->SetRawInfo("<Info><Data>" + text.str() + "</Data></Info>");
    }
  }
  result->SetRawRecords(parser.GetOutputText());
  return 1;
}

int CeRtPositionReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  if (m_nRecordMode != 1) {
    BuildItemFromExtras(parser);
    return 1;
  }
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  parser->SetRecordField(3, SplitLotQuantity(f(2), f(5), f(7), f(20), f(23), f(25), f(1), FALSE));
  parser->SetRecordField(9, NetOf(1, f(8), f(11), f(13)));
  parser->SetRecordField(15, NetOf(2, f(14), f(17), f(19)));
  parser->SetRecordField(21, SplitLotQuantity(f(2), f(5), f(7), f(20), f(23), f(25), f(1), TRUE));
  parser->SetRecordField(26, "0");
  BuildItemFromFields(parser);
  return 1;
}

void CeRtPositionReq::BuildItemFromFields(CTradeSrvAnswerParser* parser) {
  CTradeSrvResultRecord* holder = tsstock::ResultRecordOf(parser);
  if (!holder) return;
  auto item = std::make_unique<P>();
  item->Field(P::TT) = parser->GetRecordField(0);
  item->Field(P::StockID) = parser->GetRecordField(1);
  item->Field(P::StockName) = parser->GetRecordField(28);
  for (int group = 0; group < 4; ++group)
    for (int i = 0; i < 6; ++i)
      item->Field(P::Group0 + 6 * group + i) = parser->GetRecordField(GroupField(group) + i);
  item->Field(P::Unused32) = parser->GetRecordField(26);
  item->Field(P::Cost) = parser->GetRecordField(27);
  item->Field(P::RefPrice) = parser->GetRecordField(29);
  item->Field(P::AMT) = parser->GetRecordField(30);
  SplitLotQuantities(this, item.get());
  AppendAndIndex(holder, std::move(item));
}

void CeRtPositionReq::BuildItemFromExtras(CTradeSrvAnswerParser* parser) {
  CTradeSrvResultRecord* holder = tsstock::ResultRecordOf(parser);
  if (!holder) return;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto item = std::make_unique<P>();
  item->Field(P::TT) = parser->GetRecordField(0);
  item->Field(P::StockID) = parser->GetRecordField(1);
  for (int group = 0; group < 4; ++group) {
    const int s = GroupSlot(group);  // Info1 to Info5 at s to s + 4
    const int g = P::Group0 + 6 * group;
    item->Field(g + P::First) = w(s);
    item->Field(g + P::Current) = NetOf(group, w(s), w(s + 3), w(s + 4));
    item->Field(g + P::Second) = w(s + 1);
    item->Field(g + P::Fourth) = w(s + 3);
    item->Field(g + P::Third) = w(s + 2);
    item->Field(g + P::Fifth) = w(s + 4);
  }
  item->Field(P::Unused32) = "0";
  item->Field(P::Cost) = w(20);
  item->Field(P::RefPrice) = w(21);
  item->Field(P::AMT) = w(22);
  SplitLotQuantities(this, item.get());
  for (int group = 0; group < 4; ++group)
    for (int i = 0; i < 6; ++i)
      parser->SetRecordField(GroupField(group) + i, item->Field(P::Group0 + 6 * group + i));
  AppendAndIndex(holder, std::move(item));
}

namespace {

CTradeSrvRequest* MakeRtPositionRequest(int flag, const std::vector<std::string>&) {
  return new CeRtPositionReq(flag == 1 ? 1 : 0);
}
const CTradeSrvRequestMakerRegistration g_rtPositionMaker("eRtPosition.aspx", kTradeSrvFirstClass,
                                                          &MakeRtPositionRequest);

}  // namespace
