#include "platform/RaisedDigits.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

namespace platform {

namespace {

struct Run {
    qsizetype start;
    qsizetype length;
};

// Runs of characters matching `pattern`, in order.
std::vector<Run> Runs(const QString& text, const QRegularExpression& pattern) {
    std::vector<Run> runs;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        runs.push_back({m.capturedStart(), m.capturedLength()});
    }
    return runs;
}

bool IsDigitRow(const QString& text) {
    static const QRegularExpression row(QStringLiteral("^[0-9 ]*[0-9][0-9 ]*$"));
    return row.match(text).hasMatch();
}

// The text label that the digit label `digits` is raised over: it starts
// below the digits' top, inside their height, and overlaps them sideways.
QLabel* BaseOf(QLabel* digits, const QList<QLabel*>& labels) {
    const QRect d = digits->geometry();
    for (QLabel* label : labels) {
        const QRect t = label->geometry();
        if (label == digits || IsDigitRow(label->text())) continue;
        if (t.top() > d.top() && t.top() < d.bottom() && t.left() < d.right() && t.right() > d.left()) return label;
    }
    return nullptr;
}

void PlaceOver(QLabel* digits, QLabel* base) {
    static const QRegularExpression digitRun(QStringLiteral("[0-9]+"));
    static const QRegularExpression gap(QStringLiteral("  +"));
    const QString text = digits->text();
    const std::vector<Run> runs = Runs(text, digitRun);
    const std::vector<Run> gaps = Runs(base->text(), gap);
    if (runs.size() != gaps.size()) return;
    const QFontMetrics metrics(base->font());
    const int left = base->x() + metrics.horizontalAdvance(base->text().left(gaps.front().start));
    const int right = base->x() + metrics.horizontalAdvance(base->text().left(gaps.back().start + gaps.back().length));
    digits->setGeometry(left, digits->y(), std::max(right - left, 1), digits->height());
    // The label keeps its text for the program; what it shows are the runs,
    // each over the start of its gap.
    digits->setText(QString());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        auto* piece = new QLabel(text.mid(runs[i].start, runs[i].length), digits);
        piece->setFont(digits->font());
        piece->setTextFormat(Qt::PlainText);
        piece->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int x = base->x() + metrics.horizontalAdvance(base->text().left(gaps[i].start)) - left;
        piece->setGeometry(x, 0, metrics.horizontalAdvance(piece->text()) + 1, digits->height());
        piece->setObjectName(QStringLiteral("raisedDigits"));
    }
}

}  // namespace

void AlignRaisedDigits(QWidget* form) {
    const QList<QLabel*> labels = form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (!label->pixmap().isNull() || !IsDigitRow(label->text())) continue;
        if (QLabel* base = BaseOf(label, labels)) PlaceOver(label, base);
    }
}

}  // namespace platform
