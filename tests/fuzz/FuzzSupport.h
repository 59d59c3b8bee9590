#pragma once

// What the fuzz targets of whole sites share: the toolkit started once, a
// private home folder (the user data folder lies below it) removed at exit,
// and a check that stops the run with a message, so that the driver and
// libFuzzer both report the input.

#include "app/ZelvanApp.h"
#include "document/DocumentSettings.h"
#include "foundation/PictureHandler.h"
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <stdlib.h>

namespace fuzz
{
// Stops the run when a property the reader promises does not hold.
inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline std::filesystem::path& HomeFolder()
{
    static std::filesystem::path home;
    return home;
}

// A toolkit assertion is a fault of the caller: it stops the run.
inline void AssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg)
{
    std::fprintf(stderr, "fuzz: toolkit assertion in %s (%s:%d): %s %s\n", static_cast<const char*>(func.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    std::fflush(stderr);
    std::abort();
}

// Starts the toolkit (once; the driver may have started it already), turns
// logging off and points HOME at a fresh folder in the temporary folder.
inline void StartToolkit()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Require(wxInitialize(), "the toolkit cannot be started");
    // The settings the model reads, filled as the application fills them.
    CDocumentSettings::UserDataFolder = &CZelvanApp::GetUserDataFolder;
    CDocumentSettings::ExtensionsFolder = &CZelvanApp::GetExtensionsFolder;
    wxLog::EnableLogging(false);
    wxSetAssertHandler(AssertHandler);
    // Pictures decode as the program has them decoded.
    CPictureHandler::Install();

    std::string pattern = (std::filesystem::temp_directory_path() / "orvelle-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    HomeFolder() = std::filesystem::canonical(pattern);
    Require(setenv("HOME", HomeFolder().c_str(), 1) == 0, "HOME cannot be set");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(HomeFolder(), ignored);
    });
}

inline bool WriteBytes(const wxString& path, const uint8_t* data, size_t size)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(data, size) == size && file.Close();
}

// The scratch home's file of that name.
inline wxString ScratchFile(const wxString& name)
{
    return wxString(HomeFolder().string()) + "/" + name;
}

// The input as a file of that name in the scratch home, as the reader under
// test is handed it.
inline wxString InputFile(const wxString& name, const uint8_t* data, size_t size)
{
    StartToolkit();
    const wxString path = ScratchFile(name);
    Require(WriteBytes(path, data, size), "the input cannot be written");
    return path;
}

// The piece of text a control byte stands for in a text target, or null
// when the byte stands for itself.
using PieceOf = const char* (*)(uint8_t byte);

// The input as text: each byte with a piece replaced by the piece, read as
// UTF-8, or as Latin-1 when that is not valid UTF-8.
inline wxString PieceText(const uint8_t* data, size_t size, PieceOf piece)
{
    std::string bytes;
    bytes.reserve(size * 4);
    for (size_t i = 0; i < size; ++i)
    {
        if (const char* text = piece(data[i]))
            bytes += text;
        else
            bytes += static_cast<char>(data[i]);
    }
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

// The seeds of a text target: each text as its bytes, and one input with
// every piece once.
inline std::vector<std::vector<uint8_t>> PieceSeeds(std::initializer_list<const char*> texts, PieceOf piece)
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* text : texts)
    {
        const std::string bytes(text);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> pieces;
    for (uint8_t byte = 1; byte < 0x20; ++byte)
    {
        if (piece(byte))
        {
            pieces.push_back(byte);
            pieces.push_back('x');
        }
    }
    seeds.push_back(pieces);
    return seeds;
}
} // namespace fuzz

// libFuzzer calls this once before the first input; the driver too.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartToolkit();
    return 0;
}
