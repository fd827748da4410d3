/*
 * Turns a colour-scheme number into the answer screen's button pictures and text colours, and
 * converts colours between the stored value with red in the low byte and QColor. The constructor
 * finds the scheme in kSchemes, registers the embedded resources once and loads each button
 * picture under the scheme's suffix, throwing if one is missing. The label setters then copy a
 * loaded picture onto a label. SzinSzovegbol parses a colour name or number from text, and
 * SemaBetubol turns a bank's colour letter into the scheme number that the constructor takes.
 */
#include "data/SzinBeallitas.h"

#include <QFile>
#include <QLabel>
#include <algorithm>
#include <stdexcept>

TSzinBeallitas *SzinBeall = nullptr;

// The pictures live in the core library's resources; a static library's resources are registered
// only when something calls their initialiser (at global scope, as the macro requires).
static void registerPictureResources()
{
    // A function-local static is initialised only once, so the resources are registered once
    // however many schemes are built.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// suffix fills the %1 in every picture name. Both colours use the same byte layout that
// SzinbolQColor reads.
struct Scheme {
    const char *suffix;
    quint32 szoveg;
    quint32 vilagos;
};

// Indexed by scheme number (not by the bank's colour letter, see SemaBetubol).
constexpr Scheme kSchemes[] = {
    {"SZURKE", 0x005C4436, 0x00EBFFFF},
    {"SARGA", 0x001A344E, 0x00BFFFFF},
    {"ZOLD", 0x00406C2C, 0x00DBFFEF},
    {"PIROS", 0x0000006A, 0x00E2EFEF},
};

// The order must match the Kep values, because the constructor indexes this table with Kep(k). For
// example, scheme 1 gives :/bitmaps/VALASZ_GOMB_SARGA_UP.bmp.
constexpr const char *kPictureNames[TSzinBeallitas::KepDarab] = {
    "VALASZ_GOMB_%1_UP", "VALASZ_GOMB_%1_DOWN", "KIHAGY_GOMB_%1", "KIHAGY_GOMB_%1_DOWN",
    "ELORE_GOMB_%1",     "ELORE_GOMB_%1_DOWN",  "HATRA_GOMB_%1",  "HATRA_GOMB_%1_DOWN",
};

} // namespace

QColor SzinbolQColor(quint32 bbggrr)
{
    // Red is the low byte. For example, 0x0000006A becomes red 0x6A, green 0 and blue 0.
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

quint32 SzinSzovegbol(const QString &szoveg, bool *ok)
{
    struct Nev {
        const char *nev;
        quint32 szin;
    };
    // The named colours; the system colours with the values of a default desktop.
    static constexpr Nev nevek[] = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},     {"clGreen", 0x008000},
        {"clOlive", 0x008080},      {"clNavy", 0x800000},       {"clPurple", 0x800080},
        {"clTeal", 0x808000},       {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},        {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},    {"clLtGray", 0xC0C0C0},
        {"clDkGray", 0x808080},     {"clBtnFace", 0xF0F0F0},    {"clWindow", 0xFFFFFF},
        {"clWindowText", 0x000000}, {"clBtnText", 0x000000},    {"clMenu", 0xF0F0F0},
        {"clInfoBk", 0xE1FFFF},     {"clInfoText", 0x000000},   {"clHighlight", 0xD77800},
        {"clHighlightText", 0xFFFFFF},
    };
    // Surrounding blanks are ignored and names match case-insensitively, so " CLRED" gives
    // 0x0000FF.
    const QString t = szoveg.trimmed();
    for (const Nev &n : nevek) {
        if (t.compare(QLatin1String(n.nev), Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return n.szin;
        }
    }
    bool jo = false;
    qlonglong ertek = 0;
    // A leading $ or 0x selects hexadecimal, and anything else is read as decimal. Either way the
    // result is 0 when the text fails to parse.
    if (t.startsWith(QLatin1Char('$')))
        ertek = t.mid(1).toLongLong(&jo, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        ertek = t.mid(2).toLongLong(&jo, 16);
    else
        ertek = t.toLongLong(&jo, 10);
    // Only plain RGB values: system-colour and palette codes have a non-zero top byte.
    jo = jo && ertek >= 0 && ertek <= 0x00FFFFFF && !t.contains(QLatin1Char('-')) && !t.contains(QLatin1Char('+'));
    if (ok)
        *ok = jo;
    return jo ? quint32(ertek) : 0;
}

int SemaBetubol(const QString &betu)
{
    // Text that is not a number, or a number outside 0 to 3, gives -1.
    bool ok = false;
    const int n = betu.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    // Letters 2 and 3 are swapped: the red bank letter is 2, the green one 3.
    switch (n) {
    case 0: return 0;
    case 1: return 1;
    // For example, letter 2 selects scheme 3, PIROS, and letter 3 selects scheme 2, ZOLD.
    case 2: return 3;
    case 3: return 2;
    default: return -1;
    }
}

QString TSzinBeallitas::ResourcePath(Kep k, const QString &suffix)
{
    return QStringLiteral(":/bitmaps/") + QString::fromLatin1(kPictureNames[k]).arg(suffix) + QStringLiteral(".bmp");
}

TSzinBeallitas::TSzinBeallitas(quint8 sema, quint32 hatter) : m_sema(sema)
{
    // A scheme number of 4 or more returns before anything is loaded, leaving the colours and
    // pictures at their defaults.
    if (sema >= std::size(kSchemes))
        return;   // no such scheme: black colours and empty pictures, as asked

    registerPictureResources();
    const Scheme &scheme = kSchemes[sema];
    const QString suffix = QString::fromLatin1(scheme.suffix);
    for (int k = 0; k < KepDarab; ++k) {
        const QString path = ResourcePath(Kep(k), suffix);
        // A missing or unloadable picture throws and names the resource, so the object is never
        // constructed half-loaded.
        if (!QFile::exists(path) || !m_kepek[k].load(path))
            throw std::runtime_error("Resource " + QString::fromLatin1(kPictureNames[k]).arg(suffix).toStdString() +
                                     " not found");
    }
    // The colours are set only after every picture has loaded.
    m_szoveg = scheme.szoveg;
    m_vilagos = scheme.vilagos;
    m_hatter = hatter;
}

// Each setter does nothing for a null label. Otherwise it copies one of the pictures loaded by the
// constructor.
void TSzinBeallitas::ValaszGombFel(QLabel *cel) const { if (cel) cel->setPixmap(kep(ValaszFel)); }
void TSzinBeallitas::ValaszGombLe(QLabel *cel) const { if (cel) cel->setPixmap(kep(ValaszLe)); }
void TSzinBeallitas::KihagyGomb(QLabel *cel) const { if (cel) cel->setPixmap(kep(Kihagy)); }
void TSzinBeallitas::KihagyGombLe(QLabel *cel) const { if (cel) cel->setPixmap(kep(KihagyLe)); }
void TSzinBeallitas::EloreGomb(QLabel *cel) const { if (cel) cel->setPixmap(kep(Elore)); }
void TSzinBeallitas::EloreGombLe(QLabel *cel) const { if (cel) cel->setPixmap(kep(EloreLe)); }
void TSzinBeallitas::HatraGomb(QLabel *cel) const { if (cel) cel->setPixmap(kep(Hatra)); }
void TSzinBeallitas::HatraGombLe(QLabel *cel) const { if (cel) cel->setPixmap(kep(HatraLe)); }
