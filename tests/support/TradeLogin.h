#pragma once
// The trade login of the tests that run the trading model over the broker connector, sent as
// the program sends it: a separate login of one account kind with the id and the password, its
// answer waited for through the model.

#include <gtest/gtest.h>

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"

// The answer's login record and the result it came in; both let go with it.
struct CTradeLoginAnswer {
  CTradeLoginAnswer() = default;
  CTradeLoginAnswer(const CTradeLoginAnswer&) = delete;
  CTradeLoginAnswer& operator=(const CTradeLoginAnswer&) = delete;
  ~CTradeLoginAnswer() {
    if (login) login->Release();
    if (result) result->Release();
  }
  ITSResult* result = nullptr;
  ITSResultLogin* login = nullptr;
};

// Call under ASSERT_NO_FATAL_FAILURE; the login's code is the caller's to check.
inline void SendTradeLogin(CDealMgr& model, ITSObject* object, const char* loginId,
                           const char* password, int accountKind, CTradeLoginAnswer* pAnswer) {
  NXP_LOGIN_INFO info{};
  info.nSeparate = 1;
  info.nAccType = accountKind;
  std::strcpy(info.szLoginID, loginId);
  std::strcpy(info.szPassword, password);
  ITSRequest* request = nullptr;
  const int made = NXPRequest_Login(object, &request, &info);
  std::memset(&info, 0, sizeof info);
  ASSERT_EQ(made, 1);
  ASSERT_TRUE(model.HandleRequest(request, &pAnswer->result, 0));
  request->Release();
  ASSERT_EQ(NXPResult_Login(pAnswer->result, &pAnswer->login), 1);
}
