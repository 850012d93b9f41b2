#pragma once
// The quote detail table of the tick pane: the current symbol's quote as labelled cells in rows
// of two field pairs, laid out by symbol type (TickQuoteLayout.h), with the inner/outer volume
// bar, the five-level block, view buttons (futures) or broker lists (emerging stocks and Hong
// Kong symbols). Created by the tick pane by class name ("CTickQuoteWnd"); the base of the other
// quote tables, which override the virtual operations below in this order.
//
// It keeps a reference symbol subscribed while the symbol is shown (its notices only repaint)
// and the value cells drawn last, for price double clicks and the order cursor.
//
// UI thread only.

#include <set>
#include <string>
#include <vector>

#include "qo/tick/TickBrokerRow.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickQuoteDraw.h"
#include "qo/tick/TickQuoteLayout.h"

class CColorScheme;
class CFontRef;
class CQOTwoStateBtn;
class CStockKey;

class CTickQuoteWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickQuoteWnd)

 public:
  static constexpr int kUpperCells = 20;
  static constexpr int kLowerCells = 36;
  static constexpr int kBrokerRows = 20;
  static constexpr UINT kViewButton1 = 1101;
  static constexpr UINT kViewButton2 = 1102;

  CTickQuoteWnd();
  ~CTickQuoteWnd() override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  // ---- Operations of the quote tables, in this order ----
  virtual void LoadLayoutTable();
  virtual std::string GetFieldTitle(int nField);
  virtual void CreateViewButtons();
  virtual BOOL AcceptsPriceClick();
  virtual void GetButtonRowRect(int nSymbolType, CRect& rc);
  virtual int DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip);
  virtual void DoDrawQDT_123(CDC* pDC, const CRect& rcTable, CStockKey* pKey);
  virtual void DrawQdt4(CDC* pDC, const CRect& rcTable, CStockKey* pKey);
  virtual BOOL GetQdtType(CStockKey* pKey, int& nQdt);
  virtual void DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcTable, int nField,
                              int nAlign);
  virtual int GetFieldValueText(int nField, std::string& text);
  // Whether a listed stock in its trial-match state shows its trial fields (the extended window
  // always shows the quote's own).
  virtual BOOL ReadsTrialSources() const { return TRUE; }
  virtual void LoadMarkedPrices();
  virtual BOOL IsMarkedPrice(int nPrice);

  // ---- State a test or a subclass reads ----
  struct CellHit {
    CRect rc;
    int nField = 0;
  };
  const std::vector<CellHit>& GetDrawnCells() const { return m_cells; }
  const std::vector<int>& GetRatioValues() const { return m_ratio; }
  const TickQuoteCell* GetUpperCells() const { return m_upper; }
  const TickQuoteCell* GetLowerCells() const { return m_lower; }
  const CRect& GetUpperRect() const { return m_rcUpper; }
  const CRect& GetBarRect() const { return m_rcBar; }
  const CRect& GetLowerRect() const { return m_rcLower; }
  CStockKey* GetReferenceKey() const { return m_pRefKey; }
  // The symbol the reference key follows: "TY.TF" for futures of sub-exchange T, else the first
  // symbol of benchmark list 1; empty when none.
  std::string GetReferenceSymbol();
  int GetQuoteView() const { return m_nQuoteView; }
  int GetBuyCount() const { return m_nBuy; }
  int GetSellCount() const { return m_nSell; }
  const CTickBrokerRow& GetBuyRow(int i) const { return m_buy[i]; }
  const CTickBrokerRow& GetSellRow(int i) const { return m_sell[i]; }
  CQOTwoStateBtn* GetViewButton(int n) const { return n == 1 ? m_pButton1 : m_pButton2; }
  int GetRowHeight() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // ---- Steps ----
  // Cells of the QDTs with a stored layout (1 to 5), from the client rectangle.
  void RecalcLayout();
  void ResetRememberedWidths();
  void MeasureHeights();
  void RebuildReferenceKey();
  void RequestInfoData(CStockKey* pKey);
  void RebuildBrokerLists();
  void FillRatioValues();
  void PlaceViewButtons(const CRect& rcRow);
  void ShowViewButtons(BOOL bShow);
  void SwitchView(int nView);
  int WatchedTickList() const;
  // The view buttons belong to a futures symbol drawn with QDT 3.
  BOOL WantsViewButtons();
  // The first drawn value cell holding the point; null when none.
  const CellHit* HitTest(CPoint point) const;

  // ---- Drawing (TickQuotePaint.cpp) ----
  CFontRef* TextFont();
  CFontRef* DigitFont();
  int TextWidth(CDC* pDC, CFontRef* pFont, const std::string& text);
  void DrawFieldTitle(CDC* pDC, const CRect& rcCell, const CRect& rcTable, int nField, int nAlign,
                      BOOL bMark);
  void DrawCachedRows(CDC* pDC, const CRect& rcTable, const TickQuoteCell* cells, const int* ids,
                      int nStart, int nCount, BOOL bSkip);
  void DrawRowSet(CDC* pDC, const CRect& rc, const int* ids, int nStart, int nCount,
                  const int widths[4], int nGap, int nUniform, BOOL bSkip, int& nBottom);
  void MeasureRowSet(CDC* pDC, const int* ids, int nStart, int nCount, int widths[4]);
  int ValueMarkWidth(CDC* pDC, int nField, int nRaw);
  void DrawBar(CDC* pDC, const CRect& rcRow);
  // The two texts beside the bar (the day's inner and outer share) and the bar itself.
  void RatioTexts(std::string& left, std::string& right) const;
  void DrawRatioBarOf(CDC* pDC, const CRect& rcBar);
  void DrawFiveLevels(CDC* pDC, const CRect& rc, int nLevels, BOOL bVolumeCommon,
                      BOOL bLogSteps = FALSE);
  void DrawBrokerLists(CDC* pDC, const CRect& rc);
  void DrawPlacedText(CDC* pDC, std::string text, CRect rc, UINT nFormat, CFontRef* pFont,
                      COLORREF crText);
  void DrawPriceMark(CDC* pDC, CStockKey* pKey, const CRect& rcMark, int nRaw);
  static const char* QuoteStatusMark(CStockKey* pKey, int& nSlot);
  void DrawQdt6(CDC* pDC, const CRect& rcTable, CStockKey* pKey);
  void DrawQdt7(CDC* pDC, const CRect& rcTable, CStockKey* pKey);
  void DrawFixedRowsBarLevels(CDC* pDC, const CRect& rcTable, CStockKey* pKey, const int* ids,
                              int nCount, BOOL bEightSteps);
  // The slow-step log: the step's milliseconds since *pStart when over 10, and *pStart moved on.
  void CheckStep(LONGLONG& start, const char* pszFormat);

  // Cell layouts (upper: by the upper id positions; lower: by the lower positions from 16).
  TickQuoteCell m_upper[kUpperCells];
  TickQuoteCell m_lower[kLowerCells];
  CRect m_rcUpper;
  CRect m_rcBar;
  CRect m_rcLower;
  int m_colW[4] = {};
  int m_levelW[6] = {};
  int m_lastColW[4] = {};
  int m_lastLevelW[6] = {};
  int m_lastGap[2] = {};
  TickQuoteLayoutTable m_layout{};
  std::vector<int> m_ratio;
  int m_brokerW[6] = {};
  CTickBrokerRow m_buy[kBrokerRows];
  CTickBrokerRow m_sell[kBrokerRows];
  int m_nBuy = 0;
  int m_nSell = 0;
  std::vector<CellHit> m_cells;
  CStockKey* m_pRefKey = nullptr;
  CColorScheme* m_pColorTable = nullptr;
  int m_textH[2] = {};
  int m_digitH[2] = {};
  int m_nExtAttr = -1;
  std::string m_extAttrText;
  BOOL m_bRecalc = FALSE;
  std::set<int> m_markedPrices;
  int m_nVolumeColW = 0;
  CQOTwoStateBtn* m_pButton1 = nullptr;
  CQOTwoStateBtn* m_pButton2 = nullptr;
  int m_nQuoteView = 1;
};
