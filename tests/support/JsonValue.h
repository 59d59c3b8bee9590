#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A JSON value for the tests' talks with outside programs (the browser's
// DevTools protocol): parsed from text, built in code and written back.
class JsonValue
{
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool value) : m_kind(Kind::Bool), m_bool(value) {}
    JsonValue(int value) : m_kind(Kind::Number), m_number(value) {}
    JsonValue(double value) : m_kind(Kind::Number), m_number(value) {}
    JsonValue(const char* value) : m_kind(Kind::String), m_string(value) {}
    JsonValue(const std::string& value) : m_kind(Kind::String), m_string(value) {}

    static JsonValue MakeArray();
    static JsonValue MakeObject();
    // Parses the text; a Null value and ok false when it is not JSON.
    static JsonValue Parse(const std::string& text, bool* ok = nullptr);

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsObject() const { return m_kind == Kind::Object; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsNumber() const { return m_kind == Kind::Number; }

    bool AsBool() const { return m_kind == Kind::Bool ? m_bool : false; }
    double AsNumber() const { return m_kind == Kind::Number ? m_number : 0.0; }
    int AsInt() const { return static_cast<int>(AsNumber()); }
    // The text of a string; numbers, booleans and null as JSON text.
    std::string AsString() const;

    // Members of an object (a Null value when missing) and items of an array.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](size_t index) const;
    bool Has(const std::string& key) const;
    size_t Size() const;
    const std::vector<std::pair<std::string, JsonValue>>& Members() const { return m_members; }

    JsonValue& Set(const std::string& key, const JsonValue& value);
    JsonValue& Add(const JsonValue& value);

    std::string Write() const;

private:
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::vector<std::pair<std::string, JsonValue>> m_members;

    friend class JsonReader;
};
