/*
 * Runs the filter form as plain child controls: OnCreate makes them with empty rectangles and
 * LayoutForm places them on each size change. The apply button is made last, so the other methods
 * take a non-null m_apply as the sign that the required controls exist and return early without
 * it. A filter text enters through ShowFilter, is edited in the controls and leaves through
 * ReadForm when the button is clicked. Both directions use the chequerate rules with the same
 * spec, and m_strTail carries what the controls do not show.
 */
#include "qo/tick/ChequeFilterForm.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CChequeFilterForm, CWnd)

namespace {

constexpr UINT kCffTermText = 48500;
constexpr UINT kCffTermToText = 48501;
constexpr UINT kCffClassText = 48502;
constexpr UINT kCffSubClassText = 48503;
constexpr UINT kCffApplyText = 48504;
constexpr UINT kCffTradeDateText = 60307;  // 資料日期：
constexpr int kCffRowHeight = 22;
constexpr int kCffGap = 6;

}  // namespace

// Only a reference to the spec is kept, so it must outlive the form.
CChequeFilterForm::CChequeFilterForm(const chequerate::FilterFormSpec& spec) : m_spec(spec) {}

CChequeFilterForm::~CChequeFilterForm() = default;

int CChequeFilterForm::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  auto label = [&](std::unique_ptr<CStatic>& s, const std::string& text, UINT id = 0xffff) {
    s = std::make_unique<CStatic>();
    return s->Create(text.c_str(), WS_CHILD | WS_VISIBLE, none, this, id);
  };
  if (!label(m_termLabel, win::LoadStringText(kCffTermText)) ||
      !label(m_termTo, win::LoadStringText(kCffTermToText)) ||
      !label(m_classLabel, win::LoadStringText(kCffClassText)) ||
      !label(m_subClassLabel, win::LoadStringText(kCffSubClassText)))
    return -1;
  // This label exists only when the spec asks for a trade date, which is why LayoutForm, ShowForm
  // and SetTradeDateText test the pointer.
  if (m_spec.tradeDate && !label(m_tradeDate, std::string(), kTradeDateId)) return -1;
  const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  m_termMin = std::make_unique<CEdit>();
  m_termMax = std::make_unique<CEdit>();
  if (!m_termMin->Create(editStyle, none, this, kTermMinId) ||
      !m_termMax->Create(editStyle, none, this, kTermMaxId))
    return -1;
  const DWORD checkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  // Captions count from 1 while index and id offset count from 0: class 3 is m_classes[2] with id
  // 3312.
  for (int i = 0; i < chequerate::kClassCount; ++i) {
    m_classes[i] = std::make_unique<CButton>();
    if (!m_classes[i]->Create(std::to_string(i + 1).c_str(), checkStyle, none, this,
                              kFirstClassId + static_cast<UINT>(i)))
      return -1;
  }
  for (int i = 0; i < chequerate::kSubClassCount; ++i) {
    m_subClasses[i] = std::make_unique<CButton>();
    if (!m_subClasses[i]->Create(std::to_string(i + 1).c_str(), checkStyle, none, this,
                                 kFirstSubClassId + static_cast<UINT>(i)))
      return -1;
  }
  m_apply = std::make_unique<CButton>();
  if (!m_apply->Create(win::LoadStringText(kCffApplyText).c_str(),
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none, this, kApplyId))
    return -1;
  // Must come after m_apply is set, since ShowFilter would otherwise return before filling the
  // controls. The call after it shows a date that was stored before the window existed.
  ShowFilter(m_spec.firstText);
  SetTradeDateText(m_strTradeDate);
  return 0;
}

// Lays out three rows, at y = 6, 34 and 62: each step adds the height 22 and the gap 6. The place
// helper moves x on by itself, so a new row has to reset it.
void CChequeFilterForm::LayoutForm(int cx) {
  if (!m_apply) return;
  int x = kCffGap;
  int y = kCffGap;
  auto place = [&](CWnd* w, int width) {
    w->MoveWindow(x, y, width, kCffRowHeight, TRUE);
    x += width + kCffGap;
  };
  place(m_termLabel.get(), 48);
  place(m_termMin.get(), 48);
  place(m_termTo.get(), 24);
  place(m_termMax.get(), 48);
  if (m_tradeDate) place(m_tradeDate.get(), 140);
  x = kCffGap;
  y += kCffRowHeight + kCffGap;
  place(m_classLabel.get(), 48);
  for (auto& b : m_classes) place(b.get(), 44);
  x = kCffGap;
  y += kCffRowHeight + kCffGap;
  place(m_subClassLabel.get(), 48);
  for (auto& b : m_subClasses) place(b.get(), 44);
  // With two sub-class boxes x is 160 here. The button takes the width left, kept within 64 to 96:
  // cx = 240 gives 74, cx = 300 gives 96, and a narrow form such as cx = 200 still gives 64.
  place(m_apply.get(), std::max(64, std::min(96, cx - x - kCffGap)));
}

void CChequeFilterForm::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutForm(cx);
}

void CChequeFilterForm::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = pane::shared::ColorsOf(this);
  // OnEraseBkgnd reports the background as done, so this fill has to cover the whole client area;
  // without a colour scheme it is black.
  dc.FillSolidRect(&rc, colors ? colors->GetColor(pane::shared::kSlotBackground) : RGB(0, 0, 0));
}

void CChequeFilterForm::ShowForm(BOOL bShow) {
  if (!m_apply) return;
  const int how = bShow ? SW_SHOW : SW_HIDE;
  for (CWnd* w : std::initializer_list<CWnd*>{m_termLabel.get(), m_termTo.get(), m_classLabel.get(),
                                              m_subClassLabel.get(), m_termMin.get(),
                                              m_termMax.get(), m_apply.get()})
    w->ShowWindow(how);
  if (m_tradeDate) m_tradeDate->ShowWindow(how);
  for (auto& b : m_classes) b->ShowWindow(how);
  for (auto& b : m_subClasses) b->ShowWindow(how);
}

void CChequeFilterForm::ShowFilter(const std::string& text) {
  chequerate::FilterFormChoice choice;
  // Parsing into a local choice means a refused text leaves both the tail and the controls as they
  // were.
  if (!chequerate::ChoiceFromText(m_spec, text, &choice)) return;
  m_strTail = choice.tail;
  if (!m_apply) return;
  m_termMin->SetWindowText(choice.termMin.c_str());
  m_termMax->SetWindowText(choice.termMax.c_str());
  for (int i = 0; i < chequerate::kClassCount; ++i)
    m_classes[i]->SetCheck(choice.classes[i] ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < chequerate::kSubClassCount; ++i)
    m_subClasses[i]->SetCheck(choice.subClasses[i] ? BST_CHECKED : BST_UNCHECKED);
}

void CChequeFilterForm::ReadForm(std::string* pTerms, std::string* pClasses,
                                 std::string* pSubClasses) const {
  if (!m_apply) return;
  chequerate::FilterFormChoice choice;
  m_termMin->GetWindowText(choice.termMin);
  m_termMax->GetWindowText(choice.termMax);
  for (int i = 0; i < chequerate::kClassCount; ++i)
    choice.classes[i] = m_classes[i]->GetCheck() == BST_CHECKED ? TRUE : FALSE;
  for (int i = 0; i < chequerate::kSubClassCount; ++i)
    choice.subClasses[i] = m_subClasses[i]->GetCheck() == BST_CHECKED ? TRUE : FALSE;
  // The hidden remainder goes back in, so reading the form does not drop a rule that came with the
  // last filter text.
  choice.tail = m_strTail;
  std::string parts[3];
  chequerate::PartsFromChoice(m_spec, choice, parts);
  *pTerms = parts[0];
  *pClasses = parts[1];
  *pSubClasses = parts[2];
}

void CChequeFilterForm::SetTradeDateText(const std::string& text) {
  m_strTradeDate = text;
  if (!m_tradeDate) return;
  const std::string shown = win::LoadStringText(kCffTradeDateText) + text;
  std::string before;
  m_tradeDate->GetWindowText(before);
  // Setting a window text repaints the control, so an unchanged date is not written again.
  if (before != shown) m_tradeDate->SetWindowText(shown.c_str());
}

void CChequeFilterForm::Complain(unsigned nStringId) {
  ShowMessageBoxId(this, nStringId, MB_OK | MB_ICONINFORMATION);
}

BOOL CChequeFilterForm::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kApplyId && HIWORD(wParam) == BN_CLICKED) {
    std::string a, b, c;
    ReadForm(&a, &b, &c);
    OnFormParts(a, b, c);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
