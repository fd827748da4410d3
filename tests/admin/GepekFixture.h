#pragma once
// Candidates with log headers and practice machines for the machine-assignment and monitor tests,
// over the small bank of the database tests (subject 10, groups 100 and 101), and the opening of a
// window through the main window's menu.
#include "database/NaploFixture.h"

#include "platform/Modalis.h"
#include "shell/Main.h"

#include <QAction>
#include <QPointer>
#include <QSqlQuery>

namespace gepek {

// A new active candidate (state 1), its key; 0 when refused.
inline int gyakorlo(const QString &nev) { return DM->UjVizsgazo(nev); }

// Sets a candidate's state and whether it is active, as another window or a machine would.
inline bool allapot(TestWorld &w, int vzs, int allapot, bool aktiv = true)
{
    return w.exec(QString("UPDATE VIZSGAZOK SET VZS_ALL_PK_FK=%1, VZS_AKTIV='%2' WHERE VZS_PK=%3")
                      .arg(allapot)
                      .arg(aktiv ? "I" : "N")
                      .arg(vzs));
}

// A log header of the candidate on subject 10 (group krc when not 0): "nyitott" open, "lezart"
// with an end time, "inaktiv" inactive. Its key; 0 when refused.
inline int fej(TestWorld &w, int vzs, const QString &fajta = "nyitott", int krc = 0, const QString &mod = "V")
{
    if (!DM->UjVizsganaplofej(1, vzs, 10, krc, 0, mod, "N", false))
        return 0;
    const int vfej = w.scalar("SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK").toInt();
    if (fajta == "lezart" && !w.exec(QString("UPDATE VIZSGANAPLOFEJEK SET VFEJ_VIZSGAVEGE=CURRENT_TIMESTAMP "
                                             "WHERE VFEJ_PK=%1").arg(vfej)))
        return 0;
    if (fajta == "inaktiv" && !w.exec(QString("UPDATE VIZSGANAPLOFEJEK SET VFEJ_AKTIV='N' WHERE VFEJ_PK=%1").arg(vfej)))
        return 0;
    return vfej;
}

// A machine; vzs 0 leaves it free.
inline bool gep(int pk, const QString &nev, bool aktiv, int vzs = 0, const QString &mac = {})
{
    QSqlQuery q(DM->ZorvaDatabase());
    q.prepare("INSERT INTO GEPEK (GEP_PK, GEP_NEV, GEP_AKTIV, GEP_VZS_PK_FK, GEP_MAC) VALUES (?, ?, ?, ?, ?)");
    q.addBindValue(pk);
    q.addBindValue(nev);
    q.addBindValue(aktiv ? "I" : "N");
    q.addBindValue(vzs ? QVariant(vzs) : QVariant(QMetaType(QMetaType::Int)));
    q.addBindValue(mac.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(mac));
    if (!q.exec()) {
        qWarning() << "Machine" << pk << q.lastError().text();
        return false;
    }
    return true;
}

// The candidate on each given machine ("-" when free), as "2:-,3:<key>".
inline QString gepenKi(TestWorld &w, const QList<int> &gepek)
{
    QStringList l;
    for (int g : gepek) {
        const QVariant v = w.scalar("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK=?", {g});
        l << QString("%1:%2").arg(g).arg(v.isNull() ? QString("-") : v.toString());
    }
    return l.join(',');
}

// The key values of a dataset's visible rows in their order.
template <class DS>
QList<int> kulcsok(const DS &ds, const QString &mezo)
{
    QList<int> l;
    for (int i = 0; i < ds.rowCount(); ++i)
        l << ds.value(i, mezo).toInt();
    return l;
}

// What opening a window through a main-window entry did: the window's class and caption, and
// whether it was released afterwards.
struct Megnyitas {
    QString osztaly;
    QString felirat;
    bool felszabadult = false;
};

// Triggers the entry of a new main window; the window it opens is not run modally: the scene (if
// any) runs in its place, then the window counts as cancelled.
inline Megnyitas fomenubol(QAction *TfrmMain::*bejegyzes, const std::function<void(QDialog &)> &jelenet = {})
{
    Megnyitas m;
    QPointer<QDialog> ablak;
    SetModalFuttato([&](QDialog &d) {
        ablak = &d;
        m.osztaly = QString::fromLatin1(d.metaObject()->className());
        m.felirat = d.windowTitle();
        if (jelenet)
            jelenet(d);
        return int(QDialog::Rejected);
    });
    {
        TfrmMain::AnimacioSzunetMs = 0;
        TfrmMain fo;
        (fo.*bejegyzes)->trigger();
    }
    SetModalFuttato({});
    releaseDeferred();
    m.felszabadult = !m.osztaly.isEmpty() && ablak.isNull();
    return m;
}

} // namespace gepek
