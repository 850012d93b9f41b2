#pragma once
// The settings sheet of the news pane: a display page (how the titles show, the scrolling
// speed, the fonts, the title line) and a filter page (a symbol list, providers and categories
// in check trees), both editing the sheet's working copy. Alt+G and Alt+R switch between them.

#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/dockpane/NewsModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/news/CheckTreeCtrl.h"
#include "qo/news/NewsDirectory.h"
#include "qoSymbol/ListID.h"
#include "win/Controls.h"

class CNewsDisplayPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 322;

  CNewsDisplayPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CNewsModeData& Data();
  void UpdateSpeed();

  CButton m_radType1, m_radType2, m_radType3, m_chkTitle;
  CComboBox m_cboSpeed, m_cboTextFace;
  CFontSizeCombo m_cboSize;
  CStatic m_seps[2];
  CStatic m_labels[2];
};

class CNewsFilterPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 323;

  CNewsFilterPage();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override;
  void OnCancel() override;
  // FALSE, with a message and this page shown, for a filter that is on with nothing checked.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // What the page reads the providers and categories from; the news cage fills it on loading.
  CNewsDirectory& GetDirectory() { return m_directory; }
  CCheckTreeCtrl& GetProviderTree() { return m_treeProviders; }
  CCheckTreeCtrl& GetCategoryTree() { return m_treeCategories; }
  const CListID& GetChosenList() const { return m_list; }

  // The name shown for a list; the default list's for type 0.
  static std::string ListNameOf(const CListID& list);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CNewsModeData& Data();
  void LoadProviders();
  void LoadCategories();
  void ChooseList();
  void ReleaseRecords();

  CListID m_list;
  CNewsDirectory m_directory;
  // The trees' items point into these copies.
  std::vector<NewsProviderRecord> m_providers;
  std::vector<NewsCategoryRecord> m_categories;
  CButton m_chkSymbol, m_btnList, m_chkProvider, m_chkCategory;
  CEdit m_edtList;
  CCheckTreeCtrl m_treeProviders, m_treeCategories;
};

class CNewsModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CNewsModeSheet)

 public:
  static constexpr const char* kGuid = "0C61C97E-AFA5-45a1-81C1-86AAB17840AC";

  explicit CNewsModeSheet(CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CNewsModeData& GetWorkingData() { return m_data; }
  CNewsDisplayPage& GetDisplayPage() { return m_display; }
  CNewsFilterPage& GetFilterPage() { return m_filter; }

 private:
  CNewsModeData m_data;
  CNewsDisplayPage m_display;
  CNewsFilterPage m_filter;
  CButton m_btnJumps[2];
};
