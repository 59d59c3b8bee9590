// The feed's rows in the property inspector: the channel and its logo in
// "Misc", the optional channel data in "Optional Information".

#include "objects/feeds/WebRssFeed.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/CharacterSet.h"
#include "foundation/DialogFunctions.h"
#include "foundation/LanguageID.h"
#include "objects/feeds/RssFeedItemsProperty.h"

namespace
{
// The row of a table whose value equals the text ignoring case, plus one
// for "None"; 0 when none does.
template <class Value>
int RssFeedChoiceOf(const wxString& text, int count, Value value)
{
    // Answered before the search, so that an empty field shows "None" even if a table row held an
    // empty value.
    if (text.empty())
        return 0;
    for (int row = 0; row < count; ++row)
    {
        // The first match wins: a hit in table row 0 returns 1, a hit in row 2 returns 3.
        if (value(row).IsSameAs(text, false))
            return row + 1;
    }
    // A stored text the table doesn't know also shows as "None". The field itself keeps that text
    // until the user changes the row, because filling the grid only reads it.
    return 0;
}

// Adds a picture file row; used for "LogoImage" and "Image".
void RssFeedFileRow(wxPropertyGridPage* page, const char* id, const wxString& value, const char* help)
{
    // The translated id serves as label and as row name, so a later lookup by name has to
    // translate the id as well, as PropertyGridCleanup does.
    const wxString label = wxGetTranslation(id);
    AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, value)), help);
}
} // namespace

// Fills the page from the fields, after the base's own rows. The ids given here are the ones
// ApplyValue compares against, so renaming a row means changing both methods, and for "LogoImage"
// PropertyGridCleanup too.
void CWebRssFeed::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "Description", m_description, "Phrase or sentence describing the channel.");
    AppendTextRow(page, "Filename", m_fileName, "Specifies the filename.");
    auto* headlines = new wxRssFeedItemsProperty(wxGetTranslation("Head Lines"), wxPG_LABEL);
    // The row's editor works with the document, page item and feed set here. The headline list
    // goes out with the row and comes back through ApplyValue.
    headlines->Document = Document;
    headlines->PageItem = PageItem;
    headlines->Object = this;
    headlines->m_headlines = m_headlines;
    AppendPropertyRow(page, headlines, "The head lines in the RSS Feed.");
    AppendSwitchRow(page, "IncludeDate", m_includeDate,
                    "Specifies whether to include the publication date for headlines.");
    // The entries carry the RssFeedLogo values themselves, so m_logoKind selects its entry
    // directly and ApplyValue stores the chosen value without converting it.
    wxPGChoices logos;
    logos.Add(_("Default"), RssFeedLogoBadge);
    logos.Add("16 x 16", RssFeedLogo16);
    logos.Add("24 x 24", RssFeedLogo24);
    logos.Add("32 x 32", RssFeedLogo32);
    logos.Add(_("Custom Image"), RssFeedLogoCustom);
    AppendChoiceRow(page, "Logo", logos, m_logoKind, "Specifies which logo will be displayed on the webpage.");
    RssFeedFileRow(page, "LogoImage", m_logoImage, "Specifies the filename of the image.");
    AppendTextRow(page, "Title", m_title, "Specifies the name of the RSS channel.");
    AppendTextRow(page, "URL", m_link, "Specifies the URL.");

    AppendCategoryRow(page, "Optional Information", nullptr);
    AppendTextRow(page, "Category", m_category, "Specifies one or more categories that the channel belongs to.");
    const CCharacterSet characterSets;
    wxPGChoices sets;
    sets.Add(_("None"), 0);
    // Entry values are the table row plus one, with 0 kept for "None". RssFeedChoiceOf counts the
    // same way and ApplyValue subtracts the one again; the three have to stay in step.
    for (int row = 0; row < characterSets.GetItemCount(); ++row)
        sets.Add(characterSets.GetDescription(row), row + 1);
    AppendChoiceRow(page, "CharacterSet", sets,
                    RssFeedChoiceOf(m_characterSet, characterSets.GetItemCount(),
                                    [&characterSets](int row) { return characterSets.GetValue(row); }),
                    "Specifies the character set of the RSS Feed.");
    AppendTextRow(page, "Copyright", m_copyright, "Copyright notice for content in the channel.");
    AppendTextRow(page, "EditorEmail", m_managingEditor, "Email address of the person responsible for editorial content.");
    RssFeedFileRow(page, "Image", m_image, "Specifies the filename of the image.");
    const CLanguageID languages;
    wxPGChoices names;
    names.Add(_("None"), 0);
    for (int row = 0; row < languages.GetItemCount(); ++row)
        names.Add(languages.GetLanguageName(row), row + 1);
    AppendChoiceRow(page, "Language", names,
                    RssFeedChoiceOf(m_language, languages.GetItemCount(),
                                    [&languages](int row) { return languages.GetLanguageCode(row); }),
                    "Specifies the language the channel is written in.");
    // 0 is a valid choice: GenerateFeed then leaves out the "ttl" element.
    AppendSpinRow(page, "RefreshTime", m_refreshTime, 0, 9999,
                  "Specifies the number of minutes that indicates how long a channel can be cached before refreshing "
                  "from the source.");
    AppendTextRow(page, "WebmasterEmail", m_webMaster,
                  "Email address of the person responsible for technical issues relating to channel.");

    page->SetPropertyAttribute(headlines, "Hint", _("Click the button to edit head lines"));
    // Has to come after the rows are added: it looks "LogoImage" up by name, and a row that isn't
    // there yet could not be hidden.
    PropertyGridCleanup(page->GetGrid());
}

// Runs when the page is filled and again when the logo kind changes, so the row appears and
// disappears with the choice.
void CWebRssFeed::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // The flag passed is "hide": kind 4 passes false and brings the row back, kinds 0 to 3 pass
    // true. A grid without the row is left as it is.
    if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("LogoImage")))
        grid->HideProperty(row, m_logoKind != RssFeedLogoCustom, wxPG_RECURSE);
}

// Takes one edited row back into its field, found by the row's name. The base is asked first, and
// a row it handles returns at once without reaching the AssetsModified line below.
bool CWebRssFeed::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    if (IsPropertyRow(name, "Head Lines"))
    {
        // The headlines are read from the row object and not from its variant value, hence the
        // cast. If the cast fails, the list stays unchanged.
        if (auto* row = dynamic_cast<wxRssFeedItemsProperty*>(property))
            m_headlines = row->m_headlines;
    }
    else if (IsPropertyRow(name, "Description"))
        m_description = value.GetString();
    else if (IsPropertyRow(name, "Filename"))
        m_fileName = value.GetString();
    else if (IsPropertyRow(name, "Title"))
        m_title = value.GetString();
    else if (IsPropertyRow(name, "URL"))
        m_link = value.GetString();
    else if (IsPropertyRow(name, "Logo"))
    {
        // Stored first, since both calls below depend on the new kind: one decides whether
        // "LogoImage" shows, the other loads the picture and enlarges an object too small for it.
        m_logoKind = static_cast<int>(value.GetLong());
        PropertyGridCleanup(property->GetGrid());
        LoadLogos();
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "LogoImage"))
    {
        // Reloaded at once, so that the object draws the new picture and its minimum size follows
        // it.
        m_logoImage = value.GetString();
        LoadLogos();
    }
    else if (IsPropertyRow(name, "IncludeDate"))
        m_includeDate = value.GetBool();
    else if (IsPropertyRow(name, "Language"))
    {
        // Undoes the shift of the choice list: entry 3 is table row 2. Entry 0 empties the field,
        // and GenerateFeed then writes no "language" element.
        const long row = value.GetLong();
        m_language = row > 0 ? CLanguageID().GetLanguageCode(static_cast<int>(row - 1)) : wxString();
    }
    else if (IsPropertyRow(name, "CharacterSet"))
    {
        // Same shift as for the language. An empty result makes GenerateFeed drop the encoding
        // from the XML declaration.
        const long row = value.GetLong();
        m_characterSet = row > 0 ? CCharacterSet().GetValue(static_cast<int>(row - 1)) : wxString();
    }
    else if (IsPropertyRow(name, "Category"))
        m_category = value.GetString();
    else if (IsPropertyRow(name, "Copyright"))
        m_copyright = value.GetString();
    else if (IsPropertyRow(name, "EditorEmail"))
        m_managingEditor = value.GetString();
    else if (IsPropertyRow(name, "Image"))
        m_image = value.GetString();
    else if (IsPropertyRow(name, "RefreshTime"))
        m_refreshTime = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "WebmasterEmail"))
        m_webMaster = value.GetString();
    // Every change reaches the feed's files, the headlines included.
    AssetsModified = true;
    // A name that matched none of the rows above ends up here too, so it also sets the flag and
    // counts as handled. The flag matters when publishing modified files only:
    // CopyObjectSpecificFiles skips the feed without it.
    return true;
}
