#pragma once
// CTradeSvcSetting: the settings of one trading service as the trading model's settings cache
// gives them: the descriptions of its pushed report codes (whether a report warns), its extra
// texts, its keyed actions (pages of the broker) and the flags of its markets. Made and loaded on
// first use by GetTradeSvcSetting; the broker here gives none of these lists, so every question
// gets the default answer. UI thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qoTrade/TradeSetting.h"

class CTradeSvcSetting {
 public:
  explicit CTradeSvcSetting(std::string serviceId);

  const std::string& GetServiceId() const { return m_strServiceId; }
  // Reads the service's lists from the trading model.
  void Load();

  // The price with the decimals ("%.<n>f"), or "%f" for negative decimals.
  static std::string FormatPrice(double price, int decimals);
  // Whether reports of the group (1 stocks, 2 futures and options, 3 Hong Kong) with the code
  // warn: the code's entry's value; 1 when the group or the code has none.
  int GetActReportEnable(int group, int code) const;
  // An extra text of the table (1 stocks, 2 futures and options) under a one-character key;
  // FALSE (text unchanged) when the table or the key has none.
  BOOL GetExtraText(int table, char key, std::string& text) const;
  // One field (1, 2 ...) of a keyed action ("," between its fields): 9001 the broker's
  // advertisement, 9002 the agreement page, 12010 the password page; empty when not configured.
  std::string FormatInfo(int action, int field) const;
  // The value of a configured action of a kind (6: the companion program's download address);
  // 0 when absent.
  int GetActionValue(int kind, std::string& text) const;
  // The configured flag of a market entry (market id, flag number); 0 when not configured.
  int GetMarketFlag(int market, int flag) const;
  // The lengths a trade password may have; both 0: not checked.
  void GetPasswordLengths(int& minLength, int& maxLength) const;

  // Set when the service's login was started by a broker web login.
  void SetWebLoginStart(BOOL bOn) { m_bWebLoginStart = bOn; }
  BOOL IsWebLoginStart() const { return m_bWebLoginStart; }

 private:
  std::string m_strServiceId;
  std::map<int16_t, std::vector<CActReportInfo>> m_reportInfo;
  std::map<std::string, std::string> m_extra;
  std::map<int, std::string> m_actions;
  int m_nMinPwd = 0, m_nMaxPwd = 0;
  BOOL m_bWebLoginStart = FALSE;
};

// The settings of the service (made and loaded on first use); null for an empty id.
CTradeSvcSetting* GetTradeSvcSetting(const std::string& serviceId);
// Forgets every service's settings (the program's end, tests).
void ClearTradeSvcSettings();
