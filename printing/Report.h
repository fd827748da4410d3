#pragma once
// A small banded report engine over QPainter and QPrinter.
//
// A report prints its rows (read once from a query) through its bands, top to bottom:
//   - title bands, once at the top of the first page;
//   - group-header bands, each keyed by a column: a band prints on the first row and on every row
//     where its column's value differs from the previous row's; groups are evaluated in band order
//     and a change in an earlier group makes every later group print too;
//   - page-footer bands, at the bottom of every page, the last one included.
// Every size is in millimetres, measured from the band's top left corner; a band's height is its
// designed height, which wrapped text marked `stretch` may grow. A band that no longer fits above
// the page footer (after growing, together with its linked band) starts a new page, unless the page
// holds nothing yet.
//
// Events: the report's beforePrint at the start of every run (every copy); a band's beforePrint,
// which may cancel the band and, while printing, may read pageLength(), bottomMargin(), currentY()
// and call newPage(); a text element's onPrint, which may change the text it is about to print.
//
// Copies: a printer that makes copies itself gets the count; otherwise (a PDF file) the report runs
// once per copy, each copy from its start event on a new sheet. A count of 0 prints nothing.
// A placement log, when attached, records every band and element placed (for tests and tools).
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QStringList>
#include <QTextLayout>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

class QPainter;
class QPaintDevice;
class QSqlQuery;
class PrinterProvider;
class Report;

// Lengths in millimetres compared in whole micrometres, so that designed heights that add up to
// exactly the space left are not split by rounding.
inline bool shorterThan(double a, double b) { return qRound64(a * 1000) < qRound64(b * 1000); }

// A font of the given family and size in points.
QFont reportFont(const QString &family, double points, bool bold = false, bool underline = false);

// A printer that cannot be opened, or a print run that cannot be written.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message, QString document = {})
        : std::runtime_error(message.toStdString()), document(std::move(document)) {}
    QString document;   // the name of the document that did not print
};

// The rows a report prints: column names and values, read once.
class ReportRows {
public:
    ReportRows() = default;
    ReportRows(QStringList columns, QList<QVariantList> rows);
    // Reads every remaining row of an executed query.
    static ReportRows fromQuery(QSqlQuery &query);
    int count() const { return int(m_rows.size()); }
    // The index of a column, compared without regard to case; -1 when there is none.
    int column(const QString &name) const;
    QVariant value(int row, int column) const;
private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// Lines along the sides of an element or a band.
struct ReportFrame {
    bool top = false;
    bool left = false;
    bool right = false;
    bool bottom = false;
    Qt::PenStyle style = Qt::SolidLine;   // Qt::NoPen: no side is drawn
    bool visible() const { return style != Qt::NoPen && (top || left || right || bottom); }
    static ReportFrame all() { return {true, true, true, true}; }
};

// One band or element placed on a page.
struct Placement {
    enum Kind { Band, Text, Image, Shape };
    Kind kind = Band;
    int run = 0;        // the print run within the log, from 1
    int copy = 0;       // the copy within the run, from 1
    int page = 0;       // the page within the copy, from 1
    QString report;
    QString band;
    QString element;    // the element's name (static labels may have none)
    QRectF rect;        // on the page, millimetres from its top left corner
    QString text;       // the text printed by a text element
    QFont font;         // and its font
    bool picture = false;   // an image element that holds a picture
    bool frame = false;     // a frame was drawn around the element
};

class PlacementLog {
public:
    struct Run {
        QString report;
        QString document;
        QPageSize pageSize;
        int copies = 0;
    };
    QList<Run> runs;
    QList<Placement> entries;
};

// ---- Elements ----------------------------------------------------------------------------------

class ReportElement {
public:
    ReportElement(QString name, QRectF geometry) : name(std::move(name)), geometry(geometry) {}
    virtual ~ReportElement() = default;
    QString name;
    QRectF geometry;   // within the band; a text element with width 0 takes the width of its text
    ReportFrame frame;

protected:
    friend class Report;
    // Called before the band is placed: settles what the element prints for the current row and
    // returns by how much the band must grow for it (millimetres).
    virtual double prepare(const Report &report, QPaintDevice &device) { return 0; }
    // The element's rectangle within its band, as prepared.
    virtual QRectF placed(const Report &report) const { return geometry; }
    // Draws into `rect`, in the painter's device pixels, and notes what it drew in the entry.
    virtual void draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry) = 0;
};

// Text of one of the kinds below, in one font, aligned within its rectangle and drawn from its top.
class ReportText : public ReportElement {
public:
    using ReportElement::ReportElement;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    bool stretch = false;         // wraps, and the band grows when the text needs more height
    bool centredInBand = false;   // centred across the band's width whatever its left
    std::function<void(QString &text)> onPrint;

protected:
    virtual QString content(const Report &report) const = 0;
    double prepare(const Report &report, QPaintDevice &device) override;
    QRectF placed(const Report &report) const override;
    void draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry) override;
    QString m_text;
    QSizeF m_size;   // as prepared

    // The text laid out on the printer once, for measuring and drawing alike; kept while the text,
    // font, width and resolution stay the same (the fixed labels are laid out only once).
    void layOut(double widthPx, QPaintDevice &device);
    QTextLayout m_layout;
    QString m_laidOutText;
    QFont m_laidOutFont;
    double m_laidOutWidth = -1;
    int m_laidOutDpi = 0;
    double m_laidOutHeight = 0;   // device pixels
};

// A fixed text, settable by the report's events.
class ReportLabel : public ReportText {
public:
    ReportLabel(QString name, QRectF geometry, QString caption)
        : ReportText(std::move(name), geometry), caption(std::move(caption)) {}
    QString caption;
protected:
    QString content(const Report &) const override { return caption; }
};

// The value of a column of the current row.
class ReportField : public ReportText {
public:
    ReportField(QString name, QRectF geometry, QString column)
        : ReportText(std::move(name), geometry), column(std::move(column)) {}
    QString column;
protected:
    QString content(const Report &report) const override;
};

// The number of the page it is printed on, or the date and time of printing ("2026.01.31. 14:05:09").
class ReportSysData : public ReportText {
public:
    enum Kind { PageNumber, DateTime };
    ReportSysData(QString name, QRectF geometry, Kind kind) : ReportText(std::move(name), geometry), kind(kind) {}
    Kind kind;
protected:
    QString content(const Report &report) const override;
    void draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry) override;
};

// A picture stretched to the element's rectangle, set by the report's events.
class ReportImage : public ReportElement {
public:
    using ReportElement::ReportElement;
    QImage picture;
protected:
    void draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry) override;
};

// An empty rectangle.
class ReportShape : public ReportElement {
public:
    using ReportElement::ReportElement;
protected:
    void draw(QPainter &painter, const Report &report, const QRectF &rect, Placement &entry) override;
};

// ---- Bands -------------------------------------------------------------------------------------

class ReportBand {
public:
    enum Kind { Title, GroupHeader, PageFooter };
    ReportBand(Kind kind, QString name, double height, QString groupColumn, QFont font)
        : kind(kind), name(std::move(name)), height(height), groupColumn(std::move(groupColumn)),
          m_font(std::move(font)) {}
    const Kind kind;
    const QString name;
    double height;               // designed height
    const QString groupColumn;   // group headers: the column whose change prints the band
    ReportFrame frame;
    ReportBand *linkedBand = nullptr;   // a band that must fit on the page together with this one
    std::function<void(bool &print)> beforePrint;

    // Adds an element; text elements start in the report's base font.
    template <class T, class... Args>
    T *add(Args &&...args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<ReportText, T>)
            element->font = m_font;
        T *result = element.get();
        m_elements.push_back(std::move(element));
        return result;
    }
    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }

private:
    QFont m_font;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};

// ---- The report --------------------------------------------------------------------------------

class Report {
public:
    explicit Report(QString name);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString name;
    QString documentName;   // the printed document's title; the report's name when empty
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QMarginsF margins = {10, 10, 10, 10};
    QFont font;              // the base font of the text elements added after it is set
    int copyCount = 1;
    ReportRows rows;
    std::function<void()> beforePrint;

    // Bands print in the order they were added within their kind.
    ReportBand *addBand(ReportBand::Kind kind, const QString &name, double height, const QString &groupColumn = {});
    void setPlacementLog(PlacementLog *log) { m_log = log; }

    // One print run: copyCount copies on an output of the provider. Throws PrintError when the
    // printer cannot be opened or the document cannot be delivered whole (a PDF file that cannot
    // be written); an exception of an event ends the run, delivers nothing and goes on to the caller,
    // and so does an interruption of a command-line tool (Interrupted), checked at every copy and row.
    void print(PrinterProvider &provider);

    // While printing (from the events).
    double pageLength() const { return pageSize.size(QPageSize::Millimeter).height(); }
    double bottomMargin() const { return margins.bottom(); }
    double bandWidth() const;
    double currentY() const;   // from the top of the page
    int pageNumber() const;
    bool grayscale() const;   // pictures print in shades of grey
    void newPage();
    // A value of the current row; null when there is no row.
    QVariant value(const QString &column) const;

private:
    struct Run;
    void runOnce();
    void place(ReportBand &band);
    double prepare(ReportBand &band);
    void drawBand(ReportBand &band, double y, double height);
    void printFooters();
    double footerHeight() const;
    bool groupChanged(const ReportBand &band, int row) const;

    std::vector<std::unique_ptr<ReportBand>> m_bands;
    PlacementLog *m_log = nullptr;
    std::unique_ptr<Run> m_run;
};
