#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class CZelvanDoc;
class wxSerialize;

// The image lists of the photo gallery and the photo album: one record per
// image, its file, its title and (album) its description joined by "|",
// read with SplitText; a "|" inside a field is written "\|".
class CGalleryImageList
{
public:
    // Field n of a record.
    static wxString Field(const wxString& record, int n);
    // The fields joined into a record, each escaped.
    static wxString Join(const wxArrayString& fields);
    // The record with its file replaced and its other fields kept; fields is
    // the number of fields the list keeps.
    static wxString WithFile(const wxString& record, const wxString& file, int fields);

    // The list in a record: file names relative to the project file there,
    // full paths in memory (backslashes read as "/"; web addresses as they
    // are); every record rebuilt from its first `fields` fields.
    static void Serialize(wxSerialize& archive, CZelvanDoc* owner, wxArrayString& images, int fields);
    // The images' files packed into a site template, in list order.
    static void SerializeFileContents(wxSerialize& archive, CZelvanDoc* owner, wxArrayString& images, int fields);
};
