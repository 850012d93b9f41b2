#pragma once
// The base of the trade and account views. So far it carries the notification that the main
// frame hands to the active trade view through its child frame; the views themselves come with
// the trade pages.

#include "win/Document.h"

class CViewBase : public CView {
  DECLARE_DYNAMIC(CViewBase)

 public:
  CViewBase() = default;

  // A notification from the main frame; the base ignores it.
  virtual void OnViewNotify(int nValue) {}
};
