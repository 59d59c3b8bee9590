// The inspector rows of every registered kind and of the page, as built: the
// file rows for pictures offer the picture types first, and every row has
// a name in the shipped German catalogue.

#include "support/GermanCatalogueScope.h"
#include "support/TestSupport.h"

#include "DocTestSupport.h"
#include "document/FilePropertyEx.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "objects/text/WebJavaScript.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/translation.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// One row as built: its kind ("Page" for the page), its name and label, and
// for a file row the filter its chooser offers ("" for the toolkit's "All
// files").
struct BuiltRow
{
    wxString kind;
    wxString name;
    wxString label;
    bool file;
    wxString wildcard;
};

// Every kind's objects, one per tool, on a page of their own, and the page;
// their rows are built into one inspector page after another.
class KindRows
{
public:
    KindRows()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
    {
        wxPropertyGrid::RegisterAdditionalEditors();
        m_manager = new wxPropertyGridManager(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900),
                                              wxPG_SPLITTER_AUTO_CENTER | wxPG_DESCRIPTION);
        m_manager->AddPage("Properties", wxNullBitmap);
        m_manager->SelectPage(0);
        wxString name = "index";
        m_item = m_doc.FindPageID(m_doc.AddPage(name, -1));
        for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
        {
            std::vector<CZelvanObject*> made;
            for (const CObjectKind::Tool& tool : kind->Tools)
                made.push_back(CObjectKindRegistry::Get().CreateObjectForTool(tool.ToolID, wxRect(10, 10, 200, 100)));
            if (kind->Tools.empty())
                made.push_back(CObjectKindRegistry::Get().CreateObject(kind->ClassName));
            for (CZelvanObject* object : made)
                if (object)
                {
                    m_doc.Add(m_item, object);
                    m_objects.push_back(object);
                }
        }
        // A script's picture parameter is a picture row of its own.
        auto* script = new CWebJavaScript(wxRect(10, 10, 200, 100));
        CJavaScriptProperty picture;
        picture.Name = "Picture";
        picture.Type = "image";
        script->Properties.Add(picture);
        m_doc.Add(m_item, script);
        m_objects.push_back(script);
    }
    ~KindRows() { m_frame->Destroy(); }

    // Every row of every object and of the page, hidden ones included, in
    // the order built.
    std::vector<BuiltRow> Rows()
    {
        std::vector<BuiltRow> rows;
        for (CZelvanObject* object : m_objects)
        {
            Clear();
            object->PopulatePropertyGrid(Page());
            Collect(object->GetClassInfo()->GetClassName(), rows);
        }
        Clear();
        m_item->Page.PopulatePropertyGrid(Page());
        Collect("Page", rows);
        return rows;
    }

private:
    wxPropertyGridPage* Page() { return m_manager->GetPage(0); }
    void Clear() { Page()->Clear(); }
    void Collect(const wxString& kind, std::vector<BuiltRow>& rows)
    {
        for (wxPropertyGridIterator it = Page()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        {
            const wxVariant wildcard = (*it)->GetAttribute(wxPG_FILE_WILDCARD);
            rows.push_back({kind, (*it)->GetName(), (*it)->GetLabel(), wxDynamicCast(*it, wxFileProperty) != nullptr,
                            wildcard.IsNull() ? wxString() : wildcard.GetString()});
        }
    }

    wxFrame* m_frame;
    wxPropertyGridManager* m_manager;
    CZelvanDoc m_doc;
    CZelvanPageItem* m_item = nullptr;
    std::vector<CZelvanObject*> m_objects;
};
} // namespace

// Every file row of every kind: a picture row's chooser offers the picture
// types first and every file last; the rows for media and other files keep
// the toolkit's "All files".
TEST(InspectorRows, PictureRowsOfferThePictureTypesFirst)
{
    REQUIRE_DISPLAY();
    const wxString pictures = "Web Images (*.gif;*.jpg;*.jpeg;*.png)|*.gif;*.jpg;*.jpeg;*.png|GIF Images (*.gif)|*.gif|"
                              "JPG/JPEG Images (*.jpg;*jpeg)|*.jpg;*jpeg|PNG Images (*.png)|*.png|All Files (*.*)|*.*";
    EXPECT_EQ(wxFilePropertyEx::PictureWildcard(), pictures);

    // kind -> the names of its picture rows.
    const std::map<wxString, std::set<wxString>> pictureRows = {
        {"Page", {"BackgroundImage"}},
        {"CWebImage", {"Filename"}},
        {"CWebImageMap", {"Filename"}},
        {"CWebRollOver", {"InitialImage", "MouseOverImage"}},
        {"CWebRssFeed", {"LogoImage", "Image"}},
        {"CWebAudioVideo", {"Poster", "Image"}},
        {"CWebPayPal", {"CustomImage"}},
        {"CWebNavigationBar", {"ImageFileName", "ImageHoverFileName"}},
        {"CWebJavaScript", {"ScriptOption0"}},
    };
    // Rows for other files, with the filter they offer ("" for the
    // toolkit's "All files").
    const std::map<std::pair<wxString, wxString>, wxString> otherFileRows = {
        {{"Page", "FavoritesIcon"}, "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*"},
        {{"CWebAudioVideo", "Filename"}, ""},
        {{"CWebAudioVideo", "AlternativeFormat1"}, ""},
        {{"CWebAudioVideo", "AlternativeFormat2"}, ""},
        {{"CWebFlash", "Filename"}, ""},
    };

    KindRows kinds;
    std::map<wxString, std::set<wxString>> foundPictures;
    size_t fileRows = 0;
    for (const BuiltRow& built : kinds.Rows())
    {
        if (!built.file)
            continue;
        ++fileRows;
        SCOPED_TRACE((built.kind + " " + built.name).ToStdString());
        const wxString& wildcard = built.wildcard;
        const auto other = otherFileRows.find({built.kind, built.name});
        if (other != otherFileRows.end())
        {
            EXPECT_EQ(wildcard, other->second);
            continue;
        }
        // Every other file row is a picture row: backgrounds, fills and the
        // kinds' own pictures.
        EXPECT_EQ(wildcard, pictures);
        foundPictures[built.kind].insert(built.name);
    }
    // The kinds' own picture rows are all there.
    for (const auto& [kind, names] : pictureRows)
        for (const wxString& name : names)
            EXPECT_EQ(foundPictures[kind].count(name), 1u) << kind << " " << name;
    // The shared background row of the kinds that have one.
    for (const char* kind : {"CWebLayer", "CWebForm", "CWebTable", "CWebPhotoAlbum", "CWebContentPlaceHolder"})
        EXPECT_EQ(foundPictures[kind].count("BackgroundImage"), 1u) << kind;
    EXPECT_GT(fileRows, 20u);
}

// Every row of every kind and of the page has a German name in the shipped
// catalogue: built under the catalogue, a row whose label stayed English is
// either one the catalogue gives the same in German or one of the fixed
// texts below, which the inspector shows as they are.
TEST(InspectorRows, EveryRowHasAGermanName)
{
    REQUIRE_DISPLAY();
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";
    // Shown as they are in every language: the id row, the style sheet's
    // own property names, and a script's parameters, named by the script.
    const std::set<wxString> fixed = {"(ID)", "Overflow-x", "Overflow-y", "Picture"};

    std::vector<BuiltRow> english;
    {
        KindRows kinds;
        english = kinds.Rows();
    }
    GermanCatalogueScope german;
    ASSERT_TRUE(german.Loaded());
    std::vector<BuiltRow> translated;
    {
        KindRows kinds;
        translated = kinds.Rows();
    }
    ASSERT_EQ(translated.size(), english.size());
    // The German names of one kind's rows stay apart, as the English ones
    // are: rows are found by name.
    std::map<wxString, std::set<wxString>> englishNames;
    std::map<wxString, std::set<wxString>> germanNames;
    for (size_t i = 0; i < english.size(); ++i)
    {
        englishNames[english[i].kind].insert(english[i].name);
        germanNames[translated[i].kind].insert(translated[i].name);
    }
    for (const auto& [kind, names] : englishNames)
        EXPECT_EQ(germanNames[kind].size(), names.size()) << kind;
    std::set<wxString> missing;
    for (size_t i = 0; i < english.size(); ++i)
    {
        const wxString& label = english[i].label;
        ASSERT_EQ(translated[i].kind, english[i].kind);
        if (translated[i].label != label || fixed.count(label))
            continue;
        if (!wxTranslations::Get()->GetTranslatedString(label))
            missing.insert(english[i].kind + ": " + label);
    }
    wxArrayString list;
    for (const wxString& row : missing)
        list.Add(row);
    EXPECT_TRUE(list.empty()) << list.size() << " rows without a German name:\n" << wxJoin(list, '\n');
}
