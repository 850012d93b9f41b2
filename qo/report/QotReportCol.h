#pragma once
// The typed columns of the trading grids. A view describes its columns in a table of column
// definitions (ReportColumns.h); each names one of these classes, made by its run-time class and
// set up with Setup. The kinds prepare the column's edit options for the order-entry grids: a
// check column, an order-type choice, a buy/sell choice, a volume column, a price column with
// the list of price kinds, and a second price column without one.

#include <memory>
#include <string>

#include "toolkit/ReportColumn.h"
#include "win/Types.h"

class CQotPicker;

class CQotReportCol : public CXTPReportColumn {
  DECLARE_DYNCREATE(CQotReportCol)

 public:
  CQotReportCol();
  ~CQotReportCol() override;

  // Sets the column up from a column definition (nAlignment 0 left, 1 centre, 2 right); 1.
  virtual int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize,
                    int nIconID, BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
                    BOOL bFitToContent);

  // ---- Sorting: 1 and 2 select the special comparisons of the sort cells ----
  void SetSortKind(int nKind) { m_nSortKind = nKind; }
  int GetSortKind() const { return m_nSortKind; }

  // ---- The column's picker (owned); its cells open it from their drop-down button ----
  CQotPicker* GetPicker() const { return m_pPicker.get(); }
  // Replaces the picker (the old one is deleted); no picker without bForce changes nothing and
  // answers 0, else 1.
  int SetPicker(CQotPicker* pPicker, BOOL bForce);

 protected:
  int m_nSortKind = 0;
  std::unique_ptr<CQotPicker> m_pPicker;
};

// The selection check box of the order grids: editable through the check box only.
class CQotRepColCheck : public CQotReportCol {
  DECLARE_DYNCREATE(CQotRepColCheck)

 public:
  int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize, int nIconID,
            BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
            BOOL bFitToContent) override;
};

// Order type: a choice from the cells' own lists, behind a drop-down button.
class CQotRepColOT : public CQotReportCol {
  DECLARE_DYNCREATE(CQotRepColOT)

 public:
  int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize, int nIconID,
            BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
            BOOL bFitToContent) override;
};

// Buy or sell ('B' or 'S').
class CQotRepColBS : public CQotReportCol {
  DECLARE_DYNCREATE(CQotRepColBS)

 public:
  int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize, int nIconID,
            BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
            BOOL bFitToContent) override;
};

// A volume typed in place, with a drop-down button for the volume picker.
class CQotRepColVol : public CQotReportCol {
  DECLARE_DYNCREATE(CQotRepColVol)

 public:
  int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize, int nIconID,
            BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
            BOOL bFitToContent) override;
};

// A price typed in place or one of the price kinds.
class CQotRepColPrice : public CQotReportCol {
  DECLARE_DYNCREATE(CQotRepColPrice)

 public:
  int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize, int nIconID,
            BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
            BOOL bFitToContent) override;
  // Replaces the choices: with bShow the price kinds 0 to 4 (0 to 3 while the trading model
  // simulates), without it the market price alone (kind 4). 1.
  virtual int SetPriceKinds(BOOL bShow);
  // bOn: the choices of the last SetPriceKinds again; otherwise none. 1.
  virtual int RefreshPriceKinds(BOOL bOn);
  BOOL ArePriceKindsShown() const { return m_bPriceKindsShown; }

 protected:
  BOOL m_bPriceKindsShown = TRUE;
};

// A second price column, typed in place, without the list of price kinds.
class CQotRepColPriceMK : public CQotReportCol {
  DECLARE_DYNCREATE(CQotRepColPriceMK)

 public:
  int Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize, int nIconID,
            BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
            BOOL bFitToContent) override;
};
