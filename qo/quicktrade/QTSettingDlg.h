#pragma once
// CQTSettingDlg: the settings sheet of the third-generation quick-trade window, over a copy of
// its CQTSetting3 the window lends (SetSettings) and takes back on OK. Two pages: the order page
// (the eight quantities, single or double click, right-button orders, the send option,
// multi-order placement) and the colour page (the ladder's 14 colour pairs and the size mode).
// The sheet writes nothing to the registry: the window's frame saves its settings.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qo/services/ColorCellListCtrl.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/PropertySheet.h"

class CQTSetting;
class CQTSetting3;
class CQTSettingDlg;

// The eight quantity boxes as the pages read them: the numbers of the boxes that hold one, in
// order; FALSE with the index of the first box above the limit.
BOOL ReadQTQuantityBoxes(const std::array<std::string, 8>& texts, UINT nLimit,
                         std::vector<UINT>& out, int& nBadBox);

class CQTOrderPage : public CPropertyPage {
 public:
  static constexpr int kFirstQuantityBox = 1121;  // 1121 to 1128
  static constexpr int kSingleClick = 1178;
  static constexpr int kDoubleClick = 1179;
  static constexpr int kRightButton = 1208;
  static constexpr int kSendOption = 1209;
  static constexpr int kMultiOrder = 1210;
  static constexpr int kIntervalList = 1290;
  static constexpr int kCountList = 1291;
  static constexpr int kDefaults = 1101;
  static constexpr UINT kQuantityLimit = 100;

  CQTOrderPage();
  ~CQTOrderPage() override;

  virtual BOOL SaveToSettings();
  virtual void LoadFromSettings();
  virtual void ResetDefaults();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  CQTSetting3* Settings() const;
  void ShowQuantities();
  std::array<std::string, 8> QuantityTexts() const;
  // FALSE after telling the customer of the box above the limit (which gets the focus).
  BOOL ReadQuantities();

  std::vector<std::unique_ptr<CWnd>> m_controls;
  std::vector<UINT> m_quantities;
  CQTSetting3* m_pLoaded = nullptr;  // the sheet's, not owned
  int m_nClickMode = 1;
  int m_nRightButton = 0;
  int m_nSendOption = 0;
  int m_nMultiOrder = 0;
};

class CQTColorPage : public CPropertyPage, public IColorCellSource {
 public:
  static constexpr int kGrid = 1240;
  static constexpr int kSizeList = 1290;
  static constexpr int kDefaults = 1101;
  static constexpr int kRowCount = 14;

  struct ColorRecord {
    std::string name;
    int nFirst = 0xFFFFFF;
    int nSecond = 0;
    int nRowID = 0;
  };

  CQTColorPage();
  ~CQTColorPage() override;

  virtual BOOL SaveToSettings();
  virtual void ResetDefaults();
  virtual void LoadFromSettings();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

  const std::vector<COLORREF>* GetCellPalette(int nColumn) const override;
  int GetCellDefault(int nRow, int nColumn) const override;
  const std::vector<ColorRecord>& GetRecords() const { return m_records; }
  int GetSizeMode() const { return m_nSizeMode; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  CQTSetting3* Settings() const;
  void LayOutColumns();

  CColorCellListCtrl m_grid;
  CComboBox m_sizes;
  std::vector<std::unique_ptr<CWnd>> m_controls;
  std::vector<ColorRecord> m_records;  // row-id order 0 to 13
  std::vector<COLORREF> m_palette;
  int m_nSizeMode = 1;
};

class CQTSettingDlg : public CPropertySheet {
 public:
  CQTSettingDlg(const std::string& caption, CWnd* pParentWnd, UINT iSelectPage = 0);
  ~CQTSettingDlg() override;

  void SetSettings(CQTSetting3* pSettings) { m_pSettings = pSettings; }
  CQTSetting3* GetSettings() const { return m_pSettings; }

  CQTOrderPage& GetOrderPage() { return m_orderPage; }
  CQTColorPage& GetColorPage() { return m_colorPage; }

 private:
  CQTOrderPage m_orderPage;
  CQTColorPage m_colorPage;
  CQTSetting3* m_pSettings = nullptr;  // the owner's copy, not owned
};

// CQTSettingDlg1: the settings dialog of the first-generation window (its product panel opens
// it over a copy of its CQTSetting): the order page's controls without multi-order lists, a
// quantity up to 499, and OK saves the copy to the registry itself.
class CQTSettingDlg1 : public CDialog {
 public:
  static constexpr UINT kTemplate = 11053;
  static constexpr UINT kQuantityLimit = 499;

  explicit CQTSettingDlg1(CWnd* pParentWnd = nullptr);
  ~CQTSettingDlg1() override;

  void SetSettings(CQTSetting* pSettings) { m_pSettings = pSettings; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  std::vector<std::unique_ptr<CWnd>> m_controls;
  std::vector<UINT> m_quantities;
  CQTSetting* m_pSettings = nullptr;  // the owner's copy, not owned
  int m_nClickMode = 1;
  int m_nRightButton = 0;
  int m_nSendOption = 0;
  int m_nMultiOrder = 0;
};
