// The document's text styles as the rich-text style sheet, the format
// toolbar's style list and the Style submenu.

#include "document/ZelvanDoc.h"

#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// Point size of a style's character style: the decimal number at the start
// of FontSize, 10 when FontSize is empty.
int SheetFontSize(const wxString& fontSize)
{
    if (fontSize.empty())
        return 10;
    long value = 0;
    for (const wxUniChar c : fontSize)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c.GetValue() - '0');
        if (value > 10000)
            break;
    }
    return static_cast<int>(value);
}

// A menu takes "&" as the mnemonic mark; a style's "&" is shown as it is.
// The toolkit refuses an item without a label, so a style without a name
// (and without a selector) is shown as a blank.
wxString MenuLabel(const wxString& label)
{
    if (label.empty())
        return " ";
    wxString text = label;
    text.Replace("&", "&&");
    return text;
}

// Styles the style list shows, after "(None)". The toolkit's drop-down list
// lays out all its entries again for every entry added, so that filling it
// takes time growing with the square of the entries; the sheet and the Style
// submenu hold every style.
constexpr size_t MaxStyleListEntries = 500;

// The toolkit's AddCharacterStyle searches the sheet's whole list for the
// definition on every add. A rebuild's definitions are all new, so it does
// the rest of that work and appends them directly, in time linear in the
// number of styles.
class SheetAppender : public wxRichTextStyleSheet
{
public:
    static void AppendCharacterStyle(wxRichTextStyleSheet& sheet, wxRichTextCharacterStyleDefinition* definition)
    {
        definition->GetStyle().SetCharacterStyleName(definition->GetName());
        (sheet.*(&SheetAppender::m_characterStyleDefinitions)).Append(definition);
    }
};

void ClearMenu(wxMenu* menu)
{
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
}

// Hands the sheet to the text objects of every page below the items, folders
// included, so that every text of the site shows the rebuilt styles.
void UpdateTextObjects(const CArrayPageItem& items, wxRichTextStyleSheet* sheet)
{
    for (CZelvanPageItem* item : items)
    {
        if (!item)
            continue;
        for (CZelvanObject* object : item->Page.Objects)
            if (object)
                object->UpdateStyleSheet(sheet);
        UpdateTextObjects(item->Items, sheet);
    }
}

// Tells the text objects of every page below the items that the sheet is
// about to be rebuilt.
void WarnTextObjects(const CArrayPageItem& items)
{
    for (CZelvanPageItem* item : items)
    {
        if (!item)
            continue;
        for (CZelvanObject* object : item->Page.Objects)
            if (object)
                object->StyleSheetChanging();
        WarnTextObjects(item->Items);
    }
}

void FillStyleMenu(wxMenu* menu, const CArrayStyle& styles)
{
    ClearMenu(menu);
    int id = CZelvanDoc::StyleMenuFirstId;
    for (const CStyle& style : styles)
    {
        if (id > CZelvanDoc::StyleMenuLastId)
            break;
        menu->Append(id++, MenuLabel(style.GetLabel()), wxEmptyString);
    }
}
}  // namespace

wxString CZelvanDoc::GetStyleSheetName(const CStyle& style)
{
    return ToSafeAttribute(ExtractStyleName(style.GetLabel()));
}

void CZelvanDoc::CreateRichTextStyleSheet()
{
    if (!TemporaryDocument)
        GetDocumentHost().RebuildStyleList(*this);
}

void CZelvanDoc::CreateRichTextStyleSheet(wxChoice* styleList, wxMenu* styleMenu)
{
    if (!styleList)
        return;

    WarnTextObjects(PageItems);
    StyleSheet.DeleteStyles();
    wxArrayString entries;
    entries.Add(_("(None)"));

    for (const CStyle& style : Styles)
    {
        if (entries.size() <= MaxStyleListEntries)
            entries.Add(style.GetLabel());
        auto* definition = new wxRichTextCharacterStyleDefinition(GetStyleSheetName(style));
        wxRichTextAttr attributes;
        attributes.SetFontFaceName(style.FontName.empty() ? wxString("Arial") : style.FontName);
        attributes.SetFontSize(SheetFontSize(style.FontSize));
        attributes.SetFontWeight(IsTrue(style.Bold) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        attributes.SetFontStyle(IsTrue(style.Italic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
        attributes.SetFontUnderlined(IsTrue(style.Underline));
        if (IsTrue(style.StrikeOut))
        {
            attributes.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
            attributes.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        }
        if (style.TextColor.IsOk())
            attributes.SetTextColour(style.TextColor);
        if (style.BackgroundColor.IsOk())
            attributes.SetBackgroundColour(style.BackgroundColor);
        definition->SetStyle(attributes);
        SheetAppender::AppendCharacterStyle(StyleSheet, definition);
    }
    styleList->Clear();
    styleList->Append(entries);
    styleList->SetSelection(0);
    if (styleMenu)
        FillStyleMenu(styleMenu, Styles);

    // The list styles' names are stored with the text: never translated.
    auto* bullets = new wxRichTextListStyleDefinition("Bullet List");
    for (int level = 0; level < 10; ++level)
    {
        const wxString symbol = (level == 1 || level == 3) ? "standard/square" : "standard/circle";
        bullets->SetAttributes(level, 60 * (level + 1), 60, wxTEXT_ATTR_BULLET_STYLE_STANDARD, symbol);
    }
    StyleSheet.AddListStyle(bullets);

    auto* numbers = new wxRichTextListStyleDefinition("Numbered List");
    for (int level = 0; level < 10; ++level)
    {
        int bulletStyle = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
        if (level == 1)
            bulletStyle = wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        else if (level == 2)
            bulletStyle = wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        else if (level == 3)
            bulletStyle = wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        numbers->SetAttributes(level, 60 * (level + 1), 60, bulletStyle | wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT);
    }
    StyleSheet.AddListStyle(numbers);

    UpdateTextObjects(PageItems, &StyleSheet);
}

void CZelvanDoc::InitStyleMenu()
{
    GetDocumentHost().RebuildStyleMenu(*this);
}

void CZelvanDoc::InitStyleMenu(wxMenu* styleMenu)
{
    if (styleMenu)
        FillStyleMenu(styleMenu, Styles);
}
