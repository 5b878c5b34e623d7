#pragma once

#include "uikit/platform.h"

#include <QList>
#include <QStringList>

using namespace quilvane;

// The outside world of the windows, without a modal dialog or a progress window.

// Answers each open-file question with the next prepared list; empty when none is left, as
// when the user closes the dialog.
class FakeDialog : public FileDialog
{
public:
    QList<QStringList> answers;
    QStringList filters;
    QStringList askForFiles(QWidget *, const QString &filter) override
    {
        filters.append(filter);
        return answers.isEmpty() ? QStringList() : answers.takeFirst();
    }
};

// Records the messages instead of showing them; answers each question with the next prepared
// choice (-1, the box closed, when none is left).
class FakeMessages : public MessageBox
{
public:
    QStringList shown;
    QStringList asked;
    QList<int> answers;
    void showMessage(QWidget *, const QString &text) override { shown.append(text); }
    int ask(QWidget *, const QString &text, const QStringList &) override
    {
        asked.append(text);
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
};

class QuietProgress : public ProgressFactory
{
public:
    std::unique_ptr<ProgressSink> create(QWidget *) override
    {
        return std::make_unique<NullProgress>();
    }
};
