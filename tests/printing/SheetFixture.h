#pragma once
// Printable test sheets written straight into a test database: a category "B" of one qualification
// with one subject, questions with their answers and attachments, and sheets with chosen questions
// in chosen answer order (the print does not care how a sheet was drawn).
#include "support/TestSupport.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>

struct SheetAnswer {
    QString text;
    bool correct = false;
    int points = 0;
};

// A position of a sheet: the question and its answer keys slot by slot (empty: all of its answers in
// key order, the first five).
struct SheetPosition {
    int krd;
    QList<int> answers = {};
};

class SheetFixture {
public:
    SheetFixture()
    {
        exec("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV) VALUES (1, 'Járművezető')", {});
        exec("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV) VALUES (1, 1, 'B')", {});
        exec("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA) VALUES (1, 1, 'Tárgy', 10)", {});
    }

    // Answer keys are krd * 100 + 1, 2, ...
    void addQuestion(int krd, int type, const QString &text, const QList<SheetAnswer> &answers,
                     const QList<QByteArray> &attachments = {}, int maxPont = 2, int minPont = 0)
    {
        exec("INSERT INTO KERDESEK (KRD_PK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, KRD_SZOVEG, KRD_MAXPONT, KRD_MINPONT) "
             "VALUES (?, ?, 1, ?, ?, ?)",
             {krd, type, text, maxPont, minPont});
        for (int i = 0; i < answers.size(); ++i) {
            const SheetAnswer &a = answers.at(i);
            const int val = krd * 100 + i + 1;
            exec("INSERT INTO VALASZOK (VAL_PK, VAL_KRD_PK_FK, VAL_SZOVEG, VAL_HELYESE, VAL_PONTOT_ER) VALUES (?, ?, ?, ?, ?)",
                 {val, krd, a.text, a.correct ? "I" : "N", a.points});
            m_answers[krd] << val;
        }
        for (const QByteArray &data : attachments)
            exec("INSERT INTO CSATOLASOK (CSA_PK, CSA_KRD_PK_FK, CSA_ADAT) VALUES (?, ?, ?)", {++m_attachment, krd, data});
    }

    // A question whose answers read "<text> 1", "<text> 2", ...; the first one is correct.
    void addQuestion(int krd, int type, const QString &text, int answers, const QList<QByteArray> &attachments = {})
    {
        QList<SheetAnswer> list;
        for (int i = 1; i <= answers; ++i)
            list << SheetAnswer{QStringLiteral("%1 %2").arg(text).arg(i), i == 1, i == 1 ? 2 : 0};
        addQuestion(krd, type, text, list, attachments);
    }

    QList<int> answersOf(int krd) const { return m_answers.value(krd); }

    // A printable sheet with the positions in order; its key.
    int addSheet(const QList<SheetPosition> &positions)
    {
        const int ktl = DM->UjKvazitesztlap(1, QStringLiteral("I"));
        for (int p = 0; p < positions.size(); ++p) {
            QList<int> keys = positions.at(p).answers.isEmpty() ? answersOf(positions.at(p).krd).mid(0, 5)
                                                               : positions.at(p).answers;
            QVariantList v;
            for (int s = 0; s < 5; ++s)
                v << (s < keys.size() ? QVariant(keys.at(s)) : QVariant());
            if (!DM->UjKvazitesztlapKerdes(ktl, positions.at(p).krd, p + 1, v[0], v[1], v[2], v[3], v[4]))
                qWarning() << "Sheet row refused:" << ktl << positions.at(p).krd;
        }
        return ktl;
    }

    // A picture of the demo question bank.
    static QByteArray demoPicture(const QString &file)
    {
        QFile f(QStringLiteral(SOURCE_DIR "/database/demo/demo/") + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    static void exec(const char *sql, const QVariantList &binds)
    {
        QSqlQuery q = DM->UjQuery({QString::fromUtf8(sql)});
        for (const QVariant &b : binds)
            q.addBindValue(b);
        TDM::Futtat(q);
    }

    QHash<int, QList<int>> m_answers;
    int m_attachment = 0;
};
