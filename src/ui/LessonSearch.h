#pragma once

#include "reading/lesson_index.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace oq::ui {

// The search across the lessons, run off the window's thread: the first
// search reads every lesson, and each later one reads again those changed
// on disk, which the window must not wait for. One search runs at a time; a
// search asked for meanwhile runs after it, and only the latest of those.
class LessonSearch final : public QObject {
    Q_OBJECT

public:
    using Hits = std::vector<LessonIndex::Hit>;

    explicit LessonSearch(QObject *parent = nullptr);
    // Stops a search that is running (between two lessons) and waits for it.
    ~LessonSearch() override;

    void start(const QString &query, std::vector<LessonSource> lessons);
    bool busy() const { return m_thread != nullptr; }

signals:
    // On the window's thread, for each search made.
    void finished(const QString &query, const oq::ui::LessonSearch::Hits &hits);

private:
    struct Request {
        QString query;
        std::vector<LessonSource> lessons;
    };
    void run(Request request);
    void done();

    std::unique_ptr<LessonIndex> m_index = std::make_unique<LessonIndex>();
    std::atomic<bool> m_stop{false};
    QThread *m_thread = nullptr;
    QString m_query;
    Hits m_hits; // written by the worker, read once it has ended
    std::optional<Request> m_pending;
};

} // namespace oq::ui
