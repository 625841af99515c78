// A panel of a status bar: as wide as it was designed, or as its text when that needs
// more, so that a long name or number is never cut at the panel's edge.
#pragma once

#include <QLabel>

class StatusPanel : public QLabel {
public:
    StatusPanel(int designedWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_designedWidth;
};
