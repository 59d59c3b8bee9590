/*
 * Tests the dialog that lists a page object's events and the dialog that edits one of them. The
 * list dialog gets its document, page, object type and events before OnInitDialog, works on rows
 * of its own and writes them back to its array in OnOK. Its Add and Edit buttons open the second
 * dialog modally, where AnswerEvent plays the user; other tests drive that dialog directly and
 * read its members after OnOK. Each test builds its own document with one page, whose objects and
 * styles supply the choices offered.
 */
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "dialogs/AddEventDlg.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/EventsDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/feeds/WebFilePublisher.h"
#include "foundation/Style.h"
#include "objects/text/WebHtml.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
struct EventsSite
{
    EventsSite()
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
    }
    // A plain object with that name on the page.
    void AddObject(CZelvanObject* object, const wxString& name)
    {
        // The name is set after adding, so that it is the one the test asked for and not one given
        // on adding.
        doc.Add(item, object);
        object->Name = name;
    }
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
};

// Fields not named here keep the values that CEventEx gives them.
CEventEx MakeEvent(const wxString& name, int action, const wxString& target)
{
    CEventEx event;
    event.Event = name;
    event.Action = action;
    event.Target = target;
    return event;
}

// The events dialog as the events row opens it.
struct Events
{
    // Everything the dialog reads has to be set before OnInitDialog, because that call turns the
    // events into rows. The array is filled through Add, so the caller's vector stays as it was.
    Events(EventsSite& site, const std::vector<CEventEx>& events, int objectType = 16003)
        : dialog(nullptr, 10032, "Events")
    {
        dialog.m_pDocument = &site.doc;
        dialog.m_pPageItem = site.item;
        dialog.m_nObjectType = objectType;
        for (const CEventEx& event : events)
            dialog.m_arrEvents.Add(event);
        dialog.OnInitDialog();
    }
    wxString Cell(long row, int column) const { return dialog.m_pList->GetItemText(row, column); }
    // Names the selected state both as value and as mask, so other state bits of the row are left
    // alone.
    void SelectRow(long row) { dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }
    // Finds the button by its label, so the tests do not depend on its id. GetLabel keeps the
    // ampersand of the shortcut, which is why the labels here contain it. Only direct children of
    // the dialog are searched.
    void Click(int label)
    {
        const wxString labels[] = {"&Add...", "&Edit...", "&Remove"};
        for (wxWindow* child : dialog.GetChildren())
        {
            if (auto* button = wxDynamicCast(child, wxButton); button && button->GetLabel() == labels[label])
            {
                Press(&dialog, button->GetId());
                return;
            }
        }
        // Records the failure and goes on, so a renamed button is reported by its label.
        ADD_FAILURE() << "no button " << labels[label];
    }
    CEventsDlg dialog;
};
// The values index the labels in Click, so both must keep the same order.
enum
{
    Add,
    Edit,
    Remove
};

// Answers the add-event dialog after running the edit on it.
class AnswerEvent : public wxExpectModalBase<CAddEventDlg>
{
public:
    AnswerEvent(std::function<void(CAddEventDlg&)> edit, int answer = wxID_OK)
        : m_edit(std::move(edit))
        , m_answer(answer)
    {
    }

protected:
    int OnInvoked(CAddEventDlg* dialog) const override
    {
        // The values are put into the controls before the edit runs; done afterwards, the transfer
        // would overwrite what the edit chose.
        ShowValues(dialog);
        m_edit(*dialog);
        // Lets the dialog handle its button first, then returns the same id, which the opener
        // receives as the result of ShowModal.
        Press(dialog, m_answer);
        return m_answer;
    }

private:
    std::function<void(CAddEventDlg&)> m_edit;
    int m_answer;
};

// The comparison respects case. A text that is not offered gives wxNOT_FOUND instead of a
// position.
int EntryOf(wxChoice* choice, const wxString& text)
{
    return choice->FindString(text, true);
}
}

TEST(EventsDlg, AddEditAndRemoveWorkOnRowsUntilOK)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    site.AddObject(new CWebHtml, "Box");
    site.AddObject(new CWebHtml, "Logo");
    // Easing and Reserved get values other than 0, which is what a new event has. They can only be
    // found again after the edit if the stored record is updated and not built anew.
    CEventEx first = MakeEvent("onclick", CEventEx::ActionShow, "Box");
    first.Easing = 3;
    first.Reserved = 7;
    Events e(site, {first, MakeEvent("onmouseover", CEventEx::ActionHide, "Logo")});
    ASSERT_EQ(e.dialog.m_pList->GetItemCount(), 2);
    EXPECT_EQ(e.Cell(0, 0), "onclick");
    EXPECT_EQ(e.Cell(0, 1), "Show");
    EXPECT_EQ(e.Cell(0, 2), "Box");
    EXPECT_EQ(e.Cell(1, 1), "Hide");

    // Add: a Move of Logo on double click, appended at the end.
    auto add = [&e] { e.Click(Add); };
    wxTEST_DIALOG(add(), AnswerEvent([](CAddEventDlg& d) {
                      EXPECT_EQ(d.GetTitle(), "Add Event");
                      // The event and the target are looked up by text. The action constant is
                      // used as the position itself, so the entries of the action list must stand
                      // in the order of the action numbers.
                      Choose(d.m_pEvents, EntryOf(d.m_pEvents, "ondblclick"));
                      Choose(d.m_pActions, CEventEx::ActionMove);
                      Choose(d.m_pTargets, EntryOf(d.m_pTargets, "Logo"));
                      d.m_pMoveX->SetValue("120");
                      // The unit is dropped when the number is read: "-4px" is stored as -4.
                      d.m_pMoveY->SetValue("-4px");
                  }));
    ASSERT_EQ(e.dialog.m_pList->GetItemCount(), 3);
    EXPECT_EQ(e.Cell(2, 0), "ondblclick");
    EXPECT_EQ(e.Cell(2, 1), "Move");
    EXPECT_EQ(e.Cell(2, 2), "Logo");

    // Edit the first row: the dialog shows its values; the new ones replace them.
    e.SelectRow(0);
    auto edit = [&e] { e.Click(Edit); };
    wxTEST_DIALOG(edit(), AnswerEvent([](CAddEventDlg& d) {
                      EXPECT_EQ(d.GetTitle(), "Edit Event");
                      EXPECT_EQ(d.m_pEvents->GetStringSelection(), "onclick");
                      EXPECT_EQ(d.m_pTargets->GetStringSelection(), "Box");
                      // A script action disables the target list, yet the target Box has to
                      // survive and is checked after OK.
                      Choose(d.m_pActions, CEventEx::ActionJavascript);
                      d.m_pScript->SetValue("alert('x');");
                  }));
    EXPECT_EQ(e.Cell(0, 1), "Javascript");

    // Remove the second row; the opener's list is untouched until OK.
    e.SelectRow(1);
    // Removes the Hide event of Logo. Left are the edited row and the added one, in that order.
    e.Click(Remove);
    ASSERT_EQ(e.dialog.m_pList->GetItemCount(), 2);
    // The array and the list both have two entries here, so the count alone would prove nothing.
    // The first action tells them apart: it is still Show in the array, while its row already says
    // Javascript.
    ASSERT_EQ(e.dialog.m_arrEvents.GetCount(), 2u);
    EXPECT_EQ(e.dialog.m_arrEvents[0].Action, CEventEx::ActionShow);

    // Now the rows replace the array: one edited, one added, and the removed one gone.
    e.dialog.OnOK();
    ASSERT_EQ(e.dialog.m_arrEvents.GetCount(), 2u);
    const CEventEx& edited = e.dialog.m_arrEvents[0];
    EXPECT_EQ(edited.Event, "onclick");
    EXPECT_EQ(edited.Action, CEventEx::ActionJavascript);
    EXPECT_EQ(edited.Script, "alert('x');");
    EXPECT_EQ(edited.Target, "Box");
    // The dialog for a single event did not touch these two, so they must come through the edit
    // unchanged.
    EXPECT_EQ(edited.Easing, 3);
    EXPECT_EQ(edited.Reserved, 7);
    const CEventEx& added = e.dialog.m_arrEvents[1];
    EXPECT_EQ(added.Event, "ondblclick");
    EXPECT_EQ(added.Action, CEventEx::ActionMove);
    EXPECT_EQ(added.Target, "Logo");
    EXPECT_EQ(added.MoveLeft, 120);
    EXPECT_EQ(added.MoveTop, -4);
    // Values the user never entered have to be the defaults, not left over from the event edited
    // in the same session.
    EXPECT_EQ(added.Easing, 0);
    EXPECT_EQ(added.Reserved, 0);
    EXPECT_EQ(added.EffectDuration, 500);
    EXPECT_EQ(added.AnimateDuration, 500);
}

TEST(EventsDlg, CancelAndMissingSelectionChangeNothing)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    // Action 42 has no name. Its cell stays empty, but the number has to be stored again unchanged
    // on OK.
    Events e(site, {MakeEvent("onclick", CEventEx::ActionHide, "(None)"), MakeEvent("onclick", 42, "x")});
    EXPECT_EQ(e.Cell(1, 1), "");

    auto add = [&e] { e.Click(Add); };
    // The edit does choose another action, so a row added despite Cancel would be noticed by the
    // count.
    wxTEST_DIALOG(add(), AnswerEvent([](CAddEventDlg& d) { Choose(d.m_pActions, 3); }, wxID_CANCEL));
    EXPECT_EQ(e.dialog.m_pList->GetItemCount(), 2);

    e.SelectRow(0);
    auto edit = [&e] { e.Click(Edit); };
    wxTEST_DIALOG(edit(), AnswerEvent([](CAddEventDlg& d) { Choose(d.m_pActions, 3); }, wxID_CANCEL));
    EXPECT_EQ(e.Cell(0, 1), "Hide");

    // Without a selected row Edit and Remove do nothing (no dialog appears).
    e.dialog.m_pList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    // No expectation is set up for these two clicks, so they rely on Edit returning before it
    // opens a dialog.
    e.Click(Edit);
    e.Click(Remove);
    e.dialog.OnOK();
    ASSERT_EQ(e.dialog.m_arrEvents.GetCount(), 2u);
    EXPECT_EQ(e.dialog.m_arrEvents[0].Action, CEventEx::ActionHide);
    EXPECT_EQ(e.dialog.m_arrEvents[1].Action, 42);

    // An empty list gives an empty array.
    Events none(site, {});
    none.dialog.OnOK();
    EXPECT_EQ(none.dialog.m_arrEvents.GetCount(), 0u);
}

TEST(EventsDlg, EventNamesFollowTheObjectKindAndDocumentType)
{
    REQUIRE_DISPLAY();
    // These ten names come first for the kinds of object below, except the media kind 16019.
    const std::vector<wxString> base = {"onclick",     "ondblclick", "onkeydown",   "onkeypress", "onkeyup",
                                        "onmouseover", "onmouseout", "onmousedown", "onmouseup",  "onmousemove"};
    // Added on document type 3, again except for the media kind. The group holds onscroll, which
    // is why the 16000 case for that type does not list it a second time.
    const std::vector<wxString> drag = {"ondrag",      "ondragend",  "ondragenter", "ondragleave", "ondragover",
                                        "ondragstart", "ondrop",     "onmousewheel", "onscroll"};
    // Kind 16019 offers exactly these names on the document types 0 to 3, without the base or the
    // drag names.
    const std::vector<wxString> media = {
        "onabort",    "oncanplay",      "oncanplaythrough", "ondurationchange", "onemptied", "onended",
        "onerror",    "onloadeddata",   "onloadedmetadata", "onloadstart",      "onpause",   "onplay",
        "onplaying",  "onprogress",     "onratechange",     "onreadystatechange", "onseeked", "onseeking",
        "onstalled",  "onsuspend",      "ontimeupdate",     "onvolumechange",   "onwaiting"};
    // Appends the groups in the order given and removes no duplicates, so an expected list states
    // the exact sequence.
    auto join = [](std::initializer_list<std::vector<wxString>> parts) {
        std::vector<wxString> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case
    {
        int type;
        int documentType;
        std::vector<wxString> names;
    };
    // Types 0, 1 and 2 give the same names for a page of kind 16000; type 3 gives more. Kinds
    // without a list of their own, such as 16050 and -1, get onblur and onfocus after the shared
    // names. Some lists have onfocus before onblur and some the reverse, and the comparison is
    // sensitive to that.
    const std::vector<Case> cases = {
        {16000, 1, join({base, {"onload", "onscroll", "onunload"}})},
        {16000, 3,
         join({base, drag,
               {"onload", "onunload", "onafterprint", "onbeforeprint", "onbeforeonload", "onblur", "onerror",
                "onfocus", "onhaschange", "onmessage", "onoffline", "ononline", "onpagehide", "onpageshow",
                "onpopstate", "onredo", "onresize", "onstorage", "onundo"}})},
        {16005, 2, join({base, {"onselect", "onfocus", "onblur", "onchange"}})},
        {16007, 1, join({base, {"onfocus", "onblur"}})},
        {16007, 3, join({base, drag, {"onfocus", "onblur", "oncontextmenu", "oninput", "oninvalid"}})},
        {16008, 1, join({base, {"onfocus", "onblur", "onchange"}})},
        {16009, 3, join({base, drag, {"onselect", "onfocus", "onblur", "onchange", "oncontextmenu", "oninput", "oninvalid"}})},
        {16010, 3, join({base, drag, {"onblur", "onfocus"}})},
        {16011, 3, join({base, drag, {"onsubmit", "onreset", "oncontextmenu", "onformchange", "onforminput"}})},
        {16019, 1, media},
        {16019, 3, media},
        {16003, 0, join({base, {"onblur", "onfocus"}})},
        {16050, 3, join({base, drag, {"onblur", "onfocus"}})},
        {16000, 0, join({base, {"onload", "onscroll", "onunload"}})},
        {16000, 2, join({base, {"onload", "onscroll", "onunload"}})},
        {16005, 3, join({base, drag, {"onselect", "onfocus", "onblur", "onchange", "oncontextmenu", "oninput", "oninvalid"}})},
        {16008, 3, join({base, drag, {"onfocus", "onblur", "onchange", "oncontextmenu", "oninput", "oninvalid"}})},
        {16009, 0, join({base, {"onselect", "onfocus", "onblur", "onchange"}})},
        {16010, 1, join({base, {"onblur", "onfocus"}})},
        {16011, 1, join({base, {"onsubmit", "onreset"}})},
        {16019, 0, media},
        {16019, 2, media},
        {-1, 3, join({base, drag, {"onblur", "onfocus"}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " on document type " << c.documentType);
        EventsSite site;
        // The document type has to be set before the events dialog is built on the page.
        site.item->Page.DocumentType = c.documentType;
        Events e(site, {}, c.type);
        CAddEventDlg add(nullptr, wxID_ANY, "Add Event");
        // Fills the names of the second dialog without showing either, so the array is compared
        // before any sorting for display.
        e.dialog.AddEvents(add);
        EXPECT_EQ(std::vector<wxString>(add.m_arrEventNames.begin(), add.m_arrEventNames.end()), c.names);
    }
}

TEST(AddEventDlg, NewActionStartsWithTheDefaults)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    // Of these five objects just the two texts may be targets. The embedded page, the file
    // publisher and the bookmark are left out, so with "(None)" in front the list has three
    // entries.
    site.AddObject(new CWebHtml, "Text1");
    site.AddObject(new CWebEmbeddedPage, "Master1");
    site.AddObject(new CWebFilePublisher, "Files1");
    site.AddObject(NewBookmark(), "anchor1");
    site.AddObject(new CWebHtml, "Text2");

    CAddEventDlg d(nullptr, wxID_ANY, "Add Event");
    d.m_pDocument = &site.doc;
    d.m_pPageItem = site.item;
    // The name sorts ahead of those beginning with "onc" or later, so it shows that the first
    // entry of the sorted list is selected when no event is stored.
    d.m_arrEventNames.Add("onblur");
    d.OnInitDialog();
    ShowValues(&d);

    EXPECT_EQ(d.m_pActions->GetStringSelection(), "Show");
    EXPECT_EQ(d.m_pEvents->GetStringSelection(), "onblur");   // first in sorted order
    ASSERT_EQ(d.m_pTargets->GetCount(), 3u);
    EXPECT_EQ(d.m_pTargets->GetString(1), "Text1");
    EXPECT_EQ(d.m_pTargets->GetString(2), "Text2");
    EXPECT_EQ(d.m_pTargets->GetStringSelection(), "(None)");
    EXPECT_EQ(d.m_pEffects->GetStringSelection(), "Blinds Horizontal");
    EXPECT_EQ(d.m_pEffectDuration->GetValue(), "500");
    EXPECT_EQ(d.m_pAnimateDuration->GetValue(), 500);
    EXPECT_EQ(d.m_pMoveX->GetValue(), "0");
    // The new action is Show, which needs no parameters, so the boxes of the other actions are
    // hidden although they already hold their defaults.
    EXPECT_FALSE(d.m_pMoveX->IsShown());
    EXPECT_FALSE(d.m_pScript->IsShown());

    Press(&d, wxID_OK);
    // The dialog was not run modally, so the test calls OnOK itself before it reads the members.
    d.OnOK();
    EXPECT_EQ(d.m_strEventName, "onblur");
    EXPECT_EQ(d.m_nAction, 0);
    // No target is stored as the text "(None)", not as an empty string.
    EXPECT_EQ(d.m_strTarget, "(None)");
    EXPECT_EQ(d.m_nEffect, 0);
}

TEST(AddEventDlg, AStoredEventTheListDoesNotOfferIsKept)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    // "oninput" is offered only on HTML5 pages; this page is not one.
    CAddEventDlg d(nullptr, wxID_ANY, "Edit Event");
    d.m_pDocument = &site.doc;
    d.m_pPageItem = site.item;
    // The name is stored before OnInitDialog, which has to find it missing from the offered names
    // and add it to the list.
    d.m_strEventName = "oninput";
    d.m_nAction = 1;
    d.OnInitDialog();
    ShowValues(&d);
    EXPECT_EQ(d.m_pEvents->GetStringSelection(), "oninput");
    // The extra entry exists in the control alone. The array of offered names does not grow.
    EXPECT_EQ(d.m_pEvents->GetCount(), d.m_arrEventNames.size() + 1);

    // Changes something else in the dialog, so OK has work to do while the event name stays the
    // same.
    Choose(d.m_pActions, 0);
    Press(&d, wxID_OK);
    d.OnOK();
    EXPECT_EQ(d.m_strEventName, "oninput");
    EXPECT_EQ(d.m_nAction, 0);
}

TEST(AddEventDlg, EachActionShowsItsParameterRows)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    CAddEventDlg d(nullptr, wxID_ANY, "Add Event");
    d.m_pDocument = &site.doc;
    d.m_pPageItem = site.item;
    d.OnInitDialog();
    ShowValues(&d);
    struct Case
    {
        int action;
        // Also null for the actions that take no parameters, where all six controls must be
        // hidden.
        wxWindow* shown;   // the one parameter control shown, or null
    };
    // Actions 11 and 12 share one parameter row, so the same control is expected for both.
    const std::vector<Case> cases = {
        {0, nullptr}, {1, nullptr}, {2, d.m_pMoveX}, {3, d.m_pFileName}, {4, d.m_pScript},
        {5, nullptr}, {9, nullptr}, {10, d.m_pStyles}, {11, d.m_pEffects}, {12, d.m_pEffects},
        {13, d.m_pAnimateOpacity},
    };
    // One control stands for each group of parameters. A control left visible from the action
    // before fails the comparison in the loop.
    wxWindow* const parameters[] = {d.m_pMoveX, d.m_pFileName, d.m_pScript, d.m_pStyles, d.m_pEffects,
                                    d.m_pAnimateOpacity};
    for (const Case& c : cases)
    {
        Choose(d.m_pActions, c.action);
        for (wxWindow* control : parameters)
            EXPECT_EQ(control->IsShown(), control == c.shown) << "action " << c.action;
        // Action 4 is the script action, which works without a target. The list must be enabled
        // again for the actions that follow it.
        EXPECT_EQ(d.m_pTargets->IsEnabled(), c.action != 4) << "action " << c.action;
    }
    // Animate has three rows; a typed value survives a change of action.
    Choose(d.m_pActions, 13);
    EXPECT_TRUE(d.m_pAnimateLeft->IsShown());
    EXPECT_TRUE(d.m_pAnimateHeight->IsShown());
    EXPECT_TRUE(d.m_pAnimateDuration->IsShown());
    // Typed while the box is visible. The switch to action 0 hides it, and the switch back must
    // not reset it.
    d.m_pAnimateWidth->SetValue("50%");
    const int animateHeight = d.GetSize().y;
    Choose(d.m_pActions, 0);
    // The dialog shrinks to the rows still shown. Only the relation is checked, since the exact
    // height depends on the platform.
    EXPECT_LT(d.GetSize().y, animateHeight);
    Choose(d.m_pActions, 13);
    EXPECT_EQ(d.m_pAnimateWidth->GetValue(), "50%");
}

TEST(AddEventDlg, StylesImagesAndTargetsShareTheirFieldsAsStored)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    site.AddObject(new CWebHtml, "Text1");
    // Removes the styles the document already has, so the offered list can be compared entry by
    // entry.
    site.doc.Styles.Clear();
    // Name and selector. The selectors h1 and h6 keep their styles out of the list. The comparison
    // respects case, so Big with "H2" is offered.
    const char* const styles[][2] = {{"Heading", "h1"}, {"Plain", ""}, {"Note", "p"}, {"Sub", "h6"}, {"Big", "H2"}};
    for (const auto& s : styles)
    {
        CStyle style;
        style.Name = s[0];
        style.Selector = s[1];
        site.doc.Styles.Add(style);
    }

    // Sets the members as an opener does for a stored event. This must precede OnInitDialog, which
    // selects the matching entries.
    auto open = [&site](CAddEventDlg& d, const CEventEx& event) {
        d.m_pDocument = &site.doc;
        d.m_pPageItem = site.item;
        d.m_strEventName = event.Event;
        d.m_nAction = event.Action;
        d.m_strTarget = event.Target;
        d.m_strValue = event.Value;
        d.OnInitDialog();
        ShowValues(&d);
    };

    // Headings are never offered; a removed style selects "(None)" and
    // stores an empty name.
    {
        CAddEventDlg d(nullptr, wxID_ANY, "Edit Event");
        // Event and target are written in another case than the lists have them. They are still
        // found, and OK stores the spelling of the lists: "onclick" and "Text1".
        open(d, MakeEvent("ONCLICK", CEventEx::ActionSetStyle, "text1"));
        std::vector<wxString> offered;
        for (unsigned i = 0; i < d.m_pStyles->GetCount(); ++i)
            offered.push_back(d.m_pStyles->GetString(i));
        EXPECT_EQ(offered, (std::vector<wxString>{"(None)", "Plain", "Note", "Big"}));
        EXPECT_EQ(d.m_pEvents->GetStringSelection(), "onclick");
        EXPECT_EQ(d.m_pTargets->GetStringSelection(), "Text1");
        Press(&d, wxID_OK);
        d.OnOK();
        EXPECT_EQ(d.m_strValue, "");
        EXPECT_EQ(d.m_strEventName, "onclick");
        EXPECT_EQ(d.m_strTarget, "Text1");
    }
    // A style chosen case-insensitively; switching to Set Image shows its name
    // in the file box.
    {
        // No object is called Gone, so the target list falls back to "(None)", and OK stores that
        // text in place of the old name.
        CEventEx event = MakeEvent("onclick", CEventEx::ActionSetStyle, "Gone");
        event.Value = "note";
        CAddEventDlg d(nullptr, wxID_ANY, "Edit Event");
        open(d, event);
        EXPECT_EQ(d.m_pStyles->GetStringSelection(), "Note");
        EXPECT_EQ(d.m_pTargets->GetStringSelection(), "(None)");
        Choose(d.m_pActions, CEventEx::ActionSetImage);
        // Style and image share one stored value. The box shows that value as stored, "note", and
        // not "Note" as the style list spells it.
        EXPECT_EQ(d.m_pFileName->GetValue(), "note");
        Press(&d, wxID_OK);
        d.OnOK();
        EXPECT_EQ(d.m_strValue, "note");
        EXPECT_EQ(d.m_strTarget, "(None)");
    }
    // A Set Image action switched to Set Style stores the style's name.
    {
        CEventEx event = MakeEvent("onclick", CEventEx::ActionSetImage, "Text1");
        event.Value = "/home/me/a.png";
        CAddEventDlg d(nullptr, wxID_ANY, "Edit Event");
        open(d, event);
        EXPECT_EQ(d.m_pFileName->GetValue(), "/home/me/a.png");
        ScratchFolder folder;
        const wxString picture = (folder / "b.png").string();
        // The file has to exist for the chooser to find it in the folder. The unnamed stream is
        // closed at the end of this statement, so the file is written before the dialog opens.
        std::ofstream(picture.ToStdString()) << "png";
        // This button opens the file dialog that ChooseFile answers on the next line.
        auto browse = [&d] { Press(&d, 11002); };
        wxTEST_DIALOG(browse(), ChooseFile(picture));
        EXPECT_EQ(d.m_pFileName->GetValue(), picture);
        Choose(d.m_pActions, CEventEx::ActionSetStyle);
        // Entry 0 is "(None)", so entry 1 is Plain. Its name must replace the picture path,
        // because the action at the time of OK decides which control supplies the shared value.
        Choose(d.m_pStyles, 1);
        Press(&d, wxID_OK);
        d.OnOK();
        EXPECT_EQ(d.m_strValue, "Plain");
    }
}

// An added row removed again before OK leaves nothing; a removed stored row
// goes only with OK; rows keep their order, duplicates included.
TEST(EventsDlg, RowsAddedAndRemovedBeforeOkLeaveNoTrace)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    site.AddObject(new CWebHtml, "Box");
    // The first two events have the same name and target, so nothing but the action tells them
    // apart. Both must remain.
    Events e(site, {MakeEvent("onclick", CEventEx::ActionShow, "Box"), MakeEvent("onclick", CEventEx::ActionHide, "Box"),
                    MakeEvent("onkeyup", CEventEx::ActionMove, "(None)")});
    auto add = [&e] { e.Click(Add); };
    wxTEST_DIALOG(add(), AnswerEvent([](CAddEventDlg& d) { Choose(d.m_pActions, CEventEx::ActionMediaStop); }));
    ASSERT_EQ(e.dialog.m_pList->GetItemCount(), 4);
    // Row 3 is the one just added. It is removed first, so the stored onkeyup event is still row 2
    // for the next removal.
    e.SelectRow(3);
    e.Click(Remove);
    e.SelectRow(2);
    e.Click(Remove);
    EXPECT_EQ(e.dialog.m_arrEvents.GetCount(), 3u); // the stored list waits for OK

    e.dialog.OnOK();
    // Three stored events less the removed one. The added row was never in the array and leaves no
    // gap or empty entry.
    ASSERT_EQ(e.dialog.m_arrEvents.GetCount(), 2u);
    EXPECT_EQ(e.dialog.m_arrEvents[0].Action, CEventEx::ActionShow);
    EXPECT_EQ(e.dialog.m_arrEvents[1].Action, CEventEx::ActionHide);
    EXPECT_EQ(e.dialog.m_arrEvents[1].Event, "onclick");
    // OK twice gives the same list: the rows keep their own records.
    e.dialog.OnOK();
    EXPECT_EQ(e.dialog.m_arrEvents.GetCount(), 2u);
}

// The parameter boxes store what the user typed: a script exactly, a
// Length that is any integer text, a Duration within its range, and the
// target shown by the disabled target list of a script action.
TEST(AddEventDlg, ParametersAreStoredAsTyped)
{
    REQUIRE_DISPLAY();
    EventsSite site;
    site.AddObject(new CWebHtml, "Box");
    struct Case
    {
        const char* length;
        int expected;
    };
    // The leading integer is used and the rest ignored: "12ms" gives 12. Text without leading
    // digits and an empty box give 0, and a negative number is kept.
    const Case lengths[] = {{"750", 750}, {"-20", -20}, {"12ms", 12}, {"ms", 0}, {"", 0}};
    for (const Case& c : lengths)
    {
        SCOPED_TRACE(c.length);
        CAddEventDlg d(nullptr, wxID_ANY, "Edit Event");
        d.m_pDocument = &site.doc;
        d.m_pPageItem = site.item;
        // Written in lower case on purpose. The target list selects Box, and that spelling is
        // stored although the list is disabled by then.
        d.m_strTarget = "box";
        d.m_nAction = CEventEx::ActionShowWithEffect;
        d.OnInitDialog();
        ShowValues(&d);
        // Typed while the action with an effect is chosen. The next line switches to a script, so
        // the length is read from a hidden box on OK.
        d.m_pEffectDuration->SetValue(c.length);
        Choose(d.m_pActions, CEventEx::ActionJavascript);
        EXPECT_FALSE(d.m_pTargets->IsEnabled());
        // Spaces at both ends, a tab, quotes and angle brackets would show any trimming or
        // escaping.
        const wxString script = "  var a = \"<b>\";\talert(a);  ";
        d.m_pScript->SetValue(script);
        Press(&d, wxID_OK);
        d.OnOK();
        EXPECT_EQ(d.m_nEffectDuration, c.expected);
        EXPECT_EQ(d.m_strScript, script);
        EXPECT_EQ(d.m_strTarget, "Box");
    }
    // OnInitDialog is not called here, so the range of 0 to 9999 must already be set once the
    // dialog is constructed.
    CAddEventDlg d(nullptr, wxID_ANY, "Add Event");
    EXPECT_EQ(d.m_pAnimateDuration->GetMin(), 0);
    EXPECT_EQ(d.m_pAnimateDuration->GetMax(), 9999);
}
