// GIFT, as the learning platforms document it: questions parted by blank
// lines, "//" comment lines, "::title::", a leading [format], the answers in
// braces with "=" right and "~" wrong, "%n%" weights and "#" feedback.

#include "interchange/import_support.h"

#include <QRegularExpression>

namespace oq::interchange::detail {

namespace {

// The escaped characters stand in the text as noncharacters while it is
// cut up, so that a "\~" is never taken for a mark; they are put back in
// every text that is kept.
constexpr char16_t EscapeBase = 0xFDD0;
const QString Escapable = QStringLiteral("~=#{}:\\");

QString hideEscapes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() >= EscapeBase && ch.unicode() < EscapeBase + Escapable.size()) {
            out.append(QChar(0xFFFD)); // cannot be held either way; keeps the stand-ins apart
            continue;
        }
        if (ch == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            const qsizetype k = Escapable.indexOf(next);
            if (k >= 0) {
                out.append(QChar(static_cast<char16_t>(EscapeBase + k)));
                ++i;
                continue;
            }
            if (next == QLatin1Char('n')) {
                out.append(QLatin1Char('\n'));
                ++i;
                continue;
            }
        }
        out.append(ch);
    }
    return out;
}

QString showEscapes(QString text)
{
    for (QChar &ch : text)
        if (ch.unicode() >= EscapeBase && ch.unicode() < EscapeBase + Escapable.size())
            ch = Escapable.at(ch.unicode() - EscapeBase);
    return text;
}

enum class TextFormat { Plain, Html };

// Drops a leading [html], [moodle], [plain] or [markdown]; only [html]
// changes how the text reads.
TextFormat takeFormat(QString &text, TextFormat inherited)
{
    static const QRegularExpression tag(QStringLiteral("^\\s*\\[(html|moodle|plain|markdown)\\]"));
    const QRegularExpressionMatch m = tag.match(text);
    if (!m.hasMatch())
        return inherited;
    text.remove(0, m.capturedEnd());
    return m.captured(1) == QLatin1String("html") ? TextFormat::Html : TextFormat::Plain;
}

QString finalText(const QString &hidden, TextFormat format)
{
    const QString text = showEscapes(hidden);
    return format == TextFormat::Html ? HtmlToText(text) : text;
}

struct Answer {
    bool right = false;
    bool partial = false;
    QString text; // escapes still hidden
};

// One "=..." or "~..." of a multiple-choice answer list.
Answer readAnswer(QChar mark, QString body)
{
    Answer a;
    const qsizetype feedback = body.indexOf(QLatin1Char('#'));
    if (feedback >= 0)
        body.truncate(feedback);
    body = body.trimmed();
    static const QRegularExpression weight(QStringLiteral("^%(-?[0-9]+(?:\\.[0-9]+)?)%"));
    const QRegularExpressionMatch m = weight.match(body);
    a.right = mark == QLatin1Char('=');
    if (m.hasMatch()) {
        const double w = m.captured(1).toDouble();
        a.right = w == 100.0;
        a.partial = w != 100.0 && w != 0.0;
        body.remove(0, m.capturedEnd());
    }
    a.text = body;
    return a;
}

void readQuestion(int line, QString s, ReportBuilder &out)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1String("::"))) {
        const qsizetype end = s.indexOf(QLatin1String("::"), 2);
        if (end < 0) {
            out.leave(line, Reason::Malformed, QStringLiteral("the title has no closing ::"));
            return;
        }
        s = s.mid(end + 2);
    }
    const TextFormat format = takeFormat(s, TextFormat::Plain);
    const qsizetype open = s.indexOf(QLatin1Char('{'));
    if (open < 0) {
        out.leave(line, Reason::Malformed, QStringLiteral("no answers in braces"));
        return;
    }
    const qsizetype close = s.indexOf(QLatin1Char('}'), open + 1);
    const qsizetype reopen = s.indexOf(QLatin1Char('{'), open + 1);
    if (close < 0 || (reopen >= 0 && reopen < close)) {
        out.leave(line, Reason::Malformed, QStringLiteral("unbalanced braces"));
        return;
    }
    const QString after = s.mid(close + 1);
    if (after.contains(QLatin1Char('{')) || after.contains(QLatin1Char('}'))) {
        out.leave(line, Reason::Malformed, QStringLiteral("more than one pair of braces"));
        return;
    }
    QString question = finalText(s.left(open), format);
    if (!after.trimmed().isEmpty()) {
        // A missing word: the blank stands where the answers were.
        static const QRegularExpression space(QStringLiteral("\\s+"));
        question += QStringLiteral("_____") + finalText(after, format);
        question.replace(space, QStringLiteral(" "));
    }

    QString answers = s.mid(open + 1, close - open - 1);
    const qsizetype general = answers.indexOf(QLatin1String("####"));
    if (general >= 0)
        answers.truncate(general);
    answers = answers.trimmed();

    if (answers.isEmpty()) {
        out.leave(line, Reason::Essay);
        return;
    }
    if (answers.startsWith(QLatin1Char('#'))) {
        out.leave(line, Reason::Numerical);
        return;
    }
    if (answers.contains(QLatin1Char('~'))) {
        std::vector<Answer> list;
        qsizetype i = 0;
        while (i < answers.size() && answers.at(i) != QLatin1Char('=') && answers.at(i) != QLatin1Char('~'))
            ++i;
        if (!answers.left(i).trimmed().isEmpty()) {
            out.leave(line, Reason::Malformed, QStringLiteral("text before the first answer mark"));
            return;
        }
        while (i < answers.size()) {
            qsizetype next = i + 1;
            while (next < answers.size() && answers.at(next) != QLatin1Char('=') &&
                   answers.at(next) != QLatin1Char('~'))
                ++next;
            list.push_back(readAnswer(answers.at(i), answers.mid(i + 1, next - i - 1)));
            i = next;
        }
        int rightCount = 0;
        for (const Answer &a : list) {
            if (a.partial) {
                out.leave(line, Reason::PartialCredit);
                return;
            }
            rightCount += a.right ? 1 : 0;
        }
        if (rightCount > 1) {
            out.leave(line, Reason::SeveralRight);
            return;
        }
        if (rightCount == 0) {
            out.leave(line, Reason::Malformed, QStringLiteral("no right answer"));
            return;
        }
        QString correct;
        QStringList wrong;
        for (Answer &a : list) {
            const TextFormat f = takeFormat(a.text, format);
            if (a.right)
                correct = finalText(a.text, f);
            else
                wrong << finalText(a.text, f);
        }
        out.take(line, question, correct, wrong);
        return;
    }
    if (answers.contains(QLatin1Char('=')) && answers.contains(QLatin1String("->"))) {
        out.leave(line, Reason::Matching);
        return;
    }
    static const QRegularExpression truth(QStringLiteral("^(T|TRUE|F|FALSE)\\s*(#.*)?$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch t = truth.match(answers);
    if (t.hasMatch()) {
        const bool isTrue = t.captured(1).startsWith(QLatin1Char('T'));
        const QString yes = ReportBuilder::trueText();
        const QString no = ReportBuilder::falseText();
        out.take(line, question, isTrue ? yes : no, QStringList{isTrue ? no : yes});
        return;
    }
    if (answers.startsWith(QLatin1Char('='))) {
        out.leave(line, Reason::ShortAnswer);
        return;
    }
    out.leave(line, Reason::Malformed, QStringLiteral("the answers have no = or ~ mark"));
}

bool isComment(const QString &line)
{
    for (const QChar ch : line) {
        if (ch.isSpace())
            continue;
        return ch == QLatin1Char('/') && line.mid(line.indexOf(ch), 2) == QLatin1String("//");
    }
    return false;
}

} // namespace

void ReadGift(const QString &text, ReportBuilder &out)
{
    QString question;
    int start = 0;
    const auto flush = [&] {
        if (start != 0)
            readQuestion(start, hideEscapes(question), out);
        question.clear();
        start = 0;
    };
    for (const SourceLine &line : SplitLines(text)) {
        if (line.Text.trimmed().isEmpty()) {
            flush();
            continue;
        }
        if (isComment(line.Text) || line.Text.trimmed().startsWith(QLatin1String("$CATEGORY:")))
            continue;
        if (start == 0)
            start = line.Number;
        else
            question.append(QLatin1Char('\n'));
        question.append(line.Text);
    }
    flush();
}

} // namespace oq::interchange::detail
