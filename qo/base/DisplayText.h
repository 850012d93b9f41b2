#pragma once
// Texts prepared for drawing and the tools of tool tips: a text shortened to a width with a
// leading "...", a quote cell's text fitted with its alignment, a symbol id without its exchange
// part, a body wrapped into a small HTML page. Stateless; the DC and tip helpers run on the UI
// thread.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFontRef;
class CToolTipCtrl;
class CWnd;

// Alignments FitCellText chooses.
inline constexpr int kCellAlignLeft = 0;
inline constexpr int kCellAlignRight = 2;

// Shortens the text to the rectangle's width with a leading "..." (measured with the font on
// the DC); a text that fits, an empty text, a zero width or a missing DC or font leave it.
void ShortenTextLeft(CDC* pDC, CFontRef* pFont, std::string& text, const RECT& rect);
// Fits a quote cell's text: text fields align left and empty when the cell is narrower than
// "..."; numbers align right unless the cell is too narrow for them, and empty when it is
// narrower than "1". Without a DC, a font or a cell the text is emptied.
void FitCellText(CDC* pDC, CFontRef* pFont, std::string& text, int& nAlign, const RECT& rect,
                 int nFieldId);
// Field ids whose values are texts.
bool IsTextCellField(int nFieldId);
// Trailing spaces go; with bStrip the exchange part goes too (through the hub's symbol table
// when there is one, else from the last ".").
void StripExchangeSuffix(std::string& id, BOOL bStrip);
// Entry nIndex of the list, stripped; out is left as it was for an index outside the list.
void GetListSymbol(std::string& out, const std::vector<std::string>& list, int nIndex, BOOL bStrip);
// out = "<html><head>" + head + "</head>" + body + "</html>".
void WrapHtml(const std::string& head, const std::string& body, std::string& out);

// Tool-tip tools: a child window as a tool, a rectangle of an owner window, and removal of a
// tool (every copy of it). The removal answers 1.
void ToolTipAddWindowTool(CToolTipCtrl* pTip, CWnd* pChild, const std::string& text);
void ToolTipAddRectTool(CToolTipCtrl* pTip, CWnd* pOwner, const std::string& text, const RECT& rect,
                        UINT_PTR nToolId);
int ToolTipRemoveTools(CToolTipCtrl* pTip, CWnd* pOwner, UINT_PTR nToolId);
