#pragma once
// The column-major link grid of the navigation views: items run top to bottom, then the next
// column; scrolling moves the first row inside every column. It can show a message line in
// place of items (nothing is chosen from it) and centre its texts.

#include <string>
#include <vector>

#include "qo/document/LinkGridPanel.h"

class CNavGridWnd : public CLinkGridBase {
 public:
  CNavGridWnd() : CLinkGridBase(true) {}
  void SetCentered() { m_bCentered = TRUE; }
  // The text as the only item; mouse and keys are ignored until items are set again.
  void ShowMessage(const std::string& text);
};

class CNavGridPanel : public CLinkGridPanelBase {
 public:
  CNavGridPanel();
  CNavGridWnd* GetNavGrid() const { return static_cast<CNavGridWnd*>(GetGrid()); }

  // Clears the items and shows the text (text 47263 when empty) as a message line.
  void ShowMessage(const std::string& text);
  // Both lists equal the grid's, in count and in every text.
  BOOL HasSameItems(const std::vector<std::string>& names,
                    const std::vector<std::string>& addresses) const;
  void SetCentered() { GetNavGrid()->SetCentered(); }
};
