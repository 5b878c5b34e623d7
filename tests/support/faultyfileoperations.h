/*
 * Wraps the real local file operations so that every call, reads and syncs included, is counted,
 * logged with a short description and can be made to fail at a chosen count. Each override calls
 * shouldFail first and reaches the base operation only when it returns false, so an injected
 * failure leaves the disk as it was. A test sets failAt and optionally beforeChange, runs a job,
 * then inspects changes and log. createdBy turns a logged line back into the name that change
 * would have made.
 */
#pragma once

#include "core/fileoperations.h"

#include <QStringList>

#include <functional>

using namespace quilvane;

// Real file operations that fail the Nth change (1-based) and record every change made, so a
// test can fail each step of a job in turn and check that nothing was lost. beforeChange runs
// just before each change is attempted, so a test can play another program that creates or
// edits a file at that very moment.
class FaultyFileOperations : public LocalFileOperations
{
public:
    // Compared with changes after it is incremented, so failAt = 3 fails the third call of any
    // kind. The counter is never reset here, so a reused object must have changes set back to 0 to
    // fail again.
    int failAt = 0; // 0: never fail
    // Counts failed calls as well as succeeded ones.
    int changes = 0; // changes attempted so far
    QStringList log; // "rename a -> b", "delete a", ...
    std::function<void(int change, const QString &what)> beforeChange;

    std::unique_ptr<QIODevice> openForReading(
        const QString &path, QString *error = nullptr, FileIdentity *identity = nullptr) override
    {
        // Opening for reading counts as a change, so it can be the one that fails.
        if (shouldFail(QStringLiteral("read ") + path, error))
            return nullptr;
        return LocalFileOperations::openForReading(path, error, identity);
    }
    bool deleteFile(const QString &path, QString *error = nullptr) override
    {
        // The && short-circuits: when the failure is injected, the real delete never runs.
        return !shouldFail(QStringLiteral("delete ") + path, error)
            && LocalFileOperations::deleteFile(path, error);
    }
    bool renameFile(const QString &from, const QString &to, QString *error = nullptr) override
    {
        return !shouldFail(QStringLiteral("rename ") + from + QStringLiteral(" -> ") + to, error)
            && LocalFileOperations::renameFile(from, to, error);
    }
    bool copyFile(const QString &source, const QString &target, QString *error = nullptr) override
    {
        return !shouldFail(
                   QStringLiteral("copy ") + source + QStringLiteral(" -> ") + target, error)
            && LocalFileOperations::copyFile(source, target, error);
    }
    std::unique_ptr<QIODevice> createFile(const QString &path, QString *error = nullptr) override
    {
        if (shouldFail(QStringLiteral("create ") + path, error))
            return nullptr;
        return LocalFileOperations::createFile(path, error);
    }
    bool finishFile(QIODevice &file, bool sync, QString *error = nullptr) override
    {
        // Logged as "finish" with no path. The device is closed, as the real finish would, so the
        // caller is not left with an open file after the failure.
        if (shouldFail(QStringLiteral("finish"), error)) {
            file.close();
            return false;
        }
        return LocalFileOperations::finishFile(file, sync, error);
    }
    bool replaceFile(const QString &source, const QString &target, QString *error = nullptr,
        const FileIdentity *expected = nullptr) override
    {
        return !shouldFail(
                   QStringLiteral("replace ") + source + QStringLiteral(" -> ") + target, error)
            && LocalFileOperations::replaceFile(source, target, error, expected);
    }
    // Logs the same "replace" text as replaceFile, so the log cannot tell the two apart.
    bool replaceEntry(const QString &source, const QString &target, QString *error = nullptr,
        const EntryIdentity *expected = nullptr) override
    {
        return !shouldFail(
                   QStringLiteral("replace ") + source + QStringLiteral(" -> ") + target, error)
            && LocalFileOperations::replaceEntry(source, target, error, expected);
    }
    bool overwriteFile(
        const QString &source, const QString &target, QString *error = nullptr) override
    {
        return !shouldFail(
                   QStringLiteral("overwrite ") + source + QStringLiteral(" -> ") + target, error)
            && LocalFileOperations::overwriteFile(source, target, error);
    }
    bool syncFileSystem(const QString &path, QString *error = nullptr) override
    {
        return !shouldFail(QStringLiteral("syncfs ") + path, error)
            && LocalFileOperations::syncFileSystem(path, error);
    }
    bool syncDirectory(const QString &directory, QString *error = nullptr) override
    {
        return !shouldFail(QStringLiteral("syncdir ") + directory, error)
            && LocalFileOperations::syncDirectory(directory, error);
    }

    bool linkFile(const QString &existing, const QString &link, QString *error = nullptr) override
    {
        return !shouldFail(
                   QStringLiteral("link ") + existing + QStringLiteral(" -> ") + link, error)
            && LocalFileOperations::linkFile(existing, link, error);
    }
    bool copyLink(const QString &existing, const QString &link, QString *error = nullptr) override
    {
        // Logged with the word "copy", so createdBy reports the link as a created name.
        return !shouldFail(
                   QStringLiteral("copy ") + existing + QStringLiteral(" -> ") + link, error)
            && LocalFileOperations::copyLink(existing, link, error);
    }
    bool makeDirectory(const QString &path, QString *error = nullptr) override
    {
        return !shouldFail(QStringLiteral("mkdir ") + path, error)
            && LocalFileOperations::makeDirectory(path, error);
    }
    bool removeDirectory(const QString &path, QString *error = nullptr) override
    {
        return !shouldFail(QStringLiteral("rmdir ") + path, error)
            && LocalFileOperations::removeDirectory(path, error);
    }

    // The name a logged change creates: "create X", "copy A -> X", "rename A -> X"; else empty.
    static QString createdBy(const QString &what)
    {
        // 7 is the length of "create ": "create web/a.htm" gives "web/a.htm".
        if (what.startsWith(QStringLiteral("create ")))
            return what.mid(7);
        // Takes the text after the last " -> ": "rename web/a -> web/b" gives "web/b".
        if (what.startsWith(QStringLiteral("copy ")) || what.startsWith(QStringLiteral("rename ")))
            return what.section(QStringLiteral(" -> "), -1);
        return QString();
    }

private:
    bool shouldFail(const QString &what, QString *error)
    {
        ++changes;
        log.append(what);
        // Runs before the failure decision and sees the count including this change, so the hook
        // can act even on the change that is about to fail.
        if (beforeChange)
            beforeChange(changes, what);
        if (failAt > 0 && changes == failAt) {
            // error may be null, as every override passes its caller's pointer straight through.
            if (error)
                *error = QStringLiteral("injected failure: ") + what;
            return true;
        }
        return false;
    }
};
