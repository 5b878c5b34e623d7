#include "uikit/platform.h"

#include "uikit/uikit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

namespace quilvane {

QStringList QtFileDialog::askForFiles(QWidget *parent, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
}

void QtMessageBox::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

int QtMessageBox::ask(QWidget *parent, const QString &text, const QStringList &choices)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void DesktopLinkOpener::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

namespace {
// Shows nothing for short work; a modal dialog once the work passes half a second.
class DialogProgress final : public ProgressSink
{
public:
    explicit DialogProgress(QWidget *parent)
        : m_parent(parent)
    {
    }
    ~DialogProgress() override { end(); }

    void begin(const QString &label, qint64 total, bool cancellable) override
    {
        m_label = label;
        m_total = total;
        m_cancellable = cancellable;
        m_clock.start();
    }

    bool step(qint64 done, const QString &note) override
    {
        if (!m_dialog && m_clock.isValid() && m_clock.elapsed() > 500) {
            m_dialog = new QProgressDialog(m_parent);
            m_dialog->setWindowTitle(applicationTitle());
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            applyCancellable();
            m_dialog->show();
        }
        if (!m_dialog)
            return true;
        const bool known = m_total > 0;
        m_dialog->setMaximum(known ? int(qMin<qint64>(m_total, INT_MAX)) : 0);
        if (known)
            m_dialog->setValue(int(qMin(done, qMin<qint64>(m_total, INT_MAX))));
        m_dialog->setLabelText(note.isEmpty() ? m_label : m_label + QLatin1Char('\n') + note);
        QApplication::processEvents();
        return !(m_cancellable && m_dialog->wasCanceled());
    }

    void setCancellable(bool cancellable) override
    {
        m_cancellable = cancellable;
        applyCancellable();
    }

    void end() override
    {
        delete m_dialog;
        m_dialog = nullptr;
        m_clock.invalidate();
    }

private:
    void applyCancellable()
    {
        if (!m_dialog)
            return;
        if (m_cancellable)
            m_dialog->setCancelButtonText(QStringLiteral("取消"));
        else
            m_dialog->setCancelButton(nullptr);
    }

    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    QString m_label;
    qint64 m_total = 0;
    bool m_cancellable = false;
};
} // namespace

std::unique_ptr<ProgressSink> DialogProgressFactory::create(QWidget *parent)
{
    return std::make_unique<DialogProgress>(parent);
}

} // namespace quilvane
