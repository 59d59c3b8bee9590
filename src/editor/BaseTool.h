#pragma once

#include "document/ObjectKindRegistry.h"

#include <wx/gdicmn.h>

#include <vector>

class CZelvanObject;
class CZelvanView;
class wxMouseEvent;

// Tool ids: 16000 the select tool, 16001 to 16075 the object kinds (16045
// the rotate tool, 16046 to 16049 the polygon tools), 18000 plus n the
// object of installed extension n.
using ToolType = int;

// What the current drag does (selectMode).
enum
{
    SelectModeNone = 0,
    SelectModeRubberBand = 1,
    SelectModeMove = 2,
    SelectModeHandle = 3,
    SelectModeGuide = 4,
    SelectModeRotate = 5
};

// State the tools share; page points are in page coordinates, the
// CBaseTool::g_pt* points in canvas window coordinates.
extern int selectMode;
// 0 none, 1 to 8 the resize handles clockwise from the top left, higher
// numbers handles of particular kinds.
extern int g_nDragHandle;
// Page point from which the next move step is measured.
extern wxPoint g_lastPoint;

// A mouse tool of the page canvas. The tool objects are built once, on the
// first lookup, and live for the whole run; the current tool is the one
// whose id equals g_toolType. The canvas calls the current tool for every
// left press, release, double click and mouse move, with the point in
// canvas window coordinates.
class CBaseTool
{
public:
    explicit CBaseTool(ToolType type);
    virtual ~CBaseTool() = default;

    // The registered tool of that id, or null. Look it up again for every
    // event; never keep the pointer.
    static CBaseTool* FindTool(ToolType type);

    // True only for the rotate tool.
    virtual bool IsModeRotate();
    // Captures the mouse for the canvas, sets m_down and stores the point
    // in g_ptDown and g_ptLast.
    virtual void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    // Nothing.
    virtual void OnLButtonDblClk(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    // Releases the mouse, clears m_down; a release at the press point makes
    // the select tool current.
    virtual void OnLButtonUp(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    // Stores the point in g_ptLast and gives the canvas the default cursor.
    virtual void OnMouseMove(CZelvanView* view, wxMouseEvent& event, const wxPoint& point);
    // Nothing.
    virtual void OnEditProperties(CZelvanView* view);
    // Nothing.
    virtual void OnEditHTML(CZelvanView* view);
    // Makes the select tool current.
    virtual void OnCancel();

    // Sets g_nDragHandle (a polygon that inserts a point while a handle is
    // dragged keeps the drag on the new point).
    void UpdateDragHandle(int handle);
    // True while the selection is being moved (selectMode 2).
    static bool IsModeMove();

    // Form membership of a moved or resized object: joins it to the form
    // whose drop area takes it, or releases it from its old form.
    void IntersectForm(CZelvanView* view, CZelvanObject* obj);
    // Highlights the form that would take the object; whether one does.
    bool HighlightForm(CZelvanView* view, CZelvanObject* obj);

    ToolType m_toolType;
    wxRect m_trackRect;                // rectangle of the object being resized
    CZelvanObject* m_trackObject;      // that object, or null; not owned
    bool m_down;                       // between this tool's press and release

    static ToolType g_toolType;        // the current tool
    static wxPoint g_ptDown;           // window point of the last default press
    static wxPoint g_ptLast;           // last window point seen by a tool

private:
    static std::vector<CBaseTool*>& Tools();
};
