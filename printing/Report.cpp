#include "printing/Report.h"

#include "platform/Clock.h"
#include "platform/Interruption.h"
#include "printing/PrinterProvider.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

constexpr double kFramePenMm = 0.2;

double pxPerMm(const QPaintDevice &device) { return device.logicalDpiY() / 25.4; }

void drawFrame(QPainter &painter, const QRectF &r, const ReportFrame &frame, double penPx)
{
    if (!frame.visible())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, penPx, frame.style, Qt::SquareCap));
    painter.setBrush(Qt::NoBrush);
    if (frame.top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.right)
        painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

// A picture in shades of grey, its transparency kept.
QImage inGrey(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_Grayscale8);
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

} // namespace

// The state of one print run.
struct Report::Run {
    PrintOutput &output;
    QPainter &painter;
    double pxPerMm;
    int logRun = 0;
    int copy = 0;
    int page = 1;
    double y = 0;
    bool pageUsed = false;   // a band other than a page footer stands on the page
    int row = -1;

    QRectF toDevice(const QRectF &mm) const
    {
        return {mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm};
    }
};

QFont reportFont(const QString &family, double points, bool bold, bool underline)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// ==== Rows ============================================================================================

ReportRows::ReportRows(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

ReportRows ReportRows::fromQuery(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return ReportRows(columns, rows);
}

int ReportRows::column(const QString &name) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant ReportRows::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return {};
    return m_rows.at(row).at(column);
}

// ==== Elements ========================================================================================

double ReportText::prepare(const Report &report, QPaintDevice &device)
{
    m_text = content(report);
    if (onPrint)
        onPrint(m_text);
    // Texts from the question banks break their lines with a lone carriage return.
    m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    const double scale = pxPerMm(device);
    layOut(geometry.width() * scale, device);
    const double width = geometry.width() > 0 ? geometry.width() : m_layout.maximumWidth() / scale;
    double height = geometry.height() > 0 ? geometry.height() : m_laidOutHeight / scale;
    double growth = 0;
    if (stretch) {
        growth = std::max(0.0, m_laidOutHeight / scale - height);
        height += growth;
    }
    m_size = {width, height};
    return growth;
}

void ReportText::layOut(double widthPx, QPaintDevice &device)
{
    const int dpi = device.logicalDpiY();
    if (m_text == m_laidOutText && font == m_laidOutFont && widthPx == m_laidOutWidth && dpi == m_laidOutDpi)
        return;
    m_laidOutText = m_text;
    m_laidOutFont = font;
    m_laidOutWidth = widthPx;
    m_laidOutDpi = dpi;

    // A text as wide as itself has no room to align in; a fixed width wraps when asked to.
    const bool autoSize = widthPx <= 0;
    QTextOption option(autoSize ? Qt::AlignLeft : alignment);
    option.setWrapMode(!autoSize && (wordWrap || stretch) ? QTextOption::WordWrap : QTextOption::NoWrap);
    const QFont deviceFont(font, &device);
    m_layout.setFont(deviceFont);
    m_layout.setTextOption(option);
    m_layout.setText(QString(m_text).replace(u'\n', QChar::LineSeparator));
    const double leading = QFontMetricsF(deviceFont, &device).leading();
    double y = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(autoSize ? 1e9 : widthPx);
        if (y > 0)
            y += leading;
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout.endLayout();
    m_laidOutHeight = y;
}

QRectF ReportText::placed(const Report &report) const
{
    const double left = centredInBand ? (report.bandWidth() - m_size.width()) / 2 : geometry.left();
    return {QPointF(left, geometry.top()), m_size};
}

void ReportText::draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry)
{
    painter.setPen(Qt::black);
    m_layout.draw(&painter, rect.topLeft());
    drawFrame(painter, rect, frame, kFramePenMm * pxPerMm(*painter.device()));
    entry.kind = Placement::Text;
    entry.text = m_text;
    entry.font = font;
    entry.frame = frame.visible();
}

QString ReportField::content(const Report &report) const
{
    QString s = report.value(column).toString();
    // CHAR columns come back padded with blanks.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

QString ReportSysData::content(const Report &report) const
{
    if (kind == PageNumber)
        return QString::number(report.pageNumber());
    return Clock::instance().now().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
}

void ReportSysData::draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry)
{
    // A band that moved to the next page after it was prepared shows that page's number.
    if (kind == PageNumber) {
        m_text = content(report);
        layOut(m_laidOutWidth, *painter.device());
    }
    ReportText::draw(painter, report, rect, entry);
}

void ReportImage::draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry)
{
    if (!picture.isNull())
        painter.drawImage(rect, report.grayscale() ? inGrey(picture) : picture);
    drawFrame(painter, rect, frame, kFramePenMm * pxPerMm(*painter.device()));
    entry.kind = Placement::Image;
    entry.picture = !picture.isNull();
    entry.frame = frame.visible();
}

void ReportShape::draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry)
{
    drawFrame(painter, rect, ReportFrame::all(), kFramePenMm * pxPerMm(*painter.device()));
    entry.kind = Placement::Shape;
    entry.frame = true;
}

// ==== Report ==========================================================================================

Report::Report(QString name) : name(std::move(name)) {}

Report::~Report() = default;

ReportBand *Report::addBand(ReportBand::Kind kind, const QString &bandName, double height, const QString &groupColumn)
{
    m_bands.push_back(std::make_unique<ReportBand>(kind, bandName, height, groupColumn, font));
    return m_bands.back().get();
}

double Report::bandWidth() const
{
    return pageSize.size(QPageSize::Millimeter).width() - margins.left() - margins.right();
}

double Report::currentY() const { return m_run ? m_run->y : margins.top(); }

int Report::pageNumber() const { return m_run ? m_run->page : 0; }

bool Report::grayscale() const { return m_run && m_run->output.grayscale(); }

QVariant Report::value(const QString &column) const
{
    if (!m_run)
        return {};
    return rows.value(m_run->row, rows.column(column));
}

void Report::print(PrinterProvider &provider)
{
    if (copyCount <= 0)
        return;
    const QString document = documentName.isEmpty() ? name : documentName;
    std::unique_ptr<PrintOutput> output = provider.open(document);
    if (!output)
        throw PrintError(QStringLiteral("No printer for \"%1\"").arg(document), document);
    const bool outputCopies = output->setUp(document, pageSize, copyCount);

    QPainter painter;
    if (!painter.begin(&output->device()))
        throw PrintError(QStringLiteral("The printer for \"%1\" cannot be opened").arg(document), document);
    m_run = std::make_unique<Run>(Run{*output, painter, output->resolution() / 25.4});
    if (m_log) {
        m_log->runs.append({name, document, pageSize, copyCount});
        m_run->logRun = int(m_log->runs.size());
    }
    try {
        const int runs = outputCopies ? 1 : copyCount;
        for (int copy = 1; copy <= runs; ++copy) {
            Interruption::check();
            if (copy > 1)
                output->device().newPage();
            m_run->copy = copy;
            runOnce();
        }
    } catch (...) {
        m_run.reset();
        output->abort();
        throw;
    }
    m_run.reset();
    if (!painter.end())
        throw PrintError(QStringLiteral("\"%1\" could not be printed").arg(document), document);
    output->finish();
}

void Report::runOnce()
{
    Run &r = *m_run;
    r.page = 1;
    r.y = margins.top();
    r.pageUsed = false;
    r.row = rows.count() > 0 ? 0 : -1;
    if (beforePrint)
        beforePrint();

    std::vector<ReportBand *> groups;
    for (const auto &band : m_bands) {
        if (band->kind == ReportBand::Title)
            place(*band);
        else if (band->kind == ReportBand::GroupHeader)
            groups.push_back(band.get());
    }
    for (int row = 0; row < rows.count(); ++row) {
        Interruption::check();
        r.row = row;
        bool changed = false;
        for (ReportBand *group : groups) {
            changed = changed || groupChanged(*group, row);
            if (changed)
                place(*group);
        }
    }
    printFooters();
}

bool Report::groupChanged(const ReportBand &band, int row) const
{
    if (row == 0)
        return true;
    const int column = rows.column(band.groupColumn);
    return rows.value(row, column) != rows.value(row - 1, column);
}

double Report::prepare(ReportBand &band)
{
    double growth = 0;
    for (const auto &element : band.elements())
        growth = std::max(growth, element->prepare(*this, m_run->output.device()));
    return band.height + growth;
}

void Report::place(ReportBand &band)
{
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(print);
    if (!print)
        return;
    const double height = prepare(band);
    const double needed = height + (band.linkedBand ? band.linkedBand->height : 0);
    if (m_run->pageUsed && shorterThan(pageLength() - margins.bottom() - footerHeight(), m_run->y + needed))
        newPage();
    drawBand(band, m_run->y, height);
    m_run->y += height;
    m_run->pageUsed = true;
}

void Report::newPage()
{
    if (!m_run)
        return;
    printFooters();
    m_run->output.device().newPage();
    ++m_run->page;
    m_run->y = margins.top();
    m_run->pageUsed = false;
}

double Report::footerHeight() const
{
    double height = 0;
    for (const auto &band : m_bands)
        if (band->kind == ReportBand::PageFooter)
            height += band->height;
    return height;
}

void Report::printFooters()
{
    double y = pageLength() - margins.bottom() - footerHeight();
    for (const auto &band : m_bands) {
        if (band->kind != ReportBand::PageFooter)
            continue;
        bool print = true;
        if (band->beforePrint)
            band->beforePrint(print);
        if (print) {
            prepare(*band);
            drawBand(*band, y, band->height);
        }
        y += band->height;
    }
}

void Report::drawBand(ReportBand &band, double y, double height)
{
    Run &r = *m_run;
    const QRectF bandRect(margins.left(), y, bandWidth(), height);
    Placement entry;
    entry.run = r.logRun;
    entry.copy = r.copy;
    entry.page = r.page;
    entry.report = name;
    entry.band = band.name;
    entry.rect = bandRect;
    drawFrame(r.painter, r.toDevice(bandRect), band.frame, kFramePenMm * r.pxPerMm);
    if (m_log)
        m_log->entries.append(entry);
    for (const auto &element : band.elements()) {
        Placement e = entry;
        e.element = element->name;
        e.rect = element->placed(*this).translated(bandRect.topLeft());
        element->draw(r.painter, *this, r.toDevice(e.rect), e);
        if (m_log)
            m_log->entries.append(e);
    }
}
