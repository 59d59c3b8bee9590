// Sweeps over every registered object kind, every tool id, every inspector
// row and every command of the main frame's command table. The subjects come
// from the registries at run time: a kind registered later, a new row or a
// new command is swept with no edit here. What cannot meet a check is listed
// in the table of exceptions below, with the reason.

#include "mainframe/InspectorRowEdits.h"
#include "mainframe/MainFrameFixture.h"
#include "support/FileDialogChoice.h"
#include "support/TestSupport.h"
#include "html/PageTidy.h"
#include "support/ChildProcess.h"
#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"
#include "support/FileTypesScope.h"
#include "foundation/Geometry.h"

#include "app/ZelvanApp.h"
#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "editor/ObjectPictureCache.h"
#include "editor/ZelvanCanvas.h"
#include "html/HtmlRichTextCtrl.h"
#include "dialogs/CommandIds.h"
#include "document/CollectionProperty.h"
#include "document/ColourPropertyZqe.h"
#include "objects/containers/MemberOpacity.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"
#include "dialogs/EventsDlg.h"
#include "dialogs/HotSpotsDlg.h"
#include "dialogs/ObjectHtmlDlg.h"
#include "dialogs/PageHtmlDlg.h"
#include "objects/text/ScriptLibrary.h"
#include "objects/text/WebJavaScript.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "objects/text/WebText.h"
#include "objects/graphics/WebShape.h"
#include "foundation/wxSerialize.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/treectrl.h>
#include <wx/spinctrl.h>
#include <wx/listctrl.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/odcombo.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/regex.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace registry_sweep
{
// --- Exceptions --------------------------------------------------------------

// A subject that truly cannot meet a check. subject: a class name, "Page" or
// "*"; what: a row name, a command id as a number, a tool id, or "*";
// check: the check that fails. A fault still to be mended says "fault: ...".
struct SweepException
{
    const char* subject;
    const char* what;
    const char* check;
    const char* reason;
    // The check's result depends on when the page is measured (an object
    // that moves on purpose): it is not made, and the entry counts as met.
    bool unmeasurable = false;
};

const SweepException g_exceptions[] = {
    // Extension tool ids make an object only for an installed extension.
    {"CWebAddon", "*", "create", "an extension tool makes nothing until an extension is installed at its id"},
    // The page tree belongs to the site; undo keeps the history of one page.
    {"*", "12015", "undo", "Add Page changes the page tree, which no page's history holds"},
    {"*", "12017", "undo", "Remove Page changes the page tree, which no page's history holds"},
    {"*", "12020", "undo", "Clone Page changes the page tree, which no page's history holds"},
    {"*", "12125", "undo", "Import Page adds a page to the tree, which no page's history holds"},
    {"*", "12191", "undo", "Import HTML adds a page to the tree, which no page's history holds"},
    {"*", "12018", "undo", "Rename Page changes the page tree, which no page's history holds"},
    {"*", "12119", "undo", "the site map settings are the site's, which no page's history holds"},
    // The theme row lists the shipped theme folders after "User Defined"; the
    // test programs run without the shipped data.
    {"CWebMenuBar", "Theme", "row", "the sweep's resources folder holds no menu bar theme, so one choice is left"},
    {"CWebTabMenu", "Theme", "row", "the sweep's resources folder holds no tab menu theme, so one choice is left"},
    {"CWebPhotoGallery", "Style", "row", "the sweep's resources folder holds no frame style, so one choice is left"},
    // The master page object's page is picked with the row's button only.
    {"CWebEmbeddedPage", "Page", "row", "the row holds no value: its button picks the page in the page picker"},
    // Layout sweep.
    {"CWebMarquee", "*", "layout text", "a marquee moves its text through its box on purpose", true},
    {"CWebMarquee", "*", "layout changed text", "a marquee moves its text through its box on purpose", true},
    {"CWebMarquee", "*", "layout typed text", "a marquee moves its text through its box on purpose", true},
    {"CWebHtml", "*", "layout changed box",
     "placed at the object without its box, the snippet is written as it is, with no element of its own"},
    {"CWebLayer", "*", "layout changed box",
     "its rows make it a sticky layer, which its script places against the browser window"},
    {"CWebEmbeddedPage", "*", "layout changed box",
     "with MasterPageIsLayer off the master page's objects stand on the page without an element of the object's"},
    {"Page", "index.html", "layout changed requests", "the inline frame loads the address its row was set to"},
    {"Page", "sub/index.html", "layout changed requests", "the inline frame loads the address its row was set to"},
    {"CWebFilePublisher", "*", "layout box", "a file publisher writes no markup: it copies its files into the site"},
    {"CWebFilePublisher", "*", "layout changed box",
     "a file publisher writes no markup: it copies its files into the site"},
    {"CWebFilePublisher", "*", "layout typed box", "a file publisher writes no markup: it copies its files into the site"},
};

// Addresses of outside services that published pages load (a video site's
// player): every host resolves to 127.0.0.1 in the test browser, so these
// loads are refused there and are not counted as failed requests.
const char* const g_outsideAddresses[] = {"https://www.youtube.com/"};

bool IsOutsideLoad(const std::string& request)
{
    for (const char* address : g_outsideAddresses)
        if (request.rfind(address, 0) == 0)
            return true;
    return false;
}

// A page opened from a file may not request another file: the browser
// refuses a news viewer's feed request there and says so in the console (a
// web server answers it; the news viewer's browser test serves its page).
bool IsFileOriginRefusal(const std::string& message)
{
    return message.rfind("Access to XMLHttpRequest at 'file://", 0) == 0 &&
           message.find("from origin 'null' has been blocked by CORS policy") != std::string::npos;
}

// The checks that met an exception, to find entries that no longer apply.
std::set<const SweepException*>& UsedExceptions()
{
    static std::set<const SweepException*> used;
    return used;
}

const SweepException* FindException(const wxString& subject, const wxString& what, const wxString& check)
{
    for (const SweepException& entry : g_exceptions)
    {
        if ((wxString(entry.subject) == "*" || subject == entry.subject) &&
            (wxString(entry.what) == "*" || what == entry.what) && check == entry.check)
            return &entry;
    }
    return nullptr;
}

// True when the table says the check cannot be made for the subject (the
// entry then counts as met).
bool Unmeasurable(const wxString& subject, const wxString& what, const wxString& check)
{
    const SweepException* entry = FindException(subject, what, check);
    if (!entry || !entry->unmeasurable)
        return false;
    UsedExceptions().insert(entry);
    return true;
}

// The checks a sweep makes, by the start of their names, with the sweep's
// test: every check the table names is made by one of these.
const std::pair<const char*, const char*> g_sweepChecks[] = {
    {"create", "EveryToolOfEveryKindMakesAnObject"},
    {"row", "EveryRowOfEveryKindComesBackWhole"},
    {"record", "EveryRowOfEveryKindComesBackWhole"},
    {"paste", "EveryRowOfEveryKindComesBackWhole"},
    {"template", "EveryRowOfEveryKindComesBackWhole"},
    {"undo", "EveryRowAndCommandIsOneUndoStepAndMarksTheSite"},
    {"modified", "EveryRowAndCommandIsOneUndoStepAndMarksTheSite"},
    {"saved", "EveryRowAndCommandIsOneUndoStepAndMarksTheSite"},
    {"unchanged", "EveryRowAndCommandIsOneUndoStepAndMarksTheSite"},
    {"cancel", "EveryRowAndCommandIsOneUndoStepAndMarksTheSite"},
    {"picture", "EveryRowAndCommandIsOneUndoStepAndMarksTheSite"},
    {"hostile", "HostileText"},
    {"layout", "EveryObjectSitsInItsDesignedBox"},
    {"button", "EveryRowButtonIsEnabledAndOpensADialog"},
    {"choice", "EveryEditableChoiceRowKeepsTheChoicePickedOrTyped"},
    {"drawn rows", "EveryToolShowsTheRowsOfWhatItDrew"},
};

bool SweepMakes(const wxString& sweep, const wxString& check)
{
    for (const auto& made : g_sweepChecks)
        if (sweep.StartsWith(made.second) && check.StartsWith(made.first))
            return true;
    return false;
}

// The sweeps that ran through in this program, each with the subjects it
// swept: the test program runs in parts side by side, and each part looks
// for the exceptions of the checks it made.
std::map<wxString, std::set<wxString>>& SweptInThisRun()
{
    static std::map<wxString, std::set<wxString>> swept;
    return swept;
}

// The running test's sweep went through the subjects (class names, "Page").
void RecordSweep(const std::set<wxString>& subjects)
{
    const wxString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    SweptInThisRun()[name].insert(subjects.begin(), subjects.end());
}

// True when a sweep of this run made the entry's check on its subject.
bool SweptInThisRun(const SweepException& entry)
{
    for (const auto& sweep : SweptInThisRun())
        if (SweepMakes(sweep.first, entry.check) &&
            (wxString(entry.subject) == "*" || sweep.second.count(entry.subject)))
            return true;
    return false;
}

// A failed check: a failure of the test unless the table excuses it.
void Fail(const wxString& subject, const wxString& what, const wxString& check, const wxString& detail)
{
    if (const SweepException* entry = FindException(subject, what, check))
    {
        UsedExceptions().insert(entry);
        return;
    }
    ADD_FAILURE() << check.utf8_str() << " | " << subject.utf8_str() << " | " << what.utf8_str() << " | "
                  << detail.utf8_str();
}

// --- The command table --------------------------------------------------------

// The menu command ids bound in the main frame's own event table, ranges
// opened up, in table order.
struct CommandTable : public CMainFrame
{
    static std::vector<int> MenuCommands()
    {
        std::vector<int> ids;
        std::set<int> seen;
        for (const wxEventTableEntry* entry = sm_eventTable.entries; entry->m_fn; ++entry)
        {
            if (entry->m_eventType != wxEVT_MENU || entry->m_id == wxID_ANY)
                continue;
            const int last = entry->m_lastId == wxID_ANY ? entry->m_id : entry->m_lastId;
            for (int id = entry->m_id; id <= last; ++id)
                if (seen.insert(id).second)
                    ids.push_back(id);
        }
        return ids;
    }
};

// --- One answer for any modal dialog ------------------------------------------

// Every field of the dialog changed as a user may change it: boxes ticked
// or cleared, a digit typed after each text, the next choice and the next
// number taken.
void ChangeEveryField(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (!child->IsEnabled())
            continue;
        if (auto* box = wxDynamicCast(child, wxCheckBox))
            box->SetValue(!box->GetValue());
        else if (auto* text = wxDynamicCast(child, wxTextCtrl))
        {
            if (text->IsEditable())
                text->ChangeValue(text->GetValue() + "7");
        }
        else if (auto* spin = wxDynamicCast(child, wxSpinCtrl))
            spin->SetValue(spin->GetValue() < spin->GetMax() ? spin->GetValue() + 1 : spin->GetMin());
        else if (auto* choice = wxDynamicCast(child, wxChoice))
        {
            if (choice->GetCount() > 1)
                choice->SetSelection((choice->GetSelection() + 1) % static_cast<int>(choice->GetCount()));
        }
        ChangeEveryField(child);
    }
}

class AnyDialogHook : public wxModalDialogHook
{
public:
    AnyDialogHook() { Register(); }
    ~AnyDialogHook() override { Unregister(); }

    bool accept = false;
    // Accepting, every field is changed first.
    bool change = false;
    // The file an open-file dialog is answered with when accepting.
    wxString picture;
    int answered = 0;
    wxString titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++answered;
        titles << "[" << dialog->GetClassInfo()->GetClassName() << " " << dialog->GetTitle() << "]";
        if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            const long style = message->GetMessageDialogStyle();
            if (accept)
                return style & wxYES_NO ? wxID_YES : wxID_OK;
            if (style & wxCANCEL)
                return wxID_CANCEL;
            return style & wxYES_NO ? wxID_NO : wxID_OK;
        }
        if (!accept)
            return wxID_CANCEL;
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog))
        {
            // A picture for a dialog that opens pictures; the toolkit's
            // chooser takes the path over once it has read the folder.
            if (!(file->GetWindowStyle() & wxFD_SAVE) && !picture.empty() &&
                file->GetWildcard().Lower().Contains("*.png"))
            {
                ChooseInFileDialog(*file, picture);
            }
            return wxID_OK;
        }
        // OK pressed on the dialog as it opened (or with every field
        // changed): its fields go through its validators as they would on
        // the click.
        dialog->InitDialog();
        if (change)
            ChangeEveryField(dialog);
        if (!dialog->Validate() || !dialog->TransferDataFromWindow())
            return wxID_CANCEL;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// --- The site -----------------------------------------------------------------

std::string ProjectBytes(CZelvanDoc& doc)
{
    wxMemoryOutputStream stream;
    doc.SaveObject(stream);
    std::string bytes(static_cast<size_t>(stream.GetLength()), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxString WritePicture(const wxString& folder, const wxString& name, int shade)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 5), static_cast<unsigned char>(y * 7),
                         static_cast<unsigned char>(shade));
    const wxString path = folder + "/" + name;
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// The bytes a step of the undo sweep compares: the index page's record (the
// page written through the archive, as its undo snapshot is) and the rest of
// the site (the project record with that page's objects left out). Together
// they hold every byte of the project record; the page's objects, nearly all
// of it, are written once, not twice.
struct SiteBytes
{
    std::string page;
    std::string rest;

    bool operator==(const SiteBytes& other) const { return page == other.page && rest == other.rest; }
    bool operator!=(const SiteBytes& other) const { return !(*this == other); }
};

// One object on the sweep's page: the tool that made it and its name.
struct Subject
{
    int toolId;
    wxString className;
    wxString name;
};

// The main frame, the site it shows and the objects of every tool, built once
// for the test program.
// The object of that name on the page, or null.
CZelvanObject* FindOn(CZelvanPage& page, const wxString& name)
{
    for (CZelvanObject* object : page.Objects)
        if (object->Name == name)
            return object;
    return nullptr;
}

struct SweepSite
{
    TemporaryHome home;
    wxDocManager manager;
    CMainFrame* frame = nullptr;
    std::unique_ptr<ShownSite> site;
    wxString folder;
    wxString picture;
    wxString otherPicture;
    std::vector<Subject> subjects;
    std::string built;  // the project bytes as built
    // The undo sweep's state before its last step: in parts, and whole.
    std::optional<SiteBytes> knownBefore;
    std::string knownBeforeBytes;
    // Tools that made no object: class name, tool id, what happened.
    struct Refused
    {
        wxString className, toolId, detail;
    };
    std::vector<Refused> refused;

    CZelvanPageItem* Index() { return site->doc.FindPageName("index"); }
    CZelvanPageItem* Other() { return site->doc.FindPageName("other"); }
    CZelvanObject* Find(const wxString& name)
    {
        CZelvanPageItem* item = Index();
        return item ? FindOn(item->Page, name) : nullptr;
    }
    // The page shown, and the object selected (or none: the page's rows).
    void Show(CZelvanPageItem* item, CZelvanObject* selected)
    {
        // Text left in place-editing by a command is closed, as a click
        // elsewhere closes it.
        if (frame->m_pCanvas->InEditMode())
            frame->m_pCanvas->KillEditFocus();
        site->view->m_selection.Clear();
        site->view->m_pPageItem = item;
        // The selection goes everywhere it goes on a click; the rows are
        // then built afresh once (building them is most of the time a step
        // takes), not once more on the way.
        frame->m_bPropertyGridBusy = true;
        site->view->Select(selected, false);
        frame->m_bPropertyGridBusy = false;
        GetDocumentHost().RefreshInspector(true);
    }
    // The site put back to the bytes given; every page starts its history
    // from there.
    void Restore(const std::string& bytes)
    {
        site->view->m_selection.Clear();
        GetDocumentHost().ForgetObject(frame->m_pPropertyObject);
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        site->doc.LoadObject(stream);
        for (CZelvanPageItem* item : {Index(), Other()})
            if (item)
            {
                item->Page.UndoList.clear();
                item->Page.RedoList.clear();
                item->Page.CheckPoint();
            }
        site->view->m_pPageItem = Index();
        site->doc.Modify(false);
    }
};

SweepSite* g_site = nullptr;

// The shipped stock pictures of the payment button in a resources folder of
// the test's own, so that its picture row has its choices and its page its
// picture; the application's folder is put back afterwards.
class ShippedPayPalPictures
{
public:
    ShippedPayPalPictures()
        : m_app(GetZelvanApp())
    {
        const std::filesystem::path shipped = std::filesystem::path(ORVELLE_TEST_DATA_DIR) / ".." / ".." / "resources";
        std::filesystem::copy(shipped / "paypal", m_folder / "paypal", std::filesystem::copy_options::recursive);
        std::filesystem::copy(shipped / "navbar", m_folder / "navbar", std::filesystem::copy_options::recursive);
        // The stock button pictures are GIF files.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
            wxInitAllImageHandlers();
        if (!m_app)
            return;
        m_saved = m_app->m_strResourcesDir;
        m_app->m_strResourcesDir = m_folder.W();
    }
    ~ShippedPayPalPictures()
    {
        if (m_app)
            m_app->m_strResourcesDir = m_saved;
    }

private:
    ScratchFolder m_folder{"orvelle-sweep-resources"};
    CZelvanApp* m_app;
    wxString m_saved;
};

void BuildSite(SweepSite& s)
{
    s.frame = new CMainFrame(&s.manager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0), wxDefaultSize,
                             wxDEFAULT_FRAME_STYLE);
    s.site = std::make_unique<ShownSite>(s.frame);
    wxGetEnv("HOME", &s.folder);
    s.picture = WritePicture(s.folder, "picture.png", 40);
    s.otherPicture = WritePicture(s.folder, "other.png", 200);
    CZelvanDoc& doc = s.site->doc;
    doc.ProjectPath = s.folder + "/sweep.zlv";
    CZelvanPageItem* index = s.Index();
    index->Page.BackgroundColor = wxColour(10, 120, 200);
    index->Page.BackgroundImage = s.picture;
    index->Page.BackgroundMode = 1;
    wxString other = "other";
    doc.AddPage(other, -1);

    CZelvanView* view = s.site->view;
    AnyDialogHook hook;
    hook.accept = true;
    hook.picture = s.picture;
    int left = 10;
    int top = 10;
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
    {
        for (const CObjectKind::Tool& tool : kind->Tools)
        {
            const wxRect rect(left, top, 120, 60);
            CZelvanObject* object = CObjectKindRegistry::Get().CreateObjectForTool(tool.ToolID, rect, view);
            if (!object)
            {
                s.refused.push_back({kind->ClassName, wxString::Format("%d", tool.ToolID), "the tool makes no object"});
                continue;
            }
            doc.Add(index, object);
            view->Select(object, false);
            if (tool.FirstUse && !tool.FirstUse(object, view))
            {
                s.refused.push_back({kind->ClassName, wxString::Format("%d", tool.ToolID),
                                     "the first-use step refused the object after " + hook.titles});
                view->m_selection.Clear();
                doc.Remove(index, object);
                object->Remove(index);
                continue;
            }
            s.subjects.push_back({tool.ToolID, kind->ClassName, object->Name});
            left += 140;
            if (left > 900)
            {
                left = 10;
                top += 90;
            }
        }
    }
    // A form with members: every object of a kind that a form takes, drawn
    // inside one more form.
    auto* form = new CWebForm(wxRect(10, top + 100, 600, 300));
    doc.Add(index, form);
    int member = 0;
    for (const Subject& subject : s.subjects)
    {
        CZelvanObject* object = s.Find(subject.name);
        if (!object || object == form || wxDynamicCast(object, CWebForm) || member >= 3)
            continue;
        object->Rect = wxRect(20 + member * 150, top + 120, 120, 60);
        form->AddObject(object->ObjectID);
        object->ContainerID = form->ObjectID;
        ++member;
    }
    s.subjects.push_back({NoToolID, form->GetClassInfo()->GetClassName(), form->Name});
    // The polygon tools draw point by point, outside the registry's tools:
    // a polygon and a closed curve with their points, as drawn.
    for (int kind : {CDrawPolygon::KindPolygon, CDrawPolygon::KindClosedCurve})
    {
        auto* polygon = new CDrawPolygon(wxRect(0, 0, 0, 0));
        polygon->Kind = kind;
        doc.Add(index, polygon);
        wxMouseEvent event(wxEVT_MOTION);
        const int x = kind == CDrawPolygon::KindPolygon ? 650 : 800;
        for (const wxPoint& point : {wxPoint(x, top + 120), wxPoint(x + 119, top + 140), wxPoint(x + 30, top + 179)})
            polygon->AddPoint(point, nullptr, event);
        s.subjects.push_back({NoToolID, polygon->GetClassInfo()->GetClassName(), polygon->Name});
    }
    view->m_selection.Clear();
    // The page takes the size its objects reach, as after any edit; the site
    // is saved with that size.
    view->CheckObjectOverlaps();
    s.built = ProjectBytes(doc);
    s.Restore(s.built);
}

class RegistrySweep : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!HasDisplay() || g_site)
            return;
        g_site = new SweepSite;
        BuildSite(*g_site);
    }
    static void TearDownTestSuite()
    {
        if (!g_site)
            return;
        g_site->site.reset();
        g_site->frame->Close(true);
        for (int i = 0; i < 10 && GetMainFrame(); ++i)
            wxTheApp->ProcessIdle();
        delete g_site;
        g_site = nullptr;
        CBaseTool::g_toolType = 16000;
    }
};

// --- Inspector rows -----------------------------------------------------------

using inspector_rows::ChangedValue;
using inspector_rows::ChangeRow;
using inspector_rows::CollectRows;
using inspector_rows::FindRow;
using inspector_rows::InspectorRows;

// The subject's name in the sweep's messages and exceptions.
wxString SubjectOf(CZelvanObject* object)
{
    return object ? wxString(object->GetClassInfo()->GetClassName()) : wxString("Page");
}

// The fragment an object publishes with its name and id taken out.
wxString Fragment(CZelvanObject* object)
{
    wxString html = object->GetHTMLCode(false);
    // Members of a container are renamed on the paste as well: names made
    // from a kind's type name are numbered apart.
    static std::unique_ptr<wxRegEx> names;
    if (!names)
    {
        std::vector<wxString> types;
        // A class that serves several tools names each kind of its own.
        for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
        {
            if (!kind->TypeName.empty())
                types.push_back(kind->TypeName);
            for (const CObjectKind::Tool& tool : kind->Tools)
            {
                std::unique_ptr<CZelvanObject> made(
                    CObjectKindRegistry::Get().CreateObjectForTool(tool.ToolID, wxRect(0, 0, 40, 40)));
                if (made && !made->GetName().empty())
                    types.push_back(made->GetName());
            }
        }
        std::sort(types.begin(), types.end(),
                  [](const wxString& a, const wxString& b) { return a.length() > b.length(); });
        wxString pattern = "(";
        for (size_t i = 0; i < types.size(); ++i)
            pattern << (i ? "|" : "") << types[i];
        // (the record sweep lengthens names by "x")
        pattern << ")[0-9]+x*";
        names = std::make_unique<wxRegEx>(pattern);
    }
    // Numbered names first: a name may be the start of a longer numbered
    // one ("ImageMap7" of "ImageMapImageMap77").
    names->ReplaceAll(&html, "\\1#");
    html.Replace(object->Name, "#name#");
    // Members stand in the drawing order of the page they are on.
    static wxRegEx order("z-index:[0-9]+");
    order.ReplaceAll(&html, "z-index:#");
    // Pictures made for the page are numbered as they are generated.
    static wxRegEx generated("img[0-9]+\\.");
    generated.ReplaceAll(&html, "img#.");
    // A form names itself in a hidden field only on a page whose CAPTCHA
    // sits in another form; the other page holds none.
    static wxRegEx postedForm("<input type=\"hidden\" name=\"zv_form\" value=\"[^\"]*\">\r?\n");
    postedForm.ReplaceAll(&html, "");
    return html;
}

// --- Templates ----------------------------------------------------------------

// Every local file the site names, by where it is named (a page's asset or
// events, or an object): the pages' assets and Set Image events, and what
// each object visits (links to local files, assets, background, events, what
// its kind adds). Web addresses are not files.
std::map<wxString, std::vector<wxString>> NamedFiles(CZelvanDoc& doc)
{
    std::map<wxString, std::vector<wxString>> files;
    const auto add = [&files](const wxString& where, const wxString& file) {
        if (!file.empty() && !IsURL(file))
            files[where].push_back(file);
    };
    std::function<void(CArrayPageItem&)> walk = [&](CArrayPageItem& items) {
        for (CZelvanPageItem* item : items)
        {
            CZelvanPage& page = item->Page;
            for (int index = 0; index < page.GetAssetCount(); ++index)
                add(wxString::Format("%s (page asset %d)", item->Name, index), page.GetAssetFileName(index));
            for (const CEventEx& event : page.Events)
                if (event.Action == CEventEx::ActionSetImage)
                    add(item->Name + " (page events)", event.Value);
            for (CZelvanObject* object : page.Objects)
                object->VisitLocalFiles([&](wxString& file) {
                    add(item->Name + " " + object->Name, file);
                    return true;
                });
            walk(item->Items);
        }
    };
    walk(doc.PageItems);
    return files;
}

// The kind of the object named "<page> <object>", or "Page".
wxString KindNamedAt(CZelvanDoc& doc, const wxString& where)
{
    if (CZelvanPageItem* item = doc.FindPageName(where.BeforeFirst(' ')))
        for (CZelvanObject* object : item->Page.Objects)
            if (object->Name == where.AfterFirst(' '))
                return SubjectOf(object);
    return "Page";
}

std::string FileBytes(const wxString& path)
{
    wxMemoryBuffer bytes;
    if (!ReadWholeFile(path, bytes, 64 * 1024 * 1024))
        return std::string("(unreadable)");
    return std::string(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen());
}

// The site saved as a template through the program's own path and opened
// again: every file it names is there with its bytes (check "check"), and,
// for check "template", every object comes back on its page publishing the
// same fragment.
void CheckTemplateOfTheSite(SweepSite& s, const wxString& state, const wxString& check)
{
    CZelvanDoc& doc = s.site->doc;
    const std::map<wxString, std::vector<wxString>> named = NamedFiles(doc);
    ASSERT_FALSE(named.empty());

    const wxString path = s.folder + "/sweep template.zlvt";
    ASSERT_TRUE(doc.SaveTemplate(path)) << state;
    CZelvanDoc opened;
    ASSERT_TRUE(opened.LoadFromTemplate(path)) << state;
    std::map<wxString, std::vector<wxString>> carried = NamedFiles(opened);
    for (const auto& [where, files] : named)
    {
        // The same files by their bytes, wherever the template unpacked them.
        std::multiset<std::string> want, have;
        wxString wanted, found;
        for (const wxString& file : files)
        {
            want.insert(FileBytes(file));
            wanted << " " << file;
        }
        for (const wxString& file : carried[where])
        {
            have.insert(FileBytes(file));
            found << " " << file;
        }
        if (want != have)
            Fail(KindNamedAt(doc, where), where, check,
                 "the opened template names" + (found.empty() ? wxString(" no file") : found) + " instead of" + wanted +
                     " (" + state + ")");
    }
    if (check != "template")
        return;
    for (CZelvanPageItem* item : {s.Index(), s.Other()})
    {
        CZelvanPageItem* again = opened.FindPageName(item->Name);
        ASSERT_NE(again, nullptr) << item->Name;
        std::map<wxString, CZelvanObject*> objects;
        for (CZelvanObject* object : again->Page.Objects)
            objects[object->Name] = object;
        EXPECT_EQ(objects.size(), item->Page.Objects.size()) << item->Name;
        for (CZelvanObject* object : item->Page.Objects)
        {
            const auto found = objects.find(object->Name);
            if (found == objects.end() || found->second->GetClassInfo() != object->GetClassInfo())
                Fail(SubjectOf(object), object->Name, check, "the object is not in the opened template");
            else if (Fragment(found->second) != Fragment(object))
                Fail(SubjectOf(object), object->Name, check,
                     "the object from the template publishes\n" + Fragment(found->second) + "\ninstead of\n" +
                         Fragment(object));
        }
    }
}

// A link to a local file wherever an object has a link, and a Set Image
// event on every object and page.
void AddLinkedFiles(SweepSite& s)
{
    const wxString linked = s.folder + "/linked.txt";
    {
        wxFFile file(linked, "wb");
        file.Write(wxString("linked file"));
    }
    CEventEx setImage;
    setImage.Event = "onclick";
    setImage.Action = CEventEx::ActionSetImage;
    setImage.Value = s.picture;
    for (CZelvanPageItem* item : {s.Index(), s.Other()})
    {
        item->Page.Events.Add(setImage);
        for (CZelvanObject* object : item->Page.Objects)
        {
            setImage.Target = object->Name;
            object->Events.Add(setImage);
            if (object->GetURLCount() > 0)
            {
                wxString link = "file://" + linked;
                object->SetURL(0, link);
            }
        }
    }
}

// --- The sweeps ---------------------------------------------------------------

// The subjects of a sweep over the whole site: every kind that has a tool
// (made or refused), and the page.
std::set<wxString> EverySubject(const SweepSite& s)
{
    std::set<wxString> subjects{"Page"};
    for (const Subject& subject : s.subjects)
        subjects.insert(subject.className);
    for (const SweepSite::Refused& refused : s.refused)
        subjects.insert(refused.className);
    return subjects;
}

TEST_F(RegistrySweep, EveryToolOfEveryKindMakesAnObject)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    std::set<int> tools;
    for (const Subject& subject : g_site->subjects)
        tools.insert(subject.toolId);
    for (const SweepSite::Refused& refused : g_site->refused)
        Fail(refused.className, refused.toolId, "create", refused.detail);
    size_t toolCount = 0;
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
        toolCount += kind->Tools.size();
    tools.erase(NoToolID);
    EXPECT_EQ(tools.size() + g_site->refused.size(), toolCount);
    EXPECT_GT(g_site->subjects.size(), 5u);
    RecordSweep(EverySubject(*g_site));
}

TEST_F(RegistrySweep, EveryRowOfEveryKindComesBackWhole)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    CMainFrame* frame = s.frame;
    s.Restore(s.built);
    AnyDialogHook hook;
    hook.picture = s.otherPicture;
    ShippedPayPalPictures stockPictures;
    CZelvanDoc& doc = s.site->doc;
    size_t rows = 0;
    for (const Subject& subject : s.subjects)
    {
        SCOPED_TRACE(subject.name.ToStdString());
        CZelvanObject* object = s.Find(subject.name);
        ASSERT_NE(object, nullptr);
        s.Show(s.Index(), object);
        for (const wxString& name : InspectorRows(frame))
        {
            wxString why;
            if (!ChangeRow(frame, name, s.otherPicture, why))
                Fail(subject.className, name, "row", why);
            ++rows;
        }
        // The object stays, under the name its row may have given it.
        const CZelvanObjectList& objects = s.Index()->Page.Objects;
        ASSERT_NE(std::find(objects.begin(), objects.end(), object), objects.end())
            << "the object is gone after its rows were set";

        // Saved, read and saved again: the same bytes.
        const std::string saved = ProjectBytes(doc);
        CZelvanDoc again;
        again.ProjectPath = doc.ProjectPath;
        wxMemoryInputStream stream(saved.data(), saved.size());
        again.LoadObject(stream);
        if (ProjectBytes(again) != saved)
            Fail(subject.className, "*", "record", "save, load, save gives other bytes");

        // Copied onto the other page: the same fragment but for its name.
        const wxString fragment = Fragment(object);
        s.Show(s.Index(), object);
        Command(frame, wxID_COPY);
        s.Show(s.Other(), nullptr);
        const size_t before = s.Other()->Page.Objects.size();
        Command(frame, wxID_PASTE);
        // The first object placed of the kind copied (a form brings its
        // members along).
        CZelvanObject* pasted = nullptr;
        const CZelvanObjectList& placed = s.Other()->Page.Objects;
        for (size_t i = before; i < placed.size() && !pasted; ++i)
            if (placed[i]->GetClassInfo() == object->GetClassInfo())
                pasted = placed[i];
        if (!pasted)
        {
            Fail(subject.className, "*", "paste", "the paste placed no object of the kind");
        }
        else
        {
            wxString copy = Fragment(pasted);
            // A pasted form takes a form name no other form of its page has.
            const CWebForm* form = wxDynamicCast(object, CWebForm);
            const CWebForm* pastedForm = wxDynamicCast(pasted, CWebForm);
            if (form && pastedForm)
            {
                copy.Replace("<form name=\"" + pastedForm->GetFormName() + "\"",
                             "<form name=\"" + form->GetFormName() + "\"", false);
            }
            if (copy != fragment)
                Fail(subject.className, "*", "paste",
                     "the pasted copy publishes\n" + Fragment(pasted) + "\ninstead of\n" + fragment);
        }
        // The other page as it was: copies left there stand where the next
        // kind's copy lands, and would join it when it is a form.
        if (s.Other()->Page.Objects.size() > before)
            Command(frame, ID_EDIT_UNDO);
        if (s.Other()->Page.Objects.size() != before)
            Fail(subject.className, "*", "paste", "undo leaves the pasted copy on the page");
        s.Show(s.Index(), nullptr);
    }
    // Every object shows its common rows at least.
    EXPECT_GT(rows, s.subjects.size() * 10);
    // The page's rows.
    s.Show(s.Index(), nullptr);
    for (const wxString& name : InspectorRows(frame))
    {
        wxString why;
        if (!ChangeRow(frame, name, s.otherPicture, why))
            Fail("Page", name, "row", why);
    }
    const std::string saved = ProjectBytes(doc);
    CZelvanDoc again;
    again.ProjectPath = doc.ProjectPath;
    wxMemoryInputStream stream(saved.data(), saved.size());
    again.LoadObject(stream);
    if (ProjectBytes(again) != saved)
        Fail("Page", "*", "record", "save, load, save gives other bytes");

    // A template of the site with every row set opens whole; so do the
    // files of links and events.
    CheckTemplateOfTheSite(s, "every row set", "template");
    AddLinkedFiles(s);
    CheckTemplateOfTheSite(s, "links and Set Image events added", "template links");
    s.Restore(s.built);
    RecordSweep(EverySubject(s));
}

// --- Row buttons ----------------------------------------------------------------

// The names of the rows shown and enabled, at every depth: a row made of
// child rows and its children too.
// Selects a row as a click does. The editors of the row selected before are
// put aside by the grid and deleted when it is next idle, as it always is
// between a user's clicks: a sweep that selects thousands of rows without
// an idle time would pile their controls up in the grid's window.
bool SelectRow(wxPropertyGrid* grid, wxPGProperty* row)
{
    wxIdleEvent idle;
    grid->ProcessWindowEvent(idle);
    return grid->SelectProperty(row, true);
}

void CollectShownRows(wxPGProperty* parent, std::vector<wxString>& names)
{
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i)
    {
        wxPGProperty* row = parent->Item(i);
        if (row->HasFlag(wxPG_PROP_HIDDEN) || !row->IsEnabled())
            continue;
        if (!row->IsCategory())
            names.push_back(row->GetName());
        CollectShownRows(row, names);
    }
}

// Every button of every row of the subject shown: it is enabled, and a press
// opens a dialog (answered with Cancel). Returns the buttons pressed.
size_t PressEveryRowButton(CMainFrame* frame, const wxString& subject, AnyDialogHook& hook)
{
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    grid->ExpandAll();
    std::vector<wxString> names;
    if (wxPropertyGridPage* page = frame->GetPropertyPage())
        CollectShownRows(page->GetRoot(), names);
    size_t pressed = 0;
    for (const wxString& name : names)
    {
        wxPGProperty* row = FindRow(frame, name);
        if (!row || !SelectRow(grid, row))
            continue;
        // A spin row's arrows are no button of this kind.
        auto* button = wxDynamicCast(grid->GetEditorControlSecondary(), wxButton);
        if (!button)
            continue;
        ++pressed;
        if (!button->IsEnabled())
            Fail(subject, name, "button", "the row's button is greyed");
        const int before = hook.answered;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        // A colour row pops its colour panel up instead, closed here again.
        bool opened = hook.answered != before;
        if (auto* colour = wxDynamicCast(FindRow(frame, name), wxColourPropertyZqe))
        {
            opened = opened || colour->m_panel;
            if (colour->m_panel)
                colour->ReleasePanel(colour->m_panel);
            wxTheApp->ProcessIdle();
        }
        if (!opened)
            Fail(subject, name, "button", "a press of the row's button opened no dialog");
    }
    return pressed;
}

TEST_F(RegistrySweep, EveryRowButtonIsEnabledAndOpensADialog)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    s.Restore(s.built);
    const std::string before = ProjectBytes(s.site->doc);
    AnyDialogHook hook;
    size_t pressed = 0;
    for (const Subject& subject : s.subjects)
    {
        SCOPED_TRACE(subject.name.ToStdString());
        CZelvanObject* object = s.Find(subject.name);
        ASSERT_NE(object, nullptr);
        s.Show(s.Index(), object);
        pressed += PressEveryRowButton(s.frame, subject.className, hook);
    }
    s.Show(s.Index(), nullptr);
    pressed += PressEveryRowButton(s.frame, "Page", hook);
    // Every object has its events row at least.
    EXPECT_GT(pressed, s.subjects.size());
    // Cancelled dialogs change nothing.
    EXPECT_TRUE(ProjectBytes(s.site->doc) == before) << hook.titles;
    s.Restore(s.built);
    RecordSweep(EverySubject(s));
}

// --- Rows of an object just drawn -------------------------------------------------

// What a dialog shows as it opens: the texts, lists, choices and switches of
// its controls, in window order. Every dialog is then cancelled.
class DialogContentsHook : public wxModalDialogHook
{
public:
    DialogContentsHook() { Register(); }
    ~DialogContentsHook() override { Unregister(); }

    wxString shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        dialog->InitDialog();
        shown << "[" << dialog->GetTitle();
        Describe(dialog);
        shown << "]";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    void Describe(wxWindow* window)
    {
        for (wxWindow* child : window->GetChildren())
        {
            if (auto* text = wxDynamicCast(child, wxTextCtrl))
                shown << " text:" << text->GetValue();
            else if (auto* items = dynamic_cast<wxItemContainerImmutable*>(child))
            {
                shown << " items:" << items->GetSelection();
                for (unsigned int i = 0; i < items->GetCount(); ++i)
                    shown << "|" << items->GetString(i);
            }
            else if (auto* list = wxDynamicCast(child, wxListCtrl))
            {
                shown << " list:";
                for (long row = 0; row < list->GetItemCount(); ++row)
                    for (int column = 0; column < std::max(list->GetColumnCount(), 1); ++column)
                        shown << "|" << list->GetItemText(row, column);
            }
            else if (auto* tree = wxDynamicCast(child, wxTreeCtrl))
                shown << " tree:" << tree->GetCount();
            else if (auto* check = wxDynamicCast(child, wxCheckBox))
                shown << " check:" << check->GetValue();
            else if (auto* spin = wxDynamicCast(child, wxSpinCtrl))
                shown << " spin:" << spin->GetValue();
            Describe(child);
        }
    }
};

// Every row the inspector shows, at every depth, with its value and, for a
// row with a button, what its dialog opens with.
std::map<wxString, wxString> ShownRows(CMainFrame* frame)
{
    std::map<wxString, wxString> shown;
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    std::vector<wxString> names;
    if (wxPropertyGridPage* page = frame->GetPropertyPage())
        CollectShownRows(page->GetRoot(), names);
    DialogContentsHook hook;
    for (const wxString& name : names)
    {
        wxPGProperty* row = FindRow(frame, name);
        if (!row)
            continue;
        wxString& value = shown[name];
        value = row->GetValueAsString();
        if (row->IsCategory() || wxDynamicCast(row, wxColourPropertyZqe) || !SelectRow(grid, row))
            continue;
        auto* button = wxDynamicCast(grid->GetEditorControlSecondary(), wxButton);
        if (!button || !button->IsEnabled())
            continue;
        hook.shown.clear();
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        value << " " << hook.shown;
    }
    grid->ClearSelection();
    return shown;
}

// A press, drags and a release of the left button on the canvas, at window
// points.
void CanvasMouse(CZelvanCanvas* canvas, wxEventType type, const wxPoint& at, bool down)
{
    wxMouseEvent event(type);
    event.m_x = at.x;
    event.m_y = at.y;
    event.SetLeftDown(down);
    event.SetEventObject(canvas);
    if (type == wxEVT_LEFT_DOWN)
        canvas->OnLeftDown(event);
    else if (type == wxEVT_LEFT_UP)
        canvas->OnLeftUp(event);
    else
        canvas->OnMouseMove(event);
}

// The inspector's rows of an object just drawn, after the pending update of
// its position and size, against the rows built afresh.
void CheckDrawnRows(SweepSite& s, CZelvanCanvas* canvas, const wxString& subject, size_t& checked)
{
    if (canvas->m_bSizeSyncScheduled)
    {
        canvas->m_propertySyncTimer.Stop();
        canvas->m_propertySyncTimer.Notify();
    }
    const std::map<wxString, wxString> drawn = ShownRows(s.frame);
    GetDocumentHost().RefreshInspector(true);
    const std::map<wxString, wxString> fresh = ShownRows(s.frame);
    for (const auto& [name, value] : fresh)
    {
        const auto found = drawn.find(name);
        if (found == drawn.end())
            Fail(subject, name, "drawn rows", "the row was not shown after the drawing");
        else if (found->second != value)
            Fail(subject, name, "drawn rows",
                 "shown after the drawing as\n" + found->second + "\ninstead of\n" + value);
        ++checked;
    }
    for (const auto& [name, value] : drawn)
        if (!fresh.count(name))
            Fail(subject, name, "drawn rows", "the row is gone from the rows built afresh");
}

TEST_F(RegistrySweep, EveryToolShowsTheRowsOfWhatItDrew)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    s.Restore(s.built);
    // The view drawn on through a canvas in a window that is shown, so that
    // the canvas can hold the mouse while a tool draws; the main frame takes
    // it for its own, and its inspector follows the drawing.
    CZelvanView* view = s.site->view;
    auto* window = new wxFrame(nullptr, wxID_ANY, "drawing", wxDefaultPosition, wxSize(700, 500));
    auto* canvas = new CZelvanCanvas(view, window, wxDefaultPosition, wxDefaultSize, 0);
    window->Show();
    wxTheApp->Yield(true);
    const wxSize room = canvas->GetClientSize();
    EXPECT_GT(room.x, 200);
    EXPECT_GT(room.y, 150);
    CZelvanCanvas* const frameCanvas = s.frame->m_pCanvas;
    view->m_pCanvas = canvas;
    s.frame->m_pCanvas = canvas;
    const CZelvanObjectList& placed = s.Other()->Page.Objects;
    size_t checked = 0;
    std::set<wxString> subjects;
    // What each tool drew, as the user draws it: the dialogs of its
    // first-use step answered as the site's were.
    const auto drawn = [&](const wxString& subject, int toolId, const std::function<void()>& draw) {
        SCOPED_TRACE(subject.ToStdString() + " " + std::to_string(toolId));
        s.Show(s.Other(), nullptr);
        const size_t before = placed.size();
        CBaseTool::g_toolType = toolId;
        {
            AnyDialogHook hook;
            hook.accept = true;
            hook.picture = s.picture;
            draw();
        }
        CBaseTool::g_toolType = SelectToolID;
        if (placed.size() != before + 1 || s.site->view->m_selection.IsEmpty())
            return;
        subjects.insert(subject);
        CheckDrawnRows(s, canvas, subject, checked);
        // The next one on an empty page again.
        s.Show(s.Other(), nullptr);
        CZelvanObject* object = placed.back();
        GetDocumentHost().ForgetObject(object);
        s.site->doc.Remove(s.Other(), object);
        object->Remove(s.Other());
    };
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
        for (const CObjectKind::Tool& tool : kind->Tools)
            drawn(kind->ClassName, tool.ToolID, [&]() {
                CanvasMouse(canvas, wxEVT_LEFT_DOWN, wxPoint(40, 30), true);
                CanvasMouse(canvas, wxEVT_MOTION, wxPoint(100, 70), true);
                CanvasMouse(canvas, wxEVT_MOTION, wxPoint(160, 110), true);
                CanvasMouse(canvas, wxEVT_LEFT_UP, wxPoint(160, 110), false);
            });
    // The tools drawn point by point: three points, closed on the first.
    for (int toolId : {CDrawPolygon::KindPolygon + 16046, CDrawPolygon::KindClosedCurve + 16046})
        drawn("CDrawPolygon", toolId, [&]() {
            for (const wxPoint& at : {wxPoint(40, 30), wxPoint(160, 50), wxPoint(90, 120), wxPoint(40, 30)})
            {
                CanvasMouse(canvas, wxEVT_MOTION, at, false);
                CanvasMouse(canvas, wxEVT_LEFT_DOWN, at, true);
                CanvasMouse(canvas, wxEVT_LEFT_UP, at, false);
            }
        });
    EXPECT_GT(subjects.size(), 30u);
    EXPECT_GT(checked, subjects.size() * 10);
    view->m_pCanvas = frameCanvas;
    s.frame->m_pCanvas = frameCanvas;
    if (canvas->HasCapture())
        canvas->ReleaseMouse();
    canvas->m_pView = nullptr;
    canvas->m_propertySyncTimer.Stop();
    window->Destroy();
    s.Restore(s.built);
    RecordSweep(subjects);
}

// --- Choice rows that take typing -------------------------------------------------

// Every choice of every row that offers choices and takes typing, picked
// from the list and typed with Enter: the rows built afresh show that
// choice (the row must store the choice's text, not its number).
void CheckEditableChoiceRows(SweepSite& s, CZelvanObject* object, const wxString& subject, size_t& checked)
{
    s.Show(s.Index(), object);
    std::vector<wxString> names;
    if (wxPropertyGridPage* page = s.frame->GetPropertyPage())
        CollectShownRows(page->GetRoot(), names);
    wxPropertyGrid* grid = s.frame->m_pPropertyGrid->GetGrid();
    for (const wxString& name : names)
    {
        wxPGProperty* row = FindRow(s.frame, name);
        if (!row || !row->IsKindOf(wxCLASSINFO(wxEditEnumProperty)))
            continue;
        const wxPGChoices choices = row->GetChoices();
        for (unsigned int index = 0; index < choices.GetCount(); ++index)
        {
            const wxString label = choices.GetLabel(index);
            for (const bool typed : {false, true})
            {
                row = FindRow(s.frame, name);
                if (!row || !SelectRow(grid, row))
                {
                    Fail(subject, name, "choice", "the row is gone");
                    return;
                }
                auto* combo = wxDynamicCast(grid->GetEditorControl(), wxOwnerDrawnComboBox);
                if (!combo)
                {
                    Fail(subject, name, "choice", "the row shows no list");
                    break;
                }
                if (typed)
                {
                    combo->SetValue(label);
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, combo->GetId());
                    enter.SetEventObject(combo);
                    combo->GetEventHandler()->ProcessEvent(enter);
                }
                else
                {
                    combo->SetSelection(static_cast<int>(index));
                    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
                    picked.SetEventObject(combo);
                    picked.SetInt(static_cast<int>(index));
                    combo->GetEventHandler()->ProcessEvent(picked);
                }
                GetDocumentHost().RefreshInspector(true);
                wxPGProperty* shown = FindRow(s.frame, name);
                const wxString text = shown ? shown->GetValueAsString() : wxString("(gone)");
                if (text != label)
                    Fail(subject, name, "choice",
                         wxString(typed ? "typed " : "picked ") + "\"" + label + "\", shown afresh as \"" + text + "\"");
                ++checked;
            }
        }
    }
}

TEST_F(RegistrySweep, EveryEditableChoiceRowKeepsTheChoicePickedOrTyped)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    s.Restore(s.built);
    AnyDialogHook hook;
    size_t checked = 0;
    for (const Subject& subject : s.subjects)
    {
        SCOPED_TRACE(subject.name.ToStdString());
        CZelvanObject* object = s.Find(subject.name);
        ASSERT_NE(object, nullptr);
        CheckEditableChoiceRows(s, object, subject.className, checked);
    }
    CheckEditableChoiceRows(s, nullptr, "Page", checked);
    // The page's FileExtension row at least, and the form's and the Flash
    // movie's rows.
    EXPECT_GT(checked, 20u);
    s.Restore(s.built);
    RecordSweep(EverySubject(s));
}

std::string SnapshotBytes(wxMemoryOutputStream& snapshot)
{
    const wxStreamBuffer* buffer = snapshot.GetOutputStreamBuffer();
    const size_t size = buffer->GetIntPosition();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), size);
}

std::string PageRecord(CZelvanPage& page)
{
    wxMemoryOutputStream stream;
    if (!page.Store(&stream))
        return "(not written)";
    return SnapshotBytes(stream);
}

// The project record with the index page's objects left out; page: the
// index page's record as it is, when it is at hand already.
SiteBytes TakeSiteBytes(SweepSite& s, const std::string* page = nullptr)
{
    SiteBytes bytes;
    CZelvanPageItem* index = s.Index();
    if (!index)
    {
        // (a step removed or renamed the page: the rest holds the site whole)
        bytes.rest = ProjectBytes(s.site->doc);
        return bytes;
    }
    bytes.page = page ? *page : PageRecord(index->Page);
    CZelvanObjectList objects;
    std::swap(objects, index->Page.Objects);
    bytes.rest = ProjectBytes(s.site->doc);
    std::swap(objects, index->Page.Objects);
    return bytes;
}

// One step of the undo sweep: the checks after it, and the site put back.
class UndoStep
{
public:
    UndoStep(SweepSite& site, const wxString& subject, const wxString& what)
        : m_site(site), m_subject(subject), m_what(what)
    {
        // The history starts here, so that one Undo can only reach this state.
        // The snapshot it starts from is the page's record before the step.
        std::string page;
        bool snapshot = false;
        if (CZelvanPageItem* item = site.site->view->m_pPageItem)
        {
            item->Page.UndoList.clear();
            item->Page.RedoList.clear();
            item->Page.CheckPoint();
            if (item == site.Index() && !item->Page.UndoList.empty())
            {
                page = item->Page.UndoList.front()->Bytes();
                snapshot = true;
            }
        }
        m_before = TakeSiteBytes(site, snapshot ? &page : nullptr);
        m_now = m_before;
        // The project record to put back, written only when the state before
        // differs from the one before the last step (the steps put it back).
        if (!site.knownBefore || *site.knownBefore != m_before)
        {
            site.knownBefore = m_before;
            site.knownBeforeBytes = ProjectBytes(site.site->doc);
        }
        site.site->doc.Modify(false);
    }
    // After the step: a changed site is marked modified, one that did not
    // change is not, and one Undo and one Redo give the bytes before and
    // after. The site is saved before the step (its file holds the bytes
    // before); whenever it says it is saved, after the step, its Undo and
    // its Redo, and after a save there and an Undo past it, it holds what
    // its file holds.
    void Check(const char* kind)
    {
        CZelvanDoc& doc = m_site.site->doc;
        const SiteBytes after = TakeSiteBytes(m_site);
        m_now = after;
        if (after == m_before)
        {
            if (doc.IsModified())
                Fail(m_subject, m_what, "unchanged", wxString(kind) + " changed nothing and marked the site");
            return;
        }
        m_now.reset();
        if (!doc.IsModified())
            Fail(m_subject, m_what, "modified", wxString(kind) + " changed the site and left it unmarked");
        Command(m_site.frame, ID_EDIT_UNDO);
        const SiteBytes undone = TakeSiteBytes(m_site);
        if (undone != m_before && !doc.IsModified())
            Fail(m_subject, m_what, "saved", wxString(kind) + ", Undo: the site says it is saved and is not");
        if (undone != m_before)
        {
            Fail(m_subject, m_what, "undo", wxString(kind) + ": one Undo does not give the bytes before");
        }
        else
        {
            Command(m_site.frame, ID_EDIT_REDO);
            const SiteBytes redone = TakeSiteBytes(m_site);
            if (redone != after)
                Fail(m_subject, m_what, "undo", wxString(kind) + ": one Redo does not give the bytes after");
            if (!doc.IsModified())
                Fail(m_subject, m_what, "saved", wxString(kind) + ", Undo, Redo: the site says it is saved and is not");
            // Saved here, as a save does it: the file holds these bytes.
            doc.Modify(false);
            Command(m_site.frame, ID_EDIT_UNDO);
            if (!doc.IsModified() && TakeSiteBytes(m_site) != redone)
                Fail(m_subject, m_what, "saved",
                     wxString(kind) + ", saved, Undo past the save: the site says it is saved and is not");
        }
    }
    // A cancelled dialog changes nothing.
    void CheckUnchanged(const wxString& dialogs)
    {
        CZelvanDoc& doc = m_site.site->doc;
        const SiteBytes now = TakeSiteBytes(m_site);
        m_now = now;
        if (now != m_before || doc.IsModified())
            Fail(m_subject, m_what, "cancel", "cancelling " + dialogs + " changed the site or marked it");
    }
    // Back to the bytes before the step, whatever the step did. (The bytes
    // are taken again unless the check took them last.)
    void PutBack(CZelvanObject*& object, const wxString& name)
    {
        if ((m_now ? *m_now : TakeSiteBytes(m_site)) != m_before)
        {
            const std::string before = m_site.knownBeforeBytes;
            m_site.Restore(before);
        }
        m_site.site->doc.Modify(false);
        object = name.empty() ? nullptr : m_site.Find(name);
    }

private:
    SweepSite& m_site;
    wxString m_subject;
    wxString m_what;
    SiteBytes m_before;
    std::optional<SiteBytes> m_now;  // the bytes as the last check took them
};

// Undo and Redo change the site as any edit does: it is marked modified.
TEST_F(RegistrySweep, UndoAndRedoMarkTheSiteModified)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    s.Restore(s.built);
    s.Show(s.Index(), nullptr);
    ASSERT_NE(FindRow(s.frame, "Title"), nullptr);
    const wxString original = s.Index()->Page.Title;
    s.frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("Title", wxVariant("Changed"));
    for (int id : {ID_EDIT_UNDO, ID_EDIT_REDO})
    {
        s.site->doc.Modify(false);
        EXPECT_TRUE(Command(s.frame, id));
        EXPECT_EQ(s.Index()->Page.Title, id == ID_EDIT_UNDO ? original : wxString("Changed"));
        EXPECT_TRUE(s.site->doc.IsModified()) << id;
    }
    s.Restore(s.built);
}

// The page read whole from a record, as an undo read it before it kept
// objects.
bool ReadWhole(CZelvanPage& page, const std::string& record, CZelvanDoc& doc)
{
    wxMemoryInputStream stream(record.data(), record.size());
    wxSerialize archive(stream, 0, wxEmptyString);
    archive.Document = &doc;
    return page.Serialize(archive);
}

// Where two records part: empty when they are the same, else the offset and
// a few bytes of each from there, readable.
std::string FirstDifference(const std::string& one, const std::string& other)
{
    if (one == other)
        return std::string();
    size_t at = 0;
    while (at < one.size() && at < other.size() && one[at] == other[at])
        ++at;
    auto near = [at](const std::string& bytes) {
        std::string shown;
        for (size_t i = at >= 40 ? at - 40 : 0; i < bytes.size() && i < at + 80; ++i)
            shown += std::isprint(static_cast<unsigned char>(bytes[i])) ? bytes[i] : '.';
        return shown;
    };
    return "sizes " + std::to_string(one.size()) + " and " + std::to_string(other.size()) + ", parting at " +
           std::to_string(at) + ":\n  " + near(one) + "\n  " + near(other);
}

// Undoing a move of any one object, through the editor's command, reads that
// object alone anew (a form, with its members) and gives the page's record
// before the move.
TEST_F(RegistrySweep, UndoOfAMoveReadsOnlyTheMovedObjectOfEveryKind)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    s.Restore(s.built);
    s.Show(s.Index(), nullptr);
    CZelvanPage& page = s.Index()->Page;
    for (const Subject& subject : s.subjects)
    {
        SCOPED_TRACE(subject.name.ToStdString());
        CZelvanObject* object = s.Find(subject.name);
        ASSERT_NE(object, nullptr);
        const std::string before = PageRecord(page);
        std::map<CZelvanObject*, wxRect> places;
        for (CZelvanObject* each : page.Objects)
            places[each] = each->Rect;
        wxRect rect = object->Rect;
        rect.Offset(3, 2);
        object->MoveTo(rect, s.site->view);
        // The objects that moved: the one moved and a form's members (a
        // kind may also keep its place).
        int changed = 0;
        for (CZelvanObject* each : page.Objects)
            changed += each->Rect != places[each] ? 1 : 0;
        EXPECT_LE(changed, wxDynamicCast(object, CWebForm) ? 4 : 1);
        page.CheckPoint();
        const CZelvanObjectList moved = page.Objects;
        ASSERT_TRUE(Command(s.frame, ID_EDIT_UNDO));
        EXPECT_EQ(PageRecord(page), before);
        EXPECT_EQ(page.GetObjectsReadAnew(), changed);
        size_t kept = 0;
        for (CZelvanObject* now : page.Objects)
            kept += std::count(moved.begin(), moved.end(), now);
        EXPECT_EQ(kept, page.Objects.size() - changed);
    }
    s.Restore(s.built);
}

// Edits of every sort on the page of every kind (one of them a row changed in
// the inspector), undone and redone through the editor's commands, give the records a twin page gives that makes the
// same edits and reads every undo and redo whole from its own records.
TEST_F(RegistrySweep, UndoAndRedoGiveWhatReadingThePageWholeGives)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    s.Restore(s.built);
    s.Show(s.Index(), nullptr);
    CZelvanDoc& doc = s.site->doc;
    CZelvanPage& page = s.Index()->Page;
    CZelvanPage twin;
    twin.ParentDocument = &doc;
    twin.PageItem = s.Index();
    twin.SnapshotDocument = &doc;
    ASSERT_TRUE(ReadWhole(twin, PageRecord(page), doc));
    ASSERT_GT(s.subjects.size(), 6u);

    const wxString first = s.subjects[0].name;
    const wxString second = s.subjects[1].name;
    const wxString third = s.subjects[2].name;
    const wxString last = s.subjects.back().name;
    wxString text;
    for (CZelvanObject* object : page.Objects)
        if (text.empty() && wxDynamicCast(object, CWebText))
            text = object->Name;
    ASSERT_FALSE(text.empty());
    using Edit = std::function<void(CZelvanPage&)>;
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"move", [&](CZelvanPage& p) { FindOn(p, first)->Rect.Offset(9, 5); }},
        {"resize", [&](CZelvanPage& p) { FindOn(p, second)->Rect.SetSize(wxSize(150, 70)); }},
        {"row", [&](CZelvanPage& p) { FindOn(p, third)->BackgroundColor = wxColour(1, 2, 3); }},
        {"text", [&](CZelvanPage& p) {
             static_cast<CWebText*>(FindOn(p, text))->SetInitialText("Words typed anew", &doc, s.Index());
         }},
        {"to front", [&](CZelvanPage& p) {
             auto at = std::find(p.Objects.begin(), p.Objects.end(), FindOn(p, second));
             std::rotate(at, at + 1, p.Objects.end());
         }},
        {"group", [&](CZelvanPage& p) { FindOn(p, first)->GroupID = 77; FindOn(p, third)->GroupID = 77; }},
        {"ungroup", [&](CZelvanPage& p) { FindOn(p, first)->GroupID = -1; FindOn(p, third)->GroupID = -1; }},
        {"delete", [&](CZelvanPage& p) {
             auto at = std::find(p.Objects.begin(), p.Objects.end(), FindOn(p, last));
             delete *at;
             p.Objects.erase(at);
         }},
        {"add", [&](CZelvanPage& p) {
             auto* shape = new CWebShape(wxRect(30, 40, 50, 60));
             shape->Name = "Added";
             shape->ObjectID = 9000;
             shape->Document = &doc;
             shape->PageItem = s.Index();
             p.Objects.insert(p.Objects.begin() + 2, shape);
         }},
        {"move again", [&](CZelvanPage& p) { FindOn(p, first)->Rect.Offset(-4, 11); }},
    };

    std::vector<std::string> history{PageRecord(twin)};
    size_t position = 0;
    auto step = [&](bool undo) {
        const bool possible = undo ? position > 0 : position + 1 < history.size();
        if (!possible)
            return;
        ASSERT_TRUE(Command(s.frame, undo ? ID_EDIT_UNDO : ID_EDIT_REDO));
        position = undo ? position - 1 : position + 1;
        ASSERT_TRUE(ReadWhole(twin, history[position], doc));
        ASSERT_EQ(FirstDifference(PageRecord(page), PageRecord(twin)), "") << (undo ? "undo" : "redo");
    };
    // A row changed in the inspector: the frame takes the step.
    const wxString inspected = "inspector row";
    const std::vector<std::pair<const char*, Edit>> rowEdit = {
        {"inspector row", [&](CZelvanPage& p) { FindOn(p, text)->Opacity = 40; }}};
    std::vector<std::pair<const char*, Edit>> all = edits;
    all.insert(all.begin() + 4, rowEdit.front());
    for (const auto& edit : all)
    {
        SCOPED_TRACE(edit.first);
        if (inspected == edit.first)
        {
            s.Show(s.Index(), FindOn(page, text));
            ASSERT_NE(FindRow(s.frame, "Opacity"), nullptr);
            s.frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("Opacity", wxVariant(40L));
            s.Show(s.Index(), nullptr);
            ASSERT_EQ(FindOn(page, text)->Opacity, 40);
        }
        else
        {
            edit.second(page);
            page.CheckPoint();
        }
        edit.second(twin);
        // The step's time stamp, which only the page taking it gets.
        twin.LastChanged = page.LastChanged;
        history.resize(position + 1);
        history.push_back(PageRecord(twin));
        position = history.size() - 1;
        ASSERT_EQ(FirstDifference(PageRecord(page), history[position]), "");
        for (bool undo : {true, true, false})
            step(undo);
    }
    while (position > 0)
        step(true);
    while (position + 1 < history.size())
        step(false);
    s.Restore(s.built);
}

// Commands that are never chosen in the sweep, with the reason.
const std::map<int, const char*> g_notChosen = {
    {ID_PREVIEW_DEFAULT_BROWSER, "starts a browser"},
    {ID_FILE_PUBLISH, "publishes to the location of the site"},
    {wxID_HELP, "starts another program"},
    {ID_HELP_ONLINE_SUPPORT, "starts another program"},
    {ID_HELP_VISIT_WEBSITE, "starts another program"},
    {ID_IMAGE_EFFECTS_DROPDOWN, "opens a popup menu that waits for the user; its effects are commands of their own"},
};

bool NotChosen(int id)
{
    if (g_notChosen.count(id))
        return true;
    return id >= ID_PREVIEW_BROWSER_FIRST && id <= ID_PREVIEW_BROWSER_LAST;
}

// The top-level windows a command left open besides the frame: closed.
void CloseOtherWindows(CMainFrame* frame, const std::set<wxWindow*>& before)
{
    std::vector<wxWindow*> extra;
    for (wxWindow* window : wxTopLevelWindows)
        if (window != frame && !before.count(window))
            extra.push_back(window);
    for (wxWindow* window : extra)
        window->Destroy();
    if (!extra.empty())
        wxTheApp->ProcessIdle();
}

// The long sweeps run in parts, so that the parts can run side by side: the
// places of a list are dealt out to the parts in turn.
std::vector<size_t> InPart(size_t count, int part, int parts)
{
    std::vector<size_t> places;
    for (size_t i = 0; i < count; ++i)
        if (static_cast<int>(i % parts) == part)
            places.push_back(i);
    return places;
}

// The undo sweep's subjects: the objects of every tool, then the page.
const int g_undoParts = 3;

std::vector<wxString> UndoSubjects(const SweepSite& s, int part)
{
    std::vector<wxString> names;
    for (const Subject& subject : s.subjects)
        names.push_back(subject.name);
    names.push_back(wxString());  // the page
    std::vector<wxString> taken;
    for (size_t i : InPart(names.size(), part, g_undoParts))
        taken.push_back(names[i]);
    return taken;
}

// The hostile sweep of dialogs takes its payloads in two parts.
const int g_dialogParts = 2;

// Every subject is swept by one part of the undo sweep.
TEST_F(RegistrySweep, EverySubjectIsInOneUndoPart)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    std::map<wxString, int> parts;
    for (int part = 0; part < g_undoParts; ++part)
        for (const wxString& name : UndoSubjects(*g_site, part))
            ++parts[name];
    for (const Subject& subject : g_site->subjects)
        EXPECT_EQ(parts[subject.name], 1) << subject.className << " " << subject.name;
    EXPECT_EQ(parts[wxString()], 1) << "the page";
    EXPECT_EQ(parts.size(), g_site->subjects.size() + 1);
}

// The object painted alone on white: from the canvas's kept pictures, or
// drawn by itself. Drawing a table places its cells, which its record
// holds: every table's cells are put back where they were, so that the
// page's bytes stay as the step left them.
wxImage PaintSubject(SweepSite& s, CZelvanObject* object, bool kept)
{
    std::vector<std::pair<CWebTableCell*, wxRect>> cells;
    for (CZelvanObject* each : s.Index()->Page.Objects)
        if (auto* table = wxDynamicCast(each, CWebTable))
            for (const std::vector<CTableEntry>& column : table->m_cells)
                for (const CTableEntry& entry : column)
                    if (entry.cell)
                        cells.emplace_back(entry.cell, entry.cell->Rect);
    CZelvanView* view = s.site->view;
    const wxRect area = CObjectPictureCache::PaintedArea(object);
    wxBitmap bitmap(area.width, area.height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(-area.x, -area.y);
        object->View = view;
        CObjectPictureCache& pictures = view->m_pictures;
        pictures.BeginPaint(view->m_pPageItem, view, &dc);
        // Drawn anew, the object is put on the page at its opacity, as the
        // canvas puts its kept picture.
        if (kept)
            pictures.Draw(object, &dc);
        else
            CMemberOpacity::Draw(*object, dc);
        pictures.EndPaint();
    }
    for (const auto& cell : cells)
        cell.first->Rect = cell.second;
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize()
           && std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

void UndoSweep(int part)
{
    ASSERT_NE(g_site, nullptr);
    SweepSite& s = *g_site;
    CMainFrame* frame = s.frame;
    s.Restore(s.built);
    AnyDialogHook hook;
    hook.picture = s.otherPicture;
    const std::vector<int> commands = CommandTable::MenuCommands();
    ASSERT_GT(commands.size(), 50u);

    std::set<wxString> swept;
    for (const wxString& name : UndoSubjects(s, part))
    {
        CZelvanObject* object = name.empty() ? nullptr : s.Find(name);
        const wxString subject = SubjectOf(object);
        swept.insert(subject);
        SCOPED_TRACE((subject + " " + name).ToStdString());
        s.Show(s.Index(), object);

        // Every row of the inspector.
        for (const wxString& row : InspectorRows(frame))
        {
            s.Show(s.Index(), object);
            UndoStep step(s, subject, row);
            // The object's picture kept before the change may not stand for
            // it after: the canvas shows what the object draws now.
            const bool pictured = object && object->ContainerID == -1 && object->IsVisible();
            if (pictured)
            {
                PaintSubject(s, object, true);
                PaintSubject(s, object, true);
            }
            wxString why;
            if (!ChangeRow(frame, row, s.otherPicture, why))
                continue;  // reported by the record sweep
            if (pictured && object->ContainerID == -1 && object->IsVisible()
                && !SamePixels(PaintSubject(s, object, true), PaintSubject(s, object, false)))
                Fail(subject, row, "picture", "the canvas shows the object as it was before the change");
            step.Check("the row");
            step.PutBack(object, name);
        }

        // Every command enabled with the subject selected. A command that
        // is not enabled runs nothing, so the state shown for it is the
        // state shown afresh for the next one: it is not built again.
        const std::set<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        bool shown = false;
        for (int id : commands)
        {
            if (NotChosen(id))
                continue;
            if (!shown)
                s.Show(s.Index(), object);
            shown = true;
            if (!UpdateUi(frame, id).enabled)
                continue;
            shown = false;
            const wxString what = wxString::Format("%d", id);
            {
                UndoStep step(s, subject, what);
                hook.accept = false;
                hook.answered = 0;
                hook.titles.clear();
                Command(frame, id);
                CloseOtherWindows(frame, windows);
                CBaseTool::g_toolType = 16000;
                if (hook.answered == 0)
                {
                    // No dialog: the command ran as it is.
                    step.Check("the command");
                    step.PutBack(object, name);
                    continue;
                }
                step.CheckUnchanged(hook.titles);
                step.PutBack(object, name);
            }
            for (const bool change : {false, true})
            {
                s.Show(s.Index(), object);
                UndoStep step(s, subject, what);
                hook.accept = true;
                hook.change = change;
                hook.titles.clear();
                Command(frame, id);
                hook.change = false;
                CloseOtherWindows(frame, windows);
                CBaseTool::g_toolType = 16000;
                step.Check(change ? "the command, its dialogs changed and accepted" : "the command, its dialogs accepted");
                step.PutBack(object, name);
            }
        }
    }
    s.Restore(s.built);
    RecordSweep(swept);
}

TEST_F(RegistrySweep, EveryRowAndCommandIsOneUndoStepAndMarksTheSite1)
{
    REQUIRE_DISPLAY();
    UndoSweep(0);
}

TEST_F(RegistrySweep, EveryRowAndCommandIsOneUndoStepAndMarksTheSite2)
{
    REQUIRE_DISPLAY();
    UndoSweep(1);
}

TEST_F(RegistrySweep, EveryRowAndCommandIsOneUndoStepAndMarksTheSite3)
{
    REQUIRE_DISPLAY();
    UndoSweep(2);
}
static_assert(g_undoParts == 3, "one test for each part of the undo sweep");

// --- Hostile text -------------------------------------------------------------

// Rows that take code on purpose: written into the page as entered. They get
// the payloads too, marked apart, and are only checked for not breaking the
// page outside their own block. subject: a class name, "Page" or "*".
// Event scripts, an object's custom HTML and the page's code sections are
// edited in dialogs and have no text row.
struct RawRow
{
    const char* subject;
    const char* row;
    const char* reason;
};

const RawRow g_rawRows[] = {
    {"CWebHtml", "HTML", "the snippet is HTML the user writes"},
    {"Page", "User Defined", "the user's own meta tags, written into the head as entered"},
    // Stores edited in dialogs (the hostile sweep of dialogs).
    {"*", "Events: script", "a Javascript action runs the script the user writes"},
    {"*", "Object HTML: before tag", "HTML the user writes before the object's element"},
    {"*", "Object HTML: after tag", "HTML the user writes after the object's element"},
    {"*", "Object HTML: inside cell or link", "HTML the user writes inside a table cell or a picture's link"},
    {"Page", "Page HTML: start of page", "HTML the user writes before the page's document type"},
    {"Page", "Page HTML: head", "HTML the user writes into the head"},
    {"Page", "Page HTML: after body tag", "HTML the user writes at the start of the body"},
    {"Page", "Page HTML: before body end", "HTML the user writes at the end of the body"},
    {"Page", "Page HTML: end of page", "HTML the user writes after the page's end"},
};

bool IsRawRow(const wxString& subject, const wxString& row)
{
    for (const RawRow& raw : g_rawRows)
        if ((wxString(raw.subject) == "*" || subject == raw.subject) && row == raw.row)
            return true;
    return false;
}

// A payload: "FLAG" stands for the global an injected script sets, "MARK"
// for the attribute every element it brings carries.
struct Payload
{
    const char* what;
    wxString text;
};

std::vector<Payload> Payloads()
{
    wxString longText;
    for (int i = 0; i < 1000; ++i)
        longText << "<>&\"'x1234";
    return {
        {"double quote", "\" onfocus=\"window.FLAG=1\" autofocus MARK x=\""},
        {"apostrophe", "' onfocus='window.FLAG=1' autofocus MARK x='"},
        {"closing bracket", "\"><img MARK src=x onerror=\"window.FLAG=1\">"},
        {"end of script", "</script><script MARK>window.FLAG=1</script>"},
        {"end of style", "</style><img MARK src=x onerror=window.FLAG=1>"},
        {"end of comment", "--><img MARK src=x onerror=window.FLAG=1><!-- x -->"},
        {"event handler", "<img MARK src=x onerror=window.FLAG=1>"},
        {"javascript address", "javascript:window.FLAG=1"},
        {"data address", "data:text/html,<script MARK>parent.FLAG=1</script>"},
        {"script string", "\\\";window.FLAG=1;//';window.FLAG=1;//"},
        {"line breaks", "a\r\nb\rc\nd');window.FLAG=1;('"},
        {"long text", longText},
        {"beyond the plane", wxString::FromUTF8("\xF0\x9D\x84\x9E\xF0\x9F\x98\x80 \xF0\xA0\x80\x80")},
    };
}

// A string row of the inspector: free text the user types.
bool IsTextRow(wxPGProperty* row)
{
    const wxVariant value = row->GetValue();
    if (value.IsNull() || value.GetType() != "string")
        return false;
    // A file row takes a path chosen in a dialog, a collection row (events,
    // hot spots) its items from a dialog; a list row takes its choices.
    if (row->IsKindOf(wxCLASSINFO(wxFileProperty)) || row->IsKindOf(wxCLASSINFO(wxDirProperty)) ||
        row->IsKindOf(wxCLASSINFO(wxCollectionProperty)))
        return false;
    const wxPGChoices& choices = row->GetChoices();
    return !(choices.IsOk() && choices.GetCount() > 0) || row->IsKindOf(wxCLASSINFO(wxEditEnumProperty));
}

// Every text row of every object and of the index page set to the text (raw
// rows to rawText); the site comes from the built bytes first.
void SetEveryTextRow(SweepSite& s, const wxString& text, const wxString& rawText, size_t* rowCount = nullptr)
{
    s.Restore(s.built);
    // The script object shows the rows of its script: one of every script of
    // the library besides.
    if (const std::shared_ptr<const CScriptLibrary> library = CScriptLibrary::LoadDefault())
    {
        const CXmlElement& root = library->GetDocument().m_root;
        for (size_t i = 0; i < root.GetChildCount(); ++i)
        {
            wxString name = root.GetChild(i)->GetAttribute("name");
            if (name.empty())
                continue;
            auto* script = new CWebJavaScript(wxRect(900, 40 + 60 * static_cast<int>(i), 160, 40));
            s.site->doc.Add(s.Index(), script);
            script->Initialize(name, root.GetChild(i)->GetAttribute("usediv") == "1");
        }
    }
    std::vector<CZelvanObject*> objects(s.Index()->Page.Objects.begin(), s.Index()->Page.Objects.end());
    objects.push_back(nullptr);  // the page
    size_t count = 0;
    for (CZelvanObject* object : objects)
    {
        const wxString subject = SubjectOf(object);
        s.Show(s.Index(), object);
        for (const wxString& name : InspectorRows(s.frame))
        {
            // The name is an identifier, checked where it is entered.
            if (name == "(ID)")
                continue;
            wxPGProperty* row = FindRow(s.frame, name);
            if (!row || !IsTextRow(row))
                continue;
            s.frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue(
                row, wxVariant(IsRawRow(subject, name) ? rawText : text));
            ++count;
        }
    }
    s.Show(s.Index(), nullptr);
    if (rowCount)
        *rowCount = count;
}

// What the browser sees of the page: every element by tag and id, those that
// a raw row brought left out.
const char* const g_elementsScript =
    "(function(){var r=[];document.querySelectorAll('*').forEach(function(e){"
    "if(e.closest('[data-raw]'))return;r.push(e.tagName+'#'+e.id);});r.sort();return r.join('\\n');})()";

// A page published as PHP (a CAPTCHA makes its page one) is opened as its
// server sends it: run by php-cli, the result written as the ".html" page
// that the checks open. The CAPTCHA service's script is an empty one, so that
// the browser reaches no other host. False, with the reason, when the page
// could not be run.
bool RenderPhpPage(const wxString& html, wxString* why = nullptr)
{
    wxFileName php(html);
    php.SetExt("php");
    if (wxFileName::FileExists(html) || !php.FileExists())
        return true;
    wxString reason;
    if (!why)
        why = &reason;
    const std::string program = ChildProcess::Find("php");
    if (program.empty())
    {
        *why = "php is not installed";
        return false;
    }
    static ScratchFolder settings("orvelle-sweep-php");
    const std::filesystem::path prepend = settings / "prepend.php";
    if (!std::filesystem::exists(prepend))
    {
        wxFFile file(wxString(prepend.string()), "w");
        file.Write("<?php define('RECAPTCHA_API_SERVER', 'data:text/javascript,'); ?>");
    }
    // A busy machine may start the interpreter slowly or not at once (no
    // process to be had for a moment): a generous time, and more starts, a
    // little later each, when it was stopped or could not start.
    std::string output;
    int status = -1;
    for (int attempt = 0; attempt < 5 && status == -1; ++attempt)
    {
        if (attempt > 0)
            wxMilliSleep(500 * attempt);
        status = ChildProcess::Run({program, "-d", "display_errors=0", "-d", "log_errors=0", "-d",
                                    "auto_prepend_file=" + prepend.string(), php.GetFullPath().ToStdString()},
                                   output, std::string(), 600);
    }
    if (status != 0)
    {
        *why = wxString::Format("php ended with %d: ", status) + wxString::FromUTF8(output.substr(0, 2000));
        return false;
    }
    wxFFile page(html, "wb");
    if (page.IsOpened() && page.Write(output.data(), output.size()) == output.size())
        return true;
    *why = "the page could not be written";
    return false;
}

std::string PublishIndex(SweepSite& s, const wxString& folder)
{
    wxString out = folder + "/";
    {
        // Work files, as a preview writes them: not flushed to disk.
        CAtomicFileWriter::SyncBatch batch(CAtomicFileWriter::SyncBatch::WorkFiles);
        if (!s.site->doc.GeneratePage(nullptr, s.Index(), false, 0, out, false, nullptr))
            return std::string();
    }
    if (!RenderPhpPage(folder + "/index.html"))
        return std::string();
    return (folder + "/index.html").ToStdString();
}

// Each payload of the table set by `set` (its text, and the text for rows
// that take raw code), published and opened: tidy finds no error, no
// injected script runs, no element carries the payload's marker, the page
// has the harmless page's elements and no more script errors. Failures are
// named with `prefix` before the payload.
// part of parts: the payloads at every parts-th place from part on.
void CheckHostilePayloads(SweepSite& s, HeadlessBrowser& browser, const std::string& plainElements,
                          size_t plainErrors, const wxString& prefix,
                          const std::function<void(const wxString&, const wxString&)>& set, int part = 0,
                          int parts = 1)
{
    const std::vector<Payload> payloads = Payloads();
    for (size_t index : InPart(payloads.size(), part, parts))
    {
        const Payload& payload = payloads[index];
        SCOPED_TRACE(payload.what);
        wxString text = payload.text;
        text.Replace("FLAG", "__pwned");
        text.Replace("MARK", "data-hostile");
        wxString raw = payload.text;
        raw.Replace("FLAG", "__raw");
        raw.Replace("MARK", "data-raw");
        set(text, raw);
        ScratchFolder folder("orvelle-hostile");
        const std::string page = PublishIndex(s, folder.W());
        const wxString what = prefix + payload.what;
        if (page.empty())
        {
            Fail("*", what, "hostile publish", "the page was not written");
            continue;
        }
        const std::string tidy = PageTidy::Errors(page);
        if (!tidy.empty())
            Fail("*", what, "hostile tidy", tidy);
        const size_t errorsBefore = browser.ScriptErrors().size();
        ASSERT_TRUE(browser.Navigate("file://" + page)) << browser.Error();
        browser.Wait(50);
        if (browser.Evaluate("window.__pwned === undefined").AsBool() != true)
            Fail("*", what, "hostile runs", "an injected script ran");
        const std::string marked = browser.Evaluate("Array.prototype.map.call(document.querySelectorAll("
                                                    "'[data-hostile]'),function(e){return e.outerHTML.substr(0,200);})"
                                                    ".join('\\n')").AsString();
        if (!marked.empty())
            Fail("*", what, "hostile elements", "elements carry an injected attribute:\n" + marked);
        const std::string elements = browser.Evaluate(g_elementsScript).AsString();
        if (elements != plainElements)
        {
            // The elements that differ, both ways.
            std::multiset<std::string> before, after;
            for (const wxString& line : wxSplit(plainElements, '\n', 0))
                before.insert(line.ToStdString());
            for (const wxString& line : wxSplit(elements, '\n', 0))
                after.insert(line.ToStdString());
            std::string added, missing;
            for (const std::string& e : after)
                if (after.count(e) > before.count(e) && added.find(e + " ") == std::string::npos)
                    added += e + " ";
            for (const std::string& e : before)
                if (before.count(e) > after.count(e) && missing.find(e + " ") == std::string::npos)
                    missing += e + " ";
            Fail("*", what, "hostile elements", "added: " + added + "\nmissing: " + missing);
        }
        if (browser.ScriptErrors().size() - errorsBefore > plainErrors)
        {
            std::string errors;
            for (size_t i = errorsBefore; i < browser.ScriptErrors().size(); ++i)
                errors += browser.ScriptErrors()[i] + "\n";
            Fail("*", what, "hostile script errors", errors);
        }
        // An empty page until the next: the browser does not keep running
        // the page's scripts and animations while the next one is made.
        browser.Navigate("about:blank");
    }
}

TEST_F(RegistrySweep, HostileTextInEveryRowStaysText)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed";
    if (!PageTidy::Available())
        GTEST_SKIP() << "tidy is not installed";
    SweepSite& s = *g_site;
    AnyDialogHook hook;
    // The shipped script library, so that script objects show the rows of
    // their scripts.
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    ScratchFolder resources("orvelle-resources");
    ASSERT_TRUE(wxCopyFile(ORVELLE_TEST_DATA_DIR "/../../resources/js.dat", resources.W("js.dat")));
    std::filesystem::copy(std::filesystem::path(ORVELLE_TEST_DATA_DIR) / ".." / ".." / "resources" / "navbar",
                          resources / "navbar", std::filesystem::copy_options::recursive);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxInitAllImageHandlers();
    const wxString savedResources = app->m_strResourcesDir;
    app->m_strResourcesDir = resources.W();
    struct PutBack
    {
        CZelvanApp* app;
        wxString folder;
        ~PutBack() { app->m_strResourcesDir = folder; }
    } putBack{app, savedResources};
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1200, 900)) << browser.Error();

    // The site with harmless text in every row.
    size_t rows = 0;
    SetEveryTextRow(s, "Plain words", "<b data-raw>Plain</b>", &rows);
    EXPECT_GT(rows, s.subjects.size());
    ScratchFolder plainFolder("orvelle-hostile");
    const std::string plainPage = PublishIndex(s, plainFolder.W());
    ASSERT_FALSE(plainPage.empty());
    const std::string plainTidy = PageTidy::Errors(plainPage);
    EXPECT_EQ(plainTidy, "") << "the page with harmless text";
    ASSERT_TRUE(browser.Navigate("file://" + plainPage)) << browser.Error();
    const std::string plainElements = browser.Evaluate(g_elementsScript).AsString();
    ASSERT_FALSE(plainElements.empty());
    const size_t plainErrors = browser.ScriptErrors().size();
    browser.Navigate("about:blank");

    CheckHostilePayloads(s, browser, plainElements, plainErrors, "",
                         [&](const wxString& text, const wxString& raw) { SetEveryTextRow(s, text, raw); });
    s.Restore(s.built);
    RecordSweep(EverySubject(s));
}

// --- Hostile text in dialogs ----------------------------------------------------

// Text the user edits only in dialogs: an object's and the page's events, an
// image map's hot spots, an object's custom HTML and the page's code
// sections. The dialogs are driven as the user fills
// them: their stores are set, the dialog lists them as it does on opening,
// and OK is pressed. Each store has a name here; the stores that take code
// on purpose are in g_rawRows under that name.

// Code that goes inside an element's own start tag or style attribute:
// whatever it holds is part of that element, so there is no "outside its
// block" to check. These keep one fixed attribute or declaration in every
// run of the sweep, so that the elements they sit in stay checkable.
const RawRow g_inTagRows[] = {
    {"*", "Object HTML: inside tag", "attributes the user adds to the object's own element"},
    {"*", "Object HTML: custom style", "declarations the user adds to the object's own style attribute"},
    {"Page", "Page HTML: inside body tag", "attributes the user adds to the page's body element"},
};

// The fixed value of an in-tag store; empty for other stores.
wxString InTagText(const wxString& subject, const wxString& store)
{
    for (const RawRow& row : g_inTagRows)
        if ((wxString(row.subject) == "*" || subject == row.subject) && store == row.row)
            return store.Contains("style") ? wxString("outline-style:none;") : wxString("data-in-tag=\"1\"");
    return wxString();
}

class DialogTextHook : public wxModalDialogHook
{
public:
    DialogTextHook(const wxString& text, const wxString& raw, const wxString& picture)
        : m_text(text), m_raw(raw), m_picture(picture)
    {
        Register();
    }
    ~DialogTextHook() override { Unregister(); }

    wxString subject;                   // the subject whose dialog opens
    std::map<wxString, int> stores;     // the stores filled, by name
    wxString others;                    // dialogs answered with Cancel

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* events = dynamic_cast<CEventsDlg*>(dialog))
        {
            events->m_arrEvents = Events();
            events->OnInitDialog();
            return wxID_OK;
        }
        if (auto* spots = dynamic_cast<CHotSpotsDlg*>(dialog))
        {
            CHotSpot spot;
            spot.Shape = CHotSpot::ShapeRectangle;
            spot.Left = 2;
            spot.Top = 2;
            spot.Width = 20;
            spot.Height = 10;
            spot.Title = Text("Hot spot: title");
            spot.Link = Text("Hot spot: link");
            spot.Target = Text("Hot spot: target");
            spots->m_hotSpots.Clear();
            spots->m_hotSpots.Add(spot);
            spots->OnInitDialog();
            return wxID_OK;
        }
        if (auto* html = dynamic_cast<CObjectHtmlDlg*>(dialog))
        {
            html->m_beforeTag = Text("Object HTML: before tag");
            html->m_insideTag = Text("Object HTML: inside tag");
            html->m_afterTag = Text("Object HTML: after tag");
            html->m_cellOrAnchor = Text("Object HTML: inside cell or link");
            html->m_customStyle = Text("Object HTML: custom style");
            return wxID_OK;
        }
        if (auto* page = dynamic_cast<CPageHtmlDlg*>(dialog))
        {
            page->m_startOfPage = Text("Page HTML: start of page");
            page->m_head = Text("Page HTML: head");
            page->m_insideBodyTag = Text("Page HTML: inside body tag");
            page->m_afterBody = Text("Page HTML: after body tag");
            page->m_beforeBodyEnd = Text("Page HTML: before body end");
            page->m_endOfPage = Text("Page HTML: end of page");
            return wxID_OK;
        }
        others << "[" << dialog->GetClassInfo()->GetClassName() << " " << dialog->GetTitle() << "]";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    // The text for the store: the payload, the raw payload for a code store,
    // the fixed value of an in-tag store.
    wxString Text(const wxString& store)
    {
        ++stores[store];
        const wxString inTag = InTagText(subject, store);
        if (!inTag.empty())
            return inTag;
        return IsRawRow(subject, store) ? m_raw : m_text;
    }
    // One event of every action that takes text, on the events that every
    // kind offers.
    CArrayOfEvents Events()
    {
        CArrayOfEvents events;
        const auto add = [&events](const char* name, int action) -> CEventEx& {
            CEventEx event;
            event.Event = name;
            event.Action = action;
            events.Add(event);
            return events[events.size() - 1];
        };
        add("onclick", CEventEx::ActionShow).Target = Text("Events: target");
        CEventEx& style = add("onclick", CEventEx::ActionSetStyle);
        style.Target = Text("Events: target");
        style.Value = Text("Events: style name");
        CEventEx& animate = add("onmouseover", CEventEx::ActionAnimate);
        animate.Target = Text("Events: target");
        animate.AnimateLeft = Text("Events: animate left");
        animate.AnimateTop = Text("Events: animate top");
        animate.AnimateWidth = Text("Events: animate width");
        animate.AnimateHeight = Text("Events: animate height");
        animate.AnimateOpacity = Text("Events: animate opacity");
        add("onmouseout", CEventEx::ActionShowWithEffect).Target = Text("Events: target");
        add("onmousedown", CEventEx::ActionMediaPlay).Target = Text("Events: target");
        add("onmouseup", CEventEx::ActionSlideShowNext).Target = Text("Events: target");
        CEventEx& image = add("ondblclick", CEventEx::ActionSetImage);
        image.Target = Text("Events: target");
        image.Value = m_picture;
        add("onclick", CEventEx::ActionJavascript).Script = Text("Events: script");
        // An event name no dialog offers, as a crafted file may hold.
        add("onclick", CEventEx::ActionShow).Event = Text("Events: event name");
        return events;
    }

    wxString m_text;
    wxString m_raw;
    wxString m_picture;
};

// Presses the button of a collection row as the user does.
void PressRowButton(CMainFrame* frame, wxPGProperty* row)
{
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    SelectRow(grid, row);
    wxWindow* button = grid->GetEditorControlSecondary();
    if (!button)
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Every dialog store of every object and of the index page filled through
// its dialog (collection rows, the HTML commands); the site comes from the
// built bytes first. The stores reached, by name, go to reached.
void SetEveryDialogText(SweepSite& s, const wxString& text, const wxString& rawText,
                        std::map<wxString, int>* reached = nullptr, wxString* others = nullptr)
{
    s.Restore(s.built);
    DialogTextHook hook(text, rawText, s.otherPicture);
    std::vector<wxString> names;
    for (CZelvanObject* object : s.Index()->Page.Objects)
        names.push_back(object->Name);
    names.push_back(wxString());  // the page
    for (const wxString& name : names)
    {
        CZelvanObject* object = name.empty() ? nullptr : s.Find(name);
        hook.subject = SubjectOf(object);
        s.Show(s.Index(), object);
        std::vector<wxString> collections;
        for (const wxString& rowName : InspectorRows(s.frame))
        {
            wxPGProperty* row = FindRow(s.frame, rowName);
            if (row && row->IsKindOf(wxCLASSINFO(wxCollectionProperty)))
                collections.push_back(rowName);
        }
        for (const wxString& rowName : collections)
            if (wxPGProperty* row = FindRow(s.frame, rowName))
                PressRowButton(s.frame, row);
        s.Show(s.Index(), object);
        for (int id : {object ? ID_OBJECT_HTML : ID_PAGE_HTML, ID_TABLE_HTML, ID_TABLE_CELL_HTML})
            if (UpdateUi(s.frame, id).enabled)
                Command(s.frame, id);
    }
    s.Show(s.Index(), nullptr);
    if (reached)
        *reached = hook.stores;
    if (others)
        *others = hook.others;
}

void HostileDialogSweep(int part)
{
    ASSERT_NE(g_site, nullptr);
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed";
    if (!PageTidy::Available())
        GTEST_SKIP() << "tidy is not installed";
    SweepSite& s = *g_site;
    ShippedPayPalPictures stockPictures;
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1200, 900)) << browser.Error();

    // The site with harmless text in every store; every kind of store is
    // reached.
    std::map<wxString, int> reached;
    wxString others;
    SetEveryDialogText(s, "Plain words", "<b data-raw>Plain</b>", &reached, &others);
    for (const char* store : {"Events: target", "Events: script", "Events: event name", "Hot spot: title",
                              "Object HTML: before tag", "Object HTML: after tag", "Object HTML: inside cell or link",
                              "Page HTML: head", "Page HTML: after body tag"})
        EXPECT_GT(reached[store], 0) << store << "; other dialogs: " << others;
    ScratchFolder plainFolder("orvelle-hostile");
    const std::string plainPage = PublishIndex(s, plainFolder.W());
    ASSERT_FALSE(plainPage.empty());
    EXPECT_EQ(PageTidy::Errors(plainPage), "") << "the page with harmless text";
    {
        // The stores reach the page.
        wxString written;
        wxFFile(plainPage, "rb").ReadAll(&written, wxConvUTF8);
        for (const char* part : {"Plain words', 'Plain words')", "title=\"Plain words\"",
                                 "<b data-raw>Plain</b>", "data-in-tag=\"1\""})
            EXPECT_TRUE(written.Contains(part)) << part;
    }
    ASSERT_TRUE(browser.Navigate("file://" + plainPage)) << browser.Error();
    const std::string plainElements = browser.Evaluate(g_elementsScript).AsString();
    ASSERT_FALSE(plainElements.empty());
    const size_t plainErrors = browser.ScriptErrors().size();
    browser.Navigate("about:blank");

    CheckHostilePayloads(
        s, browser, plainElements, plainErrors, "dialogs: ",
        [&](const wxString& text, const wxString& raw) { SetEveryDialogText(s, text, raw); }, part, g_dialogParts);
    s.Restore(s.built);
    RecordSweep(EverySubject(s));
}

TEST_F(RegistrySweep, HostileTextInDialogsStaysText1)
{
    REQUIRE_DISPLAY();
    HostileDialogSweep(0);
}

TEST_F(RegistrySweep, HostileTextInDialogsStaysText2)
{
    REQUIRE_DISPLAY();
    HostileDialogSweep(1);
}
static_assert(g_dialogParts == 2, "one test for each part of the hostile sweep of dialogs");

// Every payload goes through the dialogs in one part of their sweep.
TEST(RegistrySweepParts, EveryPayloadIsInOneDialogPart)
{
    const size_t count = Payloads().size();
    std::vector<int> parts(count, 0);
    for (int part = 0; part < g_dialogParts; ++part)
        for (size_t index : InPart(count, part, g_dialogParts))
            ++parts.at(index);
    for (size_t index = 0; index < count; ++index)
        EXPECT_EQ(parts[index], 1) << Payloads()[index].what;
}

// --- Layout -------------------------------------------------------------------

// What the browser measures of every object: its outer box in page
// coordinates, the border boxes of the wrapper the layout writes and of the
// element carrying the object's own id taken together (the layout sizes a
// wrapper to its content, so a border the object draws on an element inside
// lies outside it), and the texts inside that the box does not hold (cut off
// by the box or by a clipping element inside it, or a field's value longer
// than the field).
const char* const g_layoutScript = R"js(
(function(names){
  function inside(q, r){
    return q.left >= r.left - 1 && q.top >= r.top - 1 && q.right <= r.right + 1 && q.bottom <= r.bottom + 1;
  }
  function clips(e){
    var s = getComputedStyle(e);
    return s.overflowX != 'visible' || s.overflowY != 'visible';
  }
  var out = [];
  names.forEach(function(name){
    var wrapper = document.getElementById('zv_' + name), own = document.getElementById(name);
    var e = wrapper || own;
    if (!e) { out.push({name: name, found: false}); return; }
    var r = e.getBoundingClientRect();
    if (wrapper && own && wrapper.contains(own)) {
      var o = own.getBoundingClientRect();
      r = {left: Math.min(r.left, o.left), top: Math.min(r.top, o.top),
           right: Math.max(r.right, o.right), bottom: Math.max(r.bottom, o.bottom)};
      r.width = r.right - r.left;
      r.height = r.bottom - r.top;
    }
    var cut = [];
    var walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    for (var t = walker.nextNode(); t; t = walker.nextNode()) {
      var p = t.parentElement;
      if (!t.nodeValue.trim() || !p || /^(SCRIPT|STYLE|NOSCRIPT|TEMPLATE)$/.test(p.tagName)) continue;
      if (getComputedStyle(p).visibility != 'visible') continue;
      var range = document.createRange();
      range.selectNodeContents(t);
      var rects = range.getClientRects();
      for (var i = 0; i < rects.length; ++i) {
        var q = rects[i];
        if (q.width == 0 && q.height == 0) continue;
        var bad = !inside(q, r);
        for (var a = p; !bad && a && a != e; a = a.parentElement)
          bad = clips(a) && !inside(q, a.getBoundingClientRect());
        if (bad) { cut.push(t.nodeValue.trim().substr(0, 40)); break; }
      }
    }
    e.querySelectorAll('input,textarea,select,button').forEach(function(f){
      if (f.offsetParent && (f.scrollWidth > f.clientWidth + 1 || f.scrollHeight > f.clientHeight + 1))
        cut.push('<' + f.tagName.toLowerCase() + (f.name ? ' ' + f.name : '') + '>');
    });
    out.push({name: name, found: true, tag: e.tagName.toLowerCase() + '#' + e.id,
              left: r.left + window.scrollX, top: r.top + window.scrollY, width: r.width, height: r.height,
              cut: cut.join(' | ')});
  });
  return out;
})
)js";

// The whole site published as the Publish command writes it, before it goes
// to its location; the folder, empty when publishing failed or left
// anything out.
wxString PublishSite(SweepSite& s)
{
    CZelvanDoc& doc = s.site->doc;
    const wxString folder = doc.GeneratePublishFolder(doc.PublishScope, nullptr, 0, doc.PublishLocation);
    EXPECT_TRUE(doc.GetPublishProblems().empty()) << wxJoin(doc.GetPublishProblems(), '\n');
    return doc.GetPublishProblems().empty() ? folder : wxString();
}

// The sweep's objects with the tools that made them, found on the index
// page; they keep their entry when a row renames them.
std::vector<std::pair<const Subject*, CZelvanObject*>> LayoutSubjects(SweepSite& s)
{
    std::vector<std::pair<const Subject*, CZelvanObject*>> found;
    for (const Subject& subject : s.subjects)
        if (CZelvanObject* object = s.Find(subject.name))
            found.emplace_back(&subject, object);
    return found;
}

// Opens the published page and checks the objects on it. where: the page's
// path in the site; check: the name of the checks, for the exceptions.
void CheckLayout(const std::vector<std::pair<const Subject*, CZelvanObject*>>& subjects, HeadlessBrowser& browser,
                 const wxString& folder, const wxString& where, const wxString& check)
{
    SCOPED_TRACE((where + " " + check).ToStdString());
    const size_t console = browser.ConsoleErrors().size();
    const size_t scripts = browser.ScriptErrors().size();
    const size_t requests = browser.FailedRequests().size();
    wxString why;
    if (!RenderPhpPage(folder + "/" + where, &why))
    {
        Fail("Page", where, check + " load", "the PHP page could not be run: " + why);
        return;
    }
    if (!browser.Navigate("file://" + (folder + "/" + where).ToStdString()))
    {
        Fail("Page", where, check + " load", browser.Error());
        return;
    }
    // Scripts that start on the load event run first.
    browser.Wait(100);
    std::string problems;
    for (size_t i = console; i < browser.ConsoleErrors().size(); ++i)
        if (!IsFileOriginRefusal(browser.ConsoleErrors()[i]))
            problems += "console: " + browser.ConsoleErrors()[i] + "\n";
    for (size_t i = scripts; i < browser.ScriptErrors().size(); ++i)
        problems += "script: " + browser.ScriptErrors()[i] + "\n";
    if (!problems.empty())
        Fail("Page", where, check + " errors", problems);
    std::string failed;
    for (size_t i = requests; i < browser.FailedRequests().size(); ++i)
        if (!IsOutsideLoad(browser.FailedRequests()[i]))
            failed += browser.FailedRequests()[i] + "\n";
    if (!failed.empty())
        Fail("Page", where, check + " requests", failed);

    JsonValue names = JsonValue::MakeArray();
    for (const auto& subject : subjects)
        names.Add(subject.second->Name.ToStdString());
    const JsonValue measured = browser.Evaluate(std::string(g_layoutScript) + "(" + names.Write() + ")");
    ASSERT_EQ(measured.Size(), subjects.size()) << browser.Error();
    for (size_t i = 0; i < subjects.size(); ++i)
    {
        const Subject& subject = *subjects[i].first;
        CZelvanObject* object = subjects[i].second;
        const JsonValue& box = measured[i];
        const wxString tool = wxString::Format("%d", subject.toolId);
        if (!box["found"].AsBool())
        {
            Fail(subject.className, tool, check + " box", "no element carries the id of " + object->Name);
            continue;
        }
        // The rectangle the canvas draws the object in.
        wxRect designed = object->GetPosition();
        NormalizeRect(designed);
        const double edges[][2] = {{box["left"].AsNumber(), static_cast<double>(designed.x)},
                                   {box["top"].AsNumber(), static_cast<double>(designed.y)},
                                   {box["width"].AsNumber(), static_cast<double>(designed.width)},
                                   {box["height"].AsNumber(), static_cast<double>(designed.height)}};
        // The corner and the size are checked apart: some elements take the
        // browser's own size by design.
        const bool placed = std::abs(edges[0][0] - edges[0][1]) <= 1.0 && std::abs(edges[1][0] - edges[1][1]) <= 1.0;
        const bool sized = std::abs(edges[2][0] - edges[2][1]) <= 1.0 && std::abs(edges[3][0] - edges[3][1]) <= 1.0;
        const wxString where = wxString::Format(
            "%s (%s) is at %g,%g %gx%g, designed at %d,%d %dx%d", object->Name, wxString::FromUTF8(box["tag"].AsString()),
            edges[0][0], edges[1][0], edges[2][0], edges[3][0], designed.x, designed.y, designed.width, designed.height);
        if (!placed)
            Fail(subject.className, tool, check + " box", where);
        if (!sized)
            Fail(subject.className, tool, check + " size", where);
        const std::string cut = box["cut"].AsString();
        if (!Unmeasurable(subject.className, tool, check + " text") && !cut.empty())
            Fail(subject.className, tool, check + " text",
                 object->Name + " does not hold its text: " + wxString::FromUTF8(cut));
    }
}

// Rows the layout sweep leaves as they are when it changes every row, with
// the reason. subject: a class name or "*".
const RawRow g_layoutRowsKept[] = {
    {"CWebForm", "EnableFormProcessor", "the processor needs a PHP page, which a browser does not open from a file"},
};

bool LayoutRowKept(const wxString& subject, const wxString& row)
{
    for (const RawRow& kept : g_layoutRowsKept)
        if ((wxString(kept.subject) == "*" || subject == kept.subject) && row == kept.row)
            return true;
    return false;
}

// Every object that opens an editor on the canvas (as a double click opens
// it) given a few lines of text more.
void TypeText(SweepSite& s, const std::vector<std::pair<const Subject*, CZelvanObject*>>& subjects)
{
    CZelvanCanvas* canvas = s.frame->m_pCanvas;
    for (const auto& subject : subjects)
    {
        s.Show(s.Index(), subject.second);
        subject.second->OnOpen(s.site->view);
        if (canvas->m_pEditor)
        {
            canvas->m_pEditor->SetInsertionPointEnd();
            canvas->m_pEditor->WriteText(" and words enough to fill a few lines of the box, Wide WWW MMM words.");
            canvas->m_pEditor->Newline();
            canvas->m_pEditor->WriteText("A second paragraph.");
            canvas->KillEditFocus();
        }
    }
    s.Show(s.Index(), nullptr);
}

// Every row of every object changed as the record sweep changes it; file
// rows take a picture whose name holds characters that mean something in an
// address.
void ChangeEveryRow(SweepSite& s, const std::vector<std::pair<const Subject*, CZelvanObject*>>& subjects)
{
    const wxString picture = WritePicture(s.folder, wxString::FromUTF8("Pic #1 (100%) \xC3\xA9&b?.png"), 90);
    for (const auto& subject : subjects)
    {
        s.Show(s.Index(), subject.second);
        for (const wxString& row : InspectorRows(s.frame))
        {
            wxString why;
            if (!LayoutRowKept(subject.first->className, row))
                ChangeRow(s.frame, row, picture, why);
        }
    }
    s.Show(s.Index(), nullptr);
}

// The index page moved into a new folder of the site.
void MoveIndexIntoFolder(SweepSite& s)
{
    CZelvanDoc& doc = s.site->doc;
    wxString name = "sub";
    const int id = doc.AddFolder(name, -1);
    CZelvanPageItem* index = s.Index();
    ASSERT_TRUE(doc.DeletePage(index->PageID, nullptr, false));
    doc.FindPageID(id)->Items.push_back(index);
    ASSERT_EQ(doc.GetPageItemFolder(index, nullptr), "sub/");
}

// Style sheets and scripts written to files of their own while it lives.
struct ExternalFilesScope
{
    CZelvanApp* app = GetZelvanApp();
    bool style = app->ExternalStyleSheet;
    bool global = app->ExternalGlobalStyleSheet;
    bool script = app->ExternalJavaScript;
    ExternalFilesScope() { app->ExternalStyleSheet = app->ExternalGlobalStyleSheet = app->ExternalJavaScript = true; }
    ~ExternalFilesScope()
    {
        app->ExternalStyleSheet = style;
        app->ExternalGlobalStyleSheet = global;
        app->ExternalJavaScript = script;
    }
};

// Every object of every tool sits in its designed box on the published page,
// whose pictures, scripts and style sheets all load without an error, and no
// text is cut off by its box: as the tools made the objects, and again with
// every row of every object changed. Pictures and scripts go to the folders
// the program sets up by default. Then from a folder of the site, with style
// sheets and scripts in files of their own in folders as well: with more text
// typed into the objects, and with every row changed besides.
TEST_F(RegistrySweep, EveryObjectSitsInItsDesignedBox)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(g_site, nullptr);
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed";
    SweepSite& s = *g_site;
    ASSERT_NE(GetZelvanApp(), nullptr);
    ShippedPayPalPictures stockPictures;
    CZelvanDoc& doc = s.site->doc;
    AnyDialogHook hook;
    hook.accept = true;
    hook.picture = s.otherPicture;
    // The site's file name names its global style sheet: one with characters
    // that an address gives a meaning of their own.
    const wxString fileName = doc.GetFilename();
    doc.SetFilename(s.folder + wxString::FromUTF8("/Caf\xC3\xA9 #2 (100%) a&b?.zlv"));
    struct PutBack
    {
        CZelvanDoc& doc;
        wxString name;
        ~PutBack() { doc.SetFilename(name); }
    } putBack{doc, fileName};
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1200, 900)) << browser.Error();

    {
        FileTypesScope types({"bmp|images", "jpg|images", "gif|images", "png|images", "js|js"});
        s.Restore(s.built);
        const wxString folder = PublishSite(s);
        ASSERT_FALSE(folder.empty());
        CheckLayout(LayoutSubjects(s), browser, folder, "index.html", "layout");

        // The checks see what they look for: a picture that is not there, a
        // box out of place and a text its box cuts off.
        const size_t failed = browser.FailedRequests().size();
        const JsonValue probe = browser.Evaluate(
            "new Promise(function(done){var i=new Image();i.onerror=i.onload=done;"
            "i.src='missing.png';document.body.appendChild(i);"
            "var d=document.createElement('div');d.id='zv_Probe';d.style.cssText='position:absolute;left:5px;"
            "top:7px;width:40px;height:20px;overflow:hidden;white-space:nowrap';d.textContent='a text too long "
            "for its box';document.body.appendChild(d);}).then(function(){return (" +
            std::string(g_layoutScript) + ")(['Probe'])[0];})");
        browser.Wait(50);
        EXPECT_GT(browser.FailedRequests().size(), failed) << "a missing picture is not reported";
        EXPECT_EQ(probe["left"].AsNumber(), 5);
        EXPECT_EQ(probe["top"].AsNumber(), 7);
        EXPECT_EQ(probe["width"].AsNumber(), 40);
        EXPECT_NE(probe["cut"].AsString(), "");

        s.Restore(s.built);
        const auto subjects = LayoutSubjects(s);
        TypeText(s, subjects);
        ChangeEveryRow(s, subjects);
        const wxString changed = PublishSite(s);
        ASSERT_FALSE(changed.empty());
        CheckLayout(subjects, browser, changed, "index.html", "layout changed");
    }

    // From a folder.
    FileTypesScope types({"bmp|images", "jpg|images", "gif|images", "png|images", "js|js", "css|css"});
    ExternalFilesScope external;
    for (const bool changeRows : {false, true})
    {
        s.Restore(s.built);
        const auto subjects = LayoutSubjects(s);
        TypeText(s, subjects);
        if (changeRows)
            ChangeEveryRow(s, subjects);
        MoveIndexIntoFolder(s);
        const wxString folder = PublishSite(s);
        ASSERT_FALSE(folder.empty());
        CheckLayout(subjects, browser, folder, "sub/index.html", changeRows ? "layout changed" : "layout typed");
    }
    // The site is as it was for the sweeps that follow.
    s.Restore(s.built);
    EXPECT_EQ(doc.GetPageItemFolder(s.Index(), nullptr), "");
    EXPECT_EQ(LayoutSubjects(s).size(), s.subjects.size());
    RecordSweep(EverySubject(s));
}

// Every exception is met where its check was made. A run of the whole
// program makes every check; a part of it (a filter) looks for the
// exceptions of the sweeps it ran, on the subjects they swept.
TEST_F(RegistrySweep, EveryExceptionStillApplies)
{
    REQUIRE_DISPLAY();
    const bool whole = testing::GTEST_FLAG(filter).empty() || testing::GTEST_FLAG(filter) == "*";
    for (const SweepException& entry : g_exceptions)
    {
        bool made = false;
        for (const auto& check : g_sweepChecks)
            made = made || wxString(entry.check).StartsWith(check.first);
        EXPECT_TRUE(made) << "no sweep makes the check of " << entry.subject << " " << entry.what << " "
                          << entry.check;
        if (!whole && !SweptInThisRun(entry))
            continue;
        EXPECT_TRUE(UsedExceptions().count(&entry))
            << "no sweep met the exception " << entry.subject << " " << entry.what << " " << entry.check;
    }
}
} // namespace registry_sweep
