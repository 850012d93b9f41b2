#pragma once
// What the bookmark bar shows of the bookmark file ("BookMark.xml" of the user's data folder):
// its groups (the root's children) and, for the chosen group, one button per child (bookmark or
// folder), with the caption and tooltip the bar gives them. The file is outside input: entries
// without the attributes they need are skipped, an unreadable file gives no groups.

#include <string>
#include <vector>

#include "win/Types.h"

struct CBookmarkEntry {
  BOOL bFolder = FALSE;
  std::string text;                      // a bookmark's "Text", a folder's "Name"
  std::string url;                       // a bookmark's "Url" as stored
  std::vector<CBookmarkEntry> children;  // a folder's
};

struct CBookmarkGroup {
  std::string name;
  std::vector<CBookmarkEntry> entries;
};

class CBookmarkBarModel {
 public:
  static constexpr int kMaxButtons = 30;
  static constexpr int kDefaultGroups = 5;

  // FALSE when the text is no bookmark document (root "BOOKMARK"); the groups are then empty.
  BOOL LoadText(const std::string& xml);
  BOOL LoadFile(const std::string& path);
  // Five empty groups named by strings 62990 to 62994 (a user without a file).
  void MakeDefaultGroups();

  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  const std::vector<CBookmarkGroup>& GetGroups() const { return m_groups; }
  // The group shown for an index: group 0 for an index out of range; null without groups.
  const CBookmarkGroup* ChooseGroup(int nIndex, int* pChosen = nullptr) const;

  // A text over 61 bytes cut to its first 60 (whole characters): the tooltip.
  static std::string TooltipText(const std::string& text);
  // The shown caption: the tooltip text when at most 16 bytes, else the text up to the first
  // character boundary at or after byte 16, and "...".
  static std::string CaptionText(const std::string& text);
  // The address with the XML escapes of the stored text turned back.
  static std::string UnescapeUrl(const std::string& url);

 private:
  std::vector<CBookmarkGroup> m_groups;
};
