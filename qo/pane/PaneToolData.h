#pragma once
// The drawn tools of a pane as text. A pane record keeps all of them in its "ToolDataCommand"
// attribute: one "[name]" section per chart, each holding that chart's tools as one line of items
// joined by "|". CToolDataStore reads a section into items, writes items back as a line and
// swaps a section in a text; it keeps no state.
//
// A comment item's text is stored as Base64 of its bytes in the page files' code page (Big5 or
// GBK). A text that code page cannot hold is stored as the byte 0xFF followed by its UTF-8 bytes;
// 0xFF is no byte of a Big5, GBK or UTF-8 text, so texts stored without it read as they always
// did (code page bytes, or UTF-8 bytes that are no text of the code page).

#include <array>
#include <string>
#include <vector>

#include "qo/ta/ToolItem.h"
#include "win/Types.h"

using ToolDataList = std::vector<ToolItem>;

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
  std::string FormatItem(const ToolItem& item) const;
  // Fills the item from an item text; fields missing from the text leave the item's values. FALSE
  // for a null item or a text that is not a complete, well-formed item (what could be read is
  // still filled in).
  BOOL ParseItem(const std::string& text, ToolItem* pItem) const;
};

// The program-wide instance.
extern CToolDataStore* const g_pToolDataStore;
