// The dialogs the canvas's commands run, installed as the program starts.

#include "dialogs/ArrangeObjectsDlg.h"
#include "dialogs/HotSpotsDlg.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/RulerGuidesHorizontalPage.h"
#include "dialogs/RulerGuidesSheet.h"
#include "dialogs/RulerGuidesVerticalPage.h"
#include "document/ZelvanDoc.h"
#include "editor/CanvasDialogs.h"
#include "imaging/Effect.h"
#include "imagingdialogs/FilterDlg.h"
#include "imagingdialogs/WaterMarkDlg.h"
#include "objectdialogs/text/InsertRowColumnDlg.h"
#include "objects/images/WebImage.h"
#include "styles/StyleManagerSheet.h"

#include <wx/intl.h>

namespace
{
// Splits the guides by direction over the two pages of the sheet and joins them again after OK.
// The caller's list then holds the horizontal guides first and the vertical ones after them,
// whatever their order was before. On Cancel it is not touched.
bool CanvasRunEditRulerGuides(wxWindow* parent, CArrayGuideLine& guides)
{
    CRulerGuidesSheet sheet(parent);
    for (size_t i = 0; i < guides.GetCount(); ++i)
    {
        const CGuideLine& guide = guides[i];
        (guide.Horizontal ? sheet.m_pHorizontalPage->m_arrGuides : sheet.m_pVerticalPage->m_arrGuides).Add(guide);
    }
    // The pages are initialised only now because their arrays have to be filled first.
    sheet.m_pHorizontalPage->OnInitDialog();
    sheet.m_pVerticalPage->OnInitDialog();
    if (sheet.ShowModal() != wxID_OK)
        return false;
    // Both pages finish their arrays before the caller's list is cleared and rebuilt from them.
    sheet.m_pHorizontalPage->OnOK();
    sheet.m_pVerticalPage->OnOK();
    guides.Clear();
    for (CRulerGuidesPage* tab : {static_cast<CRulerGuidesPage*>(sheet.m_pHorizontalPage),
                                  static_cast<CRulerGuidesPage*>(sheet.m_pVerticalPage)})
    {
        const bool horizontal = tab == sheet.m_pHorizontalPage;
        for (size_t i = 0; i < tab->m_arrGuides.GetCount(); ++i)
        {
            CGuideLine guide = tab->m_arrGuides[i];
            // The direction comes from the page that holds the guide, not from the guide's own
            // flag, so a guide entered in the dialog gets the right one too.
            guide.Horizontal = horizontal;
            guides.Add(guide);
        }
    }
    return true;
}

// The dialog works on its own copy of the ids. OnOK must run before the copy is read back, since
// it is what turns the row order into m_arrObjectIds; without it the old order would be returned.
bool CanvasRunArrangeObjects(wxWindow* parent, CZelvanDoc* document, CZelvanPageItem* pageItem, wxArrayInt& objectIds)
{
    CArrangeObjectsDlg dialog(parent, 10204, _("Arrange Objects (z-order)"));
    dialog.m_pDoc = document;
    dialog.m_pPageItem = pageItem;
    dialog.m_arrObjectIds = objectIds;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    objectIds = dialog.m_arrObjectIds;
    return true;
}

// Asks for the values of one effect. The caller sets effect.Type beforehand, as it decides what
// the dialog asks for, and effect is handed to the dialog for filling only after OK.
bool CanvasRunAskImageEffectValues(wxWindow* parent, CEffect& effect, CWebImage& image)
{
    CFilterDlg dialog(parent, CFilterDlg::ID_FILTERDLG, _("Filter"));
    dialog.m_type = effect.Type;
    // A picture sliced already shows its slicing.
    if (effect.Type == CEffect::TypeSlice)
    {
        // The first slice effect found supplies the starting values, and later ones are ignored.
        // If there is none, the dialog keeps its own defaults and m_existingEffect is not set
        // here.
        for (const CEffect& existing : image.Effects)
        {
            if (existing.Type != CEffect::TypeSlice)
                continue;
            dialog.m_existingEffect = true;
            dialog.m_param1 = existing.P1;
            dialog.m_param2 = existing.P2;
            break;
        }
    }
    // The dialog gets its picture in m_sourceImage, which has to be filled before OnInitDialog.
    image.Clone(dialog.m_sourceImage);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK(effect);
    return true;
}

// Uses the filter dialog in its stencil mode, where the only value exchanged is the stencil's
// name. It goes in and comes out through m_text, so there is no CEffect to fill and OnOK is not
// called as it is for the other effects.
bool CanvasRunAskImageStencil(wxWindow* parent, CWebImage& image, wxString& name)
{
    CFilterDlg dialog(parent, CFilterDlg::ID_FILTERDLG, _("Filter"));
    dialog.m_type = CEffect::TypeStencil;
    dialog.m_text = name;
    image.Clone(dialog.m_sourceImage);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.m_text;
    return true;
}

// Copies the watermark settings into the dialog, and back into the image only after OK. The two
// blocks mirror each other: a setting added to one has to be added to the other, or it is either
// not shown or not kept.
bool CanvasRunEditImageWatermark(wxWindow* parent, CWebImage& image)
{
    CWaterMarkDlg dialog(parent, 10315, _("Watermark"));
    dialog.m_type = image.WaterMarkType;
    dialog.m_text = image.WaterMarkText;
    dialog.m_fontName = image.WaterMarkFontName;
    dialog.m_fontSize = image.WaterMarkFontSize;
    // The dialog has one style choice for the two flags.
    dialog.m_fontStyle = (image.WaterMarkBold ? 2 : 0) + (image.WaterMarkItalic ? 1 : 0);
    dialog.m_colour = image.WaterMarkColor;
    dialog.m_opacity = image.WaterMarkOpacity;
    dialog.m_horizontalAlign = image.WaterMarkHorizontalAlignment;
    dialog.m_horizontalOffset = image.WaterMarkHorizontalOffset;
    dialog.m_verticalAlign = image.WaterMarkVerticalAlignment;
    dialog.m_verticalOffset = image.WaterMarkVerticalOffset;
    dialog.m_repeat = image.WaterMarkRepeat;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    image.WaterMarkType = dialog.m_type;
    image.WaterMarkText = dialog.m_text;
    image.WaterMarkFontName = dialog.m_fontName;
    image.WaterMarkFontSize = dialog.m_fontSize;
    // Undoes the coding used above, where bold counts 2 and italic 1: 0 is plain, 1 italic, 2 bold
    // and 3 both. A bold italic watermark thus goes in as 2 + 1 = 3 and sets both flags again
    // here.
    image.WaterMarkBold = dialog.m_fontStyle == 2 || dialog.m_fontStyle == 3;
    image.WaterMarkItalic = dialog.m_fontStyle == 1 || dialog.m_fontStyle == 3;
    image.WaterMarkColor = dialog.m_colour;
    image.WaterMarkOpacity = dialog.m_opacity;
    image.WaterMarkHorizontalAlignment = dialog.m_horizontalAlign;
    image.WaterMarkHorizontalOffset = dialog.m_horizontalOffset;
    image.WaterMarkVerticalAlignment = dialog.m_verticalAlign;
    image.WaterMarkVerticalOffset = dialog.m_verticalOffset;
    image.WaterMarkRepeat = dialog.m_repeat;
    return true;
}

// The three references are results only: what the caller puts in them is not shown in the dialog,
// and they are written only after OK.
bool CanvasRunAskRowsOrColumns(wxWindow* parent, bool& columns, int& count, bool& before)
{
    CInsertRowColumnDlg dialog(parent, -1, _("Insert Rows or Columns"), wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    columns = dialog.m_columns;
    count = dialog.m_count;
    before = dialog.m_before;
    return true;
}

// Link, target and style name go both ways and change together, after OK only. The document and
// the page item are set before OnInitDialog, along with the current values.
bool CanvasRunAskLink(wxWindow* parent, bool text, CZelvanDoc* document, CZelvanPageItem* pageItem, wxString& link,
             wxString& target, wxString& styleName)
{
    CLinkDlg dialog(parent, text, false, 10002, _("Link"));
    dialog.m_pDocument = document;
    dialog.m_pPageItem = pageItem;
    dialog.m_strLink = link;
    dialog.m_strTarget = target;
    dialog.m_strStyleName = styleName;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // OnOK comes before the fields are read, so that the values returned are the ones it leaves
    // behind.
    dialog.OnOK();
    link = dialog.m_strLink;
    target = dialog.m_strTarget;
    styleName = dialog.m_strStyleName;
    return true;
}

bool CanvasRunAskHotSpot(wxWindow* parent, CHotSpot& spot, bool adding, bool preset, CZelvanDoc* document,
                CZelvanPageItem* pageItem)
{
    return CHotSpotsDlg::EditHotSpot(parent, spot, adding, preset, document, pageItem);
}

// The sheet gets the document itself, and ApplyPages is called only after OK.
bool CanvasRunManageStyles(wxWindow* parent, CZelvanDoc* document)
{
    CStyleManagerSheet sheet(parent, document, CStyleManagerSheet::AllPages);
    if (sheet.ShowModal() != wxID_OK)
        return false;
    sheet.ApplyPages();
    return true;
}

// Initialising this constant runs the lambda, which fills the canvas's hooks before the program's
// normal work begins. The order of initialisers across source files is not fixed, so another
// file's initialiser must not count on the hooks. As everything here has internal linkage, no
// other file can refer to this one, and a linker may leave it out if it is put into a static
// library.
const bool CanvasDialogsInstalled = []
{
    CCanvasDialogs::EditRulerGuides = &CanvasRunEditRulerGuides;
    CCanvasDialogs::ArrangeObjects = &CanvasRunArrangeObjects;
    CCanvasDialogs::AskImageEffectValues = &CanvasRunAskImageEffectValues;
    CCanvasDialogs::AskImageStencil = &CanvasRunAskImageStencil;
    CCanvasDialogs::EditImageWatermark = &CanvasRunEditImageWatermark;
    CCanvasDialogs::AskRowsOrColumns = &CanvasRunAskRowsOrColumns;
    CCanvasDialogs::AskLink = &CanvasRunAskLink;
    CCanvasDialogs::AskHotSpot = &CanvasRunAskHotSpot;
    CCanvasDialogs::ManageStyles = &CanvasRunManageStyles;
    return true;
}();
} // namespace
