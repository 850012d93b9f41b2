#pragma once
// The drawn tools of a pane as text. A pane record keeps all of them in its "ToolDataCommand"
// attribute: one "[name]" section per chart, each holding that chart's tools as one line of items
// joined by "|". CToolDataStore reads a section into items, writes items back as a line and
// swaps a section in a text; it keeps no state.

#include <array>
#include <string>
#include <vector>

#include "win/Types.h"

// One anchor point of a drawn tool.
struct ToolDataPoint {
  int nX = 0;
  int nY = 0;
  double dValue = 0.0;  // price or indicator value at the point
  int nFlag = 0;

  bool operator==(const ToolDataPoint&) const = default;
};

// One drawn tool; a new item holds the values below.
struct ToolDataItem {
  // Tool id of the comment tool, whose extra part holds text instead of line settings.
  static constexpr int kCommentTool = 19;

  int nToolId = 0;
  std::string strArea;  // chart area the tool was drawn on
  int nToolValue = 0;
  bool bFlag = false;
  std::array<ToolDataPoint, 3> points{};
  int nItemValue = -1;
  // Comment tool only.
  int nStyleFlags = -1;
  int nAlign = -1;
  int crText = 255;
  std::string strText;  // UTF-8
  int nFontSize = 12;
  // Every other tool.
  int nLineStyle = 0;
  int nLineWidth = 1;
  int crColor2 = -1;     // -1: default colour
  int crLineColor = -1;  // -1: default colour

  bool operator==(const ToolDataItem&) const = default;
};

using ToolDataList = std::vector<ToolDataItem>;

// Joins values with a separator, or in groups of four: values inside a group joined by the
// separator, groups joined by the group separator.
class CValueJoiner {
 public:
  explicit CValueJoiner(char cSep);
  CValueJoiner(char cGroupSep, char cSep);

  void AddInt(int nValue);
  void AddFloat(double dValue);  // six digits after the point
  void AddText(const std::string& text);
  void Reset();
  const std::string& GetText() const { return m_strText; }
  int GetCount() const { return m_nCount; }

 private:
  void AddSeparator();

  std::string m_strText;
  bool m_bFirst = true;
  int m_nCount = 0;
  char m_cSep;
  char m_cGroupSep = 0;
  bool m_bGroups = false;
};

class CToolDataStore {
 public:
  // A section name may not hold "[" or "]": another section's header could then be found inside
  // it. An area name may not hold "[", "]", "|" or ":", which would split the item or section.
  static BOOL IsValidSectionName(const std::string& name);
  static BOOL IsValidAreaName(const std::string& area);

  // Appends the items of section `name` of `text` to `list`, in line order; the list is not
  // emptied. A missing section appends nothing. Malformed items are still read as far as they
  // go (and kept); the result is FALSE when any item was malformed or the name is not valid.
  BOOL ParseSection(const std::string& name, const std::string& text, ToolDataList& list) const;
  // The item line of a list; items that cannot be written (see FormatItem) are left out and
  // counted in *pSkipped.
  std::string BuildSectionText(const ToolDataList& list, int* pSkipped = nullptr) const;
  // `text` with section `name` replaced by "[name]" + items, removed when items is empty, or
  // appended when missing. An invalid name, or items that would open a section of their own
  // ("[" or "]"), leave the text unchanged.
  std::string ReplaceSection(const std::string& name, const std::string& text,
                             const std::string& items) const;
  // The text of one item; empty when its area name is not valid.
  std::string FormatItem(const ToolDataItem& item) const;
  // Fills the item from an item text; fields missing from the text leave the item's values. FALSE
  // for a null item or a text that is not a complete, well-formed item (what could be read is
  // still filled in).
  BOOL ParseItem(const std::string& text, ToolDataItem* pItem) const;
};

// The program-wide instance.
extern CToolDataStore* const g_pToolDataStore;
