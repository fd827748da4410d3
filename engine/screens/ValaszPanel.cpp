#include "engine/screens/ValaszPanel.h"

#include "data/SzinBeallitas.h"
#include "engine/screens/JustifyRichEdit.h"
#include "platform/Fonts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {
const char *const kSzovegBetu = Fonts::TimesNewRoman;
// The check and the unanswered mark were glyphs of a Windows symbol font: the mark keeps the
// characters (check, ballot X) and draws them itself at the size of the font standing in for it.
const char *const kJelBetu = Fonts::Wingdings2;
const QString kPipa = QStringLiteral("\u2713");       // check mark
const QString kIksz = QStringLiteral("\u2717");       // ballot X (the unanswered mark)

const QColor kSzurke(0x80, 0x80, 0x80);

// Rounds to the nearest whole number, halves to even (as the original's rounding did).
int kerekit(double v) { return int(std::nearbyint(v)); }

void setLabelColor(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    p.setColor(QPalette::Disabled, QPalette::WindowText, kSzurke);
    l->setPalette(p);
}

QColor szovegSzin() { return SzinBeall ? SzinBeall->GetSzovegSzin() : QColor(Qt::black); }

// The button picture: drawn as it is also while the component is disabled (only the letter, the
// mark and the text grey out).
class KepCimke : public QLabel {
public:
    using QLabel::QLabel;
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, pixmap());
    }
};

// The mark. The check and the unanswered mark are drawn as strokes filling the em square of the
// mark's font, as the symbol font's glyphs did; the wrong-answer "X" is an ordinary letter.
class JelCimke : public QLabel {
public:
    using QLabel::QLabel;
protected:
    void paintEvent(QPaintEvent *e) override
    {
        const bool pipa = text() == kPipa;
        if (!pipa && text() != kIksz) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal em = QFontInfo(font()).pixelSize();
        const QPointF o(rect().center().x() - em / 2 + 0.5, rect().center().y() - em / 2 + 0.5);
        auto pt = [&](qreal x, qreal y) { return o + QPointF(x * em, y * em); };
        const QColor c = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        p.setPen(QPen(c, em * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (pipa) {
            QPainterPath path(pt(0.12, 0.55));
            path.lineTo(pt(0.38, 0.82));
            path.lineTo(pt(0.88, 0.16));
            p.drawPath(path);
        } else {
            p.drawLine(pt(0.18, 0.18), pt(0.82, 0.82));
            p.drawLine(pt(0.82, 0.18), pt(0.18, 0.82));
        }
    }
};
}

TValaszPanel::TValaszPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);   // takes its parent's colour
    QFrame::resize(185, 41);        // the class library's default panel size

    m_kep = new KepCimke(this);
    m_kep->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_betu = new QLabel(QStringLiteral("A"), this);
    m_betu->setAlignment(Qt::AlignCenter);
    m_jel = new JelCimke(this);
    m_jel->setAlignment(Qt::AlignCenter);
    m_jel->hide();
    m_szovegPanel = new QWidget(this);
    m_szovegPanel->setAttribute(Qt::WA_TransparentForMouseEvents);   // the text takes no input
    m_vlabel = new TJustifyRichEdit(m_szovegPanel);
    m_vlabel->setFont(QFont(kSzovegBetu, 13));

    const int h = height() - 4;
    m_kep->setGeometry(2, 2, h, h);
    m_szovegPanel->setGeometry(m_kep->x() + m_kep->width() + 20, 2, width() - (m_kep->x() + m_kep->width() + 20), h);
    m_vlabel->setGeometry(0, 0, m_szovegPanel->width(), m_szovegPanel->height());

    QFont bf(kSzovegBetu);
    bf.setBold(true);
    m_betu->setFont(bf);
    setLabelColor(m_betu, szovegSzin());
    m_betu->setGeometry(m_kep->geometry());
    m_jel->setGeometry(m_kep->geometry());

    for (QLabel *l : {m_kep, m_betu, m_jel})
        l->installEventFilter(this);

    SetChecked(false);
    kepPozicio();
}

TValaszPanel::~TValaszPanel() = default;

void TValaszPanel::SetChecked(bool value)
{
    m_checked = value;
    kepFrissites();
}

void TValaszPanel::kepFrissites()
{
    QPixmap pm;
    if (SzinBeall) {
        if (m_checked)
            SzinBeall->ValaszGombLe(pm);
        else
            SzinBeall->ValaszGombFel(pm);
    }
    // Stretched proportionally into the button's box.
    if (!pm.isNull() && m_kep->width() > 0 && m_kep->height() > 0)
        pm = pm.scaled(m_kep->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_kep->setPixmap(pm);
}

void TValaszPanel::SetImgVertPos(TImgVPos value)
{
    m_vpos = value;
    kepPozicio();
}

void TValaszPanel::SetImgHorizPos(TImgHPos value)
{
    m_hpos = value;
    vizszintesPozicio();
}

QString TValaszPanel::GetValasz() const { return m_betu->text(); }

void TValaszPanel::SetValasz(const QString &value)
{
    if (value == m_betu->text())
        return;
    m_betu->setText(value);
    kepPozicio();
}

void TValaszPanel::SetJeloles(TJeloles value)
{
    if (value == m_jeloles)
        return;
    m_jeloles = value;
    const QRect b = m_kep->geometry();
    QFont f;
    f.setBold(true);
    switch (value) {
    case tjNone:
        m_jel->hide();
        return;
    case tjTrue:
        f.setFamily(kJelBetu);
        m_jel->setFont(f);
        m_jel->setText(kPipa);
        setLabelColor(m_jel, QColor(0x00, 0xCC, 0x00));
        m_jel->move(b.left() - 2, b.top() + 7);
        break;
    case tjFalse:
        f.setFamily(kSzovegBetu);
        m_jel->setFont(f);
        m_jel->setText(QStringLiteral("X"));
        setLabelColor(m_jel, QColor(0xFF, 0x33, 0x00));
        m_jel->setGeometry(b);
        break;
    case tjWasTrue:
        f.setFamily(kJelBetu);
        m_jel->setFont(f);
        m_jel->setText(kIksz);
        setLabelColor(m_jel, QColor(0x66, 0x66, 0x99));
        m_jel->move(b.left(), b.top() + 2);
        break;
    }
    m_jel->show();
    m_jel->raise();
    // The size of the mark comes with the button placement.
    kepPozicio();
}

void TValaszPanel::kepPozicio()
{
    const int H = height();
    QRect b = m_kep->geometry();
    switch (m_vpos) {
    case ivTop:
        b.moveTop(2);
        break;
    case ivBottom:
        b.moveTop(H - b.height() - 2);
        break;
    case ivCenter:
        b.moveTop((H - 2 - b.height()) / 2);
        break;
    case ivStretch:
        b = QRect(b.left(), 2, H - 4, H - 4);
        break;
    }
    const bool resized = b.size() != m_kep->size();
    m_kep->setGeometry(b);
    if (resized)
        kepFrissites();
    m_betu->setGeometry(b);

    const int base = std::min(b.width(), b.height());
    if (base > 0) {
        QFont f = m_betu->font();
        f.setPointSize(std::max(1, kerekit(base * 0.35)));
        m_betu->setFont(f);
        int jel = 0;
        if (m_jeloles == tjTrue || m_jeloles == tjWasTrue)
            jel = kerekit(base * 0.45);
        else if (m_jeloles == tjFalse)
            jel = kerekit(base * 0.4);
        if (jel > 0) {
            QFont jf = m_jel->font();
            jf.setPointSize(jel);
            m_jel->setFont(jf);
        }
    }
    vizszintesPozicio();
}

void TValaszPanel::vizszintesPozicio()
{
    const int W = width();
    QRect b = m_kep->geometry();
    QRect t = m_szovegPanel->geometry();
    if (m_hpos == ihLeft) {
        b.moveLeft(2);
        t.moveLeft(b.left() + b.width() + 20);
        m_vlabel->SetAlignment(Qt::AlignLeft);
    } else {
        b.moveLeft(W - b.width() - 2);
        t.moveLeft(2);
        m_vlabel->SetAlignment(Qt::AlignRight);
    }
    m_kep->setGeometry(b);
    m_betu->move(b.left(), m_betu->y());
    t.setWidth(std::max(0, W - b.width() - 24));
    m_szovegPanel->setGeometry(t);
    if (m_jeloles != tjNone) {
        QRect j = m_jel->geometry();
        if (m_jeloles != tjTrue)
            j.moveLeft(b.left());
        j.setSize(b.size());
        m_jel->setGeometry(j);
    }
    szovegElrendezes();
}

int TValaszPanel::SorMagassag() const
{
    return QFontMetrics(QFont(kSzovegBetu, 13)).height() + 6;
}

void TValaszPanel::szovegElrendezes()
{
    // The text block is as high as its lines and stands centred on the panel's height.
    const int w = m_szovegPanel->width();
    const int n = m_vlabel->LineCount(w);
    const int h = n * SorMagassag();
    m_szovegPanel->setGeometry(m_szovegPanel->x(), (height() - h) / 2, w, h);
    m_vlabel->setGeometry(0, 0, w, h);
    Justify(m_vlabel);
}

void TValaszPanel::SetEnabled(bool value)
{
    m_enabled = value;
    setEnabled(value);
    m_vlabel->SetTextColor(value ? QColor(Qt::black) : kSzurke);
}

void TValaszPanel::SetSzoveg(const QString &text)
{
    m_vlabel->SetText(text);
    vizszintesPozicio();
}

bool TValaszPanel::egerAtlatszo() const
{
    // An owner blocks the answers' input by making a container transparent for the mouse; a click
    // delivered straight to a part must respect that as hit-testing does.
    for (const QWidget *w = this; w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return true;
    return false;
}

int TValaszPanel::BetuMeret() const { return m_betu->font().pointSize(); }
int TValaszPanel::JelMeret() const { return m_jeloles == tjNone ? 0 : m_jel->font().pointSize(); }

void TValaszPanel::KepClick()
{
    if (m_checked)
        return;
    SetChecked(true);
    repaint();
    if (OnKepClick)
        OnKepClick(this);
}

void TValaszPanel::resize(int w, int h)
{
    QFrame::resize(w, h);
    kepPozicio();
}

void TValaszPanel::setGeometry(int x, int y, int w, int h)
{
    QFrame::setGeometry(x, y, w, h);
    kepPozicio();
}

void TValaszPanel::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    kepPozicio();
}

bool TValaszPanel::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == m_kep || o == m_betu || o == m_jel)) {
        auto *me = static_cast<QMouseEvent *>(e);
        auto *w = static_cast<QWidget *>(o);
        if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()) && isEnabled()
            && !egerAtlatszo()) {
            KepClick();
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}
