#pragma once
// The symbol key library's keys: the attribute view of a symbol (CStockAttr), the key with its
// quote fields and tick lists read from the quote engine (CStockKey), and the static key that
// looks a symbol's attributes up by its id in the library's program-wide table (CStaticKey).
//
// A key that is set up (Setup) holds the engine's symbol handle: UpdateQuote and UpdateTick copy
// the engine's quote and tick lists into the key, and OnMVSDataNotify keeps them current from the
// engine's data notices. A key that is not set up is a plain record its owner fills (SetField).
// Keys live on the UI thread. Rules chosen here are written down in README.md.

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qoStock/HistData.h"
#include "win/Types.h"

class CMVSymbol;

// Symbol type of emerging-stock symbols.
inline constexpr int SYMBOL_TYPE_EMERGING = 12;
// Symbol type of futures contracts.
inline constexpr int SYMBOL_TYPE_FUTURE = 2;
// Symbol type of option contracts.
inline constexpr int SYMBOL_TYPE_OPTION = 3;
// The kinds of an exchange that numbers its own futures (6) and options (9), by which the trading
// and value tables know derivatives: the engine's Taiwan futures and options are those kinds, not
// the price-scaled kinds 2 and 3 of those tables. Other types are their own kinds.
inline constexpr int SYMBOL_KIND_FUTURE = 6;
inline constexpr int SYMBOL_KIND_OPTION = 9;
constexpr int TableKindOfSymbolType(int symbolType) {
  return symbolType == SYMBOL_TYPE_FUTURE   ? SYMBOL_KIND_FUTURE
         : symbolType == SYMBOL_TYPE_OPTION ? SYMBOL_KIND_OPTION
                                            : symbolType;
}

// Size of the quote attribute a key hands out (GetQuoteAttrAndLength).
inline constexpr int STOCK_QUOTE_ATTR_SIZE = 104;

class CStockAttr {
 public:
  CStockAttr() = default;
  CStockAttr(std::string id, int symbolType, int subType)
      : m_strID(std::move(id)), m_nSymbolType(symbolType), m_nSubType(subType) {}
  CStockAttr(const CStockAttr&) = default;
  // Copies every attribute; a key learns that its names may have changed.
  CStockAttr& operator=(const CStockAttr& other);
  virtual ~CStockAttr() = default;

  // form 0 raw, 1 display: the same text here.
  void GetID(std::string& out, int form = 0) const {
    (void)form;
    out = m_strID;
  }
  // The id whose data the key reads: the symbol's own id, or the contract a continuous-month id
  // ("FITX*1.TF") stands for now.
  void GetReadID(std::string& out, int form = 0) const {
    (void)form;
    out = m_strReadID.empty() ? m_strID : m_strReadID;
  }
  // True when the text names this symbol (its id or read id, letter case ignored).
  bool IsMyID(const std::string& id) const;
  void GetName(std::string& out) const { out = m_strName; }
  void GetSpotID(std::string& out) const { out = m_strSpotID; }
  void GetCurrency(std::string& out) const { out = m_strCurrency; }
  int GetSymbolType() const { return m_nSymbolType; }
  int GetSubType() const { return m_nSubType; }
  int GetExchID() const { return m_nExchID; }
  int GetSubExchange() const { return m_nSubExchange; }
  int GetDecimalPt() const { return m_nDecimals; }
  int GetSpreadRule() const { return m_nSpreadRule; }
  // A text about the symbol kept with its attributes: 1 the id, 2 the name, 186 the trading
  // unit (shares per lot, set with SetLotSize); empty for anything else or when unknown.
  std::string GetStockInfoString(int field) const;
  int GetLotSize() const { return m_nLotSize; }
  // Average volume of an order: volume / count; -2147483648.0 without orders.
  double CalcVolumeAverage(int32_t volume, int32_t count) const {
    return count > 0 && volume != FIELD_NO_VALUE ? double(volume) / count : -2147483648.0;
  }

  void SetID(const std::string& id) {
    m_strID = id;
    OnIDChanged();
  }
  void SetReadID(const std::string& id) {
    m_strReadID = id;
    OnIDChanged();
  }
  void SetName(const std::string& name) { m_strName = name; }
  void SetSpotID(const std::string& id) { m_strSpotID = id; }
  void SetCurrency(const std::string& text) { m_strCurrency = text; }
  void SetSymbolType(int symbolType) { m_nSymbolType = symbolType; }
  void SetSubType(int subType) { m_nSubType = subType; }
  void SetExchID(int exch) { m_nExchID = exch; }
  void SetSubExchange(int sub) { m_nSubExchange = sub; }
  void SetDecimalPt(int decimals) { m_nDecimals = decimals; }
  void SetSpreadRule(int rule) { m_nSpreadRule = rule; }
  void SetLotSize(int lot) { m_nLotSize = lot; }

  // Display text of an integer price: price / 10^decimals with the symbol's decimals; "--" for
  // a missing value. The result is the price.
  int32_t GetPriceString(int32_t price, std::string& out, int flag = 0) const;
  // The change price - reference as a price text of the symbol's decimals, a minus sign before
  // a fall and no sign before a rise (callers that show one add it); "--" when either price is
  // missing. The result is the signed change, FIELD_NO_VALUE when missing. flag is accepted for
  // the callers' forms and shows the same text.
  int32_t GetPriceChangeString(int32_t price, int32_t reference, std::string& out,
                               int flag = 0) const;
  // The change against the reference in percent with two decimals, rounded half away from zero
  // (no percent sign); "--" when either
  // price is missing or the reference is 0. The result is the signed change price - reference,
  // FIELD_NO_VALUE when missing.
  int32_t GetPriceChangeRatioString(int32_t price, int32_t reference, std::string& out,
                                    int flag = 0) const;
  // Display text of a field value by the field's kind (prices by the decimals, times as
  // HH:MM:SS, change ratio in percent, the rest as whole numbers); "--" when missing.
  void FormatField(int field, int32_t value, std::string& out) const;

  // The tick size at a price under the symbol's spread rule (program-wide table, SetSpreadInfo);
  // 1 when the table has no rule for the symbol.
  int32_t FindSpread(int32_t price, const void* reserved = nullptr) const;
  // The next price above / below on the tick grid.
  int32_t FindUpperPrice(int32_t price) const;
  int32_t FindLowerPrice(int32_t price) const;
  int32_t FindUpperPrice1(int32_t price) const { return FindUpperPrice(price); }
  int32_t FindLowerPrice1(int32_t price) const { return FindLowerPrice(price); }
  // The same for prices that may be 0 or negative (a spread of two legs): below 0 the grid is
  // the mirror of the one above.
  int32_t FindUpperPrice2(int32_t price) const;
  int32_t FindLowerPrice2(int32_t price) const;
  // The price itself when it lies on the grid, else the grid price above it.
  int32_t CheckUpperPrice(int32_t price) const;

  // The 104-byte quote attribute (the engine's field request of the key's quote) into out;
  // the length of the quote data it describes.
  int GetQuoteAttrAndLength(void* out) const;

  // The printf format (one double) that shows a value of the field for an emerging-stock
  // symbol: their volumes are lots that may hold odd shares, so three decimals unless the value
  // is whole. Empty for other symbols and for fields without a rule.
  std::string GetEMGStockFormat(int field, double value) const {
    if (m_nSymbolType != SYMBOL_TYPE_EMERGING) return {};
    if (IsEMGVolumeField(field)) {
      const double thousandths = std::trunc(value * 1000.0);
      return std::fmod(thousandths, 1000.0) != 0.0 ? "%.3f" : "%.0f";
    }
    if (field == 180 || field == 181) return "%.2f";
    return {};
  }
  // The unit caption of an emerging-stock symbol's volumes; empty for other symbols.
  std::string GetEMGStockTitleUnit() const {
    return m_nSymbolType == SYMBOL_TYPE_EMERGING ? "千股" : std::string();
  }

  // Program-wide spread rules, read from the engine (MVGetSpreadRule); FALSE when the engine
  // gives none.
  static BOOL SetSpreadInfo();
  static void FreeSpreadInfo();
  // Start of the library's diagnostics: a log line with the library's state.
  static void DebugStart();

 protected:
  // The id or the read id may have changed (a key files itself again under its names).
  virtual void OnIDChanged() {}

 private:
  static bool IsEMGVolumeField(int field) {
    return field == 13 || (field >= 22 && field <= 26) || (field >= 32 && field <= 36) ||
           field == 51 || field == 52 || field == 72 || field == 74 || field == 101 ||
           field == 102 || field == 106 || field == 107 || field == 163;
  }

  std::string m_strID;
  std::string m_strReadID;
  std::string m_strName;
  std::string m_strSpotID;
  std::string m_strCurrency;
  int m_nSymbolType = 0;
  int m_nSubType = 0;
  int m_nExchID = 0;
  int m_nSubExchange = 0;
  int m_nDecimals = 2;
  int m_nSpreadRule = 0;
  int m_nLotSize = 0;
};

// One entry of a program-wide table read with CStockKey::GetInfoArray: a record's text fields.
using StockInfoRecord = std::vector<std::string>;
using StockInfoArray = std::vector<StockInfoRecord>;

// Option and warrant figures (GetWarrantFieldString, GetOptFieldString).
inline constexpr int FIGURE_UNDERLYING_PRICE = 141;  // of a key itself: its own price
inline constexpr int FIGURE_STRIKE = 142;
inline constexpr int FIGURE_MONEYNESS = 143;  // percent in the money (negative: out of it)

// Extended attribute groups whose "V4" is the side of an option or warrant ("C" or "P").
inline constexpr int EXT_ATTR_OPTION = 3;
inline constexpr int EXT_ATTR_DERIVED = 101;

// An exchange of the program-wide exchange table.
struct StockExchInfo {
  int nID = 0;
  std::string strName;
  // 0: the table knows the exchange but it is not listed for the user to choose. Every
  // exchange of the engine's table is listed.
  int nListed = 1;
};

class CStockKey : public CStockAttr {
 public:
  static constexpr int kKeyKindRanking = 1;

  CStockKey();
  CStockKey(std::string id, int symbolType, int subType);
  ~CStockKey() override;
  CStockKey(const CStockKey&) = delete;
  CStockKey& operator=(const CStockKey&) = delete;

  // Binds the key to the engine's symbol: attributes from the base record (the engine's when
  // null), the symbol handle for reading. kind 0 a symbol, kKeyKindRanking a ranking symbol
  // (its tick list TICK_RANKING names the ranked symbols); appID and the rest are accepted as
  // given. Non-zero when the engine knows the symbol.
  BOOL Setup(const std::string& id, int kind = 0, const void* baseRecord = nullptr,
             const std::string& appID = std::string(), int flag = 1, bool reserved = false);
  // A page key: bound to the symbol the page code names ("0700.HK"), whose fixed pages it reads;
  // non-zero when the engine knows it.
  BOOL SetupFixPage(const std::string& page, const std::string& appID = std::string());
  // Subscribes a fixed page of the symbol (its change notices); FALSE without a symbol.
  BOOL AddFixPage(int page, int value = 1);
  void RemoveFixPage(int page, int value = 1);
  // Up to length bytes of the page from offset into out; their number (0 when none came).
  int ReadFixPageField(int page, int offset, int length, std::string& out) const;
  // Whether the last fixed-page notice the key took (OnMVSDataNotify) was one of that page.
  BOOL IsFixPageUpdated(int page) const { return m_nUpdatedFixPage == page ? TRUE : FALSE; }
  BOOL IsSetup() const { return m_pSymbol != nullptr; }
  // Makes this key a copy of source as it stands now (attributes, quote fields, tick lists,
  // sessions, dates) that a worker thread may read while the source goes on taking data. The
  // copy is a plain record that no notice reaches; it leaves the UI thread's list of live keys
  // for good, so it may also be destroyed on another thread. Called on the UI thread; FALSE for
  // a null source or the key itself.
  BOOL fnDupCopy(const CStockKey* source);
  // Gives the engine's handle and subscriptions back; the key keeps its data as a record.
  void ReleaseEngine() { Detach(); }
  // Reads through an engine handle the key then owns (given back through MVReleaseSymbol);
  // Setup does this with the handle of its symbol and then reads the attributes.
  void Attach(CMVSymbol* symbol);

  // Subscribes the symbol's quote (once) and copies the engine's quote fields into the key.
  // Right after the key read them for a trade notice it took (nothing else touched its quote,
  // and the hub's walk of that notice is still under way), the read stands and is not made
  // again: a window hands the notice to its keys and then asks them for the new quote.
  BOOL UpdateQuote();
  // The same for the quote fields beyond the base quote.
  BOOL UpdateOtherQuote();
  // Asks the key to keep the inner-value series of an option or warrant (its value by the spot
  // through the day) from the data set. The engine serves no such series here: the request is
  // kept, FALSE is returned and the first request is logged.
  BOOL SetUpInnerValueStockKey(int flag, const std::string& dataSet);
  int GetInnerValueFlag() const { return m_nInnerValueFlag; }
  const std::string& GetInnerValueDataSet() const { return m_strInnerValueDataSet; }
  // Asks for a tick list and copies the records the engine holds that the key has not got yet.
  BOOL UpdateTick(int tickID, int start = 0, int flag = 0);
  // Snapshot lists: read afresh from the start.
  BOOL UpdateNotsequenceTick(int tickID);
  // The list a symbol reads for a tick list: a Hong Kong symbol (exchange 7) reads its broker
  // queue (TICK_HK_BROKER_QUEUE) for the dealer quotes (TICK_DEALER_QUOTES); every other id stays.
  int ModifyHKTickID(int tickID) const;
  // Stops following a tick list and drops its records.
  void RemoveTickID(int tickID);

  BOOL IsQuoteValid() const { return m_bQuoteValid; }
  // True once a quote change arrived since the last UpdateQuote.
  BOOL IsQuoteUpdated() const { return m_bQuoteUpdated; }
  // True when the engine announced records of the list that the key has not read.
  BOOL IsTickUpdated(int tickID) const;
  BOOL IsDefaultTickUpdated() const { return IsTickUpdated(TICK_TRADES); }

  // flags 1: drops the key's quote fields and tick records (and the engine's buffers); the
  // subscriptions stay.
  void ClearBuffer(int flags);
  // flags 1: the engine refreshes its buffers; the key reads its quote and lists again.
  void UpdateData(int flags);
  void ClearMinTickCache() {}

  // The field's 32-bit value; FIELD_NO_VALUE when the key has none.
  int32_t GetField(int field) const {
    auto it = m_fields.find(field);
    return it == m_fields.end() ? FIELD_NO_VALUE : it->second;
  }
  void SetField(int field, int32_t value) {
    m_nFreshWalk = 0;
    m_fields[field] = value;
  }
  // The value and its display text ("--" when missing).
  int32_t GetFieldString(int field, std::string& out, int variant = 0) const;
  // The number GetFieldString's text reads as, made from the value without the text (a sorted
  // list reads every changed row's key): false for the fields whose text is not a number of
  // the value alone (texts, times, state letters). A missing value (the text "--") gives
  // FIELD_NO_VALUE.
  bool GetFieldNumber(int field, double& number) const;
  // The value as a double (-2147483648.0 when missing) and its text.
  double GetDoubleFieldString(int field, std::string& out) const;

  // Takes a whole quote read for the key: data holds the fields the 104-byte quote attribute
  // names (the base quote first, then each field's bytes), length bytes of it. The key's quote
  // becomes valid. FALSE for a malformed attribute or too short data (nothing changes then).
  BOOL SetQuoteData(const void* data, const void* quoteAttr, int length, bool notify = false);

  // Extended attributes: the engine's text of attribute group `group` for the key's symbol is
  // read once (MVGetExtendAttr) and kept until the day changes; name is "V1", "V2", ... TRUE
  // with the value; FALSE and an empty text when the symbol has no such value. "V4" of the
  // groups EXT_ATTR_OPTION and EXT_ATTR_DERIVED falls back to the key's call or put side.
  BOOL GetExtAttrField(int group, const std::string& name, std::string& out) const;
  // The value as a whole number (GetExtAttrField); FALSE, out untouched, when the symbol has no
  // such value or it is not a number.
  BOOL GetExtAttrIntField(int group, const std::string& name, int& out) const;
  // A plain key's attribute text of a group, as the engine would give it.
  void SetExtAttrText(int group, std::string text) { m_extAttrs[group] = std::move(text); }
  // An attribute text holds "name=value" pairs separated by ";" (values may hold commas).
  // TRUE with the value of the pair called name (letter case ignored); else FALSE, out empty.
  static BOOL ParseExtAttr(const std::string& text, const std::string& name, std::string& out);
  // The attribute text of group for a symbol straight from the engine; FALSE when the engine
  // refuses.
  static BOOL ReadExtAttrText(const std::string& id, int group, std::string& out);

  // The key of the symbol this one is derived from (its underlying), made, set up and
  // subscribed on first use and owned by this key; null when there is none or it cannot be set
  // up (a key that is not set up has no related key).
  CStockKey* GetRelatedStockKey() const;
  // Whether the stock value (GetStockValue) is shown as a volume: it is a price for every
  // symbol kind the engine serves, so never.
  BOOL IsShowStockValueFieldAsVol() const { return FALSE; }

  // Warrant and option figures (FIGURE_*), computed from the key's strike, its call or put side
  // and the underlying's price: price when above 0, else the FIGURE_UNDERLYING_PRICE of
  // underlying (null: the key's related key). The figure and its text; -2147483648.0 and "--"
  // when the key cannot give it. GetOptFieldString gives an option's own figures from the
  // library's option calculation (OptionCalc.h): 137 to 140 and 144 volatilities in percent
  // (implied by the bid, the ask, the last price, the middle of bid and ask; 140 the
  // underlying's historical volatility), 142 its gamma as the change of delta in percent for a
  // move of 1 % of the underlying, 143 its theoretical price, 147 theta a day, 148 vega a
  // volatility point (these four at the historical volatility); its other figures are the
  // warrant figures.
  double GetWarrantFieldString(int field, const CStockKey* underlying, double price,
                               std::string& out, int flag = 0) const;
  double GetOptFieldString(int field, const CStockKey* underlying, double price, std::string& out,
                           int flag = 0) const;
  // True with the last price (the reference price before the first trade) when present.
  bool GetStockValue(double& out) const;

  // Records the key holds of a tick list (the newest at count - 1).
  int GetTickCurrentIndex(int tickID) const;
  // A field of a record; FIELD_NO_VALUE for a missing list, index or field.
  int32_t GetTickField(int tickID, int index, int field) const;
  int32_t GetTickFieldString(int tickID, int index, int field, std::string& out,
                             int flag = 0) const;

  // Indicator reads of the intraday chart. Tick records hold 32-bit values: a field as a double,
  // -2147483648.0 when missing.
  double GetDoubleTickField(int tickID, int index, int field) const {
    const int32_t v = GetTickField(tickID, index, field);
    return v == FIELD_NO_VALUE ? -2147483648.0 : double(v);
  }
  // The engine serves no fund-flow totals and no inner-value series here: missing values, no
  // records.
  int32_t GetFundFlowTickField(int /*index*/) const { return FIELD_NO_VALUE; }
  int GetInnerValueCurrentIndex() const { return 0; }
  int32_t GetInnerValueTickField(int /*index*/, int /*field*/) const { return FIELD_NO_VALUE; }
  double GetInnerValueByPreClose() const { return -2147483648.0; }
  // Value texts of the intraday chart's indicators (StockKeyValueTexts.cpp): each returns the
  // number its text shows, in the value's units ("--" and -2147483648.0 for a missing value).
  double GetBaseDifString(int32_t value, std::string& out) const;
  double GetInnerValueString(int32_t value, std::string& out) const;
  double GetTheoryPriceString(int32_t value, std::string& out, int flag = 0) const;
  double GetOPTVolatilityString(double value, std::string& out, BOOL bSensitivity,
                                int flag = 0) const;
  // The inner-value step at a price: the symbol's price step there.
  int32_t FindInnerValueSpread(int32_t price) const { return FindSpread(price); }
  // Records first .. first + count - 1 of a list again; the key copies whole lists, so it reads
  // the list afresh.
  BOOL UpdatePageupTickData(int tickID, int first, int count);
  // A related key whose tick lists stand in for this one's (borrowed; null when none).
  CStockKey* GetLinkedStockKey() const { return m_pLinkedKey; }
  void SetLinkedStockKey(CStockKey* key) { m_pLinkedKey = key; }

  // Trading session n (0..3) as HHMMhhmm; 0 when the symbol has no such session.
  int GetTradeTime(int n) const;
  // Odd-lot trading session n (0..3), same form; 0 when the symbol has no such session.
  int GetOddTradeTime(int n) const;

  // ---- One past day's store (StockKeyHistDaily.cpp) ----
  // A request for one past day (yyyymmdd) of a frequency kind (1: the day's trades, served as
  // its one-minute records): the day's records are read from the key's minute and daily history
  // at once and become readable after UpdateHistDailyData. FALSE for a day of 0 or less or an
  // unknown kind. Lists 1 (trades) and 50 (minutes) of the day hold the same records; their
  // fields are the time (47, seconds of the day), the close (48, 514), the minute's volume (51,
  // 515), the day's running volume (52) and open, high and low (7, 8, 9).
  // Virtual: a store may answer a request later, with notice 45 for the day.
  virtual BOOL AddHistDailyDataRequest(int freqKind, int date);
  BOOL UpdateHistDailyData();
  void ClearHistDailyData();
  int GetHistDailyDate() const { return m_histDaily.date; }
  int GetHistDailyTickCurrentIndex(int tickID) const;
  int32_t GetHistDailyTickField(int tickID, int index, int field) const;
  int32_t GetHistDailyTickFieldString(int tickID, int index, int field, std::string& out,
                                      int flag = 0) const;
  // Fields of the day: 6 reference (the day before's close), 7 to 9, 48 close, 52 volume,
  // 47 time of the last record, 77 average price, 78 change, 79 change ratio, 13 the day
  // before's volume; FIELD_NO_VALUE for any other and for a day without records.
  int32_t GetHistDailyField(int field) const;
  int32_t GetHistDailyFieldString(int field, std::string& out, int flag = 0) const;
  // Pairs of first and last record index of the day's trading stretches.
  int GetHistDailyTimeSection(std::vector<std::pair<int, int>>& out) const;

  // Takes a data notice of the engine (notice type, payload). Non-zero when the notice concerns
  // the key (its symbol, and for tick-list notices a list it follows); the key's data is then
  // current. Taking the same notice twice changes nothing more.
  int OnMVSDataNotify(int type, const void* record);

  // ---- History, minute bars and TA data (the chart model's copies) ----
  // History of a frequency code around a point (date and time; date -1 the newest record):
  // direction 1 the count records ending at the point, 0 the count records starting at it; the
  // point's own record only when inclusive (the newest always). Oldest first into out; the
  // number copied. A key that is set up reads the engine (and keeps the frequency subscribed
  // until RemoveHistDataType); a plain key answers what SetHistData gave.
  int GetNewHistData(int freq, int date, int time, int count, int flag,
                     std::vector<QOHistData>& out, int direction = 1, int inclusive = 0);
  int GetHistDataCount(int freq);
  // Date of the newest history record the data service acknowledged; 0 when none.
  int GetHistAckDate(int freq);
  // K records of a frequency around a point, as GetNewHistData (tickTime is not used by history).
  int GetNewKData(int freq, int date, int time, int tickTime, int count, int direction,
                  int inclusive, std::vector<QOHistData>& out);
  // Tick history of past days: the data service keeps none here (0 records).
  int GetNewTickData(int date, int time, int count, int flag, std::vector<QOHistTick>& out,
                     int a = 1, int b = 0);
  // Lot size of the history data of a frequency (shares per lot); 0 when unknown.
  int GetDBLotSize(int freq) const;
  // Last date of the symbol's data and its trading date; FIELD_NO_VALUE when unknown.
  int32_t GetEndDate() const { return m_nEndDate; }
  int32_t GetTradingDate() const;
  BOOL IsAdjustDataAvailable() const { return m_bAdjustData ? TRUE : FALSE; }
  BOOL RemoveHistDataType(int freq);
  // Trading segments: starts and ends (seconds of the day) and dates, at most capacity of
  // them; the number of segments.
  int GetSegDataParam(int* starts, int* ends, int* dates, int capacity) const;
  // The day's bars of a minute frequency code (2 to 7, 17 to 22) made from the one-minute list.
  BOOL UpdateMinTickData(int freq);
  int GetMinTickData(int freq, std::vector<QOMinTick>& out) const;
  // TA data subscriptions and records of the engine's symbol (a key that is not set up has
  // none): whether a type has a series for a frequency, and its values per record (kind 1-4);
  // GetNewTAData gives the newest `count` records on or before `date` (any for 0 or -1), oldest
  // first, as TAData records of the kind, and their number.
  BOOL IsTADataTypeSupported(int type, int freq, int* kind) const;
  BOOL AddTADataType(int type, int freq, const std::string& name, const void* reserved);
  BOOL RemoveTADataType(int type, int freq, const std::string& name);
  int GetNewTAData(int type, int freq, const std::string& name, int date, int count,
                   std::vector<unsigned char>& out, int* kind, int flag);
  // A plain key's TA records of a type, frequency and name (the engine's series do not depend
  // on the name): TAData records of `kind` values, oldest first, as GetNewTAData hands them out.
  void SetTAData(int type, int freq, const std::string& name, int kind,
                 std::vector<unsigned char> records);
  // Today's opening bid and ask totals (the TA extension's instant read of data type 13): the
  // engine's record of the day in progress, which its history does not hold yet; a plain key
  // answers what SetInstantOpenBidAsk gave. market2 asks for the second sub-market's figures,
  // which the engine serves as the first's. FALSE (rec untouched) when there are none.
  BOOL GetInstant_OpenBidAsk(TAData2* rec, BOOL market2);
  void SetInstantOpenBidAsk(const TAData2& rec, BOOL market2) {
    m_instantOpenBA[market2 ? 1 : 0] = rec;
    m_bInstantOpenBA[market2 ? 1 : 0] = true;
  }
  // Today's record of a TA data type with `values` values (1 to 4), for the instant reads of
  // CTAStockKey: the engine's record of the day in progress for a key that is set up, what
  // SetInstantTA gave for a plain key. FALSE (rec untouched) when there is none.
  BOOL GetInstantTA(int type, int values, TAData4* rec);
  void SetInstantTA(int type, const TAData4& rec) { m_instantTA[type] = rec; }
  // Database items of a type (DB_EX_RIGHTS: date, text and kind of each event) and data set
  // name (empty: the symbol's own): UpdateDBData reads them again from the engine (a key that is
  // not set up keeps what SetDBItems gave); an item is a list of strings.
  BOOL UpdateDBData(int type, const std::string& name);
  int GetDBItemCount(int type, const std::string& name) const;
  // FALSE for an item outside the list.
  BOOL GetDBItemStringArrayAt(int type, int k, const std::string& name,
                              std::vector<std::string>& out) const;
  void SetDBItems(int type, std::vector<std::vector<std::string>> items);
  // The block of a type as the engine gave it to the last UpdateDBData (a text block such as
  // the symbol attribute page's HTML); its length, 0 when the key holds none. ReleaseDBData
  // drops the type's block and items.
  int GetDBBlockData(int type, std::string& out, const std::string& name) const;
  void ReleaseDBData(int type, const std::string& name);
  // Drops what the key holds of the type under every name (month ranges, data sets).
  void RemoveDBDataType(int type);
  void SetDBBlock(int type, std::string block) { m_dbBlocks[type] = std::move(block); }
  // The date (yyyymmdd) a database kind's data carry; 0 when they carry none. A plain key
  // answers what SetDBDataDate gave.
  int GetDBDataDate(int type, const std::string& name) const;
  void SetDBDataDate(int type, int date) { m_dbDates[type] = date; }
  // Plain records: history, dates and tick lists an owner gives a key that is not set up.
  void SetHistData(int freq, std::vector<QOHistData> records, int ackDate = -1);
  void SetEndDate(int32_t date) { m_nEndDate = date; }
  void SetTradingDate(int32_t date) { m_nTradingDate = date; }
  // Trading sessions as HHMMhhmm, in trading order (at most four are read).
  void SetTradeTimes(std::vector<int> times) { m_tradeTimes = std::move(times); }
  void SetOddTradeTimes(std::vector<int> times) { m_oddTradeTimes = std::move(times); }
  void SetAdjustDataAvailable(bool b) { m_bAdjustData = b; }
  void SetDBLotSize(int lot) { m_nDBLotSize = lot; }
  void SetQuoteValid(bool b) { m_bQuoteValid = b; }
  // Replaces a tick list's records: fields names the record's fields, values holds records x
  // fields.
  void SetTickList(int tickID, const std::vector<int>& fields, const std::vector<int32_t>& values);
  // The text fields of a list's records (set after SetTickList): texts holds records x fields.
  void SetTickTexts(int tickID, const std::vector<int>& fields,
                    const std::vector<std::string>& texts);

  // Program-wide tables (loaded by the market-data hub, freed at shutdown). FALSE when the
  // engine has none.
  static BOOL SetExchInfo();
  // Replaces the exchange table with these records (a source other than the engine).
  static void SetExchInfo(std::vector<StockExchInfo> records);
  static void FreeExchInfo();
  static BOOL SetSymbolTypeInfo();
  static void FreeSymbolTypeInfo();
  static BOOL SetTADataInfo();
  static void FreeTADataInfo();
  // Information data of a kind: the kind is remembered; its records come from the engine when
  // it serves them (the simulated market serves the price levels' names and the Hong Kong
  // brokers; other kinds stay empty).
  static BOOL AddInfoData(int kind);
  // The engine's notice of changed records: a kind already added is read again (a kind the
  // engine does not serve keeps its rows); FALSE for a kind not added.
  static BOOL SetInfoData(int kind);
  // Gives back a kind AddInfoData asked for: the engine is told and the kind's records are
  // forgotten (GetInfoArray answers null until it is added again). A kind not added is left.
  static void RemoveInfoData(int kind);
  static void FreeInfoData();
  // The records of an information kind; null for a kind not added.
  static const StockInfoArray* GetInfoArray(int kind);
  // The record of an information kind whose first text is name: *out points at it (the
  // library's; valid until the kind's records change). FALSE (and null) when there is none.
  static BOOL GetInfoStringArray(int kind, const std::string& name, const StockInfoRecord** out,
                                 const void* reserved = nullptr, int flag = 0);
  // Replaces the records of an information kind (adding the kind): where a source of that
  // kind hands its rows over.
  static void SetInfoRecords(int kind, StockInfoArray rows);
  // The exchange table; the name of one exchange (false when unknown).
  static const std::vector<StockExchInfo>& GetExchInfo();
  static bool GetExchName(int exch, std::string& out);

 private:
  struct TickList {
    std::vector<int> fields;         // field ids of a record, in record order
    std::vector<int32_t> values;     // records x fields
    std::vector<int> textFields;     // the record's text fields (symbol ids of list symbols)
    std::vector<std::string> texts;  // records x textFields
    int count = 0;
  };
  double DerivedFigure(int field, const CStockKey* underlying, double price,
                       std::string& out) const;
  // 'C', 'P' or 0 when the symbol is neither an option nor a warrant.
  char CallPut() const;
  // The option calculation's figures of an option key (StockKeyOptionFigures.cpp): false when
  // the key is no option or the field no such figure; else the value (-2147483648.0 when it
  // cannot be given) and its text.
  bool OptionFigure(int field, const CStockKey* underlying, double price, double& value,
                    std::string& out) const;
  void Detach();
  bool ReadQuote();
  // Reads the given quote fields from the engine; *pAny tells whether any had a value.
  bool ReadQuoteFields(const std::vector<int>& ids, bool* pAny);
  bool ReadTicks(int tickID, TickList& list);
  // The odd-lot quote fields follow the newest odd-lot match.
  void TakeOddLotQuote(const struct SimOddLotRecord& record);
  // The text of a text field of a record; null when the field is none of the list's texts.
  static const std::string* TickText(const TickList& list, int index, int field);
  int EngineTickCount(int tickID) const;
  // Whether a list the key follows is read from that list of the engine.
  bool FollowsEngineList(int engineList) const;

  friend int qoStockMVSDataNotify(HWND hWnd, WPARAM wParam, LPARAM lParam);
  void OnIDChanged() override;
  // Whether the key took this very notice since the library's walk of the message began (a
  // window handed it over a moment before); the walk does not give it again.
  bool TookInThisWalk(int type, const void* record) const;
  void KeepNotice(int type, const void* record);

  struct HistDailyStore {
    int date = 0;
    std::vector<QOHistData> minutes;
    std::map<int, int32_t> fields;
  };
  HistDailyStore m_histDaily;         // readable
  HistDailyStore m_histDailyPending;  // read by the last request
  struct HistStore {
    std::vector<QOHistData> records;
    int ackDate = -1;  // -1: the newest record's date
    // The engine's change serials the records were read at; 0: read everything again.
    int refill = 0, change = 0;
  };
  bool ReadEngineHist(int freq, HistStore& store);
  std::map<int, HistStore> m_hist;  // history by frequency code
  std::map<int, std::vector<std::vector<std::string>>> m_dbItems;  // database items by type
  std::map<int, int> m_dbDates;  // the date a database kind's data carry, by type
  std::map<int, std::string> m_dbBlocks;  // database blocks as given, by type
  struct PlainTA {
    int kind = 0;
    std::vector<unsigned char> records;
  };
  std::map<std::tuple<int, int, std::string>, PlainTA> m_plainTA;  // a plain key's TA records
  TAData2 m_instantOpenBA[2] = {};
  bool m_bInstantOpenBA[2] = {false, false};
  std::map<int, TAData4> m_instantTA;  // a plain key's instant TA records by type
  int32_t m_nEndDate = FIELD_NO_VALUE;
  int32_t m_nTradingDate = FIELD_NO_VALUE;
  int m_nDBLotSize = 0;
  bool m_bAdjustData = false;
  std::map<int, int32_t> m_fields;
  std::map<int, TickList> m_ticks;  // the lists the key follows
  CMVSymbol* m_pSymbol = nullptr;   // owned: released through MVReleaseSymbol
  int m_nUpdatedFixPage = -1;       // the page of the last fixed-page notice taken
  std::vector<int> m_tradeTimes;    // HHMMhhmm per session
  std::vector<int> m_oddTradeTimes;  // HHMMhhmm per odd-lot session
  bool m_bQuoteValid = false;
  bool m_bQuoteUpdated = false;
  bool m_bQuoteSubscribed = false;
  int m_nQuoteHandle = 0;
  int m_nStrikeDecimals = -1;  // decimals of the strike (the underlying's); -1: the key's own
  std::string m_strProdCode;   // FIELD_PROD_CODE: a futures or option contract's product
  int m_nInnerValueFlag = 0;   // what SetUpInnerValueStockKey asked for
  std::string m_strInnerValueDataSet;
  mutable std::map<int, std::string> m_extAttrs;  // attribute texts by group, as read
  mutable std::unique_ptr<CStockKey> m_pRelated;
  mutable bool m_bRelatedTried = false;
  bool m_bDetachedCopy = false;  // made by fnDupCopy: not in the live key list
  CStockKey* m_pLinkedKey = nullptr;  // borrowed
  // The library walk's serial when the key read its whole quote while taking a trade notice;
  // 0 once anything else touched the quote. A window that hands the key the notice and then
  // asks it for the new quote (UpdateQuote) in the same walk gets that read (see UpdateQuote).
  uint64_t m_nFreshWalk = 0;
  // The last notice the key took: the library walk's serial then, its type and payload.
  uint64_t m_nNoticeWalk = 0;
  int m_nNoticeType = -1;
  std::array<uint8_t, 220> m_notice{};
};

// The static field that holds the symbol's own id.
inline constexpr int STATIC_FIELD_ID = 1;
// The symbol's text as the trade records show it: its name (its readable id without one).
inline constexpr int STATIC_FIELD_TRADE_TEXT = 395;

class CStaticKey : public CStockAttr {
 public:
  // Loads the attributes of the symbol into this key and reads one field: STATIC_FIELD_ID gives
  // the id (result 0). FIELD_NO_VALUE, with out untouched, for a symbol that is not in the table
  // or a field the table does not hold.
  int GetFieldString(const std::string& id, int field, std::string& out, int flag = 0) {
    (void)flag;
    auto it = Table().find(id);
    if (it == Table().end()) return FIELD_NO_VALUE;
    static_cast<CStockAttr&>(*this) = it->second;
    if (field == STATIC_FIELD_TRADE_TEXT) {
      GetName(out);
      if (out.empty()) GetReadID(out);
      return 0;
    }
    if (field != STATIC_FIELD_ID) return FIELD_NO_VALUE;
    out = id;
    return 0;
  }

  // A value of an extended attribute of the symbol (see CStockKey::GetExtAttrField), read from
  // the engine; FALSE and an empty text when none.
  BOOL GetExtAttrField(const std::string& id, int group, const std::string& name,
                       std::string& out) {
    std::string text;
    out.clear();
    return CStockKey::ReadExtAttrText(id, group, text) && CStockKey::ParseExtAttr(text, name, out);
  }

  // The program-wide table, filled by the owner of the symbol master.
  static void AddStaticAttr(const CStockAttr& attr) {
    std::string id;
    attr.GetID(id);
    Table()[id] = attr;
  }
  static void RemoveStaticAttr(const std::string& id) { Table().erase(id); }
  static void ClearStaticAttrs() { Table().clear(); }

 private:
  static std::map<std::string, CStockAttr>& Table() {
    static std::map<std::string, CStockAttr> table;
    return table;
  }
};

// The library's notice entry: the market-data hub calls it with every message it fans out
// (1124 data notices with the notice type and the payload). Keeps the program-wide tables and
// every live key current. 1 when the message was a data notice, else 0.
int qoStockMVSDataNotify(HWND hWnd, WPARAM wParam, LPARAM lParam);
// Shutdown: releases every key's engine handle and subscription (the keys stay as records) and
// frees the program-wide tables.
void qoStockFini();
