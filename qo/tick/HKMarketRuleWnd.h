#pragma once
// The tick pane's Hong Kong market-rule window (child class 44): a form of the quote table that
// shows the market-rule fields of a Hong Kong stock (symbol type 16 on exchange 7) as two
// titled tables, and a notice for any other symbol. It has none of the quote table's buttons.
//
// UI thread only.

#include <string>

#include "feed/HKRuleFields.h"
#include "qo/tick/TickQuoteWnd.h"

class CHKMarketRuleWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CHKMarketRuleWnd)

 public:
  static constexpr int kGap = 5;
  // The two tables' fields, in their order (-1 leaves a cell empty); n entries make n/2 rows,
  // entry i on the left and entry i + n/2 on the right.
  static const int kTable1[6];
  static const int kTable2[10];

  CHKMarketRuleWnd() = default;

  void OnSymbolChanged() override;
  void OnActivate(BOOL bShown) override;
  std::string GetFieldTitle(int nField) override;
  void CreateViewButtons() override {}
  int DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip) override;
  void DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcTable, int nField,
                      int nAlign) override;
  int GetFieldValueText(int nField, std::string& text) override;

  virtual void DrawSymbolTypeLayout(CDC* pDC, const CRect& rc, CStockKey* pKey);
  // The title's resource id of a rule field; 0 for others.
  static UINT TitleIdOf(int nField);
  // The text of the side code of field 526: B, N and S have their words, anything else "--".
  static std::string SideCodeText(int nCode);
  // Colour slot of a rule value: fields 520-523 and 529-531 against the reference price (27 for
  // a missing or 0 value), 78 and 79 by sign, others 27.
  static int ValueSlot(int nField, int nValue, int nReference);

 private:
  int DrawHeading(CDC* pDC, const CRect& rc, int nTop, UINT nText, int nRowHeight);
  int DrawTableRows(CDC* pDC, const CRect& rc, int nTop, const int* pFields, int nCount,
                    const int widths[4], int nGap, int nRowHeight);
};
