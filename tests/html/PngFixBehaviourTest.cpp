/*
 * Runs the script part of the stored file pngfix.htc outside a browser. The test cuts the script
 * out of the file's text and passes it to node as standard input, while a driver given on the
 * command line runs it against made-up browser objects and prints source and filter after each
 * step. The printed lines are then compared in order.
 */
#include "html/SupportFileCatalog.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

// The PNG fix behaviour is Internet Explorer only; its script part runs
// here in node with the objects that browser gives a behaviour (element,
// event, navigator), one case per line of output.
TEST(PngFixBehaviour, SwapsPngSourcesOnOldInternetExplorerOnly)
{
    const std::string node = ChildProcess::Find("node");
    if (node.empty())
        GTEST_SKIP() << "node is not installed (Debian: nodejs)";
    const CSupportFileCatalog::StoredFile* htc = CSupportFileCatalog::Find("pngfix.htc");
    ASSERT_NE(htc, nullptr);
    const std::string text(reinterpret_cast<const char*>(htc->data), htc->size);
    // Searching on from the script tag's start skips its attributes. If the tag is missing, the
    // inner search gives npos, the outer one then finds nothing either, and the assertion below
    // stops the test.
    const size_t open = text.find('>', text.find("<script"));
    const size_t close = text.find("</script>");
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos);
    const std::string script = text.substr(open + 1, close - open - 1);

    // Each run gets a fresh context, but the first one is kept in c: the later steps change its
    // element and call its handler again, so they depend on what it remembers and on their order.
    const std::string driver = R"JS(
const vm = require('vm');
const code = require('fs').readFileSync(0, 'utf8');
function run(userAgent, platform, src) {
  const element = { src: src, runtimeStyle: { filter: '' } };
  const context = { navigator: { userAgent: userAgent, platform: platform }, element: element,
                    event: { propertyName: '' } };
  vm.createContext(context);
  vm.runInContext(code, context);
  return context;
}
function show(c) { return c.element.src + ' | ' + c.element.runtimeStyle.filter; }
const ie6 = 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)';
const ie55 = 'Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)';
const c = run(ie6, 'Win32', 'images/logo.PNG');
console.log(show(c));
console.log(show(run(ie55, 'Win32', 'a.png')));
console.log(show(run(ie6, 'Win32', 'photo.gif')));
console.log(show(run(ie6, 'MacPPC', 'a.png')));
console.log(show(run('Mozilla/5.0 (X11; Linux x86_64)', 'Linux x86_64', 'a.png')));
// A new source is fixed again; the remembered one only gets the blank back.
c.element.src = 'other.png'; c.event.propertyName = 'src'; c.pngfixPropertyChanged();
console.log(show(c));
c.element.runtimeStyle.filter = 'kept'; c.element.src = 'other.png'; c.pngfixPropertyChanged();
console.log(show(c));
c.element.src = 'plain.jpg'; c.pngfixPropertyChanged();
console.log(show(c));
c.element.src = 'x.trans.gif.png'; c.pngfixPropertyChanged();
console.log(show(c));
)JS";
    std::string output;
    ASSERT_EQ(ChildProcess::Run({node, "-e", driver}, output, script), 0) << output;
    const std::string loader = "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='";
    // The first line shows that the ending is matched whatever its case. The line with kept proves
    // that a remembered source leaves the filter alone, and plain.jpg that another source clears
    // it.
    EXPECT_EQ(output,
              "trans.gif | " + loader + "images/logo.PNG',sizingMethod='scale')\n"
              "trans.gif | " + loader + "a.png',sizingMethod='scale')\n"
              "photo.gif | \n"
              "a.png | \n"
              "a.png | \n"
              "trans.gif | " + loader + "other.png',sizingMethod='scale')\n"
              "trans.gif | kept\n"
              "plain.jpg | \n"
              "x.trans.gif.png | \n");
}
