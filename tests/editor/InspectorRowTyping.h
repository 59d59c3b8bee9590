#pragma once

#include "editor/EditorTestSite.h"

#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

// A row of the object's inspector typed as the inspector does: the value
// applied, then the page's step.
inline void TypeInspectorRow(EditorTestSite& site, wxPropertyGridManager& rows, CZelvanObject& object,
                             const wxString& name, const wxVariant& value)
{
    // The view that paints an object is the one it moves in.
    object.View = site.view;
    wxPropertyGridPage* page = rows.GetPage(0);
    page->Clear();
    object.PopulatePropertyGrid(page);
    wxPGProperty* row = rows.GetGrid()->GetPropertyByName(name);
    ASSERT_NE(row, nullptr) << name;
    row->SetValue(value);
    EXPECT_TRUE(object.ApplyValue(row));
    object.Invalidate();
    site.view->CheckObjectOverlaps();
    site.Page().CheckPoint();
}
