#include "editor/ZelvanView.h"

#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"
#include "document/ZelvanDoc.h"
#include "editor/BaseTool.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ObjectManagerDlg.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanView, wxView);

CZelvanView::CZelvanView()
    : m_pFrame(nullptr)
    , m_pCanvas(nullptr)
    , m_pPageItem(nullptr)
    , m_pBackgroundImage(nullptr)
    , m_pBackgroundTile(nullptr)
{
}

CZelvanView::~CZelvanView()
{
    delete m_pBackgroundImage;
    delete m_pBackgroundTile;
    m_selection.Clear();
}

bool CZelvanView::OnCreate(wxDocument*, long)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return true;
    m_pFrame = frame;
    SetFrame(frame);
    m_pCanvas = frame->m_pCanvas;
    if (m_pCanvas)
        m_pCanvas->m_pView = this;
    Activate(true);
    return true;
}

bool CZelvanView::OnClose(bool)
{
    if (GetDocument() && !GetDocument()->Close())
        return false;
    if (m_pCanvas && m_pCanvas->m_pView == this)
        m_pCanvas->m_pView = nullptr;
    m_pCanvas = nullptr;
    m_selection.Clear();
    m_pPageItem = nullptr;
    if (m_pFrame)
        m_pFrame->SetTitle(wxTheApp ? wxTheApp->GetAppDisplayName() : wxString());
    SetFrame(nullptr);
    m_pFrame = nullptr;
    Activate(false);
    return true;
}

CZelvanPageItem* CZelvanView::FindFirstPage(CZelvanPageItem* item)
{
    CZelvanDoc* doc = wxDynamicCast(GetDocument(), CZelvanDoc);
    if (!item && !doc)
        return nullptr;
    for (CZelvanPageItem* child : item ? item->Items : doc->PageItems)
    {
        if (!child)
            continue;
        if (child->IsPage())
            return child;
        if (CZelvanPageItem* found = FindFirstPage(child))
            return found;
    }
    return nullptr;
}

void CZelvanView::OnInitialUpdate()
{
    if (!m_pPageItem)
        m_pPageItem = FindFirstPage(nullptr);
    m_selection.Clear();
    if (m_pPageItem)
    {
        CZelvanPage& page = m_pPageItem->Page;
        SetPageSize(page.GetSizeInUse(), true);
        page.CheckPoint();
    }
    LoadBackground(false);
    OnUpdate(nullptr, nullptr);
    CBaseTool::g_toolType = ID_TOOL_SELECT;

    CMainFrame* frame = GetMainFrame();
    if (frame && m_pCanvas && frame->m_pCanvas == m_pCanvas)
    {
        frame->UpdateToolboxSelection();
        frame->PropertyGridUpdateSelection(this);
        if (frame->m_pObjectManager)
            frame->m_pObjectManager->Refresh(true);
    }
}

void CZelvanView::OnDraw(wxDC* dc)
{
    if (!dc || !m_pPageItem)
        return;
    for (CZelvanObject* object : m_pPageItem->Page.Objects)
    {
        if (!object || !object->IsVisible())
            continue;
        object->View = this;
        object->Draw(dc);
    }
    for (wxObject* selected : m_selection)
        static_cast<CZelvanObject*>(selected)->DrawTracker(dc, TrackerSelected);
}

void CZelvanView::OnUpdate(wxView*, wxObject*)
{
    if (m_pCanvas)
        m_pCanvas->Refresh(true);
}

bool CZelvanView::IsSelected(const wxObject* object) const
{
    return m_selection.Find(const_cast<wxObject*>(object)) != nullptr;
}

void CZelvanView::Select(CZelvanObject* object, bool add)
{
    // A value half typed in the inspector belongs to the old selection.
    CMainFrame* frame = GetMainFrame();
    const bool shown = frame && m_pCanvas && frame->m_pCanvas == m_pCanvas;
    if (shown)
        frame->PropertyCancelEdit();
    if (!add)
        m_selection.Clear();
    if (object && !IsSelected(object))
        m_selection.Append(object);
    if (shown)
    {
        frame->PropertyGridUpdateSelection(this);
        frame->UpdateObjectManagerSelection(this);
    }
}

void CZelvanView::Remove(CZelvanObject* object)
{
    m_selection.DeleteObject(object);
}

void CZelvanView::InvalObj(CZelvanObject*)
{
    if (m_pCanvas)
        m_pCanvas->Refresh(true);
}

void CZelvanView::SetPageSize(wxSize size, bool updateRulers)
{
    if (!m_pCanvas)
        return;
    const int width = std::max(size.GetWidth(), 10) + 25;
    const int height = std::max(size.GetHeight(), 10) + 25;
    m_pCanvas->SetVirtualSize(width, height);
    if (!updateRulers)
        return;
    // The rulers belong to the main window that holds this canvas.
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_pCanvas == m_pCanvas)
    {
        if (frame->m_pHorzRuler)
            frame->m_pHorzRuler->Refresh();
        if (frame->m_pVertRuler)
            frame->m_pVertRuler->Refresh();
    }
}

bool CZelvanView::LoadBackground(bool)
{
    delete m_pBackgroundTile;
    m_pBackgroundTile = nullptr;
    delete m_pBackgroundImage;
    m_pBackgroundImage = nullptr;
    m_strBackgroundName = m_pPageItem ? m_pPageItem->Page.BackgroundImage : wxString();
    if (!m_pPageItem || m_pPageItem->Page.BackgroundImage.empty())
        return true;

    wxImage image;
    if (!LoadBoundedPicture(image, FileNameMakeLocal(m_pPageItem->Page.BackgroundImage)))
        return false;
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    m_pBackgroundImage = new wxImage(image);
    return true;
}

void CZelvanView::DrawBackground(wxDC* dc)
{
    if (!dc || !m_pPageItem || !m_pCanvas)
        return;
    const CZelvanPage& page = m_pPageItem->Page;
    // Loaded once per picture name: a picture that cannot be loaded (or
    // fetched) is not tried again at every paint, and a page showing another
    // name never gets the last page's picture.
    if (page.BackgroundImage != m_strBackgroundName)
        LoadBackground(false);

    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    m_pCanvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    m_pCanvas->GetViewStart(&startX, &startY);
    const wxSize client = m_pCanvas->GetClientSize();
    const wxRect visible(startX * unitX, startY * unitY, client.x, client.y);

    if (m_pBackgroundImage && page.BackgroundMode == 1)
    {
        int width = m_pBackgroundImage->GetWidth();
        int height = m_pBackgroundImage->GetHeight();
        if (width <= 0 || height <= 0)
            return;
        // A small picture repeated both ways is drawn from a tile of at least
        // 250 pixels each way; a tile that would be too big to make (a thin
        // picture that is very long) is not made.
        const int columns = static_cast<int>(250.0 / width) + 1;
        const int rows = static_cast<int>(250.0 / height) + 1;
        const bool tiled = page.Repeat == 0 && (width < 250 || height < 250)
                           && IsPaintableSize(columns * width, rows * height);
        if (tiled)
        {
            if (!m_pBackgroundTile)
            {
                m_pBackgroundTile = new wxBitmap(columns * width, rows * height);
                const wxBitmap picture(*m_pBackgroundImage);
                wxMemoryDC tileDC(*m_pBackgroundTile);
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < columns; ++column)
                        tileDC.DrawBitmap(picture, column * width, row * height, false);
            }
            width = m_pBackgroundTile->GetWidth();
            height = m_pBackgroundTile->GetHeight();
        }

        int x0 = 0;
        if (page.HorizontalAlignment == 2)
            x0 = visible.width - width - 1;
        else if (page.HorizontalAlignment == 1)
            x0 = visible.width / 2 - width / 2;
        if (page.Repeat == 0 || page.Repeat == 1)
            while (x0 > visible.x)
                x0 -= width;
        int y0 = 0;
        if (page.VerticalAlignment == 2)
            y0 = visible.y + visible.height - height - 1;
        else if (page.VerticalAlignment == 1)
            y0 = visible.height / 2 - height / 2;
        if (page.Repeat == 0 || page.Repeat == 2)
            while (y0 > visible.y)
                y0 -= height;

        const int right = visible.x + visible.width - 1;
        const int bottom = visible.y + visible.height - 1;
        for (int y = y0; y < bottom; y += height)
        {
            if (x0 < right)
            {
                for (int x = x0;; x += width)
                {
                    if (tiled)
                        dc->DrawBitmap(*m_pBackgroundTile, x, y, false);
                    else
                        DrawBitmapScaled(dc, *m_pBackgroundImage, wxRect(x, y, width, height));
                    if (page.Repeat == 2 || page.Repeat == 3 || x + width >= right)
                        break;
                }
            }
            if (page.Repeat == 1 || page.Repeat == 3)
                break;
        }
    }
    else if (page.BackgroundMode == 2 && page.BackgroundColor != page.GradientColor)
    {
        if (page.GradientStyle == 0)
            dc->GradientFillLinear(wxRect(visible.x, visible.y, page.PageSize.x, visible.height), page.GradientColor,
                                   page.BackgroundColor, wxEAST);
        else
            dc->GradientFillLinear(wxRect(visible.x, visible.y, visible.width, page.PageSize.y), page.GradientColor,
                                   page.BackgroundColor, wxSOUTH);
    }
}
