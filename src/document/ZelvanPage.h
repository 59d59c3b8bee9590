#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

#include "document/GuideLine.h"
#include "document/Undo.h"
#include "foundation/EventEx.h"

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class wxClassInfo;
class wxMemoryInputStream;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridPage;
class wxSerialize;

// The objects of a page in drawing order, the last one on top. The page owns
// every object in the list.
using CZelvanObjectList = std::vector<CZelvanObject*>;

// One web page of the site: its properties, its objects, ruler guides, page
// events and snapshot undo. The same page record serves project files, site
// templates and undo snapshots.
class CZelvanPage : public wxObject, public CUndo
{
public:
    // Version written at the head of the page record.
    static constexpr int CurrentRecordVersion = 168;
    // Largest page dimension a record may hold.
    static constexpr int MaxPageDimension = 0x7fff;
    // Design size of a new page, and the least size of an automatic one.
    static constexpr int DefaultPageWidth = 994;
    static constexpr int DefaultPageHeight = 768;

    // Page asset indexes.
    enum
    {
        AssetBackgroundImage = 0,
        AssetBackgroundSound = 1,
        AssetFavoritesIcon = 2,
        AssetCount = 3
    };

    // Placements of custom page code.
    enum
    {
        PlacementAtObject = 0,
        PlacementAtObjectInBox = 1,
        PlacementStartOfPage = 2,
        PlacementHead = 3,
        PlacementInsideBody = 4,
        PlacementAfterBody = 5,
        PlacementBeforeBodyEnd = 6,
        PlacementEndOfPage = 7
    };

    CZelvanPage();
    // Pages are duplicated with operator=, which clones objects through the
    // document; a page is never copy-constructed.
    CZelvanPage(const CZelvanPage&) = delete;
    ~CZelvanPage() override;

    // Copies every stored property, guide and event of the other page, then
    // clones its objects on top of this page's objects through the document,
    // and marks the page's files as changed.
    CZelvanPage& operator=(const CZelvanPage& other);

    // Stamps LastChanged, gives the undo history the page's document when it
    // has none, then takes a snapshot.
    void CheckPoint() override;
    virtual int GetAssetCount();
    virtual wxString GetAssetFileName(int index);
    virtual void SetAssetFileName(int index, wxString& fileName);
    // Writes the page record, or reads one. Reading is whole or nothing: on
    // success every property, object, guide and event is the record's; when
    // the record cannot be read whole (archive error, a class name that is no
    // page-object kind) the page stays exactly as it was and false is returned.
    bool Serialize(wxSerialize& archive) override;
    // Deletes every object, guide and event; the properties stay.
    void DeleteContents() override;
    // How many objects the last read of a record made anew. An undo or redo
    // keeps each object whose record the snapshot holds unchanged (with what
    // it has built and drawn) and reads only the others.
    int GetObjectsReadAnew() const { return m_objectsReadAnew; }
    // True when the last record read kept some of the page's objects and
    // left the rest of what it shows as it was (its properties, guides and
    // number of objects): only the objects read anew look different.
    bool OnlyObjectsChanged() const { return m_onlyObjectsChanged; }
    // Does nothing: the title is the Title field.
    virtual void SetTitle(wxString& title);

    wxColour GetBackgroundColor() const;
    // True when an object of that class (or derived from it) is on the page or
    // on a master page embedded in it.
    bool HasObject(const wxClassInfo* classInfo) const;

    // What the page's objects ask of the page they are written into,
    // gathered in one pass over them.
    struct Needs
    {
        bool MenuScript = false;    // a menu bar, here or on an embedded master page
        bool GoMenuScript = false;  // a go menu, likewise
        bool PngFix = false;        // only while the application setting allows it
        bool PopupScript = false;
        bool SwfObject = false;
        unsigned EventActions = 0;  // bit n: an object or the page has an event of action n
        // The snippets of each placement from PlacementStartOfPage to
        // PlacementEndOfPage, joined in list order (as GetPageHtml gives them).
        wxString Snippets[PlacementEndOfPage - PlacementStartOfPage + 1];

        bool HasEventAction(int action) const
        {
            return action >= 0 && action < 32 && (EventActions >> action & 1u) != 0;
        }
        const wxString& SnippetsOf(int placement) const { return Snippets[placement - PlacementStartOfPage]; }
    };
    // askedActions: bit n asks whether an event of action n is there (the
    // others are not looked for).
    Needs GetNeeds(unsigned askedActions) const;
    // Sets HtmlModified; a change of it, which the page record holds, is
    // reported as a change of the page.
    void SetHtmlModified(bool modified);
    // Each object adds the support files it needs, without duplicates.
    void IncludeResource(wxArrayString& resources);
    // Each object adds the text styles it uses.
    void GetStyles(wxArrayString& styles);
    // The style class names used by the page's text, tables, text menus and
    // embedded master pages.
    void GetStyleClasses(wxArrayString& classes);
    // The first theme an object names, in list order; empty for none.
    wxString GetTheme();
    void ResetUniqueNames();
    void FreeMemory();
    // Renames event targets of the page's objects.
    void UpdateEventRefferers(wxString& oldName, wxString& newName);
    // Embeds the files of every object in a site template, or unpacks them,
    // in list order.
    void SerializeFileContents(wxSerialize& archive);

    // Property inspector of the page: builds the rows, shows the rows that
    // matter for the current settings, and writes one changed row back.
    void PopulatePropertyGrid(wxPropertyGridPage* page);
    void PropertyGridCleanup(wxPropertyGrid* grid);
    bool ApplyValue(wxPGProperty* property);

    // The text of every HTML snippet of that placement on the page, and of
    // the master pages embedded in it, joined in list order.
    wxString GetPageHtml(int placement);
    // The "Page HTML" dialog: shows the page's generated HTML and edits the
    // six custom-code blocks; OK stores them and marks the page modified.
    void OnPageHTML();
    // The page size used while AutomaticPageSize is on.
    wxSize CalculatePageSize();
    // The size the page has: calculated, or PageSize when it is fixed.
    wxSize GetSizeInUse() { return AutomaticPageSize ? CalculatePageSize() : PageSize; }

    CZelvanPageItem* PageItem;   // tree item holding this page; not owned
    CZelvanDoc* ParentDocument;  // not owned
    int UnderlineMode;           // links: 0 Never, 1 Always, 2 Hover Only
    wxColour LinkColorVisited;
    wxColour LinkColor;
    wxColour LinkColorActive;
    wxColour LinkColorHover;
    wxColour DefaultTextColor;   // stored and copied only
    wxColour BackgroundColor;
    wxString Title;
    wxString ReservedText;       // stored only
    wxString BackgroundImage;    // full path; asset 0
    int BackgroundMode;          // 0 Solid, 1 Image, 2 Gradient, 3 Transparent
    int Repeat;                  // 0 both, 1 horizontally, 2 vertically, 3 none
    int HorizontalAlignment;     // 0 Left, 1 Center, 2 Right
    int VerticalAlignment;       // 0 Top, 1 Middle, 2 Bottom
    int BackgroundAttachment;    // 0 Scroll, 1 Fixed
    bool DisableImageToolbar;
    wxString FavoritesIcon;      // full path; asset 2
    wxColour GradientColor;      // second colour of the gradient background
    int GradientStyle;           // 0 Horizontal, 1 Vertical
    wxSize PageSize;             // used while AutomaticPageSize is off
    bool AutomaticPageSize;
    wxString FontName;           // stored and copied only
    int FontSize;                // stored and copied only
    wxString HtmlHead;           // placement 3
    wxString HtmlInsideBody;     // placement 4
    wxString HtmlAfterBody;      // placement 5
    wxString HtmlBeforeBodyEnd;  // placement 6
    wxString HtmlStartOfPage;    // placement 2
    wxString HtmlEndOfPage;      // placement 7
    wxString BackgroundSound;    // asset 1
    int BackgroundSoundLoop;
    wxString FileExtension;      // without the dot
    bool DontPublish;
    bool ReservedFlagA;          // stored only
    bool ReservedFlagB;          // stored only
    bool ExcludeFromSiteMap;
    wxString Author;
    wxString Description;
    wxString Keywords;
    wxString Generator;
    wxString Categories;
    wxString UserDefined;        // custom meta tags, written as they are
    int Robots;                  // 0 none, 1 to 4 the INDEX/FOLLOW pairs
    int RevisitAfter;            // 0 none, 1 to 5 the day counts
    wxString ExpiresAfter;
    int OverflowX;               // 0 none, 1 visible, 2 hidden, 3 scroll, 4 auto
    int OverflowY;
    int RecordVersion;
    bool CenterInBrowserWindow;
    bool CenterVertically;
    bool PageContainer;
    wxString CharacterSet;       // empty for none
    wxString PageLanguage;       // empty for none
    int SiteMapPriority;         // 0 "1.0" ... 10 "0"
    int SiteMapChangeFrequency;  // 0 "always" ... 6 "never"
    wxDateTime LastChanged;      // stamped by every undo checkpoint
    CArrayGuideLine Guides;
    CArrayOfEvents Events;
    bool HtmlModified;
    bool ReservedFlagC;          // stored only
    bool PublishHtmlPending;
    bool PublishSoundPending;
    bool IncludeByteOrderMark;
    bool EnableRedirect;
    wxString URL;                // redirect target, a link string
    int Delay;                   // redirect delay in seconds
    int DocumentType;            // 0 none, 1 HTML 4.01, 2 XHTML 1.0, 3 HTML 5
    wxString MasterFrame;        // "smartlink://page%05d" or empty
    bool EnableMasterFrame;
    int ReservedNumber;          // stored only
    CZelvanObjectList Objects;   // owned, drawing order

protected:
    // The document's modified mark follows the page's state.
    void StateMoved() override;
    // Each object notes its part of the record: one whose part changed since
    // the record before takes a new revision.
    void RecordWritten(const char* data, size_t size, const CUndoSnapshot::Marks& marks) override;

private:
    // Writes the record, or reads it into this (freshly constructed) page.
    bool SerializeRecord(wxSerialize& archive);
    bool SerializeObjects(wxSerialize& archive);
    // Copies every stored property (not the objects, guides or events).
    void CopyProperties(const CZelvanPage& other);
    // Takes over every stored property and the objects, guides and events of
    // a page just read; its own objects are deleted.
    void TakeRecordFrom(CZelvanPage& source);

    // The objects of this page that a snapshot being read holds unchanged.
    struct CKeptObjects
    {
        // For each object of the snapshot, in order: the object of this page
        // whose record has the same bytes, or null for one to read anew.
        std::vector<CZelvanObject*> Objects;
        // Where each object's entry begins in the snapshot, and the last ends.
        const CUndoSnapshot::Marks* Marks = nullptr;
        wxMemoryInputStream* Stream = nullptr;
        // The objects taken over while reading.
        std::vector<CZelvanObject*> Taken;
    };
    // Matches the objects of the snapshot being read with this page's
    // objects by their record bytes; false when the snapshot has no marks to
    // match by or none of them match.
    bool FindKeptObjects(CKeptObjects& kept);

    // While this page reads a record in place of another: the other page's
    // objects it takes instead of reading them.
    CKeptObjects* m_keep = nullptr;
    int m_objectsReadAnew = 0;
    bool m_onlyObjectsChanged = false;

    wxDECLARE_DYNAMIC_CLASS(CZelvanPage);
};
