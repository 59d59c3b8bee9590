/*
 * Edits a list of events through rows that each own a heap copy of one record. OnInitDialog copies
 * m_arrEvents into rows, the add, edit and remove methods work on those copies, and OnOK writes
 * them back. A row stores its record as a plain pointer in the list's item data, so the list
 * control never frees it; RemoveItem, DeleteRows and the destructor do. AddEvents decides which
 * event names the add-event dialog offers, so m_nObjectType and m_pPageItem must be set before a
 * row is added or edited.
 */
#include "dialogs/EventsDlg.h"

#include "dialogs/AddEventDlg.h"
#include "document/ZelvanPageItem.h"
#include "foundation/DialogFunctions.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
const CItemListDlg::ListIds Ids = {10035, 10033, 10034, 10036, wxID_NONE, wxID_NONE};

constexpr int PageType = 16000;

// The values that move between a record and the add-event dialog.
void CopyToDialog(const CEventEx& record, CAddEventDlg& dialog)
{
    // The fields here and in CopyFromDialog must stay the same set. A field missing here would
    // make an edit start from the dialog's initial value and write that into the record.
    dialog.m_strEventName = record.Event;
    dialog.m_nAction = record.Action;
    dialog.m_nMoveX = record.MoveLeft;
    dialog.m_nMoveY = record.MoveTop;
    dialog.m_strTarget = record.Target;
    dialog.m_strValue = record.Value;
    dialog.m_strScript = record.Script;
    dialog.m_strAnimateLeft = record.AnimateLeft;
    dialog.m_strAnimateTop = record.AnimateTop;
    dialog.m_strAnimateWidth = record.AnimateWidth;
    dialog.m_strAnimateHeight = record.AnimateHeight;
    dialog.m_strAnimateOpacity = record.AnimateOpacity;
    dialog.m_nAnimateDuration = record.AnimateDuration;
    dialog.m_nEffect = record.Effect;
    dialog.m_nEffectDuration = record.EffectDuration;
}

// Overwrites each listed field of the record, also those the user left alone. A field missing here
// would drop the user's change without a sign.
void CopyFromDialog(const CAddEventDlg& dialog, CEventEx& record)
{
    record.Event = dialog.m_strEventName;
    record.Action = dialog.m_nAction;
    record.MoveLeft = dialog.m_nMoveX;
    record.MoveTop = dialog.m_nMoveY;
    record.Target = dialog.m_strTarget;
    record.Value = dialog.m_strValue;
    record.Script = dialog.m_strScript;
    record.AnimateLeft = dialog.m_strAnimateLeft;
    record.AnimateTop = dialog.m_strAnimateTop;
    record.AnimateWidth = dialog.m_strAnimateWidth;
    record.AnimateHeight = dialog.m_strAnimateHeight;
    record.AnimateOpacity = dialog.m_strAnimateOpacity;
    record.AnimateDuration = dialog.m_nAnimateDuration;
    record.Effect = dialog.m_nEffect;
    record.EffectDuration = dialog.m_nEffectDuration;
}

void Append(wxArrayString& names, std::initializer_list<const char*> more)
{
    for (const char* name : more)
        names.Add(name);
}

// Shared by the form control types in AddEvents that offer these names on top of their own, and
// only when its html5 flag is set.
const std::initializer_list<const char*> ControlNamesHtml5 = {"oncontextmenu", "oninput", "oninvalid"};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEventsDlg, CItemListDlg);

CEventsDlg::CEventsDlg()
    : m_pDocument(nullptr)
    , m_pPageItem(nullptr)
    , m_nObjectType(16003)
{
}

// Delegates first, so both pointers and the object type have their defaults before Create runs.
CEventsDlg::CEventsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
    : CEventsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

// The records have to go while the list still exists, since its item data is the only way to reach
// them. The list itself is a child window and is destroyed later by its parent.
CEventsDlg::~CEventsDlg()
{
    DeleteRows();
}

void CEventsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    wxArrayString columns;
    columns.Add(_("Event"));
    columns.Add(_("Action"));
    columns.Add(_("Target"));
    AddItemList(body, Ids, columns, wxLEFT | wxTOP | wxBOTTOM);

    AddStandardButtons(this, top, wxBOTTOM);
}

void CEventsDlg::OnInitDialog()
{
    // Dropping the old rows first lets the method run again without doubling them or leaking their
    // records.
    DeleteRows();
    for (const CEventEx& event : m_arrEvents)
    {
        // A separate record for each row keeps edits out of m_arrEvents until OnOK, so a cancelled
        // dialog leaves the array as it was.
        auto* record = new CEventEx;
        *record = event;
        AppendRecord(record);
    }
}

void CEventsDlg::OnOK()
{
    // Emptied first, so removed rows disappear from the array and added ones are not appended to
    // the old content. The rows keep their records, which the destructor deletes.
    m_arrEvents.Clear();
    for (long row = 0; row < m_pList->GetItemCount(); ++row)
        m_arrEvents.Add(*RowRecord(row));
}

void CEventsDlg::AddEvents(CAddEventDlg& dialog)
{
    wxArrayString& names = dialog.m_arrEventNames;
    // Without a page item the flag is false and only the basic names are offered.
    const bool html5 = m_pPageItem && m_pPageItem->Page.DocumentType == 3;
    // These names go in before the switch and so reach each object type except 16019, which clears
    // the list.
    if (html5)
        Append(names, {"ondrag", "ondragend", "ondragenter", "ondragleave", "ondragover", "ondragstart", "ondrop",
                       "onmousewheel", "onscroll"});

    switch (m_nObjectType)
    {
    case PageType:
        names.Add("onload");
        // With html5 set, "onscroll" is already in the list from the block above; adding it again
        // would show it twice.
        if (!html5)
            names.Add("onscroll");
        names.Add("onunload");
        if (html5)
            Append(names, {"onafterprint", "onbeforeprint", "onbeforeonload", "onblur", "onerror", "onfocus",
                           "onhaschange", "onmessage", "onoffline", "ononline", "onpagehide", "onpageshow",
                           "onpopstate", "onredo", "onresize", "onstorage", "onundo"});
        break;
    case 16005:
    case 16009:
        Append(names, {"onselect", "onfocus", "onblur", "onchange"});
        if (html5)
            Append(names, ControlNamesHtml5);
        break;
    case 16007:
        Append(names, {"onfocus", "onblur"});
        if (html5)
            Append(names, ControlNamesHtml5);
        break;
    case 16008:
        Append(names, {"onfocus", "onblur", "onchange"});
        if (html5)
            Append(names, ControlNamesHtml5);
        break;
    case 16010:
        Append(names, {"onblur", "onfocus"});
        break;
    case 16011:
        Append(names, {"onsubmit", "onreset"});
        if (html5)
            Append(names, {"oncontextmenu", "onformchange", "onforminput"});
        break;
    case 16019:
        // This type starts from an empty list, which drops the names added above and those the
        // dialog already held.
        names.Clear();
        Append(names, {"onabort", "oncanplay", "oncanplaythrough", "ondurationchange", "onemptied", "onended",
                       "onerror", "onloadeddata", "onloadedmetadata", "onloadstart", "onpause", "onplay",
                       "onplaying", "onprogress", "onratechange", "onreadystatechange", "onseeked", "onseeking",
                       "onstalled", "onsuspend", "ontimeupdate", "onvolumechange", "onwaiting"});
        break;
    // Other types, among them the constructor's default 16003, get the same two names as 16010.
    default:
        Append(names, {"onblur", "onfocus"});
        break;
    }
}

void CEventsDlg::AddItem()
{
    CAddEventDlg dialog(this, wxID_ANY, _("Add Event"), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.m_pDocument = m_pDocument;
    dialog.m_pPageItem = m_pPageItem;
    // The names, the document and the page are handed over before OnInitDialog, which prepares the
    // dialog from its members.
    AddEvents(dialog);
    dialog.OnInitDialog();
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    // The record is created only after OK, so a cancelled dialog leaves nothing to free.
    // AppendRecord then gives it to the new row.
    auto* record = new CEventEx;
    CopyFromDialog(dialog, *record);
    AppendRecord(record);
}

// Changes the row's record in place, so the row keeps its pointer and only its texts need
// renewing. The record is used without a null check, so row must be an existing row. On cancel
// neither record nor texts change.
void CEventsDlg::EditItem(long row)
{
    CEventEx* record = RowRecord(row);
    CAddEventDlg dialog(this, wxID_ANY, _("Add Event"), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    AddEvents(dialog);
    dialog.m_pDocument = m_pDocument;
    dialog.m_pPageItem = m_pPageItem;
    dialog.SetTitle(_("Edit Event"));
    CopyToDialog(*record, dialog);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    CopyFromDialog(dialog, *record);
    SetRowTexts(row, RowTexts(*record));
}

void CEventsDlg::RemoveItem(long row)
{
    // The record is deleted first, while the row number still leads to it; afterwards the same
    // number may belong to the next row.
    delete RowRecord(row);
    CItemListDlg::RemoveItem(row);
}

void CEventsDlg::AppendRecord(CEventEx* record)
{
    AppendRow(RowTexts(*record), reinterpret_cast<wxUIntPtr>(record));
}

wxArrayString CEventsDlg::RowTexts(const CEventEx& record)
{
    wxArrayString texts;
    texts.Add(record.Event);
    texts.Add(record.GetActionName());
    texts.Add(record.Target);
    return texts;
}

// The cast holds because AppendRecord is where this class puts a value into a row's item data, and
// that value is a CEventEx pointer.
CEventEx* CEventsDlg::RowRecord(long row) const
{
    return reinterpret_cast<CEventEx*>(m_pList->GetItemData(row));
}

void CEventsDlg::DeleteRows()
{
    // There is no list yet if the dialog was constructed without being created.
    if (!m_pList)
        return;
    for (long row = 0; row < m_pList->GetItemCount(); ++row)
        delete RowRecord(row);
    // Takes the rows away together with their records, so no row keeps a dangling pointer and a
    // second call finds nothing to delete.
    m_pList->DeleteAllItems();
}
