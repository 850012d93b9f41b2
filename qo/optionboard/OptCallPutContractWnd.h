#pragma once
// The option board's contract window: for the selected call and put it lists ten figures, the
// option calculation's (CStockKey::GetOptFieldString against the underlying's field 219), the
// last price less the theoretical price and two quote fields, with their labels in the middle
// (three columns) or on the left (calls only, puts only). The board hands it the two contract
// ids (messages 1628 and 1629); its keys live in its own pool and it takes the hub's notices.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ColumnTextBlock.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Gdi.h"
#include "win/RuntimeClass.h"
#include "win/Wnd.h"

class CStockKey;

// The call and put contract ids for the window: wParam a pointer to the id text (null for an
// empty id), lParam not read.
constexpr UINT QOM_CONTRACT_CALL_ID = 1628;
constexpr UINT QOM_CONTRACT_PUT_ID = 1629;

// The window's table: the label column keeps its natural width and the value columns share the
// rest.
class COptContractTextTable : public CColumnTextBlock {
 public:
  BOOL LayoutEvenly(const CRect& rc) override;
  BOOL LayoutFitted(const CRect& rc) override;
  // The label column of a table of that many columns (the middle of three, the first of two).
  static int LabelColumn(int columns) { return columns == 3 ? 1 : 0; }
};

class COptCallPutContractWnd : public CWnd {
  DECLARE_DYNCREATE(COptCallPutContractWnd)

 public:
  static constexpr UINT kCtrlID = 9142;
  static constexpr int kRows = 10;
  static constexpr int kLayoutThree = 1;  // call values, labels, put values
  static constexpr int kLayoutCall = 2;   // labels, call values
  static constexpr int kLayoutPut = 3;    // labels, put values

  COptCallPutContractWnd();
  ~COptCallPutContractWnd() override;

  virtual void Initialise();
  virtual bool IsInitialised() const { return m_Initialised; }
  virtual void OnBoardEvent(int, int, int) {}
  virtual void DrawInto(CDC* pDC);
  virtual void SetPoolActive(bool active);
  virtual void Draw(CDC* pDC);

  void SetLayout(int layout);
  int GetLayout() const { return m_Layout; }
  // Copies of the board's label font and value font (the value font also from the label font
  // when null); nothing changes without a label font.
  void SetFonts(CFont* pLabel, CFont* pValue);

  // What the window shows, for its owner and tests.
  const std::vector<std::string>& GetTextsThree() const { return m_TextsThree; }
  const std::vector<std::string>& GetTextsCall() const { return m_TextsCall; }
  const std::vector<std::string>& GetTextsPut() const { return m_TextsPut; }
  CStockKey* GetCallKey() const { return m_CallKey; }
  CStockKey* GetPutKey() const { return m_PutKey; }
  // The texts of the current layout, in the table's order (column by column).
  const std::vector<std::string>& GetShownTexts() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  enum class Side { Call, Put };
  LRESULT OnContractID(Side side, const char* id);
  LRESULT OnDataNotify(int type, const void* record);
  void Reload();
  void ComputeSide(Side side);
  void SetSideText(Side side, int row, const std::string& text);
  void Refresh();
  CStockKey*& KeyOf(Side side) { return side == Side::Call ? m_CallKey : m_PutKey; }
  std::string& IdOf(Side side) { return side == Side::Call ? m_CallID : m_PutID; }

  bool m_Initialised = false;
  std::vector<std::string> m_TextsThree;
  std::vector<std::string> m_TextsCall;
  std::vector<std::string> m_TextsPut;
  std::vector<COLORREF> m_CellColours;
  std::vector<CFont*> m_ColumnFonts;
  std::unique_ptr<CFont> m_LabelFont;
  std::unique_ptr<CFont> m_ValueFont;
  CStockKey* m_CallKey = nullptr;
  CStockKey* m_PutKey = nullptr;
  std::string m_CallID;
  std::string m_PutID;
  CStockkeyPoolMgr m_Pool;
  COptContractTextTable m_Table;
  int m_Layout = kLayoutThree;
  bool m_registered = false;
};
