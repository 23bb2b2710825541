#pragma once

#include <QString>

#include <string>
#include <vector>

namespace oq::book {

// The one stylesheet of built lessons, written as teor/style.css unless the
// source folder brings its own.
extern const char LessonStylesheet[];

struct PageLink {
    int number = -1; // the lesson number; -1 for none
    QString title;
};

// What frames a lesson's content: its title, the breadcrumb of its
// ancestors (from the top) and the pager to the lessons before and after it
// in depth-first order.
struct LessonFrame {
    int number = 0;
    QString title;
    std::vector<PageLink> ancestors;
    PageLink previous;
    PageLink next;
    int lessonCount = 1;
};

// A complete UTF-8 page: head with the title and the stylesheet, the
// breadcrumb, the title as <h1>, `body` (HTML) and the pager. The first
// lesson is the title page with the contents: the pager names it so, and
// the last lesson's pager leads back to it.
std::string LessonPageHtml(const LessonFrame &frame, const std::string &body);

// The page name of lesson `number`: "t3.htm".
QString LessonPageName(int number);

} // namespace oq::book
