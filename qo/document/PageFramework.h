#pragma once
// What the page document asks of the page framework (qo/pane), which sits above this folder: the
// page set a document holds, page layouts, area entries on the clipboard, the default pane
// settings and the page view. The framework's classes (CPageSet, CPageArea, CPageViewWnd, made
// by class name) implement these interfaces and the framework names its factory here at start
// (SetPageFrameworkSource), so the document layer never includes the framework. Pointers to the
// framework's own classes pass through untouched.

#include <memory>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CAreaEntry;
class CDC;
class CWnd;
class CPageItem;
class CPageSet;
class IAttrSet;

// A page set as its document keeps, loads, saves and copies it.
class IPageSetModel {
 public:
  // The flags the document reads and changes: the page file's "System", "Lock" and "ShowTab",
  // and the run-time mark that saves the set as a system page.
  enum Flag { kSystem, kSaveAsSystem, kLock, kShowTab };

  virtual ~IPageSetModel() = default;

  // The framework's page set behind this interface.
  virtual CPageSet* AsPageSet() = 0;
  // A copy of every value and page; a page that cannot be copied ends the copy there (error
  // 20003), so callers compare the page counts.
  virtual std::unique_ptr<IPageSetModel> Clone() const = 0;

  // The root element of a page file, and writing the set into an empty one.
  virtual BOOL Load(IAttrSet* pSet, BOOL bFromSystem) = 0;
  virtual BOOL Save(IAttrSet* pSet) = 0;

  virtual int GetPageCount() const = 0;
  virtual CPageItem* GetActivePage() const = 0;
  virtual BOOL IsBlank() const = 0;
  virtual int GetFlag(Flag nFlag) const = 0;
  virtual void SetFlag(Flag nFlag, int nValue) = 0;

  // ---- The active page (none: empty rule, not zoomed, -1) ----
  virtual std::string GetActivePageRule() const = 0;
  virtual BOOL IsActivePageZoomed() const = 0;
  // The pane type and link group of the active page's active pane record.
  virtual int GetActivePaneMode() const = 0;
  virtual int GetActivePaneSyncID() const = 0;
};

// The geometry of a page as layout files keep it (CPageArea).
class IPageLayout {
 public:
  virtual ~IPageLayout() = default;

  // Size and areas of the page item's current pane records.
  virtual void LoadFromPage(const CPageItem& page) = 0;
  // The layout element; Load gives FALSE on a missing or bad value, callers then check IsValid.
  virtual BOOL Load(IAttrSet* pSet) = 0;
  virtual BOOL Save(IAttrSet* pSet) const = 0;
  virtual BOOL IsValid() const = 0;
  // The preview: the areas' outlines scaled into the target on white.
  virtual BOOL Draw(CDC* pDC, const CRect& target) const = 0;
};

// The page view of a page document's window (CPageViewWnd), as that window's view drives it.
class IPageView {
 public:
  virtual void ActivatePanes(BOOL bActive) = 0;
  virtual int AcceptsSymbol(const std::string& code, BOOL bTarget) = 0;
  virtual int CheckSymbolText(const std::string& text, int* pOut) = 0;
  // ---- Printing ----
  // The active pane frame's window, whose picture the view saves; null without one.
  virtual CWnd* GetActivePaneFrameWnd() { return nullptr; }
  // Whether the active pane is zoomed (it then prints alone).
  virtual BOOL IsPaneZoomed() { return FALSE; }
  // The pages the active pane prints alone on a printer of that resolution.
  virtual int CountActivePanePages(int /*nHorzRes*/, int /*nVertRes*/, BOOL /*bPreview*/) {
    return 1;
  }

 protected:
  ~IPageView() = default;
};

class IPageFramework {
 public:
  // An empty page set.
  virtual std::unique_ptr<IPageSetModel> NewPageSet() = 0;
  // A set of one page laid out from the framework's default layout for new pages (one area of
  // nSize x nSize while that has no size), with fresh pane records.
  virtual std::unique_ptr<IPageSetModel> NewBlankPageSet(int nSize) = 0;
  virtual std::unique_ptr<IPageLayout> NewLayout() = 0;
  // An area entry written into, or read from, the element of a page file's area (the page
  // clipboard's format).
  virtual BOOL SaveArea(IAttrSet* pSet, const CAreaEntry& entry) = 0;
  virtual BOOL LoadArea(IAttrSet* pSet, CAreaEntry& entry) = 0;
  // The default settings of every pane type ("def.xml"): read from the root element and
  // installed only when it is accepted (FALSE leaves them as they were); a null root resets
  // them to the built-in ones. Written into an empty root element.
  virtual BOOL LoadDefaultPaneSettings(IAttrSet* pRoot) = 0;
  virtual BOOL SaveDefaultPaneSettings(IAttrSet* pRoot) = 0;

 protected:
  ~IPageFramework() = default;
};

// The framework; null until it names itself (a program or test without the page framework).
IPageFramework* GetPageFramework();
void SetPageFrameworkSource(IPageFramework* (*pfnSource)());
