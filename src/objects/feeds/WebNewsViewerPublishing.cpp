// What the news viewer writes into a page: its box, its style rules, the
// page script's call with the items, and the PHP proxies beside the page.

#include "objects/feeds/WebNewsViewer.h"

#include <wx/filename.h>

#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/NetworkTextFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

#include <algorithm>
#include "html/SupportFileCatalog.h"

namespace
{
// Turns a news viewer into what its published page needs: an empty box element, style rules for
// the content that goes into it, a ready script that starts the jQuery plugin, and PHP files that
// the server runs. The data source and fetch mode decide the path of the items. Local headlines
// are written straight into the script, RSS and blog feeds pass through a generated proxy unless
// fetching is direct, and Twitter uses a proxy of its own. The script and the file copy build the
// proxy names from the same base, and box, styles and script find each other through Name, escaped
// anew for each place.
const char* const NewsViewerPicture = "zv.newsviewer.gif";

// The name as a script identifier: any other character becomes "_".
wxString NewsViewerIdentifier(const wxString& name)
{
    wxString id;
    for (const wxUniChar c : name)
    {
        // Only ASCII letters count, although a script would accept more, so "Café 1" becomes
        // "Caf__1".
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        const bool digit = c >= '0' && c <= '9';
        id << ((letter || digit) ? c : wxUniChar('_'));
    }
    // An identifier cannot be empty or start with a digit, so "2news" becomes "_2news" and an
    // empty name becomes "_".
    if (id.empty() || (id[0] >= '0' && id[0] <= '9'))
        id.Prepend("_");
    return id;
}

// A headline's published address; empty for none: no link, or the bare
// scheme a headline keeps when no page or address was chosen.
wxString NewsViewerLink(const wxString& resolved)
{
    wxString trimmed = resolved;
    trimmed.Trim(true).Trim(false);
    const wxString lower = trimmed.Lower();
    return lower == "http://" || lower == "https://" ? wxString() : trimmed;
}

// One indented CSS declaration with its line end. Callers pass the text for both states, so a
// style that is off is also written out and does not fall back to what the element would inherit.
wxString NewsViewerSwitch(bool on, const char* yes, const char* no)
{
    return wxString("   ") + (on ? yes : no) + "\r\n";
}

// Writes the text as the file's bytes; false when it could not be written.
bool NewsViewerWriteFile(const wxString& path, const wxString& text)
{
    // An empty path is a failure, reported before any writer is made.
    if (path.empty())
        return false;
    CAtomicFileWriter writer(path);
    // The buffer is named so that data and length come from one conversion. The length counts
    // UTF-8 bytes, not characters.
    const wxScopedCharBuffer bytes = text.utf8_str();
    // The order matters: Commit is reached only after the file was opened and the whole text was
    // written.
    return writer.IsOpen() && writer.Write(bytes.data(), bytes.length()) && writer.Commit();
}

// Puts a file from the support catalog into the folder. A name the catalog does not hold gives
// false and leaves the folder as it was.
bool NewsViewerWriteStored(const wxString& name, const wxString& folder)
{
    const CSupportFileCatalog::StoredFile* stored = CSupportFileCatalog::Find(name);
    if (!stored)
        return false;
    ExtractResourceFile(name, folder, stored->data, stored->size);
    // Success is judged by the file being there after the extraction; its content is not compared.
    return wxFileName(folder, name).FileExists();
}
} // namespace

void CWebNewsViewer::IncludeResource(wxArrayString& resources)
{
    // jQuery is listed ahead of the plugin that extends it, and this order should be kept. Other
    // objects on the page may ask for the same scripts, hence the unique add.
    AddIfUnique(resources, "jquery-1.7.2.min.js");
    AddIfUnique(resources, "zv.newsviewer.js");
}

// The stem of the proxy file names, limited to lower-case ASCII letters, digits, "_" and "-", so
// that it needs no escaping in a file path or an address. "News Viewer 1" gives "news_viewer_1",
// and an empty name gives "newsviewer".
wxString CWebNewsViewer::GetFileNameBase() const
{
    wxString base;
    for (const wxUniChar c : Name.Lower())
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        base << (plain ? c : wxUniChar('_'));
    }
    return base.empty() ? wxString("newsviewer") : base;
}

// For a blog the id is appended directly, with no separator added here, so the blog address has to
// end exactly where the id begins. Every other source yields the stored feed address. The result
// goes into the page script when fetching is direct, and into the feed proxy otherwise.
wxString CWebNewsViewer::GetSourceFeedAddress() const
{
    return m_dataSource == NewsSourceBlog ? GetBlogFeedAddress() + m_blogFriendId : m_feedUrl;
}

// ---------------------------------------------------------------------------
// The page

wxString CWebNewsViewer::GetHTMLCode(bool innerOnly)
{
    // The box has no content of its own at publishing time, so there is nothing to return when
    // only the inside is wanted.
    if (innerOnly)
        return wxString();
    wxString html;
    html << BeforeTagHTML;
    html << "<div id=\"" << ToSafeAttribute(Name) << "\" style=\"position:absolute;overflow:hidden";
    if (BorderWidth > 0)
    {
        // The shorthand is built in two steps, and the space after the colour separates it from
        // the style name. A width of 2 and pure red give ";border:2px #FF0000 " before the style.
        html << wxString::Format(";border:%dpx #%02X%02X%02X ", BorderWidth, BorderColor.Red(), BorderColor.Green(),
                                 BorderColor.Blue())
             << CBorder::GetStyleName(BorderStyle);
    }
    // Any other background mode writes no colour, so whatever lies behind the box shows through.
    if (BackgroundMode == 0)
        html << ";background-color:" << RGB2String(BackgroundColor);
    if (!Visible)
        html << ";visibility:hidden";
    // The border is drawn inside the object's box, as on the canvas.
    const int border = BorderWidth > 0 ? BorderWidth : 0;
    // CSS width and height leave out the border, so it is taken off on both sides: a 200 pixel box
    // with a 3 pixel border is written as 194. A box smaller than its two borders gives 0, because
    // a negative width would be invalid and ignored. The $ names are placeholders still to be
    // replaced with the position and stacking order.
    html << ";left:$LEFT$px;top:$TOP$px;width:" << std::max(0, Rect.width - 2 * border)
         << "px;height:" << std::max(0, Rect.height - 2 * border) << "px;z-index:$Z_INDEX$;";
    // The custom style comes last in the attribute, so its declarations win over the ones written
    // above.
    html << CustomStyleHTML << "\"";
    if (!InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">\r\n</div>";
    html << AfterTagHTML;
    return html;
}

// Builds the rules for the elements inside the box. Each selector starts with the object's id, so
// that several viewers on one page keep their own fonts and colours.
wxString CWebNewsViewer::GetCSS()
{
    const wxString id = "#" + EscapeCssIdentifier(Name);
    const int width = Rect.width;
    const int height = Rect.height;
    wxString css;
    // The shadow gets a rule of its own on the box, and only if an offset or the blur is set. With
    // all three at zero a shadow would lie hidden behind the box.
    if (BoxShadowOffsetX != 0 || BoxShadowOffsetY != 0 || BoxShadowBlur != 0)
    {
        css << id << " \r\n{\r\n"
            << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255) << "}\r\n";
    }

    // Each headline is as high as the box and is positioned on its own, so headlines overlap
    // rather than stack and can be moved one by one.
    css << id << " .headline\r\n{\r\n";
    css << "   position: absolute;\r\n";
    css << "   height: " << height << "px;\r\n";
    // The starting offset puts a headline outside the box, whose overflow is hidden, so it stays
    // out of sight until it is moved in. In a slide show the animation picks the side: 2 right, 3
    // left, 4 below, 5 above. Every other display mode starts below the box.
    if (m_displayMode == NewsModeSlideShow)
    {
        switch (m_animation)
        {
        case 2:
            // In a box 300 pixels wide the headline starts at 310, ten pixels past the right edge.
            // The width is spelled out because an absolutely positioned element would otherwise
            // shrink to fit its text and the space left.
            css << "   left: " << (width + 10) << "px;\r\n   width: " << width << "px;\r\n";
            break;
        case 3:
            // With a width of 300 the headline starts at -310, so its right edge ends ten pixels
            // left of the box.
            css << "   left: -" << (width + 10) << "px;\r\n   width: " << width << "px;\r\n";
            break;
        case 4:
            css << "   top: " << (height + 10) << "px;\r\n";
            break;
        case 5:
            css << "   top: -" << (height + 10) << "px;\r\n";
            break;
        // The remaining animations get no offset, so their headlines start in place.
        default:
            break;
        }
    }
    else
        css << "   top: " << (height + 10) << "px;\r\n";
    css << "   overflow: hidden;\r\n";
    css << "   font-family: " << GetCssFontFamily(m_descriptionFontName, false) << ";\r\n";
    // Font sizes are stored in points and converted to pixels here, as for the title and the date
    // below.
    css << "   font-size: " << PointToPixel(m_descriptionFontSize) << "px;\r\n";
    css << "   color: " << RGB2String(m_descriptionColor) << ";\r\n";
    css << NewsViewerSwitch(m_descriptionBold, "font-weight: bold;", "font-weight: normal;");
    css << NewsViewerSwitch(m_descriptionItalic, "font-style: italic;", "font-style: normal;");
    css << NewsViewerSwitch(m_descriptionUnderline, "text-decoration: underline;", "text-decoration: none;");
    // Opacity is a percentage, and 100 needs no declaration. It is applied to the headlines, so
    // the box's own background is not faded by this rule.
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << "}\r\n";

    // The title's own rule is needed because browsers give h4 a size, weight and margins that
    // would override what it inherits from the headline.
    css << id << " h4\r\n{\r\n";
    css << "   margin-top: .5em;\r\n";
    css << "   margin-bottom: .25em;\r\n";
    css << "   font-family: " << GetCssFontFamily(m_titleFontName, false) << ";\r\n";
    css << "   font-size: " << PointToPixel(m_titleFontSize) << "px;\r\n";
    css << "   color: " << RGB2String(m_titleColor) << ";\r\n";
    css << NewsViewerSwitch(m_titleBold, "font-weight: bold;", "font-weight: normal;");
    css << NewsViewerSwitch(m_titleItalic, "font-style: italic;", "font-style: normal;");
    css << NewsViewerSwitch(m_titleUnderline, "text-decoration: underline;", "text-decoration: none;");
    css << "}\r\n";

    // Browsers give links a colour and underline of their own, so the h4 rule does not reach a
    // linked title. Both settings are repeated on the link to make linked and plain titles look
    // alike.
    css << id << " h4 a\r\n{\r\n";
    css << "   color: " << RGB2String(m_titleColor) << ";\r\n";
    css << NewsViewerSwitch(m_titleUnderline, "text-decoration: underline;", "text-decoration: none;");
    css << "}\r\n";

    // Tied to the same flag as the date options in the script: without dates there is no element
    // to style.
    if (m_includeDate)
    {
        css << id << " .publication-date\r\n{\r\n";
        css << "   margin-bottom: 0px;\r\n";
        css << "   font-family: " << GetCssFontFamily(m_dateFontName, false) << ";\r\n";
        css << "   font-size: " << PointToPixel(m_dateFontSize) << "px;\r\n";
        css << "   color: " << RGB2String(m_dateColor) << ";\r\n";
        // Unlike the title and description, only styles that are switched on are written here. For
        // the others the date keeps what it inherits.
        if (m_dateBold)
            css << "   font-weight: bold;\r\n";
        if (m_dateItalic)
            css << "   font-style: italic;\r\n";
        if (m_dateUnderline)
            css << "   text-decoration: underline;\r\n";
        css << "}\r\n";
    }

    // The waiting mark sits above the headlines. Its left edge is put at the middle of the box and
    // then drawn back by 10 pixels.
    css << id << " .news-wait\r\n{\r\n";
    css << "   position: absolute;\r\n";
    css << "   top: 30%;\r\n";
    css << "   left: 50%;\r\n";
    css << "   margin-left: -10px;\r\n";
    css << "   z-index: 4;\r\n";
    css << "}\r\n";
    return css;
}

// Writes the call that starts the plugin on the box, with the settings as an options object. The
// options are added piece by piece with a leading comma, so mode has to stay first and maxItems,
// which closes the object, last.
wxString CWebNewsViewer::GetDocumentReadyScript()
{
    // The object's name may hold characters a variable cannot, so it is turned into an identifier
    // first. The array declaration and the param option both use this one string and so cannot
    // drift apart.
    const wxString data = NewsViewerIdentifier(Name) + "_Data";
    wxString script;
    if (m_dataSource == NewsSourceLocal)
    {
        script << "   var " << data << " = new Array();\r\n";
        for (size_t i = 0; i < m_headlines.GetCount(); ++i)
        {
            const CHeadLine& headline = m_headlines[i];
            // The text is escaped twice, in a fixed order: for HTML here, and for the script
            // string below. The browser undoes them in reverse, reading the string first and the
            // markup second. The non-breaking spaces are replaced after the HTML step so that
            // those it produced are caught too and the title can wrap.
            wxString title = EscapeText(headline.Title);
            title.Replace("&nbsp;", " ");
            // Stays empty when dates are off or the headline has no valid one. The slot is still
            // written, because the plugin gets plain arrays whose order is link, title, date,
            // description.
            wxString date;
            if (m_includeDate && headline.Date.IsValid())
                SystemTimeToHttpDate(headline.Date, date);
            script << "   " << data << "[" << i << "] = [\"" << EscapeJavaScriptString(NewsViewerLink(GetURLFromSmartLink(headline.Link)))
                   << "\", \"" << EscapeJavaScriptString(title) << "\", \"" << EscapeJavaScriptString(date) << "\", \""
                   << EscapeJavaScriptString(EscapeText(headline.Description)) << "\"];\r\n";
        }
    }

    const wxString base = GetFileNameBase();
    // The name is escaped as a CSS identifier and then as a script string. The second step keeps a
    // backslash added by the first from being consumed when the script is parsed, so that it
    // reaches the selector.
    script << "   $(\"#" << EscapeJavaScriptString(EscapeCssIdentifier(Name)) << "\").newsviewer({ mode: '";
    // The table is indexed by the display mode, so its order must follow the mode values. A value
    // outside 0 to 3 leaves the mode as an empty string instead of reading past the table.
    static const char* const modes[] = {"default", "scroller", "rotate", "ticker"};
    if (m_displayMode >= 0 && m_displayMode < 4)
        script << modes[m_displayMode];
    script << "'";
    if (m_displayMode == NewsModeSlideShow)
    {
        // The pause is stored in seconds and written in milliseconds. It is widened before the
        // multiplication, since 3,000,000 seconds would give 3,000,000,000, more than a 32-bit int
        // holds. Animation 0 is written with a duration of 0, whatever duration is stored.
        script << ", pause: " << (static_cast<long long>(m_pause) * 1000) << ", animation: " << m_animation
               << ", animationDuration: " << (m_animation == 0 ? 0 : m_animationDuration);
    }
    if (m_displayMode == NewsModeScroller)
        script << ", speed: " << m_speed;
    script << ", sortOrder: " << m_sortOrder;
    switch (m_dataSource)
    {
    case NewsSourceLocal:
        // The array's name goes in without quotes, so the plugin receives the array itself.
        script << ", dataSource: 'local', param: " << data;
        break;
    case NewsSourceRss:
    case NewsSourceBlog:
        // The proxy is named without a folder, so the browser looks for it beside the page. The
        // condition must match the one in CopyObjectSpecificFiles, or the page would ask for a
        // file that was not written.
        script << ", dataSource: 'rss', url: '"
               << EscapeJavaScriptString(m_fetchMode != NewsFetchDirect ? base + "_feed.php" : GetSourceFeedAddress())
               << "'";
        break;
    case NewsSourceTwitter:
        // Always through the proxy, whatever the fetch mode, which keeps the access keys in the
        // PHP file on the server and out of the page.
        script << ", dataSource: 'twitter', param: '" << EscapeJavaScriptString(m_twitterAccount) << "', url: '"
               << EscapeJavaScriptString(base + "_twitter.php") << "'";
        break;
    case NewsSourceFlickr:
        // No url is passed, and no proxy is written for this source.
        script << ", dataSource: 'flickr', param: '" << EscapeJavaScriptString(m_flickrQuery) << "'";
        break;
    // An unknown source adds neither dataSource nor param.
    default:
        break;
    }
    script << ", target: '" << EscapeJavaScriptString(m_linkTarget) << "'";
    if (m_includeDate)
        script << ", dateFormat: '" << EscapeJavaScriptString(m_dateFormat) << "'";
    else
        script << ", includeDate: false";
    script << ", maxItems: " << m_maxItems << "});\r\n";
    return script;
}

// ---------------------------------------------------------------------------
// The proxies

wxString CWebNewsViewer::GetTwitterProxy() const
{
    // Makes a PHP string literal. The quote style is passed along because "$" and backslash
    // sequences have a meaning inside double quotes that they lack inside single ones.
    const auto quoted = [](const wxString& text) { return "\"" + EscapePhpString(text, PhpQuote::Double) + "\""; };
    // The number asked for and the number passed on differ at the edges. With 3 items wanted, 5
    // are requested and the array_slice below keeps 3; with 250 wanted, 100 are requested and at
    // most those are shown.
    const int count = m_maxItems;
    // The timeline service answers 5 to 100 tweets a call.
    const int asked = count < 5 ? 5 : (count > 100 ? 100 : count);
    const wxString api = TwitterApiAddress;
    wxString php;
    php << "<?php\r\n";
    // The session and the header further down have to come before any output, because PHP sends
    // its headers along with the first byte of the body.
    php << "   session_start();\r\n";
    php << "   require_once(\"twitteroauth.php\");\r\n";
    php << "   $consumerkey = " << quoted(m_twitterConsumerKey) << ";\r\n";
    php << "   $consumersecret = " << quoted(m_twitterConsumerSecret) << ";\r\n";
    php << "   $accesstoken = " << quoted(m_twitterAccessToken) << ";\r\n";
    php << "   $accesstokensecret = " << quoted(m_twitterAccessTokenSecret) << ";\r\n";
    php << "\r\n";
    php << "   $connection = new TwitterOAuth($consumerkey, $consumersecret, $accesstoken, $accesstokensecret);\r\n";
    php << "   header('Content-Type: application/json');\r\n";
    // Tweets are requested by user id, while the object stores an account name, so a first call
    // looks up the id. The name is encoded by PHP when the proxy runs, not while this text is
    // built.
    php << "   $user = $connection->get(\"" << api << "/2/users/by/username/\" . rawurlencode("
        << quoted(m_twitterAccount) << "));\r\n";
    // Without an id there is no timeline to ask for, so the proxy ends with status 502 and no
    // body. An account that merely has no tweets takes the other path and answers an empty list.
    php << "   if (!isset($user->data->id))\r\n";
    php << "   {\r\n";
    php << "      http_response_code(502);\r\n";
    php << "      exit;\r\n";
    php << "   }\r\n";
    php << "   $timeline = $connection->get(\"" << api << "/2/users/\" . rawurlencode($user->data->id) . \"/tweets?max_results="
        << asked << "&tweet.fields=created_at\");\r\n";
    // Starting from an empty array makes an answer without data come out as "[]" rather than null.
    php << "   $tweets = array();\r\n";
    php << "   if (isset($timeline->data) && is_array($timeline->data))\r\n";
    php << "   {\r\n";
    php << "      foreach (array_slice($timeline->data, 0, " << count << ") as $tweet)\r\n";
    // Rewrites the date into another layout: "2024-01-02T03:04:05Z" becomes "Tue Jan 02 03:04:05
    // +0000 2024". The offset is fixed text, which is correct because gmdate gives UTC whatever
    // time zone the server is set to.
    php << "         $tweets[] = array('text' => $tweet->text, 'created_at' => gmdate('D M d H:i:s +0000 Y', "
           "strtotime($tweet->created_at)));\r\n";
    php << "   }\r\n";
    php << "   echo json_encode($tweets);\r\n";
    php << "?>\r\n";
    return php;
}

namespace
{
// The proxy's lines, written with CRLF line ends.
wxString NewsViewerPhpLines(const char* lines)
{
    // Expects bare "\n" line ends; a line already ending in CRLF would get a second "\r". The \r
    // and \n spelled out in the PHP code are untouched, because in a raw string they are a
    // backslash and a letter.
    wxString text(lines);
    text.Replace("\n", "\r\n");
    return text;
}

// Headers that keep a browser from running the answer as a page of the
// site, and the bounds of one fetch.
const char* const FeedProxyHead = R"(   header('Content-Type: text/xml');
   header('X-Content-Type-Options: nosniff');
   header("Content-Security-Policy: sandbox; default-src 'none'");
)";

// The limit is 4 * 1024 * 1024 bytes, used by both fetch variants and again by the final check.
// $feed stays false unless a fetch succeeds, and the tail turns that false into a 502 answer.
const char* const FeedProxyBounds = R"(   $limit = 4194304;
   $feed = false;
)";

// Where a fetch may go, in both fetch modes: a host whose addresses are
// all public, connected to at the address that was checked, so that a
// second lookup cannot lead elsewhere.
const char* const FeedProxyAddressCheck = R"(   // Whether an address may be fetched: not loopback, private, link-local,
   // unspecified, shared, multicast or reserved. An IPv4 address carried
   // inside an IPv6 one is judged as itself.
   function feed_public_address($ip)
   {
      $packed = @inet_pton($ip);
      if ($packed === false)
         return false;
      if (strlen($packed) == 16)
      {
         $prefix = substr($packed, 0, 12);
         if ($prefix == str_repeat("\0", 12) || $prefix == str_repeat("\0", 10) . "\xff\xff"
             || $prefix == "\0\x64\xff\x9b" . str_repeat("\0", 8))
            return feed_public_address(inet_ntop(substr($packed, 12)));
         $a = ord($packed[0]);
         return $a >= 0x20 && $a <= 0x3f && !($a == 0x20 && ord($packed[1]) == 0x02);
      }
      $a = ord($packed[0]);
      $b = ord($packed[1]);
      return !($a == 0 || $a == 10 || $a == 127 || $a >= 224 || ($a == 100 && $b >= 64 && $b < 128)
               || ($a == 169 && $b == 254) || ($a == 172 && $b >= 16 && $b < 32) || ($a == 192 && $b == 168)
               || ($a == 192 && $b == 0 && ord($packed[2]) == 0) || ($a == 198 && ($b == 18 || $b == 19)));
   }
   // The address a host is fetched from: the host itself when it is an
   // address, else the first it resolves to; false when it resolves to
   // none, or to any that may not be fetched.
   function feed_address($host)
   {
      $host = trim($host, '[]');
      if (@inet_pton($host) !== false)
         $addresses = array($host);
      else
      {
         $addresses = @gethostbynamel($host);
         if (!$addresses && function_exists('dns_get_record'))
         {
            $addresses = array();
            foreach ((array)@dns_get_record($host, DNS_AAAA) as $record)
               if (isset($record['ipv6']))
                  $addresses[] = $record['ipv6'];
         }
      }
      if (!$addresses)
         return false;
      foreach ($addresses as $address)
         if (!feed_public_address($address))
            return false;
      return strpos($addresses[0], ':') === false ? $addresses[0] : '[' . $addresses[0] . ']';
   }
)";

// Reads by itself: the stream wrappers bound each read, never the whole.
const char* const FeedProxyStreamFetch = R"(   // A chunked body as its bytes; false when it is cut short or malformed.
   function feed_unchunk($body, $limit)
   {
      $data = '';
      $at = 0;
      while (preg_match('/\G([0-9a-fA-F]{1,8})[^\r\n]*\r\n/', $body, $size, 0, $at))
      {
         $at += strlen($size[0]);
         $length = hexdec($size[1]);
         if ($length == 0)
            return $data;
         if (strlen($body) < $at + $length + 2 || substr($body, $at + $length, 2) != "\r\n"
             || strlen($data) + $length > $limit)
            return false;
         $data .= substr($body, $at, $length);
         $at += $length + 2;
      }
      return false;
   }
   // An http(s) address read within 20 seconds and the size limit, through
   // at most five redirects.
   function fetch_feed($url, $limit)
   {
      $deadline = microtime(true) + 20;
      for ($hop = 0; $hop <= 5; $hop++)
      {
         $part = parse_url($url);
         if (!$part || !isset($part['scheme'], $part['host']) || !preg_match('/^https?$/i', $part['scheme']))
            return false;
         $secure = strtolower($part['scheme']) == 'https';
         $port = isset($part['port']) ? $part['port'] : ($secure ? 443 : 80);
         $host = $part['host'] . (isset($part['port']) ? ':' . $part['port'] : '');
         $target = (isset($part['path']) ? $part['path'] : '/') . (isset($part['query']) ? '?' . $part['query'] : '');
         $target = str_replace(' ', '%20', $target);
         if (preg_match('/[\x00-\x20\x7f]/', $target . $host) || ($left = $deadline - microtime(true)) <= 0)
            return false;
         $address = feed_address($part['host']);
         if ($address === false)
            return false;
         $context = stream_context_create(array('ssl' => array('peer_name' => trim($part['host'], '[]'))));
         $socket = @stream_socket_client(($secure ? 'tls://' : 'tcp://') . $address . ':' . $port, $code, $error,
                                         $left, STREAM_CLIENT_CONNECT, $context);
         if (!$socket)
            return false;
         fwrite($socket, "GET " . $target . " HTTP/1.0\r\nHost: " . $host . "\r\nConnection: close\r\n\r\n");
         $answer = '';
         while (!feof($socket) && strlen($answer) <= $limit + 65536 && ($left = $deadline - microtime(true)) > 0)
         {
            stream_set_timeout($socket, (int)$left, (int)(($left - (int)$left) * 1000000));
            $answer .= fread($socket, 65536);
         }
         $complete = feof($socket);
         fclose($socket);
         $split = strpos($answer, "\r\n\r\n");
         if (!$complete || $split === false || !preg_match('/^HTTP\/1\.[01] (\d\d\d)/', $answer, $status))
            return false;
         $headers = substr($answer, 0, $split);
         if ($status[1] >= 300 && $status[1] < 400 && preg_match('/\r\nLocation:[ \t]*([^\r\n]*)/i', $headers, $location))
         {
            $url = trim($location[1]);
            if (substr($url, 0, 2) == '//')
               $url = $part['scheme'] . ':' . $url;
            else if (substr($url, 0, 1) == '/')
               $url = $part['scheme'] . '://' . $host . $url;
            else if (!preg_match('/^[a-z][a-z0-9+.-]*:/i', $url))
               $url = $part['scheme'] . '://' . $host . preg_replace('/[^\/]*$/', '', isset($part['path']) ? $part['path'] : '/') . $url;
            continue;
         }
         if ($status[1] < 200 || $status[1] >= 300)
            return false;
         $body = substr($answer, $split + 4);
         if (preg_match('/\r\nTransfer-Encoding:[ \t]*chunked[ \t]*(\r\n|$)/i', $headers))
            return feed_unchunk($body, $limit);
         if (preg_match('/\r\nContent-Length:[ \t]*(\d+)/i', $headers, $length))
            return strlen($body) < $length[1] ? false : substr($body, 0, $length[1]);
         return $body;
      }
      return false;
   }
   if (preg_match('/^https?:\/\//i', $url))
      $feed = fetch_feed($url, $limit);
)";

// Each redirect is followed by hand, its host checked like the first.
const char* const FeedProxyCurlFetch = R"(   if (preg_match('/^https?:\/\//i', $url))
   {
      $deadline = microtime(true) + 20;
      for ($hop = 0; $hop <= 5; $hop++)
      {
         $part = parse_url($url);
         $left = $deadline - microtime(true);
         if (!$part || !isset($part['scheme'], $part['host']) || !preg_match('/^https?$/i', $part['scheme']) || $left <= 0)
            break;
         $address = feed_address($part['host']);
         if ($address === false)
            break;
         $port = isset($part['port']) ? $part['port'] : (strtolower($part['scheme']) == 'https' ? 443 : 80);
         $curl = curl_init();
         curl_setopt($curl, CURLOPT_URL, $url);
         // Whatever the name resolves to now, the address checked is the one
         // connected to.
         curl_setopt($curl, CURLOPT_CONNECT_TO, array('::' . $address . ':' . $port));
         curl_setopt($curl, CURLOPT_CONNECTTIMEOUT, 5);
         curl_setopt($curl, CURLOPT_TIMEOUT_MS, max(1, (int)($left * 1000)));
         curl_setopt($curl, CURLOPT_FOLLOWLOCATION, false);
         curl_setopt($curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
         $body = '';
         // The transfer stops once the feed is over the limit.
         curl_setopt($curl, CURLOPT_WRITEFUNCTION, function ($curl, $data) use (&$body, $limit)
         {
            $body .= $data;
            return strlen($body) > $limit ? 0 : strlen($data);
         });
         $done = curl_exec($curl);
         $status = curl_getinfo($curl, CURLINFO_HTTP_CODE);
         $next = curl_getinfo($curl, CURLINFO_REDIRECT_URL);
         curl_close($curl);
         if ($done && $status >= 300 && $status < 400 && $next)
         {
            $url = $next;
            continue;
         }
         if ($done && $status >= 200 && $status < 300)
            $feed = $body;
         break;
      }
   }
)";

// A path of the site: no scheme, not absolute, no "..", no control
// character. Then only a feed that parses is passed on, written anew
// without its declarations and processing instructions; entities are not
// expanded and nothing is loaded from the network.
const char* const FeedProxyTail = R"(   else if ($url != '' && !preg_match('/^[a-z][a-z0-9+.-]*:|^[\/\\\\]|\\\\|(^|\/)\.\.(\/|$)|[\x00-\x1f]/i', $url))
      $feed = @file_get_contents(__DIR__ . '/' . $url, false, null, 0, $limit + 1);
   $document = class_exists('DOMDocument') ? new DOMDocument() : null;
   if (!is_string($feed) || $feed === '' || strlen($feed) > $limit || !$document
       || !@$document->loadXML($feed, LIBXML_NONET) || !$document->documentElement
       || !in_array($document->documentElement->localName, array('rss', 'feed', 'RDF')))
   {
      http_response_code(502);
      exit;
   }
   print "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" . $document->saveXML($document->documentElement);
?>
)";
} // namespace

// Joins the pieces into one PHP script, so their order is part of its syntax. The address and the
// bounds must be set before the fetch code reads them. Both fetch variants end with an if block
// and the tail opens with "else if", so nothing may be put between those two.
wxString CWebNewsViewer::GetFeedProxy() const
{
    wxString php;
    // The opening tag must be the very first thing in the file: even a blank line ahead of it
    // would be output, after which headers may no longer be set.
    php << "<?php\r\n";
    // Set ahead of everything else, so the headers go out with the 502 answer as well.
    php << NewsViewerPhpLines(FeedProxyHead);
    // The address is fixed when the page is published, and the proxy reads nothing from the
    // request. A new feed address therefore takes effect only once the proxy is written again.
    php << "   $url = '" << EscapePhpString(GetSourceFeedAddress(), PhpQuote::Single) << "';\r\n";
    php << NewsViewerPhpLines(FeedProxyBounds);
    php << NewsViewerPhpLines(FeedProxyAddressCheck);
    // Any mode but cURL gets the socket variant. In both, one 20 second deadline covers all hops,
    // and the loop from 0 to 5 allows six requests, so a sixth redirect fails. The socket variant
    // reads up to 65536 bytes past the limit to leave room for the headers, and drops an answer
    // that did not reach its end. The cURL callback returns 0 once the body is too long, which
    // makes the transfer fail.
    php << NewsViewerPhpLines(m_fetchMode == NewsFetchCurl ? FeedProxyCurlFetch : FeedProxyStreamFetch);
    // Handles addresses that are not http(s) as files beside the proxy. It reads one byte more
    // than the limit, so that an oversized file is recognised as such and not cut to a length that
    // would pass. The root is compared by local name, which lets "rdf:RDF" through.
    php << NewsViewerPhpLines(FeedProxyTail);
    return php;
}

bool CWebNewsViewer::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // Nothing to do counts as success. The flag is only read here and not reset.
    if (onlyModified && !AssetsModified)
        return true;
    const wxString base = GetFileNameBase();
    // The generated proxies come first, and a failure ends the method before any support file is
    // written.
    if (m_dataSource == NewsSourceTwitter && !NewsViewerWriteFile(SafeJoinPath(outputFolder, base + "_twitter.php"),
                                                                  GetTwitterProxy()))
        return false;
    // The proxy only where the page fetches through it.
    if ((m_dataSource == NewsSourceRss || m_dataSource == NewsSourceBlog) && m_fetchMode != NewsFetchDirect
        && !NewsViewerWriteFile(SafeJoinPath(outputFolder, base + "_feed.php"), GetFeedProxy()))
        return false;
    // From here on a failure is remembered but does not stop the rest, so as many files as
    // possible are in place.
    bool ok = NewsViewerWriteStored(NewsViewerPicture, outputFolder);
    if (m_dataSource == NewsSourceTwitter)
    {
        // The call stands left of "&& ok" on purpose: the other way round, an earlier failure
        // would skip the write.
        ok = NewsViewerWriteStored("oauth.php", outputFolder) && ok;
        ok = NewsViewerWriteStored("twitteroauth.php", outputFolder) && ok;
    }
    return ok;
}
