#pragma once

#include "bench/fixtures.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class Tolvane;

// The real dialog over a home of its own, with the home's default command file as the command
// list; the form is the one that the working directory gives at construction.
class BenchDialog
{
public:
    explicit BenchDialog(int commands, const QByteArray &lastEntry = QByteArray());
    ~BenchDialog();

    QComboBox *commands() const;
    // Toggling a show box rebuilds the command box: read the file, clear, add every entry.
    void rebuild() const;
    QString commandFile() const;
    Tolvane *window() const;

private:
    BenchHome m_home;
    std::unique_ptr<Tolvane> m_dialog;
};

// Runs the event loop until done says yes, at most milliseconds: whether it did.
bool waitUntil(const std::function<bool()> &done, int milliseconds);
// Runs the event loop for milliseconds.
void settle(int milliseconds);
