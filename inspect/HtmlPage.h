// An HTML page parsed as a browser parses it (the HTML5 tree construction of the gumbo library).
#pragma once

#include <gumbo.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class CHtmlPage {
public:
    // The text is UTF-8; it must outlive the page, whose nodes point into it.
    explicit CHtmlPage(std::string_view utf8);
    CHtmlPage(const CHtmlPage&) = delete;
    CHtmlPage& operator=(const CHtmlPage&) = delete;
    ~CHtmlPage();

    const GumboNode& Root() const { return *m_output->root; }

private:
    // Every node comes from a few large blocks freed together: the library's own release of the tree recurses
    // once per level, and a page of nested lists is as deep as it likes.
    struct Arena {
        std::vector<std::unique_ptr<std::max_align_t[]>> blocks;
        std::max_align_t* next { nullptr };  // in the last block of the common size
        size_t room { 0 };                   // units of the alignment left there
    };
    static void* Allocate(void* arena, size_t bytes);
    static void Release(void*, void*) {}

    Arena m_arena;
    GumboOutput* m_output { nullptr };
};

// The characters HTML counts as white space.
inline bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
// The element's tag when it is an HTML element (not one of SVG or MathML), or GUMBO_TAG_UNKNOWN.
GumboTag HtmlTag(const GumboNode& node);
// The attribute's value as the parser decoded it, or null when the element has none of that name.
const char* AttributeValue(const GumboNode& element, const char* name);
// Whether the element's class attribute holds the name among its white-space separated names.
bool HasClass(const GumboNode& element, std::string_view name);
