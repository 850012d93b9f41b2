#pragma once
// The menu bar: one popup control per top-level item of a menu, stretched over a whole row.
// Clicking a popup opens its popup bar (a window of its own, which the scripted modal hook
// answers in tests); the chosen item's control is executed, so its command reaches the site.

#include "toolkit/ToolBar.h"

class CXTPMenuBar : public CXTPToolBar {
  DECLARE_DYNCREATE(CXTPMenuBar)

 public:
  CXTPMenuBar();
  ~CXTPMenuBar() override;

  XTPBarType GetType() const override { return xtpBarTypeMenuBar; }

  // The menu resource of the resource handle; FALSE when it is missing.
  BOOL LoadMenuBar(UINT nIDResource);
  // The items of hMenu (the menu itself stays the caller's).
  BOOL LoadMenuBar(HMENU hMenu);
  BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE) override;
};
