// The four helpers with which every line-plot window prepares a series, fixes or frees
// its axes and draws itself.
//
// A compute routine calls them in this order: PlotIni on the series it is about to
// fill, then Manualscal or NotManualscal (or its own axis settings), then adds the
// points; after the computation its caller draws the window with Plot.
#pragma once

class PlotSeries;
class PlotWidget;
class QLabel;
class QWidget;

// Empties the series and deactivates it, so that adding its points draws nothing. Its
// line shows when Lines is set or the model is continuous; its markers are hollow 5 x 5
// squares when Points is set and one-pixel dots otherwise.
void PlotIni(bool Points, bool Lines, PlotSeries& Line);

// Lays out and draws the window: the graph in the shared background colour, the
// "Overflow" label placed and shown exactly while ComputationAborted is set, the window
// shown, the series attached and active, and the graph painted before this returns.
void Plot(QLabel& OverflowLabel, PlotWidget& Graph, PlotSeries& Line, QWidget& Form);

// Fixes both axes to the given ranges and shows their tick labels. The values are not
// checked: a minimum above its maximum is passed on.
void Manualscal(PlotWidget& Graph, long double XMax, long double XMin, long double YMax, long double YMin);

// Lets both axes follow the data again.
void NotManualscal(PlotWidget& Graph);
