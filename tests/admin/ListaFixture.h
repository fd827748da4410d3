#pragma once
// A browse window over a small table with a text, a number and a date-time column, T_LISTA: PK is hidden but
// offered for ordering, JEL is kept out of the order list. Its rows mix quotes, "%", "*", SQL
// fragments, accents and an empty name.
#include "support/TestSupport.h"

#include "admin/base/AlapTallozo.h"

#include <QComboBox>
#include <algorithm>

class Lista : public TfrmAlapTallozo {
public:
    Lista()
    {
        Query1->setSql({"select PK, NEV, SZAM, 'x' JEL, IDO from T_LISTA"});
        Query1->setKeyField("PK");
        SetOszlopok({{"PK", "Kulcs", 40, false}, {"NEV", "Név", 150}, {"SZAM", "Szám", 60}, {"JEL", "Jel", 20, true, true},
                     {"IDO", "Idő", 120}});
        Inditas();
    }
    QList<bool> jelzesek;   // what RekordValasztva was told, in order
    int kulcs() const { return Query1->value("PK").toInt(); }
    QList<int> lathatoKulcsok() const
    {
        QList<int> l;
        for (int i = 0; i < Query1->rowCount(); ++i)
            l << Query1->value(i, "PK").toInt();
        std::sort(l.begin(), l.end());
        return l;
    }
    void sorrend(const QString &cim)
    {
        cbSorrend->setCurrentIndex(cbSorrend->findText(cim));
        cbSorrendChange();
    }
protected:
    void RekordValasztva(bool A) override { jelzesek << A; }
};

// Creates T_LISTA with its seven rows; false when a statement fails.
inline bool listaTabla(TestWorld &w)
{
    for (const char *sql : {"CREATE TABLE T_LISTA (PK INTEGER NOT NULL PRIMARY KEY, NEV VARCHAR(40), SZAM INTEGER, IDO TIMESTAMP)",
                            "INSERT INTO T_LISTA VALUES (1, 'Szabó Ádám', 10, DATEADD(1 DAY TO TIMESTAMP '2024-01-28 10:00'))",
                            "INSERT INTO T_LISTA VALUES (2, 'szabó béla', 20, DATEADD(2 DAY TO TIMESTAMP '2024-01-28 10:00'))",
                            "INSERT INTO T_LISTA VALUES (3, 'O''Brien', 30, DATEADD(3 DAY TO TIMESTAMP '2024-01-28 10:00'))",
                            "INSERT INTO T_LISTA VALUES (4, '100% *csillag*', 100, DATEADD(4 DAY TO TIMESTAMP '2024-01-28 10:00'))",
                            "INSERT INTO T_LISTA VALUES (5, 'Ábel -- ; x', 11, DATEADD(5 DAY TO TIMESTAMP '2024-01-28 10:00'))",
                            "INSERT INTO T_LISTA VALUES (6, NULL, 40, DATEADD(6 DAY TO TIMESTAMP '2024-01-28 10:00'))",
                            "INSERT INTO T_LISTA VALUES (7, ''' or 1=1 --', 12, DATEADD(7 DAY TO TIMESTAMP '2024-01-28 10:00'))"})
        if (!w.exec(QString::fromUtf8(sql)))
            return false;
    return true;
}
