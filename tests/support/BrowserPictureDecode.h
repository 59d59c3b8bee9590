#pragma once

// Picture files decoded by headless Chromium as a page shows them, for tests
// that set the program's reader beside the browser. The browser's own
// decoder (the WebCodecs ImageDecoder, the decoder an <img> uses) gives the
// pixels unpremultiplied, so that colour and alpha are compared exactly.

#include "support/HeadlessBrowser.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

struct BrowserPicture
{
    bool whole = false; // the browser's decoder finished the picture
    // The pixels shown: all of them when whole, else those decoded before
    // the decoder stopped (the others transparent), or none when it made
    // no picture.
    int width = 0;
    int height = 0;
    std::string rgba; // 4 bytes a pixel, rows from the top
};

// Starts the browser on a blank page of the folder's; call it within
// ASSERT_NO_FATAL_FAILURE.
inline void StartPictureBrowser(HeadlessBrowser& browser, const ScratchFolder& folder)
{
    ASSERT_TRUE(browser.Start(320, 240)) << browser.Error();
    const std::filesystem::path page = folder.Path() / "decode.html";
    std::ofstream(page) << "<!DOCTYPE html><html><body></body></html>";
    ASSERT_TRUE(browser.Navigate("file://" + page.string())) << browser.Error();
}

// The picture in bytes, of the MIME type, as the browser decodes it. With
// inPage, as an <img> element of the page shows it (drawn on a canvas: its
// colours premultiplied by alpha), whole when it loads: the page shows
// what a file cut after its last pixel holds, where the decoder may call
// it unfinished.
inline BrowserPicture DecodeInBrowser(HeadlessBrowser& browser, const std::string& bytes, const std::string& type,
                                      bool inPage = false)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes)
        hex += {digits[byte >> 4], digits[byte & 15]};
    const std::string script = "(async () => {"
                               "const hex = '" + hex + "';"
                               "const data = new Uint8Array(hex.length / 2);"
                               "for (let i = 0; i < data.length; ++i) data[i] = parseInt(hex.substr(2 * i, 2), 16);"
                               "try {"
                               + std::string(inPage ? "if (true) {"
                                 "  const image = new Image();"
                                 "  const url = URL.createObjectURL(new Blob([data], {type: '" + type + "'}));"
                                 "  const loaded = await new Promise(done => {"
                                 "    image.onload = () => done(true); image.onerror = () => done(false);"
                                 "    image.src = url; });"
                                 "  if (!loaded) return {whole: false};"
                                 "  const canvas = document.createElement('canvas');"
                                 "  canvas.width = image.naturalWidth; canvas.height = image.naturalHeight;"
                                 "  const context = canvas.getContext('2d');"
                                 "  context.drawImage(image, 0, 0);"
                                 "  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;"
                                 "  let out = '';"
                                 "  for (const p of pixels) out += (p < 16 ? '0' : '') + p.toString(16);"
                                 "  return {whole: true, width: canvas.width, height: canvas.height, rgba: out};"
                                 "}" : "") +
                               "  const decoder = new ImageDecoder({data, type: '" + type + "',"
                               "    premultiplyAlpha: 'none', colorSpaceConversion: 'none'});"
                               "  const result = await decoder.decode({completeFramesOnly: false});"
                               "  const frame = result.image;"
                               "  const pixels = new Uint8Array(frame.allocationSize({format: 'RGBA'}));"
                               "  await frame.copyTo(pixels, {format: 'RGBA'});"
                               "  let out = '';"
                               "  for (const p of pixels) out += (p < 16 ? '0' : '') + p.toString(16);"
                               "  const answer = {whole: result.complete, width: frame.codedWidth,"
                               "    height: frame.codedHeight, rgba: out};"
                               "  frame.close(); decoder.close();"
                               "  return answer;"
                               "} catch (e) { return {whole: false, error: String(e)}; }"
                               "})()";
    const JsonValue answer = browser.Evaluate(script);
    BrowserPicture picture;
    EXPECT_TRUE(answer.IsObject()) << browser.Problems();
    if (!answer["error"].IsNull())
        return picture;
    picture.whole = answer["whole"].AsBool();
    picture.width = answer["width"].AsInt();
    picture.height = answer["height"].AsInt();
    const std::string text = answer["rgba"].AsString();
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        picture.rgba += static_cast<char>(digit(text[i]) * 16 + digit(text[i + 1]));
    EXPECT_EQ(picture.rgba.size(), static_cast<size_t>(picture.width) * picture.height * 4);
    return picture;
}
