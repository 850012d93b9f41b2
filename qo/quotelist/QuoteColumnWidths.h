#pragma once
// How wide a quote list cell must be for its text: the room each field's decorations (arrows,
// marks, bars, signs) take beside the text, over two unit widths of the fonts in use.

#include <functional>
#include <string>

struct CColumnWidthUnits {
  int wk = 0;                // one full-width CJK character in the text font
  int wd = 0;                // "8" in the digit font
  bool bAlertMarks = false;  // the symbol-alert manager draws marks after names
  bool bShowUpDownSymbol = false;
  bool bShowSuttle = false;
  // The width of a text in the digit font, or in the text font with bTextFont.
  std::function<int(const std::string& text, bool bTextFont)> measure;
};

// The width one cell of the field needs for the text.
int MeasureQuoteFieldWidth(int nField, const std::string& text, const CColumnWidthUnits& units);
// The fields whose cells get one digit's room before the text.
bool IsDigitPaddedField(int nField);
