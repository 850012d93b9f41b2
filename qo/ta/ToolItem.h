#pragma once
// One drawing object a user placed on a chart. The tool objects of the tool manager make, draw
// and hit-test these; the pane record keeps them, oldest first, and stores them as text in its
// tool data (qo/pane/PaneToolData.h).

#include <array>
#include <string>

#include "qo/ta/ToolItemAnchor.h"
#include "win/Types.h"

// Pen of a placed item; -1 colours take the tool's default colour when the item is drawn.
struct ToolLineStyle {
  int nPenStyle = 0;
  int nPenWidth = 1;
  int crFill = -1;
  int crLine = -1;

  bool operator==(const ToolLineStyle&) const = default;
};

// Text of a comment item.
struct ToolTextStyle {
  static constexpr int kBold = 1;
  static constexpr int kItalic = 2;
  static constexpr int kUnderline = 4;
  int nFlags = -1;
  int nAlign = -1;  // 1 centred, 2 right, anything else left
  int crText = 255;
  std::string strText;  // UTF-8, lines separated by line feeds
  int nSize = 12;       // points

  bool operator==(const ToolTextStyle&) const = default;
};

struct ToolItem {
  // The comment tool's items carry a text style instead of a line style in their text form.
  static constexpr int kCommentTool = 19;
  static constexpr int kAnchorCount = 3;

  int nKind = 0;           // id of the tool that draws it
  std::string strAreaKey;  // chart area it belongs to, normalised by the hosting window
  int nFrequency = 0;      // frequency code of the chart it was placed on
  bool bAllAreas = false;  // drawn across every area of the window
  std::array<ToolItemAnchor, kAnchorCount> anchors{};
  int nReserved = -1;  // carried through storage unchanged
  ToolTextStyle textStyle;
  ToolLineStyle lineStyle;

  bool operator==(const ToolItem&) const = default;
};
