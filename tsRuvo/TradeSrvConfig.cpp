#include "tsRuvo/TradeSrvConfig.h"

#include <pugixml.hpp>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

std::string ConfigPath(const char* key) { return std::string("/TSInitData/") + key; }

void ReadConfigText(const pugi::xml_node& root, const char* key, std::string& value) {
  SelectText(root, ConfigPath(key).c_str(), value);
}

void ReadConfigNumber(const pugi::xml_node& root, const char* key, int& value) {
  SelectNumber(root, ConfigPath(key).c_str(), value);
}

// A text key that falls back to another value when absent.
void ReadConfigTextOr(const pugi::xml_node& root, const char* key, std::string& value,
                      const std::string& fallback) {
  if (!SelectText(root, ConfigPath(key).c_str(), value)) value = fallback;
}

// A number key that falls back to another value when absent; a present text that is not a
// number leaves the value as it was, as every other number setting does.
void ReadConfigNumberOr(const pugi::xml_node& root, const char* key, int& value, int fallback) {
  const std::string path = ConfigPath(key);
  if (!root.select_node(path.c_str())) {
    value = fallback;
    return;
  }
  SelectNumber(root, path.c_str(), value);
}

}  // namespace

BOOL CTradeSrvConfig::Load(const std::string& text) {
  pugi::xml_document doc;
  const pugi::xml_node root = LoadXmlText(text, doc);
  if (!root) return FALSE;

  ReadConfigText(root, "StockServer", m_stockServer);
  ReadConfigText(root, "HKStockServer", m_hkStockServer);
  ReadConfigNumber(root, "StockTradeCheckPeriod", m_stockTradeCheckPeriod);
  ReadConfigNumber(root, "HKStockTradeCheckPeriod", m_hkStockTradeCheckPeriod);
  ReadConfigNumber(root, "StockPwdLevel", m_stockPwdLevel);
  ReadConfigNumber(root, "FuturePwdLevel", m_futurePwdLevel);
  ReadConfigNumber(root, "HKPwdLevel", m_hkPwdLevel);
  ReadConfigNumber(root, "Encrypt", m_encrypt);
  ReadConfigText(root, "EncryptMethod", m_encryptMethod);
  ReadConfigNumber(root, "LogLevel", m_logLevel);
  ReadConfigNumber(root, "SocketOrder", m_socketOrder);
  ReadConfigNumber(root, "SocketEncrypt", m_socketEncrypt);
  ReadConfigNumber(root, "StockOrderExpireTime", m_stockOrderExpireTime);
  ReadConfigNumber(root, "FutureOrderExpireTime", m_futureOrderExpireTime);
  ReadConfigNumber(root, "StockResetTime", m_stockResetTime);
  ReadConfigNumber(root, "FutureResetTime", m_futureResetTime);
  ReadConfigNumber(root, "QOVEncrypt", m_qovEncrypt);
  ReadConfigText(root, "QOVEncryptMethod", m_qovEncryptMethod);
  ReadConfigTextOr(root, "StockServerForTrade", m_stockServerForTrade, m_stockServer);
  ReadConfigTextOr(root, "HKStockServerForTrade", m_hkStockServerForTrade, m_hkStockServer);
  ReadConfigText(root, "StockServerSim", m_stockServerSim);
  ReadConfigTextOr(root, "StockServerSimForTrade", m_stockServerSimForTrade, m_stockServerSim);
  ReadConfigNumber(root, "SocketTimeout", m_socketTimeout);
  ReadConfigNumber(root, "HttpTimeout", m_httpTimeout);
  ReadConfigNumberOr(root, "TradeSocketTimeout", m_tradeSocketTimeout, m_socketTimeout);
  ReadConfigNumberOr(root, "TradeHttpTimeout", m_tradeHttpTimeout, m_httpTimeout);
  ReadConfigNumberOr(root, "MultiTradeSocketTimeout", m_multiTradeSocketTimeout, m_socketTimeout);
  ReadConfigNumberOr(root, "MultiTradeHttpTimeout", m_multiTradeHttpTimeout, m_httpTimeout);
  // No limit is no choice: 0 keeps the one in force.
  int maxAnswerSize = 0;
  if (SelectNumber(root, ConfigPath("MaxAnswerSize").c_str(), maxAnswerSize) && maxAnswerSize > 0)
    m_maxAnswerSize = maxAnswerSize;

  // The shared secrets.
  const pugi::xpath_node_set lines = root.select_nodes("/TSInitData/EncryptPhrases/Phrase");
  if (!lines.empty()) {
    std::vector<std::string> phrases;
    for (const pugi::xpath_node& line : lines) phrases.emplace_back(line.node().child_value());
    bool whole = phrases.size() == kTradeSrvPhraseCount;
    for (const std::string& p : phrases) whole = whole && !p.empty();
    if (whole) {
      m_encryptPhrases = std::move(phrases);
    } else {
      TradeSrvGeneralLog().Write(QOLOG_ERROR, "EncryptPhrases: %d lines given, %d non-empty needed",
                                 static_cast<int>(phrases.size()),
                                 static_cast<int>(kTradeSrvPhraseCount));
    }
  }
  ReadConfigText(root, "TokenText", m_tokenText);
  ReadConfigText(root, "PasswordKey", m_passwordKey);
  return TRUE;
}

std::time_t CTradeSrvConfig::NextResetMoment(int hhmm, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = hhmm / 100;
  local.tm_min = hhmm % 100;
  local.tm_sec = 0;
  local.tm_isdst = -1;
  std::time_t moment = std::mktime(&local);
  if (moment < now) moment += 86400;
  return moment;
}
