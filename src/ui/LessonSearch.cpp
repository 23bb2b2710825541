#include "ui/LessonSearch.h"

#include <QThread>

namespace oq::ui {

LessonSearch::LessonSearch(QObject *parent) : QObject(parent) {}

LessonSearch::~LessonSearch()
{
    m_stop = true;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void LessonSearch::start(const QString &query, std::vector<LessonSource> lessons)
{
    Request request{query, std::move(lessons)};
    if (m_thread) {
        m_pending = std::move(request);
        return;
    }
    run(std::move(request));
}

void LessonSearch::run(Request request)
{
    m_query = request.query;
    m_thread = QThread::create([this, request = std::move(request)] {
        m_index->update(request.lessons, &m_stop);
        m_hits = m_index->find(request.query);
    });
    connect(m_thread, &QThread::finished, this, &LessonSearch::done);
    m_thread->start(QThread::LowPriority);
}

void LessonSearch::done()
{
    m_thread->deleteLater();
    m_thread = nullptr;
    const QString query = m_query;
    const Hits hits = std::move(m_hits);
    m_hits.clear();
    if (m_pending) {
        Request next = std::move(*m_pending);
        m_pending.reset();
        run(std::move(next));
    }
    emit finished(query, hits);
}

} // namespace oq::ui
