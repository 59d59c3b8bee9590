#pragma once

// A shown page with one text object open in the canvas's in-place editor,
// and the commands the canvas takes for it.

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/text/WebText.h"

#include <wx/choice.h>
#include <wx/event.h>

#include <memory>

// A kind known to snapshots while a test runs (registered here unless the
// program registers it already).
template <typename Kind>
class InPlaceKind
{
public:
    InPlaceKind(const wxString& className, const wxString& typeName)
        : m_className(className)
    {
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        if (!registry.FindByClassName(className))
            m_registered = registry.Register(MakeObjectKind<Kind>(NoToolID, typeName, 0, nullptr));
    }
    ~InPlaceKind()
    {
        if (m_registered)
            CObjectKindRegistry::Get().Unregister(m_className);
    }
    InPlaceKind(const InPlaceKind&) = delete;
    InPlaceKind& operator=(const InPlaceKind&) = delete;

private:
    wxString m_className;
    bool m_registered = false;
};

class InPlaceEditingSite
{
public:
    explicit InPlaceEditingSite(const wxString& text = "Hello world")
        : site(true)
    {
        // The site's style sheet, with its list styles.
        styles = new wxChoice(site.frame, wxID_ANY);
        site.doc.CreateRichTextStyleSheet(styles, nullptr);
        object = site.Add(new CWebText(wxRect(100, 50, 200, 80)));
        object->Buffer().SetStyleSheet(&site.doc.StyleSheet);
        object->Buffer().AddParagraph(text);
        site.Page().CheckPoint();
        site.doc.Modify(false);
    }
    ~InPlaceEditingSite()
    {
        if (site.canvas->m_pEditor)
            site.canvas->KillEditFocus();
        wxTheApp->ProcessIdle();
    }

    CHtmlRichTextCtrl* Open()
    {
        object->OnOpen(site.view);
        wxTheApp->Yield(true);
        return editor = site.canvas->m_pEditor;
    }

    // A command through the canvas's own table; false when it is not taken.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(site.canvas);
        return site.canvas->GetEventHandler()->ProcessEvent(event);
    }

    struct UpdateState
    {
        bool enabled;
        bool checked;
    };
    UpdateState Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
        return {event.GetSetEnabled() ? event.GetEnabled() : true, event.GetSetChecked() && event.GetChecked()};
    }

    // The attributes of one character, read fresh.
    wxRichTextAttr At(long position)
    {
        wxRichTextAttr attributes;
        editor->GetStyle(position, attributes);
        return attributes;
    }
    // The paragraph attributes at a position.
    wxRichTextAttr ParagraphAt(long position)
    {
        wxRichTextAttr attributes;
        attributes.SetFlags(wxTEXT_ATTR_PARAGRAPH);
        editor->GetStyle(position, attributes);
        return attributes;
    }

    size_t UndoSteps() { return site.Page().UndoList.size(); }

    InPlaceKind<CWebText> kind{"CWebText", "Text"};
    EditorTestSite site;
    wxChoice* styles = nullptr;
    CWebText* object = nullptr;
    CHtmlRichTextCtrl* editor = nullptr;
};
