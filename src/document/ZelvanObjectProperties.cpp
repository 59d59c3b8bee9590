// The page-object base's rows in the property inspector: the "General"
// category every kind shows first and the "Shadow" category of the kinds
// with a box shadow.

#include "document/ZelvanObject.h"

#include "document/ColourPropertyZqe.h"
#include "document/DocumentHost.h"
#include "document/PointProperty.h"
#include "document/SizeProperty.h"
#include "document/SpinRowEditor.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"

#include <wx/bitmap.h>
#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The category that holds the row, or null.
wxPGProperty* CategoryOf(wxPGProperty* property)
{
    // Begins at the parent and climbs, so a row nested inside another row still finds the nearest
    // category above it.
    for (wxPGProperty* parent = property->GetParent(); parent; parent = parent->GetParent())
        if (parent->IsCategory())
            return parent;
    return nullptr;
}

// The label also serves as the row's name, and the two attributes give wxIntProperty the range it
// checks an entered number against. The callers here register the additional editors before they
// add such a row.
wxPGProperty* AppendSpinRow(wxPropertyGridPage* page, const wxString& label, int value, int minimum,
                            int maximum, const wxString& help)
{
    wxPGProperty* row = page->Append(new wxIntProperty(label, wxPG_LABEL, value));
    page->SetPropertyHelpString(row, help);
    page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, minimum);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, maximum);
    return row;
}
}

// Fills the rows from the object's fields; ApplyValue takes edits back by comparing row names.
// Since wxPG_LABEL makes the label the name, a label changed here has to change there too, and
// both must go through the same translation. "(ID)" is left untranslated in both places.
void CZelvanObject::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    wxPropertyGrid::RegisterAdditionalEditors();

    wxPGProperty* category = page->Append(new wxPropertyCategory(_("General"), wxPG_LABEL));
    page->SetPropertyHelpString(category, _("General Properties."));

    wxPGProperty* row = page->Append(new wxStringProperty("(ID)", wxPG_LABEL, Name));
    page->SetPropertyHelpString(row, _("Specifies the ID of the object."));

    row = page->Append(new wxPointProperty(_("Position"), wxPG_LABEL, Rect.GetPosition()));
    page->SetPropertyHelpString(row, _("The position of the top-left corner of the object."));

    if (!HideSize)
    {
        row = page->Append(new wxSizeProperty(_("Size"), wxPG_LABEL, Rect.GetSize()));
        page->SetPropertyHelpString(row, _("The size of the object."));
    }
    if (!HideOpacity)
        AppendSpinRow(page, _("Opacity"), Opacity, 0, 100, _("Sets the transparency of the object."));
}

// True means the row was one of the base's and has been dealt with. False covers both a refused
// value and a row that is not handled here.
bool CZelvanObject::ApplyValue(wxPGProperty* property)
{
    const wxString name = property->GetName();
    if (name == "(ID)")
    {
        // The replacement comes before the uniqueness test, so names are compared in their final
        // form: "my box" becomes "my_box" and is refused if another object is already called
        // "My_Box".
        wxString newName = property->GetValueAsString();
        for (const char c : {' ', '\'', '/', '<', '>', '?', '\\', '|', '*', ':'})
            newName.Replace(wxString(c), "_");

        // A name must not be empty and must stay unique on the page, or the
        // page's scripts and styles would address the wrong element.
        bool refused = newName.empty();
        // Only objects of the same page are compared, and the object itself is left out so that
        // changing just the case of its own name works. An object without a page item has no
        // neighbours to clash with.
        if (!refused && PageItem)
            for (CZelvanObject* other : PageItem->Page.Objects)
                if (other != this && other->Name.CmpNoCase(newName) == 0)
                    refused = true;
        if (refused)
        {
            property->SetValue(Name);
            return false;
        }

        // Copied before Name is overwritten, because the page needs the old name to find the
        // events that refer to this object.
        wxString oldName = Name;
        Name = newName;
        // Shows the name as stored when characters were replaced.
        if (newName != property->GetValueAsString())
            property->SetValue(Name);
        if (PageItem)
            PageItem->Page.UpdateEventRefferers(oldName, newName);
        // The Object Manager lists objects by name.
        GetDocumentHost().UpdateObjectManager();
        return true;
    }

    if (name == _("Position") || name == _("Size"))
    {
        // Other categories may hold rows with these names, so only a row directly inside "General"
        // counts as the object's own position or size.
        wxPGProperty* parent = property->GetParent();
        if (!parent || !parent->IsCategory() || parent->GetName() != _("General"))
            return false;
        // A working copy: the row changes one half of the rectangle and the other half keeps its
        // present value. Rect itself is left to MoveTo, and comparing the two afterwards shows
        // whether the request was met in full.
        wxRect rect = Rect;
        wxVariant value = property->GetValue();
        if (name == _("Position"))
        {
            wxPoint point;
            point << value;
            rect.SetPosition(point);
        }
        else
        {
            wxSize size;
            size << value;
            rect.SetSize(size);
        }
        MoveTo(rect, View);
        // A refused rectangle leaves the object as it was; the row shows it.
        if (Rect != rect)
        {
            if (name == _("Position"))
                property->SetValue(WXVARIANT(Rect.GetPosition()));
            else
                property->SetValue(WXVARIANT(Rect.GetSize()));
        }
        // Also true when MoveTo kept another rectangle, since the row has by then been set to what
        // the object really has.
        return true;
    }

    if (name == _("Opacity"))
    {
        // Without an opacity row from PopulatePropertyGrid, a row of this name is not the base's
        // to apply.
        if (HideOpacity)
            return false;
        Opacity = property->GetValue().GetInteger();
        return true;
    }
    return false;
}

// Adds the rows that PropertyApplyShadow reads back. Their names are as general as "Color", so the
// category added first is part of how they are recognised.
void CZelvanObject::ProperyInsertShadow(wxPropertyGridPage* page)
{
    wxPropertyGrid::RegisterAdditionalEditors();

    page->Append(new wxPropertyCategory(_("Shadow"), wxPG_LABEL));
    wxPGProperty* row = page->Append(new wxColourPropertyZqe(_("Color"), wxPG_LABEL, BoxShadowColor));
    page->SetPropertyHelpString(row, _("Specifies the color of the shadow."));
    AppendSpinRow(page, _("Blur"), BoxShadowBlur, 0, 99, _("Softens the shadow's edge."));
    AppendSpinRow(page, _("Offset X"), BoxShadowOffsetX, -99, 99, _("Horizontal shadow offset."));
    AppendSpinRow(page, _("Offset Y"), BoxShadowOffsetY, -99, 99, _("Vertical shadow offset."));
}

// The category is tested before the name, so that a "Color" row elsewhere in the grid does not
// change the shadow. A row outside any category gives null and is turned down as well.
bool CZelvanObject::PropertyApplyShadow(wxPGProperty* property)
{
    wxPGProperty* category = CategoryOf(property);
    if (!category || category->GetName() != _("Shadow"))
        return false;

    const wxString name = property->GetName();
    if (name == _("Color"))
    {
        BoxShadowColor << property->GetValue();
        // Colour and blur drop the kept bitmap, so it cannot be used again with the old values.
        // The two offsets below leave it in place.
        BoxShadowBitmap.reset();
        return true;
    }
    if (name == _("Blur"))
    {
        BoxShadowBlur = property->GetValue().GetInteger();
        BoxShadowBitmap.reset();
        return true;
    }
    if (name == _("Offset X"))
    {
        BoxShadowOffsetX = property->GetValue().GetInteger();
        return true;
    }
    if (name == _("Offset Y"))
    {
        BoxShadowOffsetY = property->GetValue().GetInteger();
        return true;
    }
    return false;
}
