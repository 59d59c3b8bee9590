// Typing straight onto the page: the rich-text editor laid over a text
// object, and the text handed back when editing ends.
#include "objects/text/WebText.h"

#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextxml.h>

#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"
#include "foundation/Geometry.h"
#include "html/HtmlRichTextCtrl.h"
#include "platform/TextMeasurer.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// The window id of the editor; the canvas listens for its events by it.
constexpr int TextEditingWindowId = 1444;

// Copies a text through the rich-text XML format, so that the copy carries
// everything the format keeps (styles, lists, links and their run
// properties) and nothing of the source's layout or undo state. It is read
// back by the program's reader, as a saved text is: the toolkit's loader
// drops the text of a run cut by a symbol (a quote) when the run has
// properties, such as a link with a style.
void TextEditingCopyThroughXml(wxRichTextBuffer& from, wxRichTextBuffer& to)
{
    std::string xml;
    SaveRichTextXml(from, xml);
    to.Clear();
    to.ClearStyleStack();
    if (xml.empty())
        to.ResetAndClearCommands();
    else
        LoadRichTextXml(to, xml.data(), xml.size());
    to.Invalidate(wxRICHTEXT_ALL);
}

// The rectangle inside an inset on every side, the right and bottom edges
// kept inclusive; unchanged when the rectangle is smaller than the inset.
void TextEditingInset(wxRect& rect, int inset)
{
    if (rect.width < inset || rect.height < inset)
        return;
    rect = wxRect(wxPoint(rect.x + inset, rect.y + inset),
                  wxPoint(rect.x + rect.width - 1 - inset, rect.y + rect.height - 1 - inset));
}

void TextEditingPicture(wxMenu* menu, int id, const wxString& label, const wxString& help = wxString())
{
    AppendBitmapMenu(menu, id, label, help, static_cast<const char* const*>(nullptr), false);
}

// The editor's context menu: editing, character and paragraph formatting,
// colours, links, symbols and the site's text styles.
wxMenu* TextEditingContextMenu(CZelvanDoc* doc)
{
    auto* menu = new wxMenu;
    menu->Append(wxID_UNDO, _("&Undo"), wxEmptyString);
    menu->Append(wxID_REDO, _("&Redo"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(wxID_CUT, _("Cu&t"), wxEmptyString);
    menu->Append(wxID_COPY, _("&Copy"), wxEmptyString);
    menu->Append(wxID_PASTE, _("&Paste"), wxEmptyString);
    menu->Append(wxID_CLEAR, _("&Delete"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(wxID_SELECTALL, _("Select &All"), wxEmptyString);
    menu->AppendSeparator();
    menu->AppendCheckItem(12167, _("&Bold\tCtrl+B"), wxEmptyString);
    menu->AppendCheckItem(12168, _("&Italic\tCtrl+I"), wxEmptyString);
    menu->AppendCheckItem(12169, _("&Underline\tCtrl+U"), wxEmptyString);
    menu->AppendCheckItem(12210, _("Stri&kethrough"), wxEmptyString);
    menu->AppendSeparator();
    menu->AppendCheckItem(12212, _("Superscript"), wxEmptyString);
    menu->AppendCheckItem(12211, _("Subscript"), wxEmptyString);
    menu->AppendSeparator();
    menu->AppendCheckItem(12171, _("&Left"), wxEmptyString);
    menu->AppendCheckItem(12172, _("&Center"), wxEmptyString);
    menu->AppendCheckItem(12173, _("&Right"), wxEmptyString);
    menu->AppendCheckItem(12213, _("&Justify"), wxEmptyString);
    menu->AppendSeparator();
    TextEditingPicture(menu, 12273, _("Bullet List"));
    TextEditingPicture(menu, 12274, _("Number List"));
    TextEditingPicture(menu, 12277, _("Decrease Indent"));
    TextEditingPicture(menu, 12276, _("Increase Indent"));
    menu->AppendSeparator();

    auto* spacing = new wxMenu;
    static const char* const spacingLabels[] = {"0.2", "0.4", "0.6", "0.8", "1.0 (default)",
                                                "1.1", "1.2", "1.4", "1.5", "2.0"};
    int id = 12282;
    for (const char* label : spacingLabels)
        spacing->Append(id++, wxGetTranslation(label), wxEmptyString);
    spacing->AppendSeparator();
    spacing->Append(12292, _("Custom..."), wxEmptyString);
    menu->AppendSubMenu(spacing, "Line Spacing");
    menu->AppendSeparator();
    TextEditingPicture(menu, 12170, _("Text Color..."));
    TextEditingPicture(menu, 12194, _("Background Color..."));
    menu->AppendSeparator();
    menu->Append(18100, _("Link..."), wxEmptyString);
    menu->Append(12229, _("Remove Lin&k"), wxEmptyString);
    menu->AppendSeparator();

    auto* symbols = new wxMenu;
    TextEditingPicture(symbols, 12265, _("Bullet"), _("Bullet"));
    TextEditingPicture(symbols, 12266, _("Copyright"), _("Copyright"));
    TextEditingPicture(symbols, 12269, _("Euro"), _("Euro"));
    TextEditingPicture(symbols, 12270, _("Pound"), _("Pound"));
    TextEditingPicture(symbols, 12267, _("Registered"), _("Registered"));
    TextEditingPicture(symbols, 12268, _("Trademark"), _("Trademark"));
    TextEditingPicture(symbols, 12271, _("Yen"), _("Yen"));
    symbols->AppendSeparator();
    TextEditingPicture(symbols, 12197, _("More Sy&mbols..."));
    menu->AppendSubMenu(symbols, _("Sy&mbol"));
    menu->AppendSeparator();

    auto* styles = new wxMenu;
    if (doc)
        doc->InitStyleMenu(styles);
    menu->AppendSubMenu(styles, "Style");
    menu->AppendSeparator();
    menu->Append(12278, _("Remove List Style"), wxEmptyString);
    menu->Append(12204, _("Re&move Formatting"), wxEmptyString);
    return menu;
}
} // namespace

void CWebText::OnOpen(CZelvanView* view)
{
    CPageView* pageView = CPageView::Of(view);
    wxWindow* canvas = pageView ? pageView->TextEditorParent() : nullptr;
    if (!canvas)
        return;

    InPlaceEditing = true;
    Invalidate();

    // The text area: the rectangle inside the padding and the border, one
    // pixel less on the right and at the bottom.
    wxRect area = Rect;
    NormalizeRect(area);
    TextEditingInset(area, m_padding);
    TextEditingInset(area, BorderWidth);
    area.width -= 1;
    area.height -= 1;
    pageView->DocToClient(area);
    View = view;

    const bool fixedHeight = m_fixedHeight;
    // A growing editor starts one pixel high; it is placed over the part of
    // the area in view once its text is in.
    const wxSize size = fixedHeight ? area.GetSize() : wxSize(area.width, 1);
    auto* editor = new CHtmlRichTextCtrl(canvas, TextEditingWindowId, wxEmptyString, area.GetPosition(), size,
                                         wxBORDER_NONE | wxWANTS_CHARS, wxDefaultValidator, wxTextCtrlNameStr);
    if (!fixedHeight)
        KeepLayoutOnNewHeight(editor);
    ShowCaretBeforeKeys(editor);
    pageView->SetTextEditor(editor);
    editor->m_pObject = this;
    editor->m_bFixedSize = fixedHeight;
    editor->m_openHeight = Rect.height;
    editor->ShowScrollbars(wxSHOW_SB_NEVER, fixedHeight ? wxSHOW_SB_DEFAULT : wxSHOW_SB_NEVER);

    CZelvanDoc* doc = Document ? Document : pageView->GetZelvanDoc();
    if (doc)
    {
        editor->GetBuffer().SetStyleSheet(&doc->StyleSheet);
        editor->ApplyStyleSheet(&doc->StyleSheet);
    }
    editor->SetBackgroundColour(BackgroundMode == 2 ? GetDocumentBackgroundColor() : BackgroundColor);

    // Paragraphs follow each other with no room between them, as on the
    // page, from the first layout on.
    wxRichTextAttr basic = editor->GetBasicStyle();
    basic.SetParagraphSpacingAfter(0);
    basic.SetParagraphSpacingBefore(0);
    editor->SetBasicStyle(basic);
    TextEditingCopyThroughXml(Buffer(), editor->GetBuffer());
    CHtmlRichTextCtrl::SplitLongRuns(editor->GetBuffer(), true);
    editor->LayoutContent();
    editor->Show();
    editor->SetFocus();

    editor->SetInsertionPointEnd();
    editor->SetContextMenu(TextEditingContextMenu(doc));
    if (!fixedHeight)
        PlaceEditor(editor, area, canvas->GetClientSize());
    editor->Refresh();
    SaveRichTextXml(editor->GetBuffer(), editor->m_openText);
}

void CWebText::PlaceEditor(wxRichTextCtrl* editor, const wxRect& area, const wxSize& client)
{
    int unit = 0;
    editor->GetScrollPixelsPerUnit(nullptr, &unit);
    int bottom = std::min(area.y + area.height, client.y);
    int offset = 0;
    if (area.y < 0 && unit > 0)
    {
        // The text scrolls by whole units; the editor then reaches no
        // further than its text, so that the scroll is never cut short.
        bottom = std::min(bottom, area.y + editor->GetScrollLines(wxVERTICAL) * unit);
        offset = std::min(-area.y, std::max(0, bottom - 1 - area.y)) / unit * unit;
    }
    const int top = area.y + offset;
    const wxRect rect(area.x, top, area.width, std::max(1, bottom - top));
    if (editor->GetRect() != rect)
        editor->SetSize(rect);
    if (unit > 0 && editor->GetViewStart().y != offset / unit)
        editor->Scroll(-1, offset / unit);
}

void CWebText::KeepLayoutOnNewHeight(wxRichTextCtrl* editor)
{
    auto width = std::make_shared<int>(editor->GetClientSize().x);
    editor->Bind(wxEVT_SIZE, [editor, width](wxSizeEvent& event) {
        const int now = editor->GetClientSize().x;
        if (now != *width)
        {
            *width = now;
            event.Skip();
            return;
        }
#if wxRICHTEXT_BUFFERED_PAINTING
        editor->RecreateBuffer();
#endif
        editor->SetupScrollbars();
        editor->Refresh(false);
    });
}

void CWebText::OnEditClose(wxRichTextBuffer& buffer)
{
    // An editor whose text is as it was opened hands nothing back: the text
    // keeps its own form, which the copy back may write otherwise (a text
    // never edited before).
    const auto* editor = wxDynamicCast(buffer.GetRichTextCtrl(), CHtmlRichTextCtrl);
    std::string closing;
    if (editor && !editor->m_openText.empty())
        SaveRichTextXml(buffer, closing);
    if (closing.empty() || closing != editor->m_openText)
    {
        // The marks that keep long runs apart while editing go before the
        // copy: carried through the XML round trip they lost typed text
        // (seen with quotes typed before a long pasted text).
        CHtmlRichTextCtrl::RemovePieceMarks(buffer);
        if (m_defragment)
        {
            wxRichTextDrawingContext context(&buffer);
            buffer.Defragment(context);
        }
        TextEditingCopyThroughXml(buffer, Buffer());
        CHtmlRichTextCtrl::RemovePieceMarks(Buffer());
        CHtmlRichTextCtrl::SplitLongRuns(Buffer());
    }

    if (CPageView* pageView = CPageView::Of(View))
        pageView->SetTextEditor(nullptr);
    RefreshCache = true;
    InPlaceEditing = false;
    Invalidate();
    // A box the editor grew while typing is as high as its text now: the
    // editor's lines are not the page's to the pixel.
    if (editor && !m_fixedHeight && editor->m_openHeight >= 0 && Rect.height > editor->m_openHeight)
    {
        // The text's area as Draw has it: inside the border, a pixel less,
        // and inside the padding.
        int width = Rect.width;
        int frame = 0;
        if (BorderRadius == 0 && GetBorderStyle() != 0 && GetBorderWidth() > 0)
            frame = 2 * GetBorderWidth() + 1;
        width -= frame;
        if (width >= m_padding)
            width -= 2 * m_padding;
        CTextMeasurer measurer;
        if (measurer.IsOk() && width > 0)
        {
            wxRect rect = Rect;
            rect.height = std::max(editor->m_openHeight, CalculateMinSize(measurer.GetDC(), width).y + frame);
            if (rect.height < Rect.height)
                MoveTo(rect, View);
        }
    }

    // Every editing session is one step of the page's undo (unless the page
    // is exactly as its newest step holds it), and unsaved work. The step
    // holds the growth of the object while typing too: no later release may
    // take it as a step of its own, which would make one edit two steps and
    // drop what can be redone.
    // A session that changed nothing marks nothing.
    CZelvanPage* page = PageItem ? &PageItem->Page : nullptr;
    if (page && !page->SnapshotDocument)
        page->SnapshotDocument = Document;
    const bool changed = !page || !page->IsAtNewestSnapshot();
    if (page && changed)
        page->CheckPoint();
    if (Document)
    {
        Document->ObjectsMoved = false;
        if (changed)
            Document->SetModified(PageItem);
    }
}

void CWebText::ShowCaretBeforeKeys(wxRichTextCtrl* editor)
{
    editor->Bind(wxEVT_CHAR, [editor](wxKeyEvent& event) {
        event.Skip();
        const long caret = editor->GetCaretPosition();
        wxRect at;
        if (!editor->GetCaretPositionForIndex(caret, at))
            return;
        const int top = EditorScrolled(editor);
        if (at.y < top || at.y + at.height > top + editor->GetClientSize().y)
            editor->ScrollIntoView(caret, WXK_DOWN);
    });
}

int CWebText::EditorScrolled(const wxRichTextCtrl* editor)
{
    int unit = 0;
    editor->GetScrollPixelsPerUnit(nullptr, &unit);
    return editor->GetViewStart().y * unit;
}
