#pragma once
// The data initialisation window that follows a session's first login, as a script meets it:
// left to end by itself (its worker runs against whatever engine the test has), so the login
// goes on as it does for a person.

#include "qo/services/DataInitDlg.h"
#include "support/UiTest.h"
#include "win/Dialog.h"
#include "win/ModalHook.h"

inline bool IsDataInitRequest(const win::ModalRequest& r) {
  return r.kind == win::ModalKind::Dialog && r.resourceId == CDataInitDlg::kTemplateId;
}

// The window's own end code once it closed itself.
inline int LetDataInitEnd(const win::ModalRequest& r) {
  auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
  if (!dialog) return IDCANCEL;
  EXPECT_TRUE(PumpUntil([dialog] { return dialog->IsEnded(); }));
  return IDOK;
}
