#pragma once
// The settings object of one pane (its "mode data"), base of the settings class of every pane
// type and of a few bar and dock-pane settings. It holds what all settings share: the font
// choice, the pane-settings mark, the three keep-the-user's-choice flags, the pane type and the
// trade-bar sync value; the pane record, pane frame, page view and sheets reach the settings
// only through the virtual operations declared here.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qo/document/FontSizeSetting.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CCmdUI;
class CFontRef;
class CListID;
class CWnd;
class IAttrSet;

class CModeData : public CObject {
  DECLARE_DYNCREATE(CModeData)

 public:
  CModeData() = default;
  CModeData(const CModeData& other) = default;
  CModeData& operator=(const CModeData&) = delete;
  ~CModeData() override = default;

  // Every base field becomes the source's, the pane type included.
  void Assign(const CModeData& src);

  // ---- Operations every settings class may give its own behaviour ----
  // Resolves the font: a size of 0 or off the size table and empty faces get the defaults.
  virtual void ApplyDefaults();
  // Copies a source of the same class; the base has nothing of its own to copy.
  virtual void CopyFrom(const CModeData& src);
  // The system default size and the system faces.
  virtual void ResetFont();
  // A pane parameter text "list;symbol": each non-empty part goes to its parser.
  virtual void ParseParam(const std::string& text, BOOL bKeepLockedSymbol);
  virtual void ParseListParam(const std::string& text);
  virtual void ParseSymbolParam(const std::string& text);
  // The settings' own attributes; FALSE when the attribute set fails. The base has none.
  virtual BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const;
  virtual BOOL LoadAttrs(IAttrSet* pSet, int nFlags);
  // The symbol list of settings that keep one (KeptList), treated by its rule: checked against
  // the list manager with bCheck, stored from a copy of the given list; null without one.
  virtual CListID* GetListID(BOOL bCheck);
  virtual void SetListID(CListID* pList);
  virtual BOOL UsesList() const;
  virtual BOOL AcceptsListType(int nType) const;
  // The symbol the next mode of the pane takes over when the pane switches mode.
  virtual BOOL GetLinkSymbolID(std::string& symbol);
  // The kept symbol (KeptSymbol); FALSE, symbol untouched, when there is none or it is empty.
  virtual BOOL GetSymbolID(std::string& symbol);
  // TRUE and nothing stored, unless the kept symbol's rule looks symbols up (KeptSymbolRef).
  virtual BOOL SetSymbolID(const std::string& symbol, BOOL bForce, BOOL bTestOnly);
  virtual BOOL IsSymbolKnown(const std::string& symbol);
  virtual void ClearSymbolID();
  virtual BOOL GetAuxID(std::string& id);
  // Drops the font and the symbol unless the user fixed them.
  virtual void ResetAll();
  virtual int GetFreq() const;
  virtual BOOL GetLockSymbol() const;
  // The column count of settings that lay their pane out in columns (the quote and
  // time-and-sales panes); nothing in the base.
  virtual void SetColumn(int /*nColumn*/) {}
  virtual int GetColumn() const { return 0; }

  // ---- What the pane frame's command states read of some settings classes ----
  // Whether the K-line settings show chart page `index`; 0 for every other class.
  virtual int GetShowPan(int /*index*/) const { return 0; }
  // The quote settings keep the pane on its symbol group (it takes only lists of its own
  // list's group); none in the base.
  virtual bool GetLockGroup() const { return false; }
  // The signal settings' switch that lets the pane follow a symbol list; 0 elsewhere.
  virtual int GetSymbolList() const { return 0; }
  // The id of the column set (title list) the quote settings show; empty elsewhere.
  virtual std::string GetTitleListID() const { return std::string(); }

  // ---- Symbol list binding (the hub's symbol list manager) ----
  // Has the hub check the list against the list manager: an unknown user list is bound to the
  // manager's default list, with the flag passed on. TRUE.
  BOOL ActivateList(CListID* pList, int nFlag);
  // Offers a user list (type 1) the settings carry to the list manager; other types stay out.
  void LookupList(CListID* pList);
  // Fills the list's name and symbols from the list manager, keeping a name it already has. 0.
  int BindListToManager(CListID* pList);
  // After a symbol list changed: the settings' list takes the type again with its id, drops what
  // was read for it, is checked by the hub and re-reads name and symbols. Only for settings that
  // use a list.
  void RebindList(int nType);

  // ---- Font ----
  int GetFontSize() const { return *m_fontSetting.GetSize(); }
  void SetFontSize(int nSize) { m_fontSetting.SetSize(nSize); }
  std::string GetTextFontFace() const { return *m_fontSetting.GetTextFace(); }
  void SetTextFontFace(const std::string& face) { m_fontSetting.SetTextFace(face); }
  std::string GetDigitFontFace() const { return *m_fontSetting.GetDigitFace(); }
  void SetDigitFontFace(const std::string& face) { m_fontSetting.SetDigitFace(face); }
  // The font of a kind (0 text, 1 and 2 digits), held by the setting's slots.
  CFontRef* GetFont(int nKind);
  CFontRef* GetLargerFont(int nKind);
  CFontRef* GetSmallerFont(int nKind);
  // New fonts outside the cache, owned by the caller; the slots stay as they are.
  CFontRef* CreateFont(int nKind);
  CFontRef* CreateLargerFont(int nKind);
  CFontRef* CreateSmallerFont(int nKind);
  // Enables the larger / smaller commands while a table size lies that way.
  void OnUpdateFontSize(CCmdUI* pCmdUI) const;
  // One table size up or down, or the system default; TRUE when the size changed.
  BOOL IncreaseFontSize();
  BOOL DecreaseFontSize();
  BOOL ResetFontSize();
  CFontSizeSetting& GetFontSetting() { return m_fontSetting; }

  // ---- Pane-settings mark ("Init") ----
  BOOL HasPaneSettings() const { return m_bPaneSettings; }
  // The name the page model's tests still use.
  // The old value.
  BOOL SetPaneSettings(BOOL bSet);
  // Writes "Init"; TRUE even when the set refuses.
  BOOL SaveInitAttr(IAttrSet* pSet, int nFlags) const;
  // Reads "FontSize" (0 when absent) and the two faces (the system faces when absent), as every
  // settings class keeps them; throws as the attribute set does.
  void LoadFontAttrs(IAttrSet* pSet);
  // Writes "FontSize" and the two faces as LoadFontAttrs reads them; throws as the set does.
  void SaveFontAttrs(IAttrSet* pSet) const;
  // Writes "UseUserFont", "UseUserList" and "UseUserSymbol" in that order as 0 or 1, or with
  // bOnlySet only those that are on; throws as the set does.
  void SaveUseUserAttrs(IAttrSet* pSet, bool bOnlySet) const;
  // Reads the three; an absent one is off. Throws as the set does.
  void LoadUseUserAttrs(IAttrSet* pSet);
  // The attributes of the set whose names are not in `known`, in the set's order, for a
  // settings class that keeps what it does not read; throws when the set cannot list them.
  static std::vector<std::pair<std::string, std::string>> ReadOtherAttrs(
      IAttrSet* pSet, const std::set<std::string>& known);
  // Writes attributes kept by ReadOtherAttrs back; throws as the set does.
  static void SaveOtherAttrs(IAttrSet* pSet,
                             const std::vector<std::pair<std::string, std::string>>& attrs);
  // Reads "Init"; an absent or unreadable one counts as set. TRUE.
  BOOL LoadInitAttr(IAttrSet* pSet, int nFlags);

  // ---- Flags ----
  BOOL GetDefaultFaces() const { return m_bDefaultFaces; }
  void SetDefaultFaces(BOOL bSet) { m_bDefaultFaces = bSet ? TRUE : FALSE; }
  BOOL GetUseUserFont() const { return m_bUseUserFont; }
  void SetUseUserFont(BOOL bSet) { m_bUseUserFont = bSet ? TRUE : FALSE; }
  BOOL GetUseUserList() const { return m_bUseUserList; }
  void SetUseUserList(BOOL bSet) { m_bUseUserList = bSet ? TRUE : FALSE; }
  BOOL GetUseUserSymbol() const { return m_bUseUserSymbol; }
  void SetUseUserSymbol(BOOL bSet) { m_bUseUserSymbol = bSet ? TRUE : FALSE; }
  // The pane type (1 to 16); 0 for the base and for settings that are no pane type.
  int GetModeId() const { return m_nModeId; }
  // The attributes kept as read by settings whose own class is not built (CKeptModeData);
  // empty for every other class.
  const std::vector<std::pair<std::string, std::string>>& GetKeptAttrs() const;
  int GetSyncTradeBar() const { return m_nSyncTradeBar; }
  void SetSyncTradeBar(int nValue) { m_nSyncTradeBar = nValue; }

 protected:
  // For the settings classes: their pane type.
  explicit CModeData(int nModeId) : m_nModeId(nModeId) {}

  // The list a settings class keeps and how the base's GetListID and SetListID treat it.
  struct KeptListRef {
    // What GetListID does before handing the list out.
    enum class Check {
      Activate,       // ActivateList with the caller's flag
      IdsOrActivate,  // a list of type 5 re-set from its own id, any other activated
      None,           // handed out as it is
    };
    // What SetListID stores.
    enum class Store {
      RefreshGiven,  // the given list re-applies its own type and id, then is copied
      RefreshCopy,   // a copy of it re-applies them; the caller's list stays as it was
      Copy,          // a plain copy
    };
    CListID* pList = nullptr;
    Check eCheck = Check::Activate;
    Store eStore = Store::RefreshGiven;
  };
  // The symbol a settings class keeps and whether the base's SetSymbolID stores into it.
  struct KeptSymbolRef {
    // What the base's SetSymbolID does with a symbol it is given.
    enum class OnSet {
      Nothing,  // stores nothing
      LookUp,   // stores through the symbol table's check (SetLookedUpSymbol)
      AsGiven,  // stores it as it stands
    };
    std::string* pSymbol = nullptr;
    OnSet eOnSet = OnSet::Nothing;
  };
  // None in the base; a settings class names its own so the base's operations serve it.
  virtual KeptListRef KeptList() { return {}; }
  virtual KeptSymbolRef KeptSymbol() { return {}; }
  // The shared rule of settings with a symbol: an empty symbol is refused; one the symbol table
  // knows is refused when of kind 5, else accepted and stored unless bTestOnly; an unknown one
  // is stored only with bForce.
  static BOOL SetLookedUpSymbol(std::string& held, const std::string& symbol, BOOL bForce,
                                BOOL bTestOnly);

 private:
  // Mutable: reading a face goes through the setting's non-const accessors.
  mutable CFontSizeSetting m_fontSetting;
  BOOL m_bPaneSettings = FALSE;
  BOOL m_bDefaultFaces = FALSE;
  BOOL m_bUseUserFont = FALSE;
  BOOL m_bUseUserList = FALSE;
  BOOL m_bUseUserSymbol = FALSE;
  int m_nModeId = 0;
  int m_nSyncTradeBar = 0;
};

// Sets the list to "type,id" and fills its name and symbols from the list manager by type; only
// the id without a manager. Nothing for a null list.
void MakeListIDFromChoice(CListID* pList, int nType, const std::string& id);

// Whether the main frame that owns the window (the first main frame without a window) shows
// display mode 2, where panes use their compact layout.
BOOL IsFrameDispModeTwo(CWnd* pWnd);
