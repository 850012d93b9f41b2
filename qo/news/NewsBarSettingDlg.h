#pragma once
// CNewsBarSettingDlg (dialog 334): the settings of the main frame's bottom news bar on a copy
// of its CNewsBarModeData: the rows it shows (3 to 10), the font size and face, and the
// provider and category filters in two check trees. OK refuses a filter that is on with
// nothing checked (texts 43513 and 43514) and otherwise writes the copy.

#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/news/CheckTreeCtrl.h"
#include "qo/news/NewsBarModeData.h"
#include "qo/news/NewsDirectory.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CNewsBarHost;

class CNewsBarSettingDlg : public CDialog {
 public:
  static constexpr UINT IDD = 334;
  enum : UINT {
    kRowsCombo = 1290,
    kSizeCombo = 1291,
    kFaceCombo = 1292,
    kProviderCheck = 1208,
    kCategoryCheck = 1209,
    kProviderTree = 1240,
    kCategoryTree = 1241,
  };

  explicit CNewsBarSettingDlg(CWnd* pParent = nullptr);
  ~CNewsBarSettingDlg() override;

  // The copy the dialog edits: the caller fills it before and reads it after OK.
  CNewsBarModeData& GetSettings() { return m_settings; }
  // The catalogue the trees are filled from; the stock manager's news store fills it on
  // opening when it has one, else it stays as it was given.
  CNewsDirectory& GetDirectory() { return m_directory; }

  CComboBox& GetRowsCombo() { return m_cboRows; }
  CFontSizeCombo& GetSizeCombo() { return m_cboSize; }
  CComboBox& GetFaceCombo() { return m_cboFace; }
  CCheckTreeCtrl& GetProviderTree() { return m_treeProviders; }
  CCheckTreeCtrl& GetCategoryTree() { return m_treeCategories; }
  // The records the tree items point to; emptied by OK and by destruction.
  size_t GetRecordCount() const { return m_providers.size() + m_categories.size(); }

  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void SelectFace();
  void ReleaseRecords();

  CNewsBarModeData m_settings;
  CNewsDirectory m_directory;
  std::vector<NewsProviderRecord> m_providers;
  std::vector<NewsCategoryRecord> m_categories;
  CComboBox m_cboRows;
  CFontSizeCombo m_cboSize;
  CComboBox m_cboFace;
  CButton m_chkProvider, m_chkCategory;
  CCheckTreeCtrl m_treeProviders, m_treeCategories;
  CStatic m_labels[2];
  CButton m_btnOK, m_btnCancel;
};

// Command 6254 of a main frame: with a news bar in the host and its settings, the dialog runs
// modally on a copy of them; OK copies the edited values back. FALSE when nothing was opened.
BOOL OpenNewsBarSettings(CNewsBarHost* pHost, CNewsBarModeData* pSettings, CWnd* pOwner);
