#pragma once

#include "uikit/platform.h"

namespace quilvane {

// The preview's browser view: Qt WebEngine, created only when the preview window first shows.
class WebPreviewFactory : public PreviewViewFactory
{
public:
    std::unique_ptr<PreviewView> create(QWidget *parent) override;
};

} // namespace quilvane
