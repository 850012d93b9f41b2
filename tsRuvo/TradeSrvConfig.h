#pragma once
// The connector configuration: the XML text the trading proxy hands to Init, root element
// "TSInitData", one child element per setting whose text is the value. A text setting takes
// the text as it stands; a number setting only a text of decimal digits alone. An absent key,
// or a number that is not one, leaves the setting as it was or takes its fallback.
//
// Besides the settings of the original the configuration carries the secrets the broker shares
// with the connector, so that none is compiled in:
//   EncryptPhrases  32 "Phrase" children: the phrase table of the M1 body encryption; taken only
//                   whole (32 non-empty lines), else the table stays empty and M1 fails;
//   TokenText       the text mixed into every request token;
//   PasswordKey     the text the key of the encrypted account password is derived from.
// They are held as read (UTF-8); what is hashed and encrypted with them is their Big5 bytes, as
// the broker reads them. None of them is ever logged.
//
// MaxAnswerSize (bytes, above 0) bounds an answer of the broker, packed and unpacked alike; see
// the transport. Its default is far above the largest answer a page gives (README.md).

#include <ctime>
#include <string>
#include <vector>

#include "win/Types.h"

// 64 MiB: the default answer limit.
constexpr int kTradeSrvDefaultMaxAnswerSize = 64 * 1024 * 1024;

class CTradeSrvConfig {
 public:
  // Parses the text and reads every key in order. FALSE (nothing changed) when the text is
  // empty or not XML; a document of another root reads nothing and answers TRUE.
  BOOL Load(const std::string& text);

  // The next daily moment hh:mm:00 (hhmm) by the local clock at or after now: today's, or
  // tomorrow's when today's has passed.
  static std::time_t NextResetMoment(int hhmm, std::time_t now);

  std::string m_stockServer;
  std::string m_hkStockServer;
  int m_stockTradeCheckPeriod = 0;
  int m_hkStockTradeCheckPeriod = 0;
  int m_stockPwdLevel = 0;
  int m_futurePwdLevel = 0;
  int m_hkPwdLevel = 0;
  int m_encrypt = 1;
  std::string m_encryptMethod;  // empty: "M1"
  int m_logLevel = 7;
  int m_socketOrder = 0;
  int m_socketEncrypt = 0;
  int m_stockOrderExpireTime = 30;
  int m_futureOrderExpireTime = 30;
  int m_stockResetTime = 200;   // hhmm
  int m_futureResetTime = 130;  // hhmm
  int m_qovEncrypt = 1;
  std::string m_qovEncryptMethod;
  std::string m_stockServerForTrade;
  std::string m_hkStockServerForTrade;
  std::string m_stockServerSim;
  std::string m_stockServerSimForTrade;
  int m_socketTimeout = 120;
  int m_httpTimeout = 120;
  int m_tradeSocketTimeout = 120;
  int m_tradeHttpTimeout = 120;
  int m_multiTradeSocketTimeout = 120;
  int m_multiTradeHttpTimeout = 120;
  int m_maxAnswerSize = kTradeSrvDefaultMaxAnswerSize;  // bytes

  std::vector<std::string> m_encryptPhrases;
  std::string m_tokenText;
  std::string m_passwordKey;
};
