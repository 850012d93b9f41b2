#pragma once
// The colour service of one main frame for code in other modules (plug-ins, the trading
// library): the style and colours of the frame's colour scheme. The main frame makes it and
// deletes it with its window; plug-ins call through the operation table, whose order is fixed.

#include <string>
#include <vector>

#include "win/Types.h"

class CColorScheme;
class CMainFrameHost;

class IVexaColorService {
 public:
  // The quote windows' symbol colour in a colour scheme; its owner sits above the documents and
  // hands it in.
  using SymbolColorLookup = COLORREF (*)(std::string symbol, const CColorScheme* pScheme);
  // The quote windows' colour of one quote field of a symbol in the frame's scheme; its owner
  // sits above the documents too.
  using SymbolFieldColorLookup = COLORREF (*)(CMainFrameHost* pFrame, const std::string& symbol,
                                              int nField, CColorScheme* pScheme);

  explicit IVexaColorService(CMainFrameHost* pFrame) : m_pFrame(pFrame) {}
  IVexaColorService(const IVexaColorService&) = delete;
  IVexaColorService& operator=(const IVexaColorService&) = delete;

  // 0, 1 or 2; 0 without a colour scheme.
  virtual int GetStyle();
  // The colour of a slot 0 to 612; 0 outside them or without a colour scheme.
  virtual COLORREF GetColor(int nSlot);
  // 255 while the frame has a colour scheme, else 0.
  virtual int GetColorAlpha(int nSlot);
  // The symbol's display colour in the frame's scheme; 0 for an empty symbol.
  virtual COLORREF GetSymbolColor(const std::string& symbol);
  virtual COLORREF GetColorChecked(int nSlot, int nUnused);
  virtual int GetColorAlphaEx(int nSlot, int nUnused);
  // The colour of a quote field of the symbol as the quote windows show it; field -1: the
  // symbol's colour. 0 for an empty symbol.
  virtual COLORREF GetSymbolFieldColor(const std::string& symbol, int nField);
  // No duplicates, no nulls.
  virtual BOOL AddListener(void* pListener);
  // FALSE for null; else TRUE, also when it was not listed.
  virtual BOOL RemoveListener(void* pListener);
  virtual ~IVexaColorService() = default;

  // Every listener's first operation, in list order.
  void NotifyColorListeners();
  void SetSymbolColorLookup(SymbolColorLookup lookup) { m_symbolColor = lookup; }
  void SetSymbolFieldColorLookup(SymbolFieldColorLookup lookup) { m_fieldColor = lookup; }

 private:
  SymbolColorLookup m_symbolColor = nullptr;
  SymbolFieldColorLookup m_fieldColor = nullptr;
  CMainFrameHost* m_pFrame;  // not owned: the frame owns the service
  std::vector<void*> m_listeners;
};

// What a colour-service listener is told: its first operation, without arguments.
class IVexaColorListener {
 public:
  virtual void OnColorChanged() = 0;

 protected:
  ~IVexaColorListener() = default;
};
