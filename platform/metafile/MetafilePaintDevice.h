// A paint device of a given size and resolution whose painting is recorded as a
// metafile scene (see MetafilePaintEngine).
#pragma once

#include <QPaintDevice>
#include <QSize>
#include <memory>

#include "platform/metafile/MetafileScene.h"

class MetafilePaintEngine;

class MetafilePaintDevice : public QPaintDevice {
public:
    MetafilePaintDevice(QSize size, int dpiX, int dpiY);
    ~MetafilePaintDevice() override;

    QPaintEngine* paintEngine() const override;

    // What was painted since the last painter began on the device.
    MetafileScene takeScene();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    std::unique_ptr<MetafilePaintEngine> m_engine;
};
