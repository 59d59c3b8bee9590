// The extension object's asset and link slots, their write-back into the
// values, the re-pointing of missing files when a site is opened, and the
// record of an object whose package is gone.
#include "objects/extensions/AddonFixture.h"
#include "support/RecordArchive.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

namespace web_addon_slots_test
{
using namespace addon_fixture;
using ArchiveBytes::ItemBytes;

// Values that hold XML are written out anew when one of their slots is set. The result starts with
// this line and is indented with tabs and CRLF, whatever layout the value had before.
const char* const Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Puts a ";" after each slot, also an empty one, so the number of semicolons is the number of
// slots. ";a;" means an empty slot 0 and "a" in slot 1.
std::string Slots(CWebAddon& addon, bool links)
{
    std::string text;
    const int count = links ? addon.GetURLCount() : addon.GetAssetCount();
    for (int i = 0; i < count; ++i)
        text += (links ? addon.GetURL(i) : addon.GetAssetFileName(i)).utf8_string() + ";";
    return text;
}

class WebAddonSlotsTest : public AddonTest
{
};

TEST_F(WebAddonSlotsTest, SlotsInDescriptorOrderAndTheirWriteBack)
{
    // Type 3 entries turn up as asset slots and type 8 entries as link slots, whether a COLUMN or
    // an ITEM declares them. The OTHER element adds no slot, nor does $BAD$, whose default is not
    // well-formed XML.
    const std::string rows =
        "<PROPERTIES><CATEGORY name=\"A\">"
        "<PROPERTY variable=\"$FILE$\" type=\"3\" value=\"\"/>"
        "<PROPERTY variable=\"$LIST$\" type=\"6\"/>"
        "<PROPERTY variable=\"$SET$\" type=\"9\"><COLUMN elementname=\"L\" type=\"8\"/>"
        "<ITEM elementname=\"A\" type=\"3\"/><ITEM elementname=\"T\" type=\"2\"/><ITEM elementname=\"B\" type=\"3\"/>"
        "</PROPERTY>"
        "<PROPERTY variable=\"$LINK$\" type=\"8\" value=\"http://a.test/\"/>"
        "<OTHER variable=\"$NO$\" type=\"3\" value=\"x\"/>"
        "</CATEGORY><other/><CATEGORY name=\"B\">"
        "<PROPERTY variable=\"$LINK2$\" type=\"8\" value=\"smartlink://back\"/>"
        "<PROPERTY variable=\"$BAD$\" type=\"6\" value=\"&lt;unclosed\"/>"
        "<PROPERTY variable=\"$PIC$\" type=\"3\" value=\"/p/pic.png\"/>"
        "</CATEGORY></PROPERTIES>";
    CWebAddon addon;
    Install(addon, Descriptor("", rows));
    // Any root name; an IMAGE without FILENAME is a slot with empty text.
    addon.m_variables["$LIST$"] = "<L><IMAGE><FILENAME>/p/one.png</FILENAME></IMAGE><IMAGE><TITLE>t</TITLE>"
                                  "</IMAGE><image><filename>/p/&amp;three.png</filename></image><x/></L>";
    // A row has a slot for each declared element, even one it lacks, in the declared order and not
    // in that of the row. Row 2 has no A, so it gives an empty slot 6 and then b2 as slot 7; row 3
    // has no L and gives an empty link slot 2.
    addon.m_variables["$SET$"] = "<S><ITEM><A>a1</A><B>b1</B><L>l1</L></ITEM><ITEM><B>b2</B><L>l2</L></ITEM>"
                                 "<ITEM><A>a3</A><B>b3</B></ITEM></S>";
    // A file default that the package does not carry names nothing.
    EXPECT_EQ(Slots(addon, false), ";/p/one.png;;/p/&three.png;a1;b1;;b2;a3;b3;;");
    EXPECT_EQ(Slots(addon, true), "l1;l2;;http://a.test/;smartlink://back;");
    // The asset slots run from 0 to 10, so 11 is just past the end. An index out of range on
    // either side reads as empty text.
    EXPECT_EQ(addon.GetAssetFileName(11), "");
    EXPECT_EQ(addon.GetURL(-1), "");

    // Writing a slot changes that value only and keeps the numbering.
    addon.AssetsModified = false;
    wxString file = "/q/new.png";
    // Slot 2 is the IMAGE without a FILENAME, so the write has to create the element. It goes
    // after TITLE, while the lower-case names and the escaped ampersand of the other entries are
    // kept.
    addon.SetAssetFileName(2, file);
    EXPECT_TRUE(addon.AssetsModified);
    EXPECT_EQ(addon.m_variables.at("$LIST$"),
              wxString(Declaration) + "<L>\r\n\t<IMAGE>\r\n\t\t<FILENAME>/p/one.png</FILENAME>\r\n\t</IMAGE>\r\n"
                                      "\t<IMAGE>\r\n\t\t<TITLE>t</TITLE>\r\n\t\t<FILENAME>/q/new.png</FILENAME>\r\n"
                                      "\t</IMAGE>\r\n\t<image>\r\n\t\t<filename>/p/&amp;three.png</filename>\r\n"
                                      "\t</image>\r\n\t<x>\r\n\t</x>\r\n</L>\r\n");
    file = "/q/b2.png";
    // Slot 7 is set before slot 6, whose element does not exist yet. Creating A later must not
    // shift the numbers, and it is appended after L although A is declared first.
    addon.SetAssetFileName(7, file);
    file = "/q/a2.png";
    addon.SetAssetFileName(6, file);
    EXPECT_EQ(addon.m_variables.at("$SET$"),
              wxString(Declaration) + "<S>\r\n\t<ITEM>\r\n\t\t<A>a1</A>\r\n\t\t<B>b1</B>\r\n\t\t<L>l1</L>\r\n\t</ITEM>\r\n"
                                      "\t<ITEM>\r\n\t\t<B>/q/b2.png</B>\r\n\t\t<L>l2</L>\r\n\t\t<A>/q/a2.png</A>\r\n"
                                      "\t</ITEM>\r\n\t<ITEM>\r\n\t\t<A>a3</A>\r\n\t\t<B>b3</B>\r\n\t</ITEM>\r\n</S>\r\n");
    // A default becomes a stored value, also when written unchanged.
    file = "/p/pic.png";
    // Slot 10 read as empty until now, because its default names a file the package lacks. Storing
    // the very same text makes it a value of the object, and the slot then reads back as
    // "/p/pic.png".
    addon.SetAssetFileName(10, file);
    EXPECT_EQ(addon.m_variables.at("$PIC$"), "/p/pic.png");
    file = "none";
    // Past the last slot, so the write is dropped; the full list below shows that no value took
    // "none".
    addon.SetAssetFileName(11, file);
    EXPECT_EQ(Slots(addon, false), ";/p/one.png;/q/new.png;/p/&three.png;a1;b1;/q/a2.png;/q/b2.png;a3;b3;/p/pic.png;");

    addon.AssetsModified = false;
    wxString url = "https://b.test/";
    // Link 4 is the default of $LINK2$, and link 2 is the L that row 3 lacks. Writing links leaves
    // AssetsModified alone, unlike writing assets.
    addon.SetURL(4, url);
    url = "l3";
    addon.SetURL(2, url);
    EXPECT_FALSE(addon.AssetsModified);
    EXPECT_EQ(addon.m_variables.at("$LINK2$"), "https://b.test/");
    EXPECT_EQ(Slots(addon, true), "l1;l2;l3;http://a.test/;https://b.test/;");
    // Reading a default through its slot does not store it: $LINK$ was listed above but never
    // written, so it has no entry.
    EXPECT_EQ(addon.m_variables.count("$LINK$"), 0u);

    // No PROPERTIES: no slots, and writing changes nothing but the flag.
    CWebAddon empty;
    Install(empty, Descriptor("", ""), "empty.xmz");
    EXPECT_EQ(empty.GetAssetCount(), 0);
    EXPECT_EQ(empty.GetURLCount(), 0);
    empty.AssetsModified = false;
    // The flag is set before it is known whether the slot exists, so it can be true with no value
    // changed.
    empty.SetAssetFileName(0, file);
    EXPECT_TRUE(empty.AssetsModified);
    EXPECT_TRUE(empty.m_variables.empty());
}

TEST_F(WebAddonSlotsTest, OpeningASiteRepointsOnlyMissingLocalFilesFoundInItsFileFolder)
{
    ScratchFolder site;
    ScratchFolder elsewhere;
    // The file folder carries the project's base name and lies beside it: shop.zlv goes with
    // "shop".
    std::filesystem::create_directory(site / "shop");
    WriteBytes((site / "shop" / "moved.png").string(), "m");
    WriteBytes((elsewhere / "here.png").string(), "h");
    const std::string rows = Properties(
        "<PROPERTY variable=\"$MOVED$\" type=\"3\"/><PROPERTY variable=\"$GONE$\" type=\"3\"/>"
        "<PROPERTY variable=\"$HERE$\" type=\"3\"/><PROPERTY variable=\"$WEB$\" type=\"3\"/>"
        "<PROPERTY variable=\"$LIST$\" type=\"6\"/>");
    // The package must be in place when the record is loaded, since its descriptor tells which
    // values hold file names.
    WriteBytes((m_extensions + "/shop.xmz").ToStdString(), AddonPackage(Descriptor("", rows)));
    CZelvanDoc doc;
    doc.ProjectPath = site.W("shop.zlv");
    CWebAddon addon;
    addon.Document = &doc;
    addon.m_packagePath = m_extensions + "/shop.xmz";
    // Only the last part of the path is looked up in the file folder, and backslashes count as
    // separators on every platform.
    addon.m_variables["$MOVED$"] = "C:\\Users\\me\\moved.png";
    addon.m_variables["$GONE$"] = "/old/gone.png";
    addon.m_variables["$HERE$"] = elsewhere.W("here.png");
    // The folder does hold a moved.png, so this shows that web addresses are left alone even when
    // the name would match.
    addon.m_variables["$WEB$"] = "https://127.0.0.1:9/moved.png";
    addon.m_variables["$LIST$"] = "<G><IMAGE><FILENAME>/old/moved.png</FILENAME></IMAGE></G>";
    const ArchiveBytes::Bytes record = StoreRecord(addon);
    CWebAddon back;
    // The document is set before loading, because its project path leads to the folder that is
    // searched.
    back.Document = &doc;
    ASSERT_TRUE(LoadRecord(record, back));
    EXPECT_EQ(back.m_variables.at("$MOVED$"), site.W("shop/moved.png"));
    EXPECT_EQ(back.m_variables.at("$GONE$"), "/old/gone.png");
    EXPECT_EQ(back.m_variables.at("$HERE$"), elsewhere.W("here.png"));
    EXPECT_EQ(back.m_variables.at("$WEB$"), "https://127.0.0.1:9/moved.png");
    // Searches for the path instead of comparing the whole value, as re-pointing a row writes its
    // XML out again.
    EXPECT_NE(back.m_variables.at("$LIST$").Find(site.W("shop/moved.png")), wxNOT_FOUND);
}

TEST_F(WebAddonSlotsTest, SavingGathersTheFilesOfItsRowsIntoTheSiteFolder)
{
    ScratchFolder site;
    ScratchFolder sources;
    WriteBytes((sources / "a.png").string(), "a");
    WriteBytes((sources / "b.pdf").string(), "b");
    const std::string rows = Properties(
        "<PROPERTY variable=\"$LIST$\" type=\"6\"/><PROPERTY variable=\"$WEB$\" type=\"3\"/>"
        "<PROPERTY variable=\"$SET$\" type=\"9\"><ITEM elementname=\"F\" type=\"3\"/></PROPERTY>");
    CZelvanDoc doc;
    doc.ProjectPath = site.W("shop.zlv");
    wxString name = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    CWebAddon* addon = new CWebAddon(wxRect(0, 0, 50, 50));
    doc.Add(item, addon);
    WriteBytes((m_extensions + "/shop.xmz").ToStdString(), AddonPackage(Descriptor("", rows)));
    ASSERT_TRUE(addon->Initialize("shop.xmz", false));
    // Both files lie outside the site folder. One is named in an image list and the other in a row
    // of a data set, so both kinds of XML value have to be rewritten.
    addon->m_variables["$LIST$"] = "<G><IMAGE><FILENAME>" + sources.W("a.png") + "</FILENAME></IMAGE></G>";
    addon->m_variables["$WEB$"] = "https://127.0.0.1:9/c.png";
    addon->m_variables["$SET$"] = "<D><ITEM><F>" + sources.W("b.pdf") + "</F></ITEM></D>";
    EXPECT_TRUE(doc.CopyImages(nullptr));
    // The slots now name the copies beside the project, and the web address is neither fetched nor
    // changed.
    EXPECT_EQ(Slots(*addon, false), (site.W("shop/a.png") + ";https://127.0.0.1:9/c.png;" + site.W("shop/b.pdf") + ";")
                                        .utf8_string());
    EXPECT_EQ(ReadFile(site / "shop" / "b.pdf"), "b");
    doc.Modify(false);
}

TEST_F(WebAddonSlotsTest, AnObjectWhosePackageIsGoneSavesItsValuesUnchanged)
{
    CWebAddon addon(wxRect(1, 2, 30, 40));
    addon.Name = "Extension1";
    // Nothing is ever written at this path, so the object has values but no descriptor to
    // interpret them.
    addon.m_packagePath = m_extensions + "/gone.xmz";
    addon.m_variables["$LIST$"] = "<G><IMAGE><FILENAME>/nowhere/a.png</FILENAME></IMAGE></G>";
    // Mixes two-byte and four-byte UTF-8 sequences, so a record that narrowed the text would not
    // survive the round trip.
    addon.m_variables["$T$"] = wxString::FromUTF8("gr\xc3\xbc\xc3\x9f \xf0\x9f\x99\x82");
    const ArchiveBytes::Bytes record = StoreRecord(addon);
    CZelvanDoc doc;
    CWebAddon back;
    back.Document = &doc;
    ASSERT_TRUE(LoadRecord(record, back));
    // The list does name an image, but without a descriptor no property is known to hold files.
    // Code and file output are therefore empty as well, yet copying still reports success.
    EXPECT_EQ(back.GetAssetCount(), 0);
    EXPECT_EQ(back.GetHTMLCode(false), "");
    ScratchFolder out;
    wxString folder = out.W();
    EXPECT_TRUE(back.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(out.Count(), 0u);
    // Compares whole records byte for byte, so opening and saving a site without the package loses
    // nothing and the values are there once it is installed again.
    EXPECT_EQ(StoreRecord(back), record);
}
} // namespace web_addon_slots_test
