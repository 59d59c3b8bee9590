#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>

#include <memory>
#include <string>
#include <vector>

#include "document/ZelvanObject.h"
#include "foundation/wxSerialize.h"
#include "objects/text/PageTextLines.h"
#include "objects/text/RecordedTextDrawing.h"

class CWebTextRecordWriter;
class CZelvanPage;
class RichTextXmlVisitor;
struct RichTextRunWords;
class wxPropertyGrid;
class wxRichTextCtrl;
class wxRichTextStyleSheet;

// The rich-text page object.
class CWebText : public CZelvanObject
{
public:
    CWebText();
    explicit CWebText(const wxRect& rect);

    // Attaches the sheet to the text and gives every run that names one of
    // the sheet's character styles that style's attributes again; linked
    // runs keep their link and stay blue and underlined.
    void UpdateStyleSheet(wxRichTextStyleSheet* sheet) override;
    // The style classes the text's HTML names.
    void GetOwnStyleClasses(wxArrayString& classes) override;

    // Takes the text edited in place.
    void OnEditClose(wxRichTextBuffer& buffer) override;
    void OnOpen(CZelvanView* view) override;
    // Places an in-place editor over the part of its text area (in its
    // parent's window coordinates) that the parent's client area shows, its
    // text scrolled so that every line stays where the page has it: a text
    // taller than the window system's limit (32,767 pixels) never asks for
    // a window that tall.
    static void PlaceEditor(wxRichTextCtrl* editor, const wxRect& area, const wxSize& client);
    // Keeps the layout of the editor's text when only its height changes:
    // lines wrap to the width alone, and the toolkit would lay a long text
    // out whole again after every new height.
    static void KeepLayoutOnNewHeight(wxRichTextCtrl* editor);
    // Scrolls the caret into the editor's window before a key acts on the
    // text there: the toolkit repaints a typed line outside the window with
    // a rectangle of negative height.
    static void ShowCaretBeforeKeys(wxRichTextCtrl* editor);
    // How far the editor's text is scrolled down, in pixels.
    static int EditorScrolled(const wxRichTextCtrl* editor);

    // The text. A text read from a record keeps the record's XML, checked
    // when it was read, and builds its buffer from it the first time it is
    // asked for. The buffer handed out to change makes the text digest its
    // content again before it next measures or draws.
    wxRichTextBuffer& Buffer();
    const wxRichTextBuffer& Buffer() const;
    // Whether the buffer is built (a text read and not yet asked for is not).
    bool HasBuffer() const { return m_text != nullptr; }

    // --- Page-object contract ---------------------------------------------

    ~CWebText() override;
    // Builds a text that waits for the sheet before the document rebuilds
    // it, so that the text takes the sheet it was handed.
    void StyleSheetChanging() override;
    wxString GetName() override;
    int GetImageIndex() override;
    // The background image file is the object's one asset, whatever the index.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // The links of m_html; a text object keeps none there.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    // The character styles the text's runs use.
    void GetStyles(wxArrayString& styles) override;
    wxString GetCustomStyle() override;
    void SetFillColor(wxColour& colour) override;
    void Draw(wxDC* dc) override;
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    // Nothing: the text is edited in place.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludeEventAction(int action) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    // Adds the "file://" targets of the text's links; a dropped link loses
    // its address, its text stays.
    void VisitLocalFiles(const LocalFileVisit& visit) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    void ResetUniqueName() override;
    wxString GetBkColor() override;
    wxString GetBkImage() override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetCSS() override;
    // The rule of the text's box (background, border, radius, alignment,
    // opacity, shadow) under the given selector.
    wxString GetBoxRuleCSS(const wxString& selector);
    // Gives copy this text's fields and its text (through the XML form, so
    // link properties come along); Clone of the text kinds uses it.
    void CopyTextTo(CWebText* copy);
    void FreeMemory() override;

    // Measures the text at the width: (max(2, 2 x padding), text height
    // plus twice the padding); also stored in m_textHeight. A height measured
    // before for the same text, width and kind of device context is reused.
    virtual wxSize CalculateMinSize(wxDC* dc, int width);
    // CalculateMinSize on the text measurer's kind of surface from a height
    // kept for the width; false, and nothing done, when none is kept.
    bool CalculateKeptMinSize(int width, wxSize& size);
    // Drops the drawings and heights kept for the text; its next layout for
    // another size is made afresh.
    void ForgetKeptDrawing();
    // The width the text is laid out in for a box of the width: the box's,
    // with the room every line is measured with.
    virtual int TextLayoutWidth(int width);
    // Whether laying the text out at the width would take too long: its
    // paragraphs' runs times characters summed, those inside boxes and
    // tables included, past a bound, whatever the text's mode. Such a text
    // is not laid out: the canvas says so and the page gets its paragraphs
    // to lay out.
    bool TooLongToLayOut(int width);
    // How many times texts were laid out, and written as HTML, in this
    // process: tests count the work with them.
    static unsigned long long LayoutsMade();
    static unsigned long long ExportsMade();
    // How many times records of texts read and not built were gone through.
    static unsigned long long RecordsGoneThrough();
    // How many times the document's styles were digested for texts.
    static unsigned long long StylesDigestsMade();
    // How many times texts' built content was digested.
    static unsigned long long ContentDigestsMade();

    // --- Text -------------------------------------------------------------

    // Sets every default of a new text object.
    void CommonConstruct();
    // Lays the text out for the inner size through the measuring service,
    // its lines broken and placed as the page's (CPageTextLines).
    void Layout();
    // Fills a new object drawn with the text tool; the view must show a page.
    void Initialize(const wxString& text, CZelvanView* view);
    // Fills an object made by the HTML import.
    void SetInitialText(const wxString& text, CZelvanDoc* doc, CZelvanPageItem* item);
    // The buffer's basic style: the page's default font (the GUI font's size
    // without a page) by the family's name, window-text colour, left aligned,
    // no paragraph spacing.
    void SetBasicStyle(CZelvanPageItem* item);
    // The family new text is set in: the page's default font, else Arial.
    static wxString DefaultFaceName(const CZelvanPage* page);
    // The rectangle the text is laid out and drawn in: the object's rectangle
    // less the border (square corners only) and the padding.
    wxRect GetInnerRect(const wxRect& rect);

    // --- Publishing -------------------------------------------------------

    // True when a paragraph has a line spacing other than single.
    bool HasLineSpacing();
    // Makes a new image name unless the current one fits the image type.
    void VerifyImageName();
    // The text as the rich-text HTML writer writes it, in the layout mode
    // (lines placed one by one only for a text not too long to lay out).
    // Written once while the text, its box and the document's styles stay
    // the same; lines placed one by one take the drawing's layout when it
    // was made for the page's size on the measuring kind of surface. The
    // HTML stays the text's until its next export.
    wxString ExportHTML(int layoutMode);
    // The layout mode the page writes the text in: lines one by one with
    // "Optimize text positioning" or a line spacing.
    int PageLayoutMode();
    // A link of the text where its picture shows it: one box a line.
    struct ImageLink
    {
        wxRect Box;          // in the picture
        wxString Url;
        wxString Target;
        wxString Class;
        wxString Text;       // the linked characters on the line
    };
    // The text drawn into a picture of the object's size less its border;
    // with links given, the boxes of its linked text in the picture.
    wxImage RenderImage(std::vector<ImageLink>* links = nullptr);
    // The links of the text as the picture's markup carries them: inside
    // one link when all of the text is that link, else an image map.
    wxString ImageLinksMarkup(const wxString& image);

    // --- Inspector --------------------------------------------------------

    // Shows the rows that matter for the fill mode and publish-as-image.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Fields, in declared order (the text's buffer below).
    wxImage m_backgroundImage;         // decoded background image, runtime
    wxString m_html;                   // links of a table cell's HTML
    int m_padding;                     // inner padding on all sides, runtime
    bool m_publishAsImage;
    bool m_includeTextInAlt;
    int m_imageType;                   // 0 PNG, 1 JPG, 2 GIF
    wxString m_imageFileName;          // the published picture's name
    wxColour m_reservedColor;          // stored and copied only
    bool m_reservedFlag;               // stored and copied only
    bool m_fixedHeight;                // keeps its height while edited
    bool m_textHeightValid;            // measured since made or read
    int m_overflow;                    // 0 None, 1 Hidden, 2 Scroll, 3 Auto
    int m_compatibility;               // 0 Default, 1 Optimize text positioning
    bool m_defragment;
    int m_textHeight;                  // text height plus twice the padding

private:
    // What the text's layout was made for: a kind of device context and the
    // size of the rectangle.
    struct LayoutKey
    {
        CRecordedTextDrawing::Surface Surface;
        wxSize Size;
        bool Known = false;
        bool operator==(const LayoutKey& other) const
        {
            return Known && other.Known && Surface == other.Surface && Size == other.Size;
        }
    };
    // A drawing of the text played back while the text, its layout, the
    // size it is drawn at and the kind of device context stay the same.
    // A drawing of the page's lines is kept by the lines it draws as well:
    // a box whose new size leaves them as they were plays it.
    struct KeptDrawing
    {
        LayoutKey Layout;
        CRecordedTextDrawing::Surface Surface;
        wxSize Size;
        unsigned long long Lines = 0;   // LinesDigest, 0 for none
        CRecordedTextDrawing Drawing;
    };
    struct KeptHeight
    {
        CRecordedTextDrawing::Surface Surface;
        int Width = 0;
        int Height = 0;
    };
    // A digest of everything in the buffer that its drawing depends on.
    unsigned long long ContentDigest();
    bool FindKeptHeight(const CRecordedTextDrawing::Surface& surface, int width, int& height) const;
    // Drops what was kept when the text changed since it was kept.
    void CheckKeptContent();
    // Whether the content kept (m_keptContent) is still the buffer's, as
    // CheckKeptContent last found it, without looking at the buffer.
    bool ContentStillKnown() const;
    // What the built content says of itself, for the content kept: worked
    // out from the buffer once for each content.
    struct ContentTraits
    {
        bool Known = false;
        unsigned long long Content = 0;
        bool LineSpacing = false; // as HasLineSpacing finds it in the buffer
        bool NamesStyle = false;  // the text or a run of it names a character style
        std::vector<wxString> Links; // as BuiltLinks finds them
        wxArrayString Styles;        // as BuiltStyles finds them
    };
    const ContentTraits& KeptContentTraits();
    bool BuiltLineSpacing() const;
    // The links the page writes for the runs of text, each once, in order.
    std::vector<wxString> BuiltLinks() const;
    // The character styles the runs of text name, each once, in order.
    wxArrayString BuiltStyles() const;
    // A digest of what a drawing of the current layout into a box of the
    // height draws: the page's lines, their places and where the box cuts
    // them off. 0 where more than the lines draws (list markers, boxes of
    // the text or its paragraphs) or the lines are not all the page's.
    unsigned long long LinesDigest(int height);
    // The drawing kept for the layout, surface and size, or for the lines
    // (a LinesDigest other than 0) on the surface, then kept for this
    // layout and size too; null without one.
    const CRecordedTextDrawing* FindKeptDrawing(const LayoutKey& layout, const CRecordedTextDrawing::Surface& surface,
                                                const wxSize& size, unsigned long long lines);
    // Draws the laid-out text into r: the kept drawing when there is one,
    // else a new recording of it (kept, with its lines), else directly.
    void DrawLaidOutText(wxDC& dc, const wxRect& r, const CRecordedTextDrawing::Surface& surface,
                         const CRecordedTextDrawing* kept, unsigned long long lines);

    // The width lines break at for a box of the width: the box's, or what
    // the kind lays its text out in (TextLayoutWidth) less the room the
    // measuring adds. Asked before the text is laid out.
    double LineBreakWidth(int width);

    // Breaks the text again for a box of the width over the layout it has,
    // without the toolkit's layout: only when that layout's lines are all
    // the page's (m_linesWhole) and were made at the surface's scales.
    // False, and nothing done, otherwise.
    bool RebreakLines(const CRecordedTextDrawing::Surface& surface, int width);
    // Takes what CPageTextLines::Apply told of the layout just made on the
    // surface.
    void KeepLinesWhole(bool whole, const CRecordedTextDrawing::Surface& surface);

    // The measures kept for the surface, made when there are none.
    CRecordedTextDrawing::Measures& KeptMeasures(const CRecordedTextDrawing::Surface& surface);

    // What the document's character styles say (a text with runs of a named
    // style is written by them).
    unsigned long long DocumentStylesDigest() const;
    // What the text's HTML was written from: its content, the layout mode,
    // the box's size where lines are placed, and the document's styles.
    unsigned long long ExportKey(int layoutMode, const wxSize& inner);
    // Whether the layout the buffer has is the one Layout would make.
    bool LaidOutForPage(const wxSize& inner);
    // Whether a run of the text links to an address that holds text.
    bool LinksTo(const wxString& text);

    // Builds m_text, from the kept XML when there is one.
    void BuildBuffer();
    // Whether the XML of the text waiting to be built holds word.
    bool PendingRecordHas(const char* word) const;
    // Whether the text saves the record it was read from: it was never
    // built, and building it would change nothing.
    bool WritesItsRecord() const;
    // Reads the record's XML into the built buffer, as a record is read.
    void ReadTextXml(const void* data, size_t size);
    // Gives the buffer the basic style a text gets on a page of the item
    // (none: as read).
    static void GiveBasicStyle(wxRichTextBuffer& buffer, CZelvanPageItem* item);
    // Goes through the record of a text read and not built a paragraph at a
    // time, each run as building the text gives it (cut where long, styled
    // by the sheet handed since), without building the text. False when the
    // record is not in the form that allows it, or the visitor stopped.
    // With xml given, goes through that record instead, read with the same
    // sheets.
    bool VisitRecord(RichTextXmlVisitor& visitor, const std::string* xml = nullptr);
    // Goes through the record once to learn what TooLongToLayOut,
    // HasLineSpacing, GetStyles and LinksTo ask of it; false when it cannot
    // be gone through, or is short and not yet gone through without
    // shortToo (a short text drawn is built).
    bool SummarizeRecord(bool shortToo);
    // Writes the HTML of a text read and not built, in layout mode 0, from
    // its record; false, and the HTML not kept, when the record cannot be
    // gone through.
    bool ExportRecordHTML();
    // Writes the HTML of the record (the text's own, or one read with its
    // sheets) into html; pictures tells whether it wrote picture files.
    // With runWords, the writer tells in it where it set down each run's
    // words. False when the record cannot be gone through.
    bool WriteRecordHTML(const std::string& xml, wxString& html, bool& pictures,
                         std::vector<RichTextRunWords>* runWords = nullptr);
    // In a page write, keeps the HTML of a record whose runs hold plain
    // text: the first text of a form (its record less its runs' words) is
    // written whole, and the writer's pieces around the words are kept when
    // it set every run's words down as they stand; a later text of the form
    // read with the same sheets for the same document and styles takes
    // those pieces with its own words between them. False, and nothing
    // kept, when the record is not of that kind or its form's pieces could
    // not be kept.
    // settings: what besides the record the HTML is written from; key: the
    // HTML's key.
    bool ExportRecordByForm(unsigned long long settings, unsigned long long key);
    // What besides the record the HTML of a text read and not built is
    // written from: the sheets it is read with, the writer's choices and the
    // document's styles.
    unsigned long long RecordSettings();
    // Whether the Styles and Links of the text waiting to be built hold its
    // runs': from the kept form of its record in a page write (the runs'
    // styles and links are the form's, the same for all its texts), else by
    // going through the record (SummarizeRecord).
    bool KnowStylesAndLinks();

    std::unique_ptr<wxRichTextBuffer> m_text;     // the text, once built
    // What a text read and not yet built is built from: the record's XML,
    // the sheet it reads with and the sheet it was handed since.
    struct PendingText
    {
        std::string Xml;
        wxRichTextStyleSheet* Sheet = nullptr;
        wxRichTextStyleSheet* Handed = nullptr;
        bool SheetHanded = false;
        // What going through the record once found (SummarizeRecord).
        bool Summarized = false;
        bool Visitable = false;             // the record can be gone through
        std::vector<double> Work;           // each paragraph's runs times characters
        bool LineSpacing = false;           // as HasLineSpacing answers
        wxArrayString Styles;               // as GetStyles adds them, each once
        std::vector<wxString> Links;        // the links of runs of text, each once
        // Styles and Links hold the runs' without the record gone through:
        // taken from a text of the same form that was.
        bool StylesAndLinksKnown = false;
        unsigned long long Digest = 0;      // of the record's bytes
        bool DigestKnown = false;
        // Whether the words a page write asks about were looked for in the
        // record, and which of them it holds (a bit each).
        bool WordsKnown = false;
        unsigned char WordsHeld = 0;
        // While set, the record is gone through (VisitRecord, its own
        // record) by this writer first, which hands each run it wrote on to
        // the visitor given.
        CWebTextRecordWriter* WritingAlong = nullptr;
    };
    std::unique_ptr<PendingText> m_pending;

    std::vector<KeptDrawing> m_keptDrawings;  // the latest last, runtime
    std::vector<std::pair<CRecordedTextDrawing::Surface, CRecordedTextDrawing::Measures>> m_keptMeasures;
    std::vector<KeptHeight> m_keptHeights;    // the latest last, runtime
    LayoutKey m_layoutKey;                    // what the buffer's layout is for
    CPageTextLines m_lines;                   // the layout's lines as the page breaks them
    bool m_linesWhole = false;                // every line of the layout is m_lines'
    CRecordedTextDrawing::Surface m_linesSurface;  // the surface that layout was made on
    unsigned long long m_keptContent = 0;     // digest the above were kept for
    // m_keptContent is the buffer's while nothing was handed the buffer to
    // change since it was made, and the object's revision and the fields it
    // digests are the same.
    bool m_contentKnown = false;
    unsigned long long m_contentRevision = 0;
    int m_contentModes[2] = {0, 0};           // m_compatibility, m_defragment
    // Above 0 while the text measures or draws itself: asking for its own
    // buffer then changes nothing in it.
    int m_ownUse = 0;
    struct OwnUse
    {
        explicit OwnUse(CWebText& text) : Text(text) { ++Text.m_ownUse; }
        ~OwnUse() { --Text.m_ownUse; }
        OwnUse(const OwnUse&) = delete;
        OwnUse& operator=(const OwnUse&) = delete;
        CWebText& Text;
    };
    // Writes the text's HTML for the layout mode into m_keptExport, unless
    // it holds that already.
    void KeepExport(int layoutMode);
    // Keeps the HTML written.
    void StoreExport(const wxString& written);
    // Keeps the HTML written, all of it ASCII. Every HTML kept comes
    // through here or StoreExport: what was found of its words is forgotten
    // with the HTML it was found in.
    void StoreAsciiExport(const char* html, size_t length);
    // The HTML kept.
    wxString KeptExportHTML() const;
    // Whether the HTML kept holds the word (ASCII, a literal: the answer
    // is kept with the HTML).
    bool KeptExportHas(const char* word);
    // The HTML last written, by what it was written from: one byte a
    // character when every character is ASCII, as most texts' are (every
    // text of a site keeps its HTML), else wide.
    struct KeptExport
    {
        bool Known = false;
        unsigned long long Key = 0;
        bool IsAscii = false;
        std::string Ascii;
        wxString Wide;
        // The words a page write asks about that were looked for in the
        // HTML since it was kept, and which of them it holds (a bit each).
        unsigned char WordsAsked = 0;
        unsigned char WordsHeld = 0;
    };
    KeptExport m_keptExport;
    // The export key worked out during a page write, by what besides the
    // content it was worked out from: the content stays as it is until the
    // write ends.
    struct ExportKeyInWrite
    {
        unsigned long long Write = 0;  // CPageWriteScope::Current, 0 for none
        int LayoutMode = 0;
        wxSize Inner;
        const void* Document = nullptr;
        unsigned long long Key = 0;
    };
    ExportKeyInWrite m_exportKeyInWrite;
    // The page write that found the text without links
    // (CPageWriteScope::Current), 0 for none.
    unsigned long long m_withoutLinksInWrite = 0;
    // What the text's first font adds to the width it is laid out in, for
    // the content kept (m_keptContent).
    int m_lineRoom = 0;
    bool m_lineRoomKnown = false;
    // Whether the text is short enough to lay out at every width, for the
    // content kept m_shortContent.
    bool m_shortKnown = false;
    bool m_shortEverywhere = false;
    unsigned long long m_shortContent = 0;
    ContentTraits m_contentTraits;

    wxDECLARE_DYNAMIC_CLASS(CWebText);
};
