#pragma once
// The quote-automation manager: when "QuoteAPI" of section "RT" of the settings file is on, it
// loads the quote automation library (MVQuoteObj) in the first phase, starts it with the
// program's identity, lets it look at the command line and registers its class factory; at the
// end it stops and unloads it. It has no name and no window, and receives no notices. A missing
// library or entry leaves the feature off; it never stops the start-up.

#include "qo/session/MgrBase.h"

class CMgrMvQuote : public CMgrBase {
 public:
  // The automation object's ids handed to the library (the class id never changes).
  static constexpr char kClassId[] = "6B1E2C4A-9D37-4F58-8A0C-3E5D7B91C2F4";
  static constexpr char kProgId[] = "MVQuoteObj.Application";
  static constexpr char kLibraryFile[] = "MVQuoteObj.dll";

  CMgrMvQuote();
  ~CMgrMvQuote() override;

  BOOL InitPre(int* pGoOn) override;
  // No window: TRUE at once.
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPos() override;

  // The library while loaded; null before and after.
  HMODULE GetLibrary() const { return m_hLibrary; }

 private:
  static BOOL IsEnabled();

  HMODULE m_hLibrary = nullptr;
};
