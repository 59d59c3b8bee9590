// The import's second half, on the user interface thread: the page settings
// and the page objects made from the records the thread collected.
#include "html/ImportHtmlThread.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/richtext/richtextbuffer.h>

#include <climits>
#include <unordered_map>
#include <vector>

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/CssParser.h"
#include "objects/containers/WebInlineFrame.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebTextArea.h"
#include "objects/images/WebImage.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebText.h"

namespace
{
// Width of the text objects of a fluid import.
constexpr int ImportFluidTextWidth = 800;
// Height given to objects whose size is not known.
constexpr int ImportDefaultHeight = 100;

// Puts the text into the object in the page's default font, size and text
// colour, one paragraph per line.
void ImportSetText(CWebText& object, const wxString& text, const CZelvanPage& page)
{
    wxRichTextAttr attributes;
    // A page without a positive font size gets 10 points, and the face name is set only when the
    // page has one; otherwise wxFontInfo leaves the choice to the platform.
    const int size = page.FontSize > 0 ? page.FontSize : 10;
    wxFontInfo info(size);
    if (!page.FontName.empty())
        info.FaceName(page.FontName);
    attributes.SetFont(wxFont(info));
    attributes.SetTextColour(page.DefaultTextColor.IsOk() ? page.DefaultTextColor : *wxBLACK);

    // The basic style is what the paragraphs inherit and the default style is what newly added
    // content takes, so both get the page's attributes.
    wxRichTextBuffer& buffer = object.Buffer();
    buffer.Clear();
    buffer.SetBasicStyle(attributes);
    buffer.SetDefaultStyle(attributes);
    wxString lines = text;
    // The pair has to be replaced before the lone "\r". "a\r\nb" becomes "a\nb", two paragraphs;
    // in the other order it would become "a\n\nb" and gain an empty paragraph in between.
    lines.Replace("\r\n", "\n");
    lines.Replace("\r", "\n");
    buffer.AddParagraphs(lines, &attributes);
    // AddParagraphs follows the empty paragraph that Clear leaves.
    if (buffer.GetChildCount() > 1)
    {
        // An empty paragraph still covers one position for its end, hence the test for a length of
        // at most 1. Only the first child is looked at, so a blank line at the start of the
        // imported text, which is the second child, is kept.
        auto* first = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
        if (first && first->GetRange().GetLength() <= 1)
            buffer.RemoveChild(first, true);
        // Removing the paragraph shifts the positions of those after it, so the ranges are
        // computed again and any earlier layout is discarded.
        buffer.UpdateRanges();
        buffer.Invalidate(wxRICHTEXT_ALL);
    }
}

// Whether objects of the class can be saved and read back: only kinds of
// the table of page objects can.
bool ImportIsRegistered(const wxClassInfo* kind)
{
    return CObjectKindRegistry::Get().IsObjectClassName(kind->GetClassName());
}

// The class a record's object is made of.
const wxClassInfo* ImportRecordClass(int kind)
{
    using Record = CImportHtmlThread::CImportedObject;
    // These cases have to match the switch in CreatePageObjects: a kind missing here would be
    // checked as CWebText, whatever class is made for it there.
    switch (kind)
    {
    case Record::Image:
        return wxCLASSINFO(CWebImage);
    case Record::Form:
        return wxCLASSINFO(CWebForm);
    case Record::Button:
        return wxCLASSINFO(CWebButton);
    case Record::Editbox:
        return wxCLASSINFO(CWebEditbox);
    case Record::FileUpload:
        return wxCLASSINFO(CWebFileUpload);
    case Record::TextArea:
        return wxCLASSINFO(CWebTextArea);
    case Record::Combobox:
        return wxCLASSINFO(CWebCombobox);
    case Record::InlineFrame:
        return wxCLASSINFO(CWebInlineFrame);
    default:
        return wxCLASSINFO(CWebText);
    }
}

// The height the text needs at the width, laid out on a memory device
// context (no window is needed).
int ImportTextHeight(CWebText& object, int width)
{
    // Nothing is drawn. The one-pixel bitmap only gives the device context a surface to select, so
    // that fonts can be measured.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    wxRichTextBuffer& buffer = object.Buffer();
    wxRichTextDrawingContext context(&buffer);
    // The height is practically unbounded, yet a quarter of INT_MAX leaves room for the layout to
    // add to it without overflowing an int.
    const wxRect area(0, 0, width, INT_MAX / 4);
    buffer.Invalidate(wxRICHTEXT_ALL);
    // The width is held fixed so that lines wrap at it, while the height grows with the content;
    // the cached size read next is the result of this call.
    buffer.Layout(dc, context, area, area, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
    return buffer.GetCachedSize().GetHeight();
}
} // namespace

int CImportHtmlThread::CreatePageObjects()
{
    if (!m_pDocument || !m_pPageItem)
        return 0;
    CZelvanPage& page = m_pPageItem->Page;

    // Each setting is written only when the head supplied it, so the page keeps its present value
    // for the others.
    if (m_page.hasTitle)
    {
        page.Title.clear();
        page.Title += m_page.title;
    }
    if (m_page.hasAuthor)
        page.Author = m_page.author;
    if (m_page.hasDescription)
        page.Description = m_page.description;
    if (m_page.hasKeywords)
        page.Keywords = m_page.keywords;
    if (m_page.hasBackground)
    {
        // Each colour goes through a parser of its own, and one that gives no valid colour is
        // passed over. The last valid one therefore wins: "red" followed by an unreadable value
        // leaves red.
        for (const wxString& colourText : m_page.backgroundColors)
        {
            CCssParser css;
            css.SetValue("body", "background-color", colourText);
            const wxColour colour = css.GetBackgroundColor("body");
            if (colour.IsOk())
                page.BackgroundColor = colour;
        }
        page.BackgroundImage = m_page.backgroundImage;
        if (m_page.hasBackgroundImage)
            page.BackgroundMode = 1;
        page.Repeat = m_page.repeat;
        page.HorizontalAlignment = m_page.horizontalAlignment;
        page.VerticalAlignment = m_page.verticalAlignment;
    }

    // Runs parallel to m_objects, so that a record's form index also finds the object made for
    // that form.
    std::vector<CZelvanObject*> made(m_objects.size(), nullptr);
    // Keyed by object because the stacking loop below walks the page's objects and no longer has
    // the records at hand.
    std::unordered_map<const CZelvanObject*, wxSize> pictureSizes;
    int added = 0;
    for (size_t i = 0; i < m_objects.size(); ++i)
    {
        const CImportedObject& record = m_objects[i];
        CZelvanObject* object = nullptr;
        // A kind that cannot be saved yet becomes an HTML snippet with the
        // field as it was written.
        const int kind = ImportIsRegistered(ImportRecordClass(record.kind)) ? record.kind : -1;
        switch (kind)
        {
        // The enumerators of Kind start at 0, so -1 cannot collide with a real kind.
        case -1:
        {
            auto* snippet = new CWebHtml(record.rect);
            snippet->HTML = record.markup;
            object = snippet;
            break;
        }
        case CImportedObject::Image:
        {
            auto* image = new CWebImage(record.rect);
            image->FileName = record.fileName;
            image->AlternateText = record.alternateText;
            image->Link = record.link;
            image->LinkTarget = record.linkTarget;
            object = image;
            break;
        }
        case CImportedObject::Form:
        {
            auto* form = new CWebForm(record.rect);
            form->AcceptCharset = record.acceptCharset;
            object = form;
            break;
        }
        case CImportedObject::Button:
        {
            auto* button = new CWebButton(record.rect, CWebButton::KindCheckbox);
            // The record's kind replaces the check box given to the constructor. The type is
            // carried over for push buttons alone: a push button of type 1 gets state 1, a radio
            // button gets 0 whatever its type.
            button->kind = record.buttonKind;
            button->state = record.buttonKind == CWebButton::KindPushButton ? record.buttonType : 0;
            button->inputName = record.name;
            button->value = record.value;
            object = button;
            break;
        }
        case CImportedObject::Editbox:
        {
            auto* editbox = new CWebEditbox(record.rect);
            editbox->inputName = record.name;
            editbox->value = record.value;
            object = editbox;
            break;
        }
        case CImportedObject::FileUpload:
        {
            auto* upload = new CWebFileUpload(record.rect);
            upload->inputName = record.name;
            upload->value = record.value;
            object = upload;
            break;
        }
        case CImportedObject::InlineFrame:
        {
            auto* frame = new CWebInlineFrame(record.rect);
            frame->URL = record.link;
            frame->FrameName = record.name;
            object = frame;
            break;
        }
        case CImportedObject::TextArea:
        {
            auto* textArea = new CWebTextArea(record.rect);
            textArea->inputName = record.name;
            // A text area's content comes from the record's text, unlike the other fields, which
            // use value.
            textArea->value = record.text;
            object = textArea;
            break;
        }
        case CImportedObject::Combobox:
        {
            auto* combobox = new CWebCombobox(record.rect);
            combobox->items = record.items;
            combobox->inputName = record.name;
            object = combobox;
            break;
        }
        case CImportedObject::Text:
        default:
        {
            auto* text = new CWebText(record.rect);
            ImportSetText(*text, record.text, page);
            object = text;
            break;
        }
        }

        m_pDocument->Add(m_pPageItem, object);
        made[i] = object;
        if (record.kind == CImportedObject::Image)
            pictureSizes[object] = record.pictureSize;
        ++added;
        // Testing for a negative index first matters, since -1 cast to size_t would be huge. The
        // form must also come before its member: at i = 5, form 2 is looked up in made, while 5 or
        // more is ignored.
        if (record.form >= 0 && static_cast<size_t>(record.form) < i)
        {
            // The cast gives null when the form's record became an HTML snippet; the member then
            // stays on the page without a container.
            auto* form = dynamic_cast<CWebForm*>(made[record.form]);
            if (form)
            {
                // The membership is recorded on both sides, the form listing the member's ID and
                // the member naming the form, and the two must stay in step.
                form->AddObject(object->ObjectID);
                object->ContainerID = form->ObjectID;
            }
        }
    }

    if (m_fluid)
    {
        // Heights are summed in a long long and y is capped at half of INT_MAX, so a very long
        // page cannot overflow an int. Heights of 100, 240 and 50 give y values of 0, 100 and 340.
        long long top = 0;
        for (CZelvanObject* object : page.Objects)
        {
            const int y = static_cast<int>(std::min<long long>(top, INT_MAX / 2));
            object->Rect.y = y;
            int height = ImportDefaultHeight;
            if (auto* text = dynamic_cast<CWebText*>(object))
            {
                object->Rect.width = ImportFluidTextWidth;
                height = ImportTextHeight(*text, ImportFluidTextWidth);
                object->Rect.height = height;
            }
            else if (dynamic_cast<CWebImage*>(object))
            {
                // A picture of 640 by 480 takes that size and moves the next object down by 480.
                // One without a known size keeps its rectangle and counts as ImportDefaultHeight,
                // as do objects that are neither text nor picture.
                const auto found = pictureSizes.find(object);
                if (found != pictureSizes.end() && found->second.x > 0 && found->second.y > 0)
                {
                    object->Rect.width = found->second.x;
                    object->Rect.height = found->second.y;
                    height = found->second.y;
                }
            }
            top += height;
        }
    }

    if (added > 0)
        m_pDocument->SetModified(m_pPageItem);
    return added;
}
