#pragma once
// CAuthMatchReportRec: the base of the rows the account report windows show for order and match
// queries, position queries and financing queries. A row owns a copy of its order, points at
// the symbol key of its product (not owned, may be null) and shares the window's colour table.
// Its kinds build every cell once, in their constructors, from the order, the key and quote
// fields; afterwards a row only chooses each drawn cell's text and background colour. The
// cell-building steps the kinds share are here; the colour rules are AuthMatchReportRules.h.

#include <string>

#include "qo/trade/AuthMatchReportRules.h"
#include "qo/trade/ReportColorTable.h"
#include "qoTrade/Order.h"
#include "toolkit/ReportRecord.h"

class CStockAttr;
class CStockKey;
class CXTPReportRecordItem;
class CXTPReportRow;

class CAuthMatchReportRec : public CXTPReportRecord {
  DECLARE_DYNAMIC(CAuthMatchReportRec)

 public:
  // An empty order, no key, a colour table of its own (style 1); for child rows.
  CAuthMatchReportRec();
  CAuthMatchReportRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable);
  ~CAuthMatchReportRec() override;

  COrder* GetOrder() { return &m_order; }
  const COrder* GetOrder() const { return &m_order; }
  void SetOrder(const COrder& order) { m_order = order; }
  CStockKey* GetStockKey() const { return m_pStockKey; }
  void SetStockKey(CStockKey* pKey) { m_pStockKey = pKey; }
  // The product's attributes (its key's); null without a key.
  CStockAttr* GetStockAttr() const;
  ReportColorTablePtr GetColorTable() const { return m_pColorTable; }
  void SetColorTable(ReportColorTablePtr pTable) { m_pColorTable = std::move(pTable); }

  // The drawn cell's colours from the kind's rules (the row's parity decides its background);
  // a product link takes the cell's text colour; the row never shows as selected.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

  virtual COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) = 0;
  virtual COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                                    COLORREF clrDefault) = 0;
  virtual COLORREF GetRowBackColor(bool bEven) = 0;

  // The display text of a product id: with an exchange after its first '.', the symbol's
  // display name on that exchange (with the alias form when bAlias); else the id.
  static std::string GetProductDisplayText(const std::string& id, bool bAlias);

 protected:
  // ---- The cells the kinds share (each appends one cell and returns it) ----
  CXTPReportRecordItem* AddEmptyCell();
  CXTPReportRecordItem* AddTextCell(const std::string& text);
  CXTPReportRecordItem* AddNumberCell(double dValue, const std::string& caption);
  // A time above 0 in the format with its full text as tip; else value 0 and the caption.
  CXTPReportRecordItem* AddTimeCell(int64_t nTime, const char* pszFormat,
                                    const std::string& missing = "--");
  // The product: names refreshed from the key (without one the name is the id); the name as
  // display text, or the id's display text for bPositionText; the id as tip; a link over the
  // whole text when there is a key.
  CXTPReportRecordItem* AddProductCell(bool bPositionText);
  // The same for a second leg, from its own key.
  CXTPReportRecordItem* AddLeg2ProductCell(CStockKey* pLeg2Key);
  CXTPReportRecordItem* AddPriceCell(double dPrice, CStockKey* pKey);
  // A price as a quantity cell: the value the price, its text the caption.
  CXTPReportRecordItem* AddPriceQtyCell(double dPrice, CStockKey* pKey, bool bBlankIfZero);
  // Shares in lots of the order's unit, with the odd-lot prefix when bPrefix and trade type 1.
  CXTPReportRecordItem* AddQtyCell(int nShares, bool bPrefix, bool bBlankIfZero,
                                   const COrder* pUnitOrder = nullptr);
  // A plain quantity cell of a value.
  CXTPReportRecordItem* AddValueCell(double dValue, bool bBlankIfZero);
  // Quote field 48 of the key: its text ("--" without) as caption, the order's last price.
  CXTPReportRecordItem* AddLastPriceCell();
  CXTPReportRecordItem* AddTradeSourceCell(int nMap);
  CXTPReportRecordItem* AddTypeSideCell();
  CXTPReportRecordItem* AddSideCell(int nSide);
  CXTPReportRecordItem* AddCondCell();
  CXTPReportRecordItem* AddOrderFlagCell();

  // A quote field's text of a key: "--" without a key or value.
  static std::string QuoteText(const CStockKey* pKey, int nField);
  // Quote field 78 of the row's key; INT32_MIN without a key or value.
  int32_t GetChangeValue() const;
  // The limit mark of a number cell for the row's product and key.
  ReportLimitMark GetLimitMark(CXTPReportRecordItem* pItem) const;
  // The cell's place in the row; -1 when it is none of the row's.
  int CellIndexOf(CXTPReportRecordItem* pItem) const { return pItem ? IndexOf(pItem) : -1; }
  COLORREF Color(int nIndex) const;
  COLORREF BackColor(int nIndex) const;
  // The colours of a cell by a kind's rule table; the defaults outside the table.
  COLORREF RuleBackColor(const std::vector<ReportColorRule>& rules, CXTPReportRecordItem* pItem,
                         COLORREF clrDefault) const;
  COLORREF RuleTextColor(const std::vector<ReportColorRule>& rules, CXTPReportRecordItem* pItem,
                         const ReportCellColorInput& in, COLORREF clrDefault) const;
  // Appends as many empty cells as a child row needs to reach nCount.
  void FillEmptyCells(int nCount);
  // What the order still had working after the fill, in lots.
  int GetRemainingLots() const;

  COrder m_order;
  CStockKey* m_pStockKey = nullptr;  // not owned
  ReportColorTablePtr m_pColorTable;
};

// The resource text of an id; empty for 0.
std::string ReportText(int nId);
