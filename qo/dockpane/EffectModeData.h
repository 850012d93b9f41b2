#pragma once
// The settings of the effect pane (pane type 16): a main symbol compared with up to six others
// over a date range, the list the pane rotates through, the frequency, and the drawing and font
// options. Dates are held as time values (the days at local midnight) and stored as
// "%04d%02d%02d" texts.

#include <array>
#include <ctime>
#include <string>

#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class CEffectModeData : public CModeData {
  DECLARE_DYNCREATE(CEffectModeData)

 public:
  static constexpr int kModeId = 16;
  static constexpr int kOthers = 6;

  CEffectModeData();
  CEffectModeData(const CEffectModeData& other) = default;
  CEffectModeData& operator=(const CEffectModeData& other);

  // A date of 0 becomes today; a cycle time outside 3 to 180 becomes 10, a line width outside
  // 1 to 5 becomes 2.
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  // The base's font reset; the watch list and the symbol become empty.
  void ResetFont() override;
  // "symbol|list;..." or "list;...": a list text holds ","; a locked symbol stays when
  // bKeepLockedSymbol is set.
  void ParseParam(const std::string& text, BOOL bKeepLockedSymbol) override;
  void ParseListParam(const std::string&) override {}
  void ParseSymbolParam(const std::string&) override {}
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  BOOL UsesList() const override { return TRUE; }
  BOOL GetLockSymbol() const override { return m_nLockSymbol != 0; }
  // Whether the symbol table knows the symbol.
  BOOL IsSymbolKnown(const std::string& symbol) override;
  void ClearSymbolID() override { m_strSymbolID.clear(); }
  BOOL GetAuxID(std::string& id) override;

  const std::string& GetSymbol() const { return m_strSymbolID; }
  void SetSymbol(const std::string& id) { m_strSymbolID = id; }
  const std::array<std::string, kOthers>& GetOthers() const { return m_others; }
  void SetOthers(const std::array<std::string, kOthers>& others) { m_others = others; }
  const CListID& GetList() const { return m_listID; }
  void SetList(const CListID& list) { m_listID = list; }
  int GetLockSymbolValue() const { return m_nLockSymbol; }
  void SetLockSymbol(int n) { m_nLockSymbol = n; }
  int GetShowSymbolID() const { return m_nShowSymbolID; }
  void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetFreqType() const { return m_nFreqType; }
  void SetFreqType(int n) { m_nFreqType = n; }
  int GetRangeType() const { return m_nRangeType; }
  void SetRangeType(int n) { m_nRangeType = n; }
  int GetRangeMode() const { return m_nRangeMode; }
  void SetRangeMode(int n) { m_nRangeMode = n; }
  std::time_t GetHistDate() const { return m_histDate; }
  void SetHistDate(std::time_t t) { m_histDate = t; }
  std::time_t GetStartDate() const { return m_startDate; }
  void SetStartDate(std::time_t t) { m_startDate = t; }
  std::time_t GetEndDate() const { return m_endDate; }
  void SetEndDate(std::time_t t) { m_endDate = t; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  int GetDrawGrid() const { return m_nDrawGrid; }
  void SetDrawGrid(int n) { m_nDrawGrid = n; }
  int GetDrawTitle() const { return m_nDrawTitle; }
  void SetDrawTitle(int n) { m_nDrawTitle = n; }
  int GetHidePrice() const { return m_nHidePrice; }
  void SetHidePrice(int n) { m_nHidePrice = n; }

  // Local midnight of the day of t.
  static std::time_t DayOf(std::time_t t);

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_listID, KeptListRef::Check::Activate, KeptListRef::Store::Copy};
  }
  // The pane's symbol is taken as given: the comparison chart looks it up when it loads.
  KeptSymbolRef KeptSymbol() override { return {&m_strSymbolID, KeptSymbolRef::OnSet::AsGiven}; }

 private:
  std::string m_strSymbolID;
  std::array<std::string, kOthers> m_others;
  CListID m_listID;
  int m_nLockSymbol = 0;
  int m_nShowSymbolID = 1;
  int m_nRotate = 0;
  int m_nCycleTime = 5;
  int m_nFreqType = 0;
  int m_nRangeType = 5;
  int m_nRangeMode = 0;
  std::time_t m_histDate = 0;
  std::time_t m_startDate = 0;
  std::time_t m_endDate = 0;
  int m_nLineWidth = 1;
  int m_nDrawGrid = 1;
  int m_nDrawTitle = 1;
  int m_nHidePrice = 0;
};
