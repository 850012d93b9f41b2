#pragma once
// The Office 2007 paint themes: one look in three colour styles chosen by the name of a style
// file ("OFFICE2007BLACK.INI", "OFFICE2007BLUE.INI", "OFFICE2007AQUA.INI"). The styles are built
// in; the module handle only says where the name came from.

#include <string>

#include "toolkit/PaintManager.h"

class CXTPOffice2007Theme : public CXTPPaintManager {
  DECLARE_DYNCREATE(CXTPOffice2007Theme)

 public:
  enum ColorStyle { styleBlack = 0, styleBlue = 1, styleAqua = 2 };

  CXTPOffice2007Theme();

  XTPPaintTheme BaseTheme() const override { return xtpThemeOffice2007; }

  // Selects the colour style of that style-file name (any case); FALSE for any other name, and
  // the style stays as it was.
  BOOL SetImageHandle(HINSTANCE hResource, LPCSTR lpszIniFileName);
  ColorStyle GetColorStyle() const { return m_style; }
  // The style-file name in use ("OFFICE2007BLUE.INI" at first).
  std::string GetIniFileName() const;

 protected:
  void RefreshColors() override;

  ColorStyle m_style = styleBlue;
};

// The ribbon-based variant of the same look; the program derives its own themes from it.
class CXTPRibbonTheme : public CXTPOffice2007Theme {
  DECLARE_DYNCREATE(CXTPRibbonTheme)

 public:
  CXTPRibbonTheme();
  XTPPaintTheme BaseTheme() const override { return xtpThemeRibbon; }
};
