/*
 * Turns JSON text into a tree of JsonValue objects and writes such a tree back as compact text.
 * Parse runs a JsonReader over the text; its methods share one position that only moves forward,
 * and as a friend it fills the value's private vectors directly. Object members live in a vector
 * of pairs, so they keep their order and are found by a scan from the front. A lookup that misses
 * yields one shared Null value, so lookups can be chained without checks.
 */
#include "support/JsonValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
const JsonValue& JsonNullValue()
{
    static const JsonValue null;
    return null;
}

// Picks the shortest UTF-8 form by the size of the code and puts six bits in each trailing byte.
// For 0xE9 the two-byte branch gives 0xC3 and 0xA9.
void JsonAppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        // Hex4 yields at most 0xFFFF, so only the surrogate arithmetic in String leads here.
        // 0x1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes are read as unsigned so that those of UTF-8 sequences, 0x80 and up, fail the test for
// control characters and pass through unchanged.
void JsonWriteString(std::string& out, const std::string& text)
{
    out += '"';
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
            {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            }
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}
}

// A recursive-descent reader with a depth limit.
class JsonReader
{
public:
    explicit JsonReader(const std::string& text) : m_text(text) {}

    bool Read(JsonValue& value)
    {
        if (!Value(value, 0))
            return false;
        // Only blanks may follow the value, so "1 2" fails although it starts with a good number.
        Blanks();
        return m_at == m_text.size();
    }

private:
    void Blanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' ||
                                        m_text[m_at] == '\t'))
            ++m_at;
    }

    // Leaves m_at alone on a mismatch, so Value can try one word after another. compare clips the
    // length at the end of the text, so a short rest simply differs.
    bool Literal(const char* word)
    {
        const std::string w(word);
        if (m_text.compare(m_at, w.size(), w) != 0)
            return false;
        m_at += w.size();
        return true;
    }

    // Shifts four digits in, the high one first: "00e9" gives 0xE9. On a bad digit m_at has
    // already moved, but the callers then give up the whole parse.
    bool Hex4(unsigned& code)
    {
        if (m_at + 4 > m_text.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i)
        {
            const char c = m_text[m_at++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Appends to out without clearing it, so callers pass an empty string. True only once the
    // closing quote is consumed.
    bool String(std::string& out)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        ++m_at;
        while (m_at < m_text.size())
        {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (c != '\\')
            {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char e = m_text[m_at++];
            switch (e)
            {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
            {
                unsigned code;
                if (!Hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00 && m_text.compare(m_at, 2, "\\u") == 0)
                {
                    m_at += 2;
                    unsigned low;
                    if (!Hex4(low))
                        return false;
                    // Each half of a surrogate pair carries ten bits: D83D and DE00 give 0x10000 +
                    // 0xF400 + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                JsonAppendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // Reads one value at m_at and calls itself for nested ones. The depth bound keeps deep nesting
    // from exhausting the stack: 201 nested empty arrays still parse, 202 do not. On failure value
    // may be half filled, and Parse drops it.
    bool Value(JsonValue& value, int depth)
    {
        if (depth > 200)
            return false;
        Blanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{')
        {
            ++m_at;
            value = JsonValue::MakeObject();
            Blanks();
            // The empty object is settled before the loop, because the loop insists on a key after
            // a comma and so refuses {"a":1,}.
            if (m_at < m_text.size() && m_text[m_at] == '}')
            {
                ++m_at;
                return true;
            }
            for (;;)
            {
                Blanks();
                std::string key;
                if (!String(key))
                    return false;
                Blanks();
                if (m_at >= m_text.size() || m_text[m_at++] != ':')
                    return false;
                JsonValue member;
                if (!Value(member, depth + 1))
                    return false;
                // A repeated key is kept as a second member; operator[] then finds the first one,
                // while Size counts both.
                value.m_members.emplace_back(std::move(key), std::move(member));
                Blanks();
                if (m_at >= m_text.size())
                    return false;
                if (m_text[m_at] == ',') { ++m_at; continue; }
                if (m_text[m_at] == '}') { ++m_at; return true; }
                return false;
            }
        }
        if (c == '[')
        {
            ++m_at;
            value = JsonValue::MakeArray();
            Blanks();
            if (m_at < m_text.size() && m_text[m_at] == ']')
            {
                ++m_at;
                return true;
            }
            for (;;)
            {
                JsonValue item;
                if (!Value(item, depth + 1))
                    return false;
                value.m_items.push_back(std::move(item));
                Blanks();
                if (m_at >= m_text.size())
                    return false;
                if (m_text[m_at] == ',') { ++m_at; continue; }
                if (m_text[m_at] == ']') { ++m_at; return true; }
                return false;
            }
        }
        if (c == '"')
        {
            std::string text;
            if (!String(text))
                return false;
            value = JsonValue(text);
            return true;
        }
        if (Literal("true")) { value = JsonValue(true); return true; }
        if (Literal("false")) { value = JsonValue(false); return true; }
        if (Literal("null")) { value = JsonValue(); return true; }
        // No other form is left but a number. The null byte after the text stops strtod at its
        // end, and an end equal to start means nothing was read, so a stray character fails here.
        const char* start = m_text.c_str() + m_at;
        char* end = nullptr;
        const double number = std::strtod(start, &end);
        if (end == start)
            return false;
        m_at += static_cast<size_t>(end - start);
        value = JsonValue(number);
        return true;
    }

    // Held by reference, so the text must outlive the reader; Parse keeps its reader only for the
    // call.
    const std::string& m_text;
    size_t m_at = 0;
};

JsonValue JsonValue::MakeArray()
{
    JsonValue value;
    value.m_kind = Kind::Array;
    return value;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue value;
    value.m_kind = Kind::Object;
    return value;
}

// ok tells a failed parse from the text "null", since both return a Null value; it may be left
// null.
JsonValue JsonValue::Parse(const std::string& text, bool* ok)
{
    JsonValue value;
    JsonReader reader(text);
    const bool good = reader.Read(value);
    if (ok)
        *ok = good;
    return good ? value : JsonValue();
}

std::string JsonValue::AsString() const
{
    return m_kind == Kind::String ? m_string : Write();
}

// The reference points into m_members and holds only until this value is changed.
const JsonValue& JsonValue::operator[](const std::string& key) const
{
    for (const auto& member : m_members)
        if (member.first == key)
            return member.second;
    return JsonNullValue();
}

const JsonValue& JsonValue::operator[](size_t index) const
{
    return index < m_items.size() ? m_items[index] : JsonNullValue();
}

// Tells a member that holds null from a missing one, which look the same through operator[].
bool JsonValue::Has(const std::string& key) const
{
    for (const auto& member : m_members)
        if (member.first == key)
            return true;
    return false;
}

size_t JsonValue::Size() const
{
    return m_kind == Kind::Array ? m_items.size() : m_members.size();
}

// Replaces a member of that name in place, so its position in the written text stays; a new name
// goes last. Returning the value itself lets calls be chained.
JsonValue& JsonValue::Set(const std::string& key, const JsonValue& value)
{
    m_kind = Kind::Object;
    for (auto& member : m_members)
        if (member.first == key)
        {
            member.second = value;
            return *this;
        }
    m_members.emplace_back(key, value);
    return *this;
}

// Turns a Null value into an array with its first item, so MakeArray matters when the array may
// stay empty.
JsonValue& JsonValue::Add(const JsonValue& value)
{
    m_kind = Kind::Array;
    m_items.push_back(value);
    return *this;
}

std::string JsonValue::Write() const
{
    std::string out;
    switch (m_kind)
    {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return m_bool ? "true" : "false";
    case Kind::Number:
    {
        // Below 1e15 a whole number is exact in a double and fits long long, so the cast loses
        // nothing: 5.0 is written as 5.
        if (std::floor(m_number) == m_number && std::fabs(m_number) < 1e15)
            return std::to_string(static_cast<long long>(m_number));
        char buffer[32];
        // 17 significant digits bring the same double back when read again, at the cost of longer
        // text: 0.1 becomes 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", m_number);
        return buffer;
    }
    case Kind::String:
        JsonWriteString(out, m_string);
        return out;
    case Kind::Array:
        out += '[';
        for (size_t i = 0; i < m_items.size(); ++i)
        {
            if (i)
                out += ',';
            out += m_items[i].Write();
        }
        out += ']';
        return out;
    case Kind::Object:
        out += '{';
        for (size_t i = 0; i < m_members.size(); ++i)
        {
            if (i)
                out += ',';
            JsonWriteString(out, m_members[i].first);
            out += ':';
            out += m_members[i].second.Write();
        }
        out += '}';
        return out;
    }
    return out;
}
