/*
 * Keeps a list of colour stops and turns it into a painted rectangle, CSS text or an archive
 * record. Both painting and CSS pass the colours through UsableColour. Drawing knows no style and
 * runs left to right; the CSS path first rearranges the stops for the style, then writes one stop
 * list into five declarations. m_count is public, so code that walks the filled slots takes its
 * limit from GetStopCount and not from the raw value.
 */
#include "foundation/GradientColor.h"

#include "foundation/ColorFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <climits>
#include <cmath>
#include <memory>

namespace
{

// One row per style. The two angles of a diagonal add up to 90 degrees, give or take a full turn:
// 315 + 135 = 450.
struct GradientStyleInfo
{
    const char* label;
    // Direction of the prefixed lines, in the old syntax ("top" names the
    // starting side; angles count counter-clockwise from "right").
    const char* prefixedDirection;
    // The same direction in the standard syntax ("to" names the end side;
    // angles count clockwise from "to top").
    const char* standardDirection;
    bool radial;
};

// The style value is the index, so the rows must keep the order of the enum in the header.
const GradientStyleInfo Styles[CGradientColor::StyleCount] = {
    {"Linear Up", "bottom", "to top", false},
    {"Linear Diagonal (Down/Right)", "315deg", "135deg", false},
    {"Linear Left", "right", "to left", false},
    {"Linear Diagonal (Down/Left)", "225deg", "225deg", false},
    {"Linear Down", "top", "to bottom", false},
    {"Linear Diagonal (Up/Left)", "135deg", "315deg", false},
    {"Linear Right", "left", "to right", false},
    {"Linear Diagonal (Up/Right)", "45deg", "45deg", false},
    {"Linear Up (50 percent)", "bottom", "to top", false},
    {"Linear Down (50 percent)", "top", "to bottom", false},
    {"Linear Left (50 percent)", "right", "to left", false},
    {"Linear Right (50 percent)", "left", "to right", false},
    {"Ellipse from Center", "circle", "circle", true},
    {"Ellipse to Center", "circle", "circle", true},
    {"Vista", "top", "to bottom", false},
    {"Glass", "top", "to bottom", false},
    {"Glossy", "top", "to bottom", false},
};

struct Stop
{
    wxColour colour;
    double position;
};

// The position as a whole percentage, truncated toward zero. A product that
// lies within rounding noise of a whole number counts as that number, so a
// stop stored at 0.29 is written as 29%, not 28%.
wxString PercentText(double position)
{
    double value = position * 100.0;
    // Infinity and NaN become 0, since the cast to int at the end is undefined for them.
    if (!std::isfinite(value))
        value = 0.0;
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) < 1e-9)
        value = nearest;
    value = std::trunc(value);
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return ToString(static_cast<int>(value)) + "%";
}

// Stop positions handed to the toolkit must lie in 0..1.
double DrawablePosition(double position)
{
    // Written as a negation so that NaN also ends up at 0.
    if (!(position > 0.0))
        return 0.0;
    return position < 1.0 ? position : 1.0;
}

} // namespace

CGradientColor::CGradientColor()
    : m_count(0)
{
    for (double& position : m_positions)
        position = 0.0;
}

CGradientColor::CGradientColor(const CGradientColor& other)
    : CGradientColor()
{
    *this = other;
}

CGradientColor& CGradientColor::operator=(const CGradientColor& other)
{
    if (this != &other)
    {
        m_name = other.m_name;
        // The raw count is copied even when it is out of range; just the slots within the limit
        // are.
        m_count = other.m_count;
        const int count = other.GetStopCount();
        for (int i = 0; i < count; ++i)
        {
            m_colors[i] = other.m_colors[i];
            m_positions[i] = other.m_positions[i];
        }
    }
    return *this;
}

CGradientColor::~CGradientColor() = default;

int CGradientColor::GetStopCount() const
{
    if (m_count < 0)
        return 0;
    return m_count < MaxStops ? m_count : MaxStops;
}

void CGradientColor::AddColor(wxColour colour, double position)
{
    const int count = GetStopCount();
    if (count >= MaxStops)
        return;
    m_colors[count] = colour;
    m_positions[count] = position;
    // Counting on from the limited value also replaces a negative m_count: the first stop then
    // goes to slot 0.
    m_count = count + 1;
}

void CGradientColor::Draw(wxDC* dc, const wxRect& rect) const
{
    const int count = GetStopCount();
    if (!dc || count == 0)
        return;

    // The context is a new object that the caller owns, and null when the DC's type is not
    // supported.
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::CreateFromUnknownDC(*dc));
    if (!context)
        return;

    // With one stop both ends are the same colour, which gives the solid fill.
    wxGraphicsGradientStops stops(UsableColour(m_colors[0]), UsableColour(m_colors[count - 1]));
    for (int i = 1; i < count - 1; ++i)
        stops.Add(UsableColour(m_colors[i]), DrawablePosition(m_positions[i]));

    context->SetBrush(context->CreateLinearGradientBrush(rect.x, rect.y, rect.x + rect.width, rect.y, stops));
    wxGraphicsPath path = context->CreatePath();
    path.AddRectangle(rect.x, rect.y, rect.width, rect.height);
    context->FillPath(path, wxODDEVEN_RULE);
}

wxString CGradientColor::GetCSS(int style) const
{
    const int n = GetStopCount();
    if (n < 2 || style < 0 || style >= StyleCount)
        return wxString();

    // The half styles write each stop twice, so 16 stops need 32 places.
    Stop working[2 * MaxStops];
    int count = 0;
    switch (style)
    {
    // Reversing the order and mirroring each position keeps an ascending list ascending: 0, 0.3, 1
    // becomes 0, 0.7, 1.
    case StyleEllipseToCenter:
        for (int k = 0; k < n; ++k)
            working[count++] = {m_colors[n - 1 - k], 1.0 - m_positions[n - 1 - k]};
        break;
    // Stops at 0, 0.3 and 1 come out at 0, 0.35, 0.5 and then 0.5, 0.65, 1.
    case StyleLinearUpHalf:
    case StyleLinearLeftHalf:
        // The first colour in the middle, the last at both ends.
        for (int k = 0; k < n; ++k)
            working[count++] = {m_colors[n - 1 - k], (1.0 - m_positions[n - 1 - k]) * 0.5};
        for (int k = 0; k < n; ++k)
            working[count++] = {m_colors[k], m_positions[k] * 0.5 + 0.5};
        break;
    // The same stops here give 0, 0.15, 0.5 and then 0.5, 0.85, 1.
    case StyleLinearDownHalf:
    case StyleLinearRightHalf:
        // The last colour in the middle, the first at both ends.
        for (int k = 0; k < n; ++k)
            working[count++] = {m_colors[k], m_positions[k] * 0.5};
        for (int k = 0; k < n; ++k)
            working[count++] = {m_colors[n - 1 - k], (1.0 - m_positions[n - 1 - k]) * 0.5 + 0.5};
        break;
    default:
        for (int k = 0; k < n; ++k)
            working[count++] = {m_colors[k], m_positions[k]};
        break;
    }

    wxString stopsText;
    // Each stop brings its own leading comma, since the list follows the direction directly.
    for (int i = 0; i < count; ++i)
        stopsText << "," << RGB2String(UsableColour(working[i].colour)) << " " << PercentText(working[i].position);

    const GradientStyleInfo& info = Styles[style];
    const wxString kind = info.radial ? "radial" : "linear";
    const wxString prefixedBody = kind + "-gradient(" + info.prefixedDirection + stopsText + ");\r\n";

    wxString css;
    css << "   background: -moz-" << prefixedBody;
    css << "   background: -webkit-" << prefixedBody;
    css << "   background: -o-" << prefixedBody;
    css << "   background: -ms-" << prefixedBody;
    // The standard line comes last because a later declaration wins in a browser that understands
    // several of them.
    css << "   background: " << kind << "-gradient(" << info.standardDirection << stopsText << ");\r\n";
    return css;
}

bool CGradientColor::Serialize(wxSerialize& archive)
{
    if (archive.IsStoring())
    {
        // The limited count is written, so that it matches the number of stops that follow.
        const int count = GetStopCount();
        archive.WriteString(m_name);
        archive.WriteInt(count);
        for (int i = 0; i < count; ++i)
        {
            wxColour colour = m_colors[i];
            SerializeColor(archive, colour);
            archive.WriteDouble(m_positions[i]);
        }
        return archive.IsOk();
    }

    wxString name;
    int stored = 0;
    // Read into locals first, so that a failure here leaves the record as it was.
    if (!archive.ReadString(name) || !ReadArchivedCount(archive, stored))
        return false;
    m_name = name;
    // The count grows only after a whole stop has been read; a failure midway leaves the record
    // holding the complete stops before it, and the caller gets false.
    m_count = 0;
    for (int i = 0; i < stored; ++i)
    {
        wxColour colour;
        double position = 0.0;
        SerializeColor(archive, colour);
        if (!archive.IsOk() || !archive.ReadDouble(position))
            return false;
        // Stops past the capacity are read, so that the archive stays in
        // step, and dropped.
        if (m_count < MaxStops)
        {
            m_colors[m_count] = colour;
            m_positions[m_count] = position;
            ++m_count;
        }
    }
    return archive.IsOk();
}

wxString CGradientColor::GetStyleName(int style)
{
    if (style < 0 || style >= StyleCount)
        return wxString();
    return Styles[style].label;
}
