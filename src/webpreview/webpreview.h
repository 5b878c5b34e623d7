#pragma once

#include "backgroundwindows/previewview.h"

#include <QObject>

namespace quilvane {

// The preview's browser view (Qt WebEngine), built as a plugin so that the program loads the
// engine only when the preview first opens.
class WebPreviewPlugin : public QObject, public PreviewViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilvanePreviewViewFactory_iid)
    Q_INTERFACES(quilvane::PreviewViewFactory)
public:
    std::unique_ptr<PreviewView> create(QWidget *parent, QString *error) override;
};

} // namespace quilvane
