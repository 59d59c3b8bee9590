#pragma once

// A page with three plain objects on a canvas, with the commands and keys
// the canvas tests send through the toolkit's own event objects.

#include "document/PageTestSupport.h"
#include "editor/BaseTool.h"
#include "editor/EditorTestSite.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/images/WebImage.h"

#include <wx/event.h>

#include <vector>

// Kinds a test registers so that its objects are read back from snapshots
// by their class name; those it registered are taken back at its end.
class TestObjectKinds
{
public:
    TestObjectKinds() = default;
    TestObjectKinds(const TestObjectKinds&) = delete;
    TestObjectKinds& operator=(const TestObjectKinds&) = delete;
    ~TestObjectKinds()
    {
        for (const wxString& name : m_registered)
            CObjectKindRegistry::Get().Unregister(name);
    }

    void Add(const CObjectKind& kind, const wxString& name)
    {
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        if (!registry.FindByClassName(name) && registry.Register(kind))
            m_registered.push_back(name);
    }

private:
    std::vector<wxString> m_registered;
};

// The kinds of the canvas editing tests.
class CanvasEditKinds : public TestObjectKinds
{
public:
    CanvasEditKinds()
    {
        Add(MakeObjectKind<CZelvanObject>(NoToolID, "Unknown", 0, nullptr), "CZelvanObject");
        Add(MakeObjectKind<CWebForm>(NoToolID, "Form", 0, nullptr), "CWebForm");
        Add(MakeObjectKind<CDrawPolygon>(NoToolID, "Polygon", 0, nullptr), "CDrawPolygon");
        Add(MakeObjectKind<CWebImage>(NoToolID, "Image", 0, nullptr), "CWebImage");
    }
};

class CanvasEditSite
{
public:
    CanvasEditSite()
    {
        for (const wxRect& rect : {wxRect(10, 10, 40, 30), wxRect(100, 50, 30, 30), wxRect(200, 120, 50, 20)})
        {
            auto* object = new CZelvanObject(rect);
            object->Name = wxString::Format("Box%zu", objects.size() + 1);
            site.Add(object);
            objects.push_back(object);
        }
        CBaseTool::g_toolType = 16000;
    }

    // The first snapshot, as showing the page takes it, with the site saved.
    void Baseline()
    {
        site.Page().CheckPoint();
        site.doc.Modify(false);
    }

    void Select(std::vector<CZelvanObject*> chosen)
    {
        site.view->m_selection.Clear();
        for (CZelvanObject* object : chosen)
            site.view->Select(object, true);
    }

    std::vector<CZelvanObject*> Selection() const
    {
        std::vector<CZelvanObject*> chosen;
        for (wxObject* object : site.view->m_selection)
            chosen.push_back(static_cast<CZelvanObject*>(object));
        return chosen;
    }

    // The page as the project file holds it.
    PageBytes Bytes() { return WritePage(site.Page(), &site.doc); }

    // A menu command through the canvas's own event table; false when the
    // canvas does not take it.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(site.canvas);
        return site.canvas->GetEventHandler()->ProcessEvent(event);
    }

    // A key-down event on the canvas; returns whether it was passed on.
    bool Key(int code, bool command = false, bool shift = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(command);
        event.SetShiftDown(shift);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    bool UpdateEnabled(int id, bool undo)
    {
        wxUpdateUIEvent event(id);
        if (undo)
            site.canvas->OnUpdateUndo(event);
        else
            site.canvas->OnUpdateRedo(event);
        return event.GetEnabled();
    }

    void Undo()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_UNDO);
        site.canvas->OnUndo(event);
    }

    void Redo()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_REDO);
        site.canvas->OnRedo(event);
    }

    CanvasEditKinds kinds;
    EditorTestSite site;
    std::vector<CZelvanObject*> objects;
};
