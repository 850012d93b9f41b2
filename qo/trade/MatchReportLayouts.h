#pragma once
// The five pages of the stock match report window, each a CReportLayout with its own column
// table, title, colours and rows: matches in time order (page 0), the match query (2), merged
// trades (3), matches by authorisation number (4) and the statistics by buy and sell (5). The
// layouts keep no state: columns and rows live in the grid, the stored column choice in the
// owning view.

#include <memory>
#include <string>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/trade/ReportLayout.h"
#include "qoTrade/ReportOrders.h"

class CXTPReportRecord;
struct CReportQueryData;

// The volume captions: the first of a pair under sales-menu kind 0, the second otherwise.
UINT MatchVolumeCaption(UINT nCaption, int nSalesMenuKind);

// A page's colour indices.
struct MatchPageColors {
  // Header caption text, gradient start and end, divider, even and odd rows.
  int nHeaderText, nGradientStart, nGradientEnd, nDivider, nEvenRow, nOddRow;
  // Summary cells 50011 to 50014, then 50015 and 50016 (flag 1, flag 0).
  int nSummary[4];
  int nSummary15[2];
  int nSummary16[2];
};

// What a page's layout is made of.
struct MatchPageTraits {
  int nPage;
  UINT nTitle;
  const CReportQueryData* pKeys;
  ReportColumnDef* pColumns;  // the page's table; captions and shown flags change per build
  int nColumnCount;
  bool bKeepsSort;
  MatchPageColors colors;
};

class CMatchReportLayoutBase : public CReportLayout {
 public:
  CMatchReportLayoutBase(CAuthMatchReportCtrl& control, CReportFontSetting& fonts,
                         const MatchPageTraits& traits);

  const MatchPageTraits& GetTraits() const { return m_traits; }

  void SaveLayout() override;
  std::string GetTitle() override;
  void ApplyColors(ReportColorTablePtr pColors) override;
  COLORREF GetSummaryColor(int nCellId, ReportColorTablePtr pColors, int nFlag) override;
  std::vector<std::string> GetColumnKeys() override;
  bool SetupPaintManager() override;
  bool SetupColumns() override;
  // The order rows follow the quotes of their symbols (a page without live cells says no).
  bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    ReportColorTablePtr pColors) override;
  bool UpdateAllQuotes(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                       ReportColorTablePtr pColors) override;
  bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) override;

  // The summary colour index of a cell id (1 outside 50011 to 50016).
  int SummaryColorIndex(int nCellId, int nFlag) const;

 protected:
  bool IsOwningView(CWnd* pView) const override;
  // A row of the trade report family for every order of the list that has a symbol.
  bool AddOrderRows(const std::vector<COrder*>& orders, CStockkeyPoolMgr* pPool,
                    ReportColorTablePtr pColors);
  virtual CXTPReportRecord* MakeRow(const COrder& order, CStockKey* pKey,
                                    ReportColorTablePtr pColors) = 0;
  // The order rows not of kind 3 or 6 whose symbol the key names: the PRICE cell (and on the
  // match query its fluctuation and volume) follow the key. Whether a row changed.
  bool UpdateOrderRows(CStockkeyPoolMgr* pPool, CStockKey* pOnly);
  virtual int PriceCell() const { return -1; }
  virtual bool UpdatesQuoteColumns() const { return false; }
  bool HasOrderSymbol(CStockKey* pKey);

  const MatchPageTraits& m_traits;
};

class CMatchSortLayout : public CMatchReportLayoutBase {
 public:
  CMatchSortLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;

 protected:
  CXTPReportRecord* MakeRow(const COrder& order, CStockKey* pKey,
                            ReportColorTablePtr pColors) override;
  int PriceCell() const override { return 11; }
};

class CMatchQueryLayout : public CMatchReportLayoutBase {
 public:
  CMatchQueryLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;

 protected:
  CXTPReportRecord* MakeRow(const COrder& order, CStockKey* pKey,
                            ReportColorTablePtr pColors) override;
  int PriceCell() const override { return 7; }
  bool UpdatesQuoteColumns() const override { return true; }
};

// Merged trades show no live cells.
class CMatchTradeMergerLayout : public CMatchReportLayoutBase {
 public:
  CMatchTradeMergerLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
  bool UpdateSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey*, ReportColorTablePtr) override {
    return false;
  }
  bool UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr*, ReportColorTablePtr) override {
    return false;
  }
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;

 protected:
  CXTPReportRecord* MakeRow(const COrder& order, CStockKey* pKey,
                            ReportColorTablePtr pColors) override;
};

// Pages 4 and 5 build their own rows: one per match, then buy and sell subtotals and a blank
// row after every group.
class CMatchGroupLayoutBase : public CMatchReportLayoutBase {
 public:
  // Colour indices of the page's cells.
  struct Colors {
    int nNo, nStock, nBuy, nSell, nVol, nAmount, nUp, nDown, nFlat, nSubtotal;
  };

  CMatchGroupLayoutBase(CAuthMatchReportCtrl& control, CReportFontSetting& fonts,
                        const MatchPageTraits& traits, int nGroupMode, const Colors& colors);

  bool UpdateSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey,
                    ReportColorTablePtr pColors) override;
  bool UpdateAllQuotes(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                       ReportColorTablePtr pColors) override;
  bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) override;
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;

  // The MATCHVOL text of a quantity in shares: trade kind 1 "@" and shares, else lots.
  static std::string FormatMatchVolume(int nShares, const COrder& unitOrder);

 protected:
  CXTPReportRecord* MakeRow(const COrder&, CStockKey*, ReportColorTablePtr) override {
    return nullptr;
  }
  // Column positions by key (-1 when the page has none).
  int Column(const char* key) const;
  bool AddGroupRows(const CGroupOrderMatch& group, CStockkeyPoolMgr* pPool,
                    ReportColorTablePtr pColors);
  bool AddSubtotalRow(const std::vector<std::string>& texts);
  // The RTPRICE cell of a row from the key's field 48 with its colours.
  void UpdatePriceCell(CXTPReportRecord* pRecord, CStockKey* pKey, const std::string& symbol,
                       ReportColorTablePtr pColors);
  // The text colours of a cell for palettes 0 and 1.
  void SetCellColors(CXTPReportRecordItem* pItem, int nColumn, int nSide, int32_t nChange,
                     bool bAtLimit, ReportColorTablePtr pColors);
  // The rows to visit: the visible page while the vertical bar shows; false when that page
  // cannot be read.
  bool VisitedRows(std::vector<CXTPReportRecord*>& rows);

  int m_nGroupMode;
  Colors m_colors;
};

class CMatchArrangeByAuthNoLayout : public CMatchGroupLayoutBase {
 public:
  CMatchArrangeByAuthNoLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
};

class CMatchStatisticsByBSLayout : public CMatchGroupLayoutBase {
 public:
  CMatchStatisticsByBSLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);
};

// The layout of a page (0, 2, 3, 4, 5); null for any other page.
std::shared_ptr<CReportLayout> MakeMatchPageLayout(int nPage, CAuthMatchReportCtrl& control,
                                                   CReportFontSetting& fonts);
