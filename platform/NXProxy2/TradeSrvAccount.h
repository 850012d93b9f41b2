#pragma once
// What the caller of the trading-server object (the proxy) hands to every request: the account
// list, the certificate signature, the parameter records, the caller's per-record objects and,
// for the multi-group post, the group map. The caller owns all of it; the requests only read it, except
// that a page class may rewrite the fields of a parameter record while it prepares it.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "NXProxy2/TradeSrvParamRecord.h"

class CTradeSrvRecordBase;

// One account of a request. The password is a secret: it only leaves the connector encrypted
// (u4) and never reaches a log.
struct CTradeSrvAccount {
  std::string m_groupId;   // text 0: the group id of the multi-group post
  std::string m_user;      // text 1: u0, and the user part of the token
  std::string m_text2;     // text 2: u3
  std::string m_password;  // text 3: u4, encrypted
  std::string m_text4;     // text 4: u1
  int m_marketType = 0;    // 1 securities "S", 2 futures "F", 3 Hong Kong "HK"
  std::string m_text6;     // text 6: u6 ("5" when empty)
};

// Pointers to the caller's accounts; a null entry is skipped where the list is walked.
using TradeSrvAccountList = std::vector<const CTradeSrvAccount*>;

// The seven texts of the customer's certificate signature, in record order (0 to 6). They go
// out as ca0 = 3, ca1 = 0, ca2 = 1, ca3 = 4, ca5 = 2, ca6 = 5, ca7 = 6.
struct CTradeSrvSignature {
  std::array<std::string, 7> m_texts;
};

// What the proxy puts in the texts: the base64 PKCS#7 signature (content detached), the
// certificate's serial (hexadecimal), the requirement's sign parameter, the text signed and the
// signer (the customer the certificate is for); 5 and 6 stay empty. The sign check sends texts
// 3, 0, 1 and 4 alone.
enum : std::size_t {
  TRADESRV_SIG_SIGNATURE = 0,
  TRADESRV_SIG_SERIAL = 1,
  TRADESRV_SIG_PARAM = 2,
  TRADESRV_SIG_SIGNED_TEXT = 3,
  TRADESRV_SIG_SIGNER = 4,
};

// The caller's objects, one per parameter record (e.g. the companion record of a cancelled
// order); never owned by a request.
using TradeSrvRecordList = std::vector<CTradeSrvRecordBase*>;

// One group of the multi-group post.
struct CTradeSrvParamGroup {
  CTradeSrvSignature m_signature;
  TradeSrvParamRecords m_records;
  TradeSrvRecordList m_recordList;
  TradeSrvAccountList m_accounts;
};

// Keys "0", "1", ... to the groups.
using TradeSrvParamGroupMap = std::map<std::string, CTradeSrvParamGroup>;
