// The property inspector: what it shows for the canvas's selection, how a
// changed row reaches the page or object, Copy and Paste of a row's value,
// and the rows kept in step after a move or resize. Also the frame's side
// of the model's host calls.
#include "mainframe/MainFrame.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/propgrid/manager.h>
#include <wx/stattext.h>

#include "document/FilePropertyEx.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "mainframe/ObjectManagerDlg.h"

#include <algorithm>

namespace
{
constexpr int ID_ROW_COPY = 5032;
constexpr int ID_ROW_PASTE = 5033;

// The row named by the translation of id directly below parent, or null.
wxPGProperty* ChildRow(wxPGProperty* parent, const char* id)
{
    return parent ? parent->GetPropertyByName(wxGetTranslation(id)) : nullptr;
}

// A file row's value becomes the name the site stores before it is applied.
void ResolveTypedFile(wxPGProperty* row, CZelvanDoc* doc)
{
    if (auto* file = wxDynamicCast(row, wxFilePropertyEx))
        file->TakeStoredName(doc);
}

// What the fitted label column depends on, at the grid's width: its font
// and every row's label with its depth, kind and state.
void AddLabelColumnKey(const wxPGProperty* parent, wxString& key)
{
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i)
    {
        const wxPGProperty* row = parent->Item(i);
        key << '\n' << row->GetDepth() << (row->IsCategory() ? 'c' : 'r') << (row->HasFlag(wxPG_PROP_HIDDEN) ? 'h' : 's')
            << (row->IsExpanded() ? 'e' : 'f') << row->GetLabel();
        AddLabelColumnKey(row, key);
    }
}

// True when the inspector's help box shows no text: its caption and its
// text are the manager's static texts.
bool IsHelpBoxEmpty(wxPropertyGridManager* manager)
{
    for (wxWindow* child : manager->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            if (!text->GetLabel().empty())
                return false;
    return true;
}

bool IsImageObject(CZelvanObject* object)
{
    const wxClassInfo* image = wxClassInfo::FindClass("CWebImage");
    return image && object->IsKindOf(image);
}
} // namespace

wxPropertyGridPage* CMainFrame::GetPropertyPage()
{
    if (!m_pPropertyGrid)
        return nullptr;
    const int index = m_pPropertyGrid->GetPageByName("Properties");
    return index == wxNOT_FOUND ? nullptr : m_pPropertyGrid->GetPage(index);
}

void CMainFrame::PropertyGridUpdateSelection(CZelvanView* pView)
{
    if (m_bPropertyGridBusy)
        return;
    if (!pView)
        pView = GetActiveZelvanView();
    if (!pView)
        return;
    m_bPropertyGridBusy = true;
    PropertyCancelEdit();
    wxPropertyGridPage* page = GetPropertyPage();
    if (page)
    {
        m_pPropertyGrid->Freeze();
        if (pView->m_selection.IsEmpty())
        {
            m_pPropertyObject = nullptr;
            ClearInspectorRows(page);
            if (pView->m_pPageItem)
                pView->m_pPageItem->Page.PopulatePropertyGrid(page);
        }
        else
        {
            auto* first = static_cast<CZelvanObject*>(pView->m_selection.GetFirst()->GetData());
            if (first != m_pPropertyObject)
            {
                m_pPropertyObject = first;
                ClearInspectorRows(page);
                first->PopulatePropertyGrid(page);
                ActivateToolbar(IsImageObject(first));
            }
        }
        m_pPropertyGrid->Thaw();
        FitInspectorLabels();
    }
    if (pView->m_pCanvas)
        pView->m_pCanvas->SetFocus();
    m_bPropertyGridBusy = false;
}

void CMainFrame::FitInspectorLabels()
{
    if (!m_pPropertyGrid || !GetPropertyPage())
        return;
    wxPropertyGrid* grid = m_pPropertyGrid->GetGrid();
    const int width = grid->GetClientSize().x;
    if (width <= 0)
        return;
    // As far left as every label allows, then back to the middle when that
    // leaves room. Measuring every label is much of the time a new selection
    // takes: rows fitted before are put where they were fitted.
    const int centred = width / 2;
    wxString key;
    key << width << ' ' << grid->GetFont().GetNativeFontInfoDesc();
    AddLabelColumnKey(grid->GetRoot(), key);
    const auto known = m_fittedLabelColumns.find(key);
    if (known != m_fittedLabelColumns.end())
    {
        grid->SetSplitterPosition(std::max(known->second, centred));
        return;
    }
    grid->SetSplitterLeft(true);
    const int fitted = grid->GetSplitterPosition();
    if (m_fittedLabelColumns.size() >= 256)
        m_fittedLabelColumns.clear();
    m_fittedLabelColumns[key] = fitted;
    if (fitted < centred)
        grid->SetSplitterPosition(centred);
}

void CMainFrame::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    CZelvanView* view = GetActiveZelvanView();
    if (!row || !view)
        return;
    auto* doc = wxDynamicCast(view->GetDocument(), CZelvanDoc);
    ResolveTypedFile(row, doc);
    if (m_pPropertyObject)
    {
        m_pPropertyObject->ApplyValue(row);
        m_pPropertyObject->Invalidate();
        // A row may resize the object without a move (a menu refitted to
        // its text): the page grows with it before the undo step is taken.
        view->CheckObjectOverlaps();
    }
    else if (view->m_pPageItem)
    {
        view->m_pPageItem->Page.ApplyValue(row);
        view->OnUpdate(nullptr, nullptr);
    }
    // A row under another row is followed by its parent's own report: the
    // undo step is taken once, then.
    wxPGProperty* parent = row->GetParent();
    if (parent && !parent->IsCategory() && !parent->IsRoot())
        return;
    if (doc && view->m_pPageItem)
    {
        view->m_pPageItem->Page.CheckPoint();
        doc->SetModified(view->m_pPageItem);
    }
}

void CMainFrame::OnPropertyGridRightClick(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (!row)
        return;
    wxMenu menu;
    menu.Append(ID_ROW_COPY, _("Copy"));
    menu.Append(ID_ROW_PASTE, _("Paste"));
    // The choice is taken here and not sent as a command: the frame's own
    // Copy and Paste act on the canvas, not on the row.
    const int choice = m_pPropertyGrid->GetPopupMenuSelectionFromUser(menu);
    PropertyRowCommand(row, choice);
}

void CMainFrame::PropertyRowCommand(wxPGProperty* row, int id)
{
    if (!row || (id != ID_ROW_COPY && id != ID_ROW_PASTE))
        return;
    wxClipboardLocker locker;
    if (!locker)
        return;
    if (id == ID_ROW_COPY)
    {
        // The whole value: a file row shows only its file's name.
        wxTheClipboard->SetData(new wxTextDataObject(row->GetValueAsString(wxPG_FULL_VALUE)));
        return;
    }
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
        return;
    wxTextDataObject text;
    if (!wxTheClipboard->GetData(text))
        return;
    row->SetValueFromString(text.GetText(), wxPG_PROGRAMMATIC_VALUE);
    const wxVariant value = row->GetValue();
    if (GetPropertyPage())
        m_pPropertyGrid->ChangePropertyValue(row, value);
}

void CMainFrame::PropertyCancelEdit()
{
    if (m_pPropertyGrid && m_pPropertyGrid->GetGrid())
        m_pPropertyGrid->GetGrid()->CommitChangesFromEditor(0);
}

void CMainFrame::PropertySynchronizeObjectSize(CZelvanObject* pObject)
{
    wxPropertyGridPage* page = GetPropertyPage();
    // The rows belong to the object shown: another selected object's
    // rectangle written there would be applied to it by the next edit.
    if (!page || !pObject || pObject != m_pPropertyObject)
        return;
    wxPGProperty* general = page->GetPropertyByName(_("General"));
    wxPGProperty* position = ChildRow(general, "Position");
    if (!position)
        return;
    wxPGProperty* size = pObject->HideSize ? nullptr : ChildRow(general, "Size");
    // Only the rows whose values changed are set, together, and the grid
    // repaints them with its next paint: a nudge moves the object without
    // resizing it.
    wxVariant point;
    point << pObject->Rect.GetPosition();
    wxVariant extent;
    if (size)
        extent << pObject->Rect.GetSize();
    const bool moved = !(position->GetValue() == point);
    const bool resized = size && !(size->GetValue() == extent);
    if (!moved && !resized)
        return;
    if (moved)
        page->SetPropertyValue(position, point);
    if (resized)
        page->SetPropertyValue(size, extent);
}

void CMainFrame::PropertySynchronizePageSize(CZelvanPageItem* pItem)
{
    wxPropertyGridPage* page = GetPropertyPage();
    if (!page || !pItem || m_pPropertyObject)
        return;
    wxPGProperty* category = page->GetPropertyByName(_("Size"));
    if (!category || !category->IsCategory())
        return;
    const wxSize size = pItem->Page.PageSize;
    if (wxPGProperty* width = ChildRow(category, "Width"))
        if (width->GetValue().GetLong() != size.GetWidth())
            page->SetPropertyValue(width, size.GetWidth());
    if (wxPGProperty* height = ChildRow(category, "Height"))
        if (height->GetValue().GetLong() != size.GetHeight())
            page->SetPropertyValue(height, size.GetHeight());
}

void CMainFrame::UpdateObjectManagerSelection(CZelvanView* pView)
{
    if (pView && m_pObjectManager && !pView->m_selection.IsEmpty())
        m_pObjectManager->SelectObject(static_cast<CZelvanObject*>(pView->m_selection.GetFirst()->GetData()));
}

// --- What the model asks of the frame ----------------------------------------

void CMainFrame::RefreshInspector(bool rebuild)
{
    if (rebuild)
        m_pPropertyObject = nullptr;
    PropertyGridUpdateSelection(nullptr);
}

void CMainFrame::CancelInspectorEdit()
{
    PropertyCancelEdit();
}

void CMainFrame::EmptyInspector()
{
    m_pPropertyObject = nullptr;
    if (wxPropertyGridPage* page = GetPropertyPage())
        ClearInspectorRows(page);
}

void CMainFrame::ClearInspectorRows(wxPropertyGridPage* page)
{
    page->Clear();
    // The help box goes with the rows: it never shows a row that is gone.
    // Emptied only when it shows something: setting its texts lays the box
    // out and wraps them again, much of the time a new selection took.
    if (!IsHelpBoxEmpty(m_pPropertyGrid))
        m_pPropertyGrid->SetDescription(wxEmptyString, wxEmptyString);
}

void CMainFrame::ForgetObject(CZelvanObject* object)
{
    // The rows belong to an object that is going: they are emptied, so that
    // no later change can reach it.
    if (object && object == m_pPropertyObject)
        EmptyInspector();
}

wxWindow* CMainFrame::GetDialogParent()
{
    return this;
}

CZelvanView* CMainFrame::GetShownView()
{
    return GetActiveZelvanView();
}

void CMainFrame::SynchronizeObjectSize(CZelvanObject* object)
{
    PropertySynchronizeObjectSize(object);
}

void CMainFrame::SynchronizePageSize(CZelvanPageItem* item)
{
    PropertySynchronizePageSize(item);
}

void CMainFrame::UpdateObjectManager()
{
    if (m_pObjectManager)
        m_pObjectManager->Refresh(true);
}

void CMainFrame::RebuildStyleList(CZelvanDoc& doc)
{
    // A document made aside (to check a file or read a template) while the
    // canvas shows the open site leaves that site's style list alone.
    CZelvanView* shown = GetActiveZelvanView();
    if (shown && shown->GetDocument() && shown->GetDocument() != &doc)
        return;
    doc.CreateRichTextStyleSheet(m_pStyleChoice, m_pStyleMenu);
}

void CMainFrame::RebuildStyleMenu(CZelvanDoc& doc)
{
    doc.InitStyleMenu(m_pStyleMenu);
}
