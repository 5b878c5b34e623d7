#include "uikit/platform.h"

#include "uikit/uikit.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

#include <algorithm>

namespace quilvane {

namespace {
// Every pattern of every filter of a Qt filter string ("desc (*.a *.b);;desc (*)").
QList<QRegularExpression> filterPatterns(const QString &filter)
{
    static const QRegularExpression inBrackets(QStringLiteral(R"(\(([^)]*)\))"));
    QList<QRegularExpression> patterns;
    for (const QString &entry : filter.split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch match = inBrackets.match(entry);
        for (const QString &pattern : match.captured(1).split(u' ', Qt::SkipEmptyParts))
            patterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
    }
    return patterns;
}

// Sizes and dates of the dialog's list in the program's locale: Qt's list would write them in
// the system's, which may well not be Chinese.
class LocalFormats final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files || role != Qt::DisplayRole || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }
};

// Qt's own open-file dialog, so that it behaves alike on every desktop. Names typed into its
// name box ("red.gif" "blue.jpg") are taken as typed when each is a file of a type one of the
// filters lists, whatever filter is shown: Qt's dialog would drop the ones the shown filter
// hides.
class OpenFilesDialog final : public QFileDialog
{
public:
    OpenFilesDialog(QWidget *parent, const QString &filter)
        : QFileDialog(parent, QString(), QString(), filter)
        , m_patterns(filterPatterns(filter))
    {
        setFileMode(QFileDialog::ExistingFiles);
        setOption(QFileDialog::DontUseNativeDialog);
        setProxyModel(new LocalFormats(this));
        widenDetailColumns();
    }

    QStringList chosenFiles() const { return m_typed.isEmpty() ? selectedFiles() : m_typed; }

    void accept() override
    {
        m_typed = typedFiles();
        if (m_typed.isEmpty())
            QFileDialog::accept(); // a folder to open, a missing name, an unlisted type
        else
            QDialog::accept();
    }

private:
    // The detail list's type and date columns wide enough for a Chinese type name and a whole
    // date, so that neither is cut to "J…像" or "2024/1…".
    void widenDetailColumns()
    {
        auto *list = findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!list)
            return;
        const QFontMetrics metrics(list->font());
        const int padding = 3 * metrics.averageCharWidth();
        const QDateTime longDate(QDate(2000, 12, 28), QTime(23, 59));
        const QList<QPair<int, QString>> samples = { { 2, QStringLiteral("JPEG 图像文件") },
            { 3, QLocale().toString(longDate, QLocale::ShortFormat) } };
        for (const auto &[column, sample] : samples) {
            const int needed = metrics.horizontalAdvance(sample) + padding;
            if (list->header()->sectionSize(column) < needed)
                list->header()->resizeSection(column, needed);
        }
    }

    // The typed names as full paths, when every one of them is a file of a listed type.
    QStringList typedFiles() const
    {
        const auto *box = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString text = box ? box->text().trimmed() : QString();
        QStringList names;
        if (text.contains(u'"')) {
            const QStringList parts = text.split(u'"');
            for (qsizetype i = 1; i < parts.size(); i += 2) // between the quotes
                names.append(parts.at(i));
        } else if (!text.isEmpty()) {
            names.append(text);
        }
        QStringList paths;
        const QDir folder = directory();
        for (const QString &name : std::as_const(names)) {
            const QFileInfo file(folder, name);
            const auto listed = [&](const QRegularExpression &pattern) {
                return pattern.match(file.fileName()).hasMatch();
            };
            if (!file.isFile() || std::none_of(m_patterns.cbegin(), m_patterns.cend(), listed))
                return {};
            paths.append(QDir::cleanPath(file.absoluteFilePath()));
        }
        return paths;
    }

    QList<QRegularExpression> m_patterns;
    QStringList m_typed;
};
} // namespace

QStringList QtFileDialog::askForFiles(QWidget *parent, const QString &filter)
{
    OpenFilesDialog dialog(parent, filter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenFiles();
}

void QtMessageBox::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parent);
    // Messages quote tags ("<body>") and file names, which must show as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int QtMessageBox::ask(QWidget *parent, const QString &text, const QStringList &choices)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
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
    { }
    ~DialogProgress() override { end(); }

    void begin(const QString &label, qint64 total, bool cancellable) override
    {
        m_label = openedWithCapitals(label);
        m_total = total;
        m_cancellable = cancellable;
        m_clock.start();
    }

    bool step(qint64 done, const QString &note) override
    {
        if (!m_dialog && m_clock.isValid() && m_clock.elapsed() > 500) {
            m_dialog = new QProgressDialog(m_parent);
            m_dialog->setWindowTitle(applicationTitle());
            // The note is a file or folder name, shown as written.
            auto *text = new QLabel;
            text->setTextFormat(Qt::PlainText);
            m_dialog->setLabel(text);
            m_dialog->setWindowModality(Qt::WindowModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            applyCancellable();
            m_dialog->show();
        }
        if (!m_dialog)
            return true;
        // Jobs report every step: the dialog follows a few times a second.
        if (m_shownAt.isValid() && m_shownAt.elapsed() < 40)
            return !stopRequested();
        m_shownAt.start();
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
        m_shownAt.invalidate();
    }

    // Cancel stops a job that takes itself back at its next step.
    bool stopRequested() const override
    {
        return m_cancellable && m_dialog && m_dialog->wasCanceled();
    }

private:
    void applyCancellable()
    {
        if (!m_dialog)
            return;
        if (m_cancellable)
            m_dialog->setCancelButtonText(
                QCoreApplication::translate("quilvane::DialogProgress", "Cancel"));
        else
            m_dialog->setCancelButton(nullptr);
    }

    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    QElapsedTimer m_shownAt; // the dialog's last update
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
