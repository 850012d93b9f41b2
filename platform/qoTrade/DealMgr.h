#pragma once
// The trading model's deal manager as the program reaches it so far: the active trading service,
// the model's texts for broker result codes, the order it keeps a login's accounts in and its
// simulation type. The model's own data (trade settings, order books, pickers) is not here yet.
// UI thread only.

#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "win/Types.h"

// The trade default setting of a trading service: only its last flag is read so far (1 lets the
// trade item of the menus show).
struct TradeDefaultSetting {
  int nLastFlag = 0;
};

class CDealMgr {
 public:
  // The id of the trading service the trade windows work on; empty until one is set.
  const std::string& GetActServiceTSID() const { return m_strActTSID; }
  void SetActService(const std::string& tsid) { m_strActTSID = tsid; }

  // The model's text for a broker result code; FALSE when it has none (it keeps no table of
  // broker codes yet, so the caller falls back to the broker's own words).
  BOOL XferErrorCode(int nCode, std::string& text) const;
  // Whether the model runs the given simulation type; it never simulates here.
  BOOL IsTradeSimType(int nType) const;
  // Loads the model's settings of the user from the folder. The model keeps no settings of its
  // own yet: FALSE, with the folder remembered for the settings to come.
  BOOL LoadSetting(const std::string& folder);
  const std::string& GetSettingFolder() const { return m_strSettingFolder; }
  // The trade default setting of the service; FALSE while the model keeps no trade settings.
  BOOL GetTradeDefaultSetting(const std::string& tsid, TradeDefaultSetting* pSetting) const;
  // Puts a login's accounts in the model's order; without trade settings that is the broker's.
  void ReOrderAccount(std::vector<NXP_ACCOUNT_RECORD>& accounts) const;

 private:
  std::string m_strActTSID;
  std::string m_strSettingFolder;
};

// The program's deal manager; lives until the program ends.
CDealMgr* DealMgr();
