// The futures and options position pages: the factory's classes, the open-position order, the
// full and short records with their position items, the plain list, closed positions with
// their opening fills and covered calls.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutPositionItem.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/efClosedPositionReq.h"
#include "tsRuvo/efCoverCallReq.h"
#include "tsRuvo/efPositionListReq.h"
#include "tsRuvo/efPositionStoreReq.h"
#include "PageRowsSupport.h"
#include "PageTestSupport.h"

namespace futpostest {

using namespace pagetest;
using namespace pagerows;

TEST(FutPositionPagesTest, TheFactoryMakesThePositionPagesOfTheirCommands) {
  struct Case {
    int command;
    std::function<bool(CTradeSrvRequest*)> is;
    const char* page;
  };
  auto store = [](int flag) {
    return [flag](CTradeSrvRequest* r) {
      auto* s = dynamic_cast<CefPositionStoreReq*>(r);
      return s && s->GetFullRecord() == flag;
    };
  };
  const std::vector<Case> cases = {
      {7, store(1), "efPosition.aspx"},
      {49, store(1), "efPosition.aspx"},
      {26, store(0), "efPosition.aspx"},
      {43, [](auto* r) { return !!dynamic_cast<CefPositionListReq*>(r); }, "efPosition.aspx"},
      {20, [](auto* r) { return !!dynamic_cast<CefClosedPositionReq*>(r); },
       "efClosedPosition.aspx"},
      {21, [](auto* r) { return !!dynamic_cast<CefClosedPositionReq*>(r); },
       "efClosedPosition.aspx"},
      {24, [](auto* r) { return !!dynamic_cast<CefCoverCallReq*>(r); }, "efCoverCall.aspx"},
  };
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TradeSrvRequestList list;
    ASSERT_EQ(CreateTradeSrvRequests(2, 4, c.command, list, {}), 1);
    ASSERT_EQ(list.size(), 1u);
    std::unique_ptr<CTradeSrvRequest> made(list[0]);
    EXPECT_TRUE(c.is(made.get()));
    TradeSrvParamRecords records = {Numbered(2)};
    CTradeSrvResult result;
    ASSERT_TRUE(made->Prepare(0, "http://q/", acc.One(), &sig, records, &result));
    EXPECT_EQ(made->GetUrl(), std::string("http://q/") + c.page);
    EXPECT_EQ(Names(SplitForm(made->GetParams())), Join({kAuth, PNames(2)}));
    EXPECT_EQ(made->IsTradeRequest(), 0);
    EXPECT_EQ(made->IsLoggedQuery(), c.command == 7 || c.command == 49 || c.command == 26 ||
                                         c.command == 43);
  }
}

// The order of open positions, one comparison at a time.
TEST(FutPositionPagesTest, OpenPositionsCompareByTypeCommodityAndNewestTrade) {
  struct Case {
    const char* what;
    const char* a;
    const char* b;
    int store;
    int list;
  };
  const std::vector<Case> cases = {
      {"type 0 before type 1", "ProductType='0' CommID='Z'", "ProductType='1' CommID='A'", -1, -1},
      {"type 3 before type 2", "ProductType='3'", "ProductType='2'", -1, -1},
      {"type 2 after type 0", "ProductType='2' CommID='A'", "ProductType='0' CommID='Z'", 1, 1},
      {"a first row of type 5 is equal to anything", "ProductType='5'", "ProductType='0'", 0, 0},
      {"type 1 after type 5", "ProductType='1'", "ProductType='5'", 1, 1},
      {"a missing type reads 0", "CommID='B'", "ProductType='3' CommID='A'", 1, 1},
      {"by commodity", "ProductType='1' CommID='FITX'", "ProductType='2' CommID='TXO'", -1, -1},
      {"the larger sum first", "ProductType='1' CommID='X' TDate='20260105' OMID='2'",
       "ProductType='1' CommID='X' TDate='20260105' OMID='1'", -1, 0},
      {"the smaller sum after", "ProductType='1' CommID='X' TDate='20260104'",
       "ProductType='1' CommID='X' TDate='20260105'", 1, 0},
      {"a zero sum is equal", "ProductType='1' CommID='X'",
       "ProductType='1' CommID='X' TDate='20260105'", 0, 0},
  };
  CefPositionStoreReq store(1);
  CefPositionListReq list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        (std::string("<D><Row ") + c.a + "/><Row " + c.b + "/></D>").c_str()));
    const pugi::xml_node a = doc.child("D").first_child();
    const pugi::xml_node b = a.next_sibling();
    EXPECT_EQ(store.CompareRows(0, a, b), c.store);
    EXPECT_EQ(list.CompareRows(0, a, b), c.list);
  }
}

const char* const kTwoPositions =
    "<Row ProductType='1' CommID='TXO' CommName='opt' BS='S' BS2='X' Qty='2' AvgPrice='100'"
    " Deposit='9' Deposit1='8' TDate='20260105' OMID='1' Offset='0' CommID2='c2' CommName2='n2'/>"
    "<Row ProductType='0' CommID='FITX' CommName='fut' BS='OS' Qty='1' Gain='-3' Deposit='7'"
    " Deposit1='6' CurPrice='22000' OMID='5'/>";

// The full record: F0 to F35 and one item per row in the sorted order, text 5 + n holding Fn.
TEST(FutPositionPagesTest, TheFullRecordWritesEveryFieldAndAnItemPerRow) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefPositionStoreReq page(1);
  ASSERT_TRUE(page.ParseResultAnswer(Answer(kTwoPositions), &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields.at("F1"), "FITX") << "product type 0 first";
  EXPECT_EQ(rows[0].fields.size(), 36u);
  EXPECT_EQ(rows[0].fields.at("F3"), "6");
  EXPECT_EQ(rows[0].fields.at("F6"), "");
  EXPECT_EQ(rows[0].fields.at("F11"), "7") << "the full record reads Deposit";
  EXPECT_EQ(rows[0].fields.at("F33"), "22000");
  EXPECT_EQ(rows[0].fields.at("F35"), "5");
  EXPECT_EQ(rows[1].fields.at("F3"), "2");
  EXPECT_EQ(rows[1].fields.at("F4"), "c2");
  EXPECT_EQ(rows[1].fields.at("F12"), "20260105");

  ASSERT_EQ(holder.m_records.size(), 2u);
  auto* first = dynamic_cast<CFutPositionItem*>(holder.m_records[0]);
  auto* second = dynamic_cast<CFutPositionItem*>(holder.m_records[1]);
  ASSERT_TRUE(first && second);
  for (int n = 0; n <= 35; ++n) {
    const std::string name = "F" + std::to_string(n);
    EXPECT_EQ(first->PageField(n), rows[0].fields.at(name)) << name;
    EXPECT_EQ(second->PageField(n), rows[1].fields.at(name)) << name;
  }
  EXPECT_EQ(first->Field(16), "7");
  EXPECT_EQ(first->Field(1), "");
  EXPECT_TRUE(holder.m_keys.empty()) << "positions have no keys";
  EXPECT_EQ(holder.m_nLastDate, 0);
}

// The short record: five fields per row, while its items carry the whole layout (the second
// leg in text 9, Deposit1 in text 16).
TEST(FutPositionPagesTest, TheShortRecordWritesFiveFieldsAndWholeItems) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefPositionStoreReq page(0);
  ASSERT_TRUE(page.ParseResultAnswer(Answer(kTwoPositions), &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].fields, (Fields{{"F0", "1"},
                                    {"F1", "TXO"},
                                    {"F2", "opt"},
                                    {"F3", "c2"},
                                    {"F4", "n2"}}));
  ASSERT_EQ(holder.m_records.size(), 2u);
  auto* item = dynamic_cast<CFutPositionItem*>(holder.m_records[1]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Field(8), "2") << "side code of BS";
  EXPECT_EQ(item->Field(9), "c2");
  EXPECT_EQ(item->Field(10), "n2");
  EXPECT_EQ(item->Field(11), "") << "an unknown second side";
  EXPECT_EQ(item->Field(12), "2") << "Qty";
  EXPECT_EQ(item->Field(16), "8") << "Deposit1";
  EXPECT_EQ(item->Field(17), "20260105");
  EXPECT_EQ(item->Field(39), "0") << "Offset";
  EXPECT_EQ(item->Field(40), "1") << "OMID";

  // Without a result record the rows are written and nothing is built.
  CefPositionStoreReq bare(1);
  CTradeSrvResult plain;
  ASSERT_TRUE(bare.ParseResultAnswer(Answer(kTwoPositions), &plain));
  EXPECT_EQ(RowsOf(plain).size(), 2u);
}

// The connector "DRV" keeps its broker's order for the item pages; the list sorts whatever the
// name, and has no OMID.
TEST(FutPositionPagesTest, TheDRVConnectorKeepsTheAnswersOrderExceptInTheList) {
  KnownLots access;
  access.name = "DRV";
  ScopedAccess scoped(&access);
  for (int flag : {0, 1}) {
    CefPositionStoreReq page(flag);
    CTradeSrvResult result;
    ASSERT_TRUE(page.ParseResultAnswer(Answer(kTwoPositions), &result));
    EXPECT_EQ(RowsOf(result).at(0).fields.at("F1"), "TXO") << flag;
  }
  CefPositionListReq list;
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  ASSERT_TRUE(list.ParseResultAnswer(Answer(kTwoPositions), &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields.at("F1"), "FITX");
  EXPECT_EQ(rows[0].fields.count("F35"), 0u);
  EXPECT_EQ(rows[0].fields.size(), 35u);
  EXPECT_EQ(rows[0].fields.at("F3"), "6");
  EXPECT_TRUE(holder.m_records.empty()) << "the list builds no items";
}

// Closed positions: the fill time split into date and time (an 18-character text cut, a
// 16-character one empty), the side codes, and the opening fills as details.
TEST(FutPositionPagesTest, ClosedPositionsSplitTheFillTimeAndCarryTheirOpenings) {
  CefClosedPositionReq page;
  CTradeSrvResult result;
  ASSERT_TRUE(page.ParseResultAnswer(
      Answer("<Row ProductType='0' MatchTime='20260105 093001123' CommID='FITX' BS='S'"
             " BS2='MB' Qty='1' OffsetGain='400' Offset='1'>"
             "<Detail><Subrow OrgTDate='20260104' OrgQty='1' OrgPrice='22000' OrgBS='B'"
             " OrgBS2='Q' OrgTax='2'/></Detail></Row>"
             "<Row MatchTime='20260105 0930011'/>"),
      &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 2u);
  const Fields expected = {{"F0", "0"},  {"F1", "20260105"}, {"F2", "093001"}, {"F3", "FITX"},
                           {"F4", "2"},  {"F5", "1"},        {"F17", "400"},   {"F21", "3"},
                           {"F27", "1"}, {"F25", ""}};
  for (const auto& [name, value] : expected) EXPECT_EQ(rows[0].fields.at(name), value) << name;
  EXPECT_EQ(rows[0].fields.size(), 28u);
  EXPECT_EQ(rows[1].fields.at("F1"), "");
  EXPECT_EQ(rows[1].fields.at("F2"), "");
  ASSERT_EQ(rows[0].details.size(), 1u);
  const Fields& d = rows[0].details[0];
  EXPECT_EQ(d.at("F0"), "20260104");
  EXPECT_EQ(d.at("F3"), "1");
  EXPECT_EQ(d.at("F4"), "22000");
  EXPECT_EQ(d.at("F7"), "1");
  EXPECT_EQ(d.at("F8"), "");
  EXPECT_EQ(d.at("F11"), "2");
  EXPECT_EQ(d.size(), 12u);
}

TEST(FutPositionPagesTest, CoveredCallsAndEmptyOrBrokenAnswers) {
  CefCoverCallReq cover;
  CTradeSrvResult result;
  ASSERT_TRUE(cover.ParseResultAnswer(
      Answer("<Row StockID='2330' StockName='TSMC' Qty='2000' CommID='TXO' SellCall='2'"
             " Cost='5'/>"),
      &result));
  const std::vector<Row> rows = RowsOf(result);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields, (Fields{{"F0", "2330"},
                                    {"F1", "TSMC"},
                                    {"F2", "2000"},
                                    {"F3", "TXO"},
                                    {"F4", "2"},
                                    {"F5", "5"}}));

  CTradeSrvResultRecord holder;
  CTradeSrvResult empty;
  empty.AttachResultRecord(&holder);
  CefPositionStoreReq store(1);
  ASSERT_TRUE(store.ParseResultAnswer("<Result/>", &empty));
  EXPECT_EQ(empty.WriteXmlText().find("<Records"), std::string::npos);
  EXPECT_TRUE(holder.m_records.empty());
  CTradeSrvResult broken;
  EXPECT_FALSE(store.ParseResultAnswer("<Result><Data><Row", &broken));
  EXPECT_EQ(broken.GetCode(), CTradeSrvRequest::kAnswerErrorCode);
}

}  // namespace futpostest
