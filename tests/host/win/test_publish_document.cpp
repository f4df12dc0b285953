// The page that publish writes for visitors: the bare page of --plain with a document around it (language,
// title, description, an icon of its own, a link past the menu, a labelled navigation landmark, a heading
// that wraps), the WOFF2 font preloaded and first in the inlined icon rules, whose glyphs are not read, the
// accessibility layer before the menu and after the object's script, and the scripts deferred. What the
// layer does is tested in the browser.
#include "PublishTestFiles.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

const char kEol[] = "\r\n";

// The options every run shares, with the test's own appended last. The --id given here is the
// Menu_2 that the expected ids, selectors and default title contain.
std::vector<std::wstring> PublishArgs(const fs::path& out, std::vector<std::wstring> more)
{
    std::vector<std::wstring> args { L"publish", L"--assets", SourcePath(L"node_modules"), L"--out", out.wstring(),
        L"--record", SourcePath(L"examples/menu-record.bin"), L"--folder", L"pdf|files", L"--id", L"Menu_2",
        L"--media", L"1:600" };
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Runs publish and returns index.html as raw bytes, so line ends and UTF-8 are compared exactly.
// The exit code is checked with EXPECT because ASSERT needs a function that returns void.
std::string Published(const fs::path& out, const std::vector<std::wstring>& more)
{
    const HostRun run = RunHost(PublishArgs(out, more));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    return ReadBytes(out / L"index.html");
}

// Replaces the one occurrence of a text; a missing or repeated one fails the test.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    // A failed ASSERT leaves only this helper: the test goes on with the text unchanged, and the
    // comparison of the whole page then fails as well.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // Searching from at + 1 also finds an overlapping repeat. A second occurrence would leave it
    // open which place the edit was meant for.
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The text after the nth occurrence of open up to the next close.
std::string Inside(const std::string& text, const std::string& open, const std::string& close, int nth)
{
    // nth counts from 1. Each round moves at past the marker it found, so after the last round it
    // stands on the first character wanted.
    size_t at = 0;
    for (int i = 0; i < nth; ++i) {
        at = text.find(open, at);
        if (at == std::string::npos)
            return "(missing)";
        at += open.size();
    }
    // When close does not follow, find gives npos and the length becomes huge; substr then cuts it
    // to the rest of the text.
    return text.substr(at, text.find(close, at) - at);
}

// The order matters twice. A browser takes the first font source whose format it supports, so
// WOFF2 precedes TTF. Of the two content lines the later one wins where the slash with its empty
// alternative text is understood; elsewhere that line is dropped as invalid and the plain one
// before it still shows the icon.
const char kIconStyle[] = "@font-face {\r\n"
                          "  font-family: 'FontAwesome';\r\n"
                          "  src: url('fontawesome-webfont.woff2') format('woff2'), "
                          "url('fontawesome-webfont.ttf') format('truetype');\r\n"
                          "  font-weight: normal;\r\n"
                          "  font-style: normal;\r\n"
                          "}\r\n"
                          ".fa {\r\n"
                          "  display: inline-block;\r\n"
                          "  font: normal normal normal 14px/1 FontAwesome;\r\n"
                          "  font-size: inherit;\r\n"
                          "  text-rendering: auto;\r\n"
                          "  -webkit-font-smoothing: antialiased;\r\n"
                          "  -moz-osx-font-smoothing: grayscale;\r\n"
                          "}\r\n"
                          ".fa-plus-circle:before {\r\n"
                          "  content: \"\\f055\";\r\n"
                          "  content: \"\\f055\" / \"\";\r\n"
                          "}\r\n"
                          ".fa-minus-circle:before {\r\n"
                          "  content: \"\\f056\";\r\n"
                          "  content: \"\\f056\" / \"\";\r\n"
                          "}\r\n";

const char kHead[] = "<link rel=\"icon\" href=\"data:,\">\r\n"
                     "<link rel=\"preload\" href=\"fontawesome-webfont.woff2\" as=\"font\" type=\"font/woff2\" crossorigin>\r\n";

const char kDocumentStyle[] = "<style>\r\nh1\r\n{\r\n   overflow-wrap: anywhere;\r\n}\r\n</style>\r\n";

// The menu's script and the layer's both open with these lines, so the layer's is found as the
// second occurrence.
const char kReady[] = "$(document).ready(function()\r\n{\r\n";

// The ready handlers wait for the deferred script files.
const char kParsed[] = "document.addEventListener('DOMContentLoaded', function ()\r\n{\r\n";

} // namespace

TEST(PublishDocument, IsTheBarePageWithTheDocumentTheInlinedIconRulesAndTheLayerAroundIt)
{
    const fs::path folder = FreshFolder(L"document");
    WriteBytes(folder / L"site.xml",
        "\xEF\xBB\xBF<site><folder name=\"A\"><page name=\"P\" url=\"a/p.html\"/><folder name=\"B\">"
        "<page name=\"Q\" url=\"products.html\" current_page=\"TRUE\"/></folder></folder>"
        "<page name=\"R\" url=\"r.html\" current_page=\"true\"/></site>");
    const std::wstring site = (folder / L"site.xml").wstring();
    std::string expected = Published(folder / L"plain", { L"--site", site, L"--plain" });
    const std::string page = Published(folder / L"page", { L"--site", site, L"--lang", L"de-CH", L"--title",
        L"Caf\u00e9 & <Co> \"1\" 'a'", L"--label", L"Men\u00fc & \"Co\"", L"--description", L"Kaffee & <Tee> \"2\"" });

    // The example's price list is published where its link points, in files/.
    EXPECT_EQ(Names(folder / L"page"),
        (std::set<std::wstring> { L"index.html", L"jquery-1.12.4.min.js", L"fontawesome-webfont.ttf",
            L"fontawesome-webfont.woff2", L"files" }));
    // Both font files are the package's own, byte for byte.
    for (const wchar_t* font : { L"fontawesome-webfont.ttf", L"fontawesome-webfont.woff2" }) {
        const std::string bytes = ReadBytes(folder / L"page" / font);
        EXPECT_GT(bytes.size(), 10000u);
        EXPECT_EQ(bytes, ReadBytes(SourcePath(std::wstring(L"node_modules/font-awesome/fonts/") + font)));
    }
    EXPECT_EQ(ReadBytes(folder / L"page" / L"fontawesome-webfont.woff2").substr(0, 4), "wOF2");

    const std::string title = "Caf\xC3\xA9 &amp; &lt;Co&gt; &quot;1&quot; &#39;a&#39;";
    const std::string headScript = Inside(page, kDocumentStyle + std::string("<script>\r\n"), "</script>\r\n", 1);
    const std::string layerStyle = Inside(page, "<style>\r\n", "</style>\r\n", 3);
    const std::string layerScript = Inside(page, kReady, "});\r\n});\r\n</script>\r\n", 2);
    ReplaceOnce(expected, "<html>\r\n", "<html lang=\"de-CH\">\r\n");
    ReplaceOnce(expected, "<title>Menu_2</title>\r\n",
        "<title>" + title + "</title>\r\n<meta name=\"description\" content=\"Kaffee &amp; &lt;Tee&gt; &quot;2&quot;\">\r\n"
        + kHead);
    ReplaceOnce(expected, "<link rel=\"stylesheet\" href=\"fontawesome-icons.css\">\r\n",
        std::string("<style>\r\n") + kIconStyle + "</style>\r\n");
    // The head's statements after the style sheets they read; jQuery deferred, the ready handlers after it.
    ReplaceOnce(expected, "</style>\r\n<script src=\"jquery-1.12.4.min.js\"></script>\r\n<script>\r\n",
        "</style>\r\n<style>\r\n" + layerStyle + "</style>\r\n" + kDocumentStyle + "<script>\r\n" + headScript
            + "</script>\r\n<script src=\"jquery-1.12.4.min.js\" defer></script>\r\n<script>\r\n" + kParsed);
    ReplaceOnce(expected, "});\r\n</script>\r\n</head>\r\n",
        std::string("});\r\n});\r\n</script>\r\n<script>\r\n") + kParsed + kReady + layerScript
            + "});\r\n});\r\n</script>\r\n</head>\r\n");
    // The link past the menu, in the page's language; the first page marked current, depth first, in any
    // letter case.
    ReplaceOnce(expected, "<div id=\"kv_Menu_2\">\r\n",
        "<a class=\"treemenu-skip\" href=\"#kv_Menu_2-end\">Men\xC3\xBC \xC3\xBC" "berspringen</a>\r\n"
        "<nav aria-label=\"Men\xC3\xBC &amp; &quot;Co&quot;\" data-current-page=\"products.html\">\r\n"
        "<div id=\"kv_Menu_2\">\r\n");
    ReplaceOnce(expected, "</div>\r\n</body>\r\n",
        "</div>\r\n</nav>\r\n<main id=\"kv_Menu_2-end\" tabindex=\"-1\">\r\n<h1>" + title + "</h1>\r\n</main>\r\n</body>\r\n");
    EXPECT_EQ(page, expected);

    // The layer's texts are about this menu, its current page and the icons its script swaps.
    EXPECT_NE(headScript.find("classList.add('treemenu-js')"), std::string::npos) << headScript;
    EXPECT_NE(layerStyle.find("#kv_Menu_2 a.treemenu_folder"), std::string::npos) << layerStyle;
    EXPECT_NE(layerStyle.find("\r\n#Menu_2 a[href=\"products.html\"]:not(.treemenu_folder)\r\n"), std::string::npos)
        << layerStyle;
    EXPECT_NE(layerScript.find("getElementById('Menu_2')"), std::string::npos) << layerScript;
    EXPECT_NE(layerScript.find("\r\n   var iconSwap = 'fa-minus-circle fa-plus-circle';\r\n"), std::string::npos)
        << layerScript;
    EXPECT_NE(headScript.find("probe.id = 'Menu_2';"), std::string::npos) << headScript;
    // The words it adds are the page's language's: in a style sheet's string and in a script's.
    EXPECT_NE(layerStyle.find("content: \"\\2197\" / \" (\xC3\xB6" "ffnet in neuem Fenster)\";"), std::string::npos) << layerStyle;
    EXPECT_NE(layerScript.find("\r\n   var subpages = '\\u007Blabel\\u007D\\u003A Unterseiten';\r\n"), std::string::npos)
        << layerScript;
    EXPECT_NE(layerScript.find("skip.href = '#kv_Menu_2-end';"), std::string::npos) << layerScript;
    for (const char* token : { "$ID$", "$PAGE$", "$SWAP$", "$NEW_WINDOW$", "$CURRENT_PAGE$", "$SUBPAGES$", "$SKIP_BRANCH$", "$END$" })
        EXPECT_EQ((headScript + layerStyle + layerScript).find(token), std::string::npos) << token;
    EXPECT_EQ((headScript + layerScript).find("</"), std::string::npos);
    for (const std::string& text : { headScript, layerStyle, layerScript }) {
        EXPECT_EQ(text.substr(text.size() - 2), kEol);
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            EXPECT_EQ(text[at - 1], '\r');
    }
}

TEST(PublishDocument, DefaultsAndTheCurrentPageOfOtherSites)
{
    const fs::path folder = FreshFolder(L"document-defaults");
    struct Case {
        const char* site;  // nullptr: no --site
        const char* nav;
        const char* href;  // the current page as a CSS string in the layer's selectors; nullptr: no such rules
    } cases[] = {
        { nullptr, "<nav aria-label=\"Site menu\">", nullptr },
        { "<site><page name=\"P\" url=\"a/p.html\" current_page=\"false\"/></site>", "<nav aria-label=\"Site menu\">",
            nullptr },
        // The root is no page; values in either quotes, references decoded (and written again for the page:
        // in the attribute as references, in the style sheet's string with CSS escapes for what would end it).
        { "<?xml version=\"1.0\"?><site current_page=\"true\" url=\"root.html\">\r\n<folder name=\"F\">"
          "<page name = 'Q' url = 'a&amp;b&quot;.html' current_page = 'True' /></folder></site>",
            "<nav aria-label=\"Site menu\" data-current-page=\"a&amp;b&quot;.html\">", "a&b\\22 .html" },
        { "<site><page name=\"Q\" url=\"x&lt;/style&gt;\\\x7F\xC3\xA9.html\" current_page=\"true\"/></site>",
            "<nav aria-label=\"Site menu\" data-current-page=\"x&lt;/style&gt;\\\x7F\xC3\xA9.html\">",
            "x\\3C /style\\3E \\5C \\7F \xC3\xA9.html" },
        { "<site><page current_page=\"true\"/></site>", "<nav aria-label=\"Site menu\">", nullptr },
    };
    for (const Case& c : cases) {
        // Makes sure the page read below was written by this case and not by the one before.
        fs::remove_all(folder / L"page");
        // Stays empty for a null site, so that publish runs without --site at all.
        std::vector<std::wstring> site;
        if (c.site) {
            WriteBytes(folder / L"site.xml", c.site);
            site = { L"--site", (folder / L"site.xml").wstring() };
        }
        const std::string page = Published(folder / L"page", site);
        // Line ends on both sides make each text a whole line: the nav without data-current-page
        // cannot match a tag that has it. Title and heading fall back to the --id.
        for (const char* line : { "<html lang=\"en\">", "<title>Menu_2</title>", c.nav, "<h1>Menu_2</h1>" })
            EXPECT_NE(page.find(std::string(kEol) + line + kEol), std::string::npos) << line;
        // The space after a CSS escape belongs to the escape, so a&b\22 .html stands for
        // a&b".html. Without a current page this becomes a[href=""], which the page must not
        // contain.
        const std::string marked = std::string("a[href=\"") + (c.href ? c.href : "") + "\"]:not(.treemenu_folder)";
        const std::string selectors[] = { "\r\n#Menu_2 " + marked + "\r\n",
            "\r\nhtml.treemenu-js nav:not(.treemenu-ready) #Menu_2 li:has(" + marked + ") > ul\r\n" };
        // Compares two truth values, so one line demands both selectors when there is a current
        // page and forbids them when there is none.
        for (const std::string& selector : selectors)
            EXPECT_EQ(page.find(selector) != std::string::npos, c.href != nullptr) << selector;
        // "\r\n#Menu_2 " is 10 characters long, so the first a[href= of the page must be the one
        // in the first selector. With no current page there must be none anywhere.
        EXPECT_EQ(page.find("a[href="), c.href ? page.find(selectors[0]) + 10 : std::string::npos);
    }
}

TEST(PublishDocument, RefusesALanguageThatIsNoTagAndPlainWithDocumentOptions)
{
    const fs::path folder = FreshFolder(L"document-refused");
    struct Case {
        std::vector<std::wstring> args;
        const char* error;
    } cases[] = {
        { { L"--lang", L"" }, "--lang: " },
        { { L"--lang", L"de CH" }, "--lang: " },
        { { L"--lang", L"de\"x" }, "--lang: " },
        { { L"--lang", L"-de" }, "--lang: " },
        { { L"--lang", L"de-" }, "--lang: " },
        { { L"--lang", L"1de" }, "--lang: " },
        { { L"--lang", L"toolongtag" }, "--lang: " },
        { { L"--plain", L"--title", L"T" }, "--plain" },
        { { L"--label", L"L", L"--plain" }, "--plain" },
        { { L"--plain", L"--description", L"D" }, "--plain" },
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost(PublishArgs(folder / L"page", c.args));
        EXPECT_EQ(run.exitCode, 1u);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_TRUE(Names(folder).empty());
    }
    for (const wchar_t* lang : { L"de", L"de-CH", L"zh-Hant-TW", L"sl-rozaj-biske", L"es-419" }) {
        fs::remove_all(folder / L"page");
        const HostRun run = RunHost(PublishArgs(folder / L"page", { L"--lang", lang }));
        EXPECT_EQ(run.exitCode, 0u) << run.err;
    }
}

// The words the page and its layer add, by the language tag's first subtag in any letter case; English where
// there are none of the language's own.
TEST(PublishDocument, AddsItsWordsInThePagesLanguage)
{
    const fs::path folder = FreshFolder(L"document-language");
    struct Case {
        const wchar_t* lang;
        const char* skipMenu;
        const char* newWindow;
    } cases[] = {
        { L"en", "Skip the menu", "opens in a new window" },
        { L"DE-at", "Men\xC3\xBC \xC3\xBC" "berspringen", "\xC3\xB6" "ffnet in neuem Fenster" },
        { L"fr-CA", "Passer le menu", "s\xE2\x80\x99ouvre dans une nouvelle fen\xC3\xAAtre" },
        { L"nl", "Menu overslaan", "opent in een nieuw venster" },
        { L"sl-rozaj", "Skip the menu", "opens in a new window" },
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / L"page");
        const std::string page = Published(folder / L"page", { L"--lang", c.lang });
        EXPECT_NE(page.find(std::string("\r\n<a class=\"treemenu-skip\" href=\"#kv_Menu_2-end\">") + c.skipMenu + "</a>\r\n"),
            std::string::npos) << c.skipMenu;
        EXPECT_NE(page.find(std::string("/ \" (") + c.newWindow + ")\";"), std::string::npos) << c.newWindow;
    }
}

// The page marked current is found in one pass over the site text: four million characters of "<" that no
// ">" closes until the end would take hours if each of them looked for it again.
TEST(PublishDocument, TheCurrentPageOfAHugeHostileSiteTextIsFoundInOnePass)
{
    const fs::path folder = FreshFolder(L"document-hostile-site");
    std::string site = "<site>";
    for (int i = 0; i < 2000000; ++i)
        site += "<!";
    site += "><page name=\"P\" url=\"p.html\" current_page=\"true\"/></site>";
    WriteBytes(folder / L"site.xml", site);
    const std::string page = Published(folder / L"page", { L"--site", (folder / L"site.xml").wstring() });
    EXPECT_NE(page.find("<nav aria-label=\"Site menu\" data-current-page=\"p.html\">"), std::string::npos);
}
