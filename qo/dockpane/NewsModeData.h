#pragma once
// The settings of the news pane (pane type 11): how the titles show (type 1, 2 with the detail
// window, 3 scrolling at a speed), the title line, the split sizes, the fonts, and the filters
// by symbol list, providers and categories.

#include <string>
#include <vector>

#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class CNewsModeData : public CModeData {
  DECLARE_DYNCREATE(CNewsModeData)

 public:
  static constexpr int kModeId = 11;

  CNewsModeData();

  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  BOOL UsesList() const override { return TRUE; }

  int GetDisplayMode() const { return m_nType; }
  void SetDisplayMode(int n) { m_nType = n; }
  int GetShowDetailWnd() const { return m_nShowDetailWnd; }
  void SetShowDetailWnd(int n) { m_nShowDetailWnd = n; }
  int GetSpeed() const { return m_nSpeed; }
  void SetSpeed(int n) { m_nSpeed = n; }
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetFilterSymbol() const { return m_nFilterSymbol; }
  void SetFilterSymbol(int n) { m_nFilterSymbol = n; }
  int GetFilterProvider() const { return m_nFilterProvider; }
  void SetFilterProvider(int n) { m_nFilterProvider = n; }
  int GetFilterCat() const { return m_nFilterCat; }
  void SetFilterCat(int n) { m_nFilterCat = n; }
  const std::vector<std::string>& GetProviders() const { return m_providers; }
  void SetProviders(const std::vector<std::string>& ids) { m_providers = ids; }
  const std::vector<std::string>& GetCategories() const { return m_categories; }
  void SetCategories(const std::vector<std::string>& ids) { m_categories = ids; }
  const CListID& GetList() const { return m_listID; }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_listID, KeptListRef::Check::Activate, KeptListRef::Store::Copy};
  }

 private:
  int m_nType = 1;
  int m_nSpeed = 2;
  int m_nTopSize = 0;
  int m_nDownSize = 0;
  int m_nShowTitle = 1;
  int m_nShowDetailWnd = 0;
  int m_nFilterSymbol = 0;
  int m_nFilterProvider = 0;
  int m_nFilterCat = 0;
  std::vector<std::string> m_providers;
  std::vector<std::string> m_categories;
  CListID m_listID;
};
