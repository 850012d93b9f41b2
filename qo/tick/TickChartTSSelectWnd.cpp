/*
 * Creates two captions and nine radio buttons as child windows, flows them into rows when the
 * strip is sized, and turns a click into a stored index and a posted message. The two indexes are
 * the lasting state: OnCommand sets them, and OnCreate and Layout copy them onto the buttons.
 * Fonts and colours come from the parent through ITickPaneHost, so without such a parent nothing
 * is laid out or filled. Painting fills a buffer shared by all strips and copies it to the window,
 * while the controls paint themselves with the shared brush from OnCtlColor.
 */
#include "qo/tick/TickChartTSSelectWnd.h"

#include <algorithm>

#include "qo/base/FontRef.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "win/Codec.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickChartTSSelectWnd, CWnd)

namespace {

constexpr UINT kTssKindTexts = 60150;  // caption, then 60151-60156
constexpr UINT kTssSideTexts = 60157;  // caption, then 60158-60160
constexpr size_t kTssTextBytes = 63;
constexpr int kTssInset = 6;
constexpr int kTssGap = 4;
constexpr int kTssCaptionGap = 2;
constexpr int kTssRadioExtra = 14;

// Entry i holds the text with id first + i, so the caption is at 0 and button i has its text at i
// + 1. Code page 950 is Traditional Chinese.
std::vector<std::string> TssTexts(UINT first, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back(
        win::CutToBytes(win::LoadStringText(first + static_cast<UINT>(i)), kTssTextBytes, 950));
  return out;
}

// The cast gives null both for a missing parent and for one that is no pane host, so callers test
// the result once for both.
ITickPaneHost* TssHost(CWnd* parent) { return dynamic_cast<ITickPaneHost*>(parent); }

// The holder owns the one brush of all strips. Assigning or resetting it deletes the previous
// brush, so a pointer from GetSharedBrush is good only until the next colour query or the next
// strip's OnDestroy.
std::unique_ptr<CBrush>& TssBrush() {
  static std::unique_ptr<CBrush> brush;
  return brush;
}

}  // namespace

CTickChartTSSelectWnd::CTickChartTSSelectWnd()
    : m_texts1(TssTexts(kTssKindTexts, 1 + kKindButtons)),
      m_texts2(TssTexts(kTssSideTexts, 1 + kSideButtons)) {}

CTickChartTSSelectWnd::~CTickChartTSSelectWnd() = default;

// Fills rows greedily in item order. Widths 30, 30, 30 in w = 70 put the second item at 34 to 64;
// the third would start at 68 and end at 98, so it opens a second row and the result is 2. The
// result is at least 1, which Layout relies on when it divides by it.
int CTickChartTSSelectWnd::CountRows(const std::vector<int>& widths, int w) {
  if (widths.empty()) return 1;
  if (*std::max_element(widths.begin(), widths.end()) > w) return static_cast<int>(widths.size());
  int rows = 1, x = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    // An x of 0 marks an empty row, whose first item takes no gap.
    int start = x == 0 ? 0 : x + kTssGap;
    // The second group's caption keeps a little more room.
    if (i == static_cast<size_t>(1 + kKindButtons) && x > 0) start += kTssCaptionGap;
    if (start + widths[i] > w) {
      ++rows;
      start = 0;
    }
    x = start + widths[i];
  }
  return rows;
}

// Ids 1101 to 1106 map to the first group and 1107 to 1109 to the second; other ids give null. The
// strip keeps ownership, and the vectors must already have been filled by OnCreate.
CButton* CTickChartTSSelectWnd::GetButton(UINT nID) const {
  if (nID >= kFirstKindButton && nID < kFirstKindButton + kKindButtons)
    return m_kinds[nID - kFirstKindButton].get();
  if (nID >= kFirstSideButton && nID < kFirstSideButton + kSideButtons)
    return m_sides[nID - kFirstSideButton].get();
  return nullptr;
}

int CTickChartTSSelectWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The controls start with an empty rectangle because Layout gives them their places later.
  const CRect none(0, 0, 0, 0);
  m_pCaption1 = std::make_unique<CStatic>();
  if (!m_pCaption1->Create(m_texts1[0].c_str(), WS_CHILD | WS_VISIBLE, none, this, kKindCaption))
    return -1;
  for (int i = 0; i < kKindButtons; ++i) {
    auto button = std::make_unique<CButton>();
    // WS_GROUP on a group's first button bounds the automatic radio behaviour. Without it on the
    // first side button, choosing a side would clear the chosen kind.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    if (!button->Create(m_texts1[static_cast<size_t>(i) + 1].c_str(), style, none, this,
                        kFirstKindButton + static_cast<UINT>(i)))
      return -1;
    button->SetCheck(i == m_nKind ? BST_CHECKED : BST_UNCHECKED);
    // A button enters the vector after its window exists, so a failed creation leaves no entry
    // without a window.
    m_kinds.push_back(std::move(button));
  }
  m_pCaption2 = std::make_unique<CStatic>();
  if (!m_pCaption2->Create(m_texts2[0].c_str(), WS_CHILD | WS_VISIBLE, none, this, kSideCaption))
    return -1;
  for (int i = 0; i < kSideButtons; ++i) {
    auto button = std::make_unique<CButton>();
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    if (!button->Create(m_texts2[static_cast<size_t>(i) + 1].c_str(), style, none, this,
                        kFirstSideButton + static_cast<UINT>(i)))
      return -1;
    button->SetCheck(i == m_nSide ? BST_CHECKED : BST_UNCHECKED);
    m_sides.push_back(std::move(button));
  }
  return 0;
}

// Destroys the child windows but keeps their C++ objects, which the members own. The captions are
// tested because OnCreate may have stopped before making them.
void CTickChartTSSelectWnd::OnDestroy() {
  for (auto& b : m_kinds)
    if (b->GetSafeHwnd()) b->DestroyWindow();
  for (auto& b : m_sides)
    if (b->GetSafeHwnd()) b->DestroyWindow();
  if (m_pCaption1 && m_pCaption1->GetSafeHwnd()) m_pCaption1->DestroyWindow();
  if (m_pCaption2 && m_pCaption2->GetSafeHwnd()) m_pCaption2->DestroyWindow();
  TssBrush().reset();
  CWnd::OnDestroy();
}

// The buffer's pixels belong to one OnPaint call at a time: another strip's painting may overwrite
// them afterwards.
CMemDCBuffer& CTickChartTSSelectWnd::GetSharedBuffer() {
  static CMemDCBuffer buffer;
  return buffer;
}

CBrush* CTickChartTSSelectWnd::GetSharedBrush() { return TssBrush().get(); }

CWnd* CTickChartTSSelectWnd::GetItem(int nIndex) const {
  if (nIndex == 0) return m_pCaption1.get();
  if (nIndex >= 1 && nIndex <= kKindButtons) return m_kinds[static_cast<size_t>(nIndex - 1)].get();
  if (nIndex == 1 + kKindButtons) return m_pCaption2.get();
  // Index 8 gives side 0 and 10 gives side 2; 11 gives 3, which is out of range, as is the
  // negative result of a negative index.
  const int side = nIndex - 2 - kKindButtons;
  if (side >= 0 && side < kSideButtons) return m_sides[static_cast<size_t>(side)].get();
  return nullptr;
}

HBRUSH CTickChartTSSelectWnd::OnCtlColor(CDC* pDC, HWND hControl) {
  ITickPaneHost* host = TssHost(GetParent());
  CColorScheme* colors = host ? host->GetPaneColorScheme() : nullptr;
  if (!colors) return nullptr;
  // A new brush per query lets the controls follow a changed colour scheme. Colour 20 is also what
  // Draw fills the strip with, so the controls blend in.
  TssBrush() = std::make_unique<CBrush>(colors->GetColor(20));
  // The permanent lookup yields the existing CStatic or CButton object, which the casts below need
  // to recognise the control's class.
  CWnd* ctrl = CWnd::FromHandlePermanent(hControl);
  // Radio buttons ask as statics too, as they do on the system.
  if (pDC && ctrl && (dynamic_cast<CStatic*>(ctrl) || dynamic_cast<CButton*>(ctrl))) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(colors->GetColor(21));
  }
  return *TssBrush();
}

BOOL CTickChartTSSelectWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    HBRUSH brush =
        OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), reinterpret_cast<HWND>(lParam));
    // Without a colour scheme there is no brush, and the base class answers the query.
    if (!brush) return CWnd::OnMessage(message, wParam, lParam, pResult);
    *pResult = reinterpret_cast<LRESULT>(brush);
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickChartTSSelectWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx != 0 && cy != 0) Layout();
}

// Measures the items, counts the rows, then places the items row by row. It uses all eleven
// controls, so OnCreate must have succeeded; without a font or window it leaves them where they
// are.
void CTickChartTSSelectWnd::Layout() {
  ITickPaneHost* host = TssHost(GetParent());
  CTickModeData* mode = host ? host->GetTickModeData() : nullptr;
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  // Texts are measured a size larger than they are shown, which leaves the radio buttons room.
  CFontRef* measure = mode ? mode->GetLargerFont(0) : nullptr;
  if (!measure || !measure->GetFont()) measure = font;
  if (!font || !font->GetFont() || !GetSafeHwnd()) return;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(measure->GetFont());
  const CSize wide = dc.GetTextExtent("券");
  std::vector<int> widths;
  std::vector<CWnd*> items;
  auto add = [&](CWnd* w, const std::string& text, bool radio) {
    // A radio button adds half a wide character plus 14 pixels for its circle: with a wide
    // character of 16, a text of 48 takes 48 + 8 + 14 = 70.
    widths.push_back(dc.GetTextExtent(text).cx + (radio ? wide.cx / 2 + kTssRadioExtra : 0));
    items.push_back(w);
  };
  add(m_pCaption1.get(), m_texts1[0], false);
  for (int i = 0; i < kKindButtons; ++i)
    add(m_kinds[static_cast<size_t>(i)].get(), m_texts1[static_cast<size_t>(i) + 1], true);
  add(m_pCaption2.get(), m_texts2[0], false);
  for (int i = 0; i < kSideButtons; ++i)
    add(m_sides[static_cast<size_t>(i)].get(), m_texts2[static_cast<size_t>(i) + 1], true);
  dc.SelectObject(old);

  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(kTssInset, kTssInset);
  const int w = rc.Width();
  // The row count is needed before placing, since it sets the row height. The loop below must keep
  // the same gaps and wrapping rule as CountRows, or items would land outside the counted rows.
  const int rows = CountRows(widths, w);
  // CountRows returns the item count when one item is too wide; short neighbours that would fit
  // together must then be separated too.
  const bool onePerRow = rows == kItemCount;
  const int rowH = std::max(1, rc.Height() / rows);
  const int h = std::max(static_cast<int>(wide.cy), 12);
  int row = 0, x = rc.left;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) x += kTssGap + (i == static_cast<size_t>(1 + kKindButtons) ? kTssCaptionGap : 0);
    if (i > 0 && (onePerRow || x + widths[i] > rc.left + w)) {
      ++row;
      x = rc.left;
    }
    // Centres the control in its row: with rowH 20 and h 16 it sits 2 pixels below the row's top.
    const int top = rc.top + row * rowH + (rowH - h) / 2;
    items[i]->MoveWindow(x, top, widths[i], h, TRUE);
    items[i]->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetFont()->GetSafeHandle()),
                          TRUE);
    x += widths[i];
  }
  for (int i = 0; i < kKindButtons; ++i)
    m_kinds[static_cast<size_t>(i)]->SetCheck(i == m_nKind ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < kSideButtons; ++i)
    m_sides[static_cast<size_t>(i)]->SetCheck(i == m_nSide ? BST_CHECKED : BST_UNCHECKED);
}

CDC* CTickChartTSSelectWnd::GetBufferDC(int nWidth, int nHeight, BOOL bFlag) {
  return GetSharedBuffer().GetDC(nWidth, nHeight, bFlag);
}

void CTickChartTSSelectWnd::Draw(CDC* pDC) {
  ITickPaneHost* host = TssHost(GetParent());
  CColorScheme* colors = host ? host->GetPaneColorScheme() : nullptr;
  if (!colors || !pDC) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors->GetColor(20));
  // The fill covers what lies under the controls, so they are asked to repaint themselves.
  if (m_pCaption1) m_pCaption1->Invalidate();
  if (m_pCaption2) m_pCaption2->Invalidate();
  for (auto& b : m_kinds) b->Invalidate();
  for (auto& b : m_sides) b->Invalidate();
}

void CTickChartTSSelectWnd::OnPaint() {
  CPaintDC paint(this);
  CRect rc;
  GetClientRect(&rc);
  CDC* buffer = GetBufferDC(rc.Width(), rc.Height(), FALSE);
  // With no buffer the strip is drawn straight to the window.
  if (!buffer) {
    Draw(&paint);
    return;
  }
  Draw(buffer);
  CRect clip;
  paint.GetClipBox(&clip);
  // Buffer and window share the client coordinates, so the clip box serves as both source and
  // target.
  paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
               SRCCOPY);
}

BOOL CTickChartTSSelectWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstKindButton && id < kFirstKindButton + kKindButtons) {
    m_nKind = static_cast<int>(id - kFirstKindButton);
    // The index is stored even with no window to notify, so the getters stay right. Posting
    // returns at once, and the receiver handles the change later from its message queue.
    if (m_hNotify) ::PostMessage(m_hNotify, QOM_TSMODULE_FILTER_REFRESH, m_nKind, 0);
    return TRUE;
  }
  if (id >= kFirstSideButton && id < kFirstSideButton + kSideButtons) {
    m_nSide = static_cast<int>(id - kFirstSideButton);
    if (m_hNotify) ::PostMessage(m_hNotify, QOM_TSMODULE_FILTER_SIDE, m_nSide, 0);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
