#pragma once
// CStrategyPane: one tile of the strategy gallery: a framed rectangle with the strategy's name,
// a one-line description, its picture and two small buttons (the default strategy, the lookup
// of candidates). It owns the strategy's rule and its buttons, which are child windows of the
// gallery view; the tile itself is a plain object the view lays out and paints.

#include <memory>
#include <string>

#include "qo/order/RuleBase.h"
#include "toolkit/Button.h"
#include "win/Wnd.h"

class CDC;
class CBitmap;

class CStrategyPaneButton : public CXTButton {
 public:
  CStrategyPaneButton();
  COLORREF m_clrBack;

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

class CStrategyPane : public CWnd {
  DECLARE_DYNCREATE(CStrategyPane)

 public:
  static constexpr int kButtonWidth = 46;
  static constexpr int kButtonHeight = 22;

  CStrategyPane();
  ~CStrategyPane() override;

  // The rule from its class (which must derive from CRuleBase) with the target id; TRUE when the
  // tile has a rule.
  BOOL CreateRule(CRuntimeClass* ruleClass, const char* targetId);
  BOOL CreateButtons(CWnd* parent, UINT firstId, UINT secondId);
  // The tile's rectangle in the view's content; the buttons go to its bottom-right corner, less
  // the view's vertical scroll. TRUE when a button moved.
  BOOL Layout(int left, int top, int right, int bottom, int scrollY = 0);
  // Paints the tile moved by (dx, dy) with its picture (may be null).
  void Draw(CDC* dc, CBitmap* picture, int dx, int dy);

  CRuleBase* GetRule() const { return m_pRule.get(); }
  CRect GetTileRect() const { return CRect(m_nLeft, m_nTop, m_nRight, m_nBottom); }
  CStrategyPaneButton& GetButton(int i) { return i == 0 ? m_btnFirst : m_btnSecond; }

  std::string m_strName;
  std::string m_strDescription;
  int m_nIconIndex = -1;

 private:
  std::unique_ptr<CRuleBase> m_pRule;
  CStrategyPaneButton m_btnFirst, m_btnSecond;
  int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
};
