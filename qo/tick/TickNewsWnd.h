#pragma once
// The tick pane's news list ("CTickNewsWnd", child kind 9): 31 days of the pane's symbol's news
// in a grid of marker, time and title with a flat scroll bar. The days the news providers'
// history reaches come from their headlines, the older rest from the engine's stock news of the
// symbol; a rebuild keeps the selected and top rows on the same news. News notices rebuild the
// part they concern; a rebuild that brings as many items as before changes nothing on screen.

#include <memory>
#include <string>
#include <vector>

#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickNewsGrid.h"
#include "qo/tick/TickNewsItemList.h"

class CFlatScrollbar;
class CNewsCatalog;
class CNewsHeadlineList;
class CStockNewsList;

class CTickNewsWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickNewsWnd)

 public:
  static constexpr UINT kGridId = 9100;
  static constexpr UINT kScrollBarId = 9101;
  static constexpr int kWantedDays = 31;
  static constexpr int kScrollBarWidth = 15;

  CTickNewsWnd();
  ~CTickNewsWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- The tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void OnPaneCommand(int nCommand) override {}
  // The pane's print path: the grid and the scroll bar at their places times the scale.
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  void PrintToDC(CDC* pDC, int nFactor);

  // ---- New operations ----
  virtual void LayoutControls(int cx, int cy);
  // Marker, time and title widths for a width (-1: the client width); FALSE without settings
  // or font.
  virtual BOOL CalcColumnWidths(std::vector<UINT>* pWidths, int nWidth);

  // ---- Dates and lists ----
  BOOL InitDates();
  void AdjustDateRange();
  BOOL BuildLists(std::unique_ptr<CNewsItemList>& slot, BOOL bHeadlines, BOOL bStockNews);
  BOOL BuildHeadlineList();
  BOOL BuildStockNewsList();
  void RebuildAll();
  void RefreshAll();
  BOOL AddPushedHeadline(const void* pRecord);
  // Puts the first n headlines in front of the items; the number of items put there.
  int FillPushedHeadlines(int nPushed);
  void ReloadNewsSources();
  void SetupColumns();
  void UpdateScrollBar(int nMin, int nMax, int nPos, int nPage);
  void UpdateScrollInfo();
  void RefreshGrid(BOOL bChanged);
  BOOL HasMoreRowsThanFit(int nHeight);
  BOOL IsVisibleRangeChanged(const CNewsItemList* pOld, const CNewsItemList* pNew);
  // The day before a yyyymmdd text, as yyyymmdd; empty for a text that is no date.
  static std::string PrevDayText(const std::string& text);
  // Whole days from one yyyymmdd text to another; 0 when either is no date.
  static int DaysBetween(const std::string& from, const std::string& to);
  // A yyyymmdd text stepped back n days.
  static std::string StepBackDays(const std::string& text, int nDays);
  void ApplyColumnWidths(int nWidth);

  // ---- Accessors ----
  CNewsItemList* GetItemList() const { return m_pItems.get(); }
  CNewsHeadlineList* GetHeadlineList() const { return m_pHeadlines.get(); }
  CStockNewsList* GetStockNewsList() const { return m_pStockNews.get(); }
  CTickNewsGrid& GetGrid() { return m_grid; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  const std::string& GetReferenceDate() const { return m_strReferenceDate; }
  const std::string& GetStockNewsStartDate() const { return m_strStockNewsDate; }
  int GetStockNewsDayCount() const { return m_nStockNewsDays; }
  const std::string& GetHeadlineFromDate() const { return m_strHeadlineFrom; }
  const std::string& GetHeadlineToDate() const { return m_strHeadlineTo; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  // ---- The hub's news services (virtual so that a test can feed its own) ----
  virtual BOOL FillNewsDirectory(CNewsCatalog* pCatalog);
  virtual BOOL CreateNewsProviderList(CNewsHeadlineList** ppOut);
  virtual BOOL CreateStockNewsList(const std::string& symbol, const std::string& date, int nDays,
                                   CStockNewsList** ppOut);
  // "%08d" of the earliest and the latest item date over the providers; FALSE when none.
  virtual BOOL GetEarliestNewsDate(std::string* pOut);
  virtual BOOL GetLatestNewsDate(std::string* pOut);
  virtual void RefreshNewsCage();
  virtual BOOL SelectSymbols(CNewsHeadlineList* pList, std::vector<std::string>* pIds);

 private:
  int ColorStyle();

  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  CTickNewsGrid m_grid{this};
  std::unique_ptr<CNewsItemList> m_pItems;
  std::unique_ptr<CNewsHeadlineList> m_pHeadlines;
  std::unique_ptr<CStockNewsList> m_pStockNews;
  std::string m_strSymbol;
  std::string m_strReferenceDate = "0";
  std::string m_strStockNewsDate;
  int m_nWantedDays = 0;
  int m_nStockNewsDays = 0;
  std::string m_strHeadlineFrom;
  std::string m_strHeadlineTo;
};
