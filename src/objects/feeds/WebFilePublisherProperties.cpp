// The file publisher's rows in the property inspector.

#include "objects/feeds/WebFilePublisher.h"

#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/PropertyRows.h"
#include "objects/feeds/FilePublisherProperty.h"

// Shows the publisher's description and file list in the inspector and writes edits back.
// PopulatePropertyGrid hands Files to its own kind of row along with the document, page item and
// object, and ApplyValue later assigns that row's list back to Files.
void CWebFilePublisher::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    AppendTextRow(page, "Description", Description,
                  "This is used during design time only. It can be used to display a short description of the files.");
    auto* files = new wxFilePublisherProperty(wxGetTranslation("Files"), wxPG_LABEL);
    files->Document = Document;
    files->PageItem = PageItem;
    files->Object = this;
    AppendPropertyRow(page, files, "The files to be published.");
    page->SetPropertyAttribute(files, "Hint", _("Click the button to add/remove files"));
    files->Files = Files;
}

bool CWebFilePublisher::ApplyValue(wxPGProperty* property)
{
    // The base class is asked first; a row it accepts never reaches the name tests below.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    if (IsPropertyRow(name, "Files"))
    {
        if (auto* row = dynamic_cast<wxFilePublisherProperty*>(property))
            Files = row->Files;
        // Here only the file list sets the flag; a changed Description leaves it as it was.
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "Description"))
        Description = property->GetValue().GetString();
    return true;
}
