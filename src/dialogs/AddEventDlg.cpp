/*
 * Edits one event of a page object: which event fires, which action follows, on which target and
 * with what values. OnInitDialog fills the lists from the page and the document, then moves the
 * fields into the controls. Choosing an action reads the controls back and lets ShowControls show
 * just the rows that action needs. Numbers and free text travel through validators, while target
 * and style are matched by name in the two transfer overrides. The event name is read only in
 * OnOK.
 */
#include "dialogs/AddEventDlg.h"

#include "document/FilePropertyEx.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"
#include "foundation/Style.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_EVENTS = 11071,
    ID_ACTIONS = 11035,
    ID_BROWSE = 11002,
    ID_EVENT_STYLES = 11072,
    ID_EFFECTS = 11073
};

// Actions and effects are stored as positions in the lists built by CreateControls, so valid
// values run from 0 to 13 and from 0 to 20. These counts and the two named positions must follow
// any change to those lists.
constexpr int ActionCount = 14;
constexpr int EffectCount = 21;
constexpr int ActionJavascript = 4;
constexpr int ActionSetStyle = 10;

// Stored untranslated; shown translated.
const char* const NoTarget = "(None)";

// Kinds that are never the target of an event action; found by class name
// so that the list works whichever of them are part of the program.
bool IsSkippedTarget(const CZelvanObject* object)
{
    for (const char* name : {"CWebBookmark", "CWebAddon", "CWebFilePublisher", "CWebEmbeddedPage"})
    {
        // FindClass gives null for a class that is not registered, and that name is then passed
        // over. IsKindOf also matches classes derived from the named one.
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        if (info && object->IsKindOf(info))
            return true;
    }
    return false;
}

// The match is exact and minds case: "h2" is a heading tag, but "H2" or "h2.intro" is not.
bool IsHeadingTag(const wxString& tag)
{
    for (const char* heading : {"h1", "h2", "h3", "h4", "h5", "h6"})
    {
        if (tag == heading)
            return true;
    }
    return false;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CAddEventDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CAddEventDlg, CZelvanDialog)
    EVT_CHOICE(ID_EVENTS, CAddEventDlg::OnEventSelected)
    EVT_CHOICE(ID_ACTIONS, CAddEventDlg::OnActionSelected)
    EVT_BUTTON(ID_BROWSE, CAddEventDlg::OnBrowseClick)
    EVT_CHOICE(ID_EVENT_STYLES, CAddEventDlg::OnStylesSelected)
    EVT_CHOICE(ID_EFFECTS, CAddEventDlg::OnEffectSelected)
wxEND_EVENT_TABLE()

CAddEventDlg::CAddEventDlg()
{
    Init();
}

CAddEventDlg::CAddEventDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // Must run before Create: afterwards it would reset to null the control pointers that
    // CreateControls stores.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CAddEventDlg::Init()
{
    m_nAction = 0;
    m_nMoveX = 0;
    m_nMoveY = 0;
    m_nAnimateDuration = 500;
    m_nEffectDuration = 500;
    m_nEffect = 0;
    m_pDocument = nullptr;
    m_pPageItem = nullptr;
    m_pEvents = nullptr;
    m_pActions = nullptr;
    m_pTargets = nullptr;
    m_pMoveX = nullptr;
    m_pMoveY = nullptr;
    m_pFileName = nullptr;
    m_pScript = nullptr;
    m_pStyles = nullptr;
    m_pEffects = nullptr;
    m_pEffectDuration = nullptr;
    m_pAnimateLeft = nullptr;
    m_pAnimateTop = nullptr;
    m_pAnimateWidth = nullptr;
    m_pAnimateHeight = nullptr;
    m_pAnimateOpacity = nullptr;
    m_pAnimateDuration = nullptr;
    m_pMainSizer = nullptr;
    // The loop variable is a reference to the pointer, so the assignment reaches the array itself.
    for (wxBoxSizer*& row : m_rows)
        row = nullptr;
    // These are the names OnInitDialog offers in the event list. They are added without clearing
    // the array, so a second Init would list each of them twice.
    for (const char* name : {"onclick", "ondblclick", "onkeydown", "onkeypress", "onkeyup", "onmouseover",
                             "onmouseout", "onmousedown", "onmouseup", "onmousemove"})
        m_arrEventNames.Add(name);
}

void CAddEventDlg::CreateControls()
{
    // Turns dialog units into a pixel width that follows the dialog's font; the height of -1
    // leaves the control its default height.
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;

    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_pMainSizer);
    auto newRow = [this]() {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_pMainSizer->Add(row, 0, wxEXPAND);
        return row;
    };
    // Zero units give the label its natural width. With a proportion of 1 it also takes the row's
    // spare width, which pushes the control after it to the right.
    auto label = [&](wxBoxSizer* row, const wxString& text, int units = 40, int proportion = 0) {
        row->Add(new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, units > 0 ? width(units) : wxDefaultSize),
                 proportion, flags, 5);
    };
    auto text = [&](wxBoxSizer* row, int units, const wxValidator& validator, int proportion = 0) {
        auto* box = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, width(units), 0, validator);
        row->Add(box, proportion, flags, 5);
        return box;
    };

    // 1: event and action
    wxBoxSizer* row = newRow();
    label(row, _("&Event:"));
    // The list is sorted, so positions differ from those in m_arrEventNames: "onmouseover" is at 5
    // in the array but at 8 in the sorted list. That is why the event is kept by name and not by
    // index.
    m_pEvents = new wxChoice(this, ID_EVENTS, wxDefaultPosition, width(90), 0, nullptr, wxCB_SORT);
    row->Add(m_pEvents, 0, flags, 5);
    label(row, _("&Action:"), 0, 1);
    wxArrayString actions;
    // The order is part of the stored data, since the validator saves the selected position in
    // m_nAction: Move is 2, Set Image 3, Animate 13. Sorting or inserting entries would change the
    // meaning of saved events.
    for (const wxString& action : {_("Show"), _("Hide"), _("Move"), _("Set Image"), _("Javascript Function"),
                                   _("Media Play"), _("Media Pause"), _("Media Stop"), _("SlideShow Next"),
                                   _("SlideShow Previous"), _("Set Style"), _("Show with Effect"),
                                   _("Hide with Effect"), _("Animate")})
        actions.Add(action);
    m_pActions = new wxChoice(this, ID_ACTIONS, wxDefaultPosition, width(90), actions, 0,
                              wxGenericValidator(&m_nAction));
    row->Add(m_pActions, 0, flags, 5);

    // 2: target
    row = newRow();
    label(row, _("&Target:"));
    // No validator here: the target is stored by name, and the transfer overrides translate
    // between name and position.
    m_pTargets = new wxChoice(this, wxID_ANY, wxDefaultPosition, width(224));
    m_pTargets->Append(wxGetTranslation(NoTarget));
    row->Add(m_pTargets, 1, flags, 5);

    // 3: Move
    m_rows[0] = row = newRow();
    label(row, _("&Left:"));
    m_pMoveX = text(row, 40, wxGenericValidator(&m_nMoveX));
    label(row, _("T&op:"));
    m_pMoveY = text(row, 40, wxGenericValidator(&m_nMoveY));

    // 4: Set Image
    m_rows[1] = row = newRow();
    label(row, _("Filename:"));
    m_pFileName = text(row, 170, wxGenericValidator(&m_strValue), 1);
    row->Add(new wxButton(this, ID_BROWSE, _("&Browse...")), 0, flags, 5);

    // 5: Javascript Function
    m_rows[2] = row = newRow();
    label(row, _("JavaScript:"));
    const wxString samples[] = {"alert('enter your message');",
                                "history.back();",
                                "history.forward();",
                                "history.go(-2);",
                                "window.close();",
                                "window.confirm('hello');",
                                "window.location.href='http://www.example.com/'; ",
                                "window.open('http://www.example.com/');",
                                "window.print();",
                                "window.prompt('Enter your name', 'yourname');",
                                "window.reload(true);",
                                "window.setTimeout('alert()',1000);"};
    // The samples are only suggestions; the box is not read-only, so any script can be typed, and
    // the validator stores the text rather than a position.
    m_pScript = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, width(224),
                               WXSIZEOF(samples), samples, wxCB_DROPDOWN, wxGenericValidator(&m_strScript));
    row->Add(m_pScript, 1, flags, 5);

    // 6: Set Style
    m_rows[3] = row = newRow();
    label(row, _("Style:"));
    // Stays empty until OnInitDialog adds "(None)" and the document's styles.
    m_pStyles = new wxChoice(this, ID_EVENT_STYLES, wxDefaultPosition, width(90));
    row->Add(m_pStyles, 0, flags, 5);

    // 7: Show or Hide with Effect
    m_rows[4] = row = newRow();
    label(row, _("Effect:"));
    wxArrayString effects;
    for (const wxString& effect :
         {_("Blinds Horizontal"), _("Blinds Vertical"), _("Bounce"), _("Clip Horizontal"), _("Clip Vertical"),
          _("Drop Left"), _("Drop Right"), _("Drop Up"), _("Drop Down"), _("Explode"), _("Fade"), _("Fold"),
          _("Highlight"), _("Puff"), _("Pulsate"), _("Scale"), _("Shake"), _("Slide Left"), _("Slide Right"),
          _("Slide Up"), _("Slide Down")})
        effects.Add(effect);
    // As with the actions, the position is what gets stored, so this order must stay fixed too.
    m_pEffects = new wxChoice(this, ID_EFFECTS, wxDefaultPosition, width(90), effects, 0,
                              wxGenericValidator(&m_nEffect));
    row->Add(m_pEffects, 0, flags, 5);
    label(row, _("Length:"), 0, 1);
    m_pEffectDuration = text(row, 40, wxGenericValidator(&m_nEffectDuration));

    // 8 to 10: Animate
    m_rows[5] = row = newRow();
    label(row, _("&Left:"));
    m_pAnimateLeft = text(row, 40, wxGenericValidator(&m_strAnimateLeft));
    label(row, _("T&op:"));
    m_pAnimateTop = text(row, 40, wxGenericValidator(&m_strAnimateTop));
    m_rows[6] = row = newRow();
    label(row, _("Width:"));
    m_pAnimateWidth = text(row, 40, wxGenericValidator(&m_strAnimateWidth));
    label(row, _("Height:"));
    m_pAnimateHeight = text(row, 40, wxGenericValidator(&m_strAnimateHeight));
    m_rows[7] = row = newRow();
    label(row, _("Opacity:"));
    m_pAnimateOpacity = text(row, 40, wxGenericValidator(&m_strAnimateOpacity));
    label(row, _("Duration:"));
    m_pAnimateDuration = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, width(40),
                                        wxSP_ARROW_KEYS, 0, 9999, 500);
    // The constructor of wxSpinCtrl takes no validator, so it is attached afterwards.
    m_pAnimateDuration->SetValidator(wxGenericValidator(&m_nAnimateDuration));
    row->Add(m_pAnimateDuration, 0, flags, 5);

    // 11: buttons
    row = newRow();
    row->Add(1, 1, 0, flags, 5);
    AddStandardButtons(this, m_pMainSizer, 0);

    // All the rows exist by now, which ShowControls needs because it passes every entry of m_rows
    // to the sizer.
    ShowControls();
}

void CAddEventDlg::OnInitDialog()
{
    // The lists are emptied before filling, so that running this again does not double their
    // entries.
    m_pEvents->Clear();
    for (const wxString& name : m_arrEventNames)
        m_pEvents->Append(name);

    m_pTargets->Clear();
    m_pTargets->Append(wxGetTranslation(NoTarget));
    if (m_pPageItem)
    {
        for (CZelvanObject* object : m_pPageItem->Page.Objects)
        {
            if (!IsSkippedTarget(object))
                m_pTargets->Append(object->Name);
        }
    }

    // The search ignores case, so a stored "onClick" selects "onclick".
    int event = m_pEvents->FindString(m_strEventName, false);
    // A stored event that this kind or document type does not offer (the
    // page's type was changed later) is listed too, so that OK keeps it.
    if (event == wxNOT_FOUND && !m_strEventName.empty())
        event = m_pEvents->Append(m_strEventName);
    // Append returns the place where the sorted list put the name, so the index is right for an
    // added event as well. Without a stored event the first entry is chosen.
    if (event != wxNOT_FOUND)
        m_pEvents->SetSelection(event);
    else if (m_pEvents->GetCount() > 0)
        m_pEvents->SetSelection(0);

    // Values the lists do not have would leave them without a selection.
    if (m_nAction < 0 || m_nAction >= ActionCount)
        m_nAction = 0;
    if (m_nEffect < 0 || m_nEffect >= EffectCount)
        m_nEffect = 0;

    // Set Style keeps the style's name in m_strValue, the same field that holds the file name for
    // Set Image. It is copied out here for the style list, and OnOK copies it back.
    if (m_nAction == ActionSetStyle)
        m_strStyleName = m_strValue;

    m_pStyles->Clear();
    m_pStyles->Append(_("(None)"));
    if (m_pDocument)
    {
        for (const CStyle& style : m_pDocument->Styles)
        {
            if (!IsHeadingTag(style.Selector))
                m_pStyles->Append(style.Name);
        }
    }

    // Comes after the lists are filled, because a stored target or style can only be selected once
    // its name is listed.
    TransferDataToWindow();
    ShowControls();
}

bool CAddEventDlg::TransferDataToWindow()
{
    const bool ok = wxDialog::TransferDataToWindow();
    // Entry 0 is "(None)", so the search starts at 1, and a stored name that is not in the list
    // falls back to 0. The first match wins if two objects share a name.
    int target = 0;
    for (unsigned i = 1; i < m_pTargets->GetCount(); ++i)
    {
        if (m_pTargets->GetString(i).CmpNoCase(m_strTarget) == 0)
        {
            target = static_cast<int>(i);
            break;
        }
    }
    m_pTargets->SetSelection(target);
    int style = 0;
    for (unsigned i = 1; i < m_pStyles->GetCount() && !m_strStyleName.empty(); ++i)
    {
        if (m_pStyles->GetString(i).CmpNoCase(m_strStyleName) == 0)
        {
            style = static_cast<int>(i);
            break;
        }
    }
    // Before OnInitDialog the style list has no entries, and there is nothing to select.
    if (m_pStyles->GetCount() > 0)
        m_pStyles->SetSelection(style);
    return ok;
}

bool CAddEventDlg::TransferDataFromWindow()
{
    const bool ok = wxDialog::TransferDataFromWindow();
    const int target = m_pTargets->GetSelection();
    // With "(None)" or no selection, the untranslated text is stored, so the saved target does not
    // depend on the interface language. The style uses an empty string for the same case.
    m_strTarget = target > 0 ? m_pTargets->GetString(static_cast<unsigned>(target)) : wxString(NoTarget);
    const int style = m_pStyles->GetSelection();
    m_strStyleName = style > 0 ? m_pStyles->GetString(static_cast<unsigned>(style)) : wxString();
    return ok;
}

void CAddEventDlg::ShowControls()
{
    // Entry i decides about m_rows[i]. Move (2) shows only row 0, either effect action (11 or 12)
    // only row 4, and Animate (13) rows 5 to 7; Show, Hide and the media and slide show actions
    // show none of the eight.
    const bool shown[8] = {
        m_nAction == 2,
        m_nAction == 3,
        m_nAction == ActionJavascript,
        m_nAction == ActionSetStyle,
        m_nAction == 11 || m_nAction == 12,
        m_nAction == 13,
        m_nAction == 13,
        m_nAction == 13,
    };
    for (int i = 0; i < 8; ++i)
        m_pMainSizer->Show(m_rows[i], shown[i]);
    m_pTargets->Enable(m_nAction != ActionJavascript);
    // Hidden rows take no space in the sizer, so SetSizeHints fits the window to the rows now
    // showing and makes that its smallest size.
    Layout();
    m_pMainSizer->SetSizeHints(this);
}

void CAddEventDlg::OnOK()
{
    // The event list has no validator, so its choice reaches m_strEventName only here. With
    // nothing selected the old name stays.
    const int event = m_pEvents->GetSelection();
    if (event != wxNOT_FOUND)
        m_strEventName = m_pEvents->GetString(static_cast<unsigned>(event));
    // The style name replaces m_strValue for this action alone, so a file name entered for Set
    // Image is kept under that action. Choosing "(None)" stores an empty value.
    if (m_nAction == ActionSetStyle)
        m_strValue = m_strStyleName;
}

void CAddEventDlg::OnEventSelected(wxCommandEvent& event)
{
    event.Skip();
}

void CAddEventDlg::OnActionSelected(wxCommandEvent& /*event*/)
{
    // Brings the new choice into m_nAction, which ShowControls reads; in the other order the rows
    // of the previous action would stay on show.
    TransferDataFromWindow();
    ShowControls();
}

void CAddEventDlg::OnBrowseClick(wxCommandEvent& /*event*/)
{
    // Saves what has been typed so far, because the transfer at the end rewrites all the controls
    // from the fields. The chosen path is set after this, or the box's old text would overwrite
    // it.
    TransferDataFromWindow();
    wxFileDialog dialog(this, _("Select an image"), wxEmptyString, wxEmptyString,
                        wxFilePropertyEx::PictureWildcard(),
                        wxFD_OPEN);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_strValue = dialog.GetPath();
    TransferDataToWindow();
}

void CAddEventDlg::OnStylesSelected(wxCommandEvent& /*event*/)
{
    // Keeps the field in step with the list between transfers; entry 0 and no selection both give
    // an empty name.
    const int style = m_pStyles->GetSelection();
    m_strStyleName = style > 0 ? m_pStyles->GetString(static_cast<unsigned>(style)) : wxString();
}

void CAddEventDlg::OnEffectSelected(wxCommandEvent& event)
{
    // Nothing to do at once, as the validator picks up the effect at the next transfer.
    event.Skip();
}
