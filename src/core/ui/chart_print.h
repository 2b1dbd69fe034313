// A chart on a landscape page: the chart view's chart laid out at the
// page's size and drawn at three times its resolution, so that the printed
// lines and texts are not coarse. The chart windows print through it.
#pragma once

#include "platform/report/document.h"

#include <QString>

class QChartView;

report::Document chartDocument(QChartView *view, const QString &title);
