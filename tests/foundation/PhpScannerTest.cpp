#include "foundation/PhpScanner.h"

#include <gtest/gtest.h>

namespace
{
// Where the block that starts after "<?php" ends, and the mode the scanner
// is in at a marked place ("@" stands for the place and is taken out).
struct ScannedPlace
{
    size_t blockEnd;
    CPhpScanner::Mode mode;
};

ScannedPlace ScanTo(const wxString& marked)
{
    const size_t place = marked.find('@');
    wxString text = marked;
    text.erase(place, 1);
    CPhpScanner scanner;
    size_t at = 0;
    while (at < place)
    {
        at += std::max<size_t>(1, scanner.Step(text, at));
        if (scanner.Closed())
            break;
    }
    return {CPhpScanner::FindBlockEnd(text, 0), scanner.GetMode()};
}
} // namespace

// A heredoc ends at its label when only blanks (spaces or tabs) stand before
// it on its line and no part of a name follows it; "${" in a double-quoted
// string opens an expression that a "}" ends; "#[" opens an attribute, not
// a comment. A "?>" inside a string or heredoc does not end the block.
TEST(PhpScanner, ReadsHeredocsInterpolationAndAttributesAsPhpDoes)
{
    const struct
    {
        const char* text;
        size_t blockEnd; // npos: the block runs to the end
        CPhpScanner::Mode mode;
    } cases[] = {
        {"echo <<<EOT\n?> @\nEOT;\n?>", 21, CPhpScanner::Heredoc},
        {"echo <<<EOT\n\tx\n\tEOT; $a = '@'; ?>", 30, CPhpScanner::Single},
        {"echo <<<EOT\n\t\tEOT;@ ?>", 19, CPhpScanner::Code},
        {"echo <<<EOT\nEOTX ?> '@\nEOT;\n?>", 27, CPhpScanner::Heredoc},
        {"echo <<<EOT\nEOT_1 ?>\nEOT2 @\nEOT;\n?>", 32, CPhpScanner::Heredoc},
        {"echo <<<'EOT'\n\tEOTé ?> {$x} @\n\tEOT;\n?>", 35, CPhpScanner::Nowdoc},
        {"echo \"${ \"?>\" } @\"; ?>", 19, CPhpScanner::Double},
        {"echo \"${a[\"?>\"]}\"; $b = '@'; ?>", 28, CPhpScanner::Single},
        {"echo \"{$a['}']} ?>\"; # @\n?>", 24, CPhpScanner::LineComment},
        {"#[A('?>')]\nfunction f() { return '@'; } ?>", 39, CPhpScanner::Single},
        {"# ?> @", 2, CPhpScanner::Code},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const ScannedPlace scanned = ScanTo(wxString::FromUTF8(c.text));
        EXPECT_EQ(scanned.blockEnd, c.blockEnd);
        EXPECT_EQ(scanned.mode, c.mode);
    }
}
