// Links on the text edited in place and on the objects that carry one link,
// and the site's style sheets.
#include "editor/ZelvanCanvas.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "html/HtmlRichTextCtrl.h"
#include "html/RichTextLinkProperties.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebLogo.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebRollOver.h"
#include "objects/menus/WebNavigationBar.h"

#include <wx/settings.h>

#include <utility>
#include <vector>

namespace
{
// The link and link target of an object that carries one link, or null
// for the other kinds.
struct CanvasLinkFields
{
    wxString* link = nullptr;
    wxString* target = nullptr;
};

CanvasLinkFields CanvasLinkFieldsOf(CZelvanObject* object)
{
    CanvasLinkFields fields;
    if (auto* image = wxDynamicCast(object, CWebImage))
    {
        fields.link = &image->Link;
        fields.target = &image->LinkTarget;
    }
    else if (auto* rollOver = wxDynamicCast(object, CWebRollOver))
    {
        fields.link = &rollOver->Link;
        fields.target = &rollOver->LinkTarget;
    }
    else if (auto* shape = wxDynamicCast(object, CWebShape))
    {
        fields.link = &shape->Link;
        fields.target = &shape->LinkTarget;
    }
    else if (auto* polygon = wxDynamicCast(object, CDrawPolygon))
    {
        fields.link = &polygon->Link;
        fields.target = &polygon->LinkTarget;
    }
    else if (auto* logo = wxDynamicCast(object, CWebLogo))
    {
        fields.link = &logo->Link;
        fields.target = &logo->LinkTarget;
    }
    return fields;
}

// With nothing selected, selects the one character left of the caret; true
// when there is a selection then.
bool CanvasLinkSelectAtCaret(CHtmlRichTextCtrl* editor)
{
    if (!editor->HasSelection())
    {
        const long caret = editor->GetCaretPosition();
        if (caret >= 0)
            editor->SetSelection(caret, caret + 1);
    }
    return editor->HasSelection();
}

// The run holding the first character of range, or null.
wxRichTextObject* CanvasLinkRunAt(CHtmlRichTextCtrl* editor, const wxRichTextRange& range)
{
    return editor->GetFocusObject()->GetLeafObjectAtPosition(range.GetStart());
}

// A line typed after a link holds the link in its paragraph's attributes
// (the new paragraph takes the typing style), where the page writer reads
// it under every run. For the paragraphs that range touches, each run
// without a link of its own is given the paragraph's, so that taking the
// link from those paragraphs leaves the text outside range as it was.
void CanvasLinkMoveParagraphLinksToRuns(CHtmlRichTextCtrl* editor, const wxRichTextRange& range)
{
    const wxRichTextRange characters = range.ToInternal();
    std::vector<std::pair<wxRichTextRange, wxString>> runs;
    for (wxRichTextObject* child : editor->GetFocusObject()->GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph || paragraph->GetRange().IsOutside(characters) || !paragraph->GetAttributes().HasURL())
            continue;
        const wxString url = paragraph->GetAttributes().GetURL();
        for (wxRichTextObject* run : paragraph->GetChildren())
            if (!run->GetAttributes().HasURL() && run->GetRange().GetLength() > 0)
                runs.emplace_back(run->GetRange().FromInternal(), url);
    }
    for (const auto& [at, url] : runs)
    {
        wxRichTextAttr link;
        link.SetURL(url);
        editor->SetStyleEx(at, link, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    }
}

// Sets the link's target and class on the characters of range (API range).
void CanvasLinkSetRunTexts(CHtmlRichTextCtrl* editor, const wxRichTextRange& range, const wxString& target,
                           const wxString& linkClass)
{
    const wxRichTextRange characters = range.ToInternal();
    const auto setOn = [&](wxRichTextParagraphLayoutBox& box) {
        CRichTextLinkProperties::SetOnRange(box, characters, CRichTextLinkProperties::TargetName, target);
        CRichTextLinkProperties::SetOnRange(box, characters, CRichTextLinkProperties::ClassName, linkClass);
    };
    setOn(*editor->GetFocusObject());
    // The step just taken keeps copies of the changed paragraphs that redo
    // puts back: they get the texts too, or redo would lose them.
    if (auto* step = wxDynamicCast(editor->GetCommandProcessor()->GetCurrentCommand(), wxRichTextCommand))
        for (wxList::compatibility_iterator node = step->GetActions().GetFirst(); node; node = node->GetNext())
            setOn(static_cast<wxRichTextAction*>(node->GetData())->GetNewParagraphs());
    editor->Refresh();
}
} // namespace

void CZelvanCanvas::OnInsertLink(wxCommandEvent&)
{
    CZelvanDoc* doc = GetDocument();
    if (!doc || !m_pView)
        return;
    CZelvanPageItem* item = m_pView->m_pPageItem;

    if (InEditMode())
    {
        if (!CanvasLinkSelectAtCaret(m_pEditor))
            return;
        const wxRichTextRange range = m_pEditor->GetSelectionRange();
        wxRichTextAttr attributes;
        m_pEditor->GetStyleForRange(range, attributes);
        const bool wasLink = attributes.HasURL();

        wxString url, target, styleName;
        if (wasLink)
        {
            m_pEditor->SelectLink();
            url = attributes.GetURL();
            if (wxRichTextObject* run = CanvasLinkRunAt(m_pEditor, range))
            {
                target = CRichTextLinkProperties::GetTarget(*run);
                styleName = CRichTextLinkProperties::GetClass(*run);
            }
        }
        if (!AskLink(true, url, target, styleName))
            return;

        // The new link and, for text that was no link, its look: one step
        // of the editor's undo.
        m_pEditor->BeginBatchUndo(_("Link"));
        wxRichTextAttr link;
        link.SetURL(url);
        m_pEditor->SetStyleEx(range, link, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        if (!wasLink)
        {
            wxRichTextAttr look;
            look.SetTextColour(wxColour(0, 0, 255));
            look.SetFontUnderlined(true);
            m_pEditor->SetStyleEx(range, look, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        }
        m_pEditor->EndBatchUndo();
        CanvasLinkSetRunTexts(m_pEditor, range, target, styleName);
        doc->SetModified(item);
        return;
    }

    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.size() != 1)
        return;
    CZelvanObject* object = selection.front();
    if (object->IsKindOf(wxCLASSINFO(CWebNavigationBar)))
    {
        object->OnEditProperties();
        return;
    }
    const CanvasLinkFields fields = CanvasLinkFieldsOf(object);
    if (!fields.link)
        return;
    wxString url = *fields.link;
    wxString target = *fields.target;
    wxString styleName;
    if (!AskLink(false, url, target, styleName))
        return;
    *fields.link = url;
    *fields.target = target;
    PageChanged(false);
}

void CZelvanCanvas::OnUpdateInsertLink(wxUpdateUIEvent& event)
{
    if (InEditMode())
    {
        event.Enable(true);
        return;
    }
    const std::vector<CZelvanObject*> selection = GetSelection();
    event.Enable(selection.size() == 1 && (CanvasLinkFieldsOf(selection.front()).link ||
                                           selection.front()->IsKindOf(wxCLASSINFO(CWebNavigationBar))));
}

void CZelvanCanvas::OnFormatRemoveLink(wxCommandEvent&)
{
    CZelvanDoc* doc = GetDocument();
    if (!doc || !m_pView)
        return;
    CZelvanPageItem* item = m_pView->m_pPageItem;

    if (InEditMode())
    {
        if (!CanvasLinkSelectAtCaret(m_pEditor))
            return;
        const wxRichTextRange range = m_pEditor->GetSelectionRange();
        // The address goes altogether (an empty one would still make a
        // link), from the characters and from the paragraphs they stand in;
        // the text looks like plain text again.
        m_pEditor->BeginBatchUndo(_("Remove Link"));
        CanvasLinkMoveParagraphLinksToRuns(m_pEditor, range);
        wxRichTextAttr address;
        address.SetURL(wxT("-"));
        m_pEditor->SetStyleEx(range, address,
                              wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY |
                                  wxRICHTEXT_SETSTYLE_REMOVE);
        m_pEditor->SetStyleEx(range, address,
                              wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY |
                                  wxRICHTEXT_SETSTYLE_REMOVE);
        // Text typed next is no link either.
        wxRichTextAttr typing = m_pEditor->GetDefaultStyleEx();
        if (typing.HasURL())
        {
            wxRichTextRemoveStyle(typing, address);
            m_pEditor->SetDefaultStyle(typing);
        }
        wxRichTextAttr plain;
        plain.SetFontUnderlined(false);
        plain.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        m_pEditor->SetStyleEx(range, plain, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        m_pEditor->EndBatchUndo();
        CanvasLinkSetRunTexts(m_pEditor, range, wxEmptyString, wxEmptyString);
        doc->SetModified(item);
        return;
    }

    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.size() != 1)
        return;
    const CanvasLinkFields fields = CanvasLinkFieldsOf(selection.front());
    if (fields.link)
    {
        fields.link->clear();
        fields.target->clear();
    }
    PageChanged(false);
}

void CZelvanCanvas::OnUpdateFormatRemoveLink(wxUpdateUIEvent& event)
{
    if (InEditMode())
    {
        event.Enable(true);
        return;
    }
    const std::vector<CZelvanObject*> selection = GetSelection();
    event.Enable(selection.size() == 1 && CanvasLinkFieldsOf(selection.front()).link);
}

void CZelvanCanvas::OnUpdateFormatStyles(wxUpdateUIEvent&) {}
