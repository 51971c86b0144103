#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace catalog {

// What reading the SSH configuration may do in one start-up, whatever the files hold: enough
// for 100,000 host files of ordinary size, and no more, so that no file or Include pattern can
// hang start-up or exhaust memory.
struct ReadingBudget
{
    qint64 filesOpened = 250'000;
    qint64 bytesRead = qint64(512) << 20; // 512 MiB
    qint64 directoryEntries = 250'000;
    // Lines and included files weighed in working out, for each host, what ssh takes
    qint64 linesWeighed = 10'000'000;
};

// Where an Include pattern is written, for the note about a spent budget.
struct IncludeSite
{
    QByteArray file;
    QByteArray argument;
};

// What one start-up's reading has left of its budget. Once any part runs out, nothing more is
// spent: the reading is cut short, and the note says what ran out and where.
class BudgetLedger
{
public:
    using Part = qint64 ReadingBudget::*;

    explicit BudgetLedger(ReadingBudget budget);

    // Takes amount from part, or, when less is left, cuts the reading short at where (a file or
    // folder, reached through site when given; empty when it names no file).
    bool spend(Part part, qint64 amount, const QByteArray &where, const IncludeSite *site = nullptr);
    qint64 left(Part part) const;
    qint64 spent(Part part) const;

    // What the budget cut short, in one line, once it has run out.
    const std::optional<QString> &cutShort() const;

private:
    const ReadingBudget m_budget;
    ReadingBudget m_left;
    std::optional<QString> m_cutShort;
};

} // namespace catalog
