/*
 * Puts the style pages into a property sheet, fills them from the document and the gradient
 * presets, and writes them back on request. The constructor makes the pages, hands them their data
 * and only then calls their OnInitDialog. ApplyPages calls their OnOK and compares the document's
 * serialized styles before and after to tell whether anything changed.
 */
#include "styles/StyleManagerSheet.h"

#include "dialogs/WindowsSettings.h"
#include "document/ZelvanDoc.h"
#include "foundation/wxSerialize.h"
#include "styles/GradientManagerDlg.h"
#include "styles/HyperLinkStyleSheetDlg.h"
#include "styles/StyleManagerDlg.h"

#include <wx/bookctrl.h>
#include <wx/mstream.h>
#include <wx/notebook.h>

#include <string>

namespace
{
// The program's gradient presets the Gradients page edits, or null.
CArrayGradientColor* GradientPresets()
{
    return CWindowsSettings::GradientPresets ? CWindowsSettings::GradientPresets() : nullptr;
}

// The archive bytes of a style list: two lists with the same bytes hold the
// same styles in the same order.
template <typename List>
std::string StyleSheetListBytes(List& list)
{
    wxMemoryOutputStream stream;
    {
        // The inner scope ends the archive before the stream is measured, so whatever it writes on
        // destruction is counted.
        wxSerialize archive(stream, 1, wxEmptyString);
        for (auto& style : list)
            style.Serialize(archive);
    }
    std::string bytes(static_cast<size_t>(stream.TellO()), '\0');
    // An empty string has no first byte to copy into.
    if (!bytes.empty())
        stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

std::string StyleSheetDocumentBytes(CZelvanDoc* doc)
{
    return StyleSheetListBytes(doc->Styles) + '|' + StyleSheetListBytes(doc->HyperLinkStyles);
}
} // namespace

CStyleManagerSheet::CStyleManagerSheet(wxWindow* parent, CZelvanDoc* doc, Pages pages)
    : m_pDoc(doc)
{
    const bool all = pages == AllPages;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, wxID_ANY, all ? _("Style Manager") : wxString("Style Manager"), wxDefaultPosition,
           wxDefaultSize, all ? wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER : wxDEFAULT_DIALOG_STYLE);
    CreateButtons(wxOK | wxCANCEL);
    // The book control is made by Create, so it can be fetched only after that call.
    wxBookCtrlBase* book = GetBookCtrl();
    book->SetExtraStyle(book->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);

    if (all)
    {
        m_pTextStyles = new CStyleManagerDlg(book, wxID_ANY);
        m_pLinkStyles = new CHyperLinkStyleSheetDlg(book, wxID_ANY);
        m_pGradients = new CGradientManagerDlg(book, wxID_ANY);
        book->AddPage(m_pTextStyles, _("General Styles"));
        book->AddPage(m_pLinkStyles, _("Link Styles"));
        book->AddPage(m_pGradients, _("Gradient Styles"));
    }
    else
    {
        m_pLinkStyles = new CHyperLinkStyleSheetDlg(book, wxID_ANY);
        book->AddPage(m_pLinkStyles, "Link Styles");
    }
    // Stays invalid when the book is not a wxNotebook or has no themed colour, and the pages then
    // keep their own background.
    wxColour themed;
    if (auto* notebook = wxDynamicCast(book, wxNotebook))
        themed = notebook->GetThemeBackgroundColour();
    if (themed.IsOk())
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            book->GetPage(i)->SetBackgroundColour(themed);
    book->SetSelection(0);

    if (m_pTextStyles)
    {
        // OnInitDialog returns at once without a document, so the pointer is set first.
        m_pTextStyles->m_pDoc = doc;
        m_pTextStyles->OnInitDialog();
    }
    m_pLinkStyles->m_pDoc = doc;
    m_pLinkStyles->OnInitDialog();
    if (m_pGradients)
    {
        // The page gets its own list, so the presets stay unchanged until ApplyPages; without
        // presets its list is left as it is.
        if (const CArrayGradientColor* presets = GradientPresets())
            m_pGradients->m_arrGradients = *presets;
        m_pGradients->OnInitDialog();
    }
    // Sizes the sheet to its pages, so it comes after they are in place.
    LayoutDialog(wxBOTH);
}

bool CStyleManagerSheet::ApplyPages()
{
    // Taken before any page writes, as OnOK empties and refills the document's lists.
    const std::string before = m_pDoc ? StyleSheetDocumentBytes(m_pDoc) : std::string();
    if (m_pTextStyles)
        m_pTextStyles->OnOK();
    // Needs no null check, since both kinds of sheet have the link page.
    m_pLinkStyles->OnOK();
    if (m_pGradients)
    {
        m_pGradients->OnOK();
        if (CArrayGradientColor* presets = GradientPresets())
            *presets = m_pGradients->m_arrGradients;
    }
    // Comparing contents means that OK without an edit, or with an edit that was undone, leaves
    // the document unmodified. Gradient changes do not count, as they are not part of the
    // document.
    if (!m_pDoc || StyleSheetDocumentBytes(m_pDoc) == before)
        return false;
    m_pDoc->SetModified();
    return true;
}
