#pragma once

#include <wx/textfile.h>
#include <wx/file.h>

// A text file read whole into one decoded string (m_text), never split into
// lines. Use the toolkit's Open(converter); writing is not used.
class wxXmlFile : public wxTextFile
{
public:
    // Larger files are refused, so that a hostile file cannot exhaust memory.
    static constexpr wxFileOffset MaxFileSize = 16 * 1024 * 1024;

    explicit wxXmlFile(const wxString& path);
    ~wxXmlFile() override;

    // The whole decoded file after a successful Open.
    wxString m_text;

protected:
    bool OnExists() const override;
    bool OnOpen(const wxString& path, wxTextBufferOpenMode mode) override;
    bool OnClose() override;
    bool OnRead(const wxMBConv& conv) override;

private:
    wxFile m_xmlFile;

    wxDECLARE_NO_COPY_CLASS(wxXmlFile);
};
