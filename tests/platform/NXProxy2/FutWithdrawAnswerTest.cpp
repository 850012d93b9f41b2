// The futures account's money answers read back from the connector's answer text (as a page's
// store rebuilds them): rows whose amount is no number are left out, the list's fields land in
// their record fields; the application's and the cancel's page fields, which are also the text
// the customer signs.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvFutWithdraw.h"
#include "NXProxy2/TradeSrvCommand.h"

namespace {

// Wraps record elements in the answer envelope. The records go in as they are, without escaping,
// so a caller must pass well-formed XML; code becomes the Result element's Code attribute, 0
// unless given.
std::string Answer(const std::string& records, int code = 0) {
  return "<?xml version='1.0' encoding='big5' ?><Result Code='" + std::to_string(code) +
         "'><Data><ServerTime>20270102 101500</ServerTime><Records>" + records +
         "</Records></Data></Result>";
}

TEST(FutWithdrawAnswerTest, ListsKeepTheirReadableRowsInOrder) {
  ITSResult* result = nullptr;
  // Three rows go in and the middle one has the amount 'abc'. The two left close up, so index 1 is
  // then the third row, bank 700, and index 2 is past the end and gives null.
  ASSERT_TRUE(NXPCreateResult(NXP_REQ_TFX_PAY_BANK_ACCOUNT, 0,
                              Answer("<Record F0='812' F1='A-01' F2='TWD' F3='Bank A' F4='1500.5'/>"
                                     "<Record F0='813' F1='B-02' F2='USD' F3='' F4='abc'/>"
                                     "<Record F0='700' F1='C-03' F2='USD' F3='' F4='20'/>")
                                  .c_str(),
                              &result));
  EXPECT_STREQ(result->GetAnswerTime(), "20270102 101500");
  ITSResultTFXPayBankAccount* banks = nullptr;
  ASSERT_TRUE(NXPResult_TFXPayBankAccount(result, &banks));
  ASSERT_EQ(banks->GetCount(), 2) << "an amount that is no number leaves its row out";
  EXPECT_STREQ(banks->GetRecord(0)->szBankName, "Bank A");
  EXPECT_EQ(banks->GetRecord(0)->dAmount, 1500.5);
  EXPECT_STREQ(banks->GetRecord(1)->szBankID, "700");
  EXPECT_EQ(banks->GetRecord(2), nullptr);
  // Both references go back before result is used again for the next answer; otherwise the first
  // one could no longer be released.
  banks->Release();
  result->Release();

  ASSERT_TRUE(NXPCreateResult(
      NXP_REQ_TFX_QUERY_WITHDRAW, 0,
      Answer("<Record F0='F1' F1='20270104' F2='20270102' F3='093015' F4='W0007' F5='1' "
             "F6='2500' F7='TWD' F8='812' F9='A-01' F10='0' F11='1' F12='100000' F13='1'/>"
             "<Record F0='F1' F1='20270104' F2='' F3='' F4='W0008' F5='1' F6='10' F7='TWD' "
             "F8='812' F9='A-01' F10='9' F11='1' F12='' F13='0'/>")
          .c_str(),
      &result));
  ITSResultTFXQueryWithdraw* list = nullptr;
  ASSERT_TRUE(NXPResult_TFXQueryWithdraw(result, &list));
  ASSERT_EQ(list->GetCount(), 2);
  const NXP_TFX_QueryWithdrawInfo* a = list->GetRecord(0);
  EXPECT_STREQ(a->szAccount, "F1");
  EXPECT_STREQ(a->szReference, "W0007");
  EXPECT_EQ(a->nEntryDate, 20270102);
  // Times are plain integers in hhmmss form, so the text '093015' reads back as 93015 without its
  // leading zero.
  EXPECT_EQ(a->nEntryTime, 93015);
  EXPECT_EQ(a->nApplyDate, 20270104);
  EXPECT_EQ(a->nApplyTime, 100000);
  EXPECT_EQ(a->dAmount, 2500);
  EXPECT_STREQ(a->szBankAccount, "A-01");
  EXPECT_EQ(a->nCanCancel, 1);
  // The second row has empty F2 and F3. Unlike an unreadable amount, an empty stamp keeps the row
  // and reads as 0.
  EXPECT_EQ(list->GetRecord(1)->nEntryDate, 0) << "no entry stamp";
  EXPECT_EQ(list->GetRecord(1)->nCanCancel, 0);
  list->Release();
  result->Release();

  // Only the lists are made again, and only from a good answer.
  EXPECT_FALSE(NXPCreateResult(NXP_REQ_TFX_WITHDRAW, 0, Answer("").c_str(), &result));
  // The answer carries Code 8003 instead of 0. Both refused calls are expected to make no result,
  // so nothing is released after them.
  EXPECT_FALSE(
      NXPCreateResult(NXP_REQ_TFX_WITHDRAW_BANK_ACCOUNT, 0, Answer("", 8003).c_str(), &result));
}

TEST(FutWithdrawAnswerTest, TheApplicationsFieldsAreWhatIsSentAndSigned) {
  NXP_TFX_WithdrawParam apply{};
  std::strcpy(apply.szBankID, "812");
  std::strcpy(apply.szBankAccount, "A-01");
  std::strcpy(apply.szCurrency, "TWD");
  apply.dAmount = 1234.5;
  NXP_TFX_WithdrawCancelParam cancel{};
  std::strcpy(cancel.szBankID, "812");
  std::strcpy(cancel.szBankAccount, "A-01");
  std::strcpy(cancel.szReference, "W0007");
  // One record passed as raw bytes with its kind and size, and the signed text expected from it.
  struct Case {
    const char* name;
    int kind;
    const void* record;
    int size;
    const char* signedText;
  };
  // The field order differs by kind: an application gives currency, amount, account, bank, while a
  // cancel gives reference, bank, account. A size that does not fit the kind, or a kind that has
  // no such fields, gives no fields and so an empty text.
  const Case cases[] = {
      {"application", NXP_REQ_TFX_WITHDRAW, &apply, sizeof apply, "TWD|1234.5|A-01|812"},
      {"cancel", NXP_REQ_TFX_WITHDRAW_CANCEL, &cancel, sizeof cancel, "W0007|812|A-01"},
      {"a record of another size", NXP_REQ_TFX_WITHDRAW, &cancel, sizeof cancel, ""},
      {"a query's kind", NXP_REQ_TFX_QUERY_WITHDRAW, &apply, sizeof apply, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text joins the field values with '|', so a change in the order or number format of the
    // fields changes what is signed.
    EXPECT_EQ(tsquery::SignText(FutWithdrawFields(c.kind, c.record, c.size)), c.signedText);
  }
}

}  // namespace
