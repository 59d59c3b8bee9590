#pragma once

#include "document/ZelvanObject.h"
#include "foundation/XmlDocument.h"

#include <wx/bitmap.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The page object of an installed extension package. One class serves every
// package: the object remembers its package file, holds the package's
// object descriptor and keeps the values the user gave the descriptor's
// rows, keyed by variable token. The package is read again whenever an
// object is created, loaded or copied; nothing is shared between objects.
class CWebAddon : public CZelvanObject
{
public:
    CWebAddon();
    explicit CWebAddon(const wxRect& rect);
    ~CWebAddon() override;

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void ResetUniqueName() override;
    wxString GetBkColor() override;
    wxString GetBkImage() override;

    // The inspector: the base rows, the package's "Information" and one row
    // per descriptor PROPERTY under its CATEGORY. An edited descriptor row
    // is stored under its PROPERTY's variable.
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;

    // Markup. Every text comes from a descriptor section with each variable
    // token replaced by its property's current value, rewritten by type;
    // image lists and data sets are expanded through their templates.
    wxString GetHTMLCode(bool innerOnly) override;
    wxString GetHeaderHTML() override;
    wxString GetStartofPageHTML() override;
    wxString GetDocumentReadyScript() override;
    // Rebuilds m_html from HTML_BODY (HTML_RENDER outside publishing when it
    // has text); m_html is kept when there is no HTML_BODY.
    void UpdateHtml(bool publish);
    // What a text is, so that each value put into it is escaped for the
    // place it lands: Html (markup, with its attributes, scripts, styles and
    // SVG and MathML content), Xml (a document read by XML's rules, such as
    // an SVG file: every element's text is the element's own, a script's
    // with its references decoded), Script (script code), Style (a style
    // sheet), Raw (as it stands: names and data that are escaped later),
    // None (a text of a kind no value may be put into: any value refuses
    // it). A text of a page the server runs (phpPage) is also read for its
    // PHP blocks.
    enum class SubstitutionContext
    {
        Raw,
        Html,
        Script,
        Style,
        Xml,
        None
    };
    // Replaces every variable token in the text by its substituted value.
    // A text that would grow beyond MaxTextLength, or that puts a value
    // where no escape keeps it in its place, becomes empty (and is logged).
    void ReplaceVariables(wxString& text, SubstitutionContext context = SubstitutionContext::Raw,
                          bool phpPage = false);
    // Replaces every occurrence of token by value escaped for its place in
    // the text (markup stands as it is where element text goes); false, text
    // untouched, when the result would be longer than limit, or (refused
    // set) when a value lands where no escape keeps it in its place.
    static bool ReplaceInPlace(wxString& text, const wxString& token, const wxString& value,
                               SubstitutionContext context, bool markup, size_t limit, bool phpPage = false,
                               bool* refused = nullptr);
    // Markup a template made: the template's own text, and the row values
    // it puts in, each at its place in the text (where a "$" stands for it,
    // so that what reads ahead meets no character that means anything), in
    // the order of the text.
    struct MadeMarkup
    {
        struct Value
        {
            size_t at = 0;
            wxString value;
            bool markup = false; // the template says the value is markup
            // Markup another template made, read where element text goes as
            // the text's own (value stands for it elsewhere).
            std::shared_ptr<const MadeMarkup> made;
        };
        wxString text;
        std::vector<Value> values;
        // Adds text of the template, or a value at the end of the text.
        void AddText(const wxString& more) { text << more; }
        void AddValue(const wxString& value, bool markup, std::shared_ptr<const MadeMarkup> made = nullptr)
        {
            values.push_back({text.length(), value, markup, std::move(made)});
            text << '$';
        }
    };
    // One value for every occurrence of its token; markup as for
    // ReplaceInPlace. With made markup, where element text goes the markup
    // is read as the text's own, each of its values escaped where it lands;
    // elsewhere value stands for it.
    struct Replacement
    {
        Replacement() = default;
        Replacement(const wxString& token_, const wxString& value_, bool markup_ = false,
                    std::shared_ptr<const MadeMarkup> made_ = nullptr)
            : token(token_), value(value_), markup(markup_), made(std::move(made_))
        {
        }
        wxString token;
        wxString value;
        bool markup = false;
        std::shared_ptr<const MadeMarkup> made;
    };
    // Every token of the list replaced in one walk over the text, each value
    // escaped for its place with every other value known, so that the order
    // of the list changes nothing (where two tokens start at one place, the
    // longer one is read). A value that would decide how the rest of the
    // text is read (a tag's or an attribute's name that a value follows, a
    // script's type or language, an annotation's encoding, a "<base>", a
    // "<meta>" that names an HTTP header or a character set, the scheme of
    // an address, the type of a "data:" address that is not a picture or
    // plain text, an animation's target) is refused, as is a value in a
    // "data:" address a script element loads (whatever its type), a value
    // in an import map that is not a whole address, a value that would
    // make "<?" (on any page) and the template's text after a whole script
    // address of the program's own.
    // false, text untouched, as for ReplaceInPlace.
    static bool ReplaceAllInPlace(wxString& text, const std::vector<Replacement>& replacements,
                                  SubstitutionContext context, size_t limit, bool phpPage = false,
                                  bool* refused = nullptr);
    // Made markup alone as a text of that context, each value escaped for
    // its place; false as for ReplaceInPlace.
    static bool WriteMadeMarkup(const MadeMarkup& made, wxString& text, SubstitutionContext context, size_t limit,
                                bool phpPage = false, bool* refused = nullptr);
    // Where each occurrence of token stands in the text as ReplaceInPlace
    // reads it, in order: "text", "rcdata", "rawtext", "script", "comment",
    // "foreign <element>", "attribute <element> <name>", "tag" (a tag's or
    // an attribute's name), "endtag", "php", "raw", or "refused" where no
    // value is written.
    static std::vector<wxString> DescribeValuePlaces(const wxString& text, const wxString& token,
                                                     SubstitutionContext context, bool phpPage = false);
    // The markup of an image list or a data set through the property's
    // "gallerytemplate", its row values escaped where the markup alone puts
    // them; made (when given) gets the markup with its values apart. The
    // publish flag changes nothing.
    wxString GetGalleryCode(CXmlElement* property, const wxString& value, bool publish,
                            std::shared_ptr<const MadeMarkup>* made = nullptr);
    wxString GetDataSetCode(CXmlDocument& descriptor, CXmlElement* property, const wxString& value, bool publish,
                            std::shared_ptr<const MadeMarkup>* made = nullptr);

    // Reads a template as CXmlDocument::Parse reads it with its white
    // space, but keeps each run of text in its place among the elements:
    // a child without a name holds it, as it stands; a CDATA section is
    // such a run, markers included. False when the text goes beyond the
    // reader's limits.
    static bool ReadTemplate(const wxString& text, CXmlDocument& templateDoc);
    // The template language: expands the children of element (or runs the
    // for-each element) into output, with row as the current row (may be
    // null). The template's own text and markup are written as they stand;
    // the row values it inserts (a "{FIELD}" in an attribute, an
    // "xsl:value-of") and, while RunTemplate runs it, the object's own
    // values at their tokens are kept apart, to be escaped where they land.
    // A token where no value can be kept apart (an element's or an
    // attribute's name, an instruction's attribute) refuses the template.
    void ProcessTemplate(CXmlDocument& templateDoc, CXmlElement* element, MadeMarkup& output, CXmlDocument& data,
                         CXmlElement* row);
    void ProcessDataSet(CXmlDocument& templateDoc, CXmlElement* forEach, MadeMarkup& output, CXmlDocument& data,
                        CXmlElement* row);

    // Published files: the descriptor's FILES tree, the files chosen in
    // file, image-list and data-set rows. False when a file could not be
    // written or copied, or a name from the package was refused.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    bool ProcessFiles(CXmlElement* element, const wxString& folder);
    // The descriptor's script modules that the program carries.
    void IncludeResource(wxArrayString& resources) override;

    // Asset and link slots: file, image-list and data-set file cells; link
    // and data-set link cells, numbered in descriptor order.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;

    // Reads the package of that file name from the "extensions" folder
    // (whatever folder the path names) and its object descriptor. False only
    // when there is no such package file (or its name is not a plain file
    // name). With interactive, the inspector shows the new rows at once.
    bool Initialize(const wxString& packagePath, bool interactive);

    // The stored value of the variable (token compared without regard to
    // case; the first match in the map's order); false, value untouched,
    // when none is stored.
    bool LookupVariable(const wxString& token, wxString& value) const;

    bool m_initialized;
    int m_minWidth;
    int m_minHeight;
    CXmlDocument m_descriptor;
    bool m_useDiv;
    int m_renderMethod;
    wxString m_html;
    wxString m_text;
    std::map<wxString, wxString> m_variables;
    int m_rowIndex;
    wxString m_packagePath;
    wxBitmap m_icon;

    // Bounds on what a package's texts may make: the length of any text
    // built, levels of template elements, template steps per expansion, and
    // image-list or data-set expansions nested through their own values.
    static constexpr size_t MaxTextLength = 8 * 1024 * 1024;
    static constexpr int MaxTemplateDepth = 64;
    static constexpr long MaxTemplateSteps = 200000;
    static constexpr int MaxListNesting = 4;
    static constexpr int MaxListExpansions = 64;
    // Levels of FOLDER elements written.
    static constexpr int MaxFolderDepth = 32;

    // A section's text: entities decoded (when unescape), then base64 when
    // the cleaned text decodes as such, else the text itself with its line
    // breaks. Bytes are read as UTF-8, or as Latin-1 when they are not.
    static wxString DecodeSection(const wxString& text, bool unescape);
    // The bytes of a FILE's text when it is base64; false otherwise.
    static bool DecodeSectionBytes(const wxString& text, std::string& bytes);
    // Bytes as text: UTF-8 when they are valid UTF-8 (utf8 set), else
    // Latin-1; and back the same way.
    static wxString TextFromBytes(const std::string& bytes, bool* utf8 = nullptr);
    static std::string BytesFromText(const wxString& text, bool utf8);

    // The first child of that name (ignoring case), found by index so that
    // no child cursor moves.
    static CXmlElement* FindChild(const CXmlElement* parent, const wxString& name);
    // Calls visit for every PROPERTY of every CATEGORY of the descriptor's
    // PROPERTIES, in document order, and enter for each CATEGORY before its
    // properties.
    struct SkipCategory
    {
        void operator()(CXmlElement*) const {}
    };
    template <typename Visit, typename Enter = SkipCategory>
    static void ForEachProperty(CXmlDocument& descriptor, Visit visit, Enter enter = Enter())
    {
        CXmlElement* properties = FindChild(&descriptor.m_root, "PROPERTIES");
        if (!properties)
            return;
        for (size_t c = 0; c < properties->GetChildCount(); ++c)
        {
            CXmlElement* category = properties->GetChild(c);
            if (!category->m_name.IsSameAs("CATEGORY", false))
                continue;
            enter(category);
            for (size_t p = 0; p < category->GetChildCount(); ++p)
            {
                CXmlElement* property = category->GetChild(p);
                if (property->m_name.IsSameAs("PROPERTY", false))
                    visit(property);
            }
        }
    }

private:
    void SetDefaults();
    // The section's decoded text, or empty text without one.
    wxString GetSection(const wxString& name);
    // The current value of a PROPERTY: the stored entry, else its default.
    wxString GetCurrentValue(const CXmlElement* property) const;
    // A PROPERTY's default. A file default (a file row, the file cells of an
    // image list or data set) may name only a file the package carries:
    // GetPackageFile turns it into that file's full path, or empty text.
    wxString GetPackageDefault(const CXmlElement* property) const;
    // The file below the package's installed folder that a relative name
    // from the package names; a web address as it is; empty text for any
    // other name or a file that is not there.
    wxString GetPackageFile(const wxString& name) const;
    // The substitution of every PROPERTY into text; markupBuild for the
    // object's own markup, placeholders the walk's values that no PROPERTY
    // of their token takes. False (text empty, logged) when a value was
    // refused or the text grew too long.
    bool SubstituteProperties(wxString& text, bool markupBuild, bool publish, SubstitutionContext context,
                              bool phpPage, const std::vector<Replacement>& placeholders = {});
    // The values of the PROPERTY tokens that text holds, as
    // SubstituteProperties puts them in; broken set when one is too long.
    std::vector<Replacement> PropertyValues(const wxString& text, bool markupBuild, bool publish, bool phpPage,
                                            bool& broken);
    // Whether the text holds a PROPERTY's token.
    bool HoldsToken(const wxString& text);
    // Adds the template's own text to output, each token in it a value of
    // its own (attribute: the text is an attribute value's, escaped as
    // such).
    void AddTemplateText(MadeMarkup& output, const wxString& text, bool attribute);
    // Whether the text holds a token of the template run's values.
    bool HoldsTemplateToken(const wxString& text) const;
    // Fills in "$LEFT$", "$TOP$", "$WIDTH$", "$HEIGHT$" (with position) and
    // "$ID$", escaped for their places, in markup kept from before.
    void FillPlaceholders(wxString& text, bool position, SubstitutionContext context);
    // A section's text with every PROPERTY's value and the placeholders
    // (the position with position) put in by one walk over the template.
    void FillSection(wxString& text, bool markupBuild, bool position, SubstitutionContext context);
    // Whether the object's page is run by the server as script.
    bool OnServerPage() const;
    // Runs a template over a data document; empty output when the template
    // goes beyond the bounds or puts a value where it cannot stand.
    wxString RunTemplate(const wxString& templateText, CXmlDocument& data,
                         std::shared_ptr<const MadeMarkup>* made);
    // Walks the asset (or link) slots in order; visit gets each slot's text
    // and a writer, and returns true to stop.
    using SlotWriter = std::function<void(const wxString& text)>;
    void WalkSlots(bool links, const std::function<bool(const wxString& text, const SlotWriter& write)>& visit);
    // Re-points asset files that are missing to the site's file folder.
    void RelocateMissingAssets(CZelvanDoc* document);
    // Copies a chosen file into folder; true for an empty value or a web
    // address, which are not copied.
    bool CopyChosenFile(const wxString& source, const wxString& folder);
    bool ProcessFilesAt(CXmlElement* element, const wxString& folder, int depth);
    // Writes a FILE of the package under name into folder (named: a value
    // made the name), its values put in when it is processed; false, with
    // the warning, when it is left out or cannot be written.
    bool WriteAddonFile(const CXmlElement* file, bool named, const wxString& name, std::string& bytes,
                        const wxString& folder);

    int m_templateDepth = 0;
    long m_templateSteps = 0;
    bool m_templateBroken = false;
    bool m_templateRefused = false; // a row's field where it cannot be written safely
    const std::vector<Replacement>* m_templateValues = nullptr; // the object's values in the template run
    int m_listNesting = 0;
    int m_listExpansions = 0;

    // Takes over the root attributes and design picture of a parsed
    // descriptor.
    void ReadDescriptorRoot();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CWebAddon);
};
