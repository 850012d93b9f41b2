#pragma once
// The spin combo cells: prices and quantities edited in place with the grid's in-place edit, the
// grid's one spin control placed beside it while editing (stepped through the row's provider,
// CStockTradeRec::GetSpinValue) and, for prices, the column's picker opened from the drop-down
// button (the row fills it).
//
// - CQotRecItemComboSpin: a number with up and down arrows drawn beside the drop-down button.
// - CQotRecItemComboSpinVol: a quantity whose spin range comes from the order (at most the
//   quantity it was made with, or the order's maximum; Hong Kong rows step by the lot size); a
//   typed quantity outside the range falls back to the first one.
// - CQotRecItemComboSpinRadio, CQotRecItemComboSpinButton, CQotRecItemComboSpinButton2: a price
//   with the column's price kinds (its constraints) as radio buttons, check boxes or push buttons
//   at the right of the cell; choosing one selects a price type instead of a number (1377).
//
// A validated edit tells the grid's parent -57, a press on the drop-down button -58 first (an
// answer of 1 keeps the picker closed).

#include <map>
#include <string>

#include "qo/report/QotRecItemCombo.h"

class CTableNumSpinCtrl;

class CQotRecItemComboSpin : public CQotRecItemCombo {
  DECLARE_DYNAMIC(CQotRecItemComboSpin)

 public:
  // nKind 1 price, 2 volume.
  CQotRecItemComboSpin(double dValue, int nKind);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) override;
  void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  void OnInplaceButtonDown(CXTPReportInplaceButton* pButton) override;
  int GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nChars) override;
  // Sets the spin up for this cell: 1, or 0 when the spin has no window.
  virtual int SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRecord);

  double GetValue() const { return m_dValue; }
  void SetValue(double dValue) { m_dValue = dValue; }
  int GetKind() const { return m_nKind; }
  void SetSpinShown(BOOL bShown) { m_bSpinShown = bShown; }
  void SetCanZero(BOOL bCanZero) { m_bCanZero = bCanZero; }

 protected:
  int GetCaptionRightRoom() const override { return 39; }
  // The spin combo drawn into rc: the combo and its arrows.
  int DrawSpin(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect rc);
  // The spin's click: the combo's click, then the in-place edit focused.
  void SpinClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
  std::string NumberCaption() const;

  BOOL m_bSpinShown = FALSE;
  double m_dValue;
  int m_nKind;
  BOOL m_bCanZero = FALSE;
};

class CQotRecItemComboSpinVol : public CQotRecItemComboSpin {
 public:
  CQotRecItemComboSpinVol(double dValue, int nKind);

  void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
  int SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRecord) override;
  double GetInitialValue() const { return m_dInitial; }

 protected:
  double m_dInitial;
  CTableNumSpinCtrl* m_pSpin = nullptr;  // not owned: the grid's, while this cell is edited
};

class CQotRecItemComboSpinRadio : public CQotRecItemComboSpin {
  DECLARE_DYNAMIC(CQotRecItemComboSpinRadio)

 public:
  CQotRecItemComboSpinRadio(double dValue, int nSelected, BOOL bExclusive, int nKind);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  std::string GetCaption(CXTPReportColumn* pColumn) override;

  int GetSelected() const { return m_nSelected; }
  void SetSelected(int nSelected) { m_nSelected = nSelected; }
  void SetOptionsHidden(BOOL bHidden) { m_bOptionsHidden = bHidden; }

 protected:
  int m_nSelected;
  BOOL m_bExclusive;
  BOOL m_bOptionsHidden = FALSE;
};

class CQotRecItemComboSpinButton : public CQotRecItemComboSpin {
  DECLARE_DYNAMIC(CQotRecItemComboSpinButton)

 public:
  CQotRecItemComboSpinButton(double dValue, int nSelected, int nExclusive, int nKind);

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  std::string GetCaption(CXTPReportColumn* pColumn) override;
  int GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth, int nChars) override;

  void SetOptionEnabled(int nState, int nOption) { m_optionStates[nOption] = nState; }
  int IsOptionEnabled(int nOption) const;
  void SetOptionsEnabled(BOOL bEnabled) { m_bOptionsEnabled = bEnabled; }
  int GetSelected() const { return m_nSelected; }
  void SetSelected(int nSelected) { m_nSelected = nSelected; }

 protected:
  // The caption of the selected price type (the variants differ for 3 and 24).
  virtual std::string OptionCaption();
  // The caption colour of an enabled option.
  virtual COLORREF OptionColor(int nData, COLORREF clrPrevious) const;
  // The extra grey frame of option 24.
  virtual BOOL FramesMarketRange() const { return TRUE; }
  // The buttons' extents from the right edge, last constraint first: (left, right, data).
  struct OptionButton {
    int left, right;
    int data;
    std::string caption;
  };
  std::vector<OptionButton> LayOut(CDC* pDC, CXTPReportColumn* pColumn, int nRight) const;

  int m_nSelected;
  int m_nExclusive;
  BOOL m_bOptionsEnabled = TRUE;
  int m_nMinButtonWidth = 19;
  int m_nButtonMargin = 6;
  std::map<int, int> m_optionStates;
  CRect m_rcOptions;
};

class CQotRecItemComboSpinButton2 : public CQotRecItemComboSpinButton {
  DECLARE_DYNAMIC(CQotRecItemComboSpinButton2)

 public:
  CQotRecItemComboSpinButton2(double dValue, int nSelected, int nExclusive, int nKind);

 protected:
  std::string OptionCaption() override;
  COLORREF OptionColor(int nData, COLORREF clrPrevious) const override;
  BOOL FramesMarketRange() const override { return FALSE; }
};
