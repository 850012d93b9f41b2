#pragma once
// What the holding pages' data objects share: the account texts of the selected account, the
// trade date of a holding query, the common request steps (build, account block, send with the
// completion to the owner window, held by the page) and the holding grids' columns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "win/Types.h"

class COrder;
class CQotReportCtrl;
class CStockkeyPoolMgr;
class CWnd;
class IHoldingRequestHolder;
class ITSObject;
class ITSResult;
class ITSResultRecords;
struct NXP_ACCOUNT_RECORD;
struct NXP_HOLDING_RECORD;
struct NXP_QUERY_INFO2;
struct XTP_NM_REPORTRECORDITEM;

std::string HoldingAccountId(const NXP_ACCOUNT_RECORD* pAccount);
std::string HoldingAccount2(const NXP_ACCOUNT_RECORD* pAccount);

// yyyymmdd of the service's trading date of the date type (the login service's time of it),
// else of now.
int HoldingTradeDate(const std::string& tsid, int nDateType);

// Builds the stock (bHK FALSE) or Hong Kong holding request and has the page send and hold it
// for the account. FALSE on any failure (nothing new is held then). The object is the caller's.
BOOL SendHoldingRequest(ITSObject* pObject, BOOL bHK, const NXP_QUERY_INFO2& info,
                        const NXP_ACCOUNT_RECORD* pAccount, IHoldingRequestHolder* pPage);

// The result of the page's held request (a new reference), or null without a request or a
// result.
ITSResult* TakeHeldHoldingResult(IHoldingRequestHolder* pPage);

// The orders of a holding answer's records, in answer order: each record is copied out of the
// answer (its bytes need not be aligned) and read by the import into a new order of makeOrder.
// Records shorter than a holding record and records the import refuses are logged under szWhat
// and skipped: nothing of them is shown or subscribed.
std::vector<std::shared_ptr<COrder>> ReadHoldingOrders(
    ITSResultRecords* pAnswer, const char* szWhat,
    const std::function<std::shared_ptr<COrder>()>& makeOrder,
    const std::function<BOOL(COrder&, const NXP_HOLDING_RECORD&)>& import);

// The rows' end: the old subscription goes, the comma-joined symbols (kept in strSymbols) are
// subscribed in the pool (nQuoteList the handle, 0 for none), and the grid is populated and
// fitted. FALSE without a grid.
BOOL FinishHoldingRows(CStockkeyPoolMgr& pool, int& nQuoteList, std::string& strSymbols,
                       const std::string& symbols, CQotReportCtrl* pGrid);
// Drops the pool's subscription of the handle (0 none) and clears it.
void RemoveHoldingQuoteList(CStockkeyPoolMgr& pool, int& nQuoteList);

// A holding column: the item, its caption, width 60, no icon, the first flag, the alignment
// (DrawText flags), not editable, visible, fitted.
ReportColumnDef HoldingColumn(int nItem, UINT nCaption, BYTE bFirst, int nAlignment);
// Puts a plain custom header (line height 19) on the grid and builds the columns under it.
BOOL BuildHoldingColumns(CQotReportCtrl* pGrid, const std::vector<ReportColumnDef>& defs);

// Destroys the orders of the grid's trade rows (their child rows let go first) and removes every
// record.
void RemoveAllHoldingRows(CQotReportCtrl* pGrid);
// The order of the row a hyperlink notification of the grid names, with the column's item index;
// null when the notice lacks a row, a column or a link (index below 0), or the row no order.
const COrder* HyperlinkOrderOf(const XTP_NM_REPORTRECORDITEM* pNotify, int* pColumnItem);

// The holding pages' own controls: the view button (the Hong Kong page's template has one that
// does nothing), the column button and the grid.
constexpr UINT IDC_HOLDING_VIEW_BUTTON = 741;
constexpr UINT IDC_HOLDING_COLUMN_BUTTON = 745;
constexpr UINT IDC_HOLDING_GRID = 6947;

// The holding grids' creation values and style (child, visible, tab stop, border ...), and the
// narrowest a fitted column gets.
constexpr int HOLDING_GRID_IMAGE_WIDTH = 32;
constexpr int HOLDING_GRID_IMAGE_HEIGHT = 16;
constexpr UINT HOLDING_GRID_IMAGES = 74;
constexpr DWORD HOLDING_GRID_STYLE = 0x50810115;
constexpr int HOLDING_FIT_MIN_WIDTH = 10;
// Main-frame pages beyond this one do not refresh on another page's requery.
constexpr int HOLDING_LAST_REFRESHING_PAGE = 3;
// Connection states of a trade service that let a page query.
constexpr bool IsHoldingServiceConnected(int nState) { return nState == 2 || nState == 3; }

// Alignments of the holding columns: centred and right-aligned, both centred vertically.
constexpr int HOLDING_ALIGN_CENTRE = 5;
constexpr int HOLDING_ALIGN_RIGHT = 6;
