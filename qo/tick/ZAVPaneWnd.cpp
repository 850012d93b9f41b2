/*
 * Runs the time-and-sales pane: it picks one of three views from the settings, places it beside
 * the pane's own scroll bar and column arrows, and passes data, list and colour messages on to it.
 * Rebuild is the centre: it renews the stock list holder, replaces the view, lays the pane out and
 * registers the symbols for alerts. m_pView owns the view; m_pGrid, m_pEvents and m_pTicker point
 * to the same object and are set and cleared with it. The scroll bar and arrows serve the grid
 * view alone. Changes that reach a hidden pane through ReloadOrDefer wait until SetShown.
 */
#include "qo/tick/ZAVPaneWnd.h"

#include <algorithm>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/base/QovCommands.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockListHolder.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/ZAVEventListView.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/ResourceBitmap.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CPaneArrowButton, CWnd)
IMPLEMENT_DYNCREATE(ZAVPaneWnd, CPaneWnd)

namespace {

using pane::shared::ColorsOf;
using pane::shared::kSlotBackground;
using pane::shared::kSlotText;
using pane::shared::ListMgr;
using pane::shared::Service;

// The views of other folders, made by class name: the alert grid (qo/alert) and the trade
// ticker (qo/ticker).
constexpr char kGridViewClass[] = "CAlertGridWnd";
constexpr char kTickerViewClass[] = "ZAVTickerWnd";

// A view made by its class name; null when the class is not part of the program.
ITSPaneView* MakeViewByName(const char* className) {
  CObject* object = CRuntimeClass::CreateObject(className);
  auto* view = dynamic_cast<ITSPaneView*>(object);
  // An object that exists but is not a pane view would have no owner after this function, so it is
  // deleted here and null is returned.
  if (object && !view) delete object;
  return view;
}

constexpr int kSlotButtonLight = 52;
constexpr int kSlotButtonShadow = 53;
constexpr UINT kTitleButtonText = 47052;
constexpr UINT kKindTextList = 63854;
constexpr UINT kKindTextGrid = 63855;
constexpr UINT kFirstExtraFieldTitle = 63856;
constexpr UINT kFirstFieldTitle = 42002;
// Notice records are read as raw bytes at these offsets. The symbol text covers bytes 4 to 193, so
// the key at 196 lies behind it and the two do not overlap.
constexpr size_t kRecordTypeOffset = 72;
constexpr size_t kExchSymbolOffset = 4;
constexpr size_t kExchSymbolBytes = 190;
constexpr size_t kExchIdOffset = 196;

}  // namespace

// ---- CPaneArrowButton ----

BOOL CPaneArrowButton::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  // A strip that fails to load does not fail the button, because DrawFace can draw a plain arrow
  // instead.
  LoadStrip();
  return TRUE;
}

BOOL CPaneArrowButton::LoadStrip() {
  // Releases the earlier bitmap, so the strip can be loaded again into the same member.
  m_strip.DeleteObject();
  return QOLoadResourceBitmap(kBitmapId, m_strip);
}

int CPaneArrowButton::ImageIndex(UINT nID, int nStyle) {
  // The strip holds two cells for each of three styles, and the remainder keeps the index within
  // them. For the left button, style 1 gives cell 2, and style 4 gives cell 2 again.
  return static_cast<int>(nID) - static_cast<int>(ZAVPaneWnd::kLeftButtonId) + (nStyle % 3) * 2;
}

CColorScheme* CPaneArrowButton::GetColors() const {
  return ColorsOf(const_cast<CPaneArrowButton*>(this));
}

// Draws the button into a given rectangle and device context. OnPaint passes the client area and
// PrintDraw a scaled place on paper, so nothing here may depend on the window's own size.
void CPaneArrowButton::DrawFace(CDC* pDC, const CRect& rc) {
  if (!pDC || rc.IsRectEmpty()) return;
  CColorScheme* colors = GetColors();
  const BOOL enabled = IsWindowEnabled();
  const int style = colors ? colors->GetStyle() : 0;
  const int image = ImageIndex(static_cast<UINT>(GetDlgCtrlID()), style);
  if (HasStrip()) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&m_strip);
    pDC->SetStretchBltMode(COLORONCOLOR);
    // The enabled cells are in the top row of the strip and the disabled ones in the row below.
    // The cell is stretched to the rectangle, which printing needs.
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, image * kCellWidth,
                    enabled ? 0 : kCellHeight, kCellWidth, kCellHeight, SRCCOPY);
    // The strip must be taken out of the memory context before that context is destroyed, or the
    // bitmap would still be in use at the next draw.
    mem.SelectObject(old);
  } else {
    // Without the library's strip: a plain arrow in the text colour.
    const COLORREF colour = GetSchemeColor(colors, enabled ? kSlotText : kSlotButtonShadow);
    CBrush brush(colour);
    CPen pen(PS_SOLID, 1, colour);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int cx = rc.left + rc.Width() / 2;
    const int cy = rc.top + rc.Height() / 2;
    // Takes a third of the shorter side, but at least 1. In an area of 18 by 12, h is 4, so the
    // arrow is 8 high and 4 wide.
    const int h = std::max(1, std::min(rc.Width(), rc.Height()) / 3);
    const bool right = GetDlgCtrlID() == static_cast<int>(ZAVPaneWnd::kRightButtonId);
    POINT pts[3];
    if (right) {
      pts[0] = {cx - h / 2, cy - h};
      pts[1] = {cx - h / 2, cy + h};
      pts[2] = {cx + h / 2, cy};
    } else {
      pts[0] = {cx + h / 2, cy - h};
      pts[1] = {cx + h / 2, cy + h};
      pts[2] = {cx - h / 2, cy};
    }
    pDC->Polygon(pts, 3);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  }
  if (enabled) {
    const COLORREF light = GetSchemeColor(colors, kSlotButtonLight);
    const COLORREF shadow = GetSchemeColor(colors, kSlotButtonShadow);
    // Swapping the two edge colours makes the button look pushed in. A disabled button gets no
    // edge.
    pDC->Draw3dRect(&rc, m_bPressed ? shadow : light, m_bPressed ? light : shadow);
  }
}

void CPaneArrowButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  DrawFace(&dc, rc);
}

void CPaneArrowButton::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!IsWindowEnabled()) return;
  m_bPressed = TRUE;
  // With the mouse captured, the button also hears a release outside its area and can drop the
  // pressed look.
  SetCapture();
  Invalidate();
}

void CPaneArrowButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // The state is saved and cleared, and the capture released, before the parent is told. The
  // command is sent synchronously, so the handler finds the button at rest.
  const BOOL wasPressed = m_bPressed;
  m_bPressed = FALSE;
  if (GetCapture() == this) ::ReleaseCapture();
  Invalidate();
  CWnd* parent = GetParent();
  if (!parent) return;
  parent->SetFocus();
  CRect rc;
  GetClientRect(&rc);
  // A click counts when the press began on this button and the release is still inside it.
  // Dragging off the button cancels it.
  if (wasPressed && rc.PtInRect(point))
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Column mapping ----

int GetTSFieldTitle(int nCode, std::string* pText) {
  if (!pText) return 1;
  // Extras run from -1 at text 63856 to -9 at text 63864. Other codes are added to 42002, so code
  // 5 reads 42007. The result is 1 in each case, also when there is no text to fill.
  const UINT id = nCode >= -9 && nCode <= -1
                      ? kFirstExtraFieldTitle + static_cast<UINT>(-nCode - 1)
                      : static_cast<UINT>(static_cast<int>(kFirstFieldTitle) + nCode);
  *pText = win::LoadStringText(id);
  return 1;
}

ZAVModeData* ZAVPaneWnd::GetTSModeData() const {
  // Gives null when the stored settings object is of another class, so callers have to test the
  // result.
  return DYNAMIC_DOWNCAST(ZAVModeData, GetModeData(kModeId));
}

// Counts the symbol id and name columns, which stand in front of the chosen ones. The result is 0,
// 1 or 2 and serves as the offset of the first scrollable column.
int ZAVPaneWnd::GetFixedColumnCount() const {
  ZAVModeData* data = Settings();
  if (!data) return 0;
  return (data->GetShowSymbolIDField() ? 1 : 0) + (data->GetShowSymbolnNameField() ? 1 : 0);
}

// Translates a position on screen into a column code. With id and name both shown, columns 0 and 1
// give codes 0 and 1, and column 2 is the first ticked field. With the name alone, column 0 gives
// code 1 and column 1 the first ticked field. A negative column, or one past the end, gives
// kNoField.
int ZAVPaneWnd::GetRowFieldValue(int nColumn) const {
  ZAVModeData* data = Settings();
  if (!data || nColumn < 0) return kNoField;
  const int fixed = GetFixedColumnCount();
  if (nColumn < fixed) {
    if (fixed != 1) return nColumn;
    return data->GetShowSymbolIDField() ? 0 : 1;
  }
  // Uses the ticked lists and not the selected ones, so a column that is chosen but not ticked
  // takes up no position.
  const auto& codes = data->GetUIType() == 1 ? data->GetAlertCheckField() : data->GetCheckField();
  const size_t index = static_cast<size_t>(nColumn - fixed);
  if (index >= codes.size()) return kNoField;
  return std::atoi(codes[index].c_str());
}

int GetTSColumnFieldID(int nCode, int nNameField) {
  // Extra columns have no separate field id, so their code is returned as it is.
  if (nCode >= -9 && nCode <= -1) return nCode;
  switch (nCode) {
    case 0:
      return 1;
    case 1:
      switch (nNameField) {
        // The name column can show one of several name fields. A setting outside 1 to 4 falls back
        // to field 2.
        case 1:
          return 164;
        case 2:
          return 155;
        case 3:
          return 156;
        case 4:
          return 157;
        default:
          return 2;
      }
    case 2:
      return 47;
    case 3:
      return 48;
    case 4:
      return 78;
    case 5:
      return 79;
    case 6:
      return 51;
    case 7:
      return 52;
    case 8:
      return 49;
    case 9:
      return 50;
    case 10:
      return 150;
    case 11:
      return 112;
    default:
      return ZAVPaneWnd::kNoField;
  }
}

int ZAVPaneWnd::GetColumnFieldID(int nColumn) const {
  ZAVModeData* data = Settings();
  // Without settings the first call already yields kNoField, and the name kind of 0 just fills the
  // argument.
  return GetTSColumnFieldID(GetRowFieldValue(nColumn), data ? data->GetNameField() : 0);
}

// ---- Arithmetic ----

int ZAVPaneWnd::ScrollPosition(UINT nCode, int p, int v, int m, int nThumb) {
  // p is the current position, v the number of visible rows and m the index of the last row, one
  // less than the row count.
  switch (nCode) {
    case SB_LINEUP:
      return std::max(p - 1, 0);
    case SB_LINEDOWN:
      // Steps while a row is still hidden below. With 100 rows and 10 visible, m is 99: from 89
      // the position moves to 90, and there it stops with rows 90 to 99 on view.
      return m >= p + v ? p + 1 : p;
    case SB_PAGEUP:
      return std::max(p - v, 0);
    case SB_PAGEDOWN:
      // Moves a full page if that stays short of the end, otherwise to the last full page. With m
      // 99 and v 10, position 0 goes to 10, and position 80 goes to 99 + 1 - 10 = 90.
      return (p - 1) + 2 * v < m ? p + v : m + 1 - v;
    case SB_THUMBPOSITION:
      return nThumb;
    default:
      // Codes not listed above, among them the ones sent while the thumb is being dragged, leave
      // the position where it is.
      return p;
  }
}

UINT ZAVPaneWnd::WheelScrollCode(int nDelta) {
  // Only whole wheel steps count; a part step gives -1, which the caller ignores. A larger
  // multiple such as 240 still means one page.
  if (nDelta == 0 || nDelta % WHEEL_DELTA != 0) return static_cast<UINT>(-1);
  return nDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP;
}

// Reads the 16-bit key that ties together the start, symbol and end notices of one exchange
// change. The key sits at byte 196 in the symbol notice and at the front of the others. It is
// copied with memcpy, so the address needs no alignment. A null record gives 0.
short ZAVPaneWnd::NoticeKey(int nType, const void* pRecord) {
  if (!pRecord) return 0;
  int16_t key = 0;
  const size_t offset = nType == MVS_ExchSymbolChage ? kExchIdOffset : 0;
  std::memcpy(&key, static_cast<const char*>(pRecord) + offset, sizeof key);
  return key;
}

std::string ZAVPaneWnd::NoticeSymbolText(const void* pRecord) {
  if (!pRecord) return {};
  const char* text = static_cast<const char*>(pRecord) + kExchSymbolOffset;
  // The ids are blank-padded cells.
  return win::TrimRight({text, strnlen(text, kExchSymbolBytes)}, " ");
}

// ---- Life ----

ZAVPaneWnd::ZAVPaneWnd() { InstallCommands(); }

// Does nothing after a normal OnDestroy, which has already dropped the view. It covers a pane
// whose window was never destroyed that way.
ZAVPaneWnd::~ZAVPaneWnd() { DropView(); }

int ZAVPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pColors = ColorsOf(this);
  // The scroll bar and the brush below read the colours directly, so creation stops here without
  // them. Returning -1 makes the window creation fail.
  if (!m_pColors) return -1;
  const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW;
  m_pRightButton = std::make_unique<CPaneArrowButton>();
  // The children start with an empty rectangle. LayoutGrid gives them their places once the grid's
  // size is known.
  if (!m_pRightButton->Create(buttonStyle, CRect(), this, kRightButtonId)) return -1;
  m_pLeftButton = std::make_unique<CPaneArrowButton>();
  if (!m_pLeftButton->Create(buttonStyle, CRect(), this, kLeftButtonId)) return -1;
  m_pScrollBar = std::make_unique<CFlatScrollbar>();
  if (!m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, CRect(), this,
                            kScrollBarId, 1, m_pColors->GetStyle()))
    return -1;
  m_pScrollBar->ShowWindow(SW_SHOW);
  m_brBackground.CreateSolidBrush(m_pColors->GetColor(kSlotBackground));
  return 0;
}

void ZAVPaneWnd::OnDestroy() {
  CPaneWnd::OnDestroy();
  m_bDestroyed = TRUE;
  // Comes while the holder still exists, because RemoveAlert takes the symbol ids from it.
  RemoveAlert();
  DropView();
  if (m_pRightButton && m_pRightButton->GetSafeHwnd()) m_pRightButton->DestroyWindow();
  if (m_pLeftButton && m_pLeftButton->GetSafeHwnd()) m_pLeftButton->DestroyWindow();
}

// ---- Views ----

ITSPaneView* ZAVPaneWnd::MakeView(ViewKind nKind) {
  switch (nKind) {
    case kViewGrid:
      return MakeViewByName(kGridViewClass);
    case kViewEvents: {
      auto* events = new ZAVEventListView;
      // The event list gets its settings before Create is called on it.
      events->SetModeData(Settings());
      return events;
    }
    case kViewTicker:
      return MakeViewByName(kTickerViewClass);
    default:
      return nullptr;
  }
}

void ZAVPaneWnd::DropView() {
  ITSPaneView* view = m_pView;
  if (!view) return;
  // The members are cleared before the view is taken down, so a message that reaches the pane
  // meanwhile finds no view and does not use one that is half destroyed.
  m_pView = nullptr;
  m_pGrid = nullptr;
  m_pEvents = nullptr;
  m_pTicker = nullptr;
  m_nViewKind = kViewNone;
  view->DestroyView();
  // The event list is no window and frees itself; the others are windows the pane deletes.
  if (auto* window = dynamic_cast<CWnd*>(view))
    delete window;
  else
    view->Release(1);
}

int ZAVPaneWnd::SuspendView(int nSuspend) {
  // The state is remembered even without a view, so Reload can pass it on to the view it makes.
  m_nSuspendState = nSuspend;
  return m_pView ? m_pView->Suspend(nSuspend) : 0;
}

ITSGridView* ZAVPaneWnd::Grid() const { return m_pGrid; }

BOOL ZAVPaneWnd::IsGridView() const { return m_pGrid != nullptr; }

void ZAVPaneWnd::RemoveAlert() {
  // Acts only on a registration that was made, and clears the flag afterwards, so repeated calls
  // remove it once. It has to run before the holder is replaced, as the ids to remove are read
  // from the holder.
  if (!m_pHolder || !m_bAlertRegistered) return;
  std::string ids;
  m_pHolder->GetAllSymbolIDs(ids, nullptr);
  MVRemoveAlertTS(ids.c_str());
  m_bAlertRegistered = FALSE;
}

// Refreshes the name and symbols of the settings' list through the list manager. Without a list or
// a manager nothing changes.
void ZAVPaneWnd::BindSettingsList() {
  ZAVModeData* data = Settings();
  CListID* list = data ? data->GetListID(FALSE) : nullptr;
  CQOSymbolListMgr* mgr = ListMgr();
  if (!list || !mgr) return;
  // The list keeps its own name when it has one.
  const std::string name = list->GetName();
  if (list->SetNameAndList(mgr) && !name.empty())
    list->SetNameAndList(name, std::string(list->GetSymbolList()));
}

// Replaces everything that depends on the settings. The old registration goes first, then the
// holder; the view follows once the new stock list is known to exist. Without settings the method
// stops after the registration and the holder are gone.
void ZAVPaneWnd::Rebuild() {
  ZAVModeData* data = Settings();
  ++m_nRebuilds;
  RemoveAlert();
  m_pHolder.reset();
  if (!data) return;

  const int uiType = data->GetUIType();
  CListID* list = data->GetListID(FALSE);
  // A grid without the product filter works without a holder. The other cases need a stock list,
  // and if none can be made the method returns before DropView, so an existing view stays in
  // place.
  if (uiType != 1 || data->GetFilterProd()) {
    IStockMgrService* service = Service();
    CStockList* stockList = nullptr;
    if (!service || !list || !service->CreateStockList(list, &stockList, 1) || !stockList) {
      BindSettingsList();
      return;
    }
    m_pHolder = std::make_unique<CStockListHolder>(stockList);
  }

  CRect client, title;
  ComputeRects(&client, &title);

  DropView();
  // UI type 1 gives the grid whatever the view type says. Otherwise type 1 gives the event list
  // and other types the ticker.
  const ViewKind kind =
      uiType == 1 ? kViewGrid : (data->GetType() == 1 ? kViewEvents : kViewTicker);
  m_pView = MakeView(kind);
  if (m_pView) {
    m_nViewKind = kind;
    // These are further pointers to the same object and own nothing. A cast that does not fit
    // gives null, which is what IsGridView tests.
    m_pGrid = dynamic_cast<ITSGridView*>(m_pView);
    m_pEvents = dynamic_cast<ZAVEventListView*>(m_pView);
    m_pTicker = kind == kViewTicker ? m_pView : nullptr;
  }
  if (data->GetColumnCount() != ZAVModeData::kColumnWidthCount)
    data->SetColumnCount(ZAVModeData::kColumnWidthCount);

  // The indexes are built before the view is created and handed its list.
  if (m_pHolder) {
    m_pHolder->BuildKeyIndex();
    m_pHolder->BuildCodeIndex();
  }

  if (m_pView) {
    // A stored 0 becomes 1 and a 9 becomes 5, the range the settings page offers.
    const int columns = std::clamp(data->GetColumn(), 1, 5);
    if (!m_pView->Create(this, client, title, columns)) {
      // A view that cannot be made leaves the pane without one until the next rebuild.
      DropView();
    } else {
      // The views read the list's symbols from its bound id; settings that name no list yet
      // watch the hub's choice, which the holder keeps.
      BindSettingsList();
      CListID* list = data->GetListID(FALSE);
      if (m_pHolder && list && list->GetSymbolList().empty()) {
        // Works on a copy, so the ids taken from the holder reach the view without being written
        // into the settings.
        CListID shown(*list);
        std::string ids;
        m_pHolder->GetAllSymbolIDs(ids, nullptr);
        shown.SetNameAndList(list->GetName(), ids);
        m_pView->SetList(&shown);
      } else {
        m_pView->SetList(list);
      }
    }
  }
  if (m_pGrid) {
    // Scrolling starts directly behind the id and name columns, which stay in place.
    const int fixed = GetFixedColumnCount();
    m_pGrid->SetFixedColumnCount(fixed);
    m_pGrid->SetScrollColumn(fixed);
  }

  Layout();
  // Symbols are registered here for the event list and the ticker, but not for the grid. The flag
  // records it, so that RemoveAlert later takes back exactly what was added.
  if (m_pHolder && uiType != 1) {
    std::string ids;
    m_pHolder->GetAllSymbolIDs(ids, nullptr);
    MVAddAlertTS(ids.c_str());
    m_bAlertRegistered = TRUE;
  } else {
    m_bAlertRegistered = FALSE;
  }
  // Also covers the paths on which no view was created and the list was not bound above.
  BindSettingsList();
}

void ZAVPaneWnd::SetNeedUpdate() {
  CPaneWnd::SetNeedUpdate();
  // The view is dropped before Rebuild, so a failed rebuild leaves the pane empty. Reload differs
  // here: it keeps the old view in that case.
  DropView();
  Rebuild();
  if (GetSafeHwnd()) Invalidate();
}

void ZAVPaneWnd::Reload() {
  // Saved first because SuspendView overwrites it. The last call gives the earlier state to
  // whichever view exists by then, usually a new one.
  const int old = m_nSuspendState;
  SuspendView(1);
  Rebuild();
  if (GetSafeHwnd()) Invalidate();
  SuspendView(old);
}

// Rebuilding a hidden pane is put off; SetShown does the work when the pane appears. Several
// requests in the meantime lead to one rebuild.
void ZAVPaneWnd::ReloadOrDefer() {
  if (GetSafeHwnd() && IsWindowVisible())
    Reload();
  else
    m_bReloadPending = TRUE;
}

void ZAVPaneWnd::SetShown(int nShown) {
  CPaneWnd::SetShown(nShown);
  if (nShown == 1) {
    // A waiting rebuild comes first and registers the symbols itself, so the other branches are
    // not needed then.
    if (m_bReloadPending) {
      m_bReloadPending = FALSE;
      SetNeedUpdate();
    } else if (IsGridView()) {
      // The grid pauses and resumes its own updates. The other views are stopped by removing their
      // symbols from the alert registration on hiding, and started by adding them again here.
      m_pGrid->ResumeUpdates();
    } else if (m_pHolder) {
      std::string ids;
      m_pHolder->GetAllSymbolIDs(ids, nullptr);
      MVAddAlertTS(ids.c_str());
      m_bAlertRegistered = TRUE;
    }
  } else if (nShown == 0) {
    if (IsGridView())
      m_pGrid->PauseUpdates();
    else
      RemoveAlert();
  }
}

void ZAVPaneWnd::RefreshView(int nValue) {
  if (!IsUpdatePending()) return;
  if (m_pView) m_pView->Refresh(nValue);
  Layout();
  Invalidate();
  MarkPageModified(2);
}

void ZAVPaneWnd::MarkPageModified(int nKind) {
  CPageViewWnd* view = GetPageViewWnd();
  CqoDoc* doc = view ? view->GetDocument() : nullptr;
  if (doc) doc->SetPageModified(nKind, TRUE, FALSE);
}

// ---- Layout ----

CFont* ZAVPaneWnd::TitleFont() const {
  ZAVModeData* data = Settings();
  CFontRef* ref = data ? data->GetLargerFont(0) : nullptr;
  // Null tells the drawing code to keep the font already in the device context.
  return ref ? ref->GetFont() : nullptr;
}

// Splits the client area into title and view, and stores both for layout, drawing and hit tests.
// The two pointers are optional. It needs no view, so Rebuild can call it before one exists.
void ZAVPaneWnd::ComputeRects(CRect* pClient, CRect* pTitle) {
  CRect client;
  GetClientRect(&client);
  CRect title;
  // Emptied first, so that a title button that is no longer shown cannot be hit at its old place.
  m_rcTitleButton.SetRectEmpty();
  ZAVModeData* data = Settings();
  if (data && data->GetShowTitle()) {
    CClientDC dc(this);
    CFont* font = TitleFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    // The line is as high as one character in the title font plus 4, so a text height of 16 gives
    // a title of 20.
    const int height = dc.GetTextExtent("國").cy + 4;
    title.SetRect(client.left, client.top, client.right, client.top + height);
    if (data->GetUIType() == 1) {
      const int width = dc.GetTextExtent(win::LoadStringText(kTitleButtonText)).cx;
      m_rcTitleButton.SetRect(std::max(title.left, title.right - width), title.top, title.right,
                              title.bottom);
    }
    // Puts the old font back before the device context goes out of scope.
    if (old) dc.SelectObject(old);
  }
  // The band on the right is left free even when no scroll bar is shown. In a very small pane the
  // subtraction could turn the rectangle inside out, which the two tests below prevent.
  CRect view(client.left, title.IsRectEmpty() ? client.top : title.bottom,
             client.right - kRightBand, client.bottom);
  if (view.right < view.left) view.right = view.left;
  if (view.bottom < view.top) view.bottom = view.top;
  m_rcTitle = title;
  m_rcView = view;
  if (pClient) *pClient = view;
  if (pTitle) *pTitle = title;
}

// Works out the rectangles again and moves the view. Scroll bar and arrows are placed for the grid
// and hidden for other views.
void ZAVPaneWnd::Layout() {
  if (!GetSafeHwnd()) return;
  CRect view, title;
  ComputeRects(&view, &title);
  if (m_pView) m_pView->Move(view, title, 2);
  if (IsGridView()) {
    LayoutGrid();
  } else {
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
    if (m_pLeftButton && m_pLeftButton->GetSafeHwnd()) m_pLeftButton->ShowWindow(SW_HIDE);
    if (m_pRightButton && m_pRightButton->GetSafeHwnd()) m_pRightButton->ShowWindow(SW_HIDE);
  }
}

void ZAVPaneWnd::SetTopRow(int nRow) {
  if (m_pGrid) m_pGrid->SetTopRow(nRow);
}

void ZAVPaneWnd::ApplyScrollRange() {
  if (!m_pGrid || !m_pScrollBar) return;
  // The last row's index, one less than the count; an empty grid gives -1.
  const int last = m_pGrid->GetRowCount() - 1;
  const int visible = m_pGrid->GetVisibleRowCount();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Every row fits: with 10 rows and 10 visible, 9 is less than 10. The zeroed structure then
  // resets range, page and position, and the grid returns to the top.
  if (last < visible) {
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    m_pScrollBar->SetScrollInfo(&info, TRUE);
    SetTopRow(0);
    return;
  }
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = last;
  info.nPage = static_cast<UINT>(std::max(visible, 0));
  m_pScrollBar->SetScrollInfo(&info, TRUE);
  // The range may have shrunk, so the old position is limited to the last row before the bar and
  // the grid both take it.
  const int pos = std::clamp(m_pScrollBar->GetScrollPos(), 0, last);
  m_pScrollBar->SetScrollPos(pos, TRUE);
  SetTopRow(pos);
}

void ZAVPaneWnd::LayoutGrid() {
  ITSGridView* grid = Grid();
  ZAVModeData* data = Settings();
  if (!grid || !data) return;
  // Relies on the rectangle that ComputeRects stored just before, so it is to be reached through
  // Layout.
  const CRect view = m_rcView;
  const BOOL columnScroll = grid->NeedsColumnScroll(view.Width());
  int scrollTop = view.top;
  if (columnScroll) {
    // At least 2, so that each arrow gets a height of 1 or more. An odd height such as 21 is split
    // into 10 and 11, without a gap.
    const int header = std::max(grid->GetHeaderHeight(), 2);
    const int half = header / 2;
    m_pLeftButton->MoveWindow(view.right, view.top, kRightBand, half);
    m_pRightButton->MoveWindow(view.right, view.top + half, kRightBand, header - half);
    m_pLeftButton->ShowWindow(SW_SHOW);
    m_pRightButton->ShowWindow(SW_SHOW);
    // The scroll bar begins below the arrows, which take up the height of the header.
    scrollTop = view.top + header;
    UpdateColumnButtons();
  } else {
    // When all columns fit, the grid goes back to its first scrollable column. Otherwise columns
    // scrolled away earlier would stay hidden with no arrow to bring them back.
    grid->SetScrollColumn(GetFixedColumnCount());
    m_pLeftButton->ShowWindow(SW_HIDE);
    m_pRightButton->ShowWindow(SW_HIDE);
  }
  if (grid->NeedsVScroll(view.Height())) {
    m_pScrollBar->ColorSetChange(m_pColors ? m_pColors->GetStyle() : 0);
    m_pScrollBar->MoveWindow(view.right, scrollTop, kRightBand,
                             std::max(view.bottom - scrollTop, 0));
    m_pScrollBar->ShowWindow(SW_SHOW);
    ApplyScrollRange();
  } else {
    m_pScrollBar->ShowWindow(SW_HIDE);
    SetTopRow(0);
  }
  // Comes last, because it works with the top row and the scroll column set above.
  grid->RecalcLayout();
}

// Switches both arrows off, then each one on again if there is something to reach in its
// direction.
void ZAVPaneWnd::UpdateColumnButtons() {
  ITSGridView* grid = Grid();
  if (!grid || !m_pLeftButton || !m_pRightButton) return;
  m_pLeftButton->EnableWindow(FALSE);
  m_pRightButton->EnableWindow(FALSE);
  const int first = grid->GetScrollColumn();
  const int count = grid->GetColumnCount();
  const int fixed = GetFixedColumnCount();
  int fixedWidth = 0;
  for (int i = 0; i < fixed && i < count; ++i) fixedWidth += grid->GetColumnWidth(i);
  int width = 0;
  for (int i = first; i < count; ++i) width += grid->GetColumnWidth(i);
  // With a view 400 wide and 100 taken by fixed columns, 300 remain. If the columns from the first
  // shown one to the end need 350, the right arrow is on, unless that first one is already the
  // last column.
  if (width > m_rcView.Width() - fixedWidth && first != count - 1)
    m_pRightButton->EnableWindow(TRUE);
  // The left arrow is off in one case: the first scrollable column is in front and completely
  // visible.
  if (!(first == fixed && grid->IsColumnFullyShown(first))) m_pLeftButton->EnableWindow(TRUE);
}

void ZAVPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_pView) return;
  if (IsGridView()) {
    ZAVModeData* data = Settings();
    // Uses the same width that ComputeRects will give the view. If all columns now fit, the scroll
    // position is reset in the grid and in the settings.
    if (!m_pGrid->NeedsColumnScroll(std::max(cx - kRightBand, 0))) {
      const int fixed = GetFixedColumnCount();
      m_pGrid->SetScrollColumn(fixed);
      if (data) data->SetFirstCol(fixed);
    }
  }
  Layout();
  Invalidate();
}

// ---- Drawing ----

void ZAVPaneWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(m_pColors, kSlotBackground));
  ZAVModeData* data = Settings();
  if (data && data->GetShowTitle() && m_pView) {
    // Works on a copy, so the one-pixel indent does not add up from one paint to the next.
    CRect title = m_rcTitle;
    title.left += 1;
    CFont* font = TitleFont();
    m_pView->DrawTitle(pDC, title, font);
    if (IsGridView()) m_pGrid->DrawTitleButton(pDC, m_rcTitleButton, font);
  }
  // The event list has no window of its own: its rows live on the pane's surface.
  if (m_pEvents) m_pEvents->Draw(pDC);
}

int ZAVPaneWnd::PrintPane(CDC* pDC, int nScale, int, RECT, int, int) {
  return PrintDraw(pDC, nScale);
}

int ZAVPaneWnd::PrintDraw(CDC* pDC, int nScale) {
  if (!pDC) return 0;
  ZAVModeData* data = Settings();
  // For type 2 the background and title are skipped here, and the view's own Print does the
  // drawing.
  if (!data || data->GetType() != 2) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSchemeColor(m_pColors, kSlotBackground));
    if (data && data->GetShowTitle() && m_pView) {
      CRect title = m_rcTitle;
      title.left += 1;
      m_pView->DrawTitle(pDC, title, TitleFont());
      if (IsGridView()) m_pGrid->DrawTitleButton(pDC, m_rcTitleButton, TitleFont());
    }
  }
  if (m_pView) m_pView->Print(pDC, nScale);
  if (IsGridView()) {
    const int scale = std::max(nScale, 1);
    // Turns a child's place on screen into pane coordinates and multiplies it by the scale: a left
    // edge at 300 with scale 4 lands at 1200.
    auto placeOf = [&](CWnd* wnd) {
      CRect rc;
      wnd->GetWindowRect(&rc);
      ScreenToClient(&rc);
      return CRect(rc.left * scale, rc.top * scale, rc.right * scale, rc.bottom * scale);
    };
    // LayoutGrid shows and hides the two arrows together, so testing one is enough.
    if (m_pLeftButton->IsWindowVisible()) {
      m_pLeftButton->DrawFace(pDC, placeOf(m_pLeftButton.get()));
      m_pRightButton->DrawFace(pDC, placeOf(m_pRightButton.get()));
    }
    if (m_pScrollBar->IsWindowVisible()) {
      const CRect rc = placeOf(m_pScrollBar.get());
      // The scroll bar prints from its own origin, so the viewport is moved to its place and
      // restored afterwards.
      const int saved = pDC->SaveDC();
      pDC->SetViewportOrg(rc.left, rc.top);
      m_pScrollBar->Printing(pDC);
      pDC->RestoreDC(saved);
    }
  }
  return 1;
}

// ---- Mouse ----

BOOL ZAVPaneWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (!IsGridView() || !m_pGrid->NeedsVScroll(m_rcView.Height())) return TRUE;
  const UINT code = WheelScrollCode(zDelta);
  if (code == static_cast<UINT>(-1)) return TRUE;
  // The wheel goes through the normal scroll message, so OnVScroll remains the one place that
  // works out a new position.
  SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(m_pScrollBar->GetSafeHwnd()));
  return TRUE;
}

void ZAVPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!IsGridView() || !m_pScrollBar) return;
  const int p = m_pScrollBar->GetScrollPos();
  const int v = m_pGrid->GetVisibleRowCount();
  const int m = m_pGrid->GetRowCount() - 1;
  const int pos = ScrollPosition(nSBCode, p, v, m, static_cast<int>(nPos));
  m_pScrollBar->SetScrollPos(pos, TRUE);
  // The position is read back from the bar, so the grid follows what the bar accepted.
  SetTopRow(m_pScrollBar->GetScrollPos());
  m_pGrid->GetGridWnd()->Invalidate();
  m_pGrid->GetGridWnd()->UpdateWindow();
}

BOOL ZAVPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  HCURSOR cursor = nullptr;
  CPageViewWnd* view = GetPageViewWnd();
  // A cursor set by the page's current style has priority over the normal one.
  if (view && view->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void ZAVPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  ZAVModeData* data = Settings();
  // The pane reacts when the grid answers the click with 1. It then returns to the top and
  // rebuilds, and the scroll range is set once more for the new rows. The base class gets the
  // click in both cases.
  if (IsGridView() && data && data->GetShowTitle() && m_rcTitleButton.PtInRect(point) &&
      m_pGrid->OnTitleButtonClick() == 1) {
    if (m_pScrollBar) m_pScrollBar->SetScrollPos(0, TRUE);
    SetTopRow(0);
    MarkPageModified(2);
    Rebuild();
    ApplyScrollRange();
    Invalidate();
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void ZAVPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // A leave request is used up once it fires, so it is renewed with each mouse move.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  ::TrackMouseEvent(&track);
  ZAVModeData* data = Settings();
  if (IsGridView() && data && data->GetShowTitle() && !m_rcTitleButton.IsRectEmpty()) {
    const BOOL over = m_rcTitleButton.PtInRect(point);
    m_pGrid->SetTitleButtonHover(over);
    ::SetCursor(::LoadCursor(nullptr, over ? IDC_HAND : IDC_ARROW));
    // Draws the button straight to the window, so the hover look changes at once and the rest of
    // the pane is not repainted.
    CClientDC dc(this);
    m_pGrid->DrawTitleButton(&dc, m_rcTitleButton, TitleFont());
  }
  CWnd::OnMouseMove(nFlags, point);
}

BOOL ZAVPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // The sender is tested first, because lParam may be read as the grid's own notice only when it
  // comes from the grid's window.
  if (hdr && IsGridView() && hdr->hwndFrom == m_pGrid->GetGridWnd()->GetSafeHwnd()) {
    const auto* notice = reinterpret_cast<const NMALERTGRID*>(lParam);
    ZAVModeData* data = Settings();
    switch (hdr->code) {
      case AGN_FOCUS_COLUMN:
        m_pGrid->SetFocusColumn(notice->nValue);
        break;
      case AGN_COLUMN_RESIZED:
        m_pGrid->SetColumnWidth(notice->nValue, notice->nWidth);
        m_pGrid->SetDirty();
        m_pGrid->RefreshFromColumn(notice->nValue);
        if (data)
          data->SetColumnWidth(notice->nValue, static_cast<unsigned>(notice->nWidth), FALSE);
        // A new width can make the column arrows or the scroll bar appear or disappear.
        Layout();
        break;
      case AGN_FIT_COLUMN:
        m_pGrid->FitColumn(notice->nValue);
        Layout();
        break;
      default:
        break;
    }
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

// ---- Messages ----

BOOL ZAVPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(wParam, lParam);
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = OnListNotice(wParam, lParam);
      return TRUE;
    case QOM_SYMBOL_LIST:
      *pResult = OnGroupList(wParam, lParam);
      return TRUE;
    case QOM_COLOR_CHANGED:
      OnColorChanged();
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
      // Without this state the message is still answered, but nothing is laid out or repainted.
      if (IsUpdatePending()) {
        if (m_pView) m_pView->OnResize(m_rcView, m_rcTitle);
        Invalidate();
      }
      *pResult = 0;
      return TRUE;
    case QOM_ALERT_GRID_REBUILD:
      if (IsGridView()) {
        SetTopRow(0);
        MarkPageModified(2);
        Rebuild();
        // Rebuild has already laid the grid out. This sets the range again for the rows it holds
        // now, and does nothing if no grid came back.
        ApplyScrollRange();
        Invalidate();
      }
      *pResult = 0;
      return TRUE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORDLG: {
      if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSchemeColor(m_pColors, kSlotText));
      }
      *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_brBackground));
      return TRUE;
    }
    default:
      return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

void ZAVPaneWnd::OnColorChanged() {
  if (!IsUpdatePending() || !m_pColors) return;
  // The old brush has to be released before a new one can be attached to the same member.
  m_brBackground.DeleteObject();
  m_brBackground.CreateSolidBrush(m_pColors->GetColor(kSlotBackground));
  Invalidate();
  if (m_pView) m_pView->OnColorChanged();
  if (m_pLeftButton) m_pLeftButton->Invalidate();
  if (m_pRightButton) m_pRightButton->Invalidate();
  if (m_pScrollBar) m_pScrollBar->ColorSetChange(m_pColors->GetStyle());
}

// Handles data notices in stages: a change of exchange reloads the pane at once, a pane without a
// holder stops there, and the view comes next. If the view answers 0, the pane's own handling is
// skipped. Symbol changes are collected by key between a start and an end notice.
LRESULT ZAVPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsUpdatePending()) return 0;
  const int type = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  if (type != MVS_SystemStatus && g_pStockMgr && g_pStockMgr->m_nNoticeSeen == 0)
    g_pStockMgr->m_nNoticeSeen = 1;
  if (type == MVS_ExchChange) {
    ReloadOrDefer();
    return 1;
  }
  if (!m_pHolder) return 0;
  if (type == MVS_GroupChange) {
    CPaneFrame* frame = GetPaneFrame();
    if (frame && frame->OnDataNotify(record) && Settings()) BindSettingsList();
  }
  if (!m_pView || !m_pView->OnDataNotify(type, record)) return 0;
  switch (type) {
    case MVS_ExchSymbolChage: {
      if (!record) break;
      const short key = NoticeKey(type, record);
      const std::string text = NoticeSymbolText(record);
      auto it = m_exchTexts.find(key);
      if (it == m_exchTexts.end())
        m_exchTexts.emplace(key, text);
      else
        it->second = it->second + " " + text;
      break;
    }
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      // The holder first tries to refresh itself; the full rebuild is for the case when it cannot.
      if (!m_pHolder->Reload()) ReloadOrDefer();
      break;
    case MVS_ExchChangeStart:
      // emplace leaves an existing entry alone, so text already collected for this key is kept.
      if (record) m_exchTexts.emplace(NoticeKey(type, record), std::string());
      break;
    case MVS_ExchChangeEnd: {
      if (!record) break;
      const auto it = m_exchTexts.find(NoticeKey(type, record));
      // Nothing was collected for this key, so there is nothing to compare.
      if (it == m_exchTexts.end() || it->second.empty()) break;
      const std::string text = it->second;
      const int count = m_pHolder->GetCount();
      for (int i = 0; i < count; ++i) {
        const std::string id = m_pHolder->GetSymbolID(i, FALSE);
        if (!id.empty() && text.find(id) != std::string::npos) {
          ReloadOrDefer();
          // One match is enough, and the loop must end here: the reload may have replaced the
          // holder that it walks through.
          break;
        }
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

LRESULT ZAVPaneWnd::OnListNotice(WPARAM wParam, LPARAM lParam) {
  if (m_pView) m_pView->OnListNotice(wParam, lParam);
  ZAVModeData* data = Settings();
  const auto* record = reinterpret_cast<const BYTE*>(lParam);
  // The view has had the notice by now. The pane itself goes on only for a command notice, with a
  // holder, and with UI type 0.
  if (wParam != QOV_NOTIFY_COMMAND || !record || !m_pHolder || !data || data->GetUIType() != 0)
    return 0;
  int recordType = 0;
  std::memcpy(&recordType, record + kRecordTypeOffset, sizeof recordType);
  // If the holder can refresh itself, the view and the settings stay as they are.
  if (recordType != QOV_CMD_LISTS_CHANGED || m_pHolder->Reload()) return 0;
  // Kept as a copy, because Reload replaces the holder it came from.
  const CListID before = m_pHolder->GetListID();
  Reload();
  // The rebuild can end without a holder, so the pointer is tested again.
  if (!m_pHolder) return 0;
  CListID after = m_pHolder->GetListID();
  // The new holder may have settled on a different list. The settings then take that list over and
  // the page is marked as modified, so the two agree.
  if (after.GetType() != before.GetType() || after.GetID() != before.GetID()) {
    data->SetListID(&after);
    BindSettingsList();
    MarkPageModified(1);
  }
  return 0;
}

// Takes over a list chosen elsewhere, unless the pane's list is locked or the list is of the
// special type. The list already in use is ignored, which avoids a needless reload. The result is
// 1 only when the list was taken.
LRESULT ZAVPaneWnd::OnGroupList(WPARAM wParam, LPARAM) {
  auto* list = reinterpret_cast<CListID*>(wParam);
  ZAVModeData* data = Settings();
  if (!list || !data || list->GetType() == LIST_TYPE_SPECIAL || data->GetLockSymbol()) return 0;
  CListID* current = data->GetListID(FALSE);
  if (current && current->GetType() == list->GetType() && current->GetID() == list->GetID())
    return 0;
  data->SetListID(list);
  BindSettingsList();
  MarkPageModified(1);
  // A grid without the product filter has no holder built from the list, so it is not rebuilt.
  if (data->GetUIType() != 1 || data->GetFilterProd()) Reload();
  return 1;
}

// ---- Title ----

std::string ZAVPaneWnd::GetTitle(int) {
  // The pane type's own name heads the title: 36001 alone is the unassigned type's name
  // ("未指定"), which would head every time-and-sales tab.
  const std::string base = win::LoadStringText(36001 + kModeId);
  ZAVModeData* data = Settings();
  const int uiType = data ? data->GetUIType() : 0;
  const std::string kind = win::LoadStringText(uiType == 0 ? kKindTextList : kKindTextGrid);
  CListID* list = data ? data->GetListID(FALSE) : nullptr;
  // The short title, base and kind joined by a dash, is used for the grid and for a list without
  // text.
  if (uiType != 0 || !list || list->GetText().empty()) return base + "-" + kind;

  const std::string text = list->GetText();
  // The list text starts with a type character, then one separator, then the key: with '1', a
  // separator and "ABC", the type is '1' and the key "ABC". Text of two characters or fewer has no
  // key and goes to the default list's name.
  const char type = text[0];
  const std::string key = text.size() > 2 ? text.substr(2) : std::string();
  std::string name;
  CQOSymbolListMgr* mgr = ListMgr();
  if (mgr) {
    BOOL found = FALSE;
    if (!key.empty()) {
      switch (type) {
        case '1':
          found = mgr->GetQOSymbolListName(key, 1, name);
          break;
        case '6':
          found = mgr->GetQOSymbolListName(key, 6, name);
          break;
        case '2':
          found = mgr->GetGroupName(1, key, name, 0);
          break;
        case '3':
          found = mgr->GetGroupName(3, key, name, 0);
          break;
        default:
          break;
      }
    }
    if (!found) {
      // A failed lookup may have left something in the string, so it is emptied before the default
      // list's name is tried.
      name.clear();
      QOSymbolListInfo info{};
      const int index = mgr->GetDefaultListIdx();
      if (index >= 0 && mgr->GetQOSymbolListInfo(index, &info, 1))
        mgr->GetQOSymbolListName(info.szID, 1, name);
    }
  }
  // With no name found at all, the title falls back to the short form and does not begin with a
  // blank.
  if (name.empty()) return base + "-" + kind;
  return name + " " + base + "-" + kind;
}
