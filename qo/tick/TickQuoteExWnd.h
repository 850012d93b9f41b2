#pragma once
// The extended quote detail window of the tick pane ("CTickQuoteExWnd"): the quote detail table
// with a layout table of its own (fewer rows for stocks, field 66 where the base shows 217, the
// best bid of Hong Kong depth symbols in the lower part), no titles for fields 115, 206 and 217,
// a type-16 symbol drawn as plain two-pair rows when the login grants the ten-level depth of
// exchange 8, and the live quote fields whatever the quote view.

#include <string>

#include "qo/tick/TickQuoteWnd.h"

class CTickQuoteExWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CTickQuoteExWnd)

 public:
  CTickQuoteExWnd();

  // The layout table of the window, made from the quote detail table's.
  static TickQuoteLayoutTable BuildExLayoutTable();

  void LoadLayoutTable() override;
  std::string GetFieldTitle(int nField) override;
  BOOL GetQdtType(CStockKey* pKey, int& nQdt) override;
  int GetFieldValueText(int nField, std::string& text) override;
  BOOL ReadsTrialSources() const override { return FALSE; }
  // Every two-pair part measured as it is painted, not from the stored layout.
  int DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip) override;
};
