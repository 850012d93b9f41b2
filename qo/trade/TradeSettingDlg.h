#pragma once
// The trade settings (main-frame command 6423): a property sheet of up to eight pages over a
// copy of the trading model's trade setting (CTradePriceSetting): per product kind how buy and
// sell prices are taken and what the trade bar starts with, where an order started from a quote
// goes, what happens after an order is sent, how large orders are split, and a few switches.
// Pages load from the edited setting when first shown and write back when the sheet is
// confirmed; a page never opened writes nothing. Only RunTradeSettingDialog's OK makes the copy
// the live setting, which the model then saves.

#include <memory>
#include <vector>

#include "qo/trade/TradeSettingRules.h"
#include "qoTrade/TradeSetting.h"
#include "win/Controls.h"
#include "win/PropertySheet.h"

class CTradeSettingDlg;

// What every page shares: the setting it edits, found through its sheet (none when the parent
// is not a CTradeSettingDlg), and the controls it makes in code.
class CTradeSettingPageBase : public CPropertyPage {
 public:
  static constexpr int kCombo = 1290;
  static constexpr int kRadio0 = 1178;  // 1178 to 1180: values 0 to 2
  static constexpr int kCheck0 = 1208;  // 1208 to 1211

  explicit CTradeSettingPageBase(UINT nIDTemplate);

  CTradeSettingDlg* GetSettingSheet() const;
  CTradePriceSetting* GetEditedSetting() const;

 protected:
  // A control in dialog units; the buttons of a page live as long as the page.
  CButton& AddButton(int id, UINT textId, DWORD style, int l, int t, int r, int b);
  CComboBox& AddCombo(int l, int t, int r, int b);
  CStatic& AddStatic(int id, UINT textId, int l, int t, int r, int b);
  CEdit& AddEdit(int id, int l, int t, int r, int b);
  // The combo of product kinds (text and kind as its item data), the first one selected.
  void FillKindCombo(const std::vector<TradeKindRow>& rows);
  int SelectedKind() const;
  int CheckedRadio() const;  // 0 to 2, -1 for none
  void MarkOpened(int bit);
  void MarkApplied(int bit);

  CComboBox* m_pCombo = nullptr;

 private:
  std::vector<std::unique_ptr<CWnd>> m_controls;
};

// 0x01 (template 25165): the RTBS type of each product kind the active service offers.
class CTradeSettingTab : public CTradeSettingPageBase {
 public:
  CTradeSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowKind();
  std::vector<TradeKindRow> m_rows;
  std::vector<CTPSettingType> m_work;  // one per row
};

// 0x02 (template 25166): the bar price type and real-time price switch per product kind; not
// in the sheet of command 6423.
class CTradeBarSettingTab : public CTradeSettingPageBase {
 public:
  CTradeBarSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowKind();
  std::vector<TradeKindRow> m_rows;
  std::vector<CTPSettingType> m_work;
};

// 0x04 (template 25167): where an order started from a quote window goes.
class CTradeToBarSettingTab : public CTradeSettingPageBase {
 public:
  CTradeToBarSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nValue = 0;
};

// 0x80 (template 25163): what a double click on a quote list cell does.
class CTradeToBarSettingTab2 : public CTradeSettingPageBase {
 public:
  CTradeToBarSettingTab2();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nValue = 0;
};

// 0x08 (template 25168): the after-trade flags of stock, futures and Hong Kong orders.
class CTradeAfterSettingTab : public CTradeSettingPageBase {
 public:
  static constexpr int kFlagBits[4] = {0x002, 0x100, 0x400, 0x200};  // check boxes 1208-1211
  static constexpr UINT kHkCheckText = 63081;
  static constexpr UINT kCheckText = 63080;

  CTradeAfterSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The working flags of category 0, 1 or 4.
  int GetWorkingFlags(int category) const;

 private:
  int* WorkFor(int category);
  void ShowCategory();
  std::vector<TradeKindRow> m_rows;
  int m_nFlags[3] = {0, 0, 0};  // stock, futures, Hong Kong
};

// 0x10 (template 25162): order splitting.
class CTradeAftDefSettingTab : public CTradeSettingPageBase {
 public:
  static constexpr int kSplitEdit = 1126;
  static constexpr int kOddEdit = 1127;
  static constexpr UINT kBadSplitMessage = 63110;
  static constexpr UINT kBadOddMessage = 63111;

  CTradeAftDefSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// 0x20 (template 25169): the price-to-order switch, written at once.
class CTradeBarSyncSettingTab : public CTradeSettingPageBase {
 public:
  CTradeBarSyncSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// 0x40 (template 25164): the delivery alert and account-view sync switches, written at once.
class CTradeOtherSettingTab : public CTradeSettingPageBase {
 public:
  CTradeOtherSettingTab();
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CTradeSettingDlg : public CPropertySheet {
 public:
  static constexpr UINT kCaptionId = 62650;
  static constexpr UINT kFirstMnemonic = 1114;  // 1114 to 1120: pages 0 to 6
  // Command 6423's pages: every page but the bar page.
  static constexpr UINT kMainFramePages = 0xFD;

  // nSelect 0: all eight pages; otherwise the pages whose bits are set, in table order.
  CTradeSettingDlg(UINT nIDCaption, CWnd* pParent, UINT nSelect);
  ~CTradeSettingDlg() override;

  void SetTradeSetting(CTradePriceSetting* pSetting) { m_pSetting = pSetting; }
  CTradePriceSetting* GetTradeSetting() const { return m_pSetting; }
  BOOL IsPagePresent(int nPage) const { return nPage >= 0 && nPage < 8 && m_bPresent[nPage]; }
  CPropertyPage* GetSettingPage(int nPage) const;
  // The pages initialised and applied so far (bits 1 to 64).
  int GetOpenedPages() const { return m_nOpened; }
  int GetAppliedPages() const { return m_nApplied; }
  void AddOpenedPage(int bit) { m_nOpened |= bit; }
  void AddAppliedPage(int bit) { m_nApplied |= bit; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTradePriceSetting* m_pSetting = nullptr;  // the opener's
  CTradeSettingTab m_tab;
  CTradeBarSettingTab m_barTab;
  CTradeToBarSettingTab m_toBarTab;
  CTradeAfterSettingTab m_afterTab;
  CTradeAftDefSettingTab m_aftDefTab;
  CTradeBarSyncSettingTab m_barSyncTab;
  CTradeOtherSettingTab m_otherTab;
  CTradeToBarSettingTab2 m_toBarTab2;
  bool m_bPresent[8] = {};
  CButton m_mnemonics[7];
  int m_nOpened = 0;
  int m_nApplied = 0;
};

// Command 6423 after the nested-command guard: edits a copy of the model's trade setting; on OK
// the copy becomes the live setting and the model saves it. The sheet's end code (IDCANCEL
// without a trading model).
INT_PTR RunTradeSettingDialog(CWnd* pParent);
