#pragma once
// Words a window draws, which the view cannot read (a grid's column titles): the suite renders
// the expected words itself, through the platform's drawing with the font the program selects,
// and compares their shape with the screen's. The program draws its text without smoothing, so
// a text's pixels are those of one colour.

#include <string>
#include <vector>

#include "desktop/Picture.h"

// A text and the font it is drawn in, as the program names it (face and height as the
// program's font description gives them: a negative height is the em in pixels).
struct CDrawnText {
  std::string text;
  std::string face;
  int height = -12;
  int weight = 400;
};

// The ink of a text cropped to its box: which pixels are text.
struct CInkShape {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;  // row by row
  long Count() const;
  std::string Text() const;  // '#' ink, '.' ground, a line per row
};

// The shape the platform draws for the text (what the program's DrawText puts on the screen).
CInkShape ShapeOfText(const CDrawnText& text);
// The shape of the pixels of that colour inside the area of a picture.
CInkShape ShapeInPicture(const CPicture& picture, const CArea& area, const CColour& ink);
// The pixels in which two shapes differ, laid on each other by their boxes' top-left corners
// (a pixel outside the smaller box counts when the other shape has ink there).
long ShapeDifference(const CInkShape& a, const CInkShape& b);
