/*
 * Lets the user set an effect's values in a property grid and see the result in a preview box. A
 * grid change stores the value in a member and starts a one-shot timer; when it fires, a detached
 * worker applies the effect to a scaled-down copy of the source picture and posts the result back
 * as an event. The serial number and the busy and stale flags, used on the GUI thread, keep one
 * worker running at a time and drop outdated results. Workers reach the dialog through a shared
 * channel under its lock, so it may close while one is computing.
 */
#include "imagingdialogs/FilterDlg.h"

#include "document/SpinRowEditor.h"
#include "document/ColourPropertyZqe.h"
#include "foundation/DialogFunctions.h"
#include "foundation/SafePath.h"
#include "imaging/Effect.h"
#include "imagingdialogs/wxPreviewBox.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CFilterDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CFilterDlg, CZelvanDialog)
    EVT_PG_CHANGED(CFilterDlg::ID_FILTER_GRID, CFilterDlg::OnPropertyGridChange)
    EVT_TIMER(wxID_ANY, CFilterDlg::OnTimer)
    EVT_THREAD(CFilterDlg::ID_FILTER_PREVIEW, CFilterDlg::OnPreviewReady)
wxEND_EVENT_TABLE()

namespace
{
// A picture as plain bytes, which threads may pass around (pictures count
// their references unlocked).
struct FilterDlgPixels
{
    int Width = 0;
    int Height = 0;
    // Three bytes a pixel: red, green, blue, row by row.
    std::vector<unsigned char> Colours;
    // One byte a pixel, or empty when the picture has no alpha channel.
    std::vector<unsigned char> Alpha;
    bool HasMask = false;
    unsigned char Mask[3] = {0, 0, 0};
};

// What a worker hands back: the picture with the effect, at the preview's
// scale, and that picture fitted to the box.
struct FilterDlgPreviewResult
{
    wxImage Computed;
    // Shares its pixels with Computed when the effect left the size of a scaled-down picture
    // unchanged.
    wxImage Shown;
};

// The values a row in pixels takes, by type: these are scaled with the
// picture in the preview.
struct FilterDlgPixelField
{
    int Type;
    // ScaledEffect handles P1, P2 and P3; a row with another target would scale P3.
    CEffect::Field Target;
};

// A type may have several rows, as 32 does. A value in pixels that is not listed here keeps its
// full size while the picture shrinks, so its effect looks too strong in the preview.
const FilterDlgPixelField FilterDlgPixelFields[] = {
    {29, CEffect::FieldP1}, // pixel size
    {30, CEffect::FieldP1}, // oil painting's radius
    {31, CEffect::FieldP1}, // soft edges' width
    {32, CEffect::FieldP1}, // bevel width
    {32, CEffect::FieldP2}, // bevel smoothing
    {33, CEffect::FieldP1}, // splash size
    {42, CEffect::FieldP2}, // motion blur's length
    {51, CEffect::FieldP1}, // ripple's wavelength
    {52, CEffect::FieldP1}, // tile size
    {60, CEffect::FieldP2}, // blur radius
    {61, CEffect::FieldP2}, // glow radius
    {62, CEffect::FieldP2}, // glow radius
    {70, CEffect::FieldP1}, // diffusion distance
    {75, CEffect::FieldP2}, // button height
    {78, CEffect::FieldP3}, // space between the pieces
};

// The size a picture is shown at inside the box's one-pixel frame, small
// pictures scaled up; empty when the box has no room.
wxSize FilterDlgFittedSize(const wxSize& picture, const wxSize& box)
{
    const wxSize inner = box - wxSize(2, 2);
    if (inner.x <= 0 || inner.y <= 0 || picture.x <= 0 || picture.y <= 0)
        return wxSize(0, 0);
    const double ratio = static_cast<double>(picture.x) / picture.y;
    const double boxRatio = static_cast<double>(inner.x) / inner.y;
    int width = inner.x;
    int height = inner.y;
    // The relatively longer side fills the box and the other follows. With 200x200 inside the
    // frame, a 400x200 picture has ratio 2 > 1 and becomes 200x100; a 100x400 one has 0.25 and
    // becomes 50x200.
    if (ratio > boxRatio)
        height = static_cast<int>(inner.x / ratio);
    else
        width = static_cast<int>(inner.y * ratio);
    // Truncation can give 0 for very long pictures: 1000x1 in 200x200 yields a height of 0.2, cut
    // to 0 and raised to 1 here.
    return wxSize(std::max(width, 1), std::max(height, 1));
}

void FilterDlgStorePixels(const wxImage& from, FilterDlgPixels& to)
{
    // Reset first, so that an invalid picture leaves a Width of 0, which FilterDlgLoadPixels and
    // the worker take as "nothing stored".
    to = FilterDlgPixels();
    if (!from.IsOk())
        return;
    to.Width = from.GetWidth();
    to.Height = from.GetHeight();
    // Widened before multiplying, so that the product is not computed in int.
    const size_t pixels = static_cast<size_t>(to.Width) * to.Height;
    to.Colours.assign(from.GetData(), from.GetData() + pixels * 3);
    if (from.HasAlpha())
        to.Alpha.assign(from.GetAlpha(), from.GetAlpha() + pixels);
    to.HasMask = from.HasMask();
    if (to.HasMask)
    {
        to.Mask[0] = from.GetMaskRed();
        to.Mask[1] = from.GetMaskGreen();
        to.Mask[2] = from.GetMaskBlue();
    }
}

void FilterDlgLoadPixels(const FilterDlgPixels& from, wxImage& to)
{
    // The new pixels are not cleared, since the copy below overwrites all of them.
    if (from.Width <= 0 || !to.Create(from.Width, from.Height, false))
        return;
    std::memcpy(to.GetData(), from.Colours.data(), from.Colours.size());
    if (!from.Alpha.empty())
    {
        // Without an argument this allocates the alpha channel, which the next line fills.
        to.SetAlpha();
        std::memcpy(to.GetAlpha(), from.Alpha.data(), from.Alpha.size());
    }
    if (from.HasMask)
        to.SetMaskColour(from.Mask[0], from.Mask[1], from.Mask[2]);
}

// Rows that carry a help text: type, row label, text.
struct FilterDlgHelp
{
    int Type;
    const char* Label;
    const char* Help;
};

const FilterDlgHelp FilterDlgHelpTexts[] = {
    {29, "Pixel Size", wxTRANSLATE("Specifies the pixel size.")},
    {31, "Width", wxTRANSLATE("Specifies the edge width.")},
    {32, "Width", wxTRANSLATE("Specifies the frame width.")},
    {32, "Smooth", wxTRANSLATE("Specifies the blur effect.")},
    {33, "Size", wxTRANSLATE("Specifies the 'splash' size.")},
    {34, "Hue", wxTRANSLATE("Specifies the hue effect.")},
    {34, "Saturation", wxTRANSLATE("Specifies the saturation effect.")},
    {42, "Angle", wxTRANSLATE("Specifies the angle of the motion blur.")},
};

// The label is the untranslated one, and type and label must both match: "Width" has different
// texts for types 31 and 32. Returns null when the row has no help.
const char* FilterDlgHelpFor(int type, const char* label)
{
    for (const FilterDlgHelp& help : FilterDlgHelpTexts)
    {
        if (help.Type == type && std::strcmp(help.Label, label) == 0)
            return help.Help;
    }
    return nullptr;
}

// The stencil masks offered: the "*.png" files of the folder, named without
// their extension, in the order the listing gives them.
wxArrayString FilterDlgStencilNames(const wxString& folder)
{
    wxArrayString names;
    if (folder.empty() || !wxDir::Exists(folder))
        return names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString file;
    for (bool more = dir.GetFirst(&file, "*.png", wxDIR_FILES); more; more = dir.GetNext(&file))
        names.Add(wxFileName(file).GetName());
    return names;
}
// A picture of its own with the pixels, transparency and mask colour of
// from, made without touching from's reference count.
void FilterDlgCopyPixels(const wxImage& from, wxImage& to)
{
    if (!from.IsOk() || !to.Create(from.GetWidth(), from.GetHeight(), false))
        return;
    const size_t pixels = static_cast<size_t>(from.GetWidth()) * from.GetHeight();
    std::memcpy(to.GetData(), from.GetData(), pixels * 3);
    if (from.HasAlpha())
    {
        to.SetAlpha();
        std::memcpy(to.GetAlpha(), from.GetAlpha(), pixels);
    }
    if (from.HasMask())
        to.SetMaskColour(from.GetMaskRed(), from.GetMaskGreen(), from.GetMaskBlue());
}
} // namespace

// The dialog as its preview workers see it: null once it is gone. The
// first worker that scales the picture down for the box keeps the copy
// here for the next ones.
struct CFilterDlg::PreviewChannel
{
    // Guards the members below. A worker also holds it while copying the dialog's source picture,
    // so the destructor waits for that copy to finish.
    std::mutex Lock;
    CFilterDlg* Owner = nullptr;
    // Its Width stays 0 while nothing was scaled down, as for a picture that already fits the box;
    // each worker then copies the source itself. The copy is matched by box size alone, so the
    // source picture must not change during the dialog's life.
    FilterDlgPixels Scaled;
    wxSize ScaledFor;       // the box it fits
    double Scale = 1.0;     // its size over the source picture's
};

// The channel is shared, so a worker's own pointer keeps the lock and the kept copy alive after
// the dialog is gone.
CFilterDlg::CFilterDlg() : m_previewChannel(std::make_shared<PreviewChannel>())
{
    m_previewChannel->Owner = this;
}

CFilterDlg::CFilterDlg(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                       const wxSize& size, long style)
    : CFilterDlg()
{
    Create(parent, id, caption, position, size, style);
}

CFilterDlg::~CFilterDlg()
{
    // No update may run once the dialog is gone, and no worker may post to it.
    DropPendingUpdate();
    // Waits for a worker that is copying the source picture or queuing its event. The members are
    // destroyed only after this body, so until then the worker reads a live picture; later ones
    // find Owner null and stop.
    std::lock_guard<std::mutex> lock(m_previewChannel->Lock);
    m_previewChannel->Owner = nullptr;
}

void CFilterDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* settings = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Settings")), wxHORIZONTAL);
    row->Add(settings, 1, wxEXPAND | wxALL, 5);
    wxPropertyGrid::RegisterAdditionalEditors();
    m_propertyGrid = new wxPropertyGrid(settings->GetStaticBox(), ID_FILTER_GRID, wxDefaultPosition,
                                        ConvertDialogToPixels(wxSize(125, 150)), wxPG_SPLITTER_AUTO_CENTER);
    m_propertyGrid->SetMarginColour(wxColour(242, 245, 249));
    m_propertyGrid->SetCaptionBackgroundColour(wxColour(242, 245, 249));
    m_propertyGrid->SetCaptionTextColour(wxColour(98, 112, 128));
    m_propertyGrid->SetLineColour(wxColour(223, 223, 223));
    m_propertyGrid->SetSelectionBackgroundColour(wxColour(111, 166, 222));
    settings->Add(m_propertyGrid, 1, wxEXPAND | wxALL, 5);

    auto* preview = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Preview")), wxHORIZONTAL);
    row->Add(preview, 1, wxEXPAND | wxALL, 5);
    const wxSize boxSize = ConvertDialogToPixels(wxSize(175, 150));
    // The box and the workers' events use the same id; they do not clash, because the event table
    // entry matches the event type as well.
    m_previewBox = new wxPreviewBox(preview->GetStaticBox(), ID_FILTER_PREVIEW, wxBitmap(), wxDefaultPosition,
                                    boxSize, 0, "staticBitmap");
    // The box keeps its size in the sizer whatever bitmap it shows.
    m_previewBox->SetMinSize(boxSize);
    // Centred across the group's width.
    preview->AddStretchSpacer();
    preview->Add(m_previewBox, 0, wxALL, 5);
    preview->AddStretchSpacer();

    AddStandardButtons(this, outer, wxALL);
}

CEffect CFilterDlg::ToEffect() const
{
    CEffect effect;
    effect.Type = m_type;
    OnOK(effect);
    return effect;
}

// Writes every value except the type, which stays the caller's to set, as ToEffect does.
void CFilterDlg::OnOK(CEffect& effect) const
{
    effect.P1 = m_param1;
    effect.P2 = m_param2;
    effect.P3 = m_param3;
    effect.P4 = m_param4;
    effect.Color1 = m_color1;
    effect.Color2 = m_color2;
    effect.Text = m_text;
}

// Adds the row listing the stencil masks. Value 0 is "(None)" and file i has value i + 1, so with
// files "a" and "b" and m_text "b" the row starts at 2. When m_text matches no file the row shows
// "(None)", and m_text keeps its value until the row is changed.
void CFilterDlg::AppendStencilRow()
{
    wxPGChoices choices;
    choices.Add(_("(None)"), 0);
    int selected = 0;
    const wxArrayString names = FilterDlgStencilNames(CEffect::GetStencilFolder());
    for (size_t i = 0; i < names.size(); ++i)
    {
        choices.Add(names[i], static_cast<int>(i + 1));
        if (!m_text.empty() && names[i] == m_text)
            selected = static_cast<int>(i + 1);
    }
    const wxString label = _("Stencil");
    m_propertyGrid->Append(new wxEnumProperty(label, label, choices, selected));
}

void CFilterDlg::OnInitDialog()
{
    wxPropertyGrid* grid = m_propertyGrid;
    // Emptying the grid first lets this run again without doubling the rows.
    grid->Clear();
    const wxString category = _("Settings");
    grid->Append(new wxPropertyCategory(category, category));

    // The values the rows show: the fields of an existing effect, else the
    // start values of the type, which the fields then take.
    CEffect values = ToEffect();
    if (!m_existingEffect)
        values.SetStartValues();

    int count = 0;
    const CEffect::Parameter* rows = CEffect::GetParameters(m_type, count);
    for (int i = 0; i < count; ++i)
    {
        const CEffect::Parameter& parameter = rows[i];
        // The translated label also serves as the property's name, by which OnPropertyGridChange
        // finds the parameter again. The labels of one type must therefore remain distinct in
        // every translation.
        const wxString label = wxGetTranslation(parameter.Label);
        switch (parameter.Target)
        {
        case CEffect::FieldText:
            AppendStencilRow();
            break;
        case CEffect::FieldColor1:
        case CEffect::FieldColor2:
        {
            const wxColour& colour = parameter.Target == CEffect::FieldColor1 ? values.Color1 : values.Color2;
            grid->Append(new wxColourPropertyZqe(label, label, colour));
            break;
        }
        default:
        {
            const int value = parameter.Target == CEffect::FieldP1   ? values.P1
                              : parameter.Target == CEffect::FieldP2 ? values.P2
                              : parameter.Target == CEffect::FieldP3 ? values.P3
                                                                     : values.P4;
            wxPGProperty* property = grid->Append(new wxIntProperty(label, label, value));
            grid->SetPropertyEditor(property, wxPGSpinRowEditor::Get());
            property->SetAttribute(wxPG_ATTR_MIN, parameter.Minimum);
            property->SetAttribute(wxPG_ATTR_MAX, parameter.Maximum);
            if (const char* help = FilterDlgHelpFor(m_type, parameter.Label))
                property->SetHelpString(wxGetTranslation(help));
            break;
        }
        }
    }

    SetTitle(CEffect::GetName(m_type));
    // The members of an existing effect already hold what the rows show. The text needs no copying
    // either, as the stencil row is built from m_text itself.
    if (!m_existingEffect)
    {
        m_param1 = values.P1;
        m_param2 = values.P2;
        m_param3 = values.P3;
        m_param4 = values.P4;
        m_color1 = values.Color1;
        m_color2 = values.Color2;
    }
    // The first preview starts at once, without the timer's delay.
    StartPreviewWork();
}

void CFilterDlg::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    wxPGProperty* property = event.GetProperty();
    if (!property)
        return;
    const wxVariant value = property->GetValue();
    // A property whose value is unspecified has a null variant; the member then keeps its last
    // value.
    if (value.IsNull())
        return;
    const wxString name = property->GetName();

    int count = 0;
    const CEffect::Parameter* rows = CEffect::GetParameters(m_type, count);
    for (int i = 0; i < count; ++i)
    {
        if (name != wxGetTranslation(rows[i].Label))
            continue;
        switch (rows[i].Target)
        {
        case CEffect::FieldText:
        {
            // The first choice is "(None)", whatever a mask may be called.
            const int index = static_cast<int>(value.GetLong());
            const wxPGChoices& choices = property->GetChoices();
            // Index 0 and any index out of range clear the text. With the choices "(None)", "a"
            // and "b", index 2 stores "b".
            m_text = index > 0 && index < static_cast<int>(choices.GetCount())
                         ? choices.GetLabel(static_cast<unsigned>(index))
                         : wxString();
            break;
        }
        case CEffect::FieldColor1:
        case CEffect::FieldColor2:
            // The type is checked before the conversion, so a value of another type leaves the
            // colour unchanged.
            if (value.GetType() == "wxColour")
            {
                wxColour colour;
                colour << value;
                (rows[i].Target == CEffect::FieldColor1 ? m_color1 : m_color2) = colour;
            }
            break;
        default:
            if (value.GetType() == "long")
            {
                const int number = static_cast<int>(value.GetLong());
                switch (rows[i].Target)
                {
                case CEffect::FieldP1: m_param1 = number; break;
                case CEffect::FieldP2: m_param2 = number; break;
                case CEffect::FieldP3: m_param3 = number; break;
                default: m_param4 = number; break;
                }
            }
            break;
        }
        // Leaves the loop over the parameters, as the row has been found.
        break;
    }
    SchedulePreviewUpdate();
}

// Gathers quick changes into one update. A change while the timer runs does not restart it, so the
// preview begins at most about PreviewDelay after the first change instead of waiting for the user
// to stop. The values are read when the timer fires, so the latest ones count.
void CFilterDlg::SchedulePreviewUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    m_previewTimer = std::make_unique<wxTimer>(this);
    m_previewTimer->StartOnce(PreviewDelay);
}

void CFilterDlg::OnTimer(wxTimerEvent&)
{
    // A timer event may still arrive after DropPendingUpdate has removed the timer; it is ignored.
    if (!m_previewTimer)
        return;
    m_previewTimer.reset();
    // Cleared before the work starts, so that the next change can set a new timer.
    m_updatePending = false;
    StartPreviewWork();
}

// Cancels the timer and makes any running worker's result outdated. m_previewBusy stays set on
// purpose: that worker still posts its event, and OnPreviewReady clears the flag and then rejects
// the result by its serial number.
void CFilterDlg::DropPendingUpdate()
{
    m_previewTimer.reset();
    m_updatePending = false;
    // A preview being computed is not shown either.
    ++m_previewSerial;
    m_previewStale = false;
}

void CFilterDlg::EndModal(int retCode)
{
    DropPendingUpdate();
    wxDialog::EndModal(retCode);
}

// Hiding a modeless dialog does not pass through EndModal, so the update is dropped here too;
// dropping it twice does no harm.
bool CFilterDlg::Show(bool show)
{
    if (!show)
        DropPendingUpdate();
    return CZelvanDialog::Show(show);
}

// Gives the mask's file, adding the extension that FilterDlgStencilNames removed. The result is
// empty for other types or when no mask is chosen, and ComputePreview then applies no mask.
wxString CFilterDlg::StencilPath() const
{
    if (m_type != CEffect::TypeStencil || m_text.empty())
        return wxString();
    // The name must name a shipped mask.
    return SafeResourcePath(CEffect::GetStencilFolder(), m_text + ".png");
}

// Shrinks the picture in place to fit the box and returns the factor used. It returns 1.0 with the
// picture untouched when it is invalid, fits already, or cannot be scaled.
double CFilterDlg::ScaleDownForPreview(CImageEx& picture, const wxSize& box)
{
    if (!picture.IsValid())
        return 1.0;
    const int width = picture.GetWidth(), height = picture.GetHeight();
    const wxSize fitted = FilterDlgFittedSize(wxSize(width, height), box);
    // The fitted size may be larger than the picture: 100x50 in a 202x202 box gives 200x100. Such
    // a picture is left alone here and enlarged after the effect by ComputePreview.
    if (fitted.x <= 0 || (width <= fitted.x && height <= fitted.y))
        return 1.0;
    wxImage scaled = picture.Image.Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_BOX_AVERAGE);
    if (!scaled.IsOk())
        return 1.0;
    // Without the mask colour, pixels meant to be transparent would show in that colour.
    if (picture.Image.HasMask() && !scaled.HasMask())
        scaled.SetMaskColour(picture.Image.GetMaskRed(), picture.Image.GetMaskGreen(), picture.Image.GetMaskBlue());
    picture.Image = scaled;
    // Truncation can make one ratio slightly too small, so the larger is taken: 1000x333 becomes
    // 200x66, with ratios 0.2 and about 0.198, and 0.2 is returned.
    return std::max(static_cast<double>(fitted.x) / width, static_cast<double>(fitted.y) / height);
}

CEffect CFilterDlg::ScaledEffect(const CEffect& effect, double scale)
{
    CEffect scaled(effect);
    // Clamped before scaling as well, so that the calculation starts from an allowed value.
    scaled.ClampToRanges();
    if (scale == 1.0)
        return scaled;
    // The loop goes on after a match, since a type can have two values to scale.
    for (const FilterDlgPixelField& field : FilterDlgPixelFields)
    {
        if (field.Type != effect.Type)
            continue;
        int& value = field.Target == CEffect::FieldP1   ? scaled.P1
                     : field.Target == CEffect::FieldP2 ? scaled.P2
                                                        : scaled.P3;
        value = static_cast<int>(std::lround(value * scale));
    }
    // Rounding can leave the range: at scale 0.2 a value of 20 becomes 4, but 2 becomes 0.4 and
    // rounds to 0, which must be raised again if the minimum is higher.
    scaled.ClampToRanges();
    return scaled;
}

// Applies the effect to the picture in place and returns the version to show in the box, or an
// invalid image on failure. The scale passed in is what the picture has already been reduced by. A
// kept copy arrives with, say, 0.2, needs no more reduction, and 0.2 x 1.0 still scales the
// effect's values correctly.
wxImage CFilterDlg::ComputePreview(CImageEx& picture, const CEffect& effect, const wxString& stencilPath,
                                   const wxSize& box, double scale)
{
    if (!picture.IsValid())
        return wxImage();
    scale *= ScaleDownForPreview(picture, box);
    // Taken before the effect runs, to tell afterwards whether it changed the size.
    const wxSize before(picture.GetWidth(), picture.GetHeight());
    if (effect.Type == CEffect::TypeStencil)
    {
        CImageEx stencil;
        if (!stencilPath.empty() && stencil.Load(stencilPath, wxBITMAP_TYPE_ANY))
        {
            // The mask is brought to the picture's current, possibly reduced size before its alpha
            // is copied.
            stencil.Resample(picture.GetWidth(), picture.GetHeight(), 0);
            picture.AlphaCopy(stencil);
        }
    }
    else if (CEffect::HasDialog(effect.Type))
    {
        ScaledEffect(effect, scale).ApplyTo(picture, before);
    }
    if (!picture.IsValid())
        return wxImage();

    // A picture scaled down for the box fits it already, unless the effect
    // changed its size.
    const wxSize size(picture.GetWidth(), picture.GetHeight());
    if (scale < 1.0 && size == before)
        return picture.Image;
    // Reached by a picture that needed no reduction, which may be enlarged here, and by one whose
    // size the effect changed.
    const wxSize fitted = FilterDlgFittedSize(size, box);
    if (fitted.x <= 0)
        return wxImage();
    return picture.Image.Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_BILINEAR);
}

void CFilterDlg::ShowPreview(const wxImage& shown)
{
    // An invalid image leaves the previous bitmap on show.
    if (!m_previewBox || !shown.IsOk())
        return;
    m_previewBox->SetBitmap(wxBitmap(shown));
    m_previewBox->Refresh(true);
}

// Computes the preview directly, in the calling thread, so the result is there on return. A worker
// still running is outdated by the new serial number.
void CFilterDlg::UpdatePreview()
{
    // Newer than anything being computed in the background.
    ++m_previewSerial;
    m_previewStale = false;
    m_previewImage.UnloadImage();
    // Starts from the source again each time, because ComputePreview changes m_previewImage in
    // place and effects would otherwise pile up.
    m_previewImage.Image.Copy(m_sourceImage.Image);
    if (!m_previewBox)
        return;
    ShowPreview(ComputePreview(m_previewImage.Image, ToEffect(), StencilPath(), m_previewBox->GetSize()));
}

void CFilterDlg::StartPreviewWork()
{
    // One worker runs at a time. Changes made meanwhile only set the stale flag, so however many
    // there are, they lead to a single further run with the values current then.
    if (m_previewBusy)
    {
        m_previewStale = true;
        return;
    }
    if (!m_previewBox || !m_sourceImage.Image.IsValid())
        return;

    // The worker gets data of its own, sharing nothing with the dialog's:
    // plain numbers and characters (the toolkit's colours and pictures count
    // their references unlocked), and it copies the picture's pixels itself.
    struct Values
    {
        int Type, P1, P2, P3, P4;
        // Tells an unset colour from one whose four bytes are 0, so that the worker can rebuild it
        // as unset.
        bool HasColour1, HasColour2;
        unsigned char Colour1[4], Colour2[4];
        std::wstring Text, StencilPath;
    } values{m_type, m_param1, m_param2, m_param3, m_param4, m_color1.IsOk(), m_color2.IsOk(), {}, {},
             m_text.ToStdWstring(), StencilPath().ToStdWstring()};
    auto channels = [](const wxColour& colour, unsigned char* out) {
        if (!colour.IsOk())
            return;
        out[0] = colour.Red();
        out[1] = colour.Green();
        out[2] = colour.Blue();
        out[3] = colour.Alpha();
    };
    channels(m_color1, values.Colour1);
    channels(m_color2, values.Colour2);
    const wxSize box = m_previewBox->GetSize();
    // Makes this run the newest; OnPreviewReady accepts a result only if its number is still the
    // current one.
    const int serial = ++m_previewSerial;
    std::shared_ptr<PreviewChannel> channel = m_previewChannel;

    m_previewBusy = true;
    // Everything is captured by value, since the thread is detached and may outlive this call and
    // the dialog.
    std::thread([values, box, serial, channel]() {
        CImageEx picture;
        double scale = 1.0;
        bool kept = false;
        {
            // Only reads the dialog's picture, which stays as it is while the
            // dialog lives; the dialog waits here before it goes.
            std::lock_guard<std::mutex> lock(channel->Lock);
            // Returning without an event is enough here: with the dialog gone, nobody waits for
            // the busy flag to clear.
            if (!channel->Owner)
                return;
            kept = channel->Scaled.Width > 0 && channel->ScaledFor == box;
            if (kept)
            {
                FilterDlgLoadPixels(channel->Scaled, picture.Image);
                scale = channel->Scale;
            }
            else
                FilterDlgCopyPixels(channel->Owner->m_sourceImage.Image.Image, picture.Image);
        }
        if (!kept)
        {
            // Done outside the lock, so a closing dialog waits for the copying at most and not for
            // the scaling.
            scale = ScaleDownForPreview(picture, box);
            if (scale < 1.0)
            {
                FilterDlgPixels scaled;
                FilterDlgStorePixels(picture.Image, scaled);
                // The bytes are prepared first and only moved in under the lock, which keeps it
                // held briefly.
                std::lock_guard<std::mutex> lock(channel->Lock);
                channel->Scaled = std::move(scaled);
                channel->ScaledFor = box;
                channel->Scale = scale;
            }
        }
        auto* ready = new wxThreadEvent(wxEVT_THREAD, ID_FILTER_PREVIEW);
        ready->SetInt(serial);
        {
            CEffect effect;
            effect.Type = values.Type;
            effect.P1 = values.P1;
            effect.P2 = values.P2;
            effect.P3 = values.P3;
            effect.P4 = values.P4;
            const unsigned char* c1 = values.Colour1;
            const unsigned char* c2 = values.Colour2;
            effect.Color1 = values.HasColour1 ? wxColour(c1[0], c1[1], c1[2], c1[3]) : wxColour();
            effect.Color2 = values.HasColour2 ? wxColour(c2[0], c2[1], c2[2], c2[3]) : wxColour();
            effect.Text = wxString(values.Text);
            // The event holds the only references to the pictures once this
            // block ends.
            FilterDlgPreviewResult result;
            // Must run before Computed is taken from the picture, which it changes in place.
            result.Shown = ComputePreview(picture, effect, wxString(values.StencilPath), box, scale);
            result.Computed = picture.Image;
            picture.Destroy();
            ready->SetPayload(result);
        }
        // Checking the owner and queuing happen under one lock, so the dialog cannot go in
        // between. The queue takes ownership of the event; without an owner the worker deletes it.
        std::lock_guard<std::mutex> lock(channel->Lock);
        if (channel->Owner)
            wxQueueEvent(channel->Owner, ready);
        else
            delete ready;
    }).detach();
}

void CFilterDlg::OnPreviewReady(wxThreadEvent& event)
{
    // Cleared before anything else, or StartPreviewWork below would see a busy worker and only
    // mark the preview stale again.
    m_previewBusy = false;
    if (m_previewStale)
    {
        // Values changed while it was computed: compute again.
        m_previewStale = false;
        StartPreviewWork();
        return;
    }
    // The number differs when DropPendingUpdate or UpdatePreview ran after the worker was started;
    // the result is then dropped.
    if (event.GetInt() != m_previewSerial)
        return;
    const FilterDlgPreviewResult result = event.GetPayload<FilterDlgPreviewResult>();
    m_previewImage.UnloadImage();
    // The dialog's preview picture is at the preview's scale, not at the source's full size.
    m_previewImage.Image.Image = result.Computed;
    ShowPreview(result.Shown);
}
