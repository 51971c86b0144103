#include "widgets/backgroundsearch.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

// What a search off the GUI thread found: the search as it stands after it, and its rows.
struct BackgroundSearch::Job
{
    base::EntrySearch search;
    QVector<int> rows;
    QString text;
    bool setEntries = false;
    quint64 generation = 0;
};

BackgroundSearch::BackgroundSearch(EntriesSource entries, QObject *parent)
    : QObject(parent)
    , m_entries(std::move(entries))
    , m_job(new QFutureWatcher<Job>(this))
{
    connect(m_job, &QFutureWatcherBase::finished, this, &BackgroundSearch::takeJob);
}

const base::EntrySearch &BackgroundSearch::search() const
{
    return m_search;
}

void BackgroundSearch::entriesChanged()
{
    m_entriesChanged = true;
}

void BackgroundSearch::ask(const QString &text, bool offThread)
{
    m_pendingText = text;
    if (!offThread)
        complete();
    else if (!m_jobRunning)
        start();
}

bool BackgroundSearch::isPending() const
{
    return m_pendingText.has_value();
}

void BackgroundSearch::complete()
{
    if (!m_pendingText)
        return;
    const QString text = *m_pendingText;
    drop();
    Q_EMIT found(find(text));
}

void BackgroundSearch::drop()
{
    ++m_generation;
    m_pendingText.reset();
}

QVector<int> BackgroundSearch::find(const QString &text)
{
    if (m_entriesChanged) {
        m_search.setEntries(m_entries()());
        m_entriesChanged = false;
    }
    return m_search.find(text);
}

void BackgroundSearch::start()
{
    Job job { m_search, {}, *m_pendingText, m_entriesChanged, m_generation };
    EntriesMaker makeEntries;
    if (job.setEntries)
        makeEntries = m_entries();
    m_jobRunning = true;
    m_job->setFuture(QtConcurrent::run([job = std::move(job), makeEntries = std::move(makeEntries)]() mutable {
        if (makeEntries)
            job.search.setEntries(makeEntries());
        job.rows = job.search.find(job.text);
        return job;
    }));
}

// The rows of a search that is still the latest are reported; one that a newer text or a change
// of the entries dropped is followed by a search for the latest text, and one that was dropped
// with nothing after it by nothing.
void BackgroundSearch::takeJob()
{
    m_jobRunning = false;
    Job done = m_job->result();
    if (!m_pendingText)
        return;
    if (done.generation != m_generation || done.text != *m_pendingText) {
        start();
        return;
    }
    m_search = std::move(done.search);
    if (done.setEntries)
        m_entriesChanged = false;
    m_pendingText.reset();
    Q_EMIT found(done.rows);
}
