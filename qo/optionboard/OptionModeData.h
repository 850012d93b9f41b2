#pragma once
// The settings of the option board pane (pane type 6, the option chain of one series: calls and
// puts per strike): the series, the board's kinds and switches, rotation, the quote columns and
// the grids' column widths. Saved with the page under the attribute keys named by the accessors;
// attributes of the element that these settings do not know are kept and written back.

#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"
#include "win/Geometry.h"

class COptionModeData : public CModeData {
  DECLARE_DYNCREATE(COptionModeData)

 public:
  static constexpr int kModeId = 6;
  static constexpr int kMinCycleSec = 3;
  static constexpr int kMaxCycleSec = 180;

  COptionModeData();
  COptionModeData(const COptionModeData&) = default;
  COptionModeData& operator=(const COptionModeData&) = delete;

  // A rotation period outside 3 to 180 becomes 3, then the base's font defaults.
  void ApplyDefaults() override;
  // The base fields, then Copy when the source is option settings.
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // With no series yet, the first option series of the hub becomes it; TRUE when there is one.
  BOOL GetSymbolID(std::string& symbol) override;
  // TRUE when the symbol is one of the hub's option series; stored then unless bTestOnly's low
  // byte is set. The second argument is not used.
  BOOL SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly) override;
  void ClearSymbolID() override { m_strSymbolID.clear(); }
  // Unless the user's font is kept: the font back to the defaults and no stored widths. The
  // series stays.
  void ResetAll() override;
  // A page that stored no series keeps none, whatever GetSymbolID filled in since.
  void AfterLoad();
  // A start parameter "symbol|...;..." names the product; a group path "kind,group,subgroup"
  // (group and subgroup by name, case ignored) names the first symbol of that subgroup's list.
  // A path that leads nowhere leaves the product as it is.
  void ParseParam(const std::string& text, BOOL bKeepLockedSymbol) override;
  // The symbol table's kind number of the product (query 110); 0 when unknown.
  int LookUpSymbolNumber() const;
  // The product's first related symbol of relation kind 3 (its underlying); FALSE without one.
  BOOL GetRelatedSymbolID(std::string& out) const;

  // Every own field; nothing when copying onto itself.
  void Copy(const COptionModeData& src);

  // The hub's option series ids, each followed by ",".
  static std::string OptionSeriesText();
  // The same as the option product list; FALSE when the information records are missing.
  static BOOL GetOptionProductList(std::string& out);
  // TRUE (out = the id) when the product list holds the id as plain text.
  static BOOL IsOptionUnderlying(const std::string& id, std::string& out);
  // The information notice kind after which the board reads its product relations again.
  static int GetProductInfoKind() { return 5; }
  static void SetDefaultTitleIDs(std::vector<int>& ids);

  // ---- Accessors, by attribute key ----
  const std::string& GetSymbolIDText() const { return m_strSymbolID; }
  void GetSymbolIDText(std::string& out) const { out = m_strSymbolID; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  int GetCycleSec() const { return m_nCycleSec; }
  void SetCycleSec(int n) { m_nCycleSec = n; }
  const std::vector<int>& GetTitleIDs() const { return m_titleID; }
  void SetTitleIDs(const std::vector<int>& ids) { m_titleID = ids; }
  const std::vector<int>& GetCallGridColWidth() const { return m_callWidths; }
  void SetCallGridColWidth(const std::vector<int>& v) { m_callWidths = v; }
  const std::vector<int>& GetPutGridColWidth() const { return m_putWidths; }
  void SetPutGridColWidth(const std::vector<int>& v) { m_putWidths = v; }
  const std::vector<int>& GetSpreadQuoteGridColWidth() const { return m_spreadWidths; }
  void SetSpreadQuoteGridColWidth(const std::vector<int>& v) { m_spreadWidths = v; }
  const std::string& GetScrollPosInfo() const { return m_strScrollPosInfo; }
  void SetScrollPosInfo(const std::string& text) { m_strScrollPosInfo = text; }
  int GetFirstCol() const { return m_nFirstCol; }
  void SetFirstCol(int n) { m_nFirstCol = n; }
  const std::string& GetSymbolGroupInfo() const { return m_strSymbolGroupInfo; }
  void SetSymbolGroupInfo(const std::string& text) { m_strSymbolGroupInfo = text; }
  const std::string& GetActiveItem() const { return m_strActiveItem; }
  void SetActiveItem(const std::string& text) { m_strActiveItem = text; }
  // Sort side (1 call grid, 0 put grid), column (-1 none) and state (0 none, 1 up, 2 down).
  void SetSortState(int nCall, int nColumn, int nAscending) {
    m_nCall = nCall;
    m_nSortColumn = nColumn;
    m_nAscending = nAscending;
  }
  int GetCallSort() const { return m_nCall; }
  int GetSortColumn() const { return m_nSortColumn; }
  int GetAscending() const { return m_nAscending; }
  int GetGridAlign() const { return m_nGridAlign; }
  void SetGridAlign(int n) { m_nGridAlign = n; }
  int GetFitColumnWidth() const { return m_nFitColumnWidth; }
  void SetFitColumnWidth(int n) { m_nFitColumnWidth = n; }
  const std::string& GetCallProdID() const { return m_strCallProdID; }
  void SetCallProdID(const std::string& id) { m_strCallProdID = id; }
  const std::string& GetPutProdID() const { return m_strPutProdID; }
  void SetPutProdID(const std::string& id) { m_strPutProdID = id; }
  const CRect& GetSeparator() const { return m_separator; }
  void SetSeparator(const CRect& rect) { m_separator = rect; }
  const std::string& GetPriceGapInfo() const { return m_strPriceGapInfo; }
  void SetPriceGapInfo(const std::string& text) { m_strPriceGapInfo = text; }

  // Written directly by the settings sheet.
  int m_nShowType = 1;
  int m_nPriceSortType = 1;
  int m_nFieldType = 1;
  int m_nShowQuote = 0;
  int m_nShowArbitrage = 0;
  int m_nSpreadQuoteType = 1;

 private:
  std::string m_strSymbolID;
  int m_nType = 1;
  int m_nCycleMode = 1;
  int m_nCycleSec = 5;
  std::vector<int> m_titleID = {49, 50, 48, 78, 51, 52};
  std::vector<int> m_callWidths;
  std::vector<int> m_putWidths;
  std::vector<int> m_spreadWidths;
  std::string m_strScrollPosInfo;
  int m_nFirstCol = -1;
  std::string m_strSymbolGroupInfo;
  std::string m_strLoadedSymbol;  // as loaded, for AfterLoad
  std::string m_strActiveItem;
  int m_nCall = 1;
  int m_nSortColumn = -1;
  int m_nAscending = 0;
  int m_nGridAlign = 1;
  int m_nFitColumnWidth = 1;
  std::string m_strCallProdID;
  std::string m_strPutProdID;
  CRect m_separator;
  std::string m_strPriceGapInfo;
  std::vector<std::pair<std::string, std::string>> m_otherAttrs;
};
