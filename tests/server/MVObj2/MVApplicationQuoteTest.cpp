// Quote subscriptions per client handle and the quote buffer read of the application object.

#include <algorithm>
#include <cstring>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "server/MVObj2/RefMgr.h"
#include "tests/server/MVObj2/AppFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using MVApplicationQuoteTest = CAppFixture;

TEST_F(MVApplicationQuoteTest, AddQuoteSubscribesKnownSymbolsInOneBatch) {
  int nHandle = -1;
  // 9999.TW is unknown; the repeated 2330.TW shares its pair text and is added once.
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW,9999.TW,,2317.TW,2330.TW", 7, 1, &nHandle));
  EXPECT_EQ(1, nHandle);

  EXPECT_THAT(m_log.Matching("RT.BeginAddBatch"), ElementsAre("RT.BeginAddBatch 1"));
  // The feed name is the feed id when there is one, else the symbol id.
  EXPECT_THAT(m_log.Matching("RT.AddToBatch"),
              UnorderedElementsAre("RT.AddToBatch 1 1 2 2330.TW", "RT.AddToBatch 1 3 4 F2317"));
  EXPECT_THAT(m_log.Matching("RT.Commit"), ElementsAre("RT.CommitAddBatch 1 1 7 1 0"));

  // One entry per non-empty item; the unknown one stays empty and out of the map.
  const CQuoteSubscription* pSub = m_pApp->FindSubscription(nHandle);
  ASSERT_NE(nullptr, pSub);
  ASSERT_EQ(4u, pSub->m_entries.size());
  EXPECT_EQ("2330.TW", pSub->m_entries[0].FeedName);
  EXPECT_EQ("", pSub->m_entries[1].FeedName);
  EXPECT_EQ(0, pSub->m_entries[1].nSymNo1);
  EXPECT_EQ(0, pSub->m_entries[1].nSymNo2);
  EXPECT_EQ("F2317", pSub->m_entries[2].FeedName);
  EXPECT_EQ(3, pSub->m_entries[2].nSymNo1);
  EXPECT_EQ(4, pSub->m_entries[2].nSymNo2);
  EXPECT_EQ(2u, pSub->m_map.size());
  EXPECT_EQ(1u, pSub->m_map.count("2330,2330"));

  int nSecond = -1;
  ASSERT_EQ(S_OK, m_pApp->AddQuote("6505.TW", 1, 1, &nSecond));
  EXPECT_EQ(2, nSecond);
  EXPECT_EQ(2u, m_pApp->GetSubscriptionCount());
}

TEST_F(MVApplicationQuoteTest, SecondPairCodeJoinsThePairText) {
  m_pDB->Find("2330.TW")->m_code2 = "2330R";
  int nHandle = 0;
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW", 1, 1, &nHandle));
  const CQuoteSubscription* pSub = m_pApp->FindSubscription(nHandle);
  ASSERT_NE(nullptr, pSub);
  EXPECT_EQ(1u, pSub->m_map.count("2330,2330R"));
}

TEST_F(MVApplicationQuoteTest, HandlesWrapAfter65535) {
  int nHandle = -1;
  for (int i = 1; i <= 65535; ++i) {
    ASSERT_EQ(S_OK, m_pApp->AddQuote("", 1, 1, &nHandle));
    ASSERT_EQ(i, nHandle);
  }
  // The 65536th subscription gets handle 0, the next one 1 again.
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW", 1, 1, &nHandle));
  EXPECT_EQ(0, nHandle);
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2317.TW", 1, 1, &nHandle));
  EXPECT_EQ(1, nHandle);
  // Handle 1 now stands for the newer list.
  const CQuoteSubscription* pSub = m_pApp->FindSubscription(1);
  ASSERT_NE(nullptr, pSub);
  ASSERT_EQ(1u, pSub->m_entries.size());
  EXPECT_EQ("F2317", pSub->m_entries[0].FeedName);
  EXPECT_EQ(65536u, m_pApp->GetSubscriptionCount());
}

TEST_F(MVApplicationQuoteTest, UpdateQuoteTouchesOnlyTheDifference) {
  int nHandle = 0;
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW,2317.TW", 1, 1, &nHandle));
  m_log.Clear();

  ASSERT_EQ(S_OK, m_pApp->UpdateQuote(nHandle, "2317.TW,6505.TW", 9, 8));
  EXPECT_THAT(m_log.Matching("RT.RemoveFromBatch"),
              ElementsAre("RT.RemoveFromBatch 2 1 2 2330.TW"));
  EXPECT_THAT(m_log.Matching("RT.AddToBatch"), ElementsAre("RT.AddToBatch 3 5 6 6505.TW"));
  // Removals are committed before additions.
  EXPECT_THAT(m_log.Matching("RT.Commit"),
              ElementsAre("RT.CommitRemoveBatch 2 9 8 0", "RT.CommitAddBatch 3 1 9 8 0"));

  // The handle keeps its map entry and now holds the new list.
  const CQuoteSubscription* pSub = m_pApp->FindSubscription(nHandle);
  ASSERT_NE(nullptr, pSub);
  ASSERT_EQ(2u, pSub->m_entries.size());
  EXPECT_EQ("F2317", pSub->m_entries[0].FeedName);
  EXPECT_EQ("6505.TW", pSub->m_entries[1].FeedName);
  EXPECT_EQ(1u, m_pApp->GetSubscriptionCount());

  // The same list again: two empty batches, nothing added or removed.
  m_log.Clear();
  ASSERT_EQ(S_OK, m_pApp->UpdateQuote(nHandle, "6505.TW,2317.TW,6505.TW", 1, 1));
  EXPECT_EQ(1u, m_log.Count("RT.BeginRemoveBatch"));
  EXPECT_EQ(1u, m_log.Count("RT.BeginAddBatch"));
  EXPECT_EQ(0u, m_log.Count("RT.AddToBatch"));
  EXPECT_EQ(0u, m_log.Count("RT.RemoveFromBatch"));
  EXPECT_EQ(2u, m_log.Count("RT.Commit"));

  // Removing it drops what the update left.
  m_log.Clear();
  ASSERT_EQ(S_OK, m_pApp->RemoveQuote(nHandle, 4, 5));
  EXPECT_THAT(
      m_log.Matching("RT.RemoveFromBatch"),
      UnorderedElementsAre("RT.RemoveFromBatch 6 3 4 F2317", "RT.RemoveFromBatch 6 5 6 6505.TW"));
  EXPECT_THAT(m_log.Matching("RT.Commit"), ElementsAre("RT.CommitRemoveBatch 6 4 5 0"));
  EXPECT_EQ(nullptr, m_pApp->FindSubscription(nHandle));
}

TEST_F(MVApplicationQuoteTest, UnknownHandlesCallNoProvider) {
  int nHandle = 0;
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW", 1, 1, &nHandle));
  m_log.Clear();

  EXPECT_EQ(E_FAIL, m_pApp->UpdateQuote(nHandle + 1, "2317.TW", 1, 1));
  EXPECT_EQ(S_OK, m_pApp->RemoveQuote(nHandle + 1, 1, 1));
  EXPECT_THAT(m_log.Calls(), IsEmpty());

  // A handle removed twice: the second removal is a no-op too.
  ASSERT_EQ(S_OK, m_pApp->RemoveQuote(nHandle, 1, 1));
  m_log.Clear();
  EXPECT_EQ(S_OK, m_pApp->RemoveQuote(nHandle, 1, 1));
  EXPECT_THAT(m_log.Calls(), IsEmpty());
}

TEST_F(MVApplicationQuoteTest, CommittedChangesReachTheReferenceManager) {
  CRefMgr* pRefMgr = CMVObjModule::Instance().GetRefMgr();
  ASSERT_NE(nullptr, pRefMgr);
  m_pRT->m_commitChanges = {"41|"};
  int nHandle = 0;
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW", 1, 1, &nHandle));
  CRefExchange exchange(0);
  ASSERT_TRUE(pRefMgr->GetExchange(41, exchange));
  EXPECT_EQ(1, exchange.bWholeExch);

  m_pRT->m_commitChanges = {"-41|"};
  ASSERT_EQ(S_OK, m_pApp->RemoveQuote(nHandle, 1, 1));
  ASSERT_TRUE(pRefMgr->GetExchange(41, exchange));
  EXPECT_EQ(0, exchange.bWholeExch);
}

TEST_F(MVApplicationQuoteTest, DestructionDropsHandlesWithoutUnsubscribing) {
  int nHandle = 0;
  ASSERT_EQ(S_OK, m_pApp->AddQuote("2330.TW,2317.TW", 1, 1, &nHandle));
  m_log.Clear();
  m_pApp.reset();
  EXPECT_EQ(0u, m_log.Count("RT.BeginRemoveBatch"));
  EXPECT_EQ(0u, m_log.Count("RT.RemoveFromBatch"));
}

// ---------------------------------------------------------------------------------------------
// GetQuote

// Appends one request record: id, base length and fields (kind, length); the data area is filled
// with the sentinel 'x'. Returns the record's offset.
size_t AppendRequest(std::vector<char>& buffer, const char* pszID, int16_t nBaseLen,
                     std::vector<std::pair<int16_t, int16_t>> fields) {
  QuoteBufferHeader header{};
  memcpy(header.szID, pszID, std::min<size_t>(strlen(pszID), sizeof header.szID));
  header.nFields = static_cast<int32_t>(fields.size());
  header.nBaseLen = nBaseLen;
  int nDataLen = nBaseLen;
  for (size_t i = 0; i < fields.size(); ++i) {
    header.anFieldKind[i] = fields[i].first;
    header.anFieldLen[i] = fields[i].second;
    nDataLen += fields[i].second;
  }
  size_t offset = buffer.size();
  buffer.resize(offset + sizeof header + nDataLen, 'x');
  memcpy(buffer.data() + offset, &header, sizeof header);
  return offset;
}

std::string Area(const std::vector<char>& buffer, size_t offset, size_t length) {
  return std::string(buffer.data() + offset + MV_QUOTE_BUFFER_HEADER_SIZE, length);
}

TEST_F(MVApplicationQuoteTest, GetQuoteFillsEachKnownRecordInPlace) {
  std::vector<char> buffer;
  size_t r0 = AppendRequest(buffer, "9999.TW", 4, {{1, 2}});
  // Blanks around the id are ignored; a 19-character id needs no terminating zero.
  size_t r1 = AppendRequest(buffer, "  2330.TW ", 3, {{1, 2}, {7, 1}});
  size_t r2 = AppendRequest(buffer, "2317.TW            ", 2, {});

  ASSERT_EQ(S_OK, m_pApp->GetQuote("DS", static_cast<int>(buffer.size()), buffer.data(), 3));
  // The unknown first record is left alone; the second still lies at 123 + 6.
  EXPECT_EQ(129u, r1);
  EXPECT_EQ("xxxxxx", Area(buffer, r0, 6));
  // Base quote, then field kind 1 (field number 101 = 'e') and kind 7 (107 = 'k').
  EXPECT_EQ("BBBeek", Area(buffer, r1, 6));
  EXPECT_EQ("BB", Area(buffer, r2, 2));
  EXPECT_THAT(m_log.Matching("Item.GetField"),
              ElementsAre("Item.GetField 2330.TW 101 -1 1 2", "Item.GetField 2330.TW 107 -1 1 1"));
  EXPECT_THAT(m_log.Matching("Item.GetBaseQuote"),
              ElementsAre("Item.GetBaseQuote 2330.TW DS 3", "Item.GetBaseQuote F2317 DS 2"));
}

TEST_F(MVApplicationQuoteTest, GetQuoteSkipsWhatCannotBeFilled) {
  std::vector<char> buffer;
  // Known to the database but without a feed item.
  size_t r0 = AppendRequest(buffer, "6505.TW", 2, {});
  size_t r1 = AppendRequest(buffer, "2330.TW", 2, {});
  size_t r2 = AppendRequest(buffer, "2317.TW", 8, {{1, 4}});

  // The buffer length given ends two bytes before the last data area does.
  int nLength = static_cast<int>(buffer.size()) - 2;
  ASSERT_EQ(S_OK, m_pApp->GetQuote("", nLength, buffer.data(), 3));
  EXPECT_EQ("xx", Area(buffer, r0, 2));
  EXPECT_EQ("BB", Area(buffer, r1, 2));
  EXPECT_EQ(std::string(12, 'x'), Area(buffer, r2, 12));
  EXPECT_EQ(0u, m_log.Count("Item.GetBaseQuote F2317"));
  EXPECT_EQ(0u, m_log.Count("Item.GetField"));

  // A record count beyond the buffer stops at its end.
  EXPECT_EQ(S_OK, m_pApp->GetQuote("", static_cast<int>(buffer.size()), buffer.data(), 50));
  EXPECT_EQ("BBBBBBBBeeee", Area(buffer, r2, 12));
}

}  // namespace
