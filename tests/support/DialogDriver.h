#pragma once
// Works a dialog that the modal hook holds open the way a person would: a text put into an
// edit, a row picked in a list or a combo (with the notice the control sends its dialog), a
// button pressed. CDialogScript hands each dialog of class D to a callback (its answer ends the
// dialog) and answers the message boxes the dialog shows from a queue, keeping their texts.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ModalHook.h"

namespace dlgdrive {

inline void Type(CDialog& dialog, int id, const std::string& text) {
  dialog.SetDlgItemText(id, text.c_str());
}

inline std::string Text(const CDialog& dialog, int id) {
  std::string text;
  dialog.GetDlgItemText(id, text);
  return text;
}

inline void Press(CDialog& dialog, int id) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog.GetSafeHwnd(), id)));
}

// Picks the row of a list box or combo box, and double-clicks a list row when asked.
inline void Pick(CDialog& dialog, int id, int row, bool doubleClick = false) {
  CWnd* control = dialog.GetDlgItem(id);
  auto notify = [&](UINT code) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                       reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
  };
  if (auto* list = dynamic_cast<CListBox*>(control)) {
    list->SetCurSel(row);
    notify(LBN_SELCHANGE);
    if (doubleClick) notify(LBN_DBLCLK);
  } else if (auto* combo = dynamic_cast<CComboBox*>(control)) {
    combo->SetCurSel(row);
    notify(CBN_SELCHANGE);
  }
}

// The rows a list box or combo box shows.
inline std::vector<std::string> Rows(const CDialog& dialog, int id) {
  std::vector<std::string> rows;
  CWnd* control = dialog.GetDlgItem(id);
  if (auto* list = dynamic_cast<CListBox*>(control)) {
    for (int i = 0; i < list->GetCount(); ++i) {
      std::string row;
      list->GetText(i, row);
      rows.push_back(row);
    }
  } else if (auto* combo = dynamic_cast<CComboBox*>(control)) {
    for (int i = 0; i < combo->GetCount(); ++i) {
      std::string row;
      combo->GetLBText(i, row);
      rows.push_back(row);
    }
  }
  return rows;
}

inline bool Enabled(const CDialog& dialog, int id) {
  const CWnd* control = dialog.GetDlgItem(id);
  return control && control->IsWindowEnabled();
}

template <class D>
class CDialogScript {
 public:
  // work gets every dialog of class D and answers it (IDOK presses OK, IDCANCEL cancels, as a
  // press of the button would).
  explicit CDialogScript(std::function<int(D&)> work)
      : m_work(std::move(work)), m_script([this](const win::ModalRequest& r) { return On(r); }) {}

  // Answers of the next message boxes (IDOK or IDYES when none is queued).
  void Answer(int answer) { m_answers.push_back(answer); }
  const std::vector<std::string>& Notes() const { return m_notes; }
  int Dialogs() const { return m_nDialogs; }
  const win::CModalScript& Script() const { return m_script; }

 private:
  int On(const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      m_notes.push_back(r.text);
      if (!m_answers.empty()) {
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
      }
      return (r.flags & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
    }
    auto* dialog = dynamic_cast<D*>(CWnd::FromHandlePermanent(r.window));
    if (!dialog) return win::ModalCancelAnswer(r);
    ++m_nDialogs;
    return m_work(*dialog);
  }

  std::function<int(D&)> m_work;
  std::deque<int> m_answers;
  std::vector<std::string> m_notes;
  int m_nDialogs = 0;
  win::CModalScript m_script;
};

}  // namespace dlgdrive
