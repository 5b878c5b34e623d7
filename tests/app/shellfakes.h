/*
 * Fakes that record each URL opened and count system-information starts, each start answering with
 * the result the test sets.
 */
#pragma once

#include "fakeplatform.h"
#include "uikit/platform.h"
#include "windowtexts.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

using namespace quilvane;

class FakeLinkOpener : public LinkOpener
{
public:
    QList<QUrl> opened;
    void open(const QUrl &url) override { opened.append(url); }
};

class FakeSystemInfo : public SystemInfoLauncher
{
public:
    bool result = false;
    int starts = 0;
    bool start() override
    {
        ++starts;
        return result;
    }
};
