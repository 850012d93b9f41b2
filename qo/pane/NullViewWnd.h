#pragma once
// The empty view of a document (view type 0): it shows only the background colour of its main
// frame (colour slot 20), black in a window without a main frame.

#include "qo/document/ChildViewWnd.h"

class CNullViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CNullViewWnd)

 public:
  CNullViewWnd();
  ~CNullViewWnd() override;

  // The colour the view paints: slot 20 of its main frame's colour table, else black.
  COLORREF GetBackColor();

 protected:
  void OnPaint() override;
};
