#pragma once
// The trading model's header theme of the trading lists: a header strip in the trading colours
// (the quote header's background, colour 21, with a line in colour 34 along the bottom). The
// style number of its creator is kept for the derived themes.

#include "toolkit/HeaderCtrl.h"

class CQuoteHeaderTheme : public CXTHeaderTheme {
 public:
  explicit CQuoteHeaderTheme(int nStyle = 0);

  int GetStyle() const { return m_nStyle; }

  void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) override;

 protected:
  int m_nStyle;
};
