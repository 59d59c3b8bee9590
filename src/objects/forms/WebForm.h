#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/image.h>

#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"

class wxPropertyGrid;

// The form container: groups input fields, which it names by object id,
// moves them along, keeps them inside its box, paints them inside its own
// picture and publishes them inside a positioned form element. Also holds
// the settings of the form element, of web storage and of the built-in PHP
// form processor.
class CWebForm : public CZelvanObject
{
public:
    CWebForm();
    explicit CWebForm(const wxRect& rect);
    ~CWebForm() override;

    // Sets every default.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // 0 the success page, anything else the error page.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    // True when the rectangle (normalised in place) lies inside the form
    // shrunk by its border width, its inner edges included.
    bool InDropArea(wxRect& rect) override;
    void IncludeResource(wxArrayString& resources) override;
    void SetFillColor(wxColour& colour) override;
    void Draw(wxDC* dc) override;
    // Moves or resizes the form; the members move along and the form never
    // gets smaller than the members with the border around them.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // A form whose form name an earlier form of the page already has (a
    // pasted or duplicated copy) takes that name followed by the first
    // number no form of the page has.
    void ResetUniqueName() override;
    // Deletes the form and, first, its members (taken off the page).
    void Remove(CZelvanPageItem* item) override;
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    // The form writes its own positioned div.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    // The database password stays in the project but not in a template.
    wxArrayString TakeTemplateSecrets() override;
    void RestoreTemplateSecrets(const wxArrayString& secrets) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    wxString GetBkColor() override;
    wxString GetBkImage() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetCSS() override;
    wxString GetDocumentReadyScript() override;
    void FreeMemory() override;
    bool IsForm() override { return true; }
    // The built-in processor runs in the page: its page must be PHP.
    bool NeedsPhpPage() override;

    // Runs the form wizard on a form just drawn with the wizard tool; false
    // when the user cancelled it and the form is to be taken back.
    bool RunWizard(CZelvanView* view);

    // Adds the object id to the members (once; never the form's own id);
    // true when it was added. The caller sets the member's container id.
    virtual bool AddObject(int id);
    // Drops the first occurrence of the object id; true when it was listed.
    bool RemoveObject(int id) override;

    // --- Membership and layout --------------------------------------------

    // The members' bounding box widened by the border; false without members.
    bool GetBoundingFormRect(wxRect& rect);
    // Recomputes HorizontalScrollBar and VerticalScrollBar.
    void NeedScrollBars();
    // Stacking order of a member inside the form; other ids are ignored.
    void OnLayoutMovetoFront(int id);
    void OnLayoutMovetoBack(int id);
    void OnLayoutMoveForward(int id);
    void OnLayoutMoveBack(int id);

    // The members that resolve on the form's page, in stacking order, each
    // once and never the form itself.
    std::vector<CZelvanObject*> ResolveMembers();

    // --- Properties ---------------------------------------------------------

    // Hides and disables the rows of the grid by the form's switches.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // --- Publishing helpers -----------------------------------------------

    // The form element's name, the object name while Name is empty; F in
    // the markup. Generating never stores it: the form keeps an empty Name.
    wxString GetFormName() const;
    // The name as a JavaScript identifier part: letters, digits and "_"
    // stay, every other character becomes "_" followed by its code in hex.
    // The validation function and its onsubmit both use it on the object
    // name, which no two forms share.
    static wxString ToScriptIdentifier(const wxString& name);
    // True when a submission comes back to the form's own page, where the
    // page's checks run: the processor's form, or a POST to no address or
    // to the page's own file.
    bool PostsToItsPage() const;
    // True when a CAPTCHA of the page guards the form (its member, or one
    // that stands on it; CWebRecaptcha::HoldingForm).
    bool HoldsCaptcha() const;
    // The hidden field that names the posting form.
    static const char* const PostedFormField;
    // The name the form posts in that field: its object name, never the
    // form name; empty when it writes none. Beside a CAPTCHA every form that
    // posts to its page names itself but the first one a CAPTCHA guards,
    // whose posts, and those that name no form, the check takes; without a
    // CAPTCHA the forms name themselves when several post to a page that
    // has a form processor.
    wxString PostedFormName() const;
    // True, with the two forms, when two forms that post to the page post
    // the same name (no name counts as "") on a page whose CAPTCHA or
    // processor reads it: such a page cannot tell their posts apart.
    static bool FindPostedNameClash(const CZelvanPage& page, const CWebForm*& first, const CWebForm*& second);
    // Whether the object is a field that posts under its object name (it
    // has no name of its own; a push button posts nothing under it). Renamed
    // for a write, such a field goes on posting under the name it had:
    // whoever receives the form reads that name.
    static bool PostsUnderObjectName(const CZelvanObject& object);
    // True, with the two members, when two members of the form post the
    // same name and one of them posts under its object name (radio buttons
    // share their group's name). The form's receiver cannot tell them apart.
    bool FindPostedFieldClash(const CZelvanObject*& first, const CZelvanObject*& second, wxString& name);

    // --- Border styles ------------------------------------------------------

    // The three numberings of a border style: the form's own (0 dotted to
    // 7 outset), the drawing and CSS one of CBorder (0 none, 1 dotted to
    // 8 outset) and a text style's (0 not set, else 1 + the CBorder index).
    static int BorderIndexFromFormStyle(int formStyle);
    static int BorderIndexFromTextStyle(int textStyleBorder);
    // The CBorder index the form is drawn and published with: its named
    // text style's when that sets one, else its own.
    int GetFormBorderIndex();

    // Member object ids in stacking order, bottom first.
    wxArrayInt MemberIds;
    // The objects the page generator is rendering; set only around its
    // GetHTMLCode call. Not owned.
    CZelvanObjectList* RenderList = nullptr;
    // Set while the form is drawn moved by this much (as part of a page
    // shown elsewhere); its members are drawn moved alike.
    wxPoint MemberDrawingOffset;

    // Settings of the form element.
    wxString FormName;              // "Name": the form element's name
    wxString EncodingType;
    wxString Action;
    int Method = 0;                 // 0 POST, else GET
    wxString Target;
    wxArrayString HiddenFields;     // name "|" value, "\|" inside a field
    wxString ReservedText;

    // Editor state, not stored.
    bool Highlight = false;         // drawn as the drop target of a dragged object
    bool TabOrder = false;          // shows the members' tab numbers
    bool HorizontalScrollBar = false;
    bool VerticalScrollBar = false;
    int Overflow = 0;               // the layer's: 0 none, 1 hidden, 2 scroll, 3 auto
    wxImage FormBackgroundCache;    // the loaded background picture

    // Settings of the built-in form processor and of web storage.
    bool EnableFormProcessor = false;
    bool WebStorage = false;
    int WebStorageType = 0;         // 0 local, 1 session
    wxString EmailAddress;
    wxString EmailCC;
    wxString EmailBCC;
    wxString Subject;
    wxString Message;
    wxString SuccessPage;           // link string
    wxString ErrorPage;             // link string
    wxString AcceptCharset;
    bool UploadFilesToFolder = false;
    wxString UploadFolder;
    wxString UploadMaxFileSize;     // kilobytes, as typed
    bool Csv = false;
    wxString CsvFileName;
    int CsvSeparator = 0;           // 0 ",", 1 ";", 2 "|"
    bool MySQL = false;
    wxString MySQLDatabase;
    wxString MySQLPassword;
    wxString MySQLServer;
    wxString MySQLTable;
    wxString MySQLUserName;
    bool AutoResponder = false;
    wxString AutoResponderFrom;
    wxString AutoResponderMessage;
    wxString AutoResponderSubject;
    bool KeepUploadFileNames = false;

private:
    // Set while the form moves, paints or writes its members, so that forms
    // that a damaged file makes hold each other are entered once.
    bool m_visiting = false;
    friend class CWebFormVisit;

    wxDECLARE_DYNAMIC_CLASS(CWebForm);
};

// Marks a form as being visited for the guard's lifetime; Entered() is
// false when the form was being visited already.
class CWebFormVisit
{
public:
    explicit CWebFormVisit(CWebForm& form)
        : m_form(form), m_entered(!form.m_visiting)
    {
        form.m_visiting = true;
    }
    ~CWebFormVisit()
    {
        if (m_entered)
            m_form.m_visiting = false;
    }
    CWebFormVisit(const CWebFormVisit&) = delete;
    CWebFormVisit& operator=(const CWebFormVisit&) = delete;
    bool Entered() const { return m_entered; }

private:
    CWebForm& m_form;
    bool m_entered;
};

// True for the kinds a visitor reaches with the Tab key: buttons, check
// boxes, radio buttons, combo and list boxes, edit boxes, file uploads and
// text areas.
bool HasTabIndex(CZelvanObject* object);

// Paints one tab-order badge with the text ("Not set" when empty) centred on
// the rectangle's top-left corner.
void DrawTabIndex(wxDC* dc, wxString& text, wxRect& rect);
