/*
 * Feeds provider callbacks into the notification layer and checks the notices the test window
 * receives, by type, by byte offset and through the log. Callbacks return before their notices
 * have been read, so the tests pump messages until an expected count or a marker notice shows up,
 * and only then inspect what was gathered. The last test uses a layer and window of its own, since
 * it needs posting to fail.
 */
#include <string>

#include "ProxyTest.h"

namespace {

TEST_F(LayerTest, DirectNoticesCarryTheirPayload) {
  const std::string longID(25, 'A');
  const std::string longPage(128, 'p');
  layer.OnDBDataChange(longID.c_str(), 1, 7);
  layer.OnTADataChange("2330.TW", 1, 11, 12, 13, 14, "TEXT-OF-MORE-THAN-20-BYTES");
  layer.OnHistDataChange("2317.TW", 1, 8, 20240102, 99);
  layer.OnSymbolFixPageChange("A.TW", 1, 3, "page");
  layer.OnSymbolFixPageChange("B.TW", 1, 4, longPage.c_str());
  layer.OnRelogin("20240102xx", "093000yy");
  layer.OnWarningMsg(3, -1, 0);
  layer.OnIDChange(9, "o1,,o2,o3", "n1,n2");
  layer.OnSessionDual();
  // Nine calls above, one notice each. Stopping here on a shortfall keeps the at(0) lookups below
  // from throwing.
  ASSERT_TRUE(PumpUntil([&] { return notices.size() >= 9; }));

  const Notice db = Of(MVS_DBDataChange).at(0);
  EXPECT_EQ(db.Text(0), std::string(19, 'A'));
  // The ID takes bytes 0 to 19: 19 characters of the 25 sent, then the terminator. The short ends
  // at byte 21, so byte 22 must still hold the fill value.
  EXPECT_EQ(db.data[19], 0);
  EXPECT_EQ(db.Short(20), 7);
  EXPECT_EQ(db.data[22], Notice::kFill);  // length 22

  const Notice ta = Of(MVS_TADataChange).at(0);
  EXPECT_EQ(ta.Short(20), 11);
  EXPECT_EQ(ta.Short(22), 12);
  EXPECT_EQ(ta.Int(24), 13);
  EXPECT_EQ(ta.Int(28), 14);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ta.data[32]), 20), "TEXT-OF-MORE-THAN-20");
  EXPECT_EQ(ta.data[52], 0);
  EXPECT_EQ(ta.data[56], Notice::kFill);

  const Notice hist = Of(MVS_HistDataChange).at(0);
  EXPECT_EQ(hist.Short(20), 8);
  // A 4-byte value starts on a multiple of four, so bytes 22 and 23 after the short are skipped.
  EXPECT_EQ(hist.Int(24), 20240102);
  EXPECT_EQ(hist.Int(28), 99);
  EXPECT_EQ(CountInLog("ID:2317.TW,1, FT:8 Date:20240102"), 1);

  auto pages = Of(MVS_SymbolFixPageChange);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Text(22), "page");
  EXPECT_EQ(pages[1].Text(0), "B.TW");
  EXPECT_EQ(pages[1].Text(22), "");  // too long: left out, not cut

  const Notice relogin = Of(MVS_Relogin).at(0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&relogin.data[0]), 8), "20240102");
  EXPECT_EQ(relogin.data[8], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&relogin.data[9]), 6), "093000");
  EXPECT_EQ(relogin.data[15], 0);

  const Notice warning = Of(MVS_WarningMsg).at(0);
  EXPECT_EQ(warning.Short(0), 3);
  EXPECT_EQ(warning.Int(4), -1);
  EXPECT_EQ(warning.Int(8), 0);  // the flag reads as a 32-bit 0 too
  EXPECT_EQ(CountInLog("[OnWarningMsg]Type=3, Warning=0, Param=-1"), 1);

  // Empty pieces are skipped before pairing: o1,o2,o3 meets n1,n2, giving two pairs, and o3 has no
  // partner and is dropped.
  const NotifyIDChange ids = Of(MVS_IDChange).at(0).As<NotifyIDChange>();
  EXPECT_EQ(ids.nCount, 2);
  EXPECT_STREQ(ids.szOldID[1], "o2");
  EXPECT_STREQ(ids.szNewID[1], "n2");
  EXPECT_STREQ(ids.szOldID[2], "");

  EXPECT_EQ(Of(MVS_DiffSession).at(0).Int(0), 0);
  EXPECT_EQ(layer.GetQueueLength(), 0);
}

TEST_F(LayerTest, ExchangeSymbolChangesAreSortedByUse) {
  // Without a binding no dotted id counts as in use; starred and undotted ones always do.
  layer.OnExchSymbolChage("A.TW,B.TW,C.TW,D.TW,E.TW,F.TW,G.TW,H.TW,I.TW,J.TW,K.TW,L.TW", 1, 1);
  layer.OnExchSymbolChage(",X.TW,,*STAR,NODOT,Y.,VERYLONGSYMBOLID12345.TW", 7, 0);
  layer.OnExchSymbolChage("R.TW,S.TW", 7, 2);  // removals of unused symbols: nothing
  layer.OnDirectoryChange();                    // behind them on the same queue
  ASSERT_TRUE(PumpUntil([&] { return !Of(MVS_DirectoryChange).empty(); }));
  auto got = Of(MVS_ExchSymbolChage);
  // One notice from the first call, and two from the second, which is split into used and unused
  // symbols.
  ASSERT_EQ(got.size(), 3u);

  const auto& add = got[0].As<NotifyExchSymbolChange>();
  EXPECT_EQ(add.nCount, 10);  // only the first ten
  EXPECT_EQ(add.nKind, 1);
  EXPECT_EQ(add.nExchID, 1);
  // IDs are padded with blanks to 19 characters, so they are compared by length.
  EXPECT_EQ(std::string(add.ids[9], 19), "J.TW" + std::string(15, ' '));

  const auto& used = got[1].As<NotifyExchSymbolChange>();
  EXPECT_EQ(used.nCount, 3);
  EXPECT_EQ(used.nKind, 0);
  EXPECT_EQ(std::string(used.ids[0], 19), "*STAR" + std::string(14, ' '));
  EXPECT_EQ(std::string(used.ids[2], 19), "Y." + std::string(17, ' '));
  EXPECT_EQ(std::string(used.ids[3], 19), std::string(19, ' '));
  const auto& idle = got[2].As<NotifyExchSymbolChange>();
  EXPECT_EQ(idle.nCount, 2);
  EXPECT_EQ(idle.nKind, 3);
  EXPECT_EQ(idle.nExchID, 7);
  // The ID is cut after sorting: the shortened form has no dot and would have counted as in use.
  EXPECT_EQ(std::string(idle.ids[1], 19), "VERYLONGSYMBOLID123");
  EXPECT_EQ(idle.zero[0], 0);
}

TEST_F(LayerTest, QueuedNoticesWaitForTheSampler) {
  layer.OnGroupChange(2, "GROUP-ID-LONGER-THAN-18");
  layer.OnExchChangeStart(5);
  layer.OnExchangeChange(5);
  layer.OnDirectoryChange();
  layer.OnExchChangeEnd(5);
  // Drained one per sample, oldest first.
  ASSERT_TRUE(PumpUntil([&] { return notices.size() >= 5; }));
  std::vector<int> order;
  for (const Notice& n : notices) order.push_back(n.type);
  EXPECT_EQ(order, (std::vector<int>{MVS_GroupChange, MVS_ExchChangeStart, MVS_ExchChange,
                                     MVS_DirectoryChange, MVS_ExchChangeEnd}));
  EXPECT_EQ(notices[0].Short(0), 2);
  // 17 characters fit, directly behind the 2-byte number.
  EXPECT_EQ(notices[0].Text(2), "GROUP-ID-LONGER-T");
  EXPECT_EQ(layer.GetQueuedCount(), 0u);
}

TEST_F(LayerTest, QuoteTextsWithUnequalListsCarryNoPairs) {
  layer.OnSymbolChangeText("T1.TW", 1, 3, "1,2,3", "10,20,30,40", 77);
  // Here the empty piece must keep its place; skipping it would leave two fields against three
  // values, and no pairs, as with T1.
  layer.OnSymbolChangeText("T2.TW", 1, 3, "1,,3", "10,20,30", 0);
  ASSERT_TRUE(WaitCount(MVS_SymbolChange, 2));
  for (const Notice& n : Of(MVS_SymbolChange)) {
    const auto& q = n.As<NotifySymbolQuote>();
    if (std::string(q.szID) == "T1.TW") {
      EXPECT_EQ(q.nCount, 0);
      EXPECT_EQ(q.nExtra, 77);
    } else {
      ASSERT_EQ(q.nCount, 3);
      EXPECT_EQ(q.anFieldID[1], 0);  // an empty piece reads 0
      EXPECT_EQ(q.anValue[2], 30);
    }
  }
}

TEST_F(LayerTest, PostsToADestroyedWindowFailAndFreeTheSlot) {
  CRecordingWnd gone("gone");
  ASSERT_TRUE(gone.CreateTop(0, 0, 10, 10));
  CNotifyLayer other;
  ASSERT_TRUE(other.Init(gone.GetSafeHwnd(), nullptr));
  gone.DestroyWindow();
  // The layer still holds the dead window's handle, so each post fails within the call. A slot not
  // given back would leave the length at 5.
  for (int i = 0; i < 5; ++i) other.OnSystemStatus(i);
  EXPECT_EQ(other.GetQueueLength(), 0);
  EXPECT_EQ(CountInLog("PostMessage Error, LastErrorID="), 5);
}

}  // namespace
