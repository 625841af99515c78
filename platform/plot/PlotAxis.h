// One axis of a PlotWidget: its range, automatic scaling, margin, ticks and grid.
#pragma once

class PlotWidget;
class QCPAxis;

class PlotAxis {
public:
    PlotAxis(const PlotAxis&) = delete;
    PlotAxis& operator=(const PlotAxis&) = delete;

    // Automatic scaling: at every redraw an end whose flag is set follows the extents of
    // the plot's active series (a plot without points keeps its range). Both flags start
    // set; a mouse zoom clears them. Setting the flags or the range gives the plot new
    // axes: a later drag to the left brings back these, not those before.
    bool autoMin() const { return m_autoMin; }
    bool autoMax() const { return m_autoMax; }
    void setAutoMin(bool on);
    void setAutoMax(bool on);
    void setAutoScale(bool on);  // both flags at once

    // The range on screen; after a redraw, what automatic scaling and zoom made of it.
    double min() const;
    double max() const;
    // Sets both ends in one operation; nothing happens when both equal the current ones.
    // A minimum above the maximum is shown the right way round, a range wider than the
    // plot can show keeps its part within a quarter of the plot library's largest range
    // about zero, a range of zero width is widened symmetrically about its value, and a
    // range that is not finite leaves the axis as it was. An end with its automatic flag set is replaced again at the
    // next redraw.
    void setRange(double min, double max);

    // Blank pixels between the widget's edge and the axis with its labels.
    int margin() const;
    void setMargin(int pixels);

    bool ticks() const;
    void setTicks(bool shown);
    // True hides the tick labels.
    bool noTicksLabel() const;
    void setNoTicksLabel(bool hidden);

    bool gridVisible() const;
    void setGridVisible(bool shown);

private:
    friend class PlotWidget;
    PlotAxis(PlotWidget& plot, QCPAxis* axis);

    // What a drag to the left brings back: the range on screen and the automatic flags.
    struct Setting {
        double min, max;
        bool autoMin, autoMax;
    };
    Setting setting() const { return {min(), max(), m_autoMin, m_autoMax}; }
    // Puts a setting back without asking for a redraw.
    void restore(const Setting& setting);

    // Puts the range on the axis without asking for a redraw; true when it changed.
    bool applyRange(double min, double max);
    // Moves the automatic ends to the data's extents.
    void followData(double dataMin, double dataMax);

    PlotWidget& m_plot;
    QCPAxis* m_axis;
    bool m_autoMin = true;
    bool m_autoMax = true;
};
