#pragma once

#include "renamers/folderreader.h"
#include "renamers/lowercaserename.h"
#include "renamers/sequentialrename.h"
#include "shell/platform.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Form31;
class Form32;
class Form33;
class Form53;
class Form54;
class form52;
class QWidget;

// The sequential renamer's windows, created on first use and then only hidden and shown.
class SequentialRenameWizard : public QObject
{
    Q_OBJECT
public:
    SequentialRenameWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~SequentialRenameWizard() override;
    void start(); // shows Form31

    const SequentialRenameState &state() const { return m_state; }
    // The windows made so far (null before their first show).
    QWidget *window31() const;
    QWidget *window32() const;
    QWidget *window33() const;

private:
    Form31 *form31();
    Form32 *form32();
    Form33 *form33();
    void moveTo(QWidget *from, QWidget *to);
    void goHome(QWidget *from);
    void resetAll();
    void confirm();

    Services m_services;
    std::function<void()> m_showHome;
    LocalFolderReader m_reader;
    SequentialRenameState m_state;
    QPointer<Form31> m_form31;
    QPointer<Form32> m_form32;
    QPointer<Form33> m_form33;
};

// The lowercase renamer's windows, created on first use and then only hidden and shown.
class LowercaseRenameWizard : public QObject
{
    Q_OBJECT
public:
    LowercaseRenameWizard(
        const Services &services, std::function<void()> showHome, QObject *parent = nullptr);
    ~LowercaseRenameWizard() override;
    void startFiles(); // shows Form53
    void startFolder(); // shows form52

    const LowercaseRenameState &state() const { return m_state; }
    QWidget *window53() const;
    QWidget *window54() const;
    QWidget *window52() const;
    // Folder reading for the windows (a test may make folders unreadable).
    void setFolderReader(const FolderReader *reader) { m_folderReader = reader; }

private:
    Form53 *form53();
    Form54 *form54();
    form52 *folderWindow();
    void moveTo(QWidget *from, QWidget *to);
    void goHome(QWidget *from);
    void reset();
    void confirm();

    Services m_services;
    std::function<void()> m_showHome;
    LocalFolderReader m_reader;
    const FolderReader *m_folderReader = &m_reader;
    LowercaseRenameState m_state;
    QPointer<Form53> m_form53;
    QPointer<Form54> m_form54;
    QPointer<form52> m_form52;
};
