// Moodle XML: <quiz> of <question type="...">; multiple choice with one
// answer of fraction 100 and the rest 0, and true/false. A file cut short
// keeps the questions that were whole before the break.

#include "interchange/import_support.h"

#include <QXmlStreamReader>

namespace oq::interchange::detail {

namespace {

struct XmlText {
    QString text;
    bool html = false;

    QString plain() const { return html ? HtmlToText(text) : text; }
};

struct XmlAnswer {
    QString fraction;
    XmlText text;
};

struct XmlQuestion {
    int line = 0;
    QString type;
    XmlText question;
    std::vector<XmlAnswer> answers;
    QString single;
};

// The <text> child of the element the reader stands on; other children
// (feedback, files) are passed over.
XmlText readTextOf(QXmlStreamReader &xml)
{
    XmlText t;
    t.html = xml.attributes().value(QLatin1String("format")) == QLatin1String("html");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text"))
            t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return t;
}

// Reads the question the reader stands on up to its end tag. Returns false
// when the file broke inside it.
bool readQuestion(QXmlStreamReader &xml, XmlQuestion &q)
{
    q.line = static_cast<int>(xml.lineNumber());
    q.type = xml.attributes().value(QLatin1String("type")).toString();
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("questiontext")) {
            q.question = readTextOf(xml);
        } else if (name == QLatin1String("answer")) {
            XmlAnswer a;
            a.fraction = xml.attributes().value(QLatin1String("fraction")).toString();
            a.text = readTextOf(xml);
            q.answers.push_back(std::move(a));
        } else if (name == QLatin1String("single")) {
            q.single = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError();
}

enum class Credit { Right, Wrong, Partial };

Credit creditOf(const QString &fraction)
{
    if (fraction.trimmed().isEmpty())
        return Credit::Wrong;
    bool ok = false;
    const double f = fraction.trimmed().toDouble(&ok);
    if (!ok)
        return Credit::Partial;
    return f == 100.0 ? Credit::Right : f == 0.0 ? Credit::Wrong : Credit::Partial;
}

void takeQuestion(const XmlQuestion &q, ReportBuilder &out)
{
    if (q.type == QLatin1String("category"))
        return;
    const QString question = q.question.plain();
    if (q.type == QLatin1String("truefalse")) {
        const XmlAnswer *right = nullptr;
        for (const XmlAnswer &a : q.answers)
            if (creditOf(a.fraction) == Credit::Right)
                right = right ? nullptr : &a;
        const QString word = right ? right->text.plain().trimmed().toLower() : QString();
        if (word != QLatin1String("true") && word != QLatin1String("false")) {
            out.leave(q.line, Reason::Malformed, QStringLiteral("a true/false question without one right answer"));
            return;
        }
        const bool isTrue = word == QLatin1String("true");
        out.takeTrueFalse(q.line, question, isTrue);
        return;
    }
    if (q.type != QLatin1String("multichoice")) {
        static const std::pair<const char *, Reason> known[] = {{"shortanswer", Reason::ShortAnswer},
                                                                {"numerical", Reason::Numerical},
                                                                {"matching", Reason::Matching},
                                                                {"essay", Reason::Essay}};
        Reason why = Reason::OtherType;
        for (const auto &k : known)
            if (q.type == QLatin1String(k.first))
                why = k.second;
        out.leave(q.line, why, q.type);
        return;
    }
    if (!q.single.isEmpty() && q.single != QLatin1String("true") && q.single != QLatin1String("1")) {
        out.leave(q.line, Reason::SeveralRight, q.type);
        return;
    }
    QString correct;
    QStringList wrong;
    int rightCount = 0;
    for (const XmlAnswer &a : q.answers) {
        switch (creditOf(a.fraction)) {
        case Credit::Partial:
            out.leave(q.line, Reason::PartialCredit);
            return;
        case Credit::Right:
            ++rightCount;
            correct = a.text.plain();
            break;
        case Credit::Wrong:
            wrong << a.text.plain();
            break;
        }
    }
    if (rightCount != 1) {
        if (rightCount > 1)
            out.leave(q.line, Reason::SeveralRight);
        else
            out.leave(q.line, Reason::Malformed, QStringLiteral("no answer of fraction 100"));
        return;
    }
    out.take(q.line, question, correct, wrong);
}

} // namespace

void ReadMoodleXml(const QString &text, ReportBuilder &out)
{
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("question"))
            continue;
        XmlQuestion q;
        if (!readQuestion(xml, q))
            break;
        takeQuestion(q, out);
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::NoError)
        out.leave(static_cast<int>(xml.lineNumber()), Reason::BrokenFile,
                  QStringLiteral("line %1, column %2: %3")
                      .arg(xml.lineNumber())
                      .arg(xml.columnNumber())
                      .arg(xml.errorString()));
}

} // namespace oq::interchange::detail
