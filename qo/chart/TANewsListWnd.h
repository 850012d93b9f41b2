#pragma once
// The news list of a chart's news panel: the chart symbol's news, one row per item, in three
// columns (a selection marker, the time "mm/dd hh:mm" and the title). Rows come from the news
// cage's headline list, the engine's stock-news list, or both (headlines first), as the chart
// window's mode says: 0 headlines, 1 stock news, 2 both. A click or Enter opens the item in
// the main frame's news pop-up.
//
// The list owns both news lists. The hub's news services it calls are virtual so that a test
// can feed its own lists.

#include <memory>
#include <string>
#include <vector>

#include "qo/marketdata/StockNewsList.h"
#include "qo/news/NewsHeadlineList.h"
#include "qo/quote/ColumnGridWnd.h"

class CColorScheme;
class CFontRef;
class CModeData;
class CNewsCatalog;
class CStockKey;
class CToolTipCtrl;

// What the list's tool hit test gives a tooltip.
struct TANewsToolInfo {
  HWND hwnd = nullptr;
  UINT_PTR uId = 0;
  CRect rect;
  bool bTextCallback = false;
};

class CTANewsListWnd : public CColumnGridWnd {
  DECLARE_DYNAMIC(CTANewsListWnd)

 public:
  static constexpr UINT_PTR kHoverTimerId = 9095;
  static constexpr UINT kHoverTimerMs = 300;
  static constexpr int kColumnCount = 3;
  static constexpr int kTextRows = 100;
  static constexpr int kToolTextSize = 80;

  // Row kinds of GetRow.
  enum { kRowNone = -1, kRowHeadline = 0, kRowStockNews = 1 };
  // Kinds of Scroll.
  enum {
    kScrollLineUp = 0,
    kScrollLineDown,
    kScrollPageUp,
    kScrollPageDown,
    kScrollTo,
    kSelectPrevious,
    kSelectNext
  };

  CTANewsListWnd();
  ~CTANewsListWnd() override;

  // ---- Query ----
  // Runs the query of the mode; true when a news list was replaced. A query that differs from
  // the stored one puts the selection on row 0; the view always goes to the top.
  bool SetQuery(const char* symbolId, const char* dateText, int dayCount, int mode,
                bool refreshHeadlines, bool refreshStockNews);
  // nKind (1 or 2) is not used.
  bool QueryStockNews(const char* symbolId, const char* dateText, int dayCount, int nKind,
                      bool changed);
  bool QueryHeadlines(bool changed, const std::string& begin, const std::string& end);
  // A headline the engine pushed (notice 18); true when it was added.
  bool AddPushedHeadline(const char* noticeText);
  // Mode 2: recent days from the headline cache, older days from the stock-news query.
  void SplitDateRange(const std::string& dateText, std::string* stockDate, int* stockCount,
                      std::string* begin, std::string* end);
  // "yyyymmdd" of the day before.
  static std::string PreviousDay(const std::string& dateText);
  void RestoreSelection(int oldKind, const StockNewsRecord* pStock,
                        const NewsHeadlineRecord* pHeadline);

  // ---- Rows ----
  int GetRowCount() const;
  // kRowHeadline, kRowStockNews or kRowNone; the record is copied into the matching out.
  int GetRow(int row, StockNewsRecord* pStock, NewsHeadlineRecord* pHeadline) const;
  int GetStockNewsIndex(int row) const;
  bool HasData() const;
  bool UsesHeadlines() const { return m_nMode == 0 || m_nMode == 2; }
  // "mm/dd hh:mm" of a record.
  static std::string TimeText(const StockNewsRecord& rec);
  static std::string TimeText(const NewsHeadlineRecord& rec);
  // The stock-news title as stored; the headline title without its trailing blanks.
  static std::string TitleText(const StockNewsRecord& rec);
  static std::string TitleText(const NewsHeadlineRecord& rec);

  // Empties both lists (the headline list asks the engine for fresh news); both stay.
  void Clear();
  void ReleaseLists();
  // Opens the selected row, only while a stock-news list exists.
  void OpenSelected();
  virtual void ShowHeadline(const NewsHeadlineRecord& rec);
  virtual void ShowStockNews(const StockNewsRecord& rec);

  void Scroll(int nKind, int nPos);

  // ---- Columns and layout ----
  void InitColumns();
  void ComputeColumnWidths(std::vector<UINT>* pWidths);
  void UpdateColumnWidths();
  void RefreshColumns();
  // 0 marker only, 1 time only, 2 neither, other values both (the title always shows).
  void SetColumnMode(int nMode);
  void UpdateRowHeight();
  bool NeedsScrollBar(int cx, int cy);
  // True when the view leaves room below the last row: *pFirst is the first row that fills it.
  bool ClampFirstRow(int cx, int cy, int* pFirst);

  // ---- Context ----
  // The K-line settings of the chart (list -> panel -> chart window -> K-line pane).
  virtual CModeData* GetChartModeData();
  CFontRef* GetTextFont();
  CStockKey* GetStockKey();
  CColorScheme* GetColors() const;

  // ---- Grid ----
  void RecalcLayout() override;
  void DrawBackground(CDC* pDC, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) override;
  int GetRowHeight() const override;

  // ---- Tooltips ----
  // The visible row whose stored text rectangle holds the point, -1 for none; fills pTI for
  // rows that have a record.
  int OnToolHitTest(CPoint point, TANewsToolInfo* pTI) const;
  // The tip text of a tool id (a visible row; a window handle when bIdIsWindow), cut to fit
  // the 80-character buffer with its terminator.
  void OnNeedText(UINT_PTR nId, bool bIdIsWindow, char (&text)[kToolTextSize]);
  void OnNeedText(UINT_PTR nId, bool bIdIsWindow, char16_t (&text)[kToolTextSize]);

  // ---- Handlers ----
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;

  // ---- State ----
  int GetFirstRow() const { return m_nFirstRow; }
  void SetFirstRow(int n) { m_nFirstRow = n; }
  int GetSelectedRow() const { return m_nSelected; }
  int GetHoverRow() const { return m_nHoverRow; }
  int GetHoverColumn() const { return m_nHoverColumn; }
  int GetMode() const { return m_nMode; }
  const CRect& GetTextRect(int nColumn, int nRow) const;
  CStockNewsList* GetStockNewsList() const { return m_pStockNews.get(); }
  CNewsHeadlineList* GetHeadlineList() const { return m_pHeadlines.get(); }
  const std::string& GetStockNewsDate() const { return m_strStockDate; }
  int GetStockNewsCount() const { return m_nStockCount; }
  const std::string& GetBeginDate() const { return m_strBegin; }
  const std::string& GetEndDate() const { return m_strEnd; }
  // Visible row and column under a client point; false without a hit.
  bool HitTestRow(CPoint point, int* pRow, int* pColumn) const;

 protected:
  // ---- The hub's news services ----
  // The provider and category tables of the news cage into the catalogue.
  virtual BOOL FillNewsDirectory(CNewsCatalog* pCatalog);
  // A new empty headline list bound to the news cage; FALSE without a cage.
  virtual BOOL CreateNewsProviderList(CNewsHeadlineList** ppOut);
  // A new stock-news list loaded for the query; FALSE (no object) when loading fails.
  virtual BOOL CreateStockNewsList(const char* symbolId, const char* dateText, int dayCount,
                                   CStockNewsList** ppOut);
  // "%08d" of the earliest date of the provider with the latest news; FALSE when none.
  virtual BOOL GetNewsEarliestDate(std::string* pOut);
  virtual BOOL SelectNewsSymbols(CNewsHeadlineList* pList, CStockKey* pKey,
                                 std::vector<std::string>* pIds);

 private:
  // Repaints the strip of a visible row across the client width.
  void InvalidateStrip(int nRow);
  // Opens the record of an absolute row as a click does.
  void OpenRow(int row);
  std::string ToolText(UINT_PTR nId, bool bIdIsWindow);
  // Posts WM_LBUTTONDOWN to the chart window at the same screen point.
  void ForwardClickToChart(UINT nFlags, CPoint point);
  void UpdateToolTip(CPoint point);
  int ClientHeight() const;

  std::unique_ptr<CStockNewsList> m_pStockNews;
  std::unique_ptr<CNewsHeadlineList> m_pHeadlines;
  CRect m_textRects[kColumnCount][kTextRows];
  int m_nFirstRow = 0;
  int m_nSelected = 0;
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
  std::string m_strSymbol;
  std::string m_strDate;
  int m_nDayCount = 0;
  int m_nMode = 0;
  std::string m_strStockDate;
  int m_nStockCount = 0;
  std::string m_strBegin;
  std::string m_strEnd;
  CSize m_size;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  int m_nTipRow = -1;
};
