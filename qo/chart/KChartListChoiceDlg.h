#pragma once
// The list-choice dialog of the K-line chart (template 340) and the two sources it shows: the
// frequencies and the main-chart types. A source keeps the item texts, the title and the value
// chosen; the dialog lists the items, preselects the current value and hands the chosen index
// back to its source.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CKChartModeData;

class CKChartChoice {
 public:
  virtual ~CKChartChoice() = default;
  // List index of the current value; -1 in the base.
  virtual int GetSelIndex() const { return -1; }
  virtual void SelectIndex(int) {}
  virtual void ReadFrom(const CKChartModeData&) {}
  virtual void WriteTo(CKChartModeData&) const {}
  virtual void BuildItems() {}

  void GetItems(std::vector<std::string>& out) const { out = m_items; }
  const std::string& GetTitle() const { return m_title; }
  int GetValue() const { return m_nValue; }

 protected:
  std::vector<std::string> m_items;
  std::string m_title;
  int m_nValue = 1;
};

// The frequencies of the program's list in its fixed order.
class CFreqChoice : public CKChartChoice {
 public:
  static const std::vector<int>& Codes();
  int GetSelIndex() const override;
  void SelectIndex(int nIndex) override;
  void ReadFrom(const CKChartModeData& data) override;
  void WriteTo(CKChartModeData& data) const override;
  void BuildItems() override;
};

// The seven main-chart types in display order (the sixth row is type 6, the seventh type 5).
class CChartTypeChoice : public CKChartChoice {
 public:
  static int TypeOfIndex(int nIndex);
  static int IndexOfType(int nType);
  int GetSelIndex() const override;
  void SelectIndex(int nIndex) override;
  void ReadFrom(const CKChartModeData& data) override;
  void WriteTo(CKChartModeData& data) const override;
  void BuildItems() override;
};

// A row text of the lists: "%-3d%s%s" of the 1-based number, two blanks and the name.
std::string KChartListItemText(int nNumber, const std::string& name);

class CKChartListChoiceDlg : public CDialog {
 public:
  static constexpr UINT IDD = 340;
  enum : int { kList = 1240, kFrame = 1151 };

  explicit CKChartListChoiceDlg(CKChartChoice* pSource, CWnd* pParent = nullptr);

  CListBox& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartChoice* m_pSource;  // not owned
  CButton m_frame;
  CListBox m_list;
  CButton m_btnOK;
  CButton m_btnCancel;
};
