#pragma once
// The order safety settings (main-frame command 6424): a property sheet with a stock page and a
// futures and options page over the trading model's safety options (CTradeSafeSetting, part of
// the trade setting): which order checks are on, their limits and sub-options, and the two
// product lists of the stock checks. A page writes into the live options when the sheet is
// confirmed; a page never opened writes nothing, Cancel nothing at all.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/PropertySheet.h"

class CTradeSafeSetting;

// The live safety options of the trading model; null without a model, a trade setting or its
// safety member.
CTradeSafeSetting* GetLiveTradeSafeSetting();

// Template 25180: the stock order checks.
class CTradeSafeStockTab : public CPropertyPage {
 public:
  static constexpr UINT kTemplateId = 25180;
  static constexpr int kFirstCheck = 1208;  // 1208 to 1214: check flags 0x01 to 0x40
  static constexpr int kLimitAEdit = 1121;
  static constexpr int kLimitBEdit = 1122;
  static constexpr int kNoProdText = 1123;
  static constexpr int kUseProdText = 1124;
  static constexpr int kSub1 = 1335;  // sub-option 0x01
  static constexpr int kSub2 = 1336;  // 0x02
  static constexpr int kSub4 = 1333;  // 0x04
  static constexpr int kSub8 = 1334;  // 0x08
  static constexpr int kNoProdButton = 1101;
  static constexpr int kUseProdButton = 1102;
  static constexpr UINT kBadLimitA = 62703;
  static constexpr UINT kBadLimitB = 62704;

  CTradeSafeStockTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // The limits of the checked boxes lie from 1 to 100; otherwise the message and FALSE.
  BOOL ValidateLimits();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The page's working product lists (the product dialog's OK sets them).
  const std::vector<std::string>& GetNoProd() const { return m_arNoProd; }
  const std::vector<std::string>& GetUseProd() const { return m_arUseProd; }
  void SetProducts(const std::vector<std::string>& noProd, const std::vector<std::string>& useProd);

 private:
  void EnableDependents();
  // The list's symbol names laid out in the edit's width.
  void ShowProducts(int nEditId, const std::vector<std::string>& ids);
  void OpenProductDialog();

  int m_nCheck = 0;
  int m_nLimitA = 0;
  int m_nLimitB = 0;
  int m_nSubFlag = 0;
  std::vector<std::string> m_arNoProd;
  std::vector<std::string> m_arUseProd;
  std::vector<std::unique_ptr<CWnd>> m_controls;
};

// Template 25181: the futures and options order checks.
class CTradeSafeTFXTab : public CPropertyPage {
 public:
  static constexpr UINT kTemplateId = 25181;
  static constexpr int kFirstCheck = 1208;  // 1208 to 1211: check flags 0x01 to 0x08
  static constexpr int kLimitEdit = 1121;
  static constexpr int kSub1 = 688;
  static constexpr int kSub2 = 689;
  static constexpr UINT kBadLimit = 62705;

  CTradeSafeTFXTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // The limits of the checked boxes lie from 1 to 100; otherwise the message and FALSE.
  BOOL ValidateLimits();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableDependents();

  int m_nCheck = 0;
  int m_nLimit = 0;
  int m_nSubFlag = 0;
  std::vector<std::unique_ptr<CWnd>> m_controls;
};

class CTradeSafeSettingDlg : public CPropertySheet {
 public:
  static constexpr UINT kCaptionId = 62650;
  static constexpr UINT kStockSwitch = 1115;   // "(&S)"
  static constexpr UINT kFutureSwitch = 1116;  // "(&T)"

  // nSelect 0: both pages (stock first); else 0x01 the stock page, 0x02 the futures page.
  CTradeSafeSettingDlg(UINT nIDCaption, CWnd* pParent, UINT nSelect);
  ~CTradeSafeSettingDlg() override;

  BOOL OnInitDialog() override;
  // Every opened page's limits are checked before any page writes, so a refusal leaves the
  // live options as they were (and Cancel after it too).
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTradeSafeStockTab m_stockTab;
  CTradeSafeTFXTab m_futureTab;
  CButton m_switches[2];
};

// Command 6424 (after the nested-command guard): runs the sheet over the live options; its end
// code.
INT_PTR RunTradeSafeSettingDialog(CWnd* pParent);
