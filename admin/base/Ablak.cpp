/*
 * Helpers for the list and maintenance windows: the frame gets the fixed client size and an
 * 11-pixel sans-serif font, and buttons and edit fields are placed at given layout coordinates.
 */
#include "admin/base/Ablak.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void ListaAblakKeret(QDialog &ablak)
{
    ablak.setFixedSize(ListaKliensSzelesseg, ListaKliensMagassag);
    QFont betu(QStringLiteral("MS Sans Serif"));   // the layouts' default font
    betu.setStyleHint(QFont::SansSerif);
    betu.setPixelSize(11);
    ablak.setFont(betu);
}

QPushButton *SorGomb(QWidget *sor, const QString &felirat, const char *nev, int bal, int szelesseg, int fent)
{
    auto *b = new QPushButton(felirat, sor);
    b->setObjectName(QString::fromLatin1(nev));
    b->setGeometry(bal, fent, szelesseg, 25);
    return b;
}

QLineEdit *Mezo(QWidget *hely, const char *nev, const QString &felirat, int bal, int fent, int szelesseg, int hossz,
                QLabel **cimke)
{
    auto *l = new QLabel(felirat, hely);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is 118 wide and ends 6 pixels before the field: with left 132 it spans 8 to 126.
    l->setGeometry(bal - 124, fent, 118, 21);
    auto *e = new QLineEdit(hely);
    e->setObjectName(QString::fromLatin1(nev));
    e->setGeometry(bal, fent, szelesseg, 21);
    e->setMaxLength(hossz);
    e->setEnabled(false);
    l->setBuddy(e);
    if (cimke)
        *cimke = l;
    return e;
}
