#pragma once

// The sites the project and template fuzz targets start from, built through
// the document as the user would and saved as the program saves them, and
// the checks both targets make of a site they read.

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "document/GuideLine.h"
#include "foundation/EventEx.h"
#include "foundation/HyperLinkStyle.h"
#include "foundation/Style.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebText.h"
#include "objects/feeds/WebRssFeed.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/feeds/WebNewsViewer.h"
#include "objects/feeds/WebFilePublisher.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"

#include "ArchiveMutator.h"
#include "FuzzSupport.h"

#include <wx/event.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace fuzz
{
inline std::vector<uint8_t> StreamBytes(const wxMemoryOutputStream& out)
{
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The project record of the document, as saving it writes it.
inline std::vector<uint8_t> ProjectBytes(CZelvanDoc& doc)
{
    wxMemoryOutputStream out;
    doc.SaveObject(out);
    return StreamBytes(out);
}

// A small picture file in the scratch home, as a page background.
inline wxString WritePicture(const wxString& name, const wxColour& colour)
{
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), colour.Red(), colour.Green(), colour.Blue());
    const wxString path = wxString(HomeFolder().string()) + "/" + name;
    Require(image.SaveFile(path, wxBITMAP_TYPE_PNG), "the seed picture cannot be written");
    return path;
}

inline void AddEvent(CArrayOfEvents& events, const wxString& name, int action)
{
    CEventEx event;
    event.Event = name;
    event.Action = action;
    event.Target = "Shape1";
    event.Value = "Heading 1";
    event.Script = "alert('</script>');";
    event.AnimateLeft = "10";
    events.Add(event);
}

// One object of every registered kind on the page, each with an event.
inline void AddObjectsOfEveryKind(CZelvanDoc& doc, CZelvanPageItem* item)
{
    int left = 10;
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
    {
        // A class that serves several tools is made by its default
        // constructor and placed.
        CZelvanObject* object = kind->CreateAt ? kind->CreateAt(wxRect(left, 20, 120, 40)) : kind->Create();
        object->Rect = wxRect(left, 20, 120, 40);
        object->BackgroundColor = wxColour(200, 10, 10);
        object->InsideTagHTML = "<b>inside</b>";
        AddEvent(object->Events, "onclick", 1);
        doc.Add(item, object);
        // A table carries its cells only once it is made as the tool makes it.
        if (auto* table = wxDynamicCast(object, CWebTable))
            table->Initialize();
        // A feed carries headlines, one linked to a page.
        if (auto* feed = wxDynamicCast(object, CWebRssFeed))
        {
            CHeadLine headline;
            headline.Title = L"Head \u00e9";
            headline.Description = "line\r\nbreak";
            feed->m_headlines.Add(headline);
            headline.Link = wxString::Format("smartlink://page%05d", item->PageID);
            feed->m_headlines.Add(headline);
        }
        // A polygon carries its points.
        if (auto* polygon = wxDynamicCast(object, CDrawPolygon))
        {
            wxMouseEvent event(wxEVT_MOTION);
            for (const wxPoint& point : {wxPoint(left, 20), wxPoint(left + 119, 30), wxPoint(left + 40, 59)})
                polygon->AddPoint(point, nullptr, event);
            polygon->Link = "http://example.com/";
        }
        // A news viewer carries its own headlines.
        if (auto* viewer = wxDynamicCast(object, CWebNewsViewer))
        {
            CHeadLine headline;
            headline.Title = L"News \u00e9";
            headline.Link = wxString::Format("smartlink://page%05d", item->PageID);
            viewer->m_headlines.Add(headline);
        }
        // A file publisher carries a folder tree.
        if (auto* publisher = wxDynamicCast(object, CWebFilePublisher))
        {
            CFileItem folder;
            folder.IsFolder = true;
            folder.Name = "files";
            CFileItem inner;
            inner.IsFolder = true;
            folder.Items.Add(inner);
            publisher->Files.Add(folder);
        }
        // A jump menu carries an entry linked to a page.
        if (auto* jump = wxDynamicCast(object, CWebGoMenu))
            jump->items.Add(wxString::Format("Home \\| top|smartlink://page%05d|_blank||Tip", item->PageID));
        // Galleries and albums carry images, a field with "|" inside.
        if (auto* gallery = wxDynamicCast(object, CWebPhotoGallery))
            gallery->Images.Add("/tmp/seed-photo.jpg|Title \\| one");
        if (auto* album = wxDynamicCast(object, CWebPhotoAlbum))
            album->Images.Add("/tmp/seed-photo.jpg|Title|Line\r\nbreak");
        left += 130;
    }
}

// A text object whose rich text holds what the toolkit's own writer is left
// to write: a link with properties on text with quotes, a list, a table and
// a text box.
inline void AddStructuredText(CZelvanDoc& doc, CZelvanPageItem* item)
{
    auto* text = new CWebText(wxRect(10, 80, 300, 200));
    doc.Add(item, text);
    wxRichTextBuffer& buffer = text->Buffer();
    buffer.ResetAndClearCommands();
    buffer.Clear();

    wxRichTextAttr link;
    link.SetURL("page2.html");
    link.SetCharacterStyleName("Quote");
    auto* linked = new wxRichTextParagraph(&buffer);
    auto* linkRun = new wxRichTextPlainText("say \"hi\" now", linked, &link);
    linkRun->GetProperties().SetProperty("class", wxString("menu"));
    linked->AppendChild(linkRun);
    buffer.AppendChild(linked);

    wxRichTextAttr bullet;
    bullet.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    bullet.SetBulletNumber(1);
    bullet.SetLeftIndent(60, 60);
    for (const char* entry : {"first", "second"})
    {
        auto* item = new wxRichTextParagraph(entry, &buffer, &bullet);
        buffer.AppendChild(item);
    }

    auto* holder = new wxRichTextParagraph(&buffer);
    auto* table = new wxRichTextTable(holder);
    table->CreateTable(2, 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            table->GetCell(row, column)->AddParagraph(wxString::Format("cell %d %d", row, column));
    holder->AppendChild(table);
    buffer.AppendChild(holder);

    auto* boxed = new wxRichTextParagraph(&buffer);
    auto* box = new wxRichTextBox(boxed);
    box->AddParagraph("boxed");
    boxed->AppendChild(box);
    buffer.AppendChild(boxed);
    buffer.UpdateRanges();
}

// A site with a page at the top, nested folders with pages, a linked file,
// objects of every registered kind, page events and guides, link styles, an
// extra text style and custom colours. With pictures, the pages have
// backgrounds that a template embeds.
inline void BuildSite(CZelvanDoc& doc, bool pictures)
{
    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    index->Page.Title = L"Start \u00e9\U0001F600";
    index->Page.Keywords = "one, two";
    index->Page.Guides.Add(CGuideLine(true, 120));
    index->Page.Guides.Add(CGuideLine(false, 40, true));
    AddEvent(index->Page.Events, "onload", 2);
    AddObjectsOfEveryKind(doc, index);

    wxString outer = "products";
    const int outerID = doc.AddFolder(outer, -1);
    wxString inner = "archive";
    const int innerID = doc.AddFolder(inner, outerID);
    wxString deep = "old";
    CZelvanPageItem* deepPage = doc.FindPageID(doc.AddPage(deep, innerID));
    AddObjectsOfEveryKind(doc, deepPage);
    wxString second = "list";
    CZelvanPageItem* listPage = doc.FindPageID(doc.AddPage(second, outerID));
    listPage->Page.MasterFrame = wxString::Format("smartlink://page%05d", index->PageID);
    listPage->Page.EnableMasterFrame = true;
    doc.AddFile("/tmp/linked-file.pdf", innerID);

    if (pictures)
    {
        index->Page.BackgroundImage = WritePicture("back.png", *wxBLUE);
        deepPage->Page.BackgroundImage = WritePicture(L"d\u00e9ep.png", *wxGREEN);
    }

    CHyperLinkStyle link;
    link.Name = "menu";
    link.LinkColor = *wxRED;
    link.HoverUnderline = true;
    link.ReservedList.Add("kept");
    doc.HyperLinkStyles.Add(link);
    link.Name = "footer";
    doc.HyperLinkStyles.Add(link);

    CStyle style;
    style.Name = "Quote";
    style.FontName = "Georgia";
    style.Italic = "True";
    doc.Styles.Add(style);
    doc.AddCustomColor(wxColour(1, 2, 3));
    doc.SiteMapEnabled = true;
    doc.PublishLocation = "site";
}

// The smallest site: one empty page.
inline void BuildSmallSite(CZelvanDoc& doc)
{
    wxString name = "only";
    doc.AddPage(name, -1);
}

// Saves the site as a project file and opens that file in a new document,
// as the user does: it must open, and save to the same bytes again.
inline void RequireSavedSiteReopens(CZelvanDoc& doc)
{
    const wxString path = ScratchFile("saved.zlv");
    doc.ProjectPath = path;
    const std::vector<uint8_t> saved = ProjectBytes(doc);
    Require(WriteBytes(path, saved.data(), saved.size()), "the saved site cannot be written");
    CZelvanDoc again;
    Require(again.OnOpenDocument(path), "a site read from a file saves a project that does not open");
    Require(ProjectBytes(again) == saved, "a site read from a file does not save the same project twice");
}

// Crafted from a saved site: the count item just before the first text item
// holding anchor is set to count, and marker (when not 0) is put where the
// tag of the item after that text belongs, inside the first record. Empty
// when the site holds no such text.
inline std::vector<uint8_t> WithLyingCount(std::vector<uint8_t> bytes, const std::u16string& anchor,
                                           uint32_t count, uint8_t marker)
{
    const std::vector<ArchiveItem> items = FindItems(bytes);
    const Bytes text = StringItem(anchor);
    for (size_t i = 1; i < items.size(); ++i)
    {
        const ArchiveItem& item = items[i];
        const ArchiveItem& before = items[i - 1];
        if (before.tag != 'i' || before.end - before.begin != 6 ||
            !std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(item.begin),
                        bytes.begin() + static_cast<std::ptrdiff_t>(item.end)))
            continue;
        Put32(bytes, before.begin + 2, count);
        if (marker)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(item.end), marker);
        return bytes;
    }
    return {};
}

// Crafted from a saved site: the first text item holding from replaced by
// one holding to, and the record length after it (when lyingLength is not 0)
// set to lyingLength. Empty when the site holds no such text.
inline std::vector<uint8_t> WithText(std::vector<uint8_t> bytes, const std::u16string& from, const std::u16string& to,
                                     uint32_t lyingLength = 0)
{
    const Bytes text = StringItem(from);
    const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    if (found == bytes.end())
        return {};
    const Bytes replacement = StringItem(to);
    const auto at = bytes.erase(found, found + static_cast<std::ptrdiff_t>(text.size()));
    const size_t end = static_cast<size_t>(at - bytes.begin()) + replacement.size();
    bytes.insert(at, replacement.begin(), replacement.end());
    if (lyingLength)
    {
        for (const ArchiveItem& item : FindItems(bytes))
        {
            if (item.begin >= end && item.tag == 'r')
            {
                Put32(bytes, item.begin + 1, lyingLength);
                break;
            }
        }
    }
    return bytes;
}
} // namespace fuzz
