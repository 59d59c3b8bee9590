#pragma once

#include <wx/string.h>

#include <vector>

// Follows the text of a PHP block the way PHP's own scanner reads it, one
// step at a time: code, the string kinds (with the expressions that double
// quotes, backticks and heredocs interpolate), comments, heredocs and
// nowdocs. The block ends at a "?>" in code or in a one-line comment, never
// at one inside a string, a heredoc or a block comment.
class CPhpScanner
{
public:
    enum Mode
    {
        Code,
        Single,
        Double,
        Backtick,
        LineComment,
        BlockComment,
        Heredoc,
        Nowdoc
    };

    // Takes the character at (or a group that belongs together, such as a
    // heredoc's opening line or the "?>" that ends the block); answers how
    // many characters it took.
    size_t Step(const wxString& text, size_t at);

    Mode GetMode() const { return m_mode; }
    // The last step took the "?>" that ends the block.
    bool Closed() const { return m_closed; }
    // Inside a heredoc or nowdoc: its label, and whether only blanks stand
    // between the last line break and the place reached.
    const wxString& Label() const { return m_label; }
    bool AtLineStart() const { return m_lineStart; }
    // Inside an expression that a string interpolates ("{$...}", "${...}").
    bool Interpolating() const { return !m_braces.empty(); }

    // The position of the "?>" that ends the block whose code starts at
    // from; npos when the block runs to the end of the text.
    static size_t FindBlockEnd(const wxString& text, size_t from);

private:
    size_t StepCode(const wxString& text, size_t at);
    size_t StepString(const wxString& text, size_t at);
    size_t StepDoc(const wxString& text, size_t at);

    struct Open
    {
        Mode mode; // the string the expression returns to
        int depth; // "{" opened inside the expression
    };

    Mode m_mode = Code;
    bool m_closed = false;
    bool m_lineStart = false;
    wxString m_label;
    std::vector<Open> m_braces;
};
