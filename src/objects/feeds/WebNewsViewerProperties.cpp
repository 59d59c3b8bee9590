// The news viewer's rows in the property inspector.

#include "objects/feeds/WebNewsViewer.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/ColourPropertyZqe.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/feeds/RssFeedItemsProperty.h"

namespace
{
// Builds the viewer's inspector rows, hides those its current settings do not use and writes edits
// back to the fields. PopulatePropertyGrid adds the rows and ends with PropertyGridCleanup;
// ApplyValue finds the field by the row's name and repeats the cleanup when the fill mode, source
// or display mode is edited. Rows are looked up by translated name, so the identifiers used in the
// three methods must agree. Tables of references and member pointers tie the font and Twitter rows
// to their fields for both showing and applying.
constexpr int NewsViewerFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20,
                                       22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

// Suggestions only: the row lets other text be typed, so m_dateFormat may hold a format that is
// not listed. The first entry is the default set by CommonConstruct.
const char* const NewsViewerDateFormats[] = {"mm/dd/yy", "dd/mm/yy",     "yy-mm-dd",         "d M, y",
                                             "d MM, y",  "DD, d MM, yy", "d mm yy hh:nn:ss", "twitter"};

// The rows that show the four Twitter credentials; the secrets among them
// are shown masked.
struct NewsViewerTextRow
{
    const char* id;
    // A pointer to member lets one constant table serve each viewer; this->*row.field gives the
    // field of the object at hand.
    wxString CWebNewsViewer::*field;
    const char* help;
    bool secret;
};

// The account leads the table and is the one row shown in clear. Filling, hiding and applying all
// loop over this table, so a row added here needs no further code in those methods.
const NewsViewerTextRow NewsViewerTwitterRows[] = {
    {"TwitterAccount", &CWebNewsViewer::m_twitterAccount, "Specifies the Twitter account.", false},
    {"TwitterConsumerKey", &CWebNewsViewer::m_twitterConsumerKey,
     "Specifies the Twitter Consumer Key (required for authentication).", true},
    {"TwitterConsumerSecret", &CWebNewsViewer::m_twitterConsumerSecret,
     "Specifies the Twitter Consumer Secret (required for authentication).", true},
    {"TwitterAccessToken", &CWebNewsViewer::m_twitterAccessToken,
     "Specifies the Twitter Access Token (required for authentication).", true},
    {"TwitterAccessTokenSecret", &CWebNewsViewer::m_twitterAccessTokenSecret,
     "Specifies the Twitter Access Token Secret (required for authentication).", true},
};

// The fields of one font group.
struct NewsViewerFontGroup
{
    // Untranslated; it becomes the parent row's label and the first part of its sub-rows' names.
    const char* id;
    // References, so ApplyValue can write to the object's fields even through a const group.
    bool& bold;
    bool& italic;
    wxString& fontName;
    int& fontSize;
    wxColour& colour;
    bool& underline;
};

// The name the grid gives a sub-row: its parent's name, "." and its own.
wxString NewsViewerSubRowName(const char* parent, const char* id)
{
    // The two parts are translated separately and then joined: "Date" and "Bold" give "Date.Bold"
    // where no translation applies.
    return wxGetTranslation(parent) + "." + wxGetTranslation(id);
}
} // namespace

void CWebNewsViewer::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Background", nullptr);
    // The position in the list is the stored value: 0 Solid, 1 Transparent. Draw and
    // PropertyGridCleanup both test for 0.
    AppendChoiceRow(page, "BackgroundMode", TranslatedChoices({"Solid", "Transparent"}), BackgroundMode,
                    "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    // None has to stay first, as Draw takes style 0 to mean no border.
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"None", "Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset",
                                       "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendChoiceRow(page, "Animation",
                    TranslatedChoices({"None", "Fade", "Slide Left", "Slide Right", "Slide Up", "Slide Down"}),
                    m_animation, "Specifies the animation effect for the slide show mode.");
    AppendSpinRow(page, "AnimationDuration", m_animationDuration, 1, 9999, "Specifies the duration of the animation.");
    {
        wxPGChoices formats;
        for (const char* format : NewsViewerDateFormats)
            formats.Add(wxGetTranslation(format));
        const wxString label = wxGetTranslation("DateFormat");
        // The current text is passed rather than an index, which lets a format from outside the
        // list appear in the row.
        AppendPropertyRow(page, new wxEditEnumProperty(label, wxPG_LABEL, formats, m_dateFormat),
                          "Specifies the date format.");
    }
    // The order follows NewsDataSource, from 0 for the object's own list to 4 for the blog. The
    // position is what gets stored, so moving an entry would change the meaning of saved
    // documents.
    AppendChoiceRow(page, "DataSource", TranslatedChoices({"User Defined", "RSS Feed", "Twitter", "Flickr", "MySpace Blog"}),
                    m_dataSource, "Specifies where to get the data from.");
    AppendChoiceRow(page, "DisplayMode", TranslatedChoices({"Default", "Continuous Scroll", "SlideShow", "Ticker"}),
                    m_displayMode, "Specifies how to display the data.");
    // In the order of NewsFetchMode: 0 direct, 1 proxy, 2 cURL.
    AppendChoiceRow(page, "FetchMode",
                    TranslatedChoices({"Load data using a HTTP GET request", "Load data through proxy  (requires PHP)",
                                       "Load data through cURL (requires PHP)"}),
                    m_fetchMode, "Specifies how to get the data from the data source.");
    AppendTextRow(page, "FlickrSearchQuery", m_flickrQuery, "Specifies the Flickr search query.");
    AppendSwitchRow(page, "IncludeDate", m_includeDate, "Include date information.");
    AppendTextRow(page, "LinkTarget", m_linkTarget, "Specifies the target window for links.");
    AppendSpinRow(page, "Pause", m_pause, 1, 999, "Specifies the pause between items.");
    AppendChoiceRow(page, "SortOrder", TranslatedChoices({"Ascending", "Descending"}), m_sortOrder,
                    "Specifies the order in which the items will be displayed.");
    AppendSpinRow(page, "Speed", m_speed, 1, 999, "Specifies the scroll speed of the text for Continuous Scroll mode.");
    auto* items = new wxRssFeedItemsProperty(wxGetTranslation("Items"), wxPG_LABEL);
    // The same number under which the viewer is registered as an object kind.
    items->ObjectType = 16073;
    items->Document = Document;
    items->PageItem = PageItem;
    items->Object = this;
    AppendPropertyRow(page, items, "The items to display.");
    page->SetPropertyAttribute(items, "InlineHelp", _("Click the button to edit items"));
    // The row has its own m_headlines member, filled here and assigned back to the object in
    // ApplyValue.
    items->m_headlines = m_headlines;
    AppendSpinRow(page, "MaxItems", m_maxItems, 1, 99,
                  "Specifies the maximum number of items that will be retrieved from the data source.");
    AppendTextRow(page, "MySpaceFriendId", m_blogFriendId, "Specifies the friendid of the Myspace account.");
    for (const NewsViewerTextRow& row : NewsViewerTwitterRows)
    {
        wxPGProperty* text = AppendTextRow(page, row.id, this->*row.field, row.help);
        // Masking affects only the display; ApplyValue reads the text from these rows as from the
        // account's row.
        if (row.secret)
            page->SetPropertyAttribute(text, wxPG_STRING_PASSWORD, true);
    }
    AppendTextRow(page, "URL", m_feedUrl, "Specifies the location of the RSS feed.");

    AppendCategoryRow(page, "Fonts", "Font Properties.");
    // ApplyValue has the same table and must match it, as it finds the edited field by group and
    // sub-row name.
    const NewsViewerFontGroup groups[] = {
        {"Date", m_dateBold, m_dateItalic, m_dateFontName, m_dateFontSize, m_dateColor, m_dateUnderline},
        {"Description", m_descriptionBold, m_descriptionItalic, m_descriptionFontName, m_descriptionFontSize,
         m_descriptionColor, m_descriptionUnderline},
        {"Title", m_titleBold, m_titleItalic, m_titleFontName, m_titleFontSize, m_titleColor, m_titleUnderline}};
    wxPGChoices sizes;
    for (const int size : NewsViewerFontSizes)
        sizes.Add(wxString::Format("%d", size));
    for (const NewsViewerFontGroup& group : groups)
    {
        const wxString label = wxGetTranslation(group.id);
        // The text "<composed>" tells wxStringProperty to build what it shows from its child rows,
        // so the parent sums up the font settings.
        wxPGProperty* parent = AppendPropertyRow(page, new wxStringProperty(label, wxPG_LABEL, "<composed>"),
                                                 "The font used to display text in the object.");
        // Keeps the summed-up text from being typed over. The flag is set on the parent alone,
        // before it has children, so the sub-rows stay editable.
        parent->ChangeFlag(wxPG_PROP_READONLY, true);
        page->AppendIn(parent, new wxBoolProperty(wxGetTranslation("Bold"), wxPG_LABEL, group.bold));
        page->AppendIn(parent, new wxBoolProperty(wxGetTranslation("Italic"), wxPG_LABEL, group.italic));
        int face = 0;
        wxPGChoices faces = FontFaceRowChoices(group.fontName, face);
        page->AppendIn(parent, new wxEnumProperty(wxGetTranslation("FontName"), wxPG_LABEL, faces, face));
        // Turns the point size into a position in the list: 10 is the fifth entry, so size becomes
        // 4. A size that is not listed, such as 17, leaves 0 and the row shows 6, while the field
        // itself is not touched.
        int size = 0;
        for (size_t i = 0; i < WXSIZEOF(NewsViewerFontSizes); ++i)
            if (NewsViewerFontSizes[i] == group.fontSize)
                size = static_cast<int>(i);
        page->AppendIn(parent, new wxEnumProperty(wxGetTranslation("FontSize"), wxPG_LABEL, sizes, size));
        const wxString colourLabel = wxGetTranslation("TextColor");
        wxPGProperty* colour = page->AppendIn(parent, new wxColourPropertyZqe(colourLabel, colourLabel, group.colour));
        colour->SetHelpString(_("Specifies the text color."));
        page->AppendIn(parent, new wxBoolProperty(wxGetTranslation("Underline"), wxPG_LABEL, group.underline));
        page->Collapse(parent);
    }

    // Has to come last, because the cleanup finds rows by name and passes over those that have not
    // been added yet.
    PropertyGridCleanup(page->GetGrid());
}

void CWebNewsViewer::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // HideProperty takes the opposite sense, hence the negation. A name without a row is skipped,
    // and wxPG_RECURSE takes sub-rows along.
    const auto show = [grid](const char* id, bool shown) {
        if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(id)))
            grid->HideProperty(row, !shown, wxPG_RECURSE);
    };
    show("BackgroundColor", BackgroundMode == 0);
    // Source rows follow m_dataSource. With Twitter chosen, the five Twitter rows appear and
    // Items, URL, FetchMode, FlickrSearchQuery and MySpaceFriendId are hidden. Hiding leaves the
    // fields alone, so their values return when the source is chosen again.
    show("Items", m_dataSource == NewsSourceLocal);
    show("URL", m_dataSource == NewsSourceRss);
    // The RSS feed and the blog are the two sources for which a fetch mode is offered.
    show("FetchMode", m_dataSource == NewsSourceRss || m_dataSource == NewsSourceBlog);
    for (const NewsViewerTextRow& row : NewsViewerTwitterRows)
        show(row.id, m_dataSource == NewsSourceTwitter);
    show("FlickrSearchQuery", m_dataSource == NewsSourceFlickr);
    show("MySpaceFriendId", m_dataSource == NewsSourceBlog);
    // The list and ticker modes hide all four of these rows; the scroller uses Speed and the slide
    // show the other three.
    show("Speed", m_displayMode == NewsModeScroller);
    show("Pause", m_displayMode == NewsModeSlideShow);
    show("Animation", m_displayMode == NewsModeSlideShow);
    show("AnimationDuration", m_displayMode == NewsModeSlideShow);
}

bool CWebNewsViewer::ApplyValue(wxPGProperty* property)
{
    // Rows the base class accepts end here, so neither the flag nor the cleanup at the end runs
    // for them.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    // Choice and spin rows carry a whole number; for a choice it is the position in its list,
    // which is stored as it is.
    const auto number = [&value]() { return static_cast<int>(value.GetLong()); };
    bool cleanup = false;
    bool known = true;

    const NewsViewerFontGroup groups[] = {
        {"Date", m_dateBold, m_dateItalic, m_dateFontName, m_dateFontSize, m_dateColor, m_dateUnderline},
        {"Description", m_descriptionBold, m_descriptionItalic, m_descriptionFontName, m_descriptionFontSize,
         m_descriptionColor, m_descriptionUnderline},
        {"Title", m_titleBold, m_titleItalic, m_titleFontName, m_titleFontSize, m_titleColor, m_titleUnderline}};
    const NewsViewerFontGroup* group = nullptr;
    // The dot is part of the test: "Date." fits "Date.Bold" but not "DateFormat", which would
    // otherwise be taken for a row of the Date group. If no group fits, the pointer stays null and
    // the font branches are skipped.
    for (const NewsViewerFontGroup& candidate : groups)
        if (name.StartsWith(wxGetTranslation(candidate.id) + "."))
            group = &candidate;

    if (IsPropertyRow(name, "Items"))
    {
        // The list lives in the row object, not in its value, so the row must be cast to its own
        // type; if that fails, the headlines stay as they are.
        if (auto* row = dynamic_cast<wxRssFeedItemsProperty*>(property))
            m_headlines = row->m_headlines;
    }
    else if (IsPropertyRow(name, "BorderColor"))
        BorderColor << value;
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = number();
    else if (IsPropertyRow(name, "BorderWidth"))
        BorderWidth = number();
    else if (IsPropertyRow(name, "BackgroundColor"))
        BackgroundColor << value;
    else if (IsPropertyRow(name, "BackgroundMode"))
    {
        BackgroundMode = number();
        // The BackgroundColor row depends on this mode, so the visible rows must be worked out
        // again.
        cleanup = true;
    }
    else if (IsPropertyRow(name, "IncludeDate"))
        m_includeDate = value.GetBool();
    else if (group && name == NewsViewerSubRowName(group->id, "Bold"))
        group->bold = value.GetBool();
    else if (group && name == NewsViewerSubRowName(group->id, "Italic"))
        group->italic = value.GetBool();
    else if (group && name == NewsViewerSubRowName(group->id, "FontName"))
        group->fontName = property->GetValueAsString();
    else if (group && name == NewsViewerSubRowName(group->id, "FontSize"))
    {
        // The row's value is a position, so the size is taken from its text: the fifth entry has
        // position 4 but reads "10". Text that is not a number leaves the size unchanged.
        long size = 0;
        if (property->GetValueAsString().ToLong(&size))
            group->fontSize = static_cast<int>(size);
    }
    else if (group && name == NewsViewerSubRowName(group->id, "TextColor"))
        group->colour << value;
    else if (group && name == NewsViewerSubRowName(group->id, "Underline"))
        group->underline = value.GetBool();
    else if (IsPropertyRow(name, "DataSource"))
    {
        m_dataSource = number();
        cleanup = true;
    }
    else if (IsPropertyRow(name, "DisplayMode"))
    {
        m_displayMode = number();
        cleanup = true;
    }
    else if (IsPropertyRow(name, "MaxItems"))
        m_maxItems = number();
    else if (IsPropertyRow(name, "URL"))
        m_feedUrl = value.GetString();
    else if (IsPropertyRow(name, "FetchMode"))
        m_fetchMode = number();
    else if (IsPropertyRow(name, "FlickrSearchQuery"))
        m_flickrQuery = value.GetString();
    else if (IsPropertyRow(name, "MySpaceFriendId"))
        m_blogFriendId = value.GetString();
    else if (IsPropertyRow(name, "Pause"))
        m_pause = number();
    else if (IsPropertyRow(name, "Speed"))
        m_speed = number();
    else if (IsPropertyRow(name, "LinkTarget"))
        m_linkTarget = value.GetString();
    else if (IsPropertyRow(name, "SortOrder"))
        m_sortOrder = number();
    else if (IsPropertyRow(name, "DateFormat"))
        m_dateFormat = EditableChoiceText(property);
    else if (IsPropertyRow(name, "Animation"))
        m_animation = number();
    else if (IsPropertyRow(name, "AnimationDuration"))
        m_animationDuration = number();
    else
    {
        // The name matched none of the tests above, so it counts as unknown until a row of the
        // Twitter table claims it.
        known = false;
        for (const NewsViewerTextRow& row : NewsViewerTwitterRows)
            if (IsPropertyRow(name, row.id))
            {
                this->*row.field = value.GetString();
                known = true;
            }
    }
    // A recognised row marks the assets as modified, even if the new value equals the old one. An
    // unknown name leaves the flag alone, though the method still returns true.
    if (known)
        AssetsModified = true;
    // Runs after the field has been written, since PropertyGridCleanup decides from the fields and
    // not from the edited row.
    if (cleanup)
    {
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    return true;
}
