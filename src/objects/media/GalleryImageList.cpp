/*
 * Converts gallery records, whose first "|"-separated field is a picture file, between their
 * stored and in-memory forms. Serialize writes paths relative to the document and makes them
 * absolute on reading; SerializeFileContents handles the files themselves. Both rebuild changed
 * records through WithFile.
 */
#include "objects/media/GalleryImageList.h"

#include "document/ObjectFileRecord.h"
#include "document/ZelvanDoc.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"

wxString CGalleryImageList::Field(const wxString& record, int n)
{
    return SplitText(record, n);
}

wxString CGalleryImageList::Join(const wxArrayString& fields)
{
    // Fields are escaped one by one, before the separators are added.
    wxString record;
    for (size_t i = 0; i < fields.size(); ++i)
        record += (i ? "|" : "") + EscapeItemField(fields[i]);
    return record;
}

// Sets the record to exactly the given number of fields: with 3, the new file is followed by old
// fields 1 and 2, and later ones are dropped.
wxString CGalleryImageList::WithFile(const wxString& record, const wxString& file, int fields)
{
    wxArrayString parts;
    parts.Add(file);
    for (int n = 1; n < fields; ++n)
        parts.Add(Field(record, n));
    return Join(parts);
}

void CGalleryImageList::Serialize(wxSerialize& archive, CZelvanDoc* owner, wxArrayString& images, int fields)
{
    CZelvanDoc* doc = archive.Document ? archive.Document : owner;
    if (archive.IsStoring())
    {
        wxArrayString stored;
        for (const wxString& record : images)
        {
            const wxString file = Field(record, 0);
            stored.Add(WithFile(record, doc ? doc->GetRelativePath(file) : file, fields));
        }
        SerializeStringArray(archive, stored);
        return;
    }
    // Read into a separate list, so a failed read leaves images as it was.
    wxArrayString read;
    SerializeStringArray(archive, read);
    if (!archive.IsOk())
        return;
    images.Clear();
    for (const wxString& record : read)
    {
        wxString file = Field(record, 0);
        // A web address must not be turned into a path.
        if (!IsURL(file))
        {
            file.Replace("\\", "/");
            if (doc && !file.empty())
                file = doc->GetAbsolutePath(file);
        }
        images.Add(WithFile(record, file, fields));
    }
}

void CGalleryImageList::SerializeFileContents(wxSerialize& archive, CZelvanDoc* owner, wxArrayString& images,
                                              int fields)
{
    for (wxString& record : images)
    {
        wxString file = Field(record, 0);
        SerializeObjectFileContents(archive, owner, file);
        // The call works on a local copy of the name, so on reading it has to be put back into the
        // record.
        if (!archive.IsStoring())
            record = WithFile(record, file, fields);
    }
}
