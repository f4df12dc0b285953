// Site texts in the form the host writes: folders, pages with url and name, bookmarks, many levels,
// non-ASCII names, a declaration and comments between elements. Seeded, so every run sees the same texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSiteTextGenerator {
public:
    explicit CSiteTextGenerator(std::uint64_t seed)
        : m_state(seed * 2862933555777941757ull + 3037000493ull)
    {
    }

    // A whole site of about the given number of characters (at least one folder).
    std::u16string Generate(size_t targetLength, int maxDepth)
    {
        std::u16string out = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<site>\r\n";
        while (out.size() < targetLength)
            Folder(out, 1, maxDepth);
        out += u"</site>\r\n";
        return out;
    }

private:
    std::uint32_t Next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<std::uint32_t>((m_state * 2685821657736338717ull) >> 32);
    }
    size_t Pick(size_t n) { return Next() % n; }

    std::u16string Label()
    {
        static const char16_t* const kWords[] = { u"Home", u"About us", u"Products", u"news", u"Contact",
            u"\u00dcber uns", u"Caf\u00e9", u"\u65e5\u672c\u8a9e", u"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1",
            u"\u041d\u043e\u0432\u043e\u0441\u0442\u0438", u"\U0001F332 tree", u"2024", u"a/b", u"x=y", u"it's" };
        std::u16string label = kWords[Pick(std::size(kWords))];
        if (Pick(3) == 0) {
            label += u' ';
            label += kWords[Pick(std::size(kWords))];
        }
        return label;
    }

    // Between attributes any white space; around "=" sometimes spaces.
    void Attribute(std::u16string& out, const char16_t* name, const std::u16string& value, bool first)
    {
        static const char16_t* const kGaps[] = { u" ", u" ", u" ", u"  ", u"\t", u"\r\n    " };
        if (!first)
            out += kGaps[Pick(std::size(kGaps))];
        out += name;
        out += Pick(8) == 0 ? u" = \"" : u"=\"";
        out += value;
        out += u'"';
    }

    void Indent(std::u16string& out, int depth)
    {
        out += u"\r\n";
        out.append(static_cast<size_t>(depth) * 2, u' ');
        if (Pick(40) == 0) {
            out += u"<!-- generated section ";
            out += Label();
            out += u" -->\r\n";
            out.append(static_cast<size_t>(depth) * 2, u' ');
        }
    }

    void Close(std::u16string& out, const char16_t* name)
    {
        out += u"</";
        out += name;
        out += Pick(10) == 0 ? u" >" : u">";
    }

    void Page(std::u16string& out, int depth)
    {
        const char16_t* name = Pick(50) == 0 ? u"Page" : u"page";
        std::u16string label = Label();
        Indent(out, depth);
        out += u'<';
        out += name;
        out += u' ';
        Attribute(out, u"name", label, true);
        Attribute(out, u"url", u"pages/p" + std::u16string(1, u'0' + char16_t(Pick(10))) + u".html", false);
        if (Pick(30) == 0)
            Attribute(out, u"current_page", u"true", false);
        const size_t bookmarks = Pick(4) == 0 ? 1 + Pick(3) : 0;
        if (bookmarks == 0) {
            if (Pick(3) == 0) {
                out += u'>';
                Close(out, name);
            } else {
                out += Pick(2) ? u"/>" : u" />";
            }
            return;
        }
        out += u'>';
        for (size_t i = 0; i < bookmarks; ++i) {
            Indent(out, depth + 1);
            out += u"<bookmark ";
            Attribute(out, u"name", Label(), true);
            out += u"/>";
        }
        Indent(out, depth);
        Close(out, name);
    }

    void Folder(std::u16string& out, int depth, int maxDepth)
    {
        const char16_t* name = Pick(60) == 0 ? u"dossier-\u00fc" : u"folder";
        Indent(out, depth);
        out += u'<';
        out += name;
        out += u' ';
        Attribute(out, u"name", Label(), true);
        out += u'>';
        const size_t children = 1 + Pick(8);
        for (size_t i = 0; i < children; ++i) {
            if (depth < maxDepth && Pick(4) == 0)
                Folder(out, depth + 1, maxDepth);
            else
                Page(out, depth + 1);
        }
        Indent(out, depth);
        Close(out, name);
    }

    std::uint64_t m_state;
};
