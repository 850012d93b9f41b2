#pragma once
// The settings sheet of the option board pane: the board page (the series chosen in three steps,
// exchange, product and series; the board's kinds and switches, rotation and fonts) and the column
// page (the quote columns of the board, chosen from a fixed table), editing the sheet's working
// copy.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/optionboard/OptionModeData.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class COptionBoardPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 310;
  // The names of the exchanges the login may use; the default reads the engine's exchange table
  // and the login's exchange authorisations.
  using ExchangeNamesFn = std::function<std::vector<std::string>()>;

  COptionBoardPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void DoDataExchange(CDataExchange* pDX) override;
  // FALSE with no series chosen, a series the hub does not know or a period out of range.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  static ExchangeNamesFn& AuthorizedExchangeNames();
  // The names of the exchanges whose id (16 bits) has an authorisation record of its number.
  static std::vector<std::string> MatchAuthorizedNames(
      const std::vector<std::pair<int, std::string>>& exchanges,
      const std::vector<std::string>& authNumbers);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  COptionModeData& Data();
  void FillFaces();
  void FillMarkets();
  void FillProducts();
  void FillSeries();
  void StoreGroupInfo();
  void ApplyShowTypeRule();

  int m_nCycleSec = 3;
  std::vector<std::string> m_record;
  std::vector<std::string> m_ids;
  std::vector<std::string> m_products;
  std::vector<std::string> m_seriesIds;

  CComboBox m_cboMarket, m_cboProduct, m_cboSeries;
  CButton m_radType[2];
  CButton m_radShow[4];
  CButton m_radSort[2];
  CButton m_radField[2];
  CButton m_chkQuote, m_chkArbitrage, m_chkCycle;
  CQOSpinBox m_spinCycle;
  CFontSizeCombo m_cboSize;
  CComboBox m_cboTextFace, m_cboDigitFace;
  CStatic m_sep;
  CStatic m_labels[8];
};

class COptionColumnPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 311;
  // The field ids the page offers, in this order.
  static const std::vector<int>& ColumnTable();

  COptionColumnPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  BOOL OnApply() override { return SaveToModeData(); }
  // FALSE (and message 43524) when no column is chosen.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  COptionModeData& Data();
  void FillAvailable();
  void RemoveChosenFromAvailable();
  void AddColumn();
  void RemoveColumn();
  void MoveColumn(int nDelta);
  void UpdateButtons();

  std::vector<int> m_titleID;
  CListBox m_lstAvail, m_lstChosen;
  CButton m_btnAdd, m_btnRemove;
  CQOIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_tips;
};

class COptionModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(COptionModeSheet)

 public:
  static constexpr const char* kGuid = "90509C04-73F6-4620-A16A-05F2FEE41C07";

  explicit COptionModeSheet(CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  COptionModeData& GetWorkingData() { return m_data; }
  COptionBoardPage& GetBoardPage() { return m_board; }
  COptionColumnPage& GetColumnPage() { return m_columns; }

 private:
  COptionModeData m_data;
  COptionBoardPage m_board;
  COptionColumnPage m_columns;
  CButton m_btnJump[2];
};
