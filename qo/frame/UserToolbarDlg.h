#pragma once
// The customisation sheet of the two user toolbars (6997 and 6998): one page per toolbar with
// the commands that may be added, the toolbar's buttons and its caption mode. The lists' rules
// live in CUserToolbarLists so that they run without windows.

#include <memory>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/PropertySheet.h"

// The two lists of a page: the commands that may still be added (in the sheet's order; the
// separator 0 always stays) and the toolbar's buttons, each with a selection (-1: none).
class CUserToolbarLists {
 public:
  // Item data of a separator in the lists.
  static constexpr UINT kSeparatorItem = 333;

  CUserToolbarLists(const std::vector<UINT>& available, const std::vector<UINT>& buttons);

  const std::vector<UINT>& GetAvailable() const { return m_available; }
  const std::vector<UINT>& GetCurrent() const { return m_current; }
  int GetAvailableSel() const { return m_nAvailableSel; }
  int GetCurrentSel() const { return m_nCurrentSel; }
  void SetAvailableSel(int n);
  void SetCurrentSel(int n);

  BOOL CanAdd() const { return m_nAvailableSel >= 0; }
  BOOL CanRemove() const { return m_nCurrentSel >= 0; }
  BOOL CanMoveUp() const { return m_nCurrentSel > 0; }
  BOOL CanMoveDown() const {
    return m_nCurrentSel >= 0 && m_nCurrentSel + 1 < static_cast<int>(m_current.size());
  }
  // The selected command after the current selection (or appended); it leaves the available
  // list unless it is the separator.
  BOOL Add();
  // The selected button goes back to its place in the sheet's order (a separator just goes).
  BOOL Remove();
  BOOL MoveUp();
  BOOL MoveDown();

  // The toolbar's buttons, 0 for a separator.
  std::vector<UINT> GetButtons() const;

  // Never offered: the auto-play dialog, the main popups and the bookmark bar's own commands.
  static BOOL IsNeverOffered(UINT nId);
  // A separator's text (string 36072) or the second line of the command's string.
  static std::string ItemText(UINT nId);

 private:
  std::vector<UINT> m_order;  // the sheet's order of the offered commands
  std::vector<UINT> m_available;
  std::vector<UINT> m_current;
  int m_nAvailableSel = -1;
  int m_nCurrentSel = -1;
};

class CUserToolbarPage : public CPropertyPage {
  DECLARE_DYNAMIC(CUserToolbarPage)

 public:
  static constexpr UINT IDD = 332;
  enum {
    kAvailableList = 1240,
    kCurrentList = 1241,
    kAddButton = 1101,
    kRemoveButton = 1102,
    kUpButton = 1103,
    kDownButton = 1104,
    kCaptionRadio = 1178
  };
  static constexpr int kCaptionModes = 3;

  CUserToolbarPage(UINT nCaption, const std::vector<UINT>& available);
  ~CUserToolbarPage() override;

  // Filled before the sheet opens, read back after OK.
  std::vector<UINT> m_arrButtons;
  int m_nCaptionMode = 0;

  CUserToolbarLists* GetLists() const { return m_pLists.get(); }

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillLists();
  void UpdateButtons();
  CRect Dlu(int l, int t, int r, int b) const;

  std::vector<UINT> m_available;
  std::unique_ptr<CUserToolbarLists> m_pLists;
  CListBox m_listAvailable;
  CListBox m_listCurrent;
  CButton m_buttons[4];
  CButton m_radios[kCaptionModes];
};

class CUserToolbarSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CUserToolbarSheet)

 public:
  CUserToolbarSheet(CWnd* pParent, const std::vector<UINT>& available);
  ~CUserToolbarSheet() override;
  // Page 0 (toolbar 6997) or 1 (6998); null for any other.
  CUserToolbarPage* GetPage(int n) const;
  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CUserToolbarPage> m_pPages[2];
  CButton m_pageKeys[2];
};
