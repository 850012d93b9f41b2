#pragma once
// The pages of the futures and options open-interest windows: positions summed by contract,
// positions by trade, offsets, and the short live summary of the second window. Each page is a
// column table; the shared base fills one row per order of the order model's pair list (a
// combination's second leg, or an offset's other trade, as the row below) and keeps the live
// price cells current.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/trade/ReportLayout.h"

class CAuthMatchReportRecordItemText;
class COrder;
class CPairOrder;
class CXTPReportRecord;
struct CReportQueryData;

// What a cell shows.
enum class FXOIText {
  Assortment,      // "1" combination, "2" second-order row, else empty
  Contract,        // the key's name (the symbol without a key); tip the key's id
  Side,            // 37201 'B', 37202 'S'
  MatchPrice,      // "%.2f", no attribute
  MatchPriceAttr,  // in the symbol's decimals; value = the price
  OpenQty,
  OpenPL,
  LivePrice,       // quote field 48, "--" without one; value = the number
  HeldMargin,
  OrigMargin,
  Balance,
  MatchDate,
  AuthNo,
  MatchNo,
  OffsetPrice,  // in the symbol's decimals; value = the price
  OffsetVol,
  OffsetPL,
};

// How a cell's text is coloured.
enum class FXOIColor {
  Fixed,        // a
  Side,         // 'B' a, 'S' b, else 1
  SignInt,      // > 0 a, < 0 b, 0 colour 1
  SignDouble,   // the same on the real value
  BalanceSign,  // the value cut to an integer: > 0 a, < 0 b, 0 c
  Change,       // quote field 78: > 0 a, < 0 b, 0 c, none colour 1
};

struct FXOIColumnDef {
  const char* pszClass;  // run-time class of the column
  int32_t nItemIndex;
  int32_t nCaption;
  int32_t nWidth;
  int32_t nIcon;
  BYTE bFlag0;
  int32_t nAlignment;  // 0 left, 2 right
  BYTE bFlag1, bFlag2, bFlag3;
  FXOIText text;
  FXOIColor color;
  int a, b, c;
  bool bLimit;  // limit-up and limit-down marks on the value
};

// Which list of the order model a page shows.
enum class FXOIPairView { Summary, Detail, Offset };

class CFXOPTOILayoutBase : public CReportLayout {
 public:
  static constexpr UINT kBuyText = 37201;
  static constexpr UINT kSellText = 37202;

  void SaveLayout() override;
  std::string GetTitle() override;
  void ApplyColors(ReportColorTablePtr pColors) override;
  COLORREF GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int nFlag) override;
  std::vector<std::string> GetColumnKeys() override;
  bool SetupPaintManager() override;
  bool SetupColumns() override;
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;
  bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) override;
  bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    ReportColorTablePtr pColors) override;
  bool UpdateAllQuotes(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                       ReportColorTablePtr pColors) override;

  bool AddOrderRow(CPairOrder* pEntry, CStockkeyPoolMgr* pPool, const ReportColorTablePtr& pColors);
  bool AddSecondOrderRow(COrder* pOrder, CStockkeyPoolMgr* pPool,
                         const ReportColorTablePtr& pColors);
  // -1 (no back colour) but for limit marks: colour 3 at limit-up, 4 at limit-down.
  COLORREF GetCellBackColor(const FXOIColumnDef& def, const std::string& symbol, double dValue,
                            CStockKey* pKey, const CReportColorTable& colors) const;
  COLORREF GetCellTextColor(const FXOIColumnDef& def, const COrder& order,
                            const std::string& symbol, double dValue, CStockKey* pKey,
                            const CReportColorTable& colors) const;
  // The text colour of both colour sets into the cell's palette; the palette index ends at the
  // table's set.
  void SetCellTextColors(CAuthMatchReportRecordItemText* pCell, const FXOIColumnDef& def,
                         const COrder& order, const std::string& symbol, double dValue,
                         CStockKey* pKey, const ReportColorTablePtr& pColors) const;

  const std::vector<FXOIColumnDef>& GetColumnDefs() const { return *m_traits.pDefs; }
  // The column of a key, -1 when the page has none.
  int FindColumn(const char* pszKey) const;
  // The text and value of a cell; bSecond: a second-order row.
  static std::string CellText(const FXOIColumnDef& def, const COrder& order, CStockKey* pKey,
                              bool bSecond, double* pValue);

 protected:
  struct Traits {
    const std::vector<FXOIColumnDef>* pDefs;
    const CReportQueryData* pData;
    UINT nTitle;
    int nSummaryColor;
    FXOIPairView view;
    std::vector<int> salesHidden;  // columns hidden for sales-menu kind 1
  };
  CFXOPTOILayoutBase(CAuthMatchReportCtrl& control, CReportFontSetting& fonts, Traits traits);
  bool IsOwningView(CWnd* pView) const override;

 private:
  bool IsOffsetPage() const { return m_traits.view == FXOIPairView::Offset; }
  int GetSalesMenuKind() const;  // -1 without a main frame
  bool AddRow(COrder* pOrder, CStockkeyPoolMgr* pPool, const ReportColorTablePtr& pColors,
              bool bSecond);
  // The rows HasSymbol and UpdateSymbol look at; false when they cannot be told.
  bool GetLookedAtRows(std::vector<CXTPReportRecord*>& records);
  // The looked-at rows whose contract is the key's; false when the rows cannot be told or the
  // pool does not hold the key.
  bool GetRowsOfKey(CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    std::vector<CXTPReportRecord*>& records);
  void RefreshLivePrice(CXTPReportRecord* pRecord, CStockKey* pKey,
                        const ReportColorTablePtr& pColors);

  Traits m_traits;
};

// Window 1, page 0: positions summed by contract (10 columns).
class CFXOPTOICollectLayout : public CFXOPTOILayoutBase {
 public:
  CFXOPTOICollectLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
};

// Positions by trade (13 columns). bKeepAssortment: the second window, whose sales users keep
// column 0.
class CFXOPTOIClassificationLayout : public CFXOPTOILayoutBase {
 public:
  CFXOPTOIClassificationLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts,
                               bool bKeepAssortment = false);
};

// Window 1, page 2: offsets, the closing trade above the opening one (8 columns).
class CFXOPTOffsetLayout : public CFXOPTOILayoutBase {
 public:
  CFXOPTOffsetLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
  // No live column: only redraws.
  bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    ReportColorTablePtr pColors) override;
};

// Window 2, page 0: the live summary (7 columns).
class CFXOPTOIRealTimeLayout : public CFXOPTOILayoutBase {
 public:
  CFXOPTOIRealTimeLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
};
