#include "qo/pane/PasteOptionsDlg.h"

#include "qo/pane/PaneShared.h"
#include "win/ButtonTexts.h"

namespace {

using pane::shared::kDialogStyle;

// The dialog texts (Taiwan edition).
constexpr char kPasteCaption[] = "貼上選項";
constexpr const char* kPasteChoices[4] = {"附加於目前模式之後", "插入目前模式", "取代此區所有模式",
                                          "取代目前模式"};

}  // namespace

CPasteOptionsDlg::CPasteOptionsDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  SetTemplate(kDialogStyle, 160, 96, kPasteCaption);
}

BOOL CPasteOptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  for (int i = 0; i < 4; ++i)
    m_radios[i].Create(
        kPasteChoices[i],
        WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
        rc(10, 7 + i * 14, 153, 19 + i * 14), this, kFirstRadio + i);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(46, 74, 96, 88), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(103, 74, 153, 88),
                     this, IDCANCEL);
  CheckRadioButton(kFirstRadio, kFirstRadio + 3, kFirstRadio + m_nChoice);
  return TRUE;
}

void CPasteOptionsDlg::OnOK() {
  const int checked = GetCheckedRadioButton(kFirstRadio, kFirstRadio + 3);
  if (checked >= kFirstRadio) m_nChoice = checked - kFirstRadio;
  CDialog::OnOK();
}
