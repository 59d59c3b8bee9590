#pragma once

// A page shown by a view on a canvas of its own, for the page editor's
// tests, and objects that paint themselves in one colour.

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

// A page object that fills its rectangle with one colour and counts its
// draws.
class CPaintedBox : public CZelvanObject
{
public:
    CPaintedBox(const wxRect& rect, const wxColour& colour)
        : CZelvanObject(rect)
        , Colour(colour)
    {
    }
    void Draw(wxDC* dc) override
    {
        ++Draws;
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(Colour));
        dc->DrawRectangle(Rect);
    }
    wxColour Colour;
    int Draws = 0;
};

// The editor aids of the application, put back as they were when the test
// ends.
class EditorAidsGuard
{
public:
    EditorAidsGuard()
        : m_app(GetZelvanApp())
    {
        if (m_app)
            m_saved = Aids(*m_app);
    }
    ~EditorAidsGuard()
    {
        if (m_app)
            Restore(*m_app, m_saved);
    }
    CZelvanApp* operator->() { return m_app; }

private:
    struct Saved
    {
        bool showGrid, gridOnTop, showGuides, guidesOnTop, snapGuides, snapGrid, showOutlines;
        int horz, vert;
        wxColour gridColor, guideColor;
    };
    static Saved Aids(const CZelvanApp& app)
    {
        return {app.ShowGrid, app.GridOnTop, app.ShowRulerGuides, app.RulerGuidesOnTop, app.SnapToGuideLines,
                app.SnapToGrid, app.ShowOutlines, app.HorzSpace, app.VertSpace, app.GridColor, app.GuideColor};
    }
    static void Restore(CZelvanApp& app, const Saved& s)
    {
        app.ShowGrid = s.showGrid;
        app.GridOnTop = s.gridOnTop;
        app.ShowRulerGuides = s.showGuides;
        app.RulerGuidesOnTop = s.guidesOnTop;
        app.SnapToGuideLines = s.snapGuides;
        app.SnapToGrid = s.snapGrid;
        app.ShowOutlines = s.showOutlines;
        app.HorzSpace = s.horz;
        app.VertSpace = s.vert;
        app.GridColor = s.gridColor;
        app.GuideColor = s.guideColor;
    }
    CZelvanApp* m_app;
    Saved m_saved{};
};

// A document with one page "index", shown by a view on a canvas in a frame
// of its own (shown only when asked, for paths that need a real window).
class EditorTestSite
{
public:
    explicit EditorTestSite(bool show = false, wxSize client = wxSize(600, 400))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "editor test", wxPoint(0, 0), wxSize(client.x + 40, client.y + 60));
        view = new CZelvanView;
        canvas = new CZelvanCanvas(view, frame, wxPoint(0, 0), client, 0);
        canvas->SetScrollbars(20, 20, 50, 50);
        canvas->SetClientSize(client);
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        view->SetDocument(&doc);
        view->m_pCanvas = canvas;
        view->m_pPageItem = item;
        view->SetPageSize(item->Page.PageSize, false);
        if (show)
        {
            frame->Show();
            frame->Raise();
            wxTheApp->Yield(true);
        }
    }
    ~EditorTestSite()
    {
        if (canvas->HasCapture())
            canvas->ReleaseMouse();
        canvas->m_pView = nullptr;
        view->m_pCanvas = nullptr;
        doc.Modify(false);
        doc.GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
        frame->Destroy();
    }
    template <typename Object> Object* Add(Object* object)
    {
        doc.Add(item, object);
        return object;
    }
    CZelvanPage& Page() { return item->Page; }
    // What the canvas shows, read back from the window.
    wxImage Grab()
    {
        const wxSize size = canvas->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxClientDC window(canvas);
            wxMemoryDC copy(bitmap);
            copy.Blit(0, 0, size.x, size.y, &window, 0, 0);
        }
        return bitmap.ConvertToImage();
    }
    // A left-button event at the point handed to the canvas: the press, a
    // move with the button down, or the release.
    void Mouse(wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(canvas);
        if (type == wxEVT_LEFT_DOWN)
            canvas->OnLeftDown(event);
        else if (type == wxEVT_MOTION)
            canvas->OnMouseMove(event);
        else
            canvas->OnLeftUp(event);
    }

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    CZelvanView* view = nullptr;
    CZelvanCanvas* canvas = nullptr;
    wxFrame* frame = nullptr;
};
