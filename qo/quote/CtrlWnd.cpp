/*
 * Builds the panel's child controls once in OnCreate, then places them from measured text widths
 * in RecalcLayout, which OnSize runs after every size change. The panel paints only its
 * background; the children draw themselves and get their text colour and brush from OnMessage. A
 * click on a radio arrives in OnCommand, updates the stored choice and goes on to the parent, and
 * Tab takes the same route by clicking the next radio. The fonts and the brush belong to the panel
 * and are shared with the children as handles.
 */
#include "qo/quote/CtrlWnd.h"

#include "qo/quote/PanelPrint.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CCtrlWnd, CWnd)

namespace {

constexpr int kMargin = 20;

// Gives the panel a font of its own with the same description, so the caller may destroy the one
// passed in. A null font, or one that can't be read or created, yields null, and the setters then
// keep the current font.
std::unique_ptr<CFont> CopyFont(CFont* pFont) {
  LOGFONT lf{};
  if (!pFont || !pFont->GetLogFont(&lf)) return nullptr;
  auto copy = std::make_unique<CFont>();
  if (!copy->CreateFontIndirect(&lf)) return nullptr;
  return copy;
}

}  // namespace

CCtrlWnd::CCtrlWnd() = default;
CCtrlWnd::~CCtrlWnd() = default;

int CCtrlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The children start with an empty rectangle, because their places depend on the client width
  // and the fonts; RecalcLayout gives them their real ones.
  const CRect none(0, 0, 0, 0);
  m_title.Create(win::LoadStringText(kTitleText).c_str(), WS_CHILD | WS_VISIBLE, none, this,
                 kTitleId);
  m_date.Create(win::LoadStringText(kDateText).c_str(), WS_CHILD | WS_VISIBLE | SS_ENDELLIPSIS,
                none, this, kDateId);
  m_note.Create(win::LoadStringText(kNoteText).c_str(), WS_CHILD | WS_VISIBLE, none, this, kNoteId);
  for (int i = 0; i < kRadioCount; ++i) {
    DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    // The group style on the first radio starts the set within which checking one automatic radio
    // button unchecks the others.
    if (i == 0) style |= WS_GROUP;
    m_radios[i].Create(win::LoadStringText(kFirstRadioText + i).c_str(), style, none, this,
                       kFirstRadioId + i);
  }
  m_brBack.CreateSolidBrush(m_clrBack);
  const std::string face = win::LoadStringText(kFontFaceText);
  // The controls keep only the font's handle and don't copy it, so these objects have to live as
  // long as the controls use them. The size is in tenths of a point: 120 is 12 points.
  m_pTitleFont = std::make_unique<CFont>();
  m_pTitleFont->CreatePointFont(120, face.c_str());
  m_pBodyFont = std::make_unique<CFont>();
  m_pBodyFont->CreatePointFont(120, face.c_str());
  m_title.SetFont(m_pTitleFont.get());
  for (CWnd* child : {static_cast<CWnd*>(&m_date), static_cast<CWnd*>(&m_note)})
    child->SetFont(m_pBodyFont.get());
  for (auto& radio : m_radios) radio.SetFont(m_pBodyFont.get());
  m_radios[0].SetCheck(BST_CHECKED);
  return 0;
}

void CCtrlWnd::SetTitleFont(CFont* pFont) {
  auto copy = CopyFont(pFont);
  if (!copy) return;
  m_pTitleFont = std::move(copy);
  if (m_title.GetSafeHwnd()) m_title.SetFont(m_pTitleFont.get());
}

// Changes the font without measuring again; the controls keep their old rectangles until
// RecalcLayout next runs.
void CCtrlWnd::SetBodyFont(CFont* pFont) {
  auto copy = CopyFont(pFont);
  if (!copy) return;
  m_pBodyFont = std::move(copy);
  if (m_date.GetSafeHwnd()) m_date.SetFont(m_pBodyFont.get());
  if (m_note.GetSafeHwnd()) m_note.SetFont(m_pBodyFont.get());
  for (auto& radio : m_radios)
    if (radio.GetSafeHwnd()) radio.SetFont(m_pBodyFont.get());
}

void CCtrlWnd::SetBkColor(COLORREF clr) {
  m_clrBack = clr;
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(clr);
  if (GetSafeHwnd()) Invalidate();
}

void CCtrlWnd::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  if (GetSafeHwnd()) Invalidate();
}

// Puts the fixed label in front of the text. Before the date control exists the text is dropped,
// not kept for later.
void CCtrlWnd::SetDateText(const std::string& text) {
  if (m_date.GetSafeHwnd()) m_date.SetWindowText((win::LoadStringText(kDateText) + text).c_str());
}

// Measures in the window's own device context. The old font goes back in before the context is
// released; a null font measures with the context's default.
CSize CCtrlWnd::MeasureText(CFont* pFont, const std::string& text) {
  CClientDC dc(this);
  CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
  const CSize size = dc.GetTextExtent(text);
  if (pOld) dc.SelectObject(pOld);
  return size;
}

void CCtrlWnd::RecalcLayout() {
  // Without the window or its title there is nothing to measure, and the layout rectangle keeps
  // its last value.
  if (!GetSafeHwnd() || !m_title.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();

  std::string text;
  m_title.GetWindowText(text);
  const CSize title = MeasureText(m_pTitleFont.get(), text);
  // A title wider than the client gets a negative left edge and is cut equally on both sides.
  m_title.MoveWindow((width - title.cx) / 2, kMargin, title.cx, title.cy);

  // The width comes from the label and the widest date, not the text shown, so the line stays in
  // place when SetDateText changes the date.
  const CSize date = MeasureText(m_pBodyFont.get(), win::LoadStringText(kDateText) + kWidestDate);
  m_date.MoveWindow(width - kMargin - date.cx, title.cy + 30, date.cx, date.cy);

  int x = kMargin;
  int y = title.cy + date.cy + 40;
  int height = 0;
  CWnd* row[1 + kRadioCount] = {&m_note};
  for (int i = 0; i < kRadioCount; ++i) row[1 + i] = &m_radios[i];
  for (CWnd* control : row) {
    control->GetWindowText(text);
    const CSize size = MeasureText(m_pBodyFont.get(), text);
    const int cx = size.cx + 25;
    const int cy = size.cy + 2;
    // A control that would pass the right edge starts the next row (one that is first in its
    // row stays, however wide).
    if (x > kMargin && x + cx > width) {
      y += cy;
      x = kMargin;
    }
    control->MoveWindow(x, y, cx, cy);
    x += cx;
    height = cy;
  }
  // Only records the needed height; the window isn't resized here, so a layout run from OnSize
  // doesn't set off another. Continuing the numbers above, a single row of texts 16 high is 18
  // high and gives a bottom of 76 + 18 + 10 = 104.
  m_rcLayout = client;
  m_rcLayout.bottom = y + height + 10;
  Invalidate();
}

void CCtrlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

// Reports the background as erased because OnPaint fills the whole client area; erasing here as
// well would flicker.
BOOL CCtrlWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CCtrlWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    dc.FillSolidRect(&rc, m_clrBack);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bitmap);
  mem.FillSolidRect(&rc, m_clrBack);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory context before both are destroyed, since a bitmap still
  // selected can't be deleted.
  mem.SelectObject(pOld);
}

BOOL CCtrlWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Windows takes the returned brush for the control's background, and the transparent mode
      // lets it show behind the text. The panel keeps ownership of the brush.
      CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(m_clrText);
      *pResult = reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
      return TRUE;
    }
    case WM_PRINT:
      PrintPanelChildren(this, CDC::FromHandle(reinterpret_cast<HDC>(wParam)), m_clrText);
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

void CCtrlWnd::Choose(int nIndex) {
  m_nCurChoice = nIndex;
  for (int i = 0; i < kRadioCount; ++i)
    m_radios[i].SetCheck(i == nIndex ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CCtrlWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id >= kFirstRadioId && id < kFirstRadioId + kRadioCount) {
    // The choice is stored before the parent hears of it, so a parent that calls GetCurChoice
    // while handling the command reads the new value.
    Choose(id - kFirstRadioId);
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_radios[id - kFirstRadioId].GetSafeHwnd()));
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CCtrlWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && GetSafeHwnd()) {
    // Wraps round: after choice 4 comes (4 + 1) % 5 = 0.
    const int next = (m_nCurChoice + 1) % kRadioCount;
    m_nCurChoice = next;
    // The click checks it and brings its command.
    m_radios[next].SendMessage(BM_CLICK);
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CCtrlWnd::Print(CDC* pDC) {
  CPanelPrintMode mode;
  mode.bPreview = PanelPreviewRuns(this);
  mode.bTiles = !mode.bPreview;
  PrintPanel(this, pDC, m_clrBack, mode);
}
