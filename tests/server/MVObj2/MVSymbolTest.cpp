// Symbol items: which provider object serves each operation, conversions and subscriptions.

#include <cstdlib>
#include <cstring>
#include <memory>

#include "server/MVObj2/MVSymbol.h"
#include "server/MVObj2/RefMgr.h"
#include "tests/server/MVObj2/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs against a started engine with two symbols. Tests build their symbol items directly from the
// fake provider objects, so each side can be left out at will.
class MVSymbolTest : public CEngineTest {
 protected:
  void SetUp() override {
    CEngineTest::SetUp();
    // Both hooks must be set before StartEngine, since they fill the providers while these are
    // being created.
    fake::g_pfnSetupDB = [](fake::DBProxy* p) {
      p->AddSymbol("2330.TW", 1, 11, 12);  // no feed id: the symbol id names it to the feed
      // This one has a feed id, so the feed's item below is registered as 2317 and not as 2317.TW.
      p->AddSymbol("2317.TW", 1, 13, 14, "2317");
    };
    fake::g_pfnSetupRT = [](fake::RTProxy* p) {
      p->AddItem("2330.TW");
      p->AddItem("2317");
    };
    ASSERT_TRUE(StartEngine());
    // Waits for the first tick and then clears the log, so that calls from the start do not mix
    // with those a test compares in full.
    WaitForFirstTick();
    fake::g_pRT->log.Clear();
    // Plain pointers to objects the fake providers own. They are valid as long as the providers
    // are, and the tests must not delete them.
    m_pDB = fake::g_pDB->symbols["2330.TW"].get();
    m_pRT = fake::g_pRT->items["2330.TW"].get();
  }

  // Passing false leaves that side null, which is how the tests reach the paths for a missing
  // object.
  std::unique_ptr<CMVSymbol> Make(bool bDB = true, bool bRT = true) {
    return std::make_unique<CMVSymbol>(nullptr, bDB ? m_pDB : nullptr, bRT ? m_pRT : nullptr);
  }

  fake::DBSymbol* m_pDB = nullptr;
  fake::RTItem* m_pRT = nullptr;
};

TEST_F(MVSymbolTest, HoldsAReferenceOnBothObjectsForItsLifetime) {
  {
    auto pSymbol = Make();
    EXPECT_EQ(m_pDB->nRefs, 1);
    EXPECT_EQ(m_pRT->nRefs, 1);
  }
  // Both counts return to 0 when the item is destroyed, so the item gives back exactly what it
  // took.
  EXPECT_EQ(m_pDB->nRefs, 0);
  EXPECT_EQ(m_pRT->nRefs, 0);
}

TEST_F(MVSymbolTest, QuoteSubscriptionRunsOneBatchAndFeedsTheReferenceManager) {
  // The change text the feed returns from its next commit: symbol 2330 of exchange 1 is added. The
  // leading minus further down marks a removal.
  fake::g_pRT->nextChanges = {"|2330.1"};
  auto pSymbol = Make();
  // Cleared after the item was made, so the list below holds the calls of AddQuote alone.
  fake::g_pRT->log.Clear();
  EXPECT_EQ(pSymbol->AddQuote(42), S_OK);
  // The order is part of the check: the symbol is put into an open batch, the batch is committed
  // under the caller's number 42, and only then are the base attributes read and the pull window
  // set.
  EXPECT_THAT(fake::g_pRT->log.Calls(),
              ElementsAre("BeginAddBatch", "AddToBatch 1 11 12 2330.TW", "CommitAddBatch 1 1 1 42",
                          "FillBaseAttr 11 12", "SetPullWindow -1 -1 0"));
  CRefExchange exch(0);
  ASSERT_TRUE(CMVObjModule::Instance().GetRefMgr()->GetExchange(1, exch));
  // The reference manager lists the symbol by its code without the exchange, as in the change
  // text.
  EXPECT_EQ(exch.symbols.count("2330"), 1u);

  fake::g_pRT->nextChanges = {"|-2330.1"};
  fake::g_pRT->log.Clear();
  EXPECT_EQ(pSymbol->RemoveQuote(42), S_OK);
  // Removal mirrors the subscription but does not read the base attributes again.
  EXPECT_THAT(fake::g_pRT->log.Calls(),
              ElementsAre("BeginRemoveBatch", "RemoveFromBatch 2 11 12 2330.TW",
                          "CommitRemoveBatch 2 1 42", "SetPullWindow -1 -1 0"));
  // Read again, because exch still holds what the first call put into it.
  ASSERT_TRUE(CMVObjModule::Instance().GetRefMgr()->GetExchange(1, exch));
  EXPECT_EQ(exch.symbols.count("2330"), 0u);
}

TEST_F(MVSymbolTest, WithoutARealTimeItemQuoteSubscriptionDoesNothing) {
  auto pSymbol = Make(true, false);
  fake::g_pRT->log.Clear();
  // Adding without a feed item reports success while removing reports failure. Callers cannot
  // conclude from the S_OK that a subscription exists.
  EXPECT_EQ(pSymbol->AddQuote(1), S_OK);
  EXPECT_EQ(pSymbol->RemoveQuote(1), E_FAIL);
  EXPECT_EQ(pSymbol->AddTick(1, 0), S_OK);
  EXPECT_TRUE(fake::g_pRT->log.Calls().empty());
}

TEST_F(MVSymbolTest, FeedFailuresOfSubscriptionsAreLoggedAndSwallowed) {
  auto pSymbol = Make();
  fake::g_pRT->bThrowOnCommit = true;
  // The exception from the feed ends up in the log and not in the result, so the log is the one
  // place where such a failure can be seen.
  EXPECT_EQ(pSymbol->AddQuote(3), S_OK);
  EXPECT_EQ(pSymbol->AddTick(2, 9), S_OK);
  std::string log = EngineLogText();
  EXPECT_THAT(log, HasSubstr("SymAddQuote : feed gone"));
  EXPECT_THAT(log, HasSubstr("SymAddTick : tick gone"));
}

TEST_F(MVSymbolTest, TickSubscriptionNamesTheFieldOfTheKind) {
  auto pSymbol = Make();
  EXPECT_EQ(pSymbol->AddTick(5, 9), S_OK);
  EXPECT_EQ(pSymbol->RemoveTick(5, 9), S_OK);
  // The item asks the feed's object for the field that belongs to the kind. The fake answers 100 +
  // kind, so kind 5 becomes 105; the tests below use the same rule.
  EXPECT_THAT(fake::g_pRT->log.Matching("AddTick"), ElementsAre("AddTick 105 11 12 2330.TW 9"));
  EXPECT_THAT(fake::g_pRT->log.Matching("RemoveTick"),
              ElementsAre("RemoveTick 105 11 12 2330.TW 9"));
  EXPECT_EQ(Make(false, true)->RemoveTick(5, 9), E_FAIL);  // needs both objects
}

TEST_F(MVSymbolTest, BaseAttributesAreFilledByBothSidesWhateverTheSize) {
  auto pSymbol = Make();
  ProviderSymbolRecord record{};
  // A value that only the real-time side supplies, so its share of the fill can be recognised.
  m_pRT->nSpan1Override = 12345;
  // The size 94 does not limit what is written: nSpan1 comes from the real-time side all the same.
  // Callers must pass a full record whatever size they name.
  EXPECT_EQ(pSymbol->GetBaseAttr(94, &record), S_OK);
  EXPECT_STREQ(record.szID, "2330.TW");  // database side
  EXPECT_EQ(record.nSpan1, 12345);       // then the real-time side
  // With neither object there is nothing to fill, but the result is still S_OK.
  EXPECT_EQ(Make(false, false)->GetBaseAttr(1108, &record), S_OK);
}

TEST_F(MVSymbolTest, QuoteBlockHoldsTheBaseQuoteThenEachFieldAndTheIndexes) {
  auto pSymbol = Make();
  QuoteRequest request{};
  // The block is 4 bytes of base quote followed by fields of 2 and 3 bytes: the base starts at 0,
  // the fields at 4 and 6, and the end is at 9.
  request.nFields = 2;
  request.nBaseLen = 4;
  request.anFieldKind[0] = 6;
  request.anFieldLen[0] = 2;
  request.anFieldKind[1] = 10;
  request.anFieldLen[1] = 3;
  unsigned char data[12];
  // A fill value for the unused end. Byte 9 must still be 0xEE afterwards, which shows that
  // nothing was written past the 9 bytes passed as the size.
  std::memset(data, 0xEE, sizeof(data));
  int indexes[100] = {};
  EXPECT_EQ(pSymbol->GetQuote("DS", 104, &request, 9, data, 100, indexes), S_OK);
  const unsigned char expected[] = {'B', 'B', 'B', 'B', 106, 106, 110, 110, 110, 0xEE};
  EXPECT_EQ(std::memcmp(data, expected, sizeof(expected)), 0);
  // The first number is the count, 3, and the values follow it.
  EXPECT_THAT(std::vector<int>(indexes, indexes + 4), ElementsAre(3, 101, 102, 103));

  // A larger count than the caller's array holds is cut to fit.
  m_pRT->nIndexCount = 50;
  // Room for the count and three values, so the 50 on offer becomes a count of 3. The count itself
  // must be cut too, or a reader would run past the array.
  int small[4] = {};
  EXPECT_EQ(pSymbol->GetCurrentIndex("DS", 4, small), S_OK);
  EXPECT_THAT(std::vector<int>(small, small + 4), ElementsAre(3, 101, 102, 103));
  // A quote needs the real-time side; the database object alone is not enough.
  EXPECT_EQ(Make(true, false)->GetQuote("DS", 104, &request, 9, data, 100, indexes), E_FAIL);
}

TEST_F(MVSymbolTest, FieldBlockIsAssembledFromTheRecordsFieldTables) {
  auto pSymbol = Make();
  int nSize = 0;
  void* pBlock = nullptr;
  // Base length 8 (database side), each field 4 bytes; kinds are index + 1.
  ASSERT_EQ(pSymbol->GetFieldBlock("DS", "2,,0", &nSize, &pBlock), S_OK);
  // Two fields, as the empty entry is skipped: 8 + 2 * 4 = 16 bytes.
  ASSERT_EQ(nSize, 16);
  const unsigned char* p = static_cast<const unsigned char*>(pBlock);
  EXPECT_EQ(p[0], 'B');
  // The fields stand in the order of the list, not of their ids, so id 2 comes before id 0.
  EXPECT_EQ(p[8], 103);   // field id 2: kind 3
  EXPECT_EQ(p[12], 101);  // field id 0: kind 1
  // The block belongs to the caller, who frees it with free.
  std::free(pBlock);
  EXPECT_EQ(Make(false, true)->GetFieldBlock("DS", "1", &nSize, nullptr), E_FAIL);
}

TEST_F(MVSymbolTest, ClearBufferCallsEachKindOnItsSide) {
  struct Case {
    int flags;
    size_t rtClear, dbData, hist, ta;
  };
  // One flag at a time, so that a call made on the wrong side shows up as a count in another
  // column. The 1485 is 15 * 99.
  const Case cases[] = {{1, 1, 0, 0, 0}, {2, 0, 55, 0, 0}, {4, 0, 0, 31, 0}, {8, 0, 0, 0, 1485}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The provider objects are shared by all cases, so their logs have to be emptied each time.
    m_pDB->log.Clear();
    m_pRT->log.Clear();
    EXPECT_EQ(Make()->ClearBuffer(c.flags, "DS"), S_OK);
    EXPECT_EQ(m_pRT->log.Count("ClearBuffer"), c.rtClear);
    EXPECT_EQ(m_pDB->log.Count("ClearDBData"), c.dbData);
    EXPECT_EQ(m_pDB->log.Count("ClearHistData"), c.hist);
    EXPECT_EQ(m_pDB->log.Count("ClearTAData"), c.ta);
  }
  // The log still holds the last case, flags 8. This single line shows how the two numbers and the
  // data set are passed.
  EXPECT_EQ(m_pDB->log.Count("ClearTAData 99 22 DS"), 1u);
  m_pDB->log.Clear();
  EXPECT_EQ(Make(false, true)->ClearBuffer(15, "DS"),
            S_OK);  // without the database side: flag 1 only
  // The log was last emptied for flags 8, which made no such call, so this one comes from the item
  // without a database side.
  EXPECT_EQ(m_pRT->log.Count("ClearBuffer"), 1u);
  EXPECT_TRUE(m_pDB->log.Calls().empty());
}

TEST_F(MVSymbolTest, UpdateDataRefreshesEachKindOnItsSide) {
  // 15 sets all four flags. Unlike clearing, a refresh takes one call for each kind, with -1 in
  // place of the single kinds.
  EXPECT_EQ(Make()->UpdateData(15, "DS"), S_OK);
  EXPECT_THAT(m_pRT->log.Calls(), ElementsAre("UpdateData -1 -1"));
  EXPECT_THAT(m_pDB->log.Calls(),
              ElementsAre("UpdateDBData -1", "UpdateHistData -1", "UpdateTAData -1 -1 DS"));
}

TEST_F(MVSymbolTest, FixedPagesNeedTheirObjectAndLogEitherWay) {
  // A missing object is no failure for the caller: the result is S_OK, no call goes out, and the
  // log names the object that was missing.
  EXPECT_EQ(Make(true, false)->AddFixPage(3, 1), S_OK);
  EXPECT_EQ(Make(false, true)->RemoveFixPage(3, 1), S_OK);
  EXPECT_EQ(fake::g_pRT->log.Count("AddFixPage"), 0u);
  EXPECT_EQ(Make()->AddFixPage(3, 1), S_OK);
  EXPECT_EQ(Make()->RemoveFixPage(3, 1), S_OK);
  EXPECT_THAT(fake::g_pRT->log.Matching("AddFixPage"), ElementsAre("AddFixPage 3 11 12 2330.TW 1"));
  EXPECT_THAT(fake::g_pRT->log.Matching("RemoveFixPage"),
              ElementsAre("RemoveFixPage 3 11 12 2330.TW 1"));
  std::string log = EngineLogText();
  EXPECT_THAT(log, HasSubstr("+++++ AddFixPage : !m_pRTItem"));
  EXPECT_THAT(log, HasSubstr("----- RemoveFixPage : !m_pDBItem"));
  EXPECT_THAT(log, HasSubstr("+++++ AddFixPage : OK"));
  EXPECT_THAT(log, HasSubstr("----- RemoveFixPage : OK"));
}

TEST_F(MVSymbolTest, RequestValuesReachTheDatabaseSideInTheirOrder) {
  auto pSymbol = Make();
  int out = 0;
  // The data set moves from the front to the end of the provider's arguments, followed by 0. The
  // variants ending in 2 put their own last argument in that place, here 9 and 8.
  EXPECT_EQ(pSymbol->GetHistDataBefore("DS", 7, 3, 4, 2, 1, 5, 6, &out), S_OK);
  EXPECT_EQ(out, 44);
  EXPECT_EQ(pSymbol->GetHistDataAfter2("DS", 7, 3, 4, 2, 1, 5, 6, &out, 9), S_OK);
  EXPECT_EQ(out, 45);
  // The last argument, 5, stands behind the output here but goes to the provider ahead of the data
  // set.
  EXPECT_EQ(pSymbol->GetTADataBefore("DS", 2, 7, 3, 2, 1, 4, &out, 5), S_OK);
  EXPECT_EQ(out, 42);
  EXPECT_EQ(pSymbol->GetTADataAfter2("DS", 2, 7, 3, 2, 1, 4, &out, 5, 8), S_OK);
  EXPECT_THAT(
      m_pDB->log.Calls(),
      ElementsAre("GetHistDataBefore 7 3 4 2 1 5 6 DS 0", "GetHistDataAfter 7 3 4 2 1 5 6 DS 9",
                  "GetTADataBefore 2 7 3 2 1 4 5 DS 0", "GetTADataAfter 2 7 3 2 1 4 5 DS 8"));
}

TEST_F(MVSymbolTest, HistoryDetailAfterIsTheSameReadAsBefore) {
  auto pSymbol = Make();
  // Runs through success and refusal, so that the two functions are compared in both results.
  for (int result : {1, 0}) {
    m_pDB->nHDResult = result;
    m_pDB->log.Clear();
    HRESULT before = pSymbol->GetHDBeforeData("DS", 1, 2, 3, 4, 5, 12, 6);
    HRESULT after = pSymbol->GetHDAfterData("DS", 1, 2, 3, 4, 5, 12, 6);
    EXPECT_EQ(before, after);
    EXPECT_EQ(before, result ? S_OK : E_FAIL);
    // Both calls leave the same line, so the provider cannot tell which direction was asked for.
    EXPECT_THAT(m_pDB->log.Calls(),
                ElementsAre("GetHDData DS 1 2 3 4 5 12 6", "GetHDData DS 1 2 3 4 5 12 6"));
  }
}

TEST_F(MVSymbolTest, TablesConvertCountsIntoByteSizes) {
  auto pSymbol = Make();
  // The presets differ from the expected 0, so a value that was never written would be noticed.
  SHORT nCount = -1;
  void* pRecords = reinterpret_cast<void*>(1);
  int nSize = -1;
  // An empty table is a success with count 0 and size 0, not a failure.
  EXPECT_EQ(pSymbol->GetRelation(2, &nCount, &pRecords, &nSize), S_OK);
  EXPECT_EQ(nCount, 0);
  EXPECT_EQ(nSize, 0);
  m_pDB->nRelationCount = 3;
  EXPECT_EQ(pSymbol->GetRelationID(2, &nCount, &pRecords, &nSize), S_OK);
  // This table's records have 19 bytes, so three of them give 57.
  EXPECT_EQ(nSize, 3 * 19);
  m_pDB->nExtCount = 2;
  EXPECT_EQ(pSymbol->GetExtendedAttr(&nCount, &pRecords, &nSize), S_OK);
  EXPECT_EQ(nSize, 2 * 130);

  // The benchmark table is copied into a block of the caller's.
  m_pDB->nBenchCount = 2;
  void* pBench = nullptr;
  EXPECT_EQ(pSymbol->GetBenchmark(&nCount, &pBench, &nSize), S_OK);
  ASSERT_NE(pBench, nullptr);
  // A different address proves the copy. Freeing the provider's own table would damage it.
  EXPECT_NE(pBench, static_cast<void*>(m_pDB->benchmark.data()));
  EXPECT_EQ(nSize, 200);
  // The last of the 200 bytes, to show that the copy is complete.
  EXPECT_EQ(static_cast<char*>(pBench)[199], 'b');
  std::free(pBench);
  m_pDB->nBenchResult = 0;
  EXPECT_EQ(pSymbol->GetBenchmark(&nCount, &pBench, &nSize), E_FAIL);
}

TEST_F(MVSymbolTest, MissingObjectGivesFailure) {
  auto pNoDB = Make(false, true);
  auto pNoRT = Make(true, false);
  int out = 0;
  SHORT nCount = 0;
  int nSize = 0;
  // With their object missing these calls fail before they use the outputs, which is why several
  // of them can be given null.
  EXPECT_EQ(pNoDB->AddHistData(1), E_FAIL);
  EXPECT_EQ(pNoDB->GetLotSize(1, &out), E_FAIL);
  EXPECT_EQ(pNoDB->GetRelation(1, &nCount, nullptr, &nSize), E_FAIL);
  EXPECT_EQ(pNoDB->MergeMinData(1, &out, &out, 0, 0, 0), E_FAIL);
  EXPECT_EQ(pNoRT->GetTick("DS", 1, 0, 1, 4, 4, &out, &out), E_FAIL);
  EXPECT_EQ(pNoRT->AskPageupTickData(1, 0, 10), E_FAIL);
  EXPECT_EQ(pNoRT->GetFixPage("DS", 1, 1, nullptr, 0, 0), E_FAIL);
}

TEST_F(MVSymbolTest, MergeMinDataPassesTheFilledRequestAndFreesItsBlock) {
  auto pSymbol = Make();
  int k = 0, l = 0;
  // The two sides get different parts of the last argument: the database is asked with the low
  // byte, 0x34 = 52, while the feed receives the whole 0x1234 = 4660.
  EXPECT_EQ(pSymbol->MergeMinData(1, &k, &l, 2, 3, 0x1234), S_OK);
  EXPECT_THAT(m_pDB->log.Calls(), ElementsAre("FillMergeRequest kind=52"));  // low byte 0x34
  EXPECT_THAT(m_pRT->log.Calls(), ElementsAre("MergeMinData 1 2 3 4660 kind=52 count=2"));
}

TEST_F(MVSymbolTest, TickReadMapsTheKindAndReturnsTheFieldsAnswer) {
  auto pSymbol = Make();
  char dest[8];
  int out = 0;
  // Kind 4 becomes field 104 by the fake's rule. The output is the field's own answer and not a
  // result code.
  EXPECT_EQ(pSymbol->GetTick("DS", 4, 10, 2, 4, 8, dest, &out), S_OK);
  EXPECT_EQ(out, 104);
  EXPECT_THAT(m_pRT->log.Calls(), ElementsAre("GetField DS 104 10 2 4"));
  int first = 0, second = 0;
  // One call delivers two values, each through its own pointer.
  EXPECT_EQ(pSymbol->GetHistDailyTickData(1, 2, &first, &second), S_OK);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(second, 22);
}

// News objects.

TEST(MVNewsSymbolTest, DatabaseSideServesWhenPresentElseTheRealTimeSide) {
  fake::DBNews db;
  fake::RTNews rt;
  int n = 0;
  {
    // Both objects are referenced, although only the database's will answer.
    CMVNewsSymbol both(&db, &rt);
    EXPECT_EQ(db.nRefs, 1);
    EXPECT_EQ(rt.nRefs, 1);
    EXPECT_EQ(both.GetCount("DS", &n), S_OK);
    // 9 is the database's count; the feed would have said 4, as seen below.
    EXPECT_EQ(n, 9);
    int nCount = 0, nSize = 0;
    void* p = nullptr;
    EXPECT_EQ(both.GetItemTable2("DS", 0, &nCount, &p, &nSize), S_OK);
    EXPECT_EQ(nSize, 2 * 12);
    db.nTableResult = 0;
    // A refusing database is not replaced by the feed, although that object is there. The side is
    // chosen by presence, not by success.
    EXPECT_EQ(both.GetItemTable1("DS", 0, &nCount, &p, &nSize), E_FAIL);
  }
  EXPECT_EQ(db.nRefs, 0);
  CMVNewsSymbol rtOnly(nullptr, &rt);
  EXPECT_EQ(rtOnly.GetCount("DS", &n), S_OK);
  EXPECT_EQ(n, 4);
  CMVNewsSymbol none(nullptr, nullptr);
  n = -1;
  int nCount = -1, nSize = -1;
  // With neither side the calls still succeed and set their outputs to 0, so an empty answer may
  // also mean that there is no object.
  EXPECT_EQ(none.GetItemInfo("DS", 0, nullptr, 0, 3, &n), S_OK);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(none.GetItemTable1("DS", 0, &nCount, nullptr, &nSize), S_OK);
  EXPECT_EQ(nCount + nSize, 0);
}

TEST(MVNewsSymbolTest, StockNewsHeadlinesAreCopiedWithATerminatingZero) {
  fake::StockNews news;
  news.nCount = 2;
  // Filled without a terminating zero: 252 bytes, 126 for each of the two records.
  news.records.assign(252, 'h');
  CMVStockNewsSymbol symbol(&news);
  SHORT nCount = 0;
  void* p = nullptr;
  int nSize = 0;
  ASSERT_EQ(symbol.GetStockNewsHeadline("DS", &nCount, &p, &nSize), S_OK);
  EXPECT_EQ(nCount, 2);
  EXPECT_EQ(nSize, 252);
  // The zero found at position 252 lies behind the reported size, so the block is at least one
  // byte longer than nSize says.
  EXPECT_EQ(std::strlen(static_cast<char*>(p)), 252u);
  std::free(p);

  news.records.clear();  // no records from the provider: a zeroed block
  // The count is still 2 here, so a block is allocated even though the provider gave nothing to
  // copy, and it has to be freed as before.
  ASSERT_EQ(symbol.GetStockNewsHeadline("DS", &nCount, &p, &nSize), S_OK);
  EXPECT_EQ(static_cast<char*>(p)[0], 0);
  std::free(p);

  news.nCount = 0;
  ASSERT_EQ(symbol.GetStockNewsHeadline("DS", &nCount, &p, &nSize), S_OK);
  // With a count of 0 there is no block at all. The pointer is set to null, which also replaces
  // the freed address it held.
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(nSize, 0);
  EXPECT_EQ(symbol.GetStockNewsDetail("DS", 1, 2, 3, 4, &p), E_FAIL);
  EXPECT_EQ(symbol.ClearStockNewsHeadline("DS"), S_OK);
}

}  // namespace
