// Printing a chart; see chart_print.h.
#include "core/ui/chart_print.h"

#include "platform/report/report.h"

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPainter>

// Lends the live chart to the printer: it resizes the view's own chart to the page's content area,
// renders the scene into an image, gives the chart its old size back and returns a landscape
// report whose title band holds that image.
report::Document chartDocument(QChartView *view, const QString &title)
{
    report::Report r;
    r.title = title;
    r.page.orientation = report::PageSetup::Orientation::Landscape;
    r.printIfEmpty = true;
    const QRectF area = r.page.contentUnits();
    report::Band &band = r.band(report::BandType::Title);
    band.height = area.height() - 1;
    auto &picture = band.add<report::Picture>(view->objectName());
    picture.setRect(0, 0, area.width(), band.height);
    picture.stretch = true;
    picture.keepAspect = true;
    const QSizeF page = area.size();
    // Three pixels per page unit each way: a 1000 by 700 area gives 3000 by 2100 pixels, while the
    // ratio lets the painter keep drawing in page units.
    QImage image((page * 3).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(3);
    image.fill(Qt::white);
    QChart *chart = view->chart();
    const QSizeF shown = chart->size();
    chart->resize(page);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The source starts at the chart's own position in the scene, so an offset there does not
        // shift the print.
        view->scene()->render(&painter, QRectF(QPointF(), page), QRectF(chart->pos(), page));
    }
    chart->resize(shown);
    picture.image = image;
    return r.layout();
}
