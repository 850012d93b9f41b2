/*
 * Fills the report rows of an order detail dialog from order-detail and match records. Each
 * constructor first flattens its record into one common set of fields, then a builder for stock or
 * futures, detail or match, appends the cells. Cells are placed by the order in which they are
 * added, so every branch has to add the same number, with blanks or "--" where there is no value.
 * Futures rows of a spread also get a child row for the second leg, made by the same builder.
 * Names, units and colours are looked up while the row is built and are not refreshed afterwards.
 */
#include "qo/report/DRVDetailRecs.h"

#include <string>

#include "qo/base/TradeSvcSetting.h"
#include "qo/report/DetailRecRules.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportRecordItem.h"

// Pairs with DECLARE_DYNAMIC in each class; the second name must be the direct base, or run-time
// type checks go wrong.
IMPLEMENT_DYNAMIC(CDRVStockDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVStockMMatchDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVStockHisOrderDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVStockHisMatchDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVTFXQueryDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVTFXMatchDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVTFXHisQueryDetailRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CDRVTFXHisMatchDetailRec, CStockTradeRec)

namespace {

// String resource ids of the text quantities start from and of the fixed-price text.
constexpr int kDefaultQtyText = 39118;
constexpr int kFixedPriceText = 61255;
// Which list of source names a code is looked up in: the same code may be looked up for stock or
// for futures and options.
constexpr int kStockSourceList = 1;
constexpr int kFutOptSourceList = 2;

// What a row reads of its record, whichever kind it is.
struct DetailFields {
  // nAccepted starts at 1, so record kinds whose reader does not set it count as accepted; the
  // other numbers start at 0, which many cells show as "--" or blank.
  int nTradeType = 0, nSide = 0, nQty = 0, nQty9 = 0, nAccepted = 1, nStatus = 0;
  int nDate = 0, nTime = 0, nReduceQty = 0, nMatchQty = 0, nRemainQty = 0;
  int nUpdateDate = 0, nUpdateTime = 0;
  double dPrice = 0;
  char cSource = 0;
  std::string symbol, symbolText, message, sourceName;
  // Second leg, filled by the futures readers only; nQty2 comes from match records and nMatchQty2
  // from today's order details.
  int nSide2 = 0, nQty2 = 0, nMatchQty2 = 0;
  double dPrice2 = 0;
  std::string symbol2, symbolText2;
};

// Overloads of Read are chosen by record type, which lets the builders work without knowing the
// record. This kind leaves nRemainQty at 0; its remaining quantity is worked out by QtyTexts.
DetailFields Read(const NXP_QUERYORDERDETAIL_RECORD& r) {
  DetailFields f;
  f.nTradeType = r.nTradeType, f.nSide = r.nSide, f.nQty = r.nQty, f.nQty9 = r.nQty9;
  f.nAccepted = r.nAccepted, f.nStatus = r.nStatus, f.nDate = r.nDate, f.nTime = r.nTime;
  f.nReduceQty = r.nReduceQty, f.dPrice = r.dPrice, f.nMatchQty = r.nMatchQty;
  f.cSource = r.cSource, f.nUpdateDate = r.nUpdateDate, f.nUpdateTime = r.nUpdateTime;
  f.symbol = DetailRecText(r.szSymbol), f.message = DetailRecText(r.szMessage);
  f.sourceName = DetailRecText(r.szSourceName);
  return f;
}

DetailFields Read(const NXP_QUERYHISORDERDETAIL_RECORD& r) {
  DetailFields f;
  f.nTradeType = r.nTradeType, f.nSide = r.nSide, f.nQty = r.nQty, f.nQty9 = r.nQty9;
  f.nAccepted = r.nAccepted, f.nStatus = r.nStatus, f.nDate = r.nDate, f.nTime = r.nTime;
  f.nReduceQty = r.nReduceQty, f.dPrice = r.dPrice, f.nMatchQty = r.nMatchQty;
  f.cSource = r.cSource, f.nUpdateDate = r.nUpdateDate, f.nUpdateTime = r.nUpdateTime;
  f.symbol = DetailRecText(r.szSymbol), f.message = DetailRecText(r.szMessage);
  f.sourceName = DetailRecText(r.szSourceName);
  return f;
}

// Serves today's and history matches alike, as both have these field names. Status, message and
// update time keep their defaults, and BuildStockMatch reads none of them.
template <class R>
DetailFields ReadStockMatch(const R& r) {
  DetailFields f;
  f.nTradeType = r.nTradeType, f.nSide = r.nSide, f.dPrice = r.dPrice, f.nQty = r.nQty;
  f.nDate = r.nDate, f.nTime = r.nTime, f.cSource = r.cSource;
  f.symbol = DetailRecText(r.szSymbol), f.sourceName = DetailRecText(r.szSourceName);
  return f;
}

// Sets no update date or time; futures rows show the step's own time.
DetailFields Read(const NXP_TFX_QUERYORDERDETAIL_RECORD& r) {
  DetailFields f;
  f.nTradeType = r.nTradeType, f.nSide = r.nSide, f.nQty = r.nQty, f.nQty9 = r.nQty9;
  f.nAccepted = r.nAccepted, f.nStatus = r.nStatus, f.nDate = r.nDate, f.nTime = r.nTime;
  f.nReduceQty = r.nReduceQty, f.dPrice = r.dPrice, f.nMatchQty = r.nMatchQty;
  f.dPrice2 = r.dPrice2, f.nMatchQty2 = r.nMatchQty2, f.nSide2 = r.nSide2, f.cSource = r.cSource;
  f.symbol = DetailRecText(r.szSymbol), f.symbolText = DetailRecText(r.szSymbolText);
  f.symbol2 = DetailRecText(r.szSymbol2), f.symbolText2 = DetailRecText(r.szSymbolText2);
  f.message = DetailRecText(r.szMessage), f.sourceName = DetailRecText(r.szSourceName);
  return f;
}

// History brings its remaining quantity ready-made but sets neither nQty9 nor nMatchQty2, so
// BuildFutDetail must not send it through QtyTexts.
DetailFields Read(const NXP_TFX_QUERYHISORDERDETAIL_RECORD& r) {
  DetailFields f;
  f.nTradeType = r.nTradeType, f.nSide = r.nSide, f.nQty = r.nQty, f.nAccepted = r.nAccepted;
  f.nStatus = r.nStatus, f.nDate = r.nDate, f.nTime = r.nTime, f.nReduceQty = r.nReduceQty;
  f.nRemainQty = r.nRemainQty, f.dPrice = r.dPrice, f.nMatchQty = r.nMatchQty;
  f.dPrice2 = r.dPrice2, f.nSide2 = r.nSide2, f.cSource = r.cSource;
  f.symbol = DetailRecText(r.szSymbol), f.symbolText = DetailRecText(r.szSymbolText);
  f.symbol2 = DetailRecText(r.szSymbol2), f.symbolText2 = DetailRecText(r.szSymbolText2);
  f.message = DetailRecText(r.szMessage), f.sourceName = DetailRecText(r.szSourceName);
  return f;
}

// The only reader that sets nQty2: in a match each leg has its own quantity.
template <class R>
DetailFields ReadFutMatch(const R& r) {
  DetailFields f;
  f.nTradeType = r.nTradeType, f.nSide = r.nSide, f.dPrice = r.dPrice, f.nQty = r.nQty;
  f.nSide2 = r.nSide2, f.dPrice2 = r.dPrice2, f.nQty2 = r.nQty2;
  f.nDate = r.nDate, f.nTime = r.nTime, f.cSource = r.cSource;
  f.symbol = DetailRecText(r.szSymbol), f.symbolText = DetailRecText(r.szSymbolText);
  f.symbol2 = DetailRecText(r.szSymbol2), f.symbolText2 = DetailRecText(r.szSymbolText2);
  f.sourceName = DetailRecText(r.szSourceName);
  return f;
}

// ---- Cells ----

void AddEmpty(CStockTradeRec* row, int n = 1) {
  // Blank cells hold their columns, so that cells added later still land under the right heading.
  for (int i = 0; i < n; ++i) row->AddItem(new CXTPReportRecordItem());
}

void AddText(CStockTradeRec* row, const std::string& text) {
  row->AddItem(new CXTPReportRecordItemText(text));
}

// The side code as its text, coloured by side for the active service.
void AddSide(CStockTradeRec* row, int nSide) {
  auto* item = new CReportRecordItemNumber(nSide, -1, std::string(), std::string());
  // The item keeps the side code as its value and shows the text only as its caption.
  item->SetCaption(COrderUtil::FormatBSString(nSide));
  row->AddItem(item);
  // Colours depend on the active service, so without a deal manager the cell keeps its default
  // colour.
  if (CDealMgr* deal = DealMgr()) SetItemSideColor(item, deal->GetActServiceTSID(), nSide);
}

void AddStockSymbol(CStockTradeRec* row, const std::string& symbol, int nDealKind) {
  std::string id, name;
  // Splits the record's symbol into id and name; the cell gets the formatted text for display and
  // the bare id beside it.
  COrderUtil::ConvertSymbol(symbol, nDealKind, id, name);
  row->AddItem(new CReportRecordItemProdID(COrderUtil::FormatSymbolString(id, name, 1), id));
}

// A futures symbol's display text when the model knows its name, else the record's text.
void AddFutSymbol(CStockTradeRec* row, const std::string& symbol, const std::string& text,
                  int nDealKind) {
  std::string id, name;
  COrderUtil::ConvertSymbol(symbol, nDealKind, id, name);
  // An empty name after the conversion means the symbol was not resolved, and then the text sent
  // with the record is the better one to show.
  const std::string shown = name.empty() ? text : COrderUtil::FormatSymbolString(id, name, 0);
  row->AddItem(new CReportRecordItemProdID(shown, std::string()));
}

// A quantity cell of a text: its leading number the value, the text the caption.
void AddQtyText(CStockTradeRec* row, const std::string& text) {
  row->AddItem(new CReportRecordItemNumber(text, -1, std::string(), std::string()));
}

void AddNumber(CStockTradeRec* row, double dValue) {
  row->AddItem(new CReportRecordItemNumber(dValue, -1, std::string(), std::string()));
}

// A number of value 0 shown as "--".
void AddMissingNumber(CStockTradeRec* row) {
  auto* item = new CReportRecordItemNumber(0.0, -1, std::string(), std::string());
  item->SetCaption("--");
  row->AddItem(item);
}

// A plain number, or "--" for 0.
void AddNumberOrMissing(CStockTradeRec* row, int nValue) {
  // For counts where 0 means that nothing happened, as the matched and reduced quantities of
  // history rows.
  if (nValue != 0)
    AddNumber(row, nValue);
  else
    AddMissingNumber(row);
}

void AddTime(CStockTradeRec* row, int nDate, int nTime) {
  const std::time_t t = COrderUtil::ConvertTime(nDate, nTime);
  // A date and time that convert to 0 still add a cell, an empty text, or the source and status
  // would move one column to the left.
  if (t == 0) {
    AddText(row, std::string());
    return;
  }
  auto* item = new CXTPReportRecordItemDateTime(CTime(static_cast<int64_t>(t)));
  item->SetFormatString("%Y/%m/%d %H:%M:%S");
  row->AddItem(item);
}

void AddSource(CStockTradeRec* row, char cSource, const std::string& fallback, int nList) {
  std::string name;
  CDealMgr* deal = DealMgr();
  CTradeSvcSetting* setting = deal ? GetTradeSvcSetting(deal->GetActServiceTSID()) : nullptr;
  // Needs the service's settings and a non-zero code; a code of 0 would otherwise be looked up as
  // a string holding a NUL character.
  if (setting && cSource) setting->GetSourceName(nList, std::string(1, cSource), name);
  // An empty name, whether from a failed lookup or none at all, leaves the name carried by the
  // record.
  AddText(row, name.empty() ? fallback : name);
}

void AddStatus(CStockTradeRec* row, const DetailFields& f, BOOL bFromOrder) {
  // A refused step shows its message, and so does a row made from the order; otherwise the status
  // number picks the text. The condition covers both tests before the choice is made.
  AddText(row, f.nAccepted == 0 || bFromOrder ? f.message : GetDetailStatusText(f.nStatus));
}

void AddRemaining(CStockTradeRec* row, int nAccepted, const std::string& text) {
  // A refused order has nothing left open, so any computed remaining quantity is hidden behind
  // "--".
  if (nAccepted == 0)
    AddMissingNumber(row);
  else
    AddQtyText(row, text);
}

// A stock price: "%.2f", "--" when missing.
void AddStockPrice(CStockTradeRec* row, double dPrice, const std::string& missing) {
  // A given missing text wins even over a real price: 12.5 with "--" shows "--". A price of 0
  // without such a text shows "--" as well.
  if (dPrice == 0 || !missing.empty()) {
    AddText(row, missing.empty() ? std::string("--") : missing);
    return;
  }
  row->AddItem(new CXTPReportRecordItemNumber(dPrice, "%.2f"));
}

// nTradeType: the record's for stock rows; futures rows pass NXP_TT_NORMAL, since the odd-lot
// rule of a negative reduction is the stock rows' own.
DetailQtyTexts QtyTexts(const DetailFields& f, int nMatchQty, int nUnit, const std::string& unit,
                        int nTradeType) {
  // The texts begin with the default resource text, and FormatDetailQuantities then works on them
  // in place. Entry 0 goes to the quantity column and entry 3 to the remaining one.
  DetailQtyTexts texts(CStrUtil::LoadResourceString(kDefaultQtyText));
  FormatDetailQuantities(f.nStatus, f.nQty, f.nQty9, nMatchQty, f.nReduceQty, nUnit, nTradeType,
                         unit, texts);
  return texts;
}

// The ten cells of a stock order-detail row; bHistory: the history kind's price rule.
void BuildStockDetail(CStockTradeRec* row, const DetailFields& f, BOOL bFromOrder, bool bHistory) {
  // The deal kind comes first, since the volume unit and unit text both depend on it; false
  // selects the stock reading of the trade type.
  const int deal = GetDetailDealKind(f.nTradeType, false);
  const int unit = GetDetailVolUnit(deal, f.nTradeType, f.symbol);
  const std::string unitText = GetDetailUnitText(deal, f.nTradeType);
  const DetailQtyTexts texts = QtyTexts(f, f.nMatchQty, unit, unitText, f.nTradeType);
  AddSide(row, f.nSide);
  AddStockSymbol(row, f.symbol, deal);
  AddQtyText(row, texts.texts[0]);
  std::string missing;
  // Today's rows hide the price for status 1 and 9, the two values DRVSummaryStatus gives to an
  // order that is no longer new, even if the record has one.
  if (!bHistory && (f.nStatus == 1 || f.nStatus == 9)) missing = "--";
  // History shows the price it has; only a fixed-price trade with price 0 gets the special text,
  // and other zeros become "--".
  if (bHistory && f.dPrice == 0 && f.nTradeType == NXP_TT_FIXED)
    missing = CStrUtil::LoadResourceString(kFixedPriceText);
  AddStockPrice(row, f.dPrice, missing);
  // Entry 2 goes before entry 1 here, while futures rows add 1 before 2; the two dialogs' columns
  // differ, so the order must not be made the same.
  AddQtyText(row, texts.texts[2]);
  AddQtyText(row, texts.texts[1]);
  AddRemaining(row, f.nAccepted, texts.texts[3]);
  // The last change is shown only when both its date and its time are set; otherwise the step's
  // own time is used.
  if (f.nUpdateDate != 0 && f.nUpdateTime != 0)
    AddTime(row, f.nUpdateDate, f.nUpdateTime);
  else
    AddTime(row, f.nDate, f.nTime);
  AddSource(row, f.cSource, f.sourceName, kStockSourceList);
  AddStatus(row, f, bFromOrder);
  // Kept on the row for later readers, apart from the cells.
  row->SetAccepted(f.nAccepted);
}

// The six cells of a stock match row.
void BuildStockMatch(CStockTradeRec* row, const DetailFields& f) {
  const int deal = GetDetailDealKind(f.nTradeType, false);
  const int unit = GetDetailVolUnit(deal, f.nTradeType, f.symbol);
  AddSide(row, f.nSide);
  AddStockSymbol(row, f.symbol, deal);
  AddStockPrice(row, f.dPrice, std::string());
  // Converts to whole units by integer division: 3000 with a unit of 1000 shows 3 and the unit
  // text. The unit must not be 0. Zero or negative quantities show "--".
  if (f.nQty > 0)
    row->AddItem(new CReportRecordItemNumber(f.nQty / unit, -1,
                                             GetDetailUnitText(deal, f.nTradeType), std::string()));
  else
    AddText(row, "--");
  AddTime(row, f.nDate, f.nTime);
  AddSource(row, f.cSource, f.sourceName, kStockSourceList);
  // A match record carries no accepted flag, and a match implies that the order was taken.
  row->SetAccepted(1);
}

// The order-detail rows' price: a report number, "--" for 0.
void AddFutDetailPrice(CStockTradeRec* row, double dPrice) {
  // 0 stands for no price here, unlike in AddFutMatchPrice, where it prints as "0.0000".
  if (dPrice == 0) {
    AddText(row, "--");
    return;
  }
  row->AddItem(new CReportRecordItemNumber(dPrice, "%.4f", -1, std::string(), std::string()));
}

// The match rows' price: a plain number, also for 0.
void AddFutMatchPrice(CStockTradeRec* row, double dPrice) {
  row->AddItem(new CXTPReportRecordItemNumber(dPrice, "%.4f"));
}

// The eleven cells of a futures order-detail row (or of its second leg with bLeg2).
void BuildFutDetail(CStockTradeRec* row, const DetailFields& f, BOOL bFromOrder, bool bHistory,
                    bool bLeg2) {
  // True selects the futures reading of the trade type; the result is needed to resolve the symbol
  // of either leg.
  const int deal = GetDetailDealKind(f.nTradeType, true);
  if (bLeg2) {
    // The leg row leaves the first cell blank where the main row has the number 0; both count as
    // one column.
    AddEmpty(row);
    AddSide(row, f.nSide2);
    AddFutSymbol(row, f.symbol2, f.symbolText2, deal);
  } else {
    AddNumber(row, 0);
    AddSide(row, f.nSide);
    AddFutSymbol(row, f.symbol, f.symbolText, deal);
  }
  // History shows the record's numbers as they are. Both legs share quantity, matched, reduced and
  // remaining there; only the price differs by leg.
  if (bHistory) {
    AddNumber(row, f.nQty);
    AddFutDetailPrice(row, bLeg2 ? f.dPrice2 : f.dPrice);
    AddNumberOrMissing(row, f.nMatchQty);
    AddNumberOrMissing(row, f.nReduceQty);
    if (f.nAccepted == 0)
      AddMissingNumber(row);
    else
      AddNumber(row, f.nRemainQty);
  } else {
    // Futures are counted in single lots, hence unit 1 and no unit text. Each leg passes its own
    // matched quantity, so the remaining text can differ between legs.
    const DetailQtyTexts texts =
        QtyTexts(f, bLeg2 ? f.nMatchQty2 : f.nMatchQty, 1, std::string(), NXP_TT_NORMAL);
    AddQtyText(row, texts.texts[0]);
    AddFutDetailPrice(row, bLeg2 ? f.dPrice2 : f.dPrice);
    AddQtyText(row, texts.texts[1]);
    AddQtyText(row, texts.texts[2]);
    AddRemaining(row, f.nAccepted, texts.texts[3]);
  }
  // Time, source and status belong to the whole order and stay blank on the leg: 3 cells above, 5
  // quantity and price cells and these 3 make 11.
  if (bLeg2) {
    AddEmpty(row, 3);
    return;
  }
  AddTime(row, f.nDate, f.nTime);
  AddSource(row, f.cSource, f.sourceName, kFutOptSourceList);
  AddStatus(row, f, bFromOrder);
}

// The seven cells of a futures match row (or of its second leg with bLeg2).
void BuildFutMatch(CStockTradeRec* row, const DetailFields& f, bool bHistory, bool bLeg2) {
  const int deal = GetDetailDealKind(f.nTradeType, true);
  if (bLeg2) {
    AddEmpty(row);
    AddSide(row, f.nSide2);
    AddFutSymbol(row, f.symbol2, f.symbolText2, deal);
  } else {
    AddNumber(row, 0);
    AddSide(row, f.nSide);
    AddFutSymbol(row, f.symbol, f.symbolText, deal);
  }
  AddFutMatchPrice(row, bLeg2 ? f.dPrice2 : f.dPrice);
  // Price and quantity are both taken from the leg being built; mixing them would show one leg's
  // fill at the other's price.
  const int qty = bLeg2 ? f.nQty2 : f.nQty;
  if (bHistory)
    row->AddItem(new CXTPReportRecordItemNumber(qty));
  else
    AddNumber(row, qty);
  // Two blanks for time and source complete the seven cells.
  if (bLeg2) {
    AddEmpty(row, 2);
    return;
  }
  AddTime(row, f.nDate, f.nTime);
  AddSource(row, f.cSource, f.sourceName, kFutOptSourceList);
}

// Row is the parent's own class, so a leg row has the same run-time type as the row it hangs
// under.
template <class Row>
bool AddLegChild(Row* parent, const DetailFields& f, bool bMatch, bool bHistory) {
  // Single-leg trades end here with false, so callers may try this for any record.
  if (!IsDetailSpreadType(f.nTradeType)) return false;
  CXTPReportRecords* childs = parent->GetChilds();
  if (!childs) return false;
  // The empty constructor matters: the one taking a record would add a leg row of its own, and
  // that one another, without end.
  auto* leg = new Row();
  if (bMatch)
    BuildFutMatch(leg, f, bHistory, true);
  else
    BuildFutDetail(leg, f, FALSE, bHistory, true);
  childs->Add(leg);
  return true;
}

}  // namespace

// A null record leaves the row without cells and without an accepted flag set; the other
// constructors below treat null the same way.
CDRVStockDetailRec::CDRVStockDetailRec(const NXP_QUERYORDERDETAIL_RECORD* pRecord,
                                       BOOL bFromOrder) {
  if (pRecord) BuildStockDetail(this, Read(*pRecord), bFromOrder, false);
}

// Same builder as today's detail; the last argument switches to the history price rule.
CDRVStockHisOrderDetailRec::CDRVStockHisOrderDetailRec(
    const NXP_QUERYHISORDERDETAIL_RECORD* pRecord, BOOL bFromOrder) {
  if (pRecord) BuildStockDetail(this, Read(*pRecord), bFromOrder, true);
}

CDRVStockMMatchDetailRec::CDRVStockMMatchDetailRec(const NXP_QUERYMATCHDETAIL_RECORD* pRecord) {
  if (pRecord) BuildStockMatch(this, ReadStockMatch(*pRecord));
}

CDRVStockHisMatchDetailRec::CDRVStockHisMatchDetailRec(const NXP_HISMATCH2_RECORD* pRecord) {
  if (pRecord) BuildStockMatch(this, ReadStockMatch(*pRecord));
}

CDRVTFXQueryDetailRec::CDRVTFXQueryDetailRec(const NXP_TFX_QUERYORDERDETAIL_RECORD* pRecord,
                                             BOOL bFromOrder) {
  if (!pRecord) return;
  const DetailFields f = Read(*pRecord);
  BuildFutDetail(this, f, bFromOrder, false, false);
  // Comes after the row's own cells; the record is read a second time there, which keeps AddLegRow
  // usable on its own.
  AddLegRow(pRecord);
  SetAccepted(f.nAccepted);
}

// Returns false for a null record or a trade that is no spread. The constructor has already called
// it, so another call on the same spread adds a second child.
bool CDRVTFXQueryDetailRec::AddLegRow(const NXP_TFX_QUERYORDERDETAIL_RECORD* pRecord) {
  return pRecord && AddLegChild(this, Read(*pRecord), false, false);
}

CDRVTFXHisQueryDetailRec::CDRVTFXHisQueryDetailRec(
    const NXP_TFX_QUERYHISORDERDETAIL_RECORD* pRecord, BOOL bFromOrder) {
  if (!pRecord) return;
  const DetailFields f = Read(*pRecord);
  BuildFutDetail(this, f, bFromOrder, true, false);
  AddLegRow(pRecord);
  // Set on the parent row from the record; BuildFutDetail itself does not touch the flag, unlike
  // the stock builder.
  SetAccepted(f.nAccepted);
}

bool CDRVTFXHisQueryDetailRec::AddLegRow(const NXP_TFX_QUERYHISORDERDETAIL_RECORD* pRecord) {
  return pRecord && AddLegChild(this, Read(*pRecord), false, true);
}

// Match rows have no bFromOrder, as they have no status cell to choose a text for.
CDRVTFXMatchDetailRec::CDRVTFXMatchDetailRec(const NXP_TFX_QUERYMATCHDETAIL_RECORD* pRecord) {
  if (!pRecord) return;
  BuildFutMatch(this, ReadFutMatch(*pRecord), false, false);
  AddLegRow(pRecord);
  SetAccepted(1);
}

// The two flags mean match and not history; they must agree with the builder call in the
// constructor, or the child's cells would not fit the parent's columns.
bool CDRVTFXMatchDetailRec::AddLegRow(const NXP_TFX_QUERYMATCHDETAIL_RECORD* pRecord) {
  return pRecord && AddLegChild(this, ReadFutMatch(*pRecord), true, false);
}

CDRVTFXHisMatchDetailRec::CDRVTFXHisMatchDetailRec(const NXP_TFX_HISMATCH_RECORD* pRecord) {
  if (!pRecord) return;
  BuildFutMatch(this, ReadFutMatch(*pRecord), true, false);
  AddLegRow(pRecord);
  SetAccepted(1);
}

// As for today's matches, with the history flag set so that the leg's quantity uses the same kind
// of cell as its parent.
bool CDRVTFXHisMatchDetailRec::AddLegRow(const NXP_TFX_HISMATCH_RECORD* pRecord) {
  return pRecord && AddLegChild(this, ReadFutMatch(*pRecord), true, true);
}
