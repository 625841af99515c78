// A horizontal gauge that shows how far Progress has come from MinValue to MaxValue.
//
// It always shows a plain filled fraction and its percentage, also for an empty range
// (where it shows 0%), unlike a progress bar that turns into a busy indicator there.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    int minValue() const { return m_minValue; }
    int maxValue() const { return m_maxValue; }
    int progress() const { return m_progress; }
    void setMinValue(int value);
    void setMaxValue(int value);
    void setProgress(int value);

    // The filled part, 0 to 1 (outside the range clamped); 0 for an empty range.
    double fraction() const;
    // The percentage shown: the fraction in whole percent, rounded down.
    int percentage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    long long span() const;   // MaxValue - MinValue, without overflow
    long long done() const;   // Progress - MinValue, within 0 .. span
    int filledWidth() const;
    // Repaints only when what is shown changes, and not more often than a few times a
    // second, so per-column updates stay cheap; a change held back shows a moment later.
    void showChanges();
    void repaintChanges();

    int m_minValue = 0;
    int m_maxValue = 100;
    int m_progress = 0;
    int m_shownPercentage = 0;
    int m_shownWidth = 0;
    QElapsedTimer m_sinceRepaint;
    QTimer m_repaintLater;
};
