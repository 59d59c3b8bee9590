// The site's pages written through the page generator: the tree walk, the
// hand-over of a page to its generator, the form processor's settings and
// pages built inside their master page.
#include "html/DocumentPageWriter.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "document/DocumentSettings.h"
#include "document/PublishProblemLog.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "html/FormProcessorWriter.h"
#include "html/GeneratingNote.h"
#include "html/HtmlGenerator.h"
#include "html/PageWriteScope.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/feeds/WebFilePublisher.h"
#include "objects/forms/FormMembership.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebFormField.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/text/WebHtml.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// Ids of master-page objects while a page is written inside its master page.
constexpr int MasterIdOffset = 25000;

// Moves an id by the offset and back again, wrapping around as unsigned
// numbers do, so that an id read from a file near the limits of int comes
// back exactly.
int ShiftedId(int id, int offset)
{
    return static_cast<int>(static_cast<unsigned int>(id) + static_cast<unsigned int>(offset));
}

struct CGenerationSettings
{
    bool PreviewRemovePHP = false;
    bool ExternalStyleSheet = false;
    bool ExternalGlobalStyleSheet = false;
    bool ExternalJavaScript = false;
};

CGenerationSettings GetGenerationSettings()
{
    CGenerationSettings settings;
    if (CDocumentSettings::PreviewRemovePHP)
        settings.PreviewRemovePHP = CDocumentSettings::PreviewRemovePHP();
    if (CDocumentSettings::ExternalStyleSheet)
        settings.ExternalStyleSheet = CDocumentSettings::ExternalStyleSheet();
    if (CDocumentSettings::ExternalGlobalStyleSheet)
        settings.ExternalGlobalStyleSheet = CDocumentSettings::ExternalGlobalStyleSheet();
    if (CDocumentSettings::ExternalJavaScript)
        settings.ExternalJavaScript = CDocumentSettings::ExternalJavaScript();
    return settings;
}

// Whether a form element holds the object, at any depth.
bool SentByAForm(const CZelvanObjectList& objects, const CZelvanObject& object)
{
    int container = object.ContainerID;
    // A damaged chain ends.
    for (size_t depth = 0; container != -1 && depth <= objects.size(); ++depth)
    {
        const auto found = std::find_if(objects.begin(), objects.end(), [container](const CZelvanObject* other) {
            return other && other->ObjectID == container;
        });
        if (found == objects.end())
            return false;
        // Layers are forms only in the editor.
        if ((*found)->GetClassInfo() == wxCLASSINFO(CWebForm))
            return true;
        container = (*found)->ContainerID;
    }
    return false;
}

// A field a visitor fills that stands on no form sends nothing: a publish
// names it among its warnings. One with events of its own serves the page's
// scripts.
void NameUnsentFields(const CZelvanObjectList& objects)
{
    if (!CPublishProblemLog::Active())
        return;
    for (const CZelvanObject* object : objects)
    {
        if (!object || !CFormMembership::VisitorFills(*object) || !object->Events.IsEmpty()
            || SentByAForm(objects, *object))
            continue;
        const CPublishProblemLog::ObjectScope scope(object->Name);
        wxLogWarning(_("The field \"%s\" stands on no form: no form sends what a visitor enters in it. "
                       "Move it onto the form that is to send it."),
                     object->Name);
    }
}

// A link resolved as an object of item's page resolves it: a page that
// has no such object uses a temporary one bound to its item.
wxString ResolveLink(CZelvanDoc& doc, CZelvanPageItem* item, const wxString& link)
{
    CZelvanObject resolver;
    resolver.Document = &doc;
    resolver.PageItem = item;
    return resolver.GetURLFromSmartLink(link);
}

// The event actions whose scripts a page takes, and the generator flag
// each one sets.
struct CPageWriterEventScript
{
    int Action;
    bool CHtmlGenerator::*Flag;
};
const CPageWriterEventScript PageWriterEventScripts[] = {
    {0, &CHtmlGenerator::m_includeShowObject},  {1, &CHtmlGenerator::m_includeShowObject},
    {2, &CHtmlGenerator::m_includeMoveObject},  {3, &CHtmlGenerator::m_includeSetImage},
    {5, &CHtmlGenerator::m_includePlayAudio},   {6, &CHtmlGenerator::m_includePauseAudio},
    {7, &CHtmlGenerator::m_includeStopAudio},   {10, &CHtmlGenerator::m_includeSetStyle},
    {11, &CHtmlGenerator::m_includeEffects},    {12, &CHtmlGenerator::m_includeEffects},
    {13, &CHtmlGenerator::m_includeJQuery},
};

// What the page's objects ask of it, with the event actions the page's
// scripts depend on.
CZelvanPage::Needs GetPageNeeds(const CZelvanPage& page)
{
    unsigned actions = 0;
    for (const CPageWriterEventScript& script : PageWriterEventScripts)
        actions |= 1u << script.Action;
    return page.GetNeeds(actions);
}

// The page's needs as generator flags; a flag already set stays set.
void AddPageFlags(CHtmlGenerator& generator, const CZelvanPage::Needs& needs)
{
    generator.m_includeMenuScript |= needs.MenuScript;
    generator.m_includeGoMenuScript |= needs.GoMenuScript;
    generator.m_includePngFix |= needs.PngFix;
    generator.m_includePopupScript |= needs.PopupScript;
    generator.m_includeSwfObject |= needs.SwfObject;
    for (const CPageWriterEventScript& script : PageWriterEventScripts)
        generator.*script.Flag |= needs.HasEventAction(script.Action);
}

// The page's background, link colours, sound, layout, language and robots
// settings: what a master page also gives a page built inside it.
void CopyLayoutSettings(CHtmlGenerator& generator, const CZelvanPage& page)
{
    generator.m_backgroundMode = page.BackgroundMode;
    generator.m_pageBackgroundColor = page.BackgroundColor;
    generator.m_pageBackgroundImage = page.BackgroundImage;
    generator.m_backgroundRepeat = page.Repeat;
    generator.m_backgroundHorzAlign = page.HorizontalAlignment;
    generator.m_backgroundVertAlign = page.VerticalAlignment;
    generator.m_backgroundAttachment = page.BackgroundAttachment;
    generator.m_gradientColor = page.GradientColor;
    generator.m_gradientStyle = page.GradientStyle;
    generator.m_documentType = page.DocumentType;
    generator.m_linkColor = page.LinkColor;
    generator.m_visitedLinkColor = page.LinkColorVisited;
    generator.m_activeLinkColor = page.LinkColorActive;
    generator.m_hoverLinkColor = page.LinkColorHover;
    generator.m_underlineMode = page.UnderlineMode;
    generator.m_textColor = page.DefaultTextColor;
    generator.m_backgroundSound = page.BackgroundSound;
    generator.m_backgroundSoundLoop = page.BackgroundSoundLoop;
    generator.m_centerInBrowser = page.CenterInBrowserWindow;
    generator.m_centerVertically = page.CenterVertically;
    generator.m_fixedContainer = page.PageContainer;
    generator.m_characterSet = page.CharacterSet;
    generator.m_pageLanguage = page.PageLanguage;
    generator.m_noImageToolbar = page.DisableImageToolbar;
    generator.m_favoritesIcon = page.FavoritesIcon;
    generator.m_includeBOM = page.IncludeByteOrderMark;
    generator.m_robots = page.Robots;
    generator.m_revisitAfter = page.RevisitAfter;
    generator.m_expiresAfter = page.ExpiresAfter;
    generator.m_overflowX = page.OverflowX;
    generator.m_overflowY = page.OverflowY;
}

void CopyPageSettings(CHtmlGenerator& generator, CZelvanPage& page)
{
    CopyLayoutSettings(generator, page);
    generator.m_title = page.Title;
    const wxSize size = page.GetSizeInUse();
    generator.m_pageWidth = size.GetWidth();
    generator.m_pageHeight = size.GetHeight();
    generator.m_author = page.Author;
    generator.m_description = page.Description;
    generator.m_keywords = page.Keywords;
    generator.m_generator = page.Generator;
    generator.m_categories = page.Categories;
    generator.m_userDefinedMeta = page.UserDefined;
}

// Each custom-code section: the page's own block (unless left out), then
// its snippets.
void SetCodeSections(CHtmlGenerator& generator, const CZelvanPage& page, const CZelvanPage::Needs& needs,
                     bool ownBlocks = true)
{
    auto section = [&](const wxString& block, int placement) {
        return ownBlocks ? block + needs.SnippetsOf(placement) : needs.SnippetsOf(placement);
    };
    generator.m_htmlStartOfPage = section(page.HtmlStartOfPage, CZelvanPage::PlacementStartOfPage);
    generator.m_htmlHead = section(page.HtmlHead, CZelvanPage::PlacementHead);
    generator.m_htmlInsideBodyTag = section(page.HtmlInsideBody, CZelvanPage::PlacementInsideBody);
    generator.m_htmlAfterBodyTag = section(page.HtmlAfterBody, CZelvanPage::PlacementAfterBody);
    generator.m_htmlBeforeBodyEnd = section(page.HtmlBeforeBodyEnd, CZelvanPage::PlacementBeforeBodyEnd);
    generator.m_htmlEndOfPage = section(page.HtmlEndOfPage, CZelvanPage::PlacementEndOfPage);
}

void AppendCodeSections(CHtmlGenerator& generator, const CZelvanPage& master, const CZelvanPage::Needs& needs)
{
    CHtmlGenerator sections;
    SetCodeSections(sections, master, needs);
    generator.m_htmlStartOfPage += sections.m_htmlStartOfPage;
    generator.m_htmlHead += sections.m_htmlHead;
    generator.m_htmlInsideBodyTag += sections.m_htmlInsideBodyTag;
    generator.m_htmlAfterBodyTag += sections.m_htmlAfterBodyTag;
    generator.m_htmlBeforeBodyEnd += sections.m_htmlBeforeBodyEnd;
    generator.m_htmlEndOfPage += sections.m_htmlEndOfPage;
}

// Link styles named by the classes, and text styles named by the class and
// style names (by name, or by selector ignoring case, or with colonRule by
// the part of the name before its first ":"); all of them with a global
// style sheet. Each style once, in the document's order.
void SelectStyles(CHtmlGenerator& generator, CZelvanDoc& doc, const wxArrayString& classes,
                  const wxArrayString& names, bool global, bool colonRule)
{
    for (size_t i = 0; i < doc.HyperLinkStyles.GetCount(); ++i)
    {
        const CHyperLinkStyle& style = doc.HyperLinkStyles[i];
        if (global || classes.Index(style.Name, true) != wxNOT_FOUND)
            generator.m_linkStyles.Add(style);
    }
    for (size_t i = 0; i < doc.Styles.GetCount(); ++i)
    {
        const CStyle& style = doc.Styles[i];
        bool use = global;
        for (size_t n = 0; !use && n < names.GetCount(); ++n)
        {
            const wxString& name = names[n];
            use = name == style.Name
                || (!style.Selector.empty() && name.IsSameAs(style.Selector, false))
                || (colonRule && style.Name.Contains(":") && name == style.Name.BeforeFirst(':'));
        }
        if (use)
            generator.m_styles.Add(style);
    }
}

// Copies the page's events into the generator's list (appending).
void AddPageEvents(CHtmlGenerator& generator, const CZelvanPage& page)
{
    for (size_t i = 0; i < page.Events.GetCount(); ++i)
        generator.m_pageEvents.Add(page.Events[i]);
}

wxString GetDocumentFileTitle(CZelvanDoc& doc)
{
    const wxString file = doc.GetFilename();
    return file.empty() ? doc.GetTitle() : wxFileName(file).GetFullName();
}

void MakeFolder(const wxString& folder)
{
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

// The folder of a page: a folder the writing batch holds already takes the
// page's files whatever stands at its path, so it is not looked for again.
void MakePageFolder(const wxString& folder)
{
    if (!CAtomicFileWriter::SyncBatch::HoldsFolder(folder))
        MakeFolder(folder);
}

// The folder path of item below root; false (and the folder is named in an
// error) when a name in it could leave root.
bool GetOutputFolder(CZelvanDoc& doc, CZelvanPageItem* item, const wxString& root, wxString& folder)
{
    const wxString relative = doc.GetPageItemFolder(item, nullptr);
    wxString path = root;
    if (!path.empty() && !wxFileName::IsPathSeparator(path.Last()))
        path += wxFileName::GetPathSeparator();
    if (!relative.empty())
    {
        path = SafeJoinRelativePath(root, relative.BeforeLast('/'));
        if (path.empty())
        {
            wxLogError(_("The folder \"%s\" cannot be written into the site."), relative);
            return false;
        }
        path += "/";
    }
    folder = path;
    return true;
}

// Binds master objects to the page while it is written and puts everything
// back afterwards, also when writing fails. While the page is written its
// object list holds the master page's objects beside its own, so that every
// rule over a page's objects (which forms post which names, which form a
// CAPTCHA guards, which forms the processor mails) sees all the page shows.
class CMasterFrameRestore
{
public:
    ~CMasterFrameRestore()
    {
        if (m_shown)
            m_shown->Objects.swap(m_ownObjects);
        for (const Moved& moved : m_moved)
            moved.Object->Rect = moved.Rect;
        for (const Bound& bound : m_bound)
        {
            bound.Object->PageItem = bound.PageItem;
            bound.Object->Name = bound.Name;
            bound.Object->ObjectID = ShiftedId(bound.Object->ObjectID, -MasterIdOffset);
            if (bound.Object->ContainerID != -1)
                bound.Object->ContainerID = ShiftedId(bound.Object->ContainerID, -MasterIdOffset);
            if (bound.Object->IsKindOf(wxCLASSINFO(CWebForm)))
            {
                wxArrayInt& ids = static_cast<CWebForm*>(bound.Object)->MemberIds;
                for (size_t i = 0; i < ids.GetCount(); ++i)
                    ids[i] = ShiftedId(ids[i], -MasterIdOffset);
            }
        }
        for (const Posted& posted : m_posted)
            posted.Field->inputName = posted.InputName;
        for (CZelvanObject* object : m_temporary)
            delete object;
    }

    void SaveRect(CZelvanObject* object) { m_moved.push_back({object, object->Rect}); }

    // takenNames: the names the page's elements have so far, in lower
    // case (ids that differ in case alone still clash); a master object
    // whose name is taken gets a free one for the generation. A field keeps
    // posting under the name it was given: whoever receives the form reads
    // that name.
    void Bind(CZelvanObject* object, CZelvanPageItem* item, std::set<wxString>& takenNames)
    {
        m_bound.push_back({object, object->PageItem, object->Name});
        if (!takenNames.insert(object->Name.Lower()).second)
        {
            KeepPostedName(object);
            wxString name;
            for (int n = 1; name.empty() || takenNames.count(name.Lower()); ++n)
                name = wxString::Format("%s_%d", object->Name, n);
            object->Name = name;
            takenNames.insert(name.Lower());
        }
        SaveRect(object);
        object->PageItem = item;
        object->ObjectID = ShiftedId(object->ObjectID, MasterIdOffset);
        if (object->ContainerID != -1)
            object->ContainerID = ShiftedId(object->ContainerID, MasterIdOffset);
        if (object->IsKindOf(wxCLASSINFO(CWebForm)))
        {
            wxArrayInt& ids = static_cast<CWebForm*>(object)->MemberIds;
            for (size_t i = 0; i < ids.GetCount(); ++i)
                ids[i] = ShiftedId(ids[i], MasterIdOffset);
        }
    }

    // The page's object list becomes the objects written (the temporary
    // ones left out) until the end.
    void ShowWith(CZelvanPage& page, const CZelvanObjectList& objects)
    {
        CZelvanObjectList shown;
        shown.reserve(objects.size());
        for (CZelvanObject* object : objects)
            if (std::find(m_temporary.begin(), m_temporary.end(), object) == m_temporary.end())
                shown.push_back(object);
        m_ownObjects.swap(page.Objects);
        page.Objects.swap(shown);
        m_shown = &page;
    }

    // The name the object has on its own page.
    wxString OwnName(const CZelvanObject& object) const
    {
        for (const Bound& bound : m_bound)
            if (bound.Object == &object)
                return bound.Name;
        return object.Name;
    }

    template <class Kind>
    Kind* MakeTemporary(const wxRect& rect)
    {
        Kind* object = new Kind(rect);
        m_temporary.push_back(object);
        return object;
    }

private:
    // A field that posts under its object name goes on posting under it
    // when the object is renamed.
    void KeepPostedName(CZelvanObject* object)
    {
        if (!CWebForm::PostsUnderObjectName(*object))
            return;
        auto* field = dynamic_cast<CWebFormField*>(object);
        m_posted.push_back({field, field->inputName});
        field->inputName = object->Name;
    }

    struct Moved
    {
        CZelvanObject* Object;
        wxRect Rect;
    };
    struct Bound
    {
        CZelvanObject* Object;
        CZelvanPageItem* PageItem;
        wxString Name;
    };
    struct Posted
    {
        CWebFormField* Field;
        wxString InputName;
    };
    std::vector<Moved> m_moved;
    std::vector<Bound> m_bound;
    std::vector<Posted> m_posted;
    std::vector<CZelvanObject*> m_temporary;
    CZelvanPage* m_shown = nullptr;
    CZelvanObjectList m_ownObjects;
};

// Forms whose posts the page cannot tell apart would mail or pass one
// form's data as another's: such a page is refused (false).
bool FormsToldApart(const CZelvanPage& page, const wxString& fileName)
{
    const CWebForm* first = nullptr;
    const CWebForm* second = nullptr;
    if (CWebForm::FindPostedNameClash(page, first, second))
    {
        wxLogError(_("The forms \"%s\" and \"%s\" on the page \"%s\" cannot be told apart: each form "
                     "needs an object name of its own. The page was not published."),
                   first->Name, second->Name, wxFileName(fileName).GetFullName());
        return false;
    }
    // A master page object's fields post under the names they were given:
    // two of one form must not post the same name where its data goes.
    for (CZelvanObject* object : page.Objects)
    {
        auto* embedded = wxDynamicCast(object, CWebEmbeddedPage);
        CWebEmbeddedPage::PostedFieldClash clash;
        if (!embedded || !embedded->FindPostedFieldClash(clash))
            continue;
        wxLogError(_("The fields \"%s\" and \"%s\" of the form \"%s\" on the master page \"%s\" both post the "
                     "name \"%s\" where the form sends its data, which cannot tell them apart: each field needs a "
                     "name of its own. The page \"%s\" was not published."),
                   clash.First->Name, clash.Second->Name, clash.Form->Name, clash.Master->Name, clash.Name,
                   wxFileName(fileName).GetFullName());
        return false;
    }
    return true;
}

// Whether the objects of a page built inside its master page, the master's
// bound to it, can be told apart as the page is written; when not, the page
// is refused (false) with a message.
bool MergedPageToldApart(const CZelvanPage& page, const CMasterFrameRestore& restore, const wxString& fileName,
                         const wxString& masterName)
{
    // Forms name their members by id: an id that the page's objects and
    // the master's raised ones share (a damaged file) leaves them unclear.
    std::map<int, const CZelvanObject*> ids;
    for (const CZelvanObject* object : page.Objects)
    {
        const auto placed = ids.emplace(object->ObjectID, object);
        if (placed.second)
            continue;
        wxLogError(_("The objects \"%s\" and \"%s\" on the page \"%s\" built inside its master page \"%s\" "
                     "cannot be told apart. The page was not published."),
                   restore.OwnName(*placed.first->second), restore.OwnName(*object),
                   wxFileName(fileName).GetFullName(), masterName);
        return false;
    }
    // Each page's objects are placed on their own page; a CAPTCHA that
    // stands on none of its own page's forms but on a form of the other
    // would guard a form it is not published in.
    for (const CZelvanObject* object : page.Objects)
    {
        const auto* captcha = wxDynamicCast(object, CWebRecaptcha);
        const CWebForm* form = captcha ? captcha->HoldingForm() : nullptr;
        if (form && captcha->ContainerID != form->ObjectID)
        {
            wxLogError(_("The CAPTCHA \"%s\" lies on the form \"%s\" where the page \"%s\" and its master page "
                         "\"%s\" meet, not on a form of its own page: it would guard a form it is not published in. "
                         "The page was not published."),
                       restore.OwnName(*captcha), restore.OwnName(*form), wxFileName(fileName).GetFullName(),
                       masterName);
            return false;
        }
    }
    if (!FormsToldApart(page, fileName))
        return false;
    return true;
}

// The opening tag of the box that wraps a placeholder's content.
wxString GetPlaceHolderBox(CWebContentPlaceHolder& holder, const wxString& imagePath)
{
    wxString html = "<div id=\"" + ToSafeAttribute(holder.Name) + "\" style=\"position:absolute;";
    if (holder.Overflow == CWebContentPlaceHolder::OverflowScroll)
        html += "overflow:auto;";
    else if (holder.Overflow == CWebContentPlaceHolder::OverflowHidden)
        html += "overflow:hidden;";
    html += "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
    if (!holder.IsVisible())
        html += "visibility:hidden;";
    if (holder.BorderWidth > 0)
        html += wxString::Format("border-style:%s;border-width:%dpx;border-color:%s;",
                                 CBorder::GetStyleName(holder.BorderStyle + 1), holder.BorderWidth,
                                 RGB2String(holder.BorderColor));
    if (holder.BackgroundMode != 2)
        html += "background-color:" + RGB2String(holder.BackgroundColor) + ";";
    if (!holder.BackgroundImage.empty())
    {
        static const char* const repeats[] = {"repeat", "repeat-x", "repeat-y", "no-repeat"};
        static const char* const horizontal[] = {"left ", "center ", "right "};
        static const char* const vertical[] = {"top", "center", "bottom"};
        const unsigned repeat = static_cast<unsigned>(holder.Repeat) < 4 ? holder.Repeat : 0;
        const unsigned across = static_cast<unsigned>(holder.HorizontalAlignment) < 3 ? holder.HorizontalAlignment : 0;
        const unsigned down = static_cast<unsigned>(holder.VerticalAlignment) < 3 ? holder.VerticalAlignment : 0;
        html += "background-image:url(" + imagePath + ");";
        html += wxString("background-repeat:") + repeats[repeat] + ";background-position:"
            + horizontal[across] + vertical[down] + ";";
    }
    html += "z-index:$Z_INDEX$\">";
    return html;
}
} // namespace

CHtmlGenerator* CDocumentPageWriter::CreateGenerator()
{
    return new CHtmlGenerator();
}

wxString CDocumentPageWriter::GetPageHtmlWithoutOwnBlocks(CZelvanDoc& doc, CZelvanPage& page, CZelvanView* view)
{
    std::unique_ptr<CHtmlGenerator> generator(doc.CreateHtmlGenerator());
    CHtmlGenerator::ResetZIndex();
    const CFormMembership::Scope placement(page);
    doc.FillPageGenerator(page.PageItem, *generator, false);
    generator->m_pView = view;
    wxString noFolder;
    wxString html = generator->GetHTML(page.PageItem, page.Objects, noFolder);
    if (page.DocumentType == 2)
        html = generator->ConvertToXML(html);
    return html;
}

bool CDocumentPageWriter::GeneratePage(CZelvanDoc& doc, CZelvanView* view, CZelvanPageItem* item, bool recurse, int mode,
                              wxString& outputFolder, bool preview, CZelvanPageItem* masterFilter)
{
    if (!item)
        return true;
    bool written = true;
    if (!masterFilter || doc.HasMasterPage(masterFilter, item))
    {
        CZelvanPage& page = item->Page;
        const bool publish = item->IsFolder || !page.DontPublish;
        // Problems on the way are the page's, named as it is published.
        const wxString extension = page.FileExtension.empty() ? wxString("html")
            : page.FileExtension.StartsWith(".")              ? wxString()
                                                              : page.FileExtension;
        const wxString ownName =
            item->IsFolder || item->IsFile || extension.empty() ? item->Name : item->Name + "." + extension;
        CPublishProblemLog::PageScope pageScope(doc.GetPageItemFolder(item, nullptr) + ownName);
        wxString folder;
        // A name refused on the way fails the run, so that no site goes out
        // without what it names.
        if (publish && !GetOutputFolder(doc, item, outputFolder, folder))
            written = false;
        else if (publish && item->IsFolder)
            MakeFolder(folder);
        else if (publish && item->IsFile)
        {
            const wxString target = SafeJoinPath(folder.BeforeLast('/'), item->Name);
            if (target.empty())
            {
                wxLogError(_("The file \"%s\" cannot be written into the site."), item->Name);
                written = false;
            }
            else
            {
                MakeFolder(folder);
                if (!CAtomicFileWriter::CopyFile(item->FilePath, target))
                {
                    if (!wxFileExists(item->FilePath))
                        wxLogError(_("The file \"%s\" does not exist."), item->FilePath);
                    else
                        wxLogError(_("The file \"%s\" could not be copied into the site."), item->FilePath);
                    written = false;
                }
            }
        }
        else if (publish)
        {
            if (page.FileExtension.empty())
                page.FileExtension = "html";
            else if (page.FileExtension.StartsWith("."))
                page.FileExtension.clear();

            // Only a program with windows shows the note; a run without
            // them (a console start) has no window to put it on.
            wxApp* windowed = wxDynamicCast(wxApp::GetInstance(), wxApp);
            if (windowed && windowed->GetTopWindow())
                CGeneratingNote::Show(wxString::Format(_("Generating '%s.%s'..."), item->Name, page.FileExtension),
                                      windowed->GetTopWindow());

            std::unique_ptr<CHtmlGenerator> generator(doc.CreateHtmlGenerator());
            MakePageFolder(folder);

            const CGenerationSettings settings = GetGenerationSettings();
            wxString extension = page.FileExtension;
            if (preview && settings.PreviewRemovePHP && extension == "php")
            {
                extension = "html";
                generator->m_removePHP = true;
            }
            const wxString name = extension.empty() ? item->Name : item->Name + "." + extension;
            const wxString fileName = SafeJoinPath(folder.BeforeLast('/'), name);
            if (fileName.empty())
            {
                wxLogError(_("The page \"%s\" cannot be written into the site."), name);
                written = false;
            }
            else
            {
                CHtmlGenerator::ResetZIndex();
                if (mode == 2)
                {
                    generator->m_copyBackgroundImage = page.PublishHtmlPending;
                    page.PublishHtmlPending = false;
                    page.PublishSoundPending = false;
                }
                else
                    generator->m_copyBackgroundImage = true;

                // The page is written from the membership rule; nothing of the
                // site changes until the page is written.
                const CFormMembership::Scope placement(page);
                const CPageWriteScope writing;
                doc.FillPageGenerator(item, *generator, true);
                generator->m_pView = view;
                // A page built inside its master page runs the form rules
                // over the master's objects too, once they are bound to it.
                if (!doc.ProcessMasterFrame(item, *generator, fileName, mode))
                {
                    if (FormsToldApart(page, fileName))
                    {
                        NameUnsentFields(page.Objects);
                        generator->SaveHTML(item, page.Objects, fileName, mode);
                    }
                    else
                        written = false;
                }
                if (generator->m_writeFailed)
                    written = false;
            }
        }
    }
    if (recurse)
    {
        for (CZelvanPageItem* child : item->Items)
            if (!doc.GeneratePage(view, child, true, mode, outputFolder, false, nullptr))
                written = false;
    }
    return written;
}

void CDocumentPageWriter::FillPageGenerator(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator& generator, bool ownBlocks)
{
    if (!item)
        return;
    CZelvanPage& page = item->Page;
    const CGenerationSettings settings = GetGenerationSettings();
    CopyPageSettings(generator, page);
    // The style classes first: a text's come from its HTML, written here, and
    // a text written from a record by its form leaves the form's links for
    // the later texts of that form, which the page's scripts ask about next.
    wxArrayString classes;
    page.GetStyleClasses(classes);
    const CZelvanPage::Needs needs = GetPageNeeds(page);
    AddPageFlags(generator, needs);
    SetCodeSections(generator, page, needs, ownBlocks);
    generator.m_documentTitle = GetDocumentFileTitle(doc);
    generator.m_jQueryTheme = page.GetTheme();
    if (page.EnableRedirect)
    {
        generator.m_redirectUrl = ResolveLink(doc, item, page.URL);
        generator.m_redirectDelay = page.Delay;
    }
    AddPageEvents(generator, page);
    doc.UseFormProcessorCheck(&page, generator);
    generator.m_externalStyleSheet = settings.ExternalStyleSheet;
    generator.m_externalGlobalStyleSheet = settings.ExternalGlobalStyleSheet;
    generator.m_externalJavaScript = settings.ExternalJavaScript;
    page.IncludeResource(generator.m_resources);

    wxArrayString names = classes;
    page.GetStyles(names);
    SelectStyles(generator, doc, classes, names, settings.ExternalGlobalStyleSheet, true);
}

bool CDocumentPageWriter::UseFormProcessorCheck(CZelvanDoc&, CZelvanPage* page, CHtmlGenerator& generator)
{
    if (!page)
        return false;
    // Decided afresh over the page's objects as they are now.
    generator.m_useFormProcessor = false;
    generator.m_processorForms.clear();
    generator.m_processorPostNames.Clear();
    std::vector<CWebForm*> forms;
    for (CZelvanObject* object : page->Objects)
        if (object && object->IsKindOf(wxCLASSINFO(CWebForm)))
            forms.push_back(static_cast<CWebForm*>(object));
    const bool captcha = std::any_of(page->Objects.begin(), page->Objects.end(), [](const CZelvanObject* object) {
        return object && object->IsKindOf(wxCLASSINFO(CWebRecaptcha));
    });
    // Where forms name themselves in their posts, each processor block
    // takes only its own form's.
    const bool named = captcha || std::any_of(forms.begin(), forms.end(), [](const CWebForm* form) {
        return !form->PostedFormName().empty();
    });
    bool found = false;
    for (CWebForm* form : forms)
    {
        // One form with web storage is enough for the page's functions.
        if (form->WebStorage)
            generator.m_includeWebStorage = true;
        if (!form->EnableFormProcessor)
            continue;
        generator.m_processorForms.push_back(form);
        if (named)
        {
            const wxString posted = form->PostedFormName();
            if (generator.m_processorPostNames.Index(posted, true) == wxNOT_FOUND)
                generator.m_processorPostNames.Add(posted);
        }
        if (found)
            continue;
        // The first form's settings stand for the page's processor; with
        // several, each form's block takes its own (CFormProcessorWriter).
        found = true;
        const CFormProcessorWriter::Settings settings = CFormProcessorWriter::SettingsOf(*form);
        generator.m_useFormProcessor = true;
        CFormProcessorWriter::CopyFormSettings(settings, generator);
    }
    return found;
}

bool CDocumentPageWriter::ProcessMasterFrame(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator& generator,
                                    const wxString& fileName, int mode)
{
    if (!item)
        return false;
    CZelvanPage& page = item->Page;
    const int prefix = page.MasterFrame.Find("smartlink://page");
    if (!page.EnableMasterFrame || prefix == wxNOT_FOUND)
        return false;
    long masterId = 0;
    if (!page.MasterFrame.Mid(static_cast<size_t>(prefix) + 16, 5).ToLong(&masterId))
        return false;
    CZelvanPageItem* masterItem = doc.FindPageID(static_cast<int>(masterId));
    if (!masterItem || masterItem == item)
        return false;
    CZelvanPage& master = masterItem->Page;
    CWebContentPlaceHolder* holder = nullptr;
    for (CZelvanObject* object : master.Objects)
    {
        if (object && object->IsKindOf(wxCLASSINFO(CWebContentPlaceHolder)))
        {
            holder = static_cast<CWebContentPlaceHolder*>(object);
            break;
        }
    }
    if (!holder)
    {
        // The page goes out alone; the user is told why its master is missing.
        wxLogWarning(_("Its master page \"%s\" has no Content Place Holder, so the page is published without it."),
                     masterItem->Name);
        return false;
    }

    // Extent of the page's own content.
    int maxRight = 0;
    int maxBottom = 0;
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        maxRight = std::max(maxRight, object->Rect.x + object->Rect.width - 1);
        maxBottom = std::max(maxBottom, object->Rect.y + object->Rect.height - 1);
    }

    const wxRect holderRect = holder->Rect;
    const bool wrapped = holder->Overflow == CWebContentPlaceHolder::OverflowHidden
        || holder->Overflow == CWebContentPlaceHolder::OverflowScroll || holder->BorderWidth > 0
        || holder->BackgroundMode != 2 || !holder->BackgroundImage.empty();
    wxPoint offset = wrapped ? wxPoint(0, 0) : holderRect.GetTopLeft();
    const int border = 2 * holder->BorderWidth;
    const int inner = holderRect.width - border;
    int growX = 0;
    if (inner < maxRight)
        growX = maxRight - inner;
    else if (holder->HorizontalAlign == 2)
        offset.x += inner - maxRight;
    else if (holder->HorizontalAlign == 1)
        offset.x += inner / 2 - maxRight / 2;
    const int growY = holderRect.height - border < maxBottom ? maxBottom + border - holderRect.height : 0;
    const bool expand = holder->Overflow == CWebContentPlaceHolder::OverflowExpand;

    // The master page's objects are placed by the rule on the master page,
    // before they are moved and bound to the page.
    const CFormMembership::Scope masterPlacement(master);
    CMasterFrameRestore restore;
    CZelvanObjectList objects;
    // No element id twice: the content page's names come first.
    std::set<wxString> takenNames;
    for (CZelvanObject* own : page.Objects)
        if (own)
            takenNames.insert(own->Name.Lower());
    for (CZelvanObject* object : master.Objects)
    {
        if (!object)
            continue;
        restore.Bind(object, item, takenNames);
        if (object != holder)
        {
            wxRect& rect = object->Rect;
            if (expand)
            {
                const bool below = rect.y >= holderRect.y + holderRect.height - 1;
                const bool overlapsX = rect.x < holderRect.x + holderRect.width && rect.x + rect.width > holderRect.x;
                if (below && overlapsX)
                    rect.y += growY;
                if (rect.x >= holderRect.x + holderRect.width - 1 && rect.y >= holderRect.y)
                    rect.x += growX;
            }
            objects.push_back(object);
            continue;
        }

        wxString imagePath;
        wxString subFolder;
        if (wrapped)
        {
            wxString pageFolder = wxFileName(fileName).GetPath();
            if (!holder->BackgroundImage.empty())
            {
                if (IsURL(holder->BackgroundImage))
                    imagePath = EscapeCssUrl(holder->BackgroundImage);
                else
                {
                    subFolder = CZelvanObject::PrepareImagesFolder(pageFolder, holder->BackgroundImage);
                    imagePath = (subFolder.empty() ? wxString() : subFolder + "/")
                        + URLEncode(wxFileName(holder->BackgroundImage).GetFullName());
                }
            }
            wxRect box = holderRect;
            if (expand)
            {
                box.width += growX;
                box.height += growY;
            }
            box.width -= border;
            box.height -= border;
            CWebHtml* open = restore.MakeTemporary<CWebHtml>(box);
            open->Type = CZelvanPage::PlacementAtObject;
            open->HTML = GetPlaceHolderBox(*holder, imagePath);
            objects.push_back(open);
        }
        for (CZelvanObject* own : page.Objects)
        {
            if (!own)
                continue;
            restore.SaveRect(own);
            own->Rect.Offset(offset);
            objects.push_back(own);
        }
        if (wrapped)
        {
            CWebHtml* close = restore.MakeTemporary<CWebHtml>(wxRect(0, 0, 1, 1));
            close->Type = CZelvanPage::PlacementAtObject;
            close->HTML = "</div>";
            objects.push_back(close);
            if (!holder->BackgroundImage.empty() && !IsURL(holder->BackgroundImage))
            {
                CWebFilePublisher* publisher = restore.MakeTemporary<CWebFilePublisher>(wxRect(0, 0, 1, 1));
                CFileItem file;
                file.Name = wxFileName(holder->BackgroundImage).GetFullName();
                file.FileName = holder->BackgroundImage;
                if (subFolder.empty())
                    publisher->Files.Add(file);
                else
                {
                    CFileItem folder;
                    folder.IsFolder = true;
                    folder.Name = subFolder;
                    folder.Items.Add(file);
                    publisher->Files.Add(folder);
                }
                objects.push_back(publisher);
            }
        }
    }

    const CZelvanPage::Needs masterNeeds = GetPageNeeds(master);
    AddPageFlags(generator, masterNeeds);
    generator.m_pageWidth = master.PageSize.GetWidth();
    generator.m_pageHeight = master.PageSize.GetHeight();
    if (generator.m_jQueryTheme.empty())
        generator.m_jQueryTheme = master.GetTheme();

    const CGenerationSettings settings = GetGenerationSettings();
    generator.m_linkStyles.Clear();
    generator.m_styles.Clear();
    wxArrayString names;
    page.GetStyleClasses(names);
    master.GetStyleClasses(names);
    wxArrayString classes = names;
    page.GetStyles(names);
    master.GetStyles(names);
    SelectStyles(generator, doc, classes, names, settings.ExternalGlobalStyleSheet, false);
    page.IncludeResource(generator.m_resources);
    master.IncludeResource(generator.m_resources);

    CopyLayoutSettings(generator, master);
    AppendCodeSections(generator, master, masterNeeds);
    AddPageEvents(generator, master);

    // From here on the form rules see the master's objects as the page's.
    restore.ShowWith(page, objects);
    if (!MergedPageToldApart(page, restore, fileName, masterItem->Name))
    {
        generator.m_writeFailed = true;
        return true;
    }
    doc.UseFormProcessorCheck(&page, generator);
    NameUnsentFields(objects);
    generator.SaveHTML(item, objects, fileName, mode);
    return true;
}

namespace
{
// Every document writes its pages through this writer.
CDocumentPageWriter DocumentPageWriter;
const bool DocumentPageWriterInstalled = []
{
    CPageWriter::Install(&DocumentPageWriter);
    return true;
}();
} // namespace
