// The canvas's clipboard commands and what is dropped onto it.

#include "editor/ZelvanCanvas.h"

#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/ClipboardFormatWatch.h"
#include "editor/EditorHost.h"
#include "editor/ZelvanDataObjects.h"
#include "editor/ZelvanDropTarget.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/forms/FormMembership.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/images/WebImage.h"
#include "objects/text/WebTable.h"

#include <algorithm>
#include <map>

namespace
{
// Carries canvas objects to and from the clipboard and turns dropped tool ids and image files into
// objects on the page. Clipboard commands first ask whether an in-place text edit is running and,
// if so, leave the work to that editor. Otherwise copy gathers the selection with the members of
// its forms, and paste reads such a set back, gives the copies new ids and repairs the references
// between them. Paste at the pointer differs from plain paste only by a flag that is up during the
// call. Changes to the page end in a checkpoint, which closes the undo step.
constexpr int ClipboardPasteAtPointer = 12113;
} // namespace

// Two ids lead to paste: wxID_PASTE keeps the stored positions, while ClipboardPasteAtPointer goes
// through OnPasteInPlace. Both share one update handler, so they are enabled together. The window
// takes ownership of the drop target, so it must not be deleted elsewhere.
void CZelvanCanvas::BindClipboardCommands()
{
    Bind(wxEVT_MENU, &CZelvanCanvas::OnCut, this, wxID_CUT);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnCopy, this, wxID_COPY);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnPaste, this, wxID_PASTE);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnPasteInPlace, this, ClipboardPasteAtPointer);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateCut, this, wxID_CUT);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdatePaste, this, wxID_PASTE);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdatePaste, this, ClipboardPasteAtPointer);
    SetDropTarget(new CZelvanDropTarget(this));
}

void CZelvanCanvas::OnCopy(wxCommandEvent&)
{
    if (InEditMode())
    {
        m_pEditor->Copy();
        // The text editor writes the clipboard itself here, so there is no SetData result to give
        // the watch, as the object path does with Put.
        m_pPasteWatch->Forget();
        return;
    }
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.empty())
        return;
    wxClipboardLocker locker;
    if (!locker)
    {
        wxLogError(_("Can't open the clipboard"));
        return;
    }
    // Each form brings its members right after it; an object selected as
    // well as brought by its form goes once. A field copied without its form
    // is copied alone: pasted, it joins the form it lands on.
    CZelvanDoc* doc = GetDocument();
    CZelvanPageItem* item = m_pView->m_pPageItem;
    wxList objects;
    // The search compares pointers, so the list keeps the order of first arrival and an object
    // reached both by selection and through its form is written once.
    auto addOnce = [&objects](CZelvanObject* object) {
        if (!objects.Find(object))
            objects.Append(object);
    };
    for (CZelvanObject* object : selection)
    {
        addOnce(object);
        if (auto* form = wxDynamicCast(object, CWebForm))
            for (int id : form->MemberIds)
                if (CZelvanObject* member = doc && item ? doc->GetObjectFromID(item, id) : nullptr)
                    addOnce(member);
    }
    // The clipboard owns the data object after SetData, so nothing here deletes it. The watch gets
    // the success flag, which later decides whether paste is enabled.
    m_pPasteWatch->Put(wxTheClipboard->SetData(new CZelvanDataObjects(objects)));
}

void CZelvanCanvas::OnCut(wxCommandEvent& event)
{
    if (InEditMode())
    {
        m_pEditor->Cut();
        m_pPasteWatch->Forget();
        return;
    }
    OnCopy(event);
    OnDelete(event);
}

// The flag lasts only for this call. OnPaste has several early returns, and clearing the flag here
// covers them all, so a later plain paste does not land at an old pointer position.
void CZelvanCanvas::OnPasteInPlace(wxCommandEvent& event)
{
    // Chosen from the page menu: the objects go where the menu was asked
    // for, not where its entry is.
    m_bPasteAtPointer = true;
    OnPaste(event);
    m_bPasteAtPointer = false;
}

// Works in passes: read the objects, find their top left corner, add each one under a new id,
// translate the references, then settle form membership. The passes cannot be merged, because each
// needs the complete result of the one before.
void CZelvanCanvas::OnPaste(wxCommandEvent&)
{
    if (InEditMode())
    {
        if (m_pEditor->CanPaste())
            m_pEditor->Paste();
        return;
    }
    CZelvanDoc* doc = GetDocument();
    CZelvanPage* page = GetPage();
    if (!doc || !page)
        return;
    CZelvanPageItem* item = m_pView->m_pPageItem;

    // The inner block limits how long the clipboard stays open: the locker closes it at the
    // closing brace, before the page is changed.
    wxList pasted;
    {
        wxClipboardLocker locker;
        if (!locker)
        {
            wxLogError(_("Can't open the clipboard"));
            return;
        }
        wxList none;
        CZelvanDataObjects data(none);
        if (!wxTheClipboard->IsSupported(data.GetPreferredFormat()) || !wxTheClipboard->GetData(data))
        {
            wxLogStatus(_("No objects on the clipboard"));
            return;
        }
        // A payload that cannot be read whole pastes nothing.
        if (!data.GetObjects(pasted, doc))
            return;
    }

    // A page shown without a snapshot yet gets one first, so that the paste
    // is an undo step of its own.
    if (!page->SnapshotDocument)
        page->SnapshotDocument = doc;
    page->StartHistory();

    wxPoint target(0, 0);
    if (m_bPasteAtPointer)
    {
        // Both sources are in client coordinates: the point kept by PrepareContextMenu, or the
        // current mouse position if no menu was opened. ClientToDoc then brings the point into the
        // coordinates that Rect uses.
        target = m_bContextMenuPoint ? m_ptContextMenu : ScreenToClient(wxGetMousePosition());
        m_pView->ClientToDoc(target);
    }
    m_pView->m_selection.Clear();
    int minX = 32767;
    int minY = 32767;
    for (wxObject* entry : pasted)
    {
        // Normalizing works on a copy, so the stored Rect stays as it is while the corner is
        // measured from the true left and top edges.
        wxRect rect = static_cast<CZelvanObject*>(entry)->Rect;
        NormalizeRect(rect);
        minX = std::min(minX, rect.x);
        minY = std::min(minY, rect.y);
    }

    m_pView->m_bLockSelection = true;
    std::map<int, int> newIds;
    // A plain paste leaves the target at (0, 0), which means no move.
    const bool move = target.x != 0 && target.y != 0;
    for (wxObject* entry : pasted)
    {
        auto* object = static_cast<CZelvanObject*>(entry);
        m_pView->m_selection.Append(object);
        const int oldId = object->ObjectID;
        // The copied id is no claim on the page: the copy takes the smallest
        // id that no object there uses.
        object->ObjectID = -1;
        if (move)
        {
            // One offset serves all objects, so their layout is kept. With corners at (40, 50) and
            // (90, 70) and a target of (200, 300), the offset is (160, 250) and the copies land at
            // (200, 300) and (250, 320).
            const int dx = target.x - minX;
            const int dy = target.y - minY;
            object->Rect.Offset(dx, dy);
            // A polygon keeps its points apart from its rectangle, so they need the same offset.
            // The loop stops at the smaller of PointCount and the vector's size, which keeps the
            // index in range if the two disagree.
            if (auto* polygon = wxDynamicCast(object, CDrawPolygon))
                for (int i = 0; i < polygon->PointCount && i < static_cast<int>(polygon->Points.size()); ++i)
                    polygon->Points[static_cast<size_t>(i)] += wxPoint(dx, dy);
        }
        object->Locked = false;
        // The group id belongs to the originals; keeping it would tie the copies to that group.
        object->GroupID = -1;
        doc->Add(item, object);
        if (auto* table = wxDynamicCast(object, CWebTable))
            table->InitializePageItem();
        // The new id can be read only after Add, since it was set to -1 above.
        newIds[oldId] = object->ObjectID;
    }
    // Needs the finished map, because a form can precede its members in the list. If form 5 with
    // members 6 and 7 is pasted as 8, 9 and 10, its MemberIds become 9 and 10, and a ContainerID
    // of 5 becomes 8. A container that was not pasted along gives -1.
    for (wxObject* entry : pasted)
    {
        auto* object = static_cast<CZelvanObject*>(entry);
        if (auto* form = wxDynamicCast(object, CWebForm))
            for (size_t i = 0; i < form->MemberIds.GetCount(); ++i)
            {
                const auto found = newIds.find(form->MemberIds[i]);
                if (found != newIds.end())
                    form->MemberIds[i] = found->second;
            }
        if (object->ContainerID != -1)
        {
            const auto found = newIds.find(object->ContainerID);
            object->ContainerID = found != newIds.end() ? found->second : -1;
        }
    }
    // Each copy belongs to the form it now stands on, as a moved object does:
    // a field pasted onto its form's place joins that form.
    for (wxObject* entry : pasted)
        CFormMembership::Place(*page, *static_cast<CZelvanObject*>(entry));
    doc->SetModified(item);
    m_pView->OnUpdate(nullptr, nullptr);
    // Every copy was put in the selection above; members are taken out again so that their form
    // stands for them.
    for (wxObject* entry : pasted)
        if (auto* form = wxDynamicCast(entry, CWebForm))
            for (int id : form->MemberIds)
                if (CZelvanObject* member = doc->GetObjectFromID(item, id))
                    m_pView->Deselect(member);
    m_pView->m_bLockSelection = false;
    page->CheckPoint();
    GetDocumentHost().RefreshInspector(true);
}

void CZelvanCanvas::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode() ? m_pEditor->CanCut() : m_pView && !m_pView->m_selection.IsEmpty());
}

void CZelvanCanvas::OnUpdatePaste(wxUpdateUIEvent& event)
{
    if (InEditMode())
    {
        event.Enable(m_pEditor->CanPaste());
        return;
    }
    // Asking the display server at each update pass costs a round trip.
    event.Enable(m_pPasteWatch->Holds());
}

wxSize CZelvanCanvas::GetInitialObjectSize(int toolType)
{
    switch (toolType)
    {
    case 16001: return wxSize(250, 3);
    case 16002: return wxSize(250, 16);
    case 16004: return wxSize(250, 40);
    case 16005:
    case 16009: return wxSize(96, 21);
    case 16007:
    case 16008:
    case 16023: return wxSize(20, 20);
    case 16010:
    case 16068: return wxSize(96, 25);
    case 16024: return wxSize(380, 50);
    case 16027: return wxSize(150, 34);
    case 16028: return wxSize(124, 132);
    case 16030: return wxSize(60, 50);
    case 16032: return wxSize(200, 23);
    case 16034: return wxSize(190, 25);
    case 16035: return wxSize(230, 40);
    case 16043: return wxSize(200, 200);
    case 16044: return wxSize(200, 20);
    default: return wxSize(100, 100);
    }
}

// The text is expected to be a decimal tool id. The drop is played to that tool as a press, a move
// and a release, so the object is made by the same path as one drawn by hand. The result says
// whether the text named an object tool.
bool CZelvanCanvas::OnDrop(const wxString& text)
{
    if (!m_pView)
        return false;
    m_pView->OnUpdate(nullptr, nullptr);
    long number = 0;
    // The range is checked while the number is still a long, so the cast to int below cannot cut
    // off a large value.
    if (!text.ToLong(&number, 10) || number < FirstObjectToolID || number > LastExtensionToolID)
        number = 0;
    const int type = static_cast<int>(number);
    // Only an object tool draws at the drop; other text (the select,
    // rotate or polygon tools among it) places nothing.
    const bool objectTool = IsObjectToolID(type);
    if (objectTool)
    {
        CBaseTool::g_toolType = type;
        if (GetEditorHost().GetEditorCanvas() == this)
            GetEditorHost().ShowCurrentTool();
        if (CBaseTool* tool = CBaseTool::FindTool(type))
        {
            const wxPoint point = ScreenToClient(wxGetMousePosition());
            // For tool 16004 the size is 250 by 40, so a drop at (100, 60) ends the drag at (349,
            // 99).
            m_szDrop = GetInitialObjectSize(type);
            wxMouseEvent event(wxEVT_NULL);
            // A drag takes in the pixel it ends on: ending one short of the
            // size gives the object exactly that size.
            const wxPoint end = point + m_szDrop - wxSize(1, 1);
            tool->OnLButtonDown(m_pView, event, point);
            tool->OnMouseMove(m_pView, event, end);
            tool->OnLButtonUp(m_pView, event, end);
            FormHighlightOff();
        }
    }
    CZelvanDoc* doc = GetDocument();
    // Clearing the flag after the checkpoint keeps the same change from being recorded again
    // later.
    if (doc && doc->ObjectsMoved && m_pView->m_pPageItem)
    {
        m_pView->m_pPageItem->Page.CheckPoint();
        doc->ObjectsMoved = false;
    }
    // The tool type is shared by all canvases, so it goes back to the select tool even when the
    // text placed nothing.
    CBaseTool::g_toolType = SelectToolID;
    if (GetEditorHost().GetEditorCanvas() == this)
        GetEditorHost().ShowCurrentTool();
    KillEditFocus();
    return objectTool;
}

// Places each dropped picture at its pixel size with its top left corner at the drop point. With
// Shift held, the first file with an accepted extension becomes the page background instead, and
// the rest are not looked at. Other extensions and pictures that fail to load are skipped.
bool CZelvanCanvas::OnDropFiles(int x, int y, const wxArrayString& names)
{
    CZelvanDoc* doc = GetDocument();
    CZelvanPage* page = GetPage();
    if (!m_pView || !doc || !page)
        return false;
    CZelvanPageItem* item = m_pView->m_pPageItem;
    int added = 0;
    for (const wxString& name : names)
    {
        const wxString extension = wxFileName(name).GetExt().Lower();
        if (extension != "jpeg" && extension != "gif" && extension != "jpg" && extension != "png")
            continue;
        wxFileName file(name);
        // A relative name would depend on the working directory of the moment, so the full path is
        // stored.
        file.MakeAbsolute();
        wxString path = file.GetFullPath();
        if (wxGetKeyState(WXK_SHIFT))
        {
            page->BackgroundImage = path;
            page->BackgroundMode = 1;
            m_pView->LoadBackground();
            doc->SetModified(item);
            page->CheckPoint();
            m_pView->OnUpdate(nullptr, nullptr);
            GetDocumentHost().RefreshInspector(true);
            return true;
        }
        CZelvanImage image;
        if (!image.LoadImage(path))
            continue;
        wxPoint point(x, y);
        m_pView->ClientToDoc(point);
        auto* object = new CWebImage(wxRect(point, wxSize(image.Image.GetWidth(), image.Image.GetHeight())));
        object->FileName = path;
        doc->Add(item, object);
        ++added;
    }
    // One checkpoint after the loop makes the whole drop a single undo step, however many pictures
    // it added.
    if (added > 0)
    {
        page->CheckPoint();
        m_pView->OnUpdate(nullptr, nullptr);
    }
    return true;
}
