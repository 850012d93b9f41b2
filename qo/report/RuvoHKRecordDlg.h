#pragma once
// The Hong Kong record dialogs' shared cycle: a named page of the broker's Hong Kong server asked
// for one order (NXPRequest_MIXHKQueryData with positional values), the answer's XML rows split
// by the page's field table (CTradeViewParser::ParseXml) into the dialog's row structures, and
// one grid record per row. The dialogs (order steps, matches, currency lines) give the page,
// its values, the field and column tables and the rows.
//
// States: idle (query button 1101 enabled) -> pending (1101 disabled, one request) -> shown
// (1101 enabled again) or failed (a message box; 1101 stays disabled). A request that cannot
// be made leaves nothing pending and 1101 disabled, without a message. The dialog waits for
// the proxy's 1337 (lParam the dialog) and reads the result in its own 1424; there is no
// time-out. A completion for another window's parameter, or with nothing pending, is ignored.
//
// UI thread only. The dialog owns its grid and rows and one reference to the pending request;
// it points at the opener's order, which outlives it (the currency dialog keeps a copy).

#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qoTrade/TradeViewParser.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class COrder;

// One positional value of a named page: a text, or an integer sent as its decimal text.
struct HKPageParam {
  bool bNumber = false;
  std::string strText;
  int nNumber = 0;
  static HKPageParam Text(const std::string& text) { return {false, text, 0}; }
  static HKPageParam Number(int value) { return {true, std::string(), value}; }
};

// The request of a named Hong Kong page on the service object: the parameter list (count,
// then every value in order) and the request. Null when the list or the request cannot be
// made; the list is released either way.
ITSRequest* MakeHKPageRequest(ITSObject* object, const std::string& page,
                              const std::vector<HKPageParam>& params);

// A field table of the names in order (both flags 1), closed by the empty entry.
std::vector<ViewFieldDef> MakeHKFieldTable(const std::vector<const char*>& names);

// The stock code of a trade id: the text before its first (bFirst) or last full stop; without
// a full stop the whole text (bWholeWithoutStop) or the empty text.
std::string HKCodeBeforeStop(const std::string& text, bool bFirst, bool bWholeWithoutStop);

// A number field of an answer row: an empty text reads 0; FALSE for a text that is no number
// (base-10 integers, decimal numbers), which leaves the row out.
BOOL ReadHKInt(const std::string& text, int* pValue);
BOOL ReadHKDouble(const std::string& text, double* pValue);

// A price as the record dialogs show it: "%.<decimals>f", "%f" for negative decimals.
std::string FormatHKPrice(double price, int nDecimals);

// A number through "%.<decimals>f" and the model's display form (COrderUtil::ConvertNumber).
std::string FormatHKAmount(double value, int nDecimals);

class CStockTradeRec;
// Adds the side cell of a record dialog's row: a number cell of the side whose text is the
// side's (empty for neither side), coloured by side for the active service.
void AddHKSideItem(CStockTradeRec* pRecord, int nSide);

class CRuvoHKRecordDlgBase : public CDialog {
  DECLARE_DYNAMIC(CRuvoHKRecordDlgBase)

 public:
  static constexpr UINT kTemplateId = 902;
  static constexpr UINT kGridId = 1152;
  static constexpr UINT kQueryId = 1101;
  static constexpr UINT kCloseId = 1102;
  static constexpr UINT kPlaceholderId = 651;
  // Message boxes: no result, and the stop icon.
  static constexpr UINT kNoResultText = 37490;

  CRuvoHKRecordDlgBase(const COrder* pOrder, const std::string& strTradeId, CWnd* pParent,
                       UINT nTemplateId = kTemplateId);
  ~CRuvoHKRecordDlgBase() override;

  // Builds and sends the page's request; TRUE when it is pending. Disables 1101 first.
  BOOL MakeRequest();
  // The answer of a successful result: kept, and the rows shown.
  void OnRequestResult(const std::string& strAnswer);

  // ---- For the opener and tests ----
  CQotReportCtrl* GetGrid() { return &m_grid; }
  BOOL IsQuerying() const { return m_pPending != nullptr; }
  const std::string& GetAnswer() const { return m_strAnswer; }
  BOOL IsQueryEnabled() const;
  const std::string& GetTradeId() const { return m_strTradeId; }

 protected:
  // What each dialog gives.
  virtual const char* GetPageName() const = 0;
  virtual std::vector<HKPageParam> GetPageParams() const = 0;
  virtual const ViewFieldDef* GetFieldTable() const = 0;
  virtual const ReportColumnDef* GetColumnTable(int* pCount) const = 0;
  // 0: the dialog keeps the template's title.
  virtual UINT GetTitleId() const = 0;
  // One row structure from a parsed row; FALSE when the row cannot be read.
  virtual BOOL ParseRow(const CTradeViewRow& row) = 0;
  // One grid record per row structure, in order.
  virtual void AddRecords() = 0;
  virtual void ClearRows() = 0;
  // After the columns are built, before the title (the match dialog loads its markets).
  virtual void OnColumnsBuilt() {}
  // The steps where a dialog departs from the cycle: a request that could not be made; a
  // completion without a result (TRUE when handled, instead of the no-result message); the
  // error message shown; the rows shown (bParsed FALSE when the answer was not parsable).
  virtual void OnRequestNotMade() {}
  virtual BOOL OnNoResult() { return FALSE; }
  virtual void OnErrorShown() {}
  virtual void OnRowsShown(BOOL /*bParsed*/) {}

  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Fits the columns to their texts and the grid's width (spread, minimum 10).
  void FitColumns();
  void EnableQuery(BOOL bEnable);
  void ReleasePending();

  const COrder* m_pOrder = nullptr;
  std::string m_strTradeId;

 private:
  void PlaceGrid();
  BOOL BuildColumns();
  void ClearGrid();
  void ShowRows();
  void Query();
  void OnResultMessage();

  CQotReportCtrl m_grid;
  CStatic m_placeholder;
  CXTButton m_btnQuery;
  CXTButton m_btnClose;
  ITSRequest* m_pPending = nullptr;  // one reference
  std::string m_strAnswer;
};
