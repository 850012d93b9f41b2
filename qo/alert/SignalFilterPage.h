#pragma once
// The filter page of the signal sheet: the exchanges, the minimum price and average volume per
// market (edited in two small dialogs) and the watch list the pane's signals are limited to.

#include <memory>
#include <vector>

#include "qo/mode/ModePropertySheet.h"
#include "qoSymbol/ListID.h"
#include "qoUI/DeltaSpinBox.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CSignalModeData;

// Bits of the markets present in the alert groups.
inline constexpr int kSignalMarketTaiwan = 1;
inline constexpr int kSignalMarketHongKong = 2;
inline constexpr int kSignalMarketMainland = 4;

// The per-market filter dialog: a switch and a value for each of the six markets (Shanghai A
// and B, Shenzhen A and B, Hong Kong, Taiwan); a market absent from the alert groups is shown
// disabled. The price dialog's spin boxes are delta spin boxes, the volume dialog's plain ones.
class CSignalMarketFilterDlg : public CDialog {
 public:
  static constexpr int kMarkets = 6;

  CSignalMarketFilterDlg(UINT nIDTemplate, int nMin, int nMax, int nDecimals, BOOL bDeltaSpins,
                         CWnd* pParent);
  ~CSignalMarketFilterDlg() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Market i is in the alert groups of the market bits.
  static bool IsMarketAvailable(int nMarkets, int i);

  int m_switches[kMarkets] = {};
  int m_values[kMarkets] = {};
  int m_nMarkets = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nMin, m_nMax, m_nDecimals;
  CStatic m_labels[kMarkets];
  CButton m_checks[kMarkets];
  std::unique_ptr<CQOSpinBox> m_spins[kMarkets];
  CButton m_btnOK, m_btnCancel;
};

class CSignalPriceFilterDlg : public CSignalMarketFilterDlg {
 public:
  static constexpr UINT kTemplateId = 330;
  explicit CSignalPriceFilterDlg(CWnd* pParent = nullptr)
      : CSignalMarketFilterDlg(kTemplateId, 1, 999999, 2, TRUE, pParent) {}
};

class CSignalAvgVolFilterDlg : public CSignalMarketFilterDlg {
 public:
  static constexpr UINT kTemplateId = 331;
  explicit CSignalAvgVolFilterDlg(CWnd* pParent = nullptr)
      : CSignalMarketFilterDlg(kTemplateId, 1, 100000, 0, FALSE, pParent) {}
};

class CSignalFilterPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 316;

  CSignalFilterPage();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void LoadFromModeData() override;
  BOOL SaveToModeData() override;

  // The market bits of the alert groups' names.
  static int MarketsOfAlertGroups();
  // The name shown for a watch list.
  static std::string WatchListName(const CListID& list);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CSignalModeData& Data();
  void FillExchanges();
  void EditPrices();
  void EditAvgVolumes();
  void ChooseWatchList();
  void ShowWatchListName();

  enum Special { kTSE, kOTC, kHKStock, kHKFutOpt, kShanghai, kShenzhen, kSpecialCount };
  int m_special[kSpecialCount] = {-1, -1, -1, -1, -1, -1};
  int m_priceSet = 0;
  int m_avgVolSet = 0;
  int m_markets = 0;
  CListID m_watchList;

  CButton m_chkPrice, m_btnPrice, m_chkAvgVol, m_btnAvgVol, m_chkExch, m_chkSymbolList;
  CButton m_btnWatchList;
  CCheckListBox m_lstExch;
  CEdit m_edtWatchList;
};
