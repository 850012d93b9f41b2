// The six query sources: each market's request, answer reader, record import and row record,
// and how a trade notice refreshes it.

#include "qo/quicktrade/QuickQuerySources.h"

#include <algorithm>
#include <cstring>

#include "server/MVProxy2/MVProxy.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qoTrade/OrderUtil.h"
#include "win/Wnd.h"

namespace {

// The quick report pane is host 0 of the quick query rows.
constexpr int kQuickPaneHost = 0;
// The single-order queries ask for the order (1) or its matches (2).
constexpr int kAskOrder = 1;
// CQuickRefresh picks between the two by the source's m_bMatch, as the same proxy call serves both
// questions.
constexpr int kAskMatches = 2;
// The list notice has room for six orders; a larger count reads no further.
constexpr int kNoticeIds = 6;

// Builds the query block for one order number. Both the copy and the terminator respect the target
// field: with a field of 8 bytes and an id array of 10, 7 characters are copied and the eighth
// byte is zero. The block starts zeroed, so a shorter array leaves the rest empty.
template <class Info, std::size_t N>
Info SingleQuery(const char (&id)[N], int nKind) {
  Info info{};
  std::memcpy(info.szOrderNo, id, std::min(N, sizeof info.szOrderNo - 1));
  info.szOrderNo[sizeof info.szOrderNo - 1] = '\0';
  info.nFlag = nKind;
  return info;
}

// The shape shared by the proxy's single-order calls. It lets One and Several serve stock and
// futures alike, with the query and answer types deduced from the function passed in.
template <class Info, class Answer>
using SingleGet = int (*)(ITSObject*, const NXP_ACCOUNT_INFO*, const Info*, Answer**);

// The answer (a new reference) of one order of the notice; null when it failed.
template <class Info, class Answer, std::size_t N>
Answer* AskOne(ITSObject* pObject, const NXP_ACCOUNT_INFO& account, const char (&id)[N], int nKind,
               SingleGet<Info, Answer> get) {
  const Info info = SingleQuery<Info>(id, nKind);
  Answer* pAnswer = nullptr;
  // A failed call may still have set the answer, so it is released here and the caller sees null
  // alone.
  if (!get(pObject, &account, &info, &pAnswer)) {
    if (pAnswer) pAnswer->Release();
    return nullptr;
  }
  return pAnswer;
}

}  // namespace

// The single-order refresh of the stock and futures sources, by number (RefreshOrder) and by ids
// (RefreshOrders).
class CQuickRefresh {
 public:
  // Asks for the one order named in the notice, merges the answer and redraws. FALSE means no
  // redraw: there was no notice, no service object, no answer, or the order is not to be shown.
  template <class Info, class Answer>
  static BOOL One(CQuickRecordSource& source, const TRADE_NOTIFY_RECORD* pNotice,
                  SingleGet<Info, Answer> get) {
    if (!pNotice) return FALSE;
    NXP_ACCOUNT_INFO account{};
    ITSObject* pObject = source.NoticeObject(*pNotice, &account);
    if (!pObject) return FALSE;
    Answer* pAnswer = AskOne<Info, Answer>(pObject, account, pNotice->one.szOrderNo,
                                           source.m_bMatch ? kAskMatches : kAskOrder, get);
    // The account block is wiped and the object released before the answer is tested, so the
    // failing path does both as well.
    std::memset(&account, 0, sizeof account);
    pObject->Release();
    if (!pAnswer) return FALSE;
    const BOOL merged = Merge(source, pAnswer);
    pAnswer->Release();
    if (!merged) return FALSE;
    source.ShowRefreshedRows();
    return TRUE;
  }

  // Asks for each order in the notice's list in turn and redraws once at the end. It returns TRUE
  // once the service object was found, even if no id gave an answer.
  template <class Info, class Answer>
  static BOOL Several(CQuickRecordSource& source, const TRADE_NOTIFY_RECORD* pNotice,
                      SingleGet<Info, Answer> get) {
    if (!pNotice) return FALSE;
    NXP_ACCOUNT_INFO account{};
    ITSObject* pObject = source.NoticeObject(*pNotice, &account);
    if (!pObject) return FALSE;
    // Keeps the index inside szIDs whatever the notice says: a count of -1 becomes 0 and a count
    // of 9 becomes 6.
    const int count = std::clamp<int>(pNotice->list.nCount, 0, kNoticeIds);
    for (int i = 0; i < count; ++i) {
      if (pNotice->list.szIDs[i][0] == '\0') continue;  // names no order
      Answer* pAnswer = AskOne<Info, Answer>(pObject, account, pNotice->list.szIDs[i],
                                             source.m_bMatch ? kAskMatches : kAskOrder, get);
      if (!pAnswer) continue;  // one id failing leaves the others
      Merge(source, pAnswer);
      pAnswer->Release();
    }
    std::memset(&account, 0, sizeof account);
    pObject->Release();
    source.ShowRefreshedRows();
    return TRUE;
  }

 private:
  // Hands the answer's records to the source. They are reached through the answer, so callers
  // release it after this returns.
  template <class Answer>
  static BOOL Merge(CQuickRecordSource& source, Answer* pAnswer) {
    if (!source.m_bMatch) return source.MergeOrderRecord(pAnswer->GetOrder());
    for (int i = 0; i < pAnswer->GetMatchCount(); ++i)
      source.MergeMatchRecord(pAnswer->GetMatch(i));
    // An answer without matches also counts as merged, so One redraws the match grid whenever an
    // answer came.
    return TRUE;
  }
};

// ---- Stock orders ----

CQuickStockAuthSource::CQuickStockAuthSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane)
    : CQuickOrderSource(pGrid, pPane, kAdapterStock, FALSE) {}

// The date comes from Query, worked out for the default trade kind 4. The flag tells the proxy
// whether the query is automatic.
int CQuickStockAuthSource::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, int32_t nDate,
                                       BOOL bAutomatic) {
  NXP_QUERY_INFO info{};
  info.nTDate = nDate;
  info.nTradeType = 4;
  info.nFlag = bAutomatic ? 1 : 0;
  return NXPRequest_QueryAll(pObject, ppRequest, &info);
}

int CQuickStockAuthSource::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_QueryAll(pResult, ppRecords, nullptr);
}

// The cast is right for records read by this source's own ReadResult; each market has its own
// record layout, so reader and import must change together.
BOOL CQuickStockAuthSource::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportQueryResData(static_cast<const NXP_QUERYORDER_RECORD*>(pRecord));
}

CXTPReportRecord* CQuickStockAuthSource::NewRowRecord(HWND hPane, COrder* pOrder) const {
  return new CQuickStockAuthQuery(pOrder, hPane, kQuickPaneHost);
}

// Goes through the notice's single order number, while RefreshOrders reads its id list; each has
// its own proxy call.
BOOL CQuickStockAuthSource::RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::One(*this, pNotice, &NXPGet_QueryOrderMatch2);
}

BOOL CQuickStockAuthSource::RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) {
  if (!CQuickRefresh::Several(*this, pNotice, &NXPGet_QueryOrderMatch)) return FALSE;
  // The merged orders went on top: the header's sort applies again.
  CWnd* pPaneWnd = m_pPane ? m_pPane->GetPaneWnd() : nullptr;
  // The sort is asked for as a notification from the grid to the pane, in the form a control sends
  // it, so it takes the pane's own path and not a direct call of Sort.
  if (pPaneWnd && m_pGrid) {
    NMHDR nm{};
    nm.hwndFrom = m_pGrid->GetSafeHwnd();
    nm.idFrom = static_cast<UINT_PTR>(m_pGrid->GetDlgCtrlID());
    nm.code = static_cast<UINT>(kQuickSortNotify);
    // SendMessage returns after the pane has handled the message. That matters because nm lives on
    // this stack frame and would be gone before a posted message was read.
    pPaneWnd->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
  }
  return TRUE;
}

// ---- Futures and options orders ----

CQuickFutOptAuthSource::CQuickFutOptAuthSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane)
    : CQuickOrderSource(pGrid, pPane, kAdapterFutOpt, FALSE) {}

// The date argument has no name because DateTradeKind is -1 here and Query passes 0. In this
// request nTDate carries the automatic flag.
int CQuickFutOptAuthSource::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, int32_t,
                                        BOOL bAutomatic) {
  // (1, 8, automatic) as the proxy's order query takes them.
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = 1;
  info.nTradeType = 8;
  info.nTDate = bAutomatic ? 1 : 0;
  return NXPRequest_TFXQueryAll(pObject, ppRequest, &info);
}

int CQuickFutOptAuthSource::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_TFXQueryAll(pResult, ppRecords, nullptr);
}

BOOL CQuickFutOptAuthSource::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportQueryFutOptData(static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord));
}

CXTPReportRecord* CQuickFutOptAuthSource::NewRowRecord(HWND hPane, COrder* pOrder) const {
  return new CQuickFutOptAuthQuery(pOrder, hPane, kQuickPaneHost);
}

// A second symbol marks a spread, and RebuildLegs gives such a record two grid rows. Null counts
// as single.
bool CQuickFutOptAuthSource::IsTwoLeg(const void* pRecord) const {
  return pRecord && static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord)->szSymbol2[0] != '\0';
}

// Gives 1 for buy, 2 for sell and 0 for any other side. A spread whose second leg is a sell gives
// 2 even if its first leg is a buy. The record must not be null.
int CQuickFutOptAuthSource::SideCodeOf(const void* pRecord) const {
  const auto* p = static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord);
  // A spread is bought or sold by its second leg.
  const int side = IsTwoLeg(pRecord) ? p->nSide2 : p->order.nSide;
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

BOOL CQuickFutOptAuthSource::RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::One(*this, pNotice, &NXPGet_TFXQueryOrderMatch2);
}

// No sort is asked for afterwards, unlike with stock orders: once a new order is merged, the grid
// shows plain row order until the next Sort.
BOOL CQuickFutOptAuthSource::RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::Several(*this, pNotice, &NXPGet_TFXQueryOrderMatch);
}

// ---- Hong Kong orders ----

namespace {

// A null pointer stays null through the cast, which PlaceOf relies on when it tests the result.
const NXP_QUERYORDER_RECORD_HK* HKOrder(const void* p) {
  return static_cast<const NXP_QUERYORDER_RECORD_HK*>(p);
}
// The broker's working orders stand above all others.
bool IsListedFirst(const NXP_QUERYORDER_RECORD_HK& r) { return r.nState == 10 || r.nState == 30; }
// Joins date and time into one number, so that orders of different days compare correctly.
int64_t TimeOf(const NXP_QUERYORDER_RECORD_HK& r) {
  return static_cast<int64_t>(COrderUtil::ConvertTime(r.nCreateDate, r.nCreateTime));
}

}  // namespace

CQuickOverseasAuthSource::CQuickOverseasAuthSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane)
    : CQuickOrderSource(pGrid, pPane, kAdapterHK, FALSE) {}

// Takes the server's date directly; the date argument is 0 here, as DateTradeKind is -1 for this
// source.
int CQuickOverseasAuthSource::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, int32_t,
                                          BOOL bAutomatic) {
  NXP_QUERY_INFO info{};
  info.nTDate = MVGetServerDate();
  info.nTradeType = 99;
  info.nFlag = bAutomatic ? 1 : 0;
  return NXPRequest_HKQueryMergeOrder(pObject, ppRequest, &info);
}

int CQuickOverseasAuthSource::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_HKQueryMergeOrder(pResult, ppRecords);
}

BOOL CQuickOverseasAuthSource::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportHKQueryResData(HKOrder(pRecord));
}

CXTPReportRecord* CQuickOverseasAuthSource::NewRowRecord(HWND hPane, COrder* pOrder) const {
  return new CQuickOverseasAuthQuery(pOrder, hPane, kQuickPaneHost);
}

// Finds the place among the rows already set, by the listed-first flag and the creation time.
// RebuildRows calls this for each record and the list is built anew each time, so the work grows
// with the square of the number of orders.
std::size_t CQuickOverseasAuthSource::PlaceOf(const void* pRecord) const {
  std::vector<std::pair<bool, int64_t>> list;
  list.reserve(m_rows.size());
  for (const Row& row : m_rows) {
    const auto* p = HKOrder(RecordOf(row));
    // A row whose record cannot be read still takes an entry, as not listed first with time 0. The
    // list must match m_rows one to one, because the place found is used as an index into m_rows.
    list.emplace_back(p && IsListedFirst(*p), p ? TimeOf(*p) : 0);
  }
  // The new record is used without a null test; RebuildRows has already skipped null records.
  const auto& r = *HKOrder(pRecord);
  return FindHKInsertPlace(list, IsListedFirst(r), TimeOf(r));
}

// The proxy serves no single Hong Kong order: a notice asks for the list again.
BOOL CQuickOverseasAuthSource::RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) {
  // The query counts as automatic, so its answer does not ask the market's other panes to query as
  // well. TRUE means the request was sent; the rows change later, in OnQueryResult.
  return pNotice ? Query(TRUE) : FALSE;
}

BOOL CQuickOverseasAuthSource::RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) {
  return pNotice ? Query(TRUE) : FALSE;
}

// ---- Stock matches ----

CQuickStockMatchSource::CQuickStockMatchSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane)
    : CQuickRecordSource(pGrid, pPane, kAdapterStock, TRUE) {}

// The trade kind passed through Transform is the same 4 that DateTradeKind gives for the date, so
// the two should change together.
int CQuickStockMatchSource::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, int32_t nDate,
                                        BOOL bAutomatic) {
  NXP_QUERY_INFO info{};
  info.nTDate = nDate;
  info.nTradeType = COrderUtil::Transform(4);
  info.nFlag = bAutomatic ? 1 : 0;
  return NXPRequest_QueryMatch(pObject, ppRequest, &info);
}

int CQuickStockMatchSource::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_QueryMatch(pResult, ppRecords, nullptr);
}

// Matches have their own record type and import call. The result is still a COrder, which lets the
// shared sorting and drawing steps treat orders and matches alike.
BOOL CQuickStockMatchSource::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportMatchResData(static_cast<const NXP_QUERYMATCH_RECORD*>(pRecord));
}

CXTPReportRecord* CQuickStockMatchSource::NewRowRecord(HWND hPane, COrder* pOrder) const {
  return new CQuickStockMatchQuery(pOrder, hPane, kQuickPaneHost);
}

// Uses the same proxy call as the stock order source. Because m_bMatch is TRUE here, the order's
// matches are asked for and each goes through MergeMatchRecord.
BOOL CQuickStockMatchSource::RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::One(*this, pNotice, &NXPGet_QueryOrderMatch2);
}

// New matches go on top and clear the sort index, and no new sort is asked for here.
BOOL CQuickStockMatchSource::RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::Several(*this, pNotice, &NXPGet_QueryOrderMatch);
}

// ---- Futures and options matches ----

CQuickFutOptMatchSource::CQuickFutOptMatchSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane)
    : CQuickRecordSource(pGrid, pPane, kAdapterFutOpt, TRUE) {}

// The date argument is unused, as in the futures order query, and nTDate again carries the
// automatic flag.
int CQuickFutOptMatchSource::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, int32_t,
                                         BOOL bAutomatic) {
  // (0, the trade kind 7, automatic) as the proxy's match query takes them.
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = 0;
  info.nTradeType = COrderUtil::Transform(7);
  info.nTDate = bAutomatic ? 1 : 0;
  return NXPRequest_TFXQueryMatch(pObject, ppRequest, &info);
}

int CQuickFutOptMatchSource::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_TFXQueryMatch(pResult, ppRecords, nullptr);
}

BOOL CQuickFutOptMatchSource::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportFutOptQueryMatchData(static_cast<const NXP_TFX_QUERYMATCH_RECORD*>(pRecord));
}

CXTPReportRecord* CQuickFutOptMatchSource::NewRowRecord(HWND hPane, COrder* pOrder) const {
  return new CQuickFutOptMatchQuery(pOrder, hPane, kQuickPaneHost);
}

// The same test as for futures orders but on the match record, whose type differs; the order
// source's version cannot be used on these records.
bool CQuickFutOptMatchSource::IsTwoLeg(const void* pRecord) const {
  return pRecord && static_cast<const NXP_TFX_QUERYMATCH_RECORD*>(pRecord)->szSymbol2[0] != '\0';
}

BOOL CQuickFutOptMatchSource::RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::One(*this, pNotice, &NXPGet_TFXQueryOrderMatch2);
}

// One notice id can bring several matches, so the grid may gain more rows than the notice has ids.
BOOL CQuickFutOptMatchSource::RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) {
  return CQuickRefresh::Several(*this, pNotice, &NXPGet_TFXQueryOrderMatch);
}

// ---- Hong Kong matches ----

CQuickOverseasMatchSource::CQuickOverseasMatchSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane)
    : CQuickRecordSource(pGrid, pPane, kAdapterHK, TRUE) {}

// Unlike the Hong Kong order query, this one uses the date from Query, which is worked out for
// trade kind 199.
int CQuickOverseasMatchSource::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest,
                                           int32_t nDate, BOOL bAutomatic) {
  NXP_QUERY_INFO info{};
  info.nTDate = nDate;
  info.nTradeType = 99;
  info.nFlag = bAutomatic ? 1 : 0;
  return NXPRequest_HKQueryMatch(pObject, ppRequest, &info);
}

int CQuickOverseasMatchSource::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_HKQueryMatch(pResult, ppRecords);
}

// Works on the Hong Kong match record, which has its own type apart from the stock one.
BOOL CQuickOverseasMatchSource::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportHKMatchResData(static_cast<const NXP_QUERYMATCH_RECORD_HK*>(pRecord));
}

CXTPReportRecord* CQuickOverseasMatchSource::NewRowRecord(HWND hPane, COrder* pOrder) const {
  return new CQuickOverseasMatchQuery(pOrder, hPane, kQuickPaneHost);
}

// The notice is tested for null but its content is not read: any notice leads to a full automatic
// query, as with the Hong Kong orders.
BOOL CQuickOverseasMatchSource::RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) {
  return pNotice ? Query(TRUE) : FALSE;
}

// A list of orders also costs one full query and not one for each id.
BOOL CQuickOverseasMatchSource::RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) {
  return pNotice ? Query(TRUE) : FALSE;
}

// ---- The pair of a market ----

CQuickQueryPair MakeQuickQueryPair(int nMarket, CQotReportCtrl* pOrderGrid,
                                   CQotReportCtrl* pMatchGrid, IQuickQueryPane* pPane) {
  // Both sources get the same pane but separate grids, and each uses its own request slot in the
  // pane, so an order query and a match query can run side by side.
  CQuickQueryPair pair;
  switch (nMarket) {
    case kAdapterStock:
      pair.orders = std::make_shared<CQuickStockAuthSource>(pOrderGrid, pPane);
      pair.matches = std::make_shared<CQuickStockMatchSource>(pMatchGrid, pPane);
      break;
    case kAdapterFutOpt:
      pair.orders = std::make_shared<CQuickFutOptAuthSource>(pOrderGrid, pPane);
      pair.matches = std::make_shared<CQuickFutOptMatchSource>(pMatchGrid, pPane);
      break;
    case kAdapterHK:
      pair.orders = std::make_shared<CQuickOverseasAuthSource>(pOrderGrid, pPane);
      pair.matches = std::make_shared<CQuickOverseasMatchSource>(pMatchGrid, pPane);
      break;
    // Both pointers stay null for an unknown market, so callers must test them before use.
    default:
      break;
  }
  return pair;
}
