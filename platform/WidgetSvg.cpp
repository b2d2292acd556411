/*
 * Builds one SVG picture of a widget tree. EncodeWidgetSvg writes the outer root with its scaled
 * size and escaped title, then Append walks the tree depth first: PaintOwn paints one widget alone
 * through QSvgGenerator, Content strips that document to its body, and Append wraps it in a
 * nested, clipping <svg> placed at the widget's position. One counter is shared through the whole
 * walk, so every widget gets its own id prefix.
 */
#include "platform/WidgetSvg.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QWidget>

namespace platform {

namespace {

// The content of one widget's own SVG: what lies between its root element's
// tags, without the generator's title and description, every id made
// unique by `prefix`.
QByteArray Content(const QByteArray& svg, const QByteArray& prefix) {
    const qsizetype root = svg.indexOf("<svg");
    // The first '>' after "<svg" ends the root's opening tag; if either tag is missing, the widget
    // adds nothing instead of failing.
    const qsizetype open = root < 0 ? -1 : svg.indexOf('>', root);
    const qsizetype close = svg.lastIndexOf("</svg>");
    if (open < 0 || close < open) return {};
    QString body = QString::fromUtf8(svg.mid(open + 1, close - open - 1));
    static const QRegularExpression kTitle(QStringLiteral("<title>.*?</title>|<desc>.*?</desc>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    body.remove(kTitle);
    const QString p = QString::fromUtf8(prefix);
    // Ids and every reference to them get the prefix, so one widget's clip paths or gradients
    // cannot clash with another's: in the third widget, id="c1" and url(#c1) become id="w2-c1" and
    // url(#w2-c1).
    body.replace(QStringLiteral("id=\""), QStringLiteral("id=\"") + p);
    body.replace(QStringLiteral("url(#"), QStringLiteral("url(#") + p);
    body.replace(QStringLiteral("href=\"#"), QStringLiteral("href=\"#") + p);
    return body.toUtf8();
}

// The widget's own painting (its children left out) as SVG, in its own
// coordinates.
bool PaintOwn(QWidget& widget, QByteArray& svg) {
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(widget.size());
    generator.setViewBox(QRect(QPoint(0, 0), widget.size()));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    // Without DrawChildren the children stay out of this painting; Append paints each of them into
    // its own nested element.
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return painter.end();
}

// Appends `widget` at `at` (in its parent's coordinates) with its visible
// children nested inside, numbering the widgets from `count`.
bool Append(QWidget& widget, QPoint at, int& count, QByteArray& out) {
    QByteArray own;
    if (!PaintOwn(widget, own)) return false;
    const QByteArray w = QByteArray::number(widget.width()), h = QByteArray::number(widget.height());
    out += "<svg x=\"" + QByteArray::number(at.x()) + "\" y=\"" + QByteArray::number(at.y()) + "\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" overflow=\"hidden\">\n";
    // With post-increment the root gets "w0-" and the others follow in walk order.
    out += Content(own, "w" + QByteArray::number(count++) + "-");
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Top-level windows and hidden children are left out.
        if (child == nullptr || child->isWindow() || !child->isVisible()) continue;
        if (!Append(*child, child->pos(), count, out)) return false;
    }
    out += "</svg>\n";
    return true;
}

}  // namespace

bool EncodeWidgetSvg(QWidget& widget, double ratio, std::string_view title, std::string& bytes) {
    // Only the outer size is scaled; the viewBox stays in widget pixels, so a 200x100 widget at
    // ratio 1.5 gives 300px by 150px.
    const QByteArray width = QByteArray::number(qRound(widget.width() * ratio));
    const QByteArray height = QByteArray::number(qRound(widget.height() * ratio));
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"" + width +
                     "px\" height=\"" + height + "px\" viewBox=\"0 0 " + QByteArray::number(widget.width()) + " " +
                     QByteArray::number(widget.height()) +
                     "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "version=\"1.1\">\n<title>" +
                     QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).toHtmlEscaped().toUtf8() +
                     "</title>\n";
    int count = 0;
    if (!Append(widget, QPoint(0, 0), count, out)) return false;
    out += "</svg>\n";
    // `bytes` is written only on success and is left unchanged on failure.
    bytes.assign(out.constData(), static_cast<std::size_t>(out.size()));
    return true;
}

}  // namespace platform
