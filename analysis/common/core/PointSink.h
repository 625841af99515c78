// Where a line-plot computation puts its points, in order, without knowing the plot.
#pragma once

class PointSink {
public:
    virtual ~PointSink() = default;
    virtual void addPoint(double x, double y) = 0;
};
