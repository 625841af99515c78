// A status-bar panel that takes the width of its text.
#include "platform/StatusPanel.h"

#include <algorithm>

StatusPanel::StatusPanel(int designedWidth, QWidget* parent) : QLabel(parent), m_designedWidth(designedWidth)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize StatusPanel::sizeHint() const
{
    const QSize text = QLabel::sizeHint();
    return {std::max(m_designedWidth, text.width()), text.height()};
}

QSize StatusPanel::minimumSizeHint() const { return sizeHint(); }
