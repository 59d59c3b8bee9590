/*
 * Converts an extension object's image list between its XML text and three parallel arrays, and
 * passes editing on to a dialog installed through a function pointer. The same index in files,
 * titles and links means the same image, so both converters must keep the arrays in step.
 */
#include "objects/extensions/ImagesProperty.h"

#include "foundation/StringFunctions.h"
#include "foundation/XmlDocument.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxImagesProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxImagesProperty::EditImages)(CZelvanDoc* doc, CZelvanPageItem* item, wxString& text) = nullptr;

namespace
{
// Returns the unescaped text of the first child with that name, ignoring case. A missing child
// gives empty text, which lets the caller add one item to every array for each image.
wxString ImagesField(const CXmlElement* image, const char* name)
{
    for (size_t i = 0; i < image->GetChildCount(); ++i)
    {
        const CXmlElement* child = image->GetChild(i);
        if (child->m_name.IsSameAs(name, false))
            return CXmlElement::UnescapeXML(child->m_text);
    }
    return wxString();
}
} // namespace

wxImagesProperty::wxImagesProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
}

bool wxImagesProperty::EditCollection()
{
    // The pointer is tested first, so without a dialog the result is false and m_listText stays
    // untouched.
    return EditImages && EditImages(Document, PageItem, m_listText);
}

void wxImagesProperty::ReadImageList(const wxString& text, wxArrayString& files, wxArrayString& titles,
                                     wxArrayString& links)
{
    files.clear();
    titles.clear();
    links.clear();
    CXmlDocument list;
    if (!list.Parse(text))
        return;
    for (size_t i = 0; i < list.m_root.GetChildCount(); ++i)
    {
        const CXmlElement* image = list.m_root.GetChild(i);
        if (!image->m_name.IsSameAs("IMAGE", false))
            continue;
        files.Add(ImagesField(image, "FILENAME"));
        titles.Add(ImagesField(image, "TITLE"));
        // The separator is written even when both parts are empty, so an image without a link
        // yields "|".
        links.Add(EscapeItemField(ImagesField(image, "URL")) + "|" + EscapeItemField(ImagesField(image, "TARGET")));
    }
}

wxString wxImagesProperty::WriteImageList(const wxArrayString& files, const wxArrayString& titles,
                                          const wxArrayString& links)
{
    CXmlDocument list;
    list.m_root.m_name = "GALLERY";
    for (size_t i = 0; i < files.size(); ++i)
    {
        CXmlElement* image = list.AddElement(&list.m_root, "IMAGE");
        // Files sets the number of images; shorter titles or links arrays count as empty text for
        // the rest.
        const wxString link = i < links.size() ? links[i] : wxString();
        const wxString fields[][2] = {{"FILENAME", files[i]},
                                      {"URL", SplitText(link, 0)},
                                      {"TARGET", SplitText(link, 1)},
                                      {"TITLE", i < titles.size() ? titles[i] : wxString()}};
        // Empty fields are left out, and ReadImageList reads a missing field back as empty text,
        // so nothing is lost.
        for (const auto& field : fields)
            if (!field[1].empty())
                list.AddElement(image, field[0], field[1]);
    }
    return list.Generate();
}
