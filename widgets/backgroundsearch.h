#pragma once

#include "base/entrysearch.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

template<typename T>
class QFutureWatcher;

// The search of a box's entries for typed text, here and now or off the GUI thread. One search
// runs off the thread at a time, on a copy of the search as it stands (the entries are shared,
// not copied); texts asked for meanwhile wait for it, and only the latest is searched for next.
// A search that is dropped (a newer text, a change of the entries, the end of the typing) is
// never reported.
class BackgroundSearch : public QObject
{
    Q_OBJECT

public:
    // The source is asked, on the GUI thread, at the first search after a change of the entries;
    // the maker that it returns is run beside the search that needs it, off the GUI thread for a
    // search there.
    using EntriesMaker = std::function<base::SearchEntries()>;
    using EntriesSource = std::function<EntriesMaker()>;

    BackgroundSearch(EntriesSource entries, QObject *parent);

    // The search as it stands: what the rows found were found in.
    const base::EntrySearch &search() const;
    // The entries are made again before the next search.
    void entriesChanged();

    // Searches for text at once, or off the GUI thread; found() follows with its rows.
    void ask(const QString &text, bool offThread);
    // Whether a text asked for is yet to be reported.
    bool isPending() const;
    // Searches for the latest text asked for here and now, in place of a search off the GUI
    // thread.
    void complete();
    // Drops the search under way: nothing asked for so far is reported.
    void drop();
    // The rows that match text, searched for here and now.
    QVector<int> find(const QString &text);

Q_SIGNALS:
    // The rows that match the latest text asked for, best first.
    void found(const QVector<int> &rows);

private:
    struct Job;
    void start();
    void takeJob();

    EntriesSource m_entries;
    base::EntrySearch m_search;
    bool m_entriesChanged = true;
    QFutureWatcher<Job> *m_job;
    // The job's result is yet to come back; a text asked for meanwhile waits for it.
    bool m_jobRunning = false;
    quint64 m_generation = 0;
    std::optional<QString> m_pendingText;
};
