// The paint device around the recording paint engine.
#include "platform/metafile/MetafilePaintDevice.h"

#include "platform/metafile/MetafilePaintEngine.h"

// Answers Qt's questions about size and resolution from fixed values and hands painters the engine
// it owns. When a QPainter starts, the engine's begin() reads these metrics back into its new
// scene; takeScene() then moves the recording out.
MetafilePaintDevice::MetafilePaintDevice(QSize size, int dpiX, int dpiY)
    : m_size(size), m_dpiX(dpiX), m_dpiY(dpiY), m_engine(std::make_unique<MetafilePaintEngine>())
{
}

// Defined here because the unique_ptr needs the complete engine type to delete it.
MetafilePaintDevice::~MetafilePaintDevice() = default;

QPaintEngine* MetafilePaintDevice::paintEngine() const { return m_engine.get(); }

MetafileScene MetafilePaintDevice::takeScene() { return m_engine->takeScene(); }

int MetafilePaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // 960 pixels at 96 dpi give 254 mm.
    case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_dpiX);
    case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_dpiY);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX: return m_dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY: return m_dpiY;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}
