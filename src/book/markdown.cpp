#include "book/markdown.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace oq::book {

namespace {

constexpr int RenderOptions = CMARK_OPT_UNSAFE | CMARK_OPT_FOOTNOTES;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool nameAt(const std::string &text, std::size_t at, const char *name)
{
    for (std::size_t k = 0; name[k]; ++k) {
        if (at + k >= text.size() || (text[at + k] | 0x20) != name[k])
            return false;
    }
    return true;
}

// The few entities an address in an attribute may carry.
QString decodeEntities(QString value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&#39;"), QLatin1String("'"));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

QString encodeEntities(QString value)
{
    value.replace(QLatin1String("&"), QLatin1String("&amp;"));
    value.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return value;
}

struct NodeFree {
    void operator()(cmark_node *n) const { cmark_node_free(n); }
};
struct ParserFree {
    void operator()(cmark_parser *p) const { cmark_parser_free(p); }
};
struct IterFree {
    void operator()(cmark_iter *i) const { cmark_iter_free(i); }
};

int lineOf(cmark_node *node)
{
    for (; node; node = cmark_node_parent(node)) {
        if (const int line = cmark_node_get_start_line(node); line > 0)
            return line;
    }
    return 0;
}

} // namespace

std::string ResolveHtmlLinks(const std::string &html, int firstLine, LinkResolver &links)
{
    std::string out;
    std::size_t copied = 0; // bytes of `html` already in `out`
    int line = firstLine;
    std::size_t counted = 0; // bytes whose line breaks are in `line`
    // Only attributes count: inside a tag (after '<' and a letter), outside
    // the quoted values of other attributes. Text and comments are passed
    // over, so that a lesson may speak of "src=" in its words.
    bool inTag = false;
    for (std::size_t i = 0; i + 1 < html.size(); ++i) {
        const char c = html[i];
        if (!inTag && html.compare(i, 4, "<!--") == 0) {
            i = html.find("-->", i + 4);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (!inTag) {
            const char next = static_cast<char>(html[i + 1] | 0x20);
            inTag = c == '<' && next >= 'a' && next <= 'z';
            continue;
        }
        if (c == '>') {
            inTag = false;
            continue;
        }
        if (c == '"' || c == '\'') {
            i = html.find(c, i + 1);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (!isBlank(c))
            continue;
        std::size_t j = i + 1;
        if (nameAt(html, j, "href"))
            j += 4;
        else if (nameAt(html, j, "src"))
            j += 3;
        else
            continue;
        while (j < html.size() && isBlank(html[j]))
            ++j;
        if (j >= html.size() || html[j] != '=')
            continue;
        ++j;
        while (j < html.size() && isBlank(html[j]))
            ++j;
        if (j >= html.size())
            break;
        std::size_t begin = j;
        std::size_t end = j;
        const bool quoted = html[j] == '"' || html[j] == '\'';
        if (quoted) {
            begin = j + 1;
            end = html.find(html[j], begin);
            if (end == std::string::npos)
                break;
        } else {
            while (end < html.size() && !isBlank(html[end]) && html[end] != '>')
                ++end;
        }
        for (; counted < begin; ++counted)
            line += html[counted] == '\n' ? 1 : 0;
        const std::string raw = html.substr(begin, end - begin);
        const QString url = decodeEntities(QString::fromUtf8(raw));
        const QString resolved = links.resolve(url, line);
        if (resolved != url) {
            out.append(html, copied, begin - copied);
            out += encodeEntities(resolved).toStdString();
            copied = end;
        }
        i = quoted ? end : end - 1; // an unquoted value's end may be the tag's '>'
    }
    if (copied == 0)
        return html;
    out.append(html, copied, std::string::npos);
    return out;
}

std::string MarkdownToHtml(const std::string &markdown, LinkResolver &links)
{
    static std::once_flag registered;
    std::call_once(registered, cmark_gfm_core_extensions_ensure_registered);

    const std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(RenderOptions));
    for (const char *name : {"table", "strikethrough", "autolink"}) {
        if (cmark_syntax_extension *extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
    const std::unique_ptr<cmark_node, NodeFree> document(cmark_parser_finish(parser.get()));

    const std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document.get()));
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
        if (event != CMARK_EVENT_ENTER)
            continue;
        cmark_node *node = cmark_iter_get_node(iter.get());
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_LINK:
        case CMARK_NODE_IMAGE: {
            const char *url = cmark_node_get_url(node);
            const QString before = QString::fromUtf8(url ? url : "");
            const QString after = links.resolve(before, lineOf(node));
            if (after != before)
                cmark_node_set_url(node, after.toUtf8().constData());
            break;
        }
        case CMARK_NODE_HTML_BLOCK:
        case CMARK_NODE_HTML_INLINE: {
            const char *literal = cmark_node_get_literal(node);
            const std::string before = literal ? literal : "";
            const std::string after = ResolveHtmlLinks(before, lineOf(node), links);
            if (after != before)
                cmark_node_set_literal(node, after.c_str());
            break;
        }
        default:
            break;
        }
    }

    char *rendered = cmark_render_html(document.get(), RenderOptions, cmark_parser_get_syntax_extensions(parser.get()));
    std::string html = rendered ? rendered : "";
    std::free(rendered);
    return html;
}

} // namespace oq::book
