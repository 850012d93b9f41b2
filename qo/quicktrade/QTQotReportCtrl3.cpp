/*
 * Lays out, draws and runs a price ladder whose caption, rows, buttons and price box share one
 * client area. A paint goes from OnPaint through OnDraw to LayOut and DrawLadder, where PlaceRows
 * records which row stands in which rectangle. Hit tests, cell rectangles and partial redraws then
 * work from those recorded slots, so they match what was last drawn. A button click goes from
 * OnCommand through RunCommand to the shared ladder rules, which answer through CHostLink; that
 * posts most notifications back to the grid, and DeliverPosted passes them to the host. LayOut
 * must come before PlaceRows, which reads the row area it sets.
 */
#include "qo/quicktrade/QTQotReportCtrl3.h"

#include <algorithm>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/base/PeriodicPostThread.h"
#include "qo/quicktrade/QTQotRepPaintMgr3.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/FocusEdit.h"
#include "toolkit/Button.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CQTQotReportCtrl3, CQotReportCtrl)

namespace {

// The toolkit's button look every ladder button gets.
constexpr DWORD kLadderButtonLook = 0x1000;
// What a disabled ladder shows of everything but its background.
constexpr COLORREF kDisabledGrey = RGB(128, 128, 128);
// The sunken frame round the pressed centre button: dark above and left, light below and right.
constexpr int kPressedFrame = 2;
constexpr COLORREF kPressedDark = RGB(0, 0, 0);
constexpr COLORREF kPressedLight = RGB(255, 255, 255);
constexpr COLORREF kPressedShade = RGB(128, 128, 128);

// The off-screen buffers all ladders draw through: one for the grid's drawing, one for the
// paint that copies it and the scroll bars to the screen.
CMemDCBuffer& DrawBuffer() {
  // This must be a different buffer from PaintBuffer's: OnPaint still holds that one's DC when
  // OnDraw asks for this one.
  static CMemDCBuffer buffer;
  return buffer;
}
CMemDCBuffer& PaintBuffer() {
  static CMemDCBuffer buffer;
  return buffer;
}

// Widening through intptr_t keeps the sign: -3 fills the whole WPARAM with its sign bits and
// SignedFromParam gets -3 back.
WPARAM SignedParam(int n) { return static_cast<WPARAM>(static_cast<intptr_t>(n)); }
int SignedFromParam(WPARAM w) { return static_cast<int>(static_cast<intptr_t>(w)); }

}  // namespace

// ---- The rows and the host, as the mouse state sees them ----

class CQTQotReportCtrl3::CRowsView : public ILadderRows {
 public:
  explicit CRowsView(CQTQotReportCtrl3& grid) : m_grid(grid) {}
  int RowCount() const override { return m_grid.GetRows()->GetCount(); }
  // Non-zero item data counts as a price without a look at the caption. Otherwise the caption must
  // parse to a number above 0, so "0" or a missing row gives false.
  bool HasPrice(int row) const override {
    CXTPReportRecordItem* pItem = PriceItem(row);
    if (!pItem) return false;
    if (pItem->GetItemData() != 0) return true;
    double price = 0;
    return ParseLadderPrice(pItem->GetCaption(nullptr), &price) && price > 0;
  }
  std::string PriceText(int row) const override {
    CXTPReportRecordItem* pItem = PriceItem(row);
    return pItem ? pItem->GetCaption(nullptr) : std::string();
  }
  int FirstVisibleRow() const override { return m_grid.GetTopRowIndex(); }
  // The value is from the last PlaceRows, and -1 when no row got a slot.
  int LastVisibleRow() const override { return m_grid.m_nLastVisibleRow; }

 private:
  CXTPReportRecordItem* PriceItem(int row) const {
    CXTPReportRow* pRow = m_grid.Row(row);
    CXTPReportRecord* pRecord = pRow ? pRow->GetRecord() : nullptr;
    return pRecord ? pRecord->GetItem(kLadderPriceColumn) : nullptr;
  }
  CQTQotReportCtrl3& m_grid;
};

// Questions go straight to the host; notifications are posted to the grid and handed to the
// host when they arrive, as the host's messages would be.
class CQTQotReportCtrl3::CHostLink : public IPriceLadderHost {
 public:
  explicit CHostLink(CQTQotReportCtrl3& grid) : m_grid(grid) {}
  // Without a host the three questions are answered with false.
  bool IsSummaryRow(int row) const override {
    return m_grid.m_pHost && m_grid.m_pHost->IsSummaryRow(row);
  }
  bool IsKeyboardTrading() const override {
    return m_grid.m_pHost && m_grid.m_pHost->IsKeyboardTrading();
  }
  bool IsCentring() const override { return m_grid.m_pHost && m_grid.m_pHost->IsCentring(); }
  void OnLadderButton(int buttonId) override {
    m_grid.PostToSelf(WM_QT_LADDER_BUTTON, static_cast<WPARAM>(buttonId));
  }
  // The overflow can be negative, so it travels through SignedParam and not a plain cast.
  void OnLadderScrolled(int overflow) override {
    m_grid.PostToSelf(WM_QT_LADDER_SCROLLED, SignedParam(overflow));
  }
  // The message carries the only pointer to the copy. Ownership passes to it only when PostMessage
  // succeeds; with no window or a failed post, the unique_ptr frees the order here.
  void OnLadderOrder(const LadderPriceOrder& order) override {
    auto p = std::make_unique<LadderPriceOrder>(order);
    if (m_grid.m_hWnd &&
        m_grid.PostMessage(WM_QT_LADDER_ORDER, reinterpret_cast<WPARAM>(p.get()), 0))
      p.release();  // the handler of 1687 frees it
  }
  // Keys are not posted: the host handles them before this call returns.
  void OnLadderKey(UINT vk, LPARAM lParam) override {
    if (m_grid.m_pHost) m_grid.m_pHost->OnLadderKey(vk, lParam);
  }

 private:
  CQTQotReportCtrl3& m_grid;
};

IPriceLadderHost& CQTQotReportCtrl3::HostLink() { return *m_pLink; }

// ---- Creation and what the host sets ----

CQTQotReportCtrl3::CQTQotReportCtrl3()
    : m_pLink(std::make_unique<CHostLink>(*this)),
      m_pRowsView(std::make_unique<CRowsView>(*this)),
      m_pInput(std::make_unique<CPriceLadderInput>(*m_pLink, *m_pRowsView)),
      m_pPriceBox(std::make_unique<CFocusEdit>()),
      m_pFlashTimer(std::make_unique<CPeriodicPostThread>()) {
  // The button objects exist from here on, but their windows only after CreateButtons. A non-null
  // button can therefore still lack a window, which is why SetCentrePressed and PlaceChild test
  // m_hWnd.
  for (auto& b : m_headerButtons) b = std::make_unique<CXTButton>();
  for (auto& b : m_bottomButtons) b = std::make_unique<CXTButton>();
}

CQTQotReportCtrl3::~CQTQotReportCtrl3() {
  // The timer first: its thread must not post to a window on its way out.
  m_pFlashTimer->Stop();
  // The window goes while this class's members still exist, since OnDestroy uses the timer and the
  // slots.
  if (m_hWnd) DestroyWindow();
}

// Children start with empty rectangles and get their places from PlaceButtons. The first failure
// returns at once; the children made so far go with the grid's window, which CreateLadder then
// destroys.
BOOL CQTQotReportCtrl3::CreateButtons() {
  CFont* pFont = XTPPaintManager()->GetRegularFont();
  auto make = [&](CXTButton& button, const LadderButtonDef& def) {
    if (!button.Create(win::LoadStringText(def.textId).c_str(),
                       WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), this, def.id))
      return false;
    button.SetFont(pFont);
    button.SetXButtonStyle(kLadderButtonLook);
    return true;
  };
  for (size_t i = 0; i < m_headerButtons.size(); ++i)
    if (!make(*m_headerButtons[i], kLadderHeaderButtons[i])) return FALSE;
  // This already runs LayOut, before the bottom buttons and the price box have windows; PlaceChild
  // skips those.
  SetCentrePressed(FALSE);
  for (size_t i = 0; i < m_bottomButtons.size(); ++i)
    if (!make(*m_bottomButtons[i], kLadderBottomButtons[i])) return FALSE;
  if (!m_pPriceBox->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), this, kLadderPriceBoxId))
    return FALSE;
  m_pPriceBox->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  m_pPriceBox->SetFont(pFont);
  return TRUE;
}

// CreateLadder calls this, not the constructor, where a derived class's override would not be
// reached yet.
CQTQotRepPaintMgr3* CQTQotReportCtrl3::NewPaintMgr() { return new CQTQotRepPaintMgr3; }

void CQTQotReportCtrl3::PlaceChild(CWnd* pWnd, const RECT& rc) {
  if (!pWnd || !pWnd->m_hWnd) return;
  CRect now;
  pWnd->GetWindowRect(&now);
  pWnd->GetParent()->ScreenToClient(&now);
  // LayOut runs on every draw, so a child is moved only if its place changed; otherwise each paint
  // would move all of them again.
  if (now != CRect(rc)) pWnd->MoveWindow(&rc);
}

void CQTQotReportCtrl3::PlaceButtons(const LadderLayout& l) {
  for (size_t i = 0; i < m_headerButtons.size(); ++i) {
    // The pressed centre button shrinks by 2 pixels on each side, leaving a ring for the frame
    // DrawLadder paints: a slot of 60 by 20 leaves a button of 56 by 16.
    CRect rc(l.header[i]);
    if (m_bCentrePressed && kLadderHeaderButtons[i].id == kLadderBtnCentre)
      rc.DeflateRect(kPressedFrame, kPressedFrame);
    PlaceChild(m_headerButtons[i].get(), rc);
  }
  // The bottom strip's slots: 25110, 25111, 25106, the price box, 25107, 25113, 25112.
  constexpr int kButtonSlot[6] = {0, 1, 2, 4, 5, 6};
  // Slot 3 belongs to the price box, so from the fourth button on the slot is one past the index:
  // button 3 goes to slot 4.
  for (size_t i = 0; i < m_bottomButtons.size(); ++i)
    PlaceChild(m_bottomButtons[i].get(), l.bottom[kButtonSlot[i]]);
  PlaceChild(m_pPriceBox.get(), l.bottom[3]);
}

// Builds the grid in order: window, children, paint manager, layout and last the flash timer, so
// that ticks reach only a finished ladder. If a step after the window fails, the window is
// destroyed again and FALSE comes back.
BOOL CQTQotReportCtrl3::CreateLadder(CWnd* pParent, const RECT& rect) {
  if (!CreateReport(pParent, kLadderGridId, rect, 0, 0, 0, LadderGridStyle())) return FALSE;
  BOOL bOk = CreateButtons();
  if (bOk) {
    m_pPaintMgr3 = NewPaintMgr();
    // A height set before creation was only stored in m_nStripHeight, so the new paint manager has
    // to be told it here.
    m_pPaintMgr3->SetStripHeight(m_nStripHeight);
    SetPaintManager(m_pPaintMgr3);
    // The ladder's cells are never edited in place: a click is an order, not an edit.
    AllowEdit(FALSE);
    ShowFooter(TRUE);
    LayOut();
    RedrawControl();
    bOk = m_pFlashTimer->Start(this, WM_QT_LADDER_FLASH_TICK, kLadderFlashPeriodMs);
  }
  if (!bOk) {
    m_pFlashTimer->Stop();
    DestroyWindow();
    // The pointer is only a shortcut for SetStripHeight and must not outlive the window's paint
    // manager.
    m_pPaintMgr3 = nullptr;
  }
  return bOk;
}

// The host is borrowed, never freed here; null detaches it, and notifications that arrive
// afterwards are dropped.
void CQTQotReportCtrl3::SetLadderHost(IPriceLadderHost* pHost) { m_pHost = pHost; }
void CQTQotReportCtrl3::SetPoolMgr(CStockkeyPoolMgr* pPool) { m_pPool = pPool; }
// The symbol is looked up in the pool at each quote request, so a new one counts from the next
// command on.
void CQTQotReportCtrl3::SetSymbolId(const std::string& symbolId) { m_strSymbol = symbolId; }
void CQTQotReportCtrl3::SetClickMode(int nMode) { m_pInput->Options().clickMode = nMode; }
void CQTQotReportCtrl3::SetRightButtonOrders(BOOL bOn) {
  m_pInput->Options().rightOrders = bOn != FALSE;
}

void CQTQotReportCtrl3::SetMultiOrder(int nInterval, int nCount, BOOL bMode) {
  LadderInputOptions& o = m_pInput->Options();
  o.multiInterval = nInterval;
  o.multiCount = nCount;
  o.multiMode = bMode != FALSE;
}

void CQTQotReportCtrl3::SetStripHeight(int nHeight) {
  // Zero and negative heights are ignored and the old one stays. A valid height goes to both the
  // paint manager and the layout, because the grid's scroll range and the ladder's row area must
  // agree.
  if (nHeight <= 0) return;
  m_nStripHeight = nHeight;
  if (m_pPaintMgr3) m_pPaintMgr3->SetStripHeight(nHeight);
  if (m_hWnd) {
    RedrawControl();
    LayOut();
  }
}

void CQTQotReportCtrl3::EnableScroll(BOOL bOn) { m_bScrollEnabled = bOn; }

void CQTQotReportCtrl3::SetCentrePressed(BOOL bPressed) {
  // The flag is kept even when the button has no window yet. It must change before LayOut, because
  // PlaceButtons chooses the button's size by it.
  m_bCentrePressed = bPressed;
  CXTButton* pButton = GetLadderButton(kLadderBtnCentre);
  if (!pButton || !pButton->m_hWnd) return;
  pButton->SetCheck(bPressed ? BST_CHECKED : BST_UNCHECKED);
  // The push button has no pressed look of its own: the grid draws it sunk into the footer.
  LayOut();
  // No erase is needed, as DrawLadder fills the whole background itself.
  Invalidate(FALSE);
}

int CQTQotReportCtrl3::GetLastVisibleRow() const { return m_nLastVisibleRow; }

CXTButton* CQTQotReportCtrl3::GetLadderButton(int nId) const {
  for (size_t i = 0; i < m_headerButtons.size(); ++i)
    if (kLadderHeaderButtons[i].id == nId) return m_headerButtons[i].get();
  for (size_t i = 0; i < m_bottomButtons.size(); ++i)
    if (kLadderBottomButtons[i].id == nId) return m_bottomButtons[i].get();
  // OnCommand relies on null here to tell foreign ids from the ladder's own buttons.
  return nullptr;
}

void CQTQotReportCtrl3::OnDestroy() {
  m_pFlashTimer->Stop();
  // Orders posted and not yet handed over are freed here; the rest of the queue goes with the
  // window.
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_QT_LADDER_ORDER, WM_QT_LADDER_ORDER, PM_REMOVE))
    delete reinterpret_cast<LadderPriceOrder*>(msg.wParam);
  m_slots.clear();
  CQotReportCtrl::OnDestroy();
}

// ---- Layout ----

void CQTQotReportCtrl3::LayOut() {
  if (!m_hWnd) return;
  LadderLayout l = LayOutLadder(GetControlClientRect(), m_nStripHeight);
  // The adjustment comes before anything is stored, so the areas, the column widths and the
  // buttons all follow the same adjusted layout.
  AdjustLayout(l);
  m_rcHeaderArea = l.caption;
  m_rcReportArea = l.rows;
  m_rcFooterArea = l.footer;
  m_layout = l;
  CXTPReportColumns* pColumns = GetColumns();
  // The smaller count is the limit: columns not yet added are not touched, and any beyond the
  // ladder's own keep their width.
  for (int i = 0; i < std::min(pColumns->GetCount(), kLadderColumnCount); ++i) {
    // Setting a width redraws the grid: only a change may, or every paint would ask another.
    if (pColumns->GetAt(i)->GetWidth() != l.colWidth[i])
      pColumns->GetAt(i)->SetWidth(l.colWidth[i]);
  }
  PlaceButtons(l);
}

void CQTQotReportCtrl3::OnSize(UINT nType, int cx, int cy) {
  CQotReportCtrl::OnSize(nType, cx, cy);
  LayOut();
}

CXTPReportRow* CQTQotReportCtrl3::Row(int nRow) const {
  CXTPReportRows* pRows = GetRows();
  return nRow >= 0 && nRow < pRows->GetCount() ? pRows->GetAt(nRow) : nullptr;
}

CQTReportItemText* CQTQotReportCtrl3::TextCell(int nRow, int nColumn) const {
  CXTPReportRow* pRow = Row(nRow);
  CXTPReportRecord* pRecord = pRow ? pRow->GetRecord() : nullptr;
  if (!pRecord || nColumn < 0 || nColumn >= pRecord->GetItemCount()) return nullptr;
  return dynamic_cast<CQTReportItemText*>(pRecord->GetItem(nColumn));
}

// Works out which rows are on view and where, and replaces the slots that drawing and hit tests
// read. m_rcReportArea must be current.
void CQTQotReportCtrl3::PlaceRows(CDC* pDC) {
  m_slots.clear();
  const int nCount = GetRows()->GetCount();
  const int nTop = GetTopRowIndex();
  const int nAreaHeight = m_rcReportArea.Height();
  std::vector<int> heights;
  int nSum = 0;
  // Measuring stops once the sum exceeds the area, so a partly visible last row is included: rows
  // of 30 in an area of 100 give four heights, 120 in all. The minimum of 1 keeps the sum growing
  // even if a row reports no height.
  for (int i = nTop; i < nCount && nSum <= nAreaHeight; ++i) {
    heights.push_back(std::max(1, Row(i)->GetHeight(pDC, m_rcReportArea.Width())));
    nSum += heights.back();
  }
  const LadderRowSlots fit = FitLadderRows(m_rcReportArea, nTop, heights, m_bLastRowTakesRest);
  m_nLastVisibleRow = fit.slots.empty() ? -1 : fit.lastVisibleRow;
  const bool bCentring = m_pLink->IsCentring();
  const int nSlots = static_cast<int>(fit.slots.size());
  for (int k = 0; k < nSlots; ++k) {
    const int nRow = LadderSlotRow(k, nSlots, nTop, nCount, bCentring);
    // A slot whose row falls outside the grid is left out and stays background. DrawLadder counts
    // on this check when it uses Row() without a null test.
    if (nRow >= 0 && nRow < nCount) m_slots.push_back(Slot{nRow, CRect(fit.slots[k])});
  }
}

std::vector<int> CQTQotReportCtrl3::GetSlotRows() const {
  std::vector<int> rows;
  for (const Slot& s : m_slots) rows.push_back(s.row);
  return rows;
}

BOOL CQTQotReportCtrl3::InRowArea(CPoint pt) const { return m_rcReportArea.PtInRect(pt); }

int CQTQotReportCtrl3::RowAtPoint(CPoint pt) {
  if (!InRowArea(pt)) return -1;
  // Before the first draw there are no slots, so they are worked out here with a temporary DC. A
  // point in the row area but below the last slot still gives -1.
  if (m_slots.empty()) {
    CClientDC dc(this);
    LayOut();
    PlaceRows(&dc);
  }
  for (const Slot& s : m_slots)
    if (s.rc.PtInRect(pt)) return s.row;
  return -1;
}

CXTPReportRow* CQTQotReportCtrl3::PrepareRowAt(CPoint pt) {
  if (!InRowArea(pt)) return nullptr;
  // Called for its side effect: it fills m_slots if they are empty.
  RowAtPoint(pt);
  for (const Slot& s : m_slots) {
    if (!s.rc.PtInRect(pt)) continue;
    CXTPReportRow* pRow = Row(s.row);
    // The row gets its slot's rectangle first, because the caller's HitTest works on the row's own
    // position.
    if (pRow) pRow->SetRect(s.rc);
    return pRow;
  }
  return nullptr;
}

CRect CQTQotReportCtrl3::GetCellRect(int nRow, int nColumn) {
  CXTPReportColumns* pColumns = GetColumns();
  if (nColumn < 0 || nColumn >= pColumns->GetCount()) return CRect();
  // Unlike RowAtPoint, this does not fill empty slots: before the first draw, or for a row out of
  // view, the result is an empty rectangle.
  for (const Slot& s : m_slots) {
    if (s.row != nRow) continue;
    CXTPReportRow* pRow = Row(nRow);
    if (!pRow) return CRect();
    pRow->SetRect(s.rc);
    return pRow->GetItemRect(pColumns->GetAt(nColumn));
  }
  return CRect();
}

LadderHit CQTQotReportCtrl3::HitCell(CPoint pt) {
  LadderHit hit;
  CXTPReportRow* pRow = PrepareRowAt(pt);
  // The default hit is returned unless both a row and a column are found; no half-filled hit
  // leaves this method.
  if (!pRow) return hit;
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = pRow->HitTest(pt, nullptr, &pColumn);
  if (!pColumn) return hit;
  hit.row = pRow->GetIndex();
  // This is the index of the record's item, not the column's place on screen, so it can be used
  // directly with TextCell.
  hit.column = pColumn->GetItemIndex();
  hit.textCell = dynamic_cast<CQTReportItemText*>(pItem) != nullptr;
  return hit;
}

// ---- Drawing ----

void CQTQotReportCtrl3::DrawLadder(CDC* pDC) {
  const CRect rcClient = GetControlClientRect();
  auto* pPaintManager = dynamic_cast<CQotRepPaintMgr*>(GetPaintManager());
  pDC->FillSolidRect(
      &rcClient, m_nCustomBack ? m_clrCustomBack : GetPaintManager()->m_clrControlBack.GetColor());
  if (IsHeaderVisible()) {
    CRect rcHeader(m_rcHeaderArea);
    if (auto* pHeader = dynamic_cast<CCustomReportHeader*>(GetReportHeader())) {
      // This header is drawn at its full width and shifted by the horizontal scroll: with an
      // offset of 30 and a width of 400, an area starting at 0 gives -30 to 370.
      rcHeader.left -= m_nLeftOffset;
      rcHeader.right = rcHeader.left + pHeader->GetWidth();
      pHeader->Draw(pDC, rcHeader, m_nLeftOffset);
    } else {
      GetReportHeader()->Draw(pDC, rcHeader, m_nLeftOffset);
    }
  }
  // The slots are rebuilt on every full draw, so scrolling and new rows are taken up here.
  PlaceRows(pDC);
  if (!m_rcReportArea.IsRectEmpty()) {
    const int nSaved = pDC->SaveDC();
    // Clipping keeps a partly visible last row from painting over the footer; RestoreDC lifts it
    // again for the frame below.
    pDC->IntersectClipRect(&m_rcReportArea);
    if (GetRows()->GetCount() == 0) {
      // The toolkit puts the text 2 pixels down; the ladder wants it 5 below the row area's top.
      CRect rc(m_rcReportArea);
      rc.top += 3;
      GetPaintManager()->DrawNoItems(pDC, rc);
    }
    for (const Slot& s : m_slots) Row(s.row)->Draw(pDC, s.rc, m_nLeftOffset);
    pDC->RestoreDC(nSaved);
  }
  if (m_bCentrePressed) {
    // Two nested one-pixel frames fill exactly the ring PlaceButtons left free. Index 2 has to be
    // the centre button's place in kLadderHeaderButtons.
    CRect rc(m_layout.header[2]);
    pDC->Draw3dRect(&rc, kPressedDark, kPressedLight);
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, kPressedShade, kPressedLight);
  }
  // From here the slots match the picture, so RedrawRows may draw single rows again.
  m_bChanged = FALSE;
  if (pPaintManager) pPaintManager->ClearCustomColors();
}

void CQTQotReportCtrl3::RedrawRows(const std::vector<int>& rows) {
  if (!m_hWnd || GetLockUpdateCount() > 0) return;
  // Single rows are drawn only over a current picture. After a change the slots may no longer fit
  // the rows, and a disabled ladder is greyed only by a full draw. This test precedes the one for
  // an empty list, so a pending change is drawn even when no row is named.
  if (m_bChanged || m_slots.empty() || !IsWindowEnabled()) {
    RedrawControl();
    return;
  }
  if (rows.empty() || m_rcReportArea.IsRectEmpty()) return;
  // The rows go straight to the window without the off-screen buffers, clipped to the row area as
  // in DrawLadder.
  CClientDC dc(this);
  GetPaintManager()->SetControl(this);
  const int nSaved = dc.SaveDC();
  dc.IntersectClipRect(&m_rcReportArea);
  for (int row : rows)
    for (const Slot& s : m_slots)
      if (s.row == row) Row(s.row)->Draw(&dc, s.rc, m_nLeftOffset);
  dc.RestoreDC(nSaved);
  if (auto* pPaintManager = dynamic_cast<CQotRepPaintMgr*>(GetPaintManager()))
    pPaintManager->ClearCustomColors();
}

void CQTQotReportCtrl3::DrawDisabled(CDC* pDC, const CRect& rc) {
  // Everything drawn over the background turns grey, the background stays.
  const COLORREF back =
      m_nCustomBack ? m_clrCustomBack : GetPaintManager()->m_clrControlBack.GetColor();
  // The comparison is by exact colour, so the background must be chosen just as DrawLadder chooses
  // it. A cell filled with another colour turns grey as a whole, its text included.
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (pDC->GetPixel(x, y) != back) pDC->SetPixelV(x, y, kDisabledGrey);
}

void CQTQotReportCtrl3::OnDraw(CDC* pDC) {
  // The layout is refreshed before each draw, so the areas and child windows fit the current
  // client area.
  LayOut();
  CRect rc;
  GetClientRect(&rc);
  CDC* pMem = DrawBuffer().GetDC(rc.Width(), rc.Height(), TRUE);
  // Without a buffer the ladder is drawn directly on the target.
  if (!pMem) {
    DrawLadder(pDC);
    return;
  }
  DrawLadder(pMem);
  if (!IsWindowEnabled()) DrawDisabled(pMem, GetControlClientRect());
  pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

void CQTQotReportCtrl3::OnPaint() {
  // The paint DC must be created even when a buffer is used: it validates the update region, and
  // without that Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  GetPaintManager()->SetControl(this);
  CRect rc;
  GetClientRect(&rc);
  CDC* pMem = PaintBuffer().GetDC(rc.Width(), rc.Height(), FALSE);
  CDC* pTarget = pMem ? pMem : &dc;
  OnDraw(pTarget);
  // The scroll bars come after OnDraw, which copies its picture over the whole client area and
  // would cover them.
  DrawScrollBars(pTarget);
  if (pMem) dc.BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

// ---- Buttons ----

void CQTQotReportCtrl3::PostToSelf(UINT message, WPARAM wParam) {
  // Without a window the notification is dropped.
  if (m_hWnd) PostMessage(message, wParam, 0);
}

void CQTQotReportCtrl3::DeliverPosted(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_QT_LADDER_BUTTON:
      if (m_pHost) m_pHost->OnLadderButton(static_cast<int>(wParam));
      break;
    case WM_QT_LADDER_SCROLLED:
      if (m_pHost) m_pHost->OnLadderScrolled(SignedFromParam(wParam));
      break;
    case WM_QT_LADDER_ORDER: {
      // Taking ownership first frees the order even when there is no host to receive it.
      std::unique_ptr<LadderPriceOrder> order(reinterpret_cast<LadderPriceOrder*>(wParam));
      if (order && m_pHost) m_pHost->OnLadderOrder(*order);
      break;
    }
    default:
      break;
  }
}

void CQTQotReportCtrl3::RunCommand(int nId) {
  // The context lends the ladder rules this grid's price box, quotes, messages and scrolling. Its
  // callbacks capture this and the context is local, so they are meant for use during this call
  // only.
  LadderCommandContext ctx;
  ctx.priceBoxText = [this] {
    std::string text;
    if (m_pPriceBox->m_hWnd) m_pPriceBox->GetWindowText(text);
    return text;
  };
  ctx.quoteField = [this](int field, std::string* pText, int32_t* pValue) {
    // Without a pool, or for a symbol the pool does not have, the answer is false and both outputs
    // stay untouched.
    CStockKey* pKey = m_pPool ? m_pPool->GetPoolStockKey(m_strSymbol) : nullptr;
    if (!pKey) return false;
    *pValue = pKey->GetFieldString(field, *pText);
    return true;
  };
  ctx.showMessage = [this](int id) { ShowMessageBoxId(this, static_cast<UINT>(id), MB_OK); };
  ctx.toggleCentre = [this] { SetCentrePressed(!m_bCentrePressed); };
  ctx.moveTop = [this](int rows) {
    LadderScrollResult r;
    r.acted = true;
    // Both the wanted and the reached top row are reported, so the caller can see a move cut
    // short: from row 2, -5 asks for row -3, and if the grid stops at 0 the two differ by 3.
    r.requested = GetTopRowIndex() + rows;
    SetTopRow(r.requested);
    r.applied = GetTopRowIndex();
    return r;
  };
  RunLadderCommand(nId, ctx, *m_pLink);
  switch (nId) {
    case kLadderBtnBuyTyped:
    case kLadderBtnSellTyped:
    case kLadderBtnBuyAtBid:
    case kLadderBtnBuyAtAsk:
    case kLadderBtnSellAtBid:
    case kLadderBtnSellAtAsk:
      // After an order command the focus returns from the clicked button to the grid, so the next
      // keys go to the ladder. Other commands leave the focus where it is.
      if (m_hWnd) SetFocus();
      break;
    default:
      break;
  }
}

BOOL CQTQotReportCtrl3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // A button id counts only with BN_CLICKED, so its other notifications go to the base class. The
  // two five-row ids pass with any code, including the 1 that an accelerator sends.
  const bool bLadderCommand = (GetLadderButton(nId) != nullptr && HIWORD(wParam) == BN_CLICKED) ||
                              nId == kLadderBtnUp5 || nId == kLadderBtnDown5;
  if (!bLadderCommand) return CQotReportCtrl::OnCommand(wParam, lParam);
  RunCommand(nId);
  return TRUE;
}
