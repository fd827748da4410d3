#pragma once
// Shared by the screen tests: the globals a screen reads (colour scheme, message table) for the
// lifetime of a scope, a modal showing driven from inside its own loop, and the folder the
// screenshot tests write their pictures to.
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/AlapFelvezeto.h"

#include <QDir>
#include <QTimer>
#include <functional>

// The colour scheme the screens take their pictures from and, when asked, the message table
// (without a database), for the lifetime of a test or of a test object.
struct SchemeScope {
    explicit SchemeScope(bool uzenetek = false) : m_uzenetek(uzenetek)
    {
        SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
        if (m_uzenetek)
            Konstansok = new TKonstansok(false);
    }
    ~SchemeScope()
    {
        if (m_uzenetek) {
            delete Konstansok;
            Konstansok = nullptr;
        }
        delete SzinBeall;
        SzinBeall = nullptr;
    }
    SchemeScope(const SchemeScope &) = delete;
    SchemeScope &operator=(const SchemeScope &) = delete;

private:
    bool m_uzenetek;
};

// Shows the screen modally, runs the action inside its loop, and tells whether the action asked the
// screen to close (it is closed afterwards in any case).
inline bool closeRequestedBy(TfrmAlapFelvezeto &f, const std::function<void()> &action)
{
    bool kert = false;
    QTimer::singleShot(0, &f, [&] {
        action();
        kert = f.BezarasKert();
        if (!kert)
            f.Close();
    });
    f.exec();
    return kert;
}

// <build>/screenshots, created when missing: where the screenshot tests leave their pictures.
inline QDir screenshotDir()
{
    QDir dir(QStringLiteral(BUILD_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    dir.cd(QStringLiteral("screenshots"));
    return dir;
}
