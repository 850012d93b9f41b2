// The combined futures and options trade query: the sections of its answer become order, fill,
// position and summary records in the caller's result record, each section in its own order,
// the orders with their history entries, and no records text at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/FutFillItem.h"
#include "tsRuvo/FutOrderDetailItem.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/FutPositionItem.h"
#include "tsRuvo/FutPositionSumItem.h"
#include "tsRuvo/TradeSrvMatchDetailBase.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/efQueryTradeReq.h"
#include "PageRowsSupport.h"
#include "PageTestSupport.h"

namespace futquerytradetest {

using namespace pagetest;
using namespace pagerows;
using R = CFutOrderRecord;
using D = CFutOrderDetailItem;
using I = CFutFillItem;
using S = CFutPositionSumItem;

const char* const kTradeAnswer =
    "<?xml version='1.0'?><Result>"
    "<Data Type='1'><Row AID='A1' TDate='20260105' MatchTime='093000' OrderNo='L1' OMID='M1'"
    " BS='B' Cond='I'/></Data>"
    "<Data Type='0'>"
    "<Row AID='A1' OrderNo='L1' CreateTime='20260105 093000' Qoriginal='5' Qcurrent='5'"
    " Qmatched='2' State='30' CanCancel='Y' CanModify='Y' IsPreOrder='y' Cond='F' BS='OS'"
    " UpdateTime='20260105 100000' ConfirmTime='bad' OrgID='x' Closed='N'>"
    "<Detail><Subrow Action='7' CreateTime='20260105 093001' BS='S' QtyMatch='1'/>"
    "<Subrow Action='' ConfirmTime='20260105 093002'/></Detail></Row>"
    "<Row AID='A1' OrderNo='L2' CreateTime='20260105 101500' CanModify='Y' Qcurrent='1'"
    " Qoriginal='3' State='95'><Detail><Subrow Action='41'/></Detail></Row></Data>"
    "<Data Type='1'><Row AID='A1' TDate='20260104' MatchTime='120000' OrderNo='L0' BS='MB'"
    " MatchDate='20260104'/><Row AID='A1' TDate='20260105' MatchTime='110000' OrderNo='L3'/>"
    "</Data>"
    "<Data Type='2'><Row ProductType='1' CommID='TXO' BS='S' Qty='2' Deposit1='8' TDate='1'/>"
    "<Row ProductType='0' CommID='FITX' BS2='B' CurPrice='22000' Offset='0'/></Data>"
    "<Data Type='3'><Row CommID='B' SortKey='2' BS='OB'/><Row CommID='A' SortKey='1'/></Data>"
    "<Data Type='9'><Row CommID='ignored'/></Data><Data><Row CommID='ignored too'/></Data>"
    "</Result>";

TEST(FutQueryTradeTest, TheFactoryMakesItForCommand30AsALoggedQuery) {
  TradeSrvRequestList list;
  ASSERT_EQ(CreateTradeSrvRequests(2, 4, 30, list, {}), 1);
  std::unique_ptr<CTradeSrvRequest> made(list.at(0));
  ASSERT_NE(dynamic_cast<CefQueryTradeReq*>(made.get()), nullptr);
  EXPECT_EQ(made->IsLoggedQuery(), 1);
  EXPECT_EQ(made->IsTradeRequest() + made->HasCASignature(), 0);
  StockAccounts acc;
  const CTradeSrvSignature sig = Signature();
  TradeSrvParamRecords records = {Numbered(2)};
  CTradeSrvResult result;
  ASSERT_TRUE(made->Prepare(0, "http://q/", acc.One(), &sig, records, &result));
  EXPECT_EQ(made->GetUrl(), "http://q/efQueryTrade.aspx");
  EXPECT_EQ(Names(SplitForm(made->GetParams())), Join({kAuth, PNames(2)}));
}

TEST(FutQueryTradeTest, EverySectionBecomesRecordsInItsOwnOrder) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefQueryTradeReq page;
  ASSERT_TRUE(page.ParseResultAnswer(kTradeAnswer, &result));
  EXPECT_EQ(result.WriteXmlText().find("<Records"), std::string::npos);
  EXPECT_EQ(result.GetCode(), 0);
  // Sections in answer order: fills (1), orders (2, newest first), fills (2, newest first),
  // positions (2, product type 0 first), summary (2, equal: as they came).
  ASSERT_EQ(holder.m_records.size(), 9u);
  const std::vector<std::string> kinds = {"1", "0", "0", "1", "1", "2", "2", "3", "3"};
  for (std::size_t i = 0; i < kinds.size(); ++i)
    EXPECT_EQ(holder.m_records[i]->Field(CTradeSrvRecordBase::Kind), kinds[i]) << i;
  EXPECT_TRUE(holder.m_keys.empty());
  EXPECT_EQ(holder.m_nLastDate, 0);

  auto* l2 = dynamic_cast<R*>(holder.m_records[1]);
  auto* l1 = dynamic_cast<R*>(holder.m_records[2]);
  ASSERT_TRUE(l1 && l2);
  EXPECT_EQ(l2->Field(R::OrderNo), "L2");
  EXPECT_EQ(l2->Field(R::ActionFlags), "2");
  EXPECT_EQ(l2->Field(R::Qreduced), "0") << "state 95 is final";
  EXPECT_EQ(l1->Field(R::ActionFlags), "3");
  EXPECT_EQ(l1->Field(R::Qopen), "3");
  EXPECT_EQ(l1->Field(R::Qreduced), "0");
  EXPECT_EQ(l1->Field(R::OrderType), "1");
  EXPECT_EQ(l1->Field(R::Cond), "1");
  EXPECT_EQ(l1->Field(R::BS), "6");
  EXPECT_EQ(l1->Field(R::AID), "A1");
  EXPECT_EQ(l1->Field(R::CreateTime), "093000");
  EXPECT_EQ(l1->Field(R::UpdateDate), "20260105");
  EXPECT_EQ(l1->Field(R::ConfirmDate), "") << "a time that does not split";
  EXPECT_EQ(l1->Field(R::StateClass), "0");
  EXPECT_EQ(l1->Field(R::Mode), "");
  ASSERT_NE(l1->GetDetails(), nullptr);
  ASSERT_EQ(l1->GetDetails()->size(), 2u);
  auto* first = dynamic_cast<D*>(l1->GetDetails()->at(0));
  auto* second = dynamic_cast<D*>(l1->GetDetails()->at(1));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Text(D::Action), "99") << "action 7 is none of the known";
  EXPECT_EQ(first->Text(D::CreateTime), "093001");
  EXPECT_EQ(first->Text(D::BS), "2");
  EXPECT_EQ(first->Text(D::QtyMatch), "1");
  EXPECT_EQ(second->Text(D::Action), "99") << "an empty action";
  EXPECT_EQ(second->Text(D::ConfirmTime), "093002");
  ASSERT_NE(l2->GetDetails(), nullptr);
  EXPECT_EQ(l2->GetDetails()->size(), 1u) << "each order keeps its own history";

  auto* fill = dynamic_cast<I*>(holder.m_records[0]);
  auto* newer = dynamic_cast<I*>(holder.m_records[3]);
  auto* older = dynamic_cast<I*>(holder.m_records[4]);
  ASSERT_TRUE(fill && newer && older);
  EXPECT_EQ(fill->Field(I::Cond), "I") << "the fill's condition as received";
  EXPECT_EQ(fill->Field(I::MatchDate), "20260105") << "the trade date stands in";
  EXPECT_EQ(fill->Field(I::BS), "1");
  EXPECT_EQ(newer->Field(I::OrderNo), "L3");
  EXPECT_EQ(older->Field(I::BS), "3");

  auto* fitx = dynamic_cast<CFutPositionItem*>(holder.m_records[5]);
  auto* txo = dynamic_cast<CFutPositionItem*>(holder.m_records[6]);
  ASSERT_TRUE(fitx && txo);
  EXPECT_EQ(fitx->PageField(1), "FITX");
  EXPECT_EQ(fitx->Field(11), "1") << "side code of BS2";
  EXPECT_EQ(fitx->Field(38), "22000");
  EXPECT_EQ(fitx->Field(1), "");
  EXPECT_EQ(txo->Field(8), "2");
  EXPECT_EQ(txo->Field(12), "2");
  EXPECT_EQ(txo->Field(16), "8");
  EXPECT_EQ(txo->Field(40), "");

  auto* b = dynamic_cast<S*>(holder.m_records[7]);
  auto* a = dynamic_cast<S*>(holder.m_records[8]);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->Field(S::CommID), "B");
  EXPECT_EQ(b->Field(S::BS), "5");
  EXPECT_EQ(a->Field(S::SortKey), "1");
}

// A result record that already holds records: the history still goes to the order of its row.
TEST(FutQueryTradeTest, HistoryGoesToItsOwnOrderWhateverTheRecordHeld) {
  CTradeSrvResultRecord holder;
  holder.AddRecord(new CFutFillItem);
  holder.AddRecord(new CFutFillItem);
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefQueryTradeReq page;
  ASSERT_TRUE(page.ParseResultAnswer(kTradeAnswer, &result));
  auto* l1 = dynamic_cast<R*>(holder.m_records[4]);
  ASSERT_NE(l1, nullptr);
  EXPECT_EQ(l1->Field(R::OrderNo), "L1");
  ASSERT_NE(l1->GetDetails(), nullptr);
  EXPECT_EQ(l1->GetDetails()->size(), 2u);

  // Without a result record: a success that builds nothing; with the connector "DRV" the
  // positions keep the answer's order.
  CefQueryTradeReq bare;
  CTradeSrvResult plain;
  EXPECT_TRUE(bare.ParseResultAnswer(kTradeAnswer, &plain));
  KnownLots access;
  access.name = "DRV";
  ScopedAccess scoped(&access);
  CTradeSrvResultRecord drv;
  CTradeSrvResult kept;
  kept.AttachResultRecord(&drv);
  ASSERT_TRUE(bare.ParseResultAnswer(kTradeAnswer, &kept));
  EXPECT_EQ(drv.m_records.at(5)->Field(6), "TXO");
}

}  // namespace futquerytradetest
