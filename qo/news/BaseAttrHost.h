#pragma once
// What the symbol title strip (CBaseAttrWnd, qo/tick) asks of the view that holds it: the
// view's symbol, its fonts and its list. The symbol attribute view implements it; the strip
// finds it as its parent window.

#include "win/Types.h"

class CColorScheme;
class CFont;
class CListID;
class CStockKey;

class IBaseAttrHost {
 public:
  // The view's symbol; null while it has none.
  virtual CStockKey* GetAttrSymbol() = 0;
  // The view's font of a slot at its current size (0 the title font); null when none.
  virtual CFont* GetAttrFont(int nSlot) = 0;
  // TRUE with the view's list id when it has a non-empty one.
  virtual BOOL GetAttrListID(CListID* pOut) = 0;
  // The colour table of the view's main frame; null outside one.
  virtual CColorScheme* GetAttrColors() = 0;

 protected:
  ~IBaseAttrHost() = default;
};
