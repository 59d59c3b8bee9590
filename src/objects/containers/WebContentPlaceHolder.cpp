/*
 * Draws, stores and edits a placeholder box with an optional border and a background colour or
 * picture. The property rows write the members through ApplyValue, Draw reads them, and Serialize
 * carries them to and from the archive. BackgroundImage and ImageCache belong together: whatever
 * changes the file name has to empty the cache, or the former picture could go on being drawn.
 * Overflow can be edited, cloned and stored, but does not change how the box is drawn here.
 */
#include "objects/containers/WebContentPlaceHolder.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

#include <algorithm>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/Border.h"
#include "foundation/DialogFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebContentPlaceHolder, CZelvanObject);

// The name and the 47 are also what GetName and GetImageIndex return, so change them together.
REGISTER_OBJECT_KIND(CWebContentPlaceHolder, 16074, "ContentPlaceHolder", 47, nullptr);

namespace
{
// The widest border the inspector sets.
constexpr int PlaceHolderMaxBorderWidth = 99;
} // namespace

CWebContentPlaceHolder::CWebContentPlaceHolder()
    : Overflow(OverflowExpand)
{
    CommonConstruct();
}

CWebContentPlaceHolder::CWebContentPlaceHolder(const wxRect& rect)
    : CZelvanObject(rect)
    , Overflow(OverflowExpand)
{
    CommonConstruct();
}

// Both constructors call this after the base class is built, so these values replace the base
// defaults.
void CWebContentPlaceHolder::CommonConstruct()
{
    HorizontalAlign = 0;
    VerticalAlign = 0;
    Overflow = OverflowExpand;
    BorderColor = wxColour(0, 0, 0);
    BorderWidth = 0;
    // Index 2 is Solid in the BorderStyle row.
    BorderStyle = 2;
    BackgroundColor = wxColour(255, 255, 255);
    // With this set, CMemberOpacity::Shown takes 100 percent for the object unless UseDIV is true.
    HideOpacity = true;
    OuterHTMLOnly = true;
}

wxString CWebContentPlaceHolder::GetName()
{
    return "ContentPlaceHolder";
}

int CWebContentPlaceHolder::GetImageIndex()
{
    return 47;
}

// The one possible asset is the background picture, which is why the two methods below ignore
// their index.
int CWebContentPlaceHolder::GetAssetCount()
{
    return BackgroundImage.empty() ? 0 : 1;
}

wxString CWebContentPlaceHolder::GetAssetFileName(int)
{
    return BackgroundImage;
}

void CWebContentPlaceHolder::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
    // Drops the picture decoded from the former file.
    FreeMemory();
}

// Only decoded data goes; BackgroundImage stays, so the picture can be drawn again later.
void CWebContentPlaceHolder::FreeMemory()
{
    ImageCache = wxImage();
    CZelvanObject::FreeMemory();
}

int CWebContentPlaceHolder::GetBorderWidth()
{
    return 0;
}

void CWebContentPlaceHolder::MoveTo(wxRect const& rect, CZelvanView* view)
{
    CZelvanObject::MoveTo(rect, view);
}

void CWebContentPlaceHolder::OnEditProperties() {}

// True means that nothing failed: CWebEmbeddedPage counts a false from a member as an incomplete
// copy.
bool CWebContentPlaceHolder::CopyObjectSpecificFiles(wxString&, bool)
{
    return true;
}

CZelvanObject* CWebContentPlaceHolder::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebContentPlaceHolder* copy = new CWebContentPlaceHolder(Rect);
    CloneBaseMembers(copy);
    // CloneBaseMembers works on the base class, so a field declared in this class needs its own
    // line here. ImageCache is left empty in the copy.
    copy->Overflow = Overflow;
    return PlaceClone(copy, document, item);
}

// Loading and storing run through the same calls, so their order is the record's layout. Moving or
// inserting a value would make records already written load wrongly.
bool CWebContentPlaceHolder::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };
    item(Overflow);
    SerializeColor(archive, BorderColor);
    SerializeColor(archive, BackgroundColor);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    item(Repeat);
    item(HorizontalAlignment);
    item(VerticalAlignment);
    if (!storing)
    {
        // A border wider than the inspector sets would leave no content box.
        BorderWidth = std::clamp(BorderWidth, 0, PlaceHolderMaxBorderWidth);
        // A picture decoded before loading may belong to another file name.
        ImageCache = wxImage();
    }
    return archive.IsOk();
}

void CWebContentPlaceHolder::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // A copy, because it shrinks below to the area inside the border while Rect must stay as it
    // is.
    wxRect rect = Rect;
    // Only Transparent (2) skips the fill; in Image mode the colour lies beneath the picture.
    if (BackgroundMode != 2)
    {
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(BackgroundColor));
        dc->DrawRectangle(rect);
    }
    if (BorderWidth > 0)
    {
        CBorder border;
        border.SetWidth(BorderWidth);
        border.SetColor(BorderColor);
        // The row counts from 0 and CBorder is given one more, so the default 2 is passed as 3.
        border.SetStyle(BorderStyle + 1);
        border.DrawOnBox(dc, rect);
        // A box of 200 by 100 with a border of 10 leaves 180 by 80 for the picture and label.
        rect.Deflate(BorderWidth);
    }
    else
    {
        // Without a border, a thin grey outline keeps the box visible on the canvas.
        dc->SetPen(wxPen(wxColour(204, 204, 204), 1, wxPENSTYLE_SOLID));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(rect);
        rect.Deflate(1);
    }
    // A thick border can use up a small box: 60 wide with a border of 30 leaves a width of 0.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    if (!BackgroundImage.empty())
        DrawBackgroundImageEx(dc, rect, ImageCache, BackgroundImage);
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetClippingRegion(rect);
    dc->DrawLabel(_("Content Place Holder"), rect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    // Left in place, the clipping would cut off whatever is drawn next on this device context.
    dc->DestroyClippingRegion();
}

void CWebContentPlaceHolder::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Background", nullptr);
    AppendChoiceRow(page, "BackgroundMode", TranslatedChoices({"Solid", "Image", "Transparent"}), BackgroundMode,
                    "Specifies the fill effect.");
    AppendColourRow(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");
    {
        const wxString label = wxGetTranslation("BackgroundImage");
        AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, BackgroundImage)), "Specifies the background image.");
    }
    AppendChoiceRow(page, "HorizontalAlignment", TranslatedChoices({"Left", "Center", "Right"}), HorizontalAlignment,
                    nullptr);
    AppendChoiceRow(page, "Repeat",
                    TranslatedChoices({"Repeat in both directions", "Repeat horizontally", "Repeat vertically",
                                       "No repeat"}),
                    Repeat, nullptr);
    AppendChoiceRow(page, "VerticalAlignment", TranslatedChoices({"Top", "Middle", "Bottom"}), VerticalAlignment,
                    nullptr);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendChoiceRow(page, "BorderStyle",
                    TranslatedChoices({"Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset", "Outset"}),
                    BorderStyle, "Specifies the style of the border.");
    // The 99 has to agree with PlaceHolderMaxBorderWidth, or a wider border set here would be
    // reduced on the next load.
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // This row edits HorizontalAlign, the object's own alignment. The HorizontalAlignment row
    // above is a separate member in the Background group.
    AppendChoiceRow(page, "Alignment", TranslatedChoices({"Left", "Center", "Right"}), HorizontalAlign,
                    "Specifies the aligment.");
    AppendChoiceRow(page, "Overflow", TranslatedChoices({"Expand", "Hidden", "Scroll"}), Overflow,
                    "Specifies the overflow mode.");
    // Comes last because it looks the rows up by name, and they must exist before they can be
    // hidden.
    PropertyGridCleanup(page->GetGrid());
}

void CWebContentPlaceHolder::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // Mode 0 shows the colour row alone, mode 1 the four picture rows, and mode 2 matches no rule,
    // so all five are hidden.
    const struct
    {
        const char* id;
        bool shown;
    } rules[] = {
        {"BackgroundColor", BackgroundMode == 0},
        {"BackgroundImage", BackgroundMode == 1},
        {"HorizontalAlignment", BackgroundMode == 1},
        {"Repeat", BackgroundMode == 1},
        {"VerticalAlignment", BackgroundMode == 1},
    };
    // Rows are looked up by their translated names, and one that is not in the grid is skipped.
    for (const auto& rule : rules)
        if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(rule.id)))
            grid->HideProperty(row, !rule.shown);
}

bool CWebContentPlaceHolder::ApplyValue(wxPGProperty* property)
{
    // The base class gets the first chance, so the names below are compared only for rows it did
    // not take.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "BorderColor"))
        BorderColor << value;
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        BorderWidth = value.GetLong();
    else if (IsPropertyRow(name, "BackgroundColor"))
        BackgroundColor << value;
    else if (IsPropertyRow(name, "BackgroundMode"))
    {
        BackgroundMode = value.GetLong();
        // The new mode must be stored before this call, which reads BackgroundMode to decide which
        // rows to show.
        if (wxPropertyGrid* grid = property->GetGrid())
            PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    }
    else if (IsPropertyRow(name, "BackgroundImage"))
    {
        BackgroundImage = value.GetString();
        ImageCache = wxImage();
    }
    else if (IsPropertyRow(name, "HorizontalAlignment"))
        HorizontalAlignment = value.GetLong();
    else if (IsPropertyRow(name, "Repeat"))
        Repeat = value.GetLong();
    else if (IsPropertyRow(name, "VerticalAlignment"))
        VerticalAlignment = value.GetLong();
    else if (IsPropertyRow(name, "Alignment"))
        HorizontalAlign = value.GetLong();
    else if (IsPropertyRow(name, "Overflow"))
        Overflow = value.GetLong();
    return true;
}
