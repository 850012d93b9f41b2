// The parameter set of the named queries: a count of empty values, texts and numbers by index
// within the bounds, and the named queries' refusals of what their records cannot carry.

#include <gtest/gtest.h>

#include <string>

#include "NXProxy2/NXProxy2.h"

namespace {

TEST(TSParamTest, CountTextsAndNumbersByIndex) {
  ITSParam* param = nullptr;
  ASSERT_EQ(NXPCreateTSParam(&param), 1);
  ASSERT_EQ(param->SetCount(5), S_OK);
  EXPECT_EQ(param->GetValueCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(param->GetValue(i), "") << i;
  EXPECT_EQ(param->SetNumber(1, 20261218), S_OK);
  EXPECT_EQ(param->SetNumber(2, -1), S_OK);
  EXPECT_EQ(param->SetText(4, "L0001"), S_OK);
  EXPECT_STREQ(param->GetValue(1), "20261218");
  EXPECT_STREQ(param->GetValue(2), "-1");
  EXPECT_STREQ(param->GetValue(4), "L0001");
  EXPECT_EQ(param->GetValueCount(), 5);
  // A new count starts over with empty values.
  ASSERT_EQ(param->SetCount(0), S_OK);
  EXPECT_EQ(param->GetValueCount(), 0);
  EXPECT_EQ(param->SetCount(NXP_PARAM_VALUES + 1), E_INVALIDARG);
  EXPECT_EQ(param->SetCount(-1), E_INVALIDARG);
  EXPECT_EQ(param->SetText(NXP_PARAM_VALUES, "x"), E_INVALIDARG);
  EXPECT_EQ(param->SetText(0, std::string(64, 'x').c_str()), E_INVALIDARG) << "63 bytes at most";
  EXPECT_EQ(param->SetText(0, nullptr), E_INVALIDARG);
  param->Release();
}

TEST(TSParamTest, NamedQueriesRefuseWhatTheirRecordsCannotCarry) {
  ITSParam* param = nullptr;
  ASSERT_EQ(NXPCreateTSParam(&param), 1);
  ASSERT_EQ(param->SetCount(NXP_MIXQUERY_VALUES + 1), S_OK);
  ITSRequest* request = reinterpret_cast<ITSRequest*>(1);
  // Five values would lose one in the stock record; the request is not made.
  EXPECT_EQ(NXPRequest_MIXQueryData(nullptr, &request, "eQuota", param, 0), 0);
  EXPECT_EQ(request, nullptr);
  request = reinterpret_cast<ITSRequest*>(1);
  EXPECT_EQ(NXPRequest_MIXHKQueryData(nullptr, &request, "", param), 0);
  EXPECT_EQ(request, nullptr);
  EXPECT_EQ(NXPRequest_MIXHKQueryData(nullptr, &request, std::string(64, 'e').c_str(), param), 0);
  EXPECT_EQ(NXPRequest_MIXHKQueryData(nullptr, &request, "eHKMatch", nullptr), 0);
  EXPECT_EQ(NXPRequest_MIXHKQueryData(nullptr, &request, "eHKMatch", param), 0) << "no object";
  param->Release();
}

}  // namespace
