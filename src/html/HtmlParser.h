#pragma once

#include <wx/string.h>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

// A tolerant HTML tokenizer. It never rejects input: the text is read into a
// flat list of nodes, and a closing tag adopts everything after the last open
// element of its name, so elements nest only where a closing tag was found.
// Script, style sheet and PHP bodies are kept raw; names, attribute values and
// text are kept exactly as written. The nodes write themselves back as HTML
// or as XHTML.
//
// Every walk over a tree (writing, text extraction, resizing, deleting) keeps
// its own stack on the heap, so a deeply nested input cannot exhaust the
// call stack.
class CHtmlParser
{
public:
    class CHtmlElement;
    class CHtmlNodeCollection;

    class CHtmlNode
    {
    public:
        enum NodeType
        {
            Element = 1,
            ElementClose = 2,
            Comment = 3,
            Script = 4,
            StyleSheet = 5,
            Text = 6,
            SgmlComment = 7,
            PHP = 8
        };

        CHtmlNode();
        virtual ~CHtmlNode();

        CHtmlNode(const CHtmlNode&) = delete;
        CHtmlNode& operator=(const CHtmlNode&) = delete;

        virtual int GetType() const = 0;
        // Append the node as HTML, or as XHTML.
        virtual void WriteHTML(wxString& out) = 0;
        virtual void WriteXML(wxString& out) = 0;
        // Appends the plain text under the node (only text nodes have any).
        virtual void ExtractText(wxString& out) const;
        // Turns pixel positions and sizes into percentages of width and height.
        virtual void MakeRelative(int width, int height);

        // The element this node belongs to; null at the top level.
        CHtmlElement* GetParent() const { return m_parent; }
        void SetParent(CHtmlElement* parent) { m_parent = parent; }

    private:
        CHtmlElement* m_parent;
    };

    // Text between tags, as written (entities are not decoded).
    class CHtmlText : public CHtmlNode
    {
    public:
        explicit CHtmlText(const wxString& text);
        int GetType() const override { return Text; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        void ExtractText(wxString& out) const override;
        const wxString& GetText() const { return m_text; }

    private:
        wxString m_text;
    };

    // "<!--" text "-->".
    class CHtmlComment : public CHtmlNode
    {
    public:
        explicit CHtmlComment(const wxString& text);
        int GetType() const override { return Comment; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        const wxString& GetText() const { return m_text; }

    protected:
        wxString m_text;
    };

    // "<!" text ">": a document type or another declaration.
    class CSgmlComment : public CHtmlComment
    {
    public:
        explicit CSgmlComment(const wxString& text);
        int GetType() const override { return SgmlComment; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
    };

    // The raw body of a script element.
    class CHtmlScript : public CHtmlNode
    {
    public:
        explicit CHtmlScript(const wxString& text);
        int GetType() const override { return Script; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        const wxString& GetText() const { return m_text; }

    private:
        wxString m_text;
    };

    // The raw body of a style element.
    class CHtmlStyleSheet : public CHtmlNode
    {
    public:
        explicit CHtmlStyleSheet(const wxString& text);
        int GetType() const override { return StyleSheet; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        const wxString& GetText() const { return m_text; }

    private:
        wxString m_text;
    };

    // The raw text of a PHP block; it is the only child of an element "php".
    class CHtmlPHP : public CHtmlNode
    {
    public:
        explicit CHtmlPHP(const wxString& text);
        int GetType() const override { return PHP; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        const wxString& GetText() const { return m_text; }

    private:
        wxString m_text;
    };

    // A closing tag; it only lives while the text is read.
    class CHtmlElementClose : public CHtmlNode
    {
    public:
        explicit CHtmlElementClose(const wxString& name);
        int GetType() const override { return ElementClose; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        const wxString& GetName() const { return m_name; }

    private:
        wxString m_name;
    };

    // Name and value as written; an attribute without "=" has the value "".
    class CHtmlAttribute
    {
    public:
        CHtmlAttribute(const wxString& name, const wxString& value);
        const wxString& GetName() const { return m_name; }
        const wxString& GetValue() const { return m_value; }
        void SetValue(const wxString& value) { m_value = value; }
        // name="value"
        wxString ToString() const;
        void AppendTo(wxString& out) const;

    private:
        wxString m_name;
        wxString m_value;
    };

    // An element's attributes in source order.
    class CHtmlAttributeCollection
    {
    public:
        size_t GetCount() const { return m_attributes.size(); }
        CHtmlAttribute& Item(size_t index) { return m_attributes[index]; }
        const CHtmlAttribute& Item(size_t index) const { return m_attributes[index]; }
        void Add(const wxString& name, const wxString& value) { m_attributes.emplace_back(name, value); }
        // The first attribute of that name (letter case ignored), or null.
        CHtmlAttribute* GetAttribute(const wxString& name);
        const CHtmlAttribute* GetAttribute(const wxString& name) const;

    private:
        friend class CHtmlElement;
        std::vector<CHtmlAttribute> m_attributes;
    };

    // An ordered list of nodes that it owns, and the element it belongs to
    // (null for a document's top level).
    class CHtmlNodeCollection
    {
    public:
        explicit CHtmlNodeCollection(CHtmlElement* parent = nullptr);
        ~CHtmlNodeCollection();

        CHtmlNodeCollection(const CHtmlNodeCollection&) = delete;
        CHtmlNodeCollection& operator=(const CHtmlNodeCollection&) = delete;

        CHtmlElement* GetParent() const { return m_parent; }
        size_t GetCount() const { return m_nodes.size(); }
        bool IsEmpty() const { return m_nodes.empty(); }
        CHtmlNode* Item(size_t index) const { return m_nodes[index]; }
        // Takes the node over and makes the collection's element its parent.
        void Add(CHtmlNode* node);
        // Deletes every node.
        void Clear();

        // The first element of that name (letter case ignored), or the first
        // element that has a direct child element of that name; null if none.
        CHtmlElement* FindElement(const wxString& name) const;

        void WriteHTML(wxString& out);
        void WriteXML(wxString& out);
        void MakeRelative(int width, int height);

    private:
        friend class CHtmlParser;
        CHtmlElement* m_parent;
        std::vector<CHtmlNode*> m_nodes;
    };

    class CHtmlElement : public CHtmlNode
    {
    public:
        explicit CHtmlElement(const wxString& name);
        ~CHtmlElement() override;

        int GetType() const override { return Element; }
        void WriteHTML(wxString& out) override;
        void WriteXML(wxString& out) override;
        void ExtractText(wxString& out) const override;
        void MakeRelative(int width, int height) override;

        // The name as written (whole, letter case kept).
        const wxString& GetElementName() const { return m_name; }
        CHtmlAttributeCollection& GetAttributes() { return m_attributes; }
        const CHtmlAttributeCollection& GetAttributes() const { return m_attributes; }
        // The value of the first attribute of that name (letter case
        // ignored), or an empty text.
        wxString GetAttribute(const wxString& name) const;
        CHtmlNodeCollection& GetChildren() { return m_children; }
        const CHtmlNodeCollection& GetChildren() const { return m_children; }

        bool selfClosed; // the tag ended with "/>"
        bool closed;     // a closing tag was matched to it

    private:
        friend class CHtmlNodeCollection;
        // One element's own part of the writers and of the resizing; the
        // children are walked by the caller.
        void WriteOpenHTML(wxString& out);
        void WriteCloseHTML(wxString& out) const;
        void WriteOpenXML(wxString& out);
        void WriteCloseXML(wxString& out) const;
        void ConvertToRelative(int width, int height);

        wxString m_name;
        CHtmlAttributeCollection m_attributes;
        CHtmlNodeCollection m_children;
    };

    // The result of a parse; deleting it deletes the whole tree.
    class CHtmlDocument
    {
    public:
        CHtmlDocument() = default;
        CHtmlDocument(const CHtmlDocument&) = delete;
        CHtmlDocument& operator=(const CHtmlDocument&) = delete;

        CHtmlNodeCollection& GetNodes() { return m_nodes; }
        const CHtmlNodeCollection& GetNodes() const { return m_nodes; }

    private:
        CHtmlNodeCollection m_nodes;
    };

    CHtmlParser();
    virtual ~CHtmlParser();

    CHtmlParser(const CHtmlParser&) = delete;
    CHtmlParser& operator=(const CHtmlParser&) = delete;

    // Reads the text into a new document, which the caller deletes. Never
    // fails. An unterminated PHP block, script or style body is reported
    // through the toolkit's log (as a warning) and runs to the end of the
    // text. A NUL character ends the text.
    CHtmlDocument* Parse(const wxString& text);

    // While the flag is set, reading stops as if the text ended there (the
    // import's cancel); nothing is reported. Null (the default): never
    // stopped.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

protected:
    // Each hands a new node to the document's top level.
    virtual void OnText(CHtmlDocument* document, CHtmlText* node);
    virtual void OnScript(CHtmlDocument* document, CHtmlScript* node);
    virtual void OnPHP(CHtmlDocument* document, CHtmlPHP* node);
    virtual void OnStyleSheet(CHtmlDocument* document, CHtmlStyleSheet* node);
    // Also notes the element as open, so that a closing tag can find it: an
    // override calls this one.
    virtual void OnElementOpen(CHtmlDocument* document, CHtmlElement* node);
    // Nests what follows the last open element of the tag's name under it,
    // then deletes the tag.
    virtual void OnElementClose(CHtmlDocument* document, CHtmlElementClose* node);
    virtual void OnComment(CHtmlDocument* document, CHtmlComment* node);
    virtual void OnSgmlComment(CHtmlDocument* document, CSgmlComment* node);

private:
    wxUniChar GetChar();
    wxUniChar SkipBlanks(wxUniChar c);
    wxUniChar ParseText(wxUniChar c, wxString& text);
    wxUniChar ParseTag(CHtmlNode*& node);
    wxUniChar ExtractName(wxUniChar c, wxString& name);
    wxUniChar ExtractValue(wxUniChar c, wxString& value, bool& selfClosing);
    wxUniChar ExtractComment(wxUniChar c, wxString& text);
    wxUniChar ExtractSGMLComment(wxUniChar c, wxString& text);
    wxUniChar ExtractPHP(wxUniChar c, wxString& body);
    wxUniChar ExtractScript(wxUniChar c, wxString& body);
    wxUniChar ExtractStyle(wxUniChar c, wxString& body);
    wxUniChar ExtractUntil(const wxString& terminator, wxString& body, wxUniChar c, const wxString& message);
    void AddTopLevel(CHtmlDocument* document, CHtmlNode* node);
    void MoveNodesDown(CHtmlNodeCollection& collection, const wxString& name);
    void ForgetOpenElements();

    bool IsStopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

    wxString m_text;
    size_t m_position;
    const std::atomic<bool>* m_stop = nullptr;
    wxString m_buffer; // reused while a name, value or body is collected

    // The top-level elements that a closing tag may still adopt into (no
    // children, not self-closed, not closed), in the order they stand, and
    // per lower-case name the positions of those of that name. A closing
    // tag finds its element through these, so reading stays linear however
    // many tags are unmatched.
    struct OpenElement
    {
        size_t index;
        CHtmlElement* element;
        std::vector<size_t>* sameName;
    };
    std::vector<OpenElement> m_open;
    std::unordered_map<std::wstring, std::vector<size_t>> m_openByName;
};
