#pragma once
// The per-service trade settings as every layer reads them: what a trading service configures
// for the trading screens (how report rows are coloured, its info tables of one-character
// codes). The frame manager keeps one per trading service in the program's settings cache
// (CTradeSvcSettingMgr); the grids and views find it by the service's id (GetTradeSvcSetting).
// UI thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "win/Types.h"

// Row colouring modes of a service's report grids.
constexpr int TRADE_ROWCOLOR_BY_SIDE = 0;
constexpr int TRADE_ROWCOLOR_BY_PARITY = 1;

class CTradeSvcSetting {
 public:
  explicit CTradeSvcSetting(std::string tsid) : m_strTSID(std::move(tsid)) {}

  const std::string& GetTSID() const { return m_strTSID; }
  // 0 rows coloured by side, 1 by row parity; other values leave the default colour.
  int GetRowColorMode() const { return m_nRowColorMode; }
  void SetRowColorMode(int nMode) { m_nRowColorMode = nMode; }
  // 1 with the text when the info table of that kind holds the code, else 0 (text unchanged).
  int LookupInfoText(int nKind, char code, std::string& text) const;
  void SetInfoText(int nKind, char code, const std::string& text);

 private:
  std::string m_strTSID;
  int m_nRowColorMode = TRADE_ROWCOLOR_BY_SIDE;
  std::map<std::pair<int, char>, std::string> m_infoTexts;
};

// The settings cache: one setting per trading service, owned here.
class CTradeSvcSettingMgr {
 public:
  // The program's cache.
  static CTradeSvcSettingMgr& Instance();
  // The service's setting, made on first use; null for an empty id.
  CTradeSvcSetting* Add(const std::string& tsid);
  CTradeSvcSetting* Find(const std::string& tsid) const;
  void Remove(const std::string& tsid);
  void RemoveAll() { m_settings.clear(); }
  int GetCount() const { return static_cast<int>(m_settings.size()); }

 private:
  std::map<std::string, std::unique_ptr<CTradeSvcSetting>> m_settings;
};

// The setting of that trading service; null when the cache holds none (the first such miss is
// logged: the services' settings come with the frame manager's settings cache).
CTradeSvcSetting* GetTradeSvcSetting(const std::string& tsid);
