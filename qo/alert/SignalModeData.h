#pragma once
// The settings of a market-signal pane (pane type 8): the alerts it follows, the display of its
// list, the exchange, price, volume and watch-list filters and the parameterised conditions.
// Attributes it does not know are kept as read and written back.

#include <string>
#include <utility>
#include <vector>

#include "qo/mode/AlertCondition.h"
#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class CSignalModeData : public CModeData {
  DECLARE_DYNCREATE(CSignalModeData)

 public:
  static constexpr int kModeId = 8;
  static constexpr int kMarketCount = 6;  // Shanghai A, B, Shenzhen A, B, Hong Kong, Taiwan
  static constexpr int kColumnCount = 8;

  CSignalModeData();

  // Column layout in line with the alerts, the exchange flags behind "ExchID", then the base's.
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // The watch list: the pane filters its signals by it while "SymbolList" is on.
  BOOL UsesList() const override { return TRUE; }

  // Puts an alert id for every enabled condition into "AlertID" (market pairs below), after
  // taking out the ids of the condition alerts.
  void ApplyConditions();
  static std::string FormatCondition(const std::vector<AlertCondition>& conditions);
  static std::vector<AlertCondition> ParseCondition(const std::string& text);

  // ---- Display ----
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetSpeed() const { return m_nSpeed; }
  void SetSpeed(int n) { m_nSpeed = n; }
  int GetShowTab() const { return m_nShowTab; }
  void SetShowTab(int n) { m_nShowTab = n; }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetShowDB() const { return m_nShowDB; }
  void SetShowDB(int n) { m_nShowDB = n; }
  const std::vector<UINT>& GetAllFieldSort() const { return m_allFieldSort; }
  void SetAllFieldSort(std::vector<UINT> v) { m_allFieldSort = std::move(v); }
  const std::vector<UINT>& GetSelectField() const { return m_selectField; }
  void SetSelectField(std::vector<UINT> v) { m_selectField = std::move(v); }

  // ---- Alerts ----
  const std::vector<std::string>& GetAlertID() const { return m_alertID; }
  void SetAlertID(std::vector<std::string> v) { m_alertID = std::move(v); }
  const std::vector<std::string>& GetAlertSelectID() const { return m_alertSelectID; }
  void SetAlertSelectID(std::vector<std::string> v) { m_alertSelectID = std::move(v); }

  // ---- Filters ----
  int GetFilterByExch() const { return m_nFilterByExch; }
  void SetFilterByExch(int n) { m_nFilterByExch = n; }
  const std::vector<UINT>& GetExchID() const { return m_exchID; }
  void SetExchID(std::vector<UINT> v) { m_exchID = std::move(v); }
  int GetTSE() const { return m_nTSE; }
  void SetTSE(int n) { m_nTSE = n; }
  int GetOTC() const { return m_nOTC; }
  void SetOTC(int n) { m_nOTC = n; }
  int GetHKSTOCK() const { return m_nHKStock; }
  void SetHKSTOCK(int n) { m_nHKStock = n; }
  int GetHKFUTOPT() const { return m_nHKFutOpt; }
  void SetHKFUTOPT(int n) { m_nHKFutOpt = n; }
  int GetSHSHANGHAI() const { return m_nShanghai; }
  void SetSHSHANGHAI(int n) { m_nShanghai = n; }
  int GetSHSHENZHEN() const { return m_nShenzhen; }
  void SetSHSHENZHEN(int n) { m_nShenzhen = n; }
  // Per market index 0 to 5; -1 (readers) or nothing (writers) outside it.
  int GetFilterByPrice(int i) const;
  void SetFilterByPrice(int i, int n);
  int GetPrice(int i) const;
  void SetPrice(int i, int n);
  int GetFilterByAvgVol(int i) const;
  void SetFilterByAvgVol(int i, int n);
  int GetAvgVol(int i) const;
  void SetAvgVol(int i, int n);
  int GetSymbolList() const override { return m_nSymbolList; }
  void SetSymbolList(int n) { m_nSymbolList = n; }
  const CListID& GetWatchListID() const { return m_watchListID; }
  void SetWatchListID(const CListID& list) { m_watchListID = list; }

  // ---- Conditions ----
  const std::vector<AlertCondition>& GetConditions() const { return m_conditions; }
  void SetConditions(const std::vector<AlertCondition>& conditions) { m_conditions = conditions; }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_watchListID, KeptListRef::Check::None, KeptListRef::Store::Copy};
  }

 private:
  void Copy(const CSignalModeData& src);

  int m_nType = 1;
  int m_nSpeed = 2;
  int m_nShowTab = 1;
  int m_nRotate = 0;
  int m_nCycleTime = 3;
  int m_nShowDB = 1;
  std::vector<UINT> m_allFieldSort;
  std::vector<UINT> m_selectField;
  std::vector<std::string> m_alertID;
  std::vector<std::string> m_alertSelectID;
  int m_nFilterByExch = 0;
  std::vector<UINT> m_exchID;
  int m_nTSE = 1, m_nOTC = 1, m_nHKStock = 1, m_nHKFutOpt = 1, m_nShanghai = 1, m_nShenzhen = 1;
  int m_priceOn[kMarketCount] = {};
  int m_price[kMarketCount] = {};
  int m_avgVolOn[kMarketCount] = {};
  int m_avgVol[kMarketCount] = {};
  int m_nSymbolList = 0;
  CListID m_watchListID;
  std::vector<AlertCondition> m_conditions;
  std::vector<std::pair<std::string, std::string>> m_otherAttrs;
};

// The first alert of the first Taiwan alert group that has definitions ("AL000001.TW" when the
// program has no market-data hub or no such alert).
std::string DefaultSignalAlertID();
