/*
 * Keeps two contract keys, one a side, and turns their quotes into ten rows of text that a table
 * paints. A new id, a quote notice, a reload or the pool's activation leads to ComputeSide, which
 * writes the side's texts; painting then works from those texts and asks no key. A value goes both
 * into the three-column list and into the side's own list, so a change of layout needs no new
 * computing. The keys belong to m_Pool, so the two key pointers have to be dropped whenever the
 * pool is cleared or gives up their symbol.
 */
#include "qo/optionboard/OptCallPutContractWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/WinApp.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(COptCallPutContractWnd, CWnd)

namespace {

constexpr const char* kContractMissing = "--";
constexpr int kContractSlotBack = 20;
constexpr int kContractSlotText = 21;
// Three columns of kRows cells. The colour list has this length in every layout, though a
// two-column table has 20 cells.
constexpr int kContractCells = 30;
constexpr int kContractFontHeight = 20;
constexpr int kContractFontWidth = 10;
constexpr char kContractLabelFace[] = "標楷體";
constexpr char kContractValueFace[] = "新細明體";
// Info kinds of an information-data notice that change every contract's figures.
constexpr short kInfoKindOptionA = 14;
constexpr short kInfoKindOptionB = 15;

// The rows: the label's string id and what the row shows. An option figure row reads the
// figure through the option calculation; row 7 is the last price less row 6; the last two are
// quote fields of the contract.
enum class RowKind { Figure, LastLessTheory, Field };
// The kind decides how field is read: a figure code for GetOptFieldString, or a quote field for
// GetFieldString. Field rows carry a null format because their text is shown as the key gives it.
struct ContractRow {
  UINT labelID;
  RowKind kind;
  int field;
  const char* format;
};
// The order here is the order on screen and in the text lists. Keep the entries equal to kRows:
// with fewer the array still compiles, and the rest become zeroed Figure rows with a null format.
constexpr ContractRow kContractRows[COptCallPutContractWnd::kRows] = {
    {39257, RowKind::Figure, FIELD_OPT_FIGURE_A, "%.2f"},
    {39258, RowKind::Figure, FIELD_OPT_FIGURE_B, "%.4f"},
    {39259, RowKind::Figure, FIELD_OPT_FIGURE_C, "%.2f"},
    {39260, RowKind::Figure, FIELD_OPT_FIGURE_D, "%.2f"},
    {39264, RowKind::Figure, FIELD_OPT_FIGURE_E, "%.2f"},
    {39262, RowKind::Figure, FIGURE_STRIKE, "%.2f"},     // an option's gamma
    {39263, RowKind::Figure, FIGURE_MONEYNESS, "%.2f"},  // an option's theoretical price
    {39270, RowKind::LastLessTheory, FIELD_LAST_PRICE, "%.2f"},
    {43344, RowKind::Field, FIELD_BOARD_VALUE_A, nullptr},
    {39268, RowKind::Field, FIELD_BOARD_VALUE_B, nullptr},
};
// ComputeSide walks the rows downwards and keeps this row's text for the LastLessTheory row, so it
// must stand above that row, and this index must follow it if rows move.
constexpr int kContractTheoryRow = 6;

std::string FormatContract(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// A number of a value text; false for "--" or anything that is not one.
bool ReadContractNumber(const std::string& text, double& out) {
  if (text.empty() || text == kContractMissing) return false;
  char* end = nullptr;
  // The number has to fill the text: "85.5" passes, "85.5x" does not. As out is written before
  // that test, it means something only when the result is true.
  out = std::strtod(text.c_str(), &end);
  return end && end != text.c_str() && *end == '\0';
}

std::unique_ptr<CFont> MakeContractFont(const char* face) {
  auto font = std::make_unique<CFont>();
  font->CreateFont(kContractFontHeight, kContractFontWidth, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
  return font;
}

// The copy is this window's own, so the source font may be destroyed afterwards. Null means no
// usable source, and SetFonts then keeps the font it had.
std::unique_ptr<CFont> CopyContractFont(CFont* source) {
  LOGFONT lf{};
  if (!source || !source->GetLogFont(&lf)) return nullptr;
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return nullptr;
  return font;
}

}  // namespace

// ---- The table's layout ----

BOOL COptContractTextTable::LayoutEvenly(const CRect& rc) {
  const std::vector<CRect>& natural = GetColumnBoxes();
  const int columns = static_cast<int>(natural.size());
  if (columns <= 0 || rc.IsRectEmpty()) return FALSE;
  // Whole pixels: 302 across three columns gives 100 each and leaves the last 2 uncovered.
  const int width = rc.Width() / columns;
  std::vector<CRect> cells;
  for (int i = 0; i < columns; ++i)
    cells.emplace_back(rc.left + i * width, rc.top, rc.left + (i + 1) * width,
                       rc.top + natural[static_cast<size_t>(i)].Height());
  SetCellBoxes(std::move(cells));
  return TRUE;
}

BOOL COptContractTextTable::LayoutFitted(const CRect& rc) {
  const std::vector<CRect>& natural = GetColumnBoxes();
  const int columns = static_cast<int>(natural.size());
  if (columns <= 0) return FALSE;
  const int label = LabelColumn(columns);
  const int client = rc.Width();
  int w = natural[static_cast<size_t>(label)].Width();
  int total = 0, others = 0;
  for (int i = 0; i < columns; ++i) {
    total += natural[static_cast<size_t>(i)].Width();
    if (i != label && natural[static_cast<size_t>(i)].Width() > 0) ++others;
  }
  if (total > client && others > 0) {
    // The label gives up the excess, in whole shares of the other columns, down to three wide
    // characters.
    const int excess = total - client;
    // Natural widths 100, 120, 100 in a client of 260 exceed it by 60. With a wide character of 20
    // the floor is 60, so the label shrinks from 120 to 60 and each value column gets (260 - 60) /
    // 2 = 100.
    const int wide = GetWideCharBox().Width();
    const int least = wide > 0 ? 3 * wide : w / 2;
    w = std::max(w - excess / others * others, least);
  }
  // A label wider than the client would make this share negative; the value columns then get no
  // width.
  int other = columns > 1 ? (client - w) / (columns - 1) : 0;
  if (other < 1) other = 0;
  std::vector<CRect> cells;
  int x = rc.left;
  for (int i = 0; i < columns; ++i) {
    const int width = i == label ? w : other;
    cells.emplace_back(x, rc.top, x + width, rc.top + natural[static_cast<size_t>(i)].Height());
    x += width;
  }
  SetCellBoxes(std::move(cells));
  return TRUE;
}

// ---- Construction ----

COptCallPutContractWnd::COptCallPutContractWnd()
    : m_TextsThree(kContractCells, kContractMissing),
      m_TextsCall(2 * kRows, kContractMissing),
      m_TextsPut(2 * kRows, kContractMissing),
      m_LabelFont(MakeContractFont(kContractLabelFace)),
      m_ValueFont(MakeContractFont(kContractValueFace)) {
  // Texts run column by column. In the three-column list the calls take 0-9, the labels 10-19 and
  // the puts 20-29; in the one-side lists the labels take 0-9 and the values 10-19.
  for (int r = 0; r < kRows; ++r) {
    const std::string label = win::LoadStringText(kContractRows[r].labelID);
    m_TextsThree[static_cast<size_t>(kRows + r)] = label;
    m_TextsCall[static_cast<size_t>(r)] = label;
    m_TextsPut[static_cast<size_t>(r)] = label;
  }
}

COptCallPutContractWnd::~COptCallPutContractWnd() {
  // The pool owns the keys, so the pointers go before it is cleared.
  m_CallKey = m_PutKey = nullptr;
  m_Pool.ClearPoolStockKey();
  m_TextsThree.clear();
  m_TextsCall.clear();
  m_TextsPut.clear();
}

void COptCallPutContractWnd::Initialise() {
  // The pool is set up once; later calls change nothing.
  if (m_Initialised) return;
  const CWinApp* app = AfxGetApp();
  m_Pool.Init(app ? app->m_pszProfileName : std::string());
  m_Initialised = true;
}

void COptCallPutContractWnd::SetLayout(int layout) {
  // An unknown layout is ignored. A known one is just stored: the caller has to ask for the
  // repaint.
  if (layout < kLayoutThree || layout > kLayoutPut) return;
  m_Layout = layout;
}

void COptCallPutContractWnd::SetFonts(CFont* pLabel, CFont* pValue) {
  if (!pLabel) return;
  if (auto label = CopyContractFont(pLabel)) m_LabelFont = std::move(label);
  if (auto value = CopyContractFont(pValue ? pValue : pLabel)) m_ValueFont = std::move(value);
}

const std::vector<std::string>& COptCallPutContractWnd::GetShownTexts() const {
  return m_Layout == kLayoutCall ? m_TextsCall : m_Layout == kLayoutPut ? m_TextsPut : m_TextsThree;
}

// ---- Messages ----

int COptCallPutContractWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) {
    // Returning -1 makes the window's creation fail. Without a stock manager the window is still
    // created, but gets no hub notices.
    if (!g_pStockMgr->AddNotifyWnd(m_hWnd)) return -1;
    m_registered = true;
  }
  return 0;
}

void COptCallPutContractWnd::OnDestroy() {
  // The handle is still valid here, before the base class handler, and it is the value the manager
  // registered.
  if (m_registered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_registered = false;
  CWnd::OnDestroy();
}

void COptCallPutContractWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Refresh();
}

BOOL COptCallPutContractWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT* pResult) {
  switch (message) {
    case QOM_CONTRACT_CALL_ID:
      *pResult = OnContractID(Side::Call, reinterpret_cast<const char*>(wParam));
      return TRUE;
    case QOM_CONTRACT_PUT_ID:
      *pResult = OnContractID(Side::Put, reinterpret_cast<const char*>(wParam));
      return TRUE;
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    // Draw reads the colour table afresh, so a repaint is enough and no figure is computed again.
    case QOM_COLOR_CHANGED:
      Refresh();
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
      Reload();
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

LRESULT COptCallPutContractWnd::OnContractID(Side side, const char* id) {
  const std::string text = id ? id : "";
  // The id is kept even when no key can be had for it, since SetPoolActive looks there to build
  // the keys again. The copy also means the sender's pointer need last no longer than the message.
  IdOf(side) = text;
  CStockKey*& key = KeyOf(side);
  // The same contract again costs nothing: no new key, no repaint.
  if (key && key->IsMyID(text)) return 0;
  if (key) {
    std::string old;
    key->GetID(old);
    key = nullptr;
    // The other side may name the same contract (the pool keeps one key a symbol): its key
    // then stays.
    const CStockKey* other = KeyOf(side == Side::Call ? Side::Put : Side::Call);
    if (!other || !other->IsMyID(old)) m_Pool.DelPoolStockKey(old);
  }
  // From here a return of 0 leaves the side without a key, and ComputeSide then passes it over.
  if (text.empty() || !m_Pool.AddPoolStockKey(text, 0, 1, 1)) return 0;
  key = m_Pool.GetPoolStockKey(text);
  if (!key) return 0;
  // The quote is fetched first because ComputeSide reads whatever the key holds.
  key->UpdateQuote();
  ComputeSide(side);
  Refresh();
  return 1;
}

LRESULT COptCallPutContractWnd::OnDataNotify(int type, const void* record) {
  // A hidden window does no work for notices; its texts stay as they are until something computes
  // them again.
  if (!IsWindowVisible()) return 0;
  if (type == MVS_InfoDataChange && record) {
    // An information notice's record is read as beginning with a 16-bit kind. The two kinds tested
    // touch both sides whatever their symbols, so the keys are not asked; other kinds fall through
    // to them.
    const short kind = *static_cast<const short*>(record);
    if (kind == kInfoKindOptionA || kind == kInfoKindOptionB) {
      ComputeSide(Side::Call);
      ComputeSide(Side::Put);
      Refresh();
      return 0;
    }
  }
  if (m_CallKey && m_CallKey->OnMVSDataNotify(type, record)) {
    ComputeSide(Side::Call);
    Refresh();
  }
  if (m_PutKey && m_PutKey->OnMVSDataNotify(type, record)) {
    ComputeSide(Side::Put);
    Refresh();
  }
  return 0;
}

void COptCallPutContractWnd::Reload() {
  std::string ids;
  for (CStockKey* key : {m_CallKey, m_PutKey}) {
    if (!key) continue;
    std::string id;
    key->GetID(id);
    // Both sides go into one request as a comma-separated list, for example "A,B"; a side without
    // a key adds nothing.
    if (!ids.empty()) ids += ",";
    ids += id;
  }
  if (ids.empty()) return;
  m_Pool.UpdateStocksData(1, ids);
  for (Side side : {Side::Call, Side::Put})
    if (CStockKey* key = KeyOf(side)) {
      key->UpdateQuote();
      ComputeSide(side);
    }
  Refresh();
}

void COptCallPutContractWnd::SetPoolActive(bool active) {
  // Only the keys go. The ids and the texts remain, so a later activation can restore both sides.
  if (!active) {
    m_Pool.ClearPoolStockKey();
    m_CallKey = m_PutKey = nullptr;
    return;
  }
  bool done = false;
  for (Side side : {Side::Call, Side::Put}) {
    const std::string& id = IdOf(side);
    if (id.empty() || !m_Pool.AddPoolStockKey(id, 0, 1, 1)) continue;
    KeyOf(side) = m_Pool.GetPoolStockKey(id);
    if (!KeyOf(side)) continue;
    ComputeSide(side);
    done = true;
  }
  if (done && GetSafeHwnd()) Invalidate();
}

// ---- Computing ----

void COptCallPutContractWnd::SetSideText(Side side, int row, const std::string& text) {
  const size_t r = static_cast<size_t>(row);
  if (side == Side::Call) {
    m_TextsThree[r] = text;
    m_TextsCall[kRows + r] = text;
  } else {
    m_TextsThree[2 * kRows + r] = text;
    m_TextsPut[kRows + r] = text;
  }
}

// Fills the ten texts of one side from its key. Without a key the former texts stay.
void COptCallPutContractWnd::ComputeSide(Side side) {
  CStockKey* key = KeyOf(side);
  if (!key) return;
  // The underlying's value the option calculation reads; without it no figure.
  CStockKey* under = key->GetRelatedStockKey();
  std::string spotText;
  double spot = 0;
  const bool hasSpot = under &&
                       under->GetFieldString(FIELD_SPOT_QUOTE, spotText) != FIELD_NO_VALUE &&
                       ReadContractNumber(spotText, spot);
  // Starts as "--", so the difference row also reads "--" when the theoretical price could not be
  // computed.
  std::string theory = kContractMissing;
  for (int r = 0; r < kRows; ++r) {
    const ContractRow& row = kContractRows[r];
    std::string text = kContractMissing;
    switch (row.kind) {
      case RowKind::Figure:
        if (hasSpot) {
          std::string figure;
          const double v = key->GetOptFieldString(row.field, under, spot, figure);
          // INT32_MIN as a double marks a figure without a value; the row keeps "--".
          if (v != -2147483648.0) text = FormatContract(row.format, v);
        }
        break;
      case RowKind::LastLessTheory: {
        std::string last;
        key->GetFieldString(row.field, last);
        double a = 0, b = 0;
        // Both operands are read back from text, so the theoretical price enters as rounded for
        // display: last "85.00" and theory "82.40" give "2.60".
        if (ReadContractNumber(last, a) && ReadContractNumber(theory, b)) text = FormatContract(row.format, a - b);
        break;
      }
      case RowKind::Field:
        key->GetFieldString(row.field, text);
        break;
    }
    if (r == kContractTheoryRow) theory = text;
    SetSideText(side, r, text);
  }
}

// ---- Painting ----

void COptCallPutContractWnd::Refresh() {
  // Computing may happen before the window is created; there is nothing to repaint then.
  // UpdateWindow paints at once instead of waiting for the message queue.
  if (!GetSafeHwnd()) return;
  Invalidate();
  UpdateWindow();
}

void COptCallPutContractWnd::OnPaint() {
  // Constructed before any early return: it validates the update region, without which WM_PAINT
  // would keep coming.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  DrawInto(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is still selected, and bitmap is destroyed before mem, so
  // the old one goes back first.
  mem.SelectObject(old);
}

void COptCallPutContractWnd::DrawInto(CDC* pDC) {
  if (pDC) Draw(pDC);
}

void COptCallPutContractWnd::Draw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* scheme = GetFrameColorTable(this);
  if (scheme) pDC->FillSolidRect(&rc, scheme->GetColor(kContractSlotBack));
  m_CellColours.assign(kContractCells, scheme ? scheme->GetColor(kContractSlotText) : RGB(255, 255, 255));
  const bool three = m_Layout == kLayoutThree;
  // Rebuilt on every draw because SetFonts may have replaced the fonts these raw pointers named.
  // There is one font a column, against one colour a cell.
  m_ColumnFonts = three
                      ? std::vector<CFont*>{m_ValueFont.get(), m_LabelFont.get(), m_ValueFont.get()}
                      : std::vector<CFont*>{m_LabelFont.get(), m_ValueFont.get()};
  m_Table.SetSize(kRows, three ? 3 : 2);
  m_Table.SetBaseFonts(m_LabelFont.get(), m_ValueFont.get());
  m_Table.SetFonts(&m_ColumnFonts, TRUE);
  m_Table.SetColors(&m_CellColours, FALSE);
  m_Table.SetFormats(nullptr, FALSE);
  m_Table.SetTexts(GetShownTexts());
  pDC->SetBkMode(TRANSPARENT);
  m_Table.Draw(pDC, rc);
}
