#pragma once
// The settings of the quick-trade windows (one object per window, three generations) and the
// trade-bar state of the third generation, with their registry forms under "Settings" of the
// application's key. Generation 1 only writes its text; generation 2 lives in memory; generation
// 3 and the trade-bar state load and save. UI thread only (the registry manager is made per call).

#include <string>
#include <vector>

#include "win/Types.h"

// What every generation keeps: the quick bar's quantities and how ladder clicks act.
class CQTSettingBase {
 public:
  CQTSettingBase();
  virtual ~CQTSettingBase() = default;

  // Empties the array and appends the quantities.
  void GetQuantities(std::vector<UINT>& out) const { out = m_arrQuantities; }
  // The non-zero entries of the array, in order.
  void SetQuantities(const std::vector<UINT>& values);

  int GetCenterLock() const { return m_nCenterLock; }
  void SetCenterLock(int n) { m_nCenterLock = n; }
  int GetClickMode() const { return m_nClickMode; }
  void SetClickMode(int n) { m_nClickMode = n; }
  int GetRightButton() const { return m_nRightButton; }
  void SetRightButton(int n) { m_nRightButton = n; }
  int GetSendOption() const { return m_nSendOption; }
  void SetSendOption(int n) { m_nSendOption = n; }
  void SetMultiOrderMode(int n) { m_nMultiOrder = n; }
  int GetMultiOrderInterval() const { return m_nMultiInterval; }
  void SetMultiOrderInterval(int n) { m_nMultiInterval = n; }
  int GetMultiOrderCount() const { return m_nMultiCount; }
  void SetMultiOrderCount(int n) { m_nMultiCount = n; }
  // The text the last Save built (generation 3: also the one Load read).
  const std::string& GetSettingText() const { return m_strSetting; }

 protected:
  // The integers from the centring lock to the multi-order count, and the quantities.
  void CopyBase(const CQTSettingBase& other);
  // The eight quantity positions (0 past the quantities), each with ", ".
  std::string QuantityText() const;

  std::vector<UINT> m_arrQuantities;
  int m_nCenterLock = 1;
  int m_nClickMode = 1;
  int m_nRightButton = 0;
  int m_nSendOption = 0;
  int m_nMultiOrder = 0;
  int m_nMultiInterval = 1;
  int m_nMultiCount = 1;
  std::string m_strSetting;
};

// Generation 2: multi-order placement is off whatever was set; kept in memory only.
class CQTSetting2 : public CQTSettingBase {
 public:
  int GetMultiOrderMode() const { return 0; }
  void CopyFrom(const CQTSettingBase& other) { CopyBase(other); }
};

// Generation 1: as generation 2, and Save writes "TradeBarSetting" (nothing reads it back).
class CQTSetting : public CQTSetting2 {
 public:
  void Save();
  // The text Save writes.
  std::string BuildText() const;
};

// Generation 3.
class CQTSetting3 : public CQTSettingBase {
 public:
  CQTSetting3();

  void CopyFrom(const CQTSetting3& other);
  // Off while keyboard trading is on: the two exclude each other.
  int GetMultiOrderMode() const { return m_nKeyboard ? 0 : m_nMultiOrder; }
  int GetReserved() const { return m_nReserved; }
  void SetReserved(int n) { m_nReserved = n; }
  int GetKeyboardTrading() const { return m_nKeyboard; }
  void SetKeyboardTrading(int n) { m_nKeyboard = n; }
  void GetKeyActions(std::vector<UINT>& out) const { out = m_arrKeyActions; }
  void SetKeyActions(const std::vector<UINT>& values) { m_arrKeyActions = values; }
  int GetSizeMode() const { return m_nSizeMode; }
  void SetSizeMode(int n) { m_nSizeMode = n; }
  std::string GetColorText() const { return m_strColor; }
  void SetColorText(const std::string& text) { m_strColor = text; }
  int GetTopMost() const { return m_nTopMost; }
  void SetTopMost(int n) { m_nTopMost = n; }

  // Reads "TradeBarSettingNew", "TradeBarLock" and "TopMost"; meant for a fresh object, so what
  // is not read keeps its default.
  void Load();
  void Save();
  // The text of "TradeBarSettingNew" that Save writes.
  std::string BuildText() const;
  // Takes a "TradeBarSettingNew" text apart into the members (Load's work after the reads).
  void ParseText(const std::string& text);

 private:
  int m_nReserved = 1;
  int m_nKeyboard = 0;
  std::vector<UINT> m_arrKeyActions;
  int m_nSizeMode = 1;
  std::string m_strColor;
  int m_nTopMost = 1;
};

// The 14 colour pairs of the ladder as the settings keep them: the count, then the numbers, all
// joined by "," (the count keeps the text whole through the split of Load).
std::string QTColorText(const std::vector<UINT>& numbers);
// The numbers of a colour text; FALSE (out emptied) unless it holds exactly 28 of them.
BOOL ParseQTColorText(const std::string& text, std::vector<UINT>& out);
// The colour text of the default table.
std::string DefaultQTColorText();

// The trade-bar state of a generation-3 window.
class CQTBarState {
 public:
  CQTBarState() = default;
  virtual ~CQTBarState() = default;

  void Load();
  void Save() const;
  void CopyFrom(const CQTBarState& other) { *this = other; }

  int GetCenterFlag() const { return m_nCenter; }
  void SetCenterFlag(int n) { m_nCenter = n; }
  int GetProductListShown() const { return m_nSideBar; }
  void SetProductListShown(int n) { m_nSideBar = n; }
  void GetLastSymbol(std::string& id, int& kind) const {
    id = m_strLastSymbol;
    kind = m_nLastKind;
  }
  void SetLastSymbol(const std::string& id, int kind) {
    m_strLastSymbol = id;
    m_nLastKind = kind;
  }
  void GetBarValues(int& quantity, int& offset, int& condition) const {
    quantity = m_nLastVol;
    offset = m_nLastOffset;
    condition = m_nLastCond;
  }
  void SetBarValues(int quantity, int offset, int condition) {
    m_nLastVol = quantity;
    m_nLastOffset = offset;
    m_nLastCond = condition;
  }

  static constexpr int kNoSymbol = 99;

 private:
  int m_nCenter = 0;
  int m_nSideBar = 0;
  int m_nLastKind = kNoSymbol;
  std::string m_strLastSymbol;
  int m_nLastVol = 0;
  int m_nLastOffset = 5;
  int m_nLastCond = 32;
};
