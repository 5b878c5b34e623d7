#pragma once

#include "backgroundwindows/previewview.h"
#include "fakeplatform.h"
#include "uikit/platform.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <optional>

using namespace quilvane;

// The browser view behind the wizard's preview window.

// Records every navigation together with what the work image held at that moment.
struct Navigation
{
    QString page;
    QByteArray image;
};

class FakePreviewFactory : public PreviewViewFactory
{
public:
    int created = 0;
    QString workImage; // read at each navigation
    QList<Navigation> navigations;
    // What the body's computed background image is; unset, the work image itself, as on a page
    // whose style leaves the background attribute alone.
    std::optional<QString> bodyBackground;

    std::unique_ptr<PreviewView> create(QWidget *parent, QString *) override
    {
        ++created;
        return std::make_unique<View>(this, parent);
    }

private:
    class View : public PreviewView
    {
    public:
        View(FakePreviewFactory *owner, QWidget *parent)
            : m_owner(owner)
            , m_widget(new QWidget(parent))
        { }
        QWidget *widget() override { return m_widget; }
        void navigate(const QString &page) override
        {
            QFile image(m_owner->workImage);
            m_owner->navigations.append(
                { page, image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray() });
        }
        void askBodyBackground(std::function<void(const QString &)> answer) override
        {
            answer(m_owner->bodyBackground.value_or(
                QStringLiteral("url(\"%1\")")
                    .arg(QUrl::fromLocalFile(m_owner->workImage).toString(QUrl::FullyEncoded))));
        }

    private:
        FakePreviewFactory *m_owner;
        QWidget *m_widget;
    };
};
