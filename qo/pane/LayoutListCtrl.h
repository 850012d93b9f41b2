#pragma once
// The folder list of the new-page and save-layout dialogs: every item is drawn as a preview of
// its layout. Mode 1 lists the user's layout files, mode 2 the system layouts named by string
// resources 47302 to 47329 (not a folder), mode 0 holds the built-in page kinds its owner puts in.

#include <string>

#include "qoUI/QOFolderListCtrl.h"

// An item record of the layout list: the full text, and its title (up to the first ".").
class CLayoutListItem : public CQOFolderListItem {
 public:
  explicit CLayoutListItem(const std::string& text);
  // The full text up to, not including, its first "."; the whole text when it has none.
  static std::string TitleOf(const std::string& text);
};

class CLayoutListCtrl : public CQOFolderListCtrl {
  DECLARE_DYNAMIC(CLayoutListCtrl)

 public:
  static constexpr int kModeKinds = 0;
  static constexpr int kModeUser = 1;
  static constexpr int kModeSystem = 2;
  static constexpr UINT kFirstSystemLayout = 47302;
  static constexpr UINT kLastSystemLayout = 47329;

  void SetMode(int nMode) { m_nMode = nMode; }
  int GetMode() const { return m_nMode; }

  int SendNotify(int nCode, LPARAM lParam) override;
  void Refresh(int nFocusIndex = -1) override;
  void RefreshSystemLayouts(int nFocusIndex);
  void FillSystemLayouts();

 private:
  int m_nMode = kModeUser;
};
