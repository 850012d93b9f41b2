#pragma once
// The industry transaction ranking of the tick pane: the industries of a market ranked by their
// turnover, from one rank symbol ("02A.SH" for the first market, "02B.SH" for the second; its
// tick list 1 the industries, list 28 their members one industry after the other). A click on
// an industry opens it in place: its members follow it in a second list with their turnover, and
// a click on a member links the symbol. Always stacked; each market keeps its own open industry
// until the market is left.
//
// UI thread only.

#include <map>
#include <string>
#include <vector>

#include "qo/ranking/RankBase.h"

struct IndustryMemberRow {
  std::string rank = "--";
  std::string name = "--";
  std::string symbolId = "--";
  int value;
  IndustryMemberRow();
};

struct IndustryRankRow {
  std::string rank = "--";
  std::string key = "--";
  std::string name = "--";
  int value;
  std::vector<IndustryMemberRow> members;
  IndustryRankRow();
};

class CTransIndustryRank : public CRankBase {
  DECLARE_DYNCREATE(CTransIndustryRank)

 public:
  static constexpr int kRankColumn = 62540;
  static constexpr int kNameColumn = 62541;
  static constexpr int kCodeColumn = 62542;
  static constexpr int kTimeCaption = 62543;
  static constexpr int kIndustryColumn = 62550;
  static constexpr int kAmountColumn = 62553;
  static constexpr UINT kFirstListTitle = 62606;
  static constexpr int kKeyChars = 15;

  CTransIndustryRank();
  ~CTransIndustryRank() override;

  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnDataReload() override;
  void DrawLists(CDC* pDC) override;
  void DrawTitleExtra(CDC* pDC, int nList, RECT* pTitle) override;
  void DrawFirstListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows, RECT* pArea) override;
  void DrawSecondListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                          RECT* pArea) override;
  void RecalcLayout(BOOL bKeepExpanded) override;
  Widths MeasureRowWidths(int nList) override;
  std::string GetColumnTitle(int nColumnId) override;
  std::string GetListTitle(int nList) override;
  void RebuildRows() override;
  void BindRankSymbols() override;
  BOOL PollRankData() override;

  // The industry names of information kind 25; TRUE when the kind has records.
  BOOL ReadIndustryNames();
  // The industries and their members from a rank symbol's key; *pExpanded moves to the
  // industry of the same key (left as it is when the key is gone). The row count of list 0 is
  // the number of industries; no record is made without member entries.
  static std::vector<IndustryRankRow> ReadIndustries(
      const CStockKey* pKey, const std::map<std::string, std::string>& names,
      const std::string& expandedKey, int* pExpanded, int* pIndustryCount);
  // The amount text: value x 0.01 with separators; "--" when missing.
  static std::string AmountText(int value);

  // Opens (or closes, when it is open) an industry that has a record.
  void ToggleIndustry(int nRow);
  int GetExpandedRow() const { return m_ExpandedRow[m_RankType]; }
  const std::vector<IndustryRankRow>& GetIndustries() const { return m_Industries; }
  int GetRowCount(int nList) const { return m_RowCount[nList]; }
  // The row of a list under a point; -1 none.
  int HitTest(CPoint point, int nList) const;

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  LRESULT OnExchangeSelected(WPARAM wParam) override;

  void Click(CPoint point, BOOL bDouble);
  const IndustryMemberRow* ExpandedMember(int nRow) const;
  CRect MemberBlock() const;  // the member rows with their header row

  CStockKey* m_RankKey = nullptr;
  std::string m_RankSymbolIDs[2];
  std::vector<IndustryRankRow> m_Industries;
  int m_ExpandedRow[2] = {-1, -1};
  int m_HotIndustryRow[2] = {-1, -1};
  int m_HotMemberRow[2] = {-1, -1};
  std::map<std::string, std::string> m_IndustryNames;
  BOOL m_bFreshKey = FALSE;
};
