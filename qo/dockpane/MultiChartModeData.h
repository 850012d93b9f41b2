#pragma once
// The settings of the multi-chart pane (pane type 12): a grid of small charts, one per symbol
// of a symbol list, that can cycle through the list, keep its symbol and mark a reference
// symbol. Accessors are plain: the ranges are brought back by ApplyDefaults.

#include <string>

#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class CMultiChartModeData : public CModeData {
  DECLARE_DYNCREATE(CMultiChartModeData)

 public:
  static constexpr int kModeId = 12;

  CMultiChartModeData();

  // ---- Base operations ----
  // Columns and rows outside 1 to 5 become 3, a cycle time outside 3 to 180 becomes 3.
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // The text after the first '|', when it parses as a list id.
  void ParseListParam(const std::string& text) override;
  // "MC,columns[,rows]".
  void ParseSymbolParam(const std::string& text) override;
  BOOL UsesList() const override { return TRUE; }
  BOOL AcceptsListType(int /*nType*/) const override { return TRUE; }
  BOOL IsSymbolKnown(const std::string& symbol) override;
  void ClearSymbolID() override { m_strSymbolID.clear(); }
  BOOL GetLockSymbol() const override { return m_nLockSymbol != 0; }

  // Fills the list's name and symbols from the symbol list manager.
  int BindList() { return BindListToManager(&m_listID); }

  // ---- Accessors ----
  void SetLockSymbol(int n) { m_nLockSymbol = n; }
  int GetCol() const { return m_nCol; }
  void SetCol(int n) { m_nCol = n; }
  int GetRow() const { return m_nRow; }
  void SetRow(int n) { m_nRow = n; }
  int GetMark() const { return m_nMark; }
  void SetMark(int n) { m_nMark = n; }
  const std::string& GetMarkID() const { return m_strMarkID; }
  void SetMarkID(const std::string& id) { m_strMarkID = id; }
  int GetVolChart() const { return m_nVolChart; }
  void SetVolChart(int n) { m_nVolChart = n; }
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetShowSymbolID() const { return m_nShowSymbolID; }
  void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
  // The pane reads and writes the first shown position directly.
  int m_nScreenStart = 0;
  // The symbol as the page was loaded with it.
  const std::string& GetLoadedSymbolID() const { return m_strLoadedSymbolID; }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_listID, KeptListRef::Check::Activate, KeptListRef::Store::RefreshGiven};
  }
  KeptSymbolRef KeptSymbol() override { return {&m_strSymbolID, KeptSymbolRef::OnSet::LookUp}; }

 private:
  CListID m_listID;
  int m_nLockSymbol = 0;
  int m_nCol = 3;
  int m_nRow = 3;
  int m_nMark = 0;
  std::string m_strMarkID;
  std::string m_strSymbolID;
  std::string m_strLoadedSymbolID;
  int m_nVolChart = 0;
  int m_nCycleMode = 0;
  int m_nCycleTime = 3;
  int m_nLineWidth = 2;
  int m_nShowSymbolID = 0;
};
