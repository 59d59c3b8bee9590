// The page's rows in the property inspector, shown while no object is
// selected.

#include "document/ZelvanPage.h"

#include "document/SpinRowEditor.h"
#include "document/ColourPropertyZqe.h"
#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "document/LinkProperty.h"
#include "document/MasterFrameProperty.h"
#include "document/PageView.h"
#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "foundation/CharacterSet.h"
#include "foundation/DialogFunctions.h"
#include "foundation/LanguageID.h"

#include <wx/bitmap.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The document's first view, which shows the page on the canvas; null
// without a document or view.
CPageView* FirstView(CZelvanDoc* doc)
{
    return doc ? CPageView::Of(doc->GetFirstView()) : nullptr;
}

// Builds the list of translated labels.
wxArrayString Translated(std::initializer_list<const char*> labels)
{
    wxArrayString choices;
    for (const char* label : labels)
        choices.Add(wxGetTranslation(label));
    return choices;
}

// Builds a list of labels without translation. It serves file extensions and technical terms,
// which read the same in every language.
wxArrayString AsTheyStand(std::initializer_list<const char*> labels)
{
    wxArrayString choices;
    for (const char* label : labels)
        choices.Add(label);
    return choices;
}

// Choice row whose values are the labels' positions.
wxPGProperty* Choice(const wxString& label, const wxArrayString& labels, int value)
{
    // With an empty value array wxEnumProperty numbers the labels from 0. The page fields store
    // these numbers, so reordering a list or inserting a label in its middle would change the
    // meaning of values already stored.
    return new wxEnumProperty(label, wxPG_LABEL, labels, wxArrayInt(), value);
}

// Position in a "None"-first list of the last table row whose value equals
// the text without regard to case; 0 ("None") for no match.
template <class Lookup>
int NoneFirstPosition(const wxString& text, int count, Lookup valueOf)
{
    // The scan goes on after a match, so with matches in rows 2 and 5 the result is 6. The added 1
    // keeps 0 free for "None"; ApplyValue takes it off again to get back to the table row.
    int position = 0;
    for (int row = 0; row < count; ++row)
        if (valueOf(row).CmpNoCase(text) == 0)
            position = row + 1;
    return position;
}

// Appends rows to one property page in the order of the calls. Rows made with wxPG_LABEL take
// their translated label as their name, and Row and Is later find them by that name.
class RowBuilder
{
public:
    explicit RowBuilder(wxPropertyGridPage* page) : m_page(page) {}

    // Starts a new group: rows added afterwards fall under this category until the next one is
    // appended.
    wxPGProperty* Category(const char* id, const char* help = nullptr)
    {
        return Add(new wxPropertyCategory(wxGetTranslation(id), wxPG_LABEL), help);
    }

    // Appending hands the row over to the page, which deletes it later. The returned pointer is
    // only for further settings. The help text is set after the append, because the page must
    // already know the row, and is read as UTF-8 since some texts contain a typographic quote.
    wxPGProperty* Add(wxPGProperty* row, const char* help = nullptr)
    {
        m_page->Append(row);
        if (help)
            m_page->SetPropertyHelpString(row, wxGetTranslation(wxString::FromUTF8(help)));
        return row;
    }

    // Adds an integer row with spin buttons, limited to 0 through maximum; Delay, for instance,
    // takes 0 to 9999. The editor and the limits are set through the page, so the row has to be
    // appended first.
    wxPGProperty* Spin(const char* id, int value, int maximum, const char* help)
    {
        wxPGProperty* row = Add(new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
        m_page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
        m_page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 0);
        m_page->SetPropertyAttribute(row, wxPG_ATTR_MAX, maximum);
        return row;
    }

private:
    wxPropertyGridPage* m_page;
};

// The row of the grid named by the identifier's translation, or null.
wxPGProperty* Row(wxPropertyGrid* grid, const char* id)
{
    // The lookup translates the identifier just as the row's creation did, so the language must
    // not change while the rows are shown.
    return grid ? grid->GetPropertyByName(wxGetTranslation(id)) : nullptr;
}

// Hides or shows a row together with its child rows. A row that the grid does not have is passed
// over silently.
void Show(wxPropertyGrid* grid, const char* id, bool show)
{
    if (wxPGProperty* row = Row(grid, id))
        grid->HideProperty(row, !show, wxPG_RECURSE);
}

// Compares a row's name with the translated identifier, case included. Two identifiers with the
// same translation could not be told apart, so their translations have to differ.
bool Is(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}

// Lets ApplyValue convert a value once for a whole group of rows before it picks the field.
bool IsAny(const wxString& name, std::initializer_list<const char*> ids)
{
    for (const char* id : ids)
        if (Is(name, id))
            return true;
    return false;
}
}

// Builds the rows from the page's fields, category by category. Each identifier used here must be
// spelled the same in ApplyValue and PropertyGridCleanup, or edits and visibility changes would
// miss the row. The enabled state and the visibility are settled at the end, once all rows exist.
void CZelvanPage::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    wxPropertyGrid::RegisterAdditionalEditors();
    RowBuilder rows(page);

    rows.Category("General", "General Properties.");
    rows.Add(new wxBoolProperty(_("CenterInBrowserWindow"), wxPG_LABEL, CenterInBrowserWindow),
             "Specifies whether to center the content of the page in the browser window.");
    {
        // The field holds the character set's value while the row shows its description, so the
        // position is found through the table. A value the table lacks shows as "None", yet the
        // field keeps it until the row is edited.
        const CCharacterSet table;
        wxArrayString choices;
        choices.Add(_("None"));
        for (int row = 0; row < table.GetItemCount(); ++row)
            choices.Add(table.GetDescription(row));
        const int position = NoneFirstPosition(CharacterSet, table.GetItemCount(),
                                               [&table](int row) { return table.GetValue(row); });
        rows.Add(Choice(_("CharacterSet"), choices, position),
                 "Specifies the character set of the page.");
    }
    {
        // DocumentType is itself the position: 0 is "None", 1 HTML 4.01 Transitional, 2 XHTML 1.0
        // Transitional and 3 HTML 5. Only "None" is translated.
        wxArrayString choices;
        choices.Add(_("None"));
        for (const char* label : {"HTML 4.01 Transitional", "XHTML 1.0 Transitional", "HTML 5"})
            choices.Add(label);
        rows.Add(Choice(_("DocumentType"), choices, DocumentType),
                 "Specifies the doucment type of the page.");
    }
    wxPGProperty* icon = new wxFilePropertyEx(_("FavoritesIcon"), wxPG_LABEL, FavoritesIcon);
    icon->SetAttribute(wxPG_FILE_WILDCARD, _("Icon Files (*.ico)|*.ico|All Files (*.*)|*.*"));
    rows.Add(icon, "Specifies the icon that will appear in the favorites menu of the browser.");
    // Unlike the Choice rows, this one holds text and not a position: the user may pick an
    // extension or type another.
    rows.Add(new wxEditEnumProperty(_("FileExtension"), wxPG_LABEL, AsTheyStand({"htm", "html", "php"}), wxArrayInt(),
                                    FileExtension),
             "Specifies the extension of the output html page.");
    {
        // Works like the character set row: names are shown, the language code is stored, and
        // "None" stands for an empty code.
        const CLanguageID table;
        wxArrayString choices;
        choices.Add(_("None"));
        for (int row = 0; row < table.GetItemCount(); ++row)
            choices.Add(table.GetLanguageName(row));
        const int position = NoneFirstPosition(PageLanguage, table.GetItemCount(),
                                               [&table](int row) { return table.GetLanguageCode(row); });
        rows.Add(Choice(_("PageLanguage"), choices, position),
                 "Specifies the language of the page.");
    }
    rows.Add(new wxStringProperty(_("Title"), wxPG_LABEL, Title),
             "This title will be displayed in the title bar of the browser's window.");

    rows.Category("Background");
    // The positions, 0 for Solid, 1 for Image, 2 for Gradient and 3 for Transparent, are the
    // numbers PropertyGridCleanup tests to decide which of the rows below are visible.
    rows.Add(Choice(_("BackgroundMode"),
                                Translated({"Solid", "Image", "Gradient", "Transparent"}), BackgroundMode),
             "Specifies the background mode.");
    rows.Add(new wxColourPropertyZqe(_("BackgroundColor"), wxPG_LABEL, BackgroundColor),
             "Specifies the background color.");
    rows.Add(wxFilePropertyEx::ForPictures(new wxFilePropertyEx(_("BackgroundImage"), wxPG_LABEL, BackgroundImage)),
             "Specifies the background image.");
    rows.Add(Choice(_("BackgroundAttachment"), AsTheyStand({"Scroll", "Fixed"}),
                                BackgroundAttachment),
             "Specifies the background attachment.");
    rows.Add(Choice(_("HorizontalAlignment"), Translated({"Left", "Center", "Right"}),
                                HorizontalAlignment));
    rows.Add(new wxColourPropertyZqe(_("GradientColor"), wxPG_LABEL, GradientColor),
             "Specifies the gradient color.");
    rows.Add(Choice(_("GradientStyle"), Translated({"Horizontal", "Vertical"}),
                                GradientStyle));
    rows.Add(Choice(_("Repeat"),
                                Translated({"Repeat in both directions", "Repeat horizontally",
                                            "Repeat vertically", "No repeat"}),
                                Repeat));
    rows.Add(Choice(_("VerticalAlignment"), Translated({"Top", "Middle", "Bottom"}),
                                VerticalAlignment));

    rows.Category("Links");
    rows.Add(new wxColourPropertyZqe(_("LinkColor"), wxPG_LABEL, LinkColor),
             "Color of unvisited links within the page.");
    rows.Add(new wxColourPropertyZqe(_("LinkColorActive"), wxPG_LABEL, LinkColorActive),
             "Color of all active active links in the page.");
    rows.Add(new wxColourPropertyZqe(_("LinkColorHover"), wxPG_LABEL, LinkColorHover),
             "Color of all hover links in the page.");
    rows.Add(new wxColourPropertyZqe(_("LinkColorVisited"), wxPG_LABEL, LinkColorVisited),
             "Color of links in the page that have already been visited.");
    rows.Add(Choice(_("UnderlineMode"), Translated({"Never", "Always", "Hover Only"}),
                                UnderlineMode),
             "Specifies underline behavior of links.");

    rows.Category("Meta Tags");
    rows.Add(new wxStringProperty(_("Author"), wxPG_LABEL, Author), "Author Information.");
    rows.Add(new wxLongStringProperty(_("Description"), wxPG_LABEL, Description),
             "A short, plain language description of the web page.");
    rows.Add(new wxStringProperty(_("Generator"), wxPG_LABEL, Generator),
             "The name of the application used to create the page.");
    rows.Add(new wxLongStringProperty(_("Keywords"), wxPG_LABEL, Keywords),
             "Keywords used by search engines to index your web page.");
    // The identifier contains a space and differs from the field's name, as do "Revisit after" and
    // "Expires after" further down. ApplyValue has to test for the label, not for the field's
    // name.
    rows.Add(new wxLongStringProperty(_("User Defined"), wxPG_LABEL, UserDefined),
             "Here you can insert your own custom meta tags.");

    rows.Category("Redirect");
    rows.Add(new wxBoolProperty(_("EnableRedirect"), wxPG_LABEL, EnableRedirect),
             "Redirects the visitor to another page");
    rows.Spin("Delay", Delay, 9999, "Specifies the redirect delay. '0' means no delay.");
    // The link row gets the document and the page node before it joins the grid, so its editor has
    // them from the start.
    auto* url = new wxLinkProperty(_("URL"), wxPG_LABEL, URL);
    url->Document = ParentDocument;
    url->PageItem = PageItem;
    url->UrlOnly = false;
    rows.Add(url, "Specifies the URL where the user will be redirected to.");

    rows.Category("Search Engine Optimization");
    // The empty first label lets the user choose no robots value at all. The others are keywords
    // of the meta tag and stay untranslated.
    rows.Add(Choice(_("Robots"),
                                AsTheyStand({"", "INDEX, FOLLOW", "INDEX, NOFOLLOW", "NOINDEX, FOLLOW",
                                             "NOINDEX, NOFOLLOW"}),
                                Robots),
             "The Robots Meta Tag is used to tell search engines whether to index and/or crawl a page or not.");
    {
        // RevisitAfter stores the position and not the number of days: 2 means "7 Days", and 0 is
        // the empty entry.
        wxArrayString choices;
        choices.Add(wxEmptyString);
        for (const char* label : {"1 Day", "7 Days", "31 Days", "180 Days", "365 Days"})
            choices.Add(wxGetTranslation(label));
        rows.Add(Choice(_("Revisit after"), choices, RevisitAfter),
                 "The Revisit Meta Tag is used to tell search engines when to come back next.");
    }
    rows.Add(new wxStringProperty(_("Expires after"), wxPG_LABEL, ExpiresAfter), "The Expires Meta Tag.");

    rows.Category("Master Frame", "Master frame properties");
    rows.Add(new wxBoolProperty(_("EnableMasterFrame"), wxPG_LABEL, EnableMasterFrame),
             "Specifies whether to use a master frame for this page");
    auto* master = new wxMasterFrameProperty(_("MasterFrame"), wxPG_LABEL, MasterFrame);
    master->Document = ParentDocument;
    master->PageItem = PageItem;
    rows.Add(master, "Specifies the page to use as master frame.");
    page->SetPropertyAttribute(master, wxPG_ATTR_HINT, _("Click the button to select a page"));

    rows.Category("Advanced", "Advanced properties");
    // This row is given no value from a page field, and ApplyValue has no branch for it. Object is
    // null because the events belong to the page and not to an object on it.
    auto* events = new wxEventsProperty(_("Events"), wxPG_LABEL);
    events->Document = ParentDocument;
    events->PageItem = PageItem;
    events->Object = nullptr;
    events->ObjectType = 16000;
    rows.Add(events, "Trigger actions based on page events.");
    page->SetPropertyAttribute(events, wxPG_ATTR_HINT, _("(Collection)"));
    // Both overflow rows share this list, so OverflowX and OverflowY number their choices alike,
    // from 0 for "none" to 4 for "auto".
    const wxArrayString overflow = Translated({"none", "visible", "hidden", "scroll", "auto"});
    rows.Add(Choice(_("Overflow-x"), overflow, OverflowX),
             "Overflow-x\u2019 determines clipping at the left and right edges of the page.");
    rows.Add(Choice(_("Overflow-y"), overflow, OverflowY),
             "Overflow-y\u2019 determines clipping at the top and bottom edges of the page.");

    rows.Category("Size");
    rows.Add(new wxBoolProperty(_("AutomaticPageSize"), wxPG_LABEL, AutomaticPageSize),
             "Specifies whether the page size should be automatically managed based on the page content.");
    wxPGProperty* height = rows.Spin("Height", PageSize.GetHeight(), MaxPageDimension,
                                     "Specifies the height of the workspace.");
    wxPGProperty* width = rows.Spin("Width", PageSize.GetWidth(), MaxPageDimension,
                                    "Specifies the width of the workspace.");
    // With automatic sizing the two rows stay visible but cannot be edited. ApplyValue repeats
    // this when the switch is changed.
    page->EnableProperty(height, !AutomaticPageSize);
    page->EnableProperty(width, !AutomaticPageSize);

    // Comes last because it finds rows by name and would skip any not yet added.
    PropertyGridCleanup(page->GetGrid());
}

// Shows just the rows that matter under the current settings. It runs after the rows are built and
// again when ApplyValue changes one of the settings tested here. Only the display changes: the
// field behind a hidden row keeps its value and is there again when the row returns.
void CZelvanPage::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // A gradient needs the background colour as well as its own, so this row shows in modes 0 and
    // 2. In mode 2 the two gradient rows join it and the five image rows are hidden; in mode 3 all
    // eight are hidden.
    Show(grid, "BackgroundColor", BackgroundMode == 0 || BackgroundMode == 2);
    for (const char* id : {"GradientColor", "GradientStyle"})
        Show(grid, id, BackgroundMode == 2);
    for (const char* id :
         {"BackgroundImage", "BackgroundAttachment", "HorizontalAlignment", "Repeat", "VerticalAlignment"})
        Show(grid, id, BackgroundMode == 1);
    Show(grid, "Delay", EnableRedirect);
    Show(grid, "URL", EnableRedirect);
    Show(grid, "MasterFrame", EnableMasterFrame);
}

// Copies the value of one edited row into its page field, choosing the field by the row's name.
// Some rows also refresh the canvas or the other rows. The property must not be null.
bool CZelvanPage::ApplyValue(wxPGProperty* property)
{
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();

    if (Is(name, "CharacterSet"))
    {
        // Undoes the shift made for "None": position 3 reads table row 2, and position 0 empties
        // the field. This relies on the table having the same order as when the row was built.
        const long position = value.GetLong();
        CharacterSet = position > 0 ? CCharacterSet().GetValue(static_cast<int>(position - 1)) : wxString();
    }
    else if (Is(name, "PageLanguage"))
    {
        // Same shift as for the character set, here giving the language code.
        const long position = value.GetLong();
        PageLanguage = position > 0 ? CLanguageID().GetLanguageCode(static_cast<int>(position - 1)) : wxString();
    }
    else if (Is(name, "FileExtension"))
        FileExtension = EditableChoiceText(property);
    else if (Is(name, "Title"))
        Title = value.GetString();
    else if (Is(name, "FavoritesIcon"))
        FavoritesIcon = value.GetString();
    else if (Is(name, "Author"))
        Author = value.GetString();
    else if (Is(name, "Description"))
        Description = value.GetString();
    else if (Is(name, "Generator"))
        Generator = value.GetString();
    else if (Is(name, "Keywords"))
        Keywords = value.GetString();
    else if (Is(name, "User Defined"))
        UserDefined = value.GetString();
    else if (Is(name, "URL"))
        URL = value.GetString();
    else if (Is(name, "Expires after"))
        ExpiresAfter = value.GetString();
    else if (Is(name, "BackgroundImage"))
    {
        // The field is set before the view is asked to load the picture. Without a document or a
        // view only the field changes.
        BackgroundImage = value.GetString();
        if (CPageView* view = FirstView(ParentDocument))
            view->LoadBackground(true);
    }
    else if (Is(name, "MasterFrame"))
    {
        MasterFrame = value.GetString();
        wxPGPropertyFixFocus(property);
    }
    else if (IsAny(name, {"BackgroundColor", "GradientColor", "LinkColor", "LinkColorActive", "LinkColorHover",
                          "LinkColorVisited"}))
    {
        // The wxWidgets operator copies from the variant into the colour, despite the direction
        // its arrows suggest. The last branch below takes LinkColorVisited by elimination, so a
        // name added to the group needs a branch of its own.
        wxColour colour;
        colour << value;
        if (Is(name, "BackgroundColor"))
            BackgroundColor = colour;
        else if (Is(name, "GradientColor"))
            GradientColor = colour;
        else if (Is(name, "LinkColor"))
            LinkColor = colour;
        else if (Is(name, "LinkColorActive"))
            LinkColorActive = colour;
        else if (Is(name, "LinkColorHover"))
            LinkColorHover = colour;
        else
            LinkColorVisited = colour;
    }
    else if (IsAny(name, {"DocumentType", "HorizontalAlignment", "Repeat", "VerticalAlignment", "GradientStyle",
                          "BackgroundAttachment", "UnderlineMode", "Delay", "Robots", "Revisit after",
                          "Overflow-x", "Overflow-y"}))
    {
        // For the choice rows this number is the label's position, for Delay the value as entered.
        // OverflowY is reached by elimination, so a new name in the group must get its own test or
        // it would overwrite that field.
        const int number = static_cast<int>(value.GetLong());
        if (Is(name, "DocumentType"))
            DocumentType = number;
        else if (Is(name, "HorizontalAlignment"))
            HorizontalAlignment = number;
        else if (Is(name, "Repeat"))
            Repeat = number;
        else if (Is(name, "VerticalAlignment"))
            VerticalAlignment = number;
        else if (Is(name, "GradientStyle"))
            GradientStyle = number;
        else if (Is(name, "BackgroundAttachment"))
            BackgroundAttachment = number;
        else if (Is(name, "UnderlineMode"))
            UnderlineMode = number;
        else if (Is(name, "Delay"))
            Delay = number;
        else if (Is(name, "Robots"))
            Robots = number;
        else if (Is(name, "Revisit after"))
            RevisitAfter = number;
        else if (Is(name, "Overflow-x"))
            OverflowX = number;
        else
            OverflowY = number;
    }
    else if (Is(name, "BackgroundMode"))
    {
        // The field has to be set first, since PropertyGridCleanup reads it. Going from 1 to 2
        // hides the image rows and brings up the background colour and both gradient rows.
        BackgroundMode = static_cast<int>(value.GetLong());
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (Is(name, "CenterInBrowserWindow"))
        CenterInBrowserWindow = value.GetBool();
    else if (Is(name, "EnableRedirect") || Is(name, "EnableMasterFrame"))
    {
        (Is(name, "EnableRedirect") ? EnableRedirect : EnableMasterFrame) = value.GetBool();
        // Both switches decide the visibility of other rows: the redirect switch that of Delay and
        // URL, the master frame switch that of MasterFrame.
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (Is(name, "Height") || Is(name, "Width"))
    {
        // Only the edited dimension is replaced; the view then receives the complete size, with
        // the other dimension as it was.
        const int number = static_cast<int>(value.GetLong());
        if (Is(name, "Height"))
            PageSize.SetHeight(number);
        else
            PageSize.SetWidth(number);
        if (CPageView* view = FirstView(ParentDocument))
            view->SetPageSize(PageSize, true);
    }
    else if (Is(name, "AutomaticPageSize"))
    {
        // Height and Width are looked up by name, as the pointers from building the rows are not
        // kept. A row that is not found is skipped.
        AutomaticPageSize = value.GetBool();
        if (wxPropertyGrid* grid = property->GetGrid())
            for (const char* id : {"Height", "Width"})
                if (wxPGProperty* row = Row(grid, id))
                    grid->EnableProperty(row, !AutomaticPageSize);
    }
    // The answer is the same for every row, including one whose name matches no branch, such as
    // "Events".
    return true;
}
