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

// The progress window's 取消 pressed by the user: at step atStep (from 1) of the phase-th phase
// that offers it, counted from 1 (0: never). Records the phases that offered it.
class CancellingProgress : public ProgressFactory
{
public:
    int phase = 0;
    int atStep = 1;
    QStringList offered; // the labels of the phases that showed 取消
    bool pressed = false;

    std::unique_ptr<ProgressSink> create(QWidget *) override
    {
        return std::make_unique<Sink>(*this);
    }

private:
    class Sink final : public ProgressSink
    {
    public:
        explicit Sink(CancellingProgress &owner)
            : m_owner(owner)
        { }
        void begin(const QString &label, qint64, bool cancellable) override
        {
            m_steps = 0;
            m_cancellable = cancellable;
            if (cancellable)
                m_owner.offered.append(label);
        }
        bool step(qint64, const QString &) override
        {
            if (m_cancellable && int(m_owner.offered.size()) == m_owner.phase
                && ++m_steps >= m_owner.atStep)
                m_owner.pressed = true;
            return !stopRequested();
        }
        void setCancellable(bool cancellable) override { m_cancellable = cancellable; }
        void end() override { m_cancellable = false; }
        // As the dialog: the button is there only while the work may be cancelled.
        bool stopRequested() const override { return m_cancellable && m_owner.pressed; }

    private:
        CancellingProgress &m_owner;
        int m_steps = 0;
        bool m_cancellable = false;
    };
};
