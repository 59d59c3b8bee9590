/*
 * Builds a wizard of five pages and, at its end, turns the control rows of the third page into
 * document objects inside the target form. CreateControls makes the pages, links them in a line
 * and gives the first page two shortcuts past it. OnWizardFinish runs over the rows twice: once to
 * measure the labels, since the control column depends on the widest one, and once to place
 * everything from top to bottom. m_targetForm must be set before that call, and afterwards the
 * rows are empty.
 */
#include "dialogs/FormWizard.h"

#include <wx/font.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "dialogs/FormWizardFinish.h"
#include "dialogs/FormWizardPage1.h"
#include "dialogs/FormWizardPage2.h"
#include "dialogs/FormWizardPage3.h"
#include "dialogs/FormWizardPage4.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "imaging/ImagingSettings.h"
#include "objectdialogs/forms/HiddenFieldsDlg.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebHiddenField.h"
#include "objects/forms/WebLabel.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebText.h"
#include "platform/TextMeasurer.h"

wxIMPLEMENT_DYNAMIC_CLASS(CFormWizard, wxWizard);

CFormWizard::CFormWizard() = default;

CFormWizard::CFormWizard(wxWindow* parent, int id, const wxPoint& pos)
{
    Create(parent, id, pos);
}

bool CFormWizard::Create(wxWindow* parent, int id, const wxPoint& pos)
{
    // Makes validation and data transfer reach controls nested inside the pages, not just the
    // wizard's direct children.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxWizard::Create(parent, id, _("Form Wizard"), wxNullBitmap, pos,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    CreateControls();
    return true;
}

void CFormWizard::CreateControls()
{
    m_page1 = new CFormWizardPage1(this);
    // Each page is added to the area sizer so that the area is large enough for the largest of
    // them, whichever route the user takes.
    GetPageAreaSizer()->Add(m_page1);
    m_page2 = new CFormWizardPage2(this);
    GetPageAreaSizer()->Add(m_page2);
    m_page3 = new CFormWizardPage3(this);
    GetPageAreaSizer()->Add(m_page3);
    m_page4 = new CFormWizardPage4(this);
    GetPageAreaSizer()->Add(m_page4);
    m_finish = new CFormWizardFinish(this);
    GetPageAreaSizer()->Add(m_finish);
    wxWizardPageSimple::Chain(m_page1, m_page2);
    wxWizardPageSimple::Chain(m_page2, m_page3);
    wxWizardPageSimple::Chain(m_page3, m_page4);
    wxWizardPageSimple::Chain(m_page4, m_finish);
    // The shortcuts are plain pointers beside the chain: the wizard choice jumps over page 2, the
    // blank choice over pages 2 to 4.
    m_page1->m_wizardNext = m_page3;
    m_page1->m_blankNext = m_finish;
}

wxWizardPage* CFormWizard::GetFirstPage() const
{
    return m_page1;
}

void CFormWizard::OnWizardFinish()
{
    CWebForm* form = m_targetForm;
    // Without a form, its document or its page there is nowhere to put the objects, so nothing is
    // changed and the rows stay as they are.
    if (!form || !m_page3 || !form->Document || !form->PageItem)
        return;
    CZelvanDoc* doc = form->Document;
    CZelvanPageItem* item = form->PageItem;
    CZelvanView* view = form->View;
    std::vector<CFormControlRow>& rows = m_page3->m_rows;

    // The labels are measured in the page's default font.
    const CZelvanPage& page = item->Page;
    // A page without a positive font size is measured at 10 points.
    const int points = page.FontSize > 0 ? page.FontSize : 10;
    // ScaleFont is an optional function pointer; while it is not set, the point size is used
    // unscaled.
    const wxFont font(CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(points) : points,
                      wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      CWebText::DefaultFaceName(&page));
    CTextMeasurer measurer;
    int rowHeight = 20;
    int labelRowWidth = 20;
    int fieldLabelWidth = 0;
    for (const CFormControlRow& row : rows)
    {
        const wxSize size = measurer.GetTextExtent(row.Label, font);
        rowHeight = std::max(rowHeight, size.y);
        // The two widths are kept apart so that a long label standing alone does not push the
        // column of controls to the right.
        if (wxDynamicCast(row.Object, CWebLabel))
            labelRowWidth = std::max(labelRowWidth, size.x);
        else
            fieldLabelWidth = std::max(fieldLabelWidth, size.x);
    }

    const int labelLeft = form->Rect.x + 10;
    // With the form at x = 100 and a widest field label of 80, labels start at 110 and controls at
    // 205. The label text is 80 + 10 wide and ends at 200, which leaves a gap of 5.
    const int controlLeft = form->Rect.x + fieldLabelWidth + 25;
    int top = form->Rect.y + 15;
    for (CFormControlRow& row : rows)
    {
        if (!row.Object)
            continue;
        if (auto* hidden = wxDynamicCast(row.Object, CWebHiddenField))
        {
            // A hidden field becomes a joined name and value in the form's list. It takes no room,
            // so top stays, and its object is deleted because it never enters the document.
            form->HiddenFields.Add(CHiddenFieldsDlg::JoinField(hidden->FieldName, hidden->FieldValue));
            row.DeleteObject();
            continue;
        }
        const bool labelRow = wxDynamicCast(row.Object, CWebLabel) != nullptr;
        const wxSize size = row.Object->Rect.GetSize();
        if (!row.Label.empty())
        {
            auto* text = new CWebText(
                wxRect(labelLeft, top, (labelRow ? labelRowWidth : fieldLabelWidth) + 10, rowHeight));
            doc->Add(item, text);
            text->Initialize(row.Label, view);
            // Membership is recorded on both sides: the form lists the object's id and the object
            // names the form as its container. The controls below are linked in the same way.
            form->AddObject(text->ObjectID);
            text->ContainerID = form->ObjectID;
        }
        if (labelRow)
        {
            // The CWebLabel only marked the row as a label; the text object made above takes its
            // place, so it is deleted.
            row.DeleteObject();
            top += rowHeight + 5;
            if (labelRowWidth + 20 > form->Rect.width - 1)
                form->Rect.width = labelRowWidth + 25;
            continue;
        }
        CZelvanObject* control = row.Object;
        // The row lets go of the control before the document takes it, so it has a single owner
        // from here on.
        row.Object = nullptr;
        doc->Add(item, control);
        const wxRect placed(controlLeft, top, size.x, size.y);
        control->MoveTo(placed, view);
        // Without a view the rectangle is assigned directly, because the lines below read the
        // control's size from it.
        if (!view)
            control->Rect = placed;
        // GetRight is the last column inside the rectangle, hence the + 1. With the form at x =
        // 100 and 200 wide, a control at 205 that is 150 wide ends at 355; 355 + 20 is beyond 300,
        // so the width becomes 275. The height follows the same rule.
        if (placed.GetRight() + 1 + 20 > form->Rect.x + form->Rect.width)
            form->Rect.width = placed.x + placed.width + 20 - form->Rect.x;
        if (placed.GetBottom() + 1 + 20 > form->Rect.y + form->Rect.height)
            form->Rect.height = placed.y + placed.height + 20 - form->Rect.y;
        form->AddObject(control->ObjectID);
        control->ContainerID = form->ObjectID;
        top += control->Rect.height + 5;
    }
    rows.clear();

    // The built-in processor runs only in a PHP page.
    if (form->NeedsPhpPage() && item->Page.FileExtension != "php")
    {
        item->Page.FileExtension = "php";
        doc->SetModified(item);
    }

    const wxString& code = m_page3->m_processingCode;
    if (!code.empty())
    {
        // Placed after the loop because it needs the form's final width: a form at x = 100 grown
        // to 275 puts the snippet at 379.
        auto* snippet = new CWebHtml(wxRect(form->Rect.x + form->Rect.width + 4, form->Rect.y, 105, 100));
        doc->Add(item, snippet);
        snippet->Description = "Form Processor";
        snippet->Type = 2;
        snippet->HTML = code;
    }
}
