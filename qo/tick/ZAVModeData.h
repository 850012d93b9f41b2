#pragma once
// Settings of the time-and-sales pane (pane type 5): the symbol list it watches, which of its
// three views it shows, the columns of each view, sorting and the ticker form. The list is the
// pane's subject; these settings never keep a symbol of their own in the page.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class ZAVModeData : public CModeData {
  DECLARE_DYNCREATE(ZAVModeData)

 public:
  static constexpr int kShowMsgCount = 3;
  static constexpr int kShowFieldCount = 21;
  static constexpr int kColumnWidthCount = 21;

  ZAVModeData();

  // ---- Base operations ----
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  // The base reset, then an empty user list.
  void ResetFont() override;
  // "list-part;..." where the list part may carry "|type,id": that list id becomes the list.
  void ParseParam(const std::string& text, BOOL bKeepLockedSymbol) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  // FALSE without "MarqueeData"; keys read before it keep their new values.
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  BOOL UsesList() const override { return TRUE; }
  void ClearSymbolID() override { m_strSymbol.clear(); }
  // Font and list go unless the user fixed them; the symbol stays.
  void ResetAll() override;
  BOOL GetLockSymbol() const override { return m_nLockSymbol != 0; }

  // ---- Operations of its own ----
  virtual BOOL QueryOption(int nOption, int nArg1, int nArg2, int nArg3);
  // Font unless fixed; a user list is emptied, any other list is kept and marked as the user's.
  virtual void ResetKeepList();

  // The symbol kind (symbol table attribute 110) of the settings' symbol; 0 when unknown.
  int GetSymbolKind(const std::string& text) const;
  // After a page load: a page without a loaded symbol leaves no run-time symbol behind.
  void AfterLoad();
  BOOL IsSymbolLocked() const { return m_nLockSymbol != 0; }

  // Only the alert grid (UI type 1) is offered by this program.
  static BOOL IsValidUIType(int nType) { return nType == 1; }
  static BOOL IsUIType1Available() { return TRUE; }

  // ---- Plain settings ----
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int nValue) { m_nShowTitle = nValue; }
  int GetLockSymbolValue() const { return m_nLockSymbol; }
  void SetLockSymbol(int nValue) { m_nLockSymbol = nValue; }
  int GetColumn() const override { return m_nColumn; }
  void SetColumn(int nValue) override { m_nColumn = nValue; }
  int GetType() const { return m_nType; }
  void SetType(int nValue) { m_nType = nValue; }
  int GetUIType() const { return m_nUIType; }
  void SetUIType(int nValue) { m_nUIType = nValue; }
  int GetSortField() const { return m_nSortField; }
  void SetSortField(int nValue) { m_nSortField = nValue; }
  int GetStockList() const { return m_nStockList; }
  void SetStockList(int nValue) {
    if (nValue >= 0) m_nStockList = nValue;
  }
  int GetTitleList() const { return m_nTitleList; }
  void SetTitleList(int nValue) {
    if (nValue >= 0) m_nTitleList = nValue;
  }
  int GetMarqueeData() const { return m_nMarqueeData; }
  // The old value.
  int SetMarqueeData(int nValue) { return std::exchange(m_nMarqueeData, nValue); }
  // Index 0..2; 0 outside, where the setter does nothing.
  int GetShowMsg(int nIndex) const;
  void SetShowMsg(int nIndex, int nValue);
  // Index 0..20.
  int GetShowField(int nIndex) const;
  void SetShowField(int nIndex, int nValue);
  int GetShowHeader() const { return m_nShowHeader; }
  void SetShowHeader(int nValue) { m_nShowHeader = nValue; }
  int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int nValue) { m_nShowUpDownSymbol = nValue; }
  int GetShowSymbolIDField() const { return m_nShowSymbolIDField; }
  void SetShowSymbolIDField(int nValue) { m_nShowSymbolIDField = nValue; }
  int GetShowSymbolnNameField() const { return m_nShowSymbolnNameField; }
  void SetShowSymbolnNameField(int nValue) { m_nShowSymbolnNameField = nValue; }
  int GetNameField() const { return m_nNameField; }
  void SetNameField(int nValue) { m_nNameField = nValue; }
  int GetFilterProd() const { return m_nFilterProd; }
  void SetFilterProd(int nValue) { m_nFilterProd = nValue; }
  // The first scrolled column of the alert grid.
  int GetFirstCol() const { return m_nFirstCol; }
  void SetFirstCol(int nValue) { m_nFirstCol = nValue; }
  int GetAutoCol() const { return m_nAutoCol; }
  void SetAutoCol(int nValue) { m_nAutoCol = nValue; }
  int GetSortColumn() const { return m_nSortColumn; }
  int GetAscending() const { return m_nAscending; }
  void SetSort(int nColumn, int nAscending) {
    m_nSortColumn = nColumn;
    m_nAscending = nAscending;
  }

  // ---- Field lists: field numbers as decimal texts ----
  const std::vector<std::string>& GetSelectField() const { return m_selectField; }
  void SetSelectField(const std::vector<std::string>& fields) { m_selectField = fields; }
  const std::vector<std::string>& GetCheckField() const { return m_checkField; }
  void SetCheckField(const std::vector<std::string>& fields) { m_checkField = fields; }
  const std::vector<std::string>& GetAlertSelectField() const { return m_alertSelectField; }
  void SetAlertSelectField(const std::vector<std::string>& fields) { m_alertSelectField = fields; }
  const std::vector<std::string>& GetAlertCheckField() const { return m_alertCheckField; }
  void SetAlertCheckField(const std::vector<std::string>& fields) { m_alertCheckField = fields; }

  // ---- Column widths ----
  // The width, or width + 6 with bAddMargin; nothing for an index outside the widths.
  void SetColumnWidth(int nIndex, unsigned nWidth, BOOL bAddMargin);
  // n zero widths when n differs from the current count.
  void SetColumnCount(int nCount);
  int GetColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
  const std::vector<unsigned>& GetColumnWidths() const { return m_columnWidths; }

  // ---- Trigger sources ----
  // Makes the ids the active list; ids 0 and 1 that the call adds are saved, those it drops are
  // not.
  void SetTriggerSources(const std::vector<int>& ids);
  std::vector<int> GetTriggerSources() const { return m_activeTriggers; }
  const std::vector<int>& GetSavedTriggerSources() const { return m_savedTriggers; }

  // ---- Run-time values, never saved ----
  const std::string& GetThirdText() const { return m_strThird; }
  void SetThirdText(const std::string& text) { m_strThird = text; }
  const std::string& GetAlertGridText() const { return m_strAlertGrid; }
  void SetAlertGridText(const std::string& text) { m_strAlertGrid = text; }
  intptr_t GetAlertGridValue() const { return m_alertGridValue; }
  void SetAlertGridValue(intptr_t value) { m_alertGridValue = value; }

  // Attributes of the element that these settings do not know, kept for the next save.
  const std::vector<std::pair<std::string, std::string>>& GetUnknownAttrs() const {
    return m_unknownAttrs;
  }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_listID, KeptListRef::Check::Activate, KeptListRef::Store::RefreshCopy};
  }
  KeptSymbolRef KeptSymbol() override { return {&m_strSymbol}; }

 private:
  void RebuildActiveTriggers();

  CListID m_listID;
  int m_nShowTitle = 1;
  int m_nLockSymbol = 0;
  int m_nColumn = 1;
  int m_nType = 1;
  int m_nUIType = 1;
  int m_nSortField = 0;
  int m_nStockList = 0;
  int m_nTitleList = 0;
  int m_nMarqueeData = 3;
  std::vector<int> m_showMsg;
  std::vector<int> m_showField;
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nShowSymbolIDField = 1;
  int m_nShowSymbolnNameField = 1;
  std::vector<std::string> m_selectField;
  std::vector<std::string> m_checkField;
  std::vector<std::string> m_alertSelectField;
  std::vector<std::string> m_alertCheckField;
  int m_nNameField = 0;
  int m_nFilterProd = 0;
  int m_nFirstCol = -1;
  std::vector<unsigned> m_columnWidths;
  int m_nAutoCol = 1;
  std::vector<int> m_savedTriggers;
  std::vector<int> m_activeTriggers;
  int m_nSortColumn = -999;
  int m_nAscending = 0;

  std::string m_strSymbol;
  std::string m_strLoadedSymbol;
  std::string m_strThird;
  std::string m_strAlertGrid;
  intptr_t m_alertGridValue = 0;
  std::vector<std::pair<std::string, std::string>> m_unknownAttrs;
};

// Whether the quick-trade service takes a trigger source id.
BOOL IsTriggerSourceAccepted(int nSource);
