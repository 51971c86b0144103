/*
 * Keeps count of what reading may still spend, one remainder for each part of the budget. The
 * first spend() that asks for more than is left records a one-line note in m_cutShort. That note
 * is also the switch that makes later calls fail, whichever part they name.
 */
#include "catalog/readingbudget.h"

#include <QLatin1String>

namespace catalog {

namespace {

// As the note names each part.
QLatin1String nameOf(BudgetLedger::Part part)
{
    if (part == &ReadingBudget::filesOpened)
        return QLatin1String("files opened");
    if (part == &ReadingBudget::bytesRead)
        return QLatin1String("bytes read");
    if (part == &ReadingBudget::directoryEntries)
        return QLatin1String("directory entries");
    return QLatin1String("lines weighed for hosts");
}

} // namespace

BudgetLedger::BudgetLedger(ReadingBudget budget)
    : m_budget(budget)
    , m_left(budget)
{
}

bool BudgetLedger::spend(Part part, qint64 amount, const QByteArray &where, const IncludeSite *site)
{
    if (m_cutShort)
        return false;
    qint64 &left = m_left.*part;
    if (left >= amount) {
        left -= amount;
        return true;
    }
    // With 3 left and 5 asked, the 3 are gone too: left() then gives 0 and spent() the part's
    // whole budget. Asking for exactly 3 succeeds and leaves 0 without cutting short.
    left = 0;
    QString text = QStringLiteral("reading the SSH configuration stopped when its budget of %1 ran out").arg(nameOf(part));
    if (!where.isEmpty())
        text += QStringLiteral(", at ") + QString::fromLocal8Bit(where);
    if (site)
        text += QStringLiteral(", reached through \"Include %1\" in %2").arg(QString::fromLocal8Bit(site->argument), QString::fromLocal8Bit(site->file));
    m_cutShort = text;
    return false;
}

qint64 BudgetLedger::left(Part part) const
{
    return m_left.*part;
}

qint64 BudgetLedger::spent(Part part) const
{
    return m_budget.*part - m_left.*part;
}

const std::optional<QString> &BudgetLedger::cutShort() const
{
    return m_cutShort;
}

} // namespace catalog
