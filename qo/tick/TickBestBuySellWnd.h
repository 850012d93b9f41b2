#pragma once
// The best bid/ask child window of the tick pane: the five best bid and ask levels of the pane's
// symbol under a header of the two side totals and the price-column labels, with a volume bar
// beside each side's prices when there is room. Prices are coloured against the reference price
// and the limit prices; a double click on a price hands it to the main frame's order entry.
//
// The window keeps no quote data: every paint reads the pane's stock key, measures the columns
// anew and draws into the pane's shared off-screen buffer.

#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"

class CDC;
class CStockKey;

class CTickBestBuySellWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBestBuySellWnd)

 public:
  // A value cell as drawn in the last paint: client coordinates and the field it shows.
  struct CellHit {
    CRect rect;
    int nField = 0;
  };

  static constexpr int kMarketPrice = 999999999;

  CTickBestBuySellWnd();
  ~CTickBestBuySellWnd() override;

  // ---- Rules by symbol type ----
  // 5 for types 2, 3, 4, 11 and 15; 9 for 12 and 27; -1 for the others.
  static int TickKindOfType(int nSymbolType);
  // Only the background for types 5, 20 to 25 and 28.
  static BOOL IsDrawableSymbol(int nSymbolType);
  // 1 five levels (types 1, 6, 9, 12), 2 depth from the symbol (16), 0 nothing.
  static int LayoutOfType(int nSymbolType);

  // ---- Column fitting (widths in pixels, g the gap between columns) ----
  static void FitFourColumns(int nTableWidth, int* pWidths, int* pGap);
  // Spreads total over the n widths: wider columns than total / n keep theirs, the narrow ones
  // share the rest. FALSE (nothing changed) when no narrow column is left.
  static BOOL DistributeWidths(int nTotal, int* pWidths, int n);
  // Shrinks both bars (widths 1 and 4) until the six columns and their gaps fit; bars that
  // reach 0 leave the gap as it was.
  static void FitSixColumns(int nTableWidth, int* pWidths, int* pGap);

  // ---- Price colours ----
  // The text and background slots of a price cell against the reference and limit prices;
  // TRUE with a limit mark. *pDashes: the price shows as "--". Without bMarketColour a
  // market-price order's price is coloured as any other price.
  static BOOL PriceCellSlots(int nValue, int nReference, int nUpper, int nLower, int* pTextSlot,
                             int* pBackSlot, BOOL* pDashes, BOOL bMarketColour = TRUE);

  // The record of a data notice for the window's symbol (types 3 to 6 carry one).
  BOOL IsNoticeForSymbol(int nType, const void* pRecord, int nTickKind);
  // The tick data kind of the current symbol; -1 without a key.
  int GetTickKind();
  // The field of the first value cell of the last paint that holds the point; -1 for none.
  int HitTestCell(CPoint point) const;
  const std::vector<CellHit>& GetCellHits() const { return m_cellHits; }
  const int* GetFourWidths() const { return m_nWidths4; }
  const int* GetSixWidths() const { return m_nWidths6; }

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffset) override;

  // ---- Own operations, in slot order ----
  virtual void MeasureHeaderWidths(CDC* pDC);
  virtual int DrawTable(CDC* pDC, const CRect& table, const CRect& clip);
  virtual void DrawFiveLevels(CDC* pDC, const CRect& table, CStockKey* pKey);
  virtual void DrawLevelsByDepth(CDC* pDC, const CRect& table, CStockKey* pKey);
  virtual void DrawLabelCell(CDC* pDC, CRect cell, const CRect& table, int nId, int nShiftMode,
                             int nAlign, BOOL bStateShift);
  virtual void DrawValueCell(CDC* pDC, CRect cell, const CRect& table, int nField, int nAlign);
  virtual BOOL GetTableLayout(CStockKey* pKey, int* pLayout);
  virtual std::string GetLabelText(int nId);
  virtual int GetFieldText(int nField, std::string* pText);

 protected:
  // Whether a market-price order's price (999999999) has a colour of its own here.
  virtual BOOL MarketPriceHasOwnColour() const { return TRUE; }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

  void MeasurePriceWidths(CDC* pDC);
  void MeasureBarColumns(CDC* pDC);
  void MeasureBarPriceWidths(CDC* pDC);
  void MeasureBarAllWidths(CDC* pDC);
  // The largest bid or ask volume of the five levels; 0 when none is present.
  int GetMaxVolume();
  void DrawFourColumns(CDC* pDC, const CRect& table, int nGap, int nRows);
  void DrawSixColumns(CDC* pDC, const CRect& table, int nGap, int nRows);
  // Row height: the taller of the digit and the text font, one pixel added.
  int RowHeight(CDC* pDC);
  int W0(CDC* pDC, const std::string& text);
  int W1(CDC* pDC, const std::string& text);
  // Field 12 is '1' or '2'.
  BOOL IsStateShifted();
  // Volumes and side totals in the symbol's unit; FALSE when the field or the unit is missing.
  BOOL FormatVolumeText(CStockKey* pKey, int nField, int nValue, std::string* pText);
  // The value in the unit; emerging stocks and exchange-12 type-16 symbols take the text times
  // the unit instead.
  void FormatInUnit(CStockKey* pKey, int nField, int nValue, int nUnit, std::string* pText);
  // The scale the formatter multiplies a volume by. The unit (field 128) is shares per lot and
  // the engine's volumes are lots already (shares in Hong Kong): 1. Only emerging stocks take the
  // unit, by which their formatter divides the shares made from their lot texts back into lots.
  static int VolumeScale(int nSymbolType, int nUnit);
  void Repaint();

  int m_nWidths4[4] = {};
  int m_nWidths6[6] = {};
  std::vector<CellHit> m_cellHits;
  int m_nLastUpper = FIELD_NO_VALUE;
  int m_nLastLower = FIELD_NO_VALUE;
};
