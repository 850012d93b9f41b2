// The application object: start and release, listeners, symbol objects, per-list tables,
// exchange subscription, news symbols and the forwarding conventions.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "server/MVObj2/MVSymbol.h"
#include "server/MVObj2/RefMgr.h"
#include "tests/server/MVObj2/AppFixture.h"
#include "tests/server/MVObj2/RecordingListener.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using MVApplicationTest = CAppFixture;

// A block the engine hands out, freed at the end of the test.
struct CBlock {
  // Starts null because free(nullptr) does nothing, so a call that fails without writing a block
  // needs no special handling. Pass &block.p to one successful call only: a second one would
  // overwrite the pointer and the first block would never be freed. A copy of the struct would
  // free the same block twice.
  void* p = nullptr;
  ~CBlock() { free(p); }
  const BYTE* Bytes() const { return static_cast<const BYTE*>(p); }
  // The index is not checked, so tests assert the record count before they read a record. An index
  // steps by the size of the record structure, which the tests expect to be 1108 bytes.
  const ProviderSymbolRecord& Record(int i) const {
    return static_cast<const ProviderSymbolRecord*>(p)[i];
  }
};

// Compares byte by byte, so it works for a record of any type. A length of 0 gives true.
bool AllZero(const void* p, size_t n) {
  const BYTE* b = static_cast<const BYTE*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

TEST_F(MVApplicationTest, StartRegistersTheHubAndReleaseUnregistersIt) {
  // Start ran in the fixture: both providers hold the hub's faces.
  ASSERT_NE(nullptr, m_pDB->m_pSink);
  ASSERT_NE(nullptr, m_pRT->m_pSink);

  // The listener lives on the stack, so it has to be deregistered before the test ends;
  // RemoveNotifyInProc below does that.
  fake::RecordingListener listener;
  INT_PTR nCookie = -1;
  ASSERT_EQ(S_OK, m_pApp->AddNotifyInProc(&listener, &nCookie));
  // The cookie is the listener's address itself, not a running number.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(&listener), nCookie);
  m_pDB->m_pSink->OnDirectoryChange();
  EXPECT_EQ(1u, listener.log.Count("OnDirectoryChange"));

  ASSERT_EQ(S_OK, m_pApp->RemoveNotifyInProc(nCookie));
  // The log is not cleared in between, so a count that stays at 1 shows that the second change no
  // longer reached the removed listener.
  m_pDB->m_pSink->OnDirectoryChange();
  EXPECT_EQ(1u, listener.log.Count("OnDirectoryChange"));

  // The sinks are read after the application is gone, so the fake providers have to outlive it. A
  // sink left in place would let a provider call into a destroyed hub.
  m_pApp.reset();
  EXPECT_EQ(nullptr, m_pDB->m_pSink);
  EXPECT_EQ(nullptr, m_pRT->m_pSink);
}

TEST_F(MVApplicationTest, PlainNotifyRegistrationKeepsNothing) {
  fake::RecordingListener listener;
  INT_PTR nCookie = -1;
  // Contrast with AddNotifyInProc: this call also answers S_OK, but the cookie is 0 and no event
  // arrives. A caller cannot tell from the result that nothing was registered.
  ASSERT_EQ(S_OK, m_pApp->AddNotify(&listener, &nCookie));
  EXPECT_EQ(0, nCookie);
  m_pDB->m_pSink->OnDirectoryChange();
  EXPECT_EQ(0u, listener.log.Count("OnDirectoryChange"));
  // Removing the cookie 0 is accepted, so clients can pair the two calls without a check.
  EXPECT_EQ(S_OK, m_pApp->RemoveNotify(nCookie));
}

TEST_F(MVApplicationTest, GetSymbolWrapsBothProviderObjects) {
  // A non-null start value shows that the failing call itself writes null to the output.
  CMVSymbol* pSymbol = reinterpret_cast<CMVSymbol*>(1);
  EXPECT_EQ(E_FAIL, m_pApp->GetSymbol("9999.TW", &pSymbol));
  EXPECT_EQ(nullptr, pSymbol);

  ASSERT_EQ(S_OK, m_pApp->GetSymbol("2317.TW", &pSymbol));
  ASSERT_NE(nullptr, pSymbol);
  EXPECT_EQ(m_pDB->Find("2317.TW"), pSymbol->GetDBItem());
  // The database object is found by the symbol id, the feed item by the feed id F2317. Looking up
  // 2317.TW in the feed's items would miss it.
  EXPECT_EQ(m_pRT->m_items["F2317"].get(), pSymbol->GetRTItem());
  EXPECT_EQ(1u, m_log.Count("RT.GetItem 3 4 F2317 1"));
  // The same pointer variable is used for the next symbol, so this object must be released before
  // it is overwritten.
  EXPECT_EQ(S_OK, m_pApp->ReleaseSymbol(pSymbol));

  // Known to the database, unknown to the feed: an item without its real-time half.
  ASSERT_EQ(S_OK, m_pApp->GetSymbol("6505.TW", &pSymbol));
  ASSERT_NE(nullptr, pSymbol);
  EXPECT_EQ(nullptr, pSymbol->GetRTItem());
  EXPECT_EQ(S_OK, m_pApp->ReleaseSymbol(pSymbol));
}

TEST_F(MVApplicationTest, StockNewsSymbolNeedsTheSymbolAndTheDatabaseObject) {
  CMVStockNewsSymbol* pNews = nullptr;
  // An unknown symbol ends the call before the database is asked for a news object, hence the
  // count of 0 on the next line.
  EXPECT_EQ(E_FAIL, m_pApp->GetStockNewsSymbol("9999.TW", "N", 3, &pNews));
  EXPECT_EQ(0u, m_log.Count("DB.GetStockNewsSymbol"));
  // The symbol is known here but the database has no news object to give. The request is still
  // made, which is why the log further down holds two equal lines.
  EXPECT_EQ(E_FAIL, m_pApp->GetStockNewsSymbol("2317.TW", "N", 3, &pNews));

  // A stack object: the news symbol holds a reference on it, so ReleaseStockNewsSymbol has to run
  // before the test returns.
  fake::StockNews object;
  m_pDB->m_pStockNews = &object;
  ASSERT_EQ(S_OK, m_pApp->GetStockNewsSymbol("2317.TW", "N", 3, &pNews));
  ASSERT_NE(nullptr, pNews);
  // The symbol's second number goes with the request.
  EXPECT_THAT(
      m_log.Matching("DB.GetStockNewsSymbol"),
      ElementsAre("DB.GetStockNewsSymbol 2317.TW N 3 4", "DB.GetStockNewsSymbol 2317.TW N 3 4"));
  EXPECT_EQ(1, object.nRefs);
  EXPECT_EQ(S_OK, m_pApp->ReleaseStockNewsSymbol(pNews));
  EXPECT_EQ(0, object.nRefs);
}

TEST_F(MVApplicationTest, NewsSymbolPrefersTheDatabaseSide) {
  CMVNewsSymbol* pNews = nullptr;
  // Neither side has a news object yet, so the call fails and leaves the output null.
  EXPECT_EQ(E_FAIL, m_pApp->GetNewsSymbol("P", "S", &pNews));
  EXPECT_EQ(nullptr, pNews);

  fake::DBNews dbNews;
  fake::RTNews rtNews;
  // With the feed's object alone the call succeeds, so the feed serves as the fallback.
  m_pRT->m_pNews = &rtNews;
  ASSERT_EQ(S_OK, m_pApp->GetNewsSymbol("P", "S", &pNews));
  EXPECT_EQ(1, rtNews.nRefs);
  EXPECT_EQ(S_OK, m_pApp->ReleaseNewsSymbol(pNews));

  m_pDB->m_pNews = &dbNews;
  ASSERT_EQ(S_OK, m_pApp->GetNewsSymbol("P", "S", &pNews));
  EXPECT_EQ(1, dbNews.nRefs);
  // The release above brought this count back to 0. It stays there although the feed still offers
  // its object, so the feed's side is not held once the database supplies one.
  EXPECT_EQ(0, rtNews.nRefs);
  EXPECT_EQ(S_OK, m_pApp->ReleaseNewsSymbol(pNews));
  EXPECT_EQ(0, dbNews.nRefs);
}

// ---------------------------------------------------------------------------------------------
// Tables built per list item

TEST_F(MVApplicationTest, GetBaseAttrsGivesOneRecordPerItemInListOrder) {
  SHORT nCount = 0;
  int nSize = 0;
  CBlock block;
  // The list has four entries. The empty one is dropped, but the unknown 9999.TW keeps its place,
  // which leaves 3 records and 3 * 1108 = 3324 bytes. Callers can therefore match records to the
  // non-empty entries by position.
  ASSERT_EQ(S_OK, m_pApp->GetBaseAttrs("2317.TW,,9999.TW,2330.TW", &nCount, &block.p, &nSize));
  ASSERT_EQ(3, nCount);
  EXPECT_EQ(3 * 1108, nSize);
  EXPECT_STREQ("2317.TW", block.Record(0).szID);
  EXPECT_EQ(64, block.Record(0).nBaseLen);  // completed by the feed
  // The slot of 9999.TW is zeroed, so an empty szID marks an unknown symbol.
  EXPECT_TRUE(AllZero(&block.Record(1), 1108));
  EXPECT_STREQ("2330.TW", block.Record(2).szID);
  // Two calls for three records: the feed is not asked to complete the zeroed slot. The numbers
  // are the two that identify each symbol, 3 4 for 2317.TW and 1 2 for 2330.TW.
  EXPECT_THAT(m_log.Matching("RT.FillBaseAttr"),
              ElementsAre("RT.FillBaseAttr 3 4", "RT.FillBaseAttr 1 2"));

  // With nothing but empty entries there is no item and the call fails. Null is passed for the
  // block, so this path has to get by without writing it.
  EXPECT_EQ(E_FAIL, m_pApp->GetBaseAttrs(",,", &nCount, nullptr, &nSize));
}

TEST_F(MVApplicationTest, GetTradeBaseAttrsKeepsOnlyKnownItems) {
  SHORT nCount = 0;
  int nSize = 0;
  CBlock block;
  // Unlike GetBaseAttrs, an unknown entry takes no slot here. 2330.TW is second in the list but
  // record 0, so callers have to match by szID and not by position.
  ASSERT_EQ(S_OK, m_pApp->GetTradeBaseAttrs("9999.TW,2330.TW", &nCount, &block.p, &nSize));
  ASSERT_EQ(1, nCount);
  EXPECT_EQ(1108, nSize);
  EXPECT_STREQ("2330.TW", block.Record(0).szID);
  // When no entry is known the result is a failure, not an empty table.
  EXPECT_EQ(E_FAIL, m_pApp->GetTradeBaseAttrs("9999.TW,8888.TW", &nCount, nullptr, &nSize));
}

TEST_F(MVApplicationTest, PerItemTablesLeaveUnknownEntriesZero) {
  struct Case {
    const char* name;
    int nRecordSize;
    // One common signature for both functions, so that the loop can run the same checks. The
    // lambda for GetExtendAttr supplies its extra argument.
    std::function<HRESULT(const char*, SHORT*, void**, int*)> call;
  };
  const Case cases[] = {
      {"GetSymbolInfos", 94,
       [&](const char* l, SHORT* c, void** r, int* s) {
         return m_pApp->GetSymbolInfos(l, c, r, s);
       }},
      {"GetExtendAttr", 130,
       [&](const char* l, SHORT* c, void** r, int* s) {
         return m_pApp->GetExtendAttr(l, 5, c, r, s);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SHORT nCount = 0;
    int nSize = 0;
    // Declared inside the loop so that each case frees its block before the next one starts.
    CBlock block;
    // The unknown entry stands between two known ones. With 94-byte records it covers bytes 94 to
    // 187, and the third record must start at 188; a table that closed the gap would fail the
    // checks below.
    ASSERT_EQ(S_OK, c.call("2330.TW,9999.TW,2317.TW", &nCount, &block.p, &nSize));
    ASSERT_EQ(3, nCount);
    EXPECT_EQ(3 * c.nRecordSize, nSize);
    // The two non-zero checks matter as much as the zero one: without them a block that was never
    // filled would pass.
    EXPECT_FALSE(AllZero(block.Bytes(), c.nRecordSize));
    EXPECT_TRUE(AllZero(block.Bytes() + c.nRecordSize, c.nRecordSize));
    EXPECT_FALSE(AllZero(block.Bytes() + 2 * c.nRecordSize, c.nRecordSize));
    EXPECT_EQ(E_FAIL, c.call("", &nCount, nullptr, &nSize));
  }
}

TEST_F(MVApplicationTest, GetBaseAttrs2CompletesTheProviderRecordsInPlace) {
  SHORT nCount = 0;
  int nSize = 0;
  CBlock block;
  ASSERT_EQ(S_OK, m_pApp->GetBaseAttrs2(1, 2, 3, &nCount, &block.p, &nSize));
  ASSERT_EQ(3, nCount);
  EXPECT_EQ(3 * 1108, nSize);
  // The database delivers the table and the feed then sets this length in each record, as it does
  // for the tables built from a list.
  for (int i = 0; i < nCount; ++i) EXPECT_EQ(64, block.Record(i).nBaseLen);
  // Each record is found again by its id and exchange.
  EXPECT_EQ(1u, m_log.Count("DB.GetSymbolInExch 2317.TW 1"));

  // A result of 0 makes the fake database refuse the table, and the call has to turn that into a
  // failure.
  m_pDB->m_nTableResult = 0;
  EXPECT_EQ(E_FAIL, m_pApp->GetBaseAttrs2(1, 2, 3, &nCount, nullptr, &nSize));
}

// ---------------------------------------------------------------------------------------------
// Exchanges

TEST_F(MVApplicationTest, AddExchangeSubscribesEveryRecordByItsFeedCode) {
  // Added to exchange 1 with a feed id that differs from its symbol id, so the batch must show
  // X1101, cut from X1101.Q, together with the second number 10.
  m_pDB->AddSymbol("1101.TW", 1, 9, 10, "X1101.Q");
  // Belongs to exchange 2. It must not appear in the batch for exchange 1.
  m_pDB->AddSymbol("AAPL.US", 2, 11, 12);
  ASSERT_EQ(S_OK, m_pApp->AddExchange(1));

  // The whole exchange is read from the database in one call, not symbol by symbol.
  EXPECT_THAT(m_log.Matching("DB.GetSymbolInfos2"), ElementsAre("DB.GetSymbolInfos2 1 -1 1"));
  EXPECT_THAT(m_log.Matching("RT.AddExchange"), ElementsAre("RT.AddExchange 1"));
  // The feed id when there is one, else the symbol id, cut before the first ".". The record's
  // exchange and second number name the symbol.
  EXPECT_THAT(m_log.Matching("RT.AddToBatch"),
              ElementsAre("RT.AddToBatch 1 1 10 X1101", "RT.AddToBatch 1 1 4 F2317",
                          "RT.AddToBatch 1 1 2 2330", "RT.AddToBatch 1 1 6 6505"));
  // One commit covers all four symbols added above.
  EXPECT_THAT(m_log.Matching("RT.Commit"), ElementsAre("RT.CommitAddBatch 1 0 1 1 0"));
  // The exchange's own changes are added to what the commit returned.
  EXPECT_THAT(m_log.Matching("RT.GetExchangeChanges"), ElementsAre("RT.GetExchangeChanges 1 0"));
  CRefExchange exchange(0);
  ASSERT_TRUE(CMVObjModule::Instance().GetRefMgr()->GetExchange(1, exchange));
  // The reference manager now marks the exchange as subscribed as a whole, beyond the single
  // symbols of the batch.
  EXPECT_EQ(1, exchange.bWholeExch);
}

TEST_F(MVApplicationTest, AddExchangeRefusedByTheDatabaseTouchesNoFeed) {
  m_pDB->m_nTableResult = 0;
  // The database is asked first. Its refusal ends the call before anything is sent to the feed, so
  // there is no half-made subscription to undo.
  EXPECT_EQ(E_FAIL, m_pApp->AddExchange(1));
  EXPECT_EQ(0u, m_log.Count("RT."));
}

// ---------------------------------------------------------------------------------------------
// News symbols of a provider

TEST_F(MVApplicationTest, GetNewsSymbolInfosAddsTheFeedsOwnSymbol) {
  struct Case {
    const char* name;
    const char* rtText;  // the feed record's text at offset 5
    int nRTResult;
    int nDBKnows;
    HRESULT hr;
    // Total number of records: the database's two, plus one when the feed's symbol is added.
    SHORT nCount;
  };
  // The feed's symbol is added only if its record has a text and the database does not know it
  // already, which keeps duplicates out. A refusing feed is different: it fails the whole call,
  // although the database has records.
  const Case cases[] = {
      {"unknown to the database", "NEWS", 1, 0, S_OK, 3},
      {"known to the database", "NEWS", 1, 1, S_OK, 2},
      {"feed record without text", "", 1, 0, S_OK, 2},
      {"feed refuses", "NEWS", 0, 0, E_FAIL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left in the record, so that the text is terminated and the empty
    // text is really empty.
    memset(m_pRT->m_newsRecord, 0, sizeof m_pRT->m_newsRecord);
    strcpy(reinterpret_cast<char*>(m_pRT->m_newsRecord) + 5, c.rtText);
    m_pRT->m_nNewsRecordResult = c.nRTResult;
    m_pDB->m_nFindNewsSymbol = c.nDBKnows;
    SHORT nCount = 0;
    int nSize = 0;
    CBlock block;
    ASSERT_EQ(c.hr, m_pApp->GetNewsSymbolInfos("P", &nCount, &block.p, &nSize));
    // A failed call has no table to look at.
    if (c.hr != S_OK) continue;
    ASSERT_EQ(c.nCount, nCount);
    EXPECT_EQ(20 * nCount, nSize);
    // The database's records come first, 20 bytes each, so their leading bytes 1 and 2 stand at
    // offsets 0 and 20.
    EXPECT_EQ(1, block.Bytes()[0]);
    EXPECT_EQ(2, block.Bytes()[20]);
    if (nCount == 3) {
      // The added record is the third: 2 * 20 bytes before it plus the text's offset 5 gives 45.
      EXPECT_STREQ("NEWS", reinterpret_cast<const char*>(block.Bytes()) + 45);
    }
  }
}

TEST_F(MVApplicationTest, NewsProvidersReachTheFeedOnlyAfterTheDatabase) {
  // X is held back from the feed and the empty entry is skipped, yet the call as a whole answers
  // S_OK. Its result does not tell which providers were taken.
  ASSERT_EQ(S_OK, m_pApp->AddNews("A,X,,B"));
  EXPECT_THAT(m_log.Matching("RT.AddNews"), ElementsAre("RT.AddNews A", "RT.AddNews B"));
  ASSERT_EQ(S_OK, m_pApp->RemoveNews("A,X"));
  // Removal goes to both sides whatever the database answers.
  EXPECT_THAT(m_log.Matching("RT.RemoveNews"), ElementsAre("RT.RemoveNews A", "RT.RemoveNews X"));
}

// ---------------------------------------------------------------------------------------------
// Clearing and refreshing by list, background requests, callback registrations

TEST_F(MVApplicationTest, ClearBufferRunsEachFlagsKinds) {
  struct Case {
    int nFlags;
    // Expected number of calls for 2330.TW, one column for each flag in the order 2, 4, 8, 1.
    size_t nDB, nHist, nTA, nItem;
  };
  // The flags are bits that work independently: 15 = 1 + 2 + 4 + 8 gives the sum of the four
  // single cases. Flag 8 runs over 15 * 99 = 1485 combinations.
  const Case cases[] = {{1, 0, 0, 0, 1},
                        {2, 55, 0, 0, 0},
                        {4, 0, 31, 0, 0},
                        {8, 0, 0, 15 * 99, 0},
                        {15, 55, 31, 1485, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nFlags);
    // The counts are per call, so the calls of the previous case must be dropped.
    m_log.Clear();
    // The unknown symbol comes first to show that it is passed over and does not end the loop over
    // the list.
    ASSERT_EQ(S_OK, m_pApp->ClearBuffer("9999.TW,2330.TW", c.nFlags, "DS"));
    EXPECT_EQ(c.nDB, m_log.Count("Sym.ClearDBData 2330.TW"));
    EXPECT_EQ(c.nHist, m_log.Count("Sym.ClearHistData 2330.TW"));
    EXPECT_EQ(c.nTA, m_log.Count("Sym.ClearTAData 2330.TW"));
    EXPECT_EQ(c.nItem, m_log.Count("Item.ClearBuffer 2330.TW"));
  }
  // No feed item: the database kinds are still cleared.
  m_log.Clear();
  // Flags 3 = 1 + 2. Flag 1 has no feed item to work on and is passed over, while flag 2 still
  // makes its 55 calls.
  ASSERT_EQ(S_OK, m_pApp->ClearBuffer("6505.TW", 3, "DS"));
  EXPECT_EQ(55u, m_log.Count("Sym.ClearDBData 6505.TW"));
  EXPECT_EQ(0u, m_log.Count("Item.ClearBuffer"));
}

TEST_F(MVApplicationTest, UpdateDataSendsTheKnownItemsInOneCall) {
  // The flags are 10, without 1, yet the feed gets its call. 2317.TW goes out under its feed id
  // F2317, while 2330.TW, which has none, keeps its full symbol id here and is not cut at the dot
  // as in AddExchange.
  ASSERT_EQ(S_OK, m_pApp->UpdateData("2330.TW,9999.TW,2317.TW", 2 | 8, "DS"));
  EXPECT_THAT(m_log.Matching("RT.UpdateData"),
              ElementsAre("RT.UpdateData [1,2,2330.TW;3,4,F2317] -1 -1"));
  EXPECT_THAT(m_log.Matching("Sym.UpdateDBData"),
              ElementsAre("Sym.UpdateDBData 2330.TW -1", "Sym.UpdateDBData 2317.TW -1"));
  // Flag 4 is not set, so the history is left alone.
  EXPECT_EQ(0u, m_log.Count("Sym.UpdateHistData"));
  EXPECT_EQ(1u, m_log.Count("Sym.UpdateTAData 2330.TW -1 -1 DS"));

  // Also without a known item the feed gets its (empty) call.
  m_log.Clear();
  ASSERT_EQ(S_OK, m_pApp->UpdateData("9999.TW", 1, nullptr));
  EXPECT_THAT(m_log.Matching("RT.UpdateData"), ElementsAre("RT.UpdateData [] -1 -1"));
}

TEST_F(MVApplicationTest, BackProcAllItems) {
  int nRequest = -1;
  // A list without items fails before the feed is asked for a request, so no request is left open.
  EXPECT_EQ(E_FAIL, m_pApp->BackProcAllItems(",", &nRequest));
  EXPECT_EQ(0u, m_log.Count("RT."));

  // The order matters: the id from BeginBackProc is needed to add the items, and the request runs
  // once they are in. The unknown symbol is left out without failing the call.
  ASSERT_EQ(S_OK, m_pApp->BackProcAllItems("2330.TW,9999.TW", &nRequest));
  EXPECT_EQ(7, nRequest);
  EXPECT_THAT(
      m_log.Matching("RT."),
      ElementsAre("RT.BeginBackProc", "RT.AddBackProcItem 7 1 2 2330.TW", "RT.RunBackProc 7"));

  // The feed started nothing: S_FALSE and the id 0, no items.
  m_log.Clear();
  m_pRT->m_nBackProcID = 0;
  EXPECT_EQ(S_FALSE, m_pApp->BackProcAllItems("2330.TW", &nRequest));
  // Overwrites the 7 of the earlier request, so a caller does not keep waiting for an old id.
  EXPECT_EQ(0, nRequest);
  EXPECT_THAT(m_log.Matching("RT."), ElementsAre("RT.BeginBackProc"));
}

TEST_F(MVApplicationTest, CallbackRegistrationPassesParallelArraysOfKnownSymbols) {
  // S_FALSE is the normal answer here, also when the feed took the registration. The unknown
  // symbol is left out of the arrays, so their positions differ from those in the list.
  EXPECT_EQ(S_FALSE, m_pApp->AddCallBackData(3, "2317.TW,9999.TW,2330.TW"));
  EXPECT_THAT(m_log.Matching("RT.AddCallBackData"),
              ElementsAre("RT.AddCallBackData 3 3/4/2317.TW 1/2/2330.TW"));
  EXPECT_EQ(S_FALSE, m_pApp->AddAlertTS("2330.TW"));
  EXPECT_THAT(m_log.Matching("RT.AddAlertTS"), ElementsAre("RT.AddAlertTS 1"));

  // A feed that throws still gives S_FALSE.
  m_pRT->m_bThrow = true;
  // The exception does not leave the call, and the result equals that of a working registration.
  // Callers cannot tell the two apart.
  EXPECT_EQ(S_FALSE, m_pApp->AddCallBackData(0, "2330.TW"));
  EXPECT_EQ(S_FALSE, m_pApp->AddAlertTS("2330.TW"));
}

// ---------------------------------------------------------------------------------------------
// Result conventions

TEST_F(MVApplicationTest, TableReadsAndResultConversions) {
  SHORT nCount = 0;
  int nSize = 0;
  {
    CBlock block;
    ASSERT_EQ(S_OK, m_pApp->GetExch(&nCount, &block.p, &nSize));
    EXPECT_EQ(2, nCount);
    EXPECT_EQ(2 * 184, nSize);
    // The first byte of the second record, at offset 1 * 184.
    EXPECT_EQ(2, block.Bytes()[184]);
  }
  {
    CBlock block;
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464 is what arrives.
    ASSERT_EQ(S_OK, m_pApp->GetGroupSymbol(70000, "G", &nCount, &block.p, &nSize, 9));
    EXPECT_EQ(2 * 94, nSize);
    // The type reaches the provider as a 16-bit value.
    EXPECT_EQ(1u, m_log.Count("DB.GetGroupSymbol 4464 G 9"));
  }
  // A relation read of a known symbol hands out the symbol object's records.
  {
    CBlock block;
    ASSERT_EQ(S_OK, m_pApp->GetRelation("2330.TW", 4, &nCount, &block.p, &nSize));
    EXPECT_EQ(2, nCount);
    EXPECT_EQ(2 * 94, nSize);
  }
  // Preset so that the 0 expected below proves the failing call wrote the count.
  nCount = 5;
  EXPECT_EQ(E_FAIL, m_pApp->GetRelation("9999.TW", 4, &nCount, nullptr, &nSize));
  EXPECT_EQ(0, nCount);
  nCount = 5;
  EXPECT_EQ(E_FAIL, m_pApp->GetExtendedAttr("9999.TW", &nCount, nullptr, &nSize));
  EXPECT_EQ(0, nCount);

  // From here the database refuses its tables, until the value is set back to 1 below.
  m_pDB->m_nTableResult = 0;
  EXPECT_EQ(E_FAIL, m_pApp->GetExch(&nCount, nullptr, &nSize));
  EXPECT_EQ(E_FAIL, m_pApp->GetGroupSymbol(1, "G", &nCount, nullptr, &nSize, 0));
  // History requests answer S_FALSE, not a failure, when the database refuses.
  EXPECT_EQ(S_FALSE, m_pApp->BeginHistRequest(1, 2, 3, 4, "H"));
  m_pDB->m_nTableResult = 1;
  EXPECT_EQ(S_OK, m_pApp->BeginHistRequest(1, 2, 3, 4, "H"));

  char szTradeID[32];
  // Without the fill a missing terminating zero could go unnoticed; with it the string compare
  // would run on into the # characters.
  memset(szTradeID, '#', sizeof szTradeID);
  ASSERT_EQ(S_OK, m_pApp->GetTradeID("2330.TW", szTradeID));
  EXPECT_STREQ("T2330.TW", szTradeID);
  // An unknown symbol gives S_FALSE here, where the table reads above give E_FAIL.
  EXPECT_EQ(S_FALSE, m_pApp->GetTradeID("9999.TW", szTradeID));

  int nReady = -1;
  // S_OK only says that the question was answered. The readiness itself is in the output, here 0.
  ASSERT_EQ(S_OK, m_pApp->IsServerOK(&nReady));
  EXPECT_EQ(0, nReady);
  m_pRT->m_nInUse = 5;
  // The return value is the feed's own number, not a result code.
  EXPECT_EQ(5, m_pApp->IsSymbolInUse("2330", 1));
}

TEST_F(MVApplicationTest, SymbolValuesGoToTheFeedItem) {
  // The symbol is known to the database, but the value has nowhere to go without a feed item.
  EXPECT_EQ(E_FAIL, m_pApp->SetSymbolRTValue("6505.TW", 1));  // no feed item
  EXPECT_EQ(E_FAIL, m_pApp->SetSymbolRTValue("9999.TW", 1));
  ASSERT_EQ(S_OK, m_pApp->SetSymbolRTValues("2317.TW", 1, 2, 3, 4));
  // The log holds one line, so neither failed call above reached an item.
  EXPECT_THAT(m_log.Matching("Item."), ElementsAre("Item.SetValues F2317 1 2 3 4"));
}

// An application object whose start failed stays usable: the client binding keeps it and its
// calls keep coming.
TEST(MVApplicationNoProviderTest, CallsWithoutProvidersFailCleanly) {
  // The factories are shared by the whole test program, so they have to be taken out again at the
  // end of this test.
  CMVObjModule::SetFactoriesForTests([]() -> IDBProxy* { return nullptr; },
                                     []() -> IRTProxy* { return nullptr; });
  CMVObjModule::Instance().SetBaseFolder(QoTestScratch().string().c_str());
  {
    // The inner scope destroys the application before the module is reset below.
    CMVApplication app;
    EXPECT_EQ(E_FAIL, app.Start());
    fake::RecordingListener listener;
    INT_PTR nCookie = -1;
    EXPECT_EQ(E_FAIL, app.AddNotifyInProc(&listener, &nCookie));
    // The cookie is written on failure too, so a client that ignores the result does not keep -1.
    EXPECT_EQ(0, nCookie);

    int nHandle = -1;
    // Quote handles are given out without a feed, so a client can add, change and remove a quote
    // under the handle 1 as usual.
    EXPECT_EQ(S_OK, app.AddQuote("2330.TW", 1, 1, &nHandle));
    EXPECT_EQ(1, nHandle);
    EXPECT_EQ(S_OK, app.UpdateQuote(nHandle, "2317.TW", 1, 1));
    EXPECT_EQ(S_OK, app.RemoveQuote(nHandle, 1, 1));

    CMVSymbol* pSymbol = nullptr;
    EXPECT_EQ(E_FAIL, app.GetSymbol("2330.TW", &pSymbol));
    SHORT nCount = 0;
    int nSize = 0;
    EXPECT_EQ(E_FAIL, app.GetExch(&nCount, nullptr, &nSize));
    EXPECT_EQ(E_FAIL, app.GetBaseAttrs("2330.TW", &nCount, nullptr, &nSize));
    EXPECT_EQ(E_FAIL, app.AddExchange(1));
    int nFirst = -1, nSecond = -1;
    EXPECT_EQ(E_FAIL, app.GetServerClock(&nFirst, &nSecond));
    EXPECT_EQ(E_FAIL, app.SubStragegys(1));
    // Without a feed the answer is 1, in use, and not 0.
    EXPECT_EQ(1, app.IsSymbolInUse("2330", 1));
    // S_OK without a feed, while a feed that is present gives S_FALSE.
    EXPECT_EQ(S_OK, app.AddCallBackData(0, "2330.TW"));
  }
  CMVObjModule::Instance().ResetForTests();
  CMVObjModule::SetFactoriesForTests(nullptr, nullptr);
}

}  // namespace
