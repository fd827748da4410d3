#include "data/AdatModul.h"

#include "data/EngineLockFolder.h"
#include "data/EngineWarmUp.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>

#include <ibase.h>
#include <optional>

TDM *DM = nullptr;

namespace {

const QString kDriver = QStringLiteral("QIBASE");
const QString kAdatbazisFajl = QStringLiteral("egyeni.gdb");

// Entry n of the message table; empty when the table is gone (after DataModuleDestroy).
QString Szoveg(int n) { return Konstansok ? Konstansok->Szoveg(n) : QString(); }

// ---- Code-to-message tables ----------------------------------------------------------------------

// One piece of a message: an entry of the message table or a literal separator.
class Resz {
public:
    Resz(int bejegyzes) : m_bejegyzes(bejegyzes) {}
    Resz(const char *szoveg) : m_szoveg(QString::fromUtf8(szoveg)) {}
    QString Szovege() const { return m_bejegyzes ? Szoveg(m_bejegyzes) : m_szoveg; }
private:
    int m_bejegyzes = 0;
    QString m_szoveg;
};

enum class Dialogus { Hiba, Siker };

// The message of one SIKER code: its pieces joined with nothing between them.
struct KodUzenet {
    int Kod;
    QList<Resz> Reszek;
    Dialogus Fajta = Dialogus::Hiba;
};
using UzenetTabla = QList<KodUzenet>;

void UzenetMutatasa(const UzenetTabla &tabla, int kod)
{
    for (const KodUzenet &u : tabla) {
        if (u.Kod != kod)
            continue;
        QString szoveg;
        for (const Resz &r : u.Reszek)
            szoveg += r.Szovege();
        if (u.Fajta == Dialogus::Siker)
            ShowSiker(szoveg);
        else
            ShowHiba(szoveg);
        return;
    }
}

void Naploz(const QString &eljaras, const char *mi)
{
    qWarning().noquote() << "Database call" << eljaras << "failed:" << mi;
}

// Reads output `kimenet` as an integer; nullptr means the procedure has no output (0).
int EgeszKimenet(const QSqlQuery &q, const char *kimenet)
{
    return kimenet ? TDM::Kimenet(q, QString::fromLatin1(kimenet)).toInt() : 0;
}

// ---- The transaction frames ----------------------------------------------------------------------

// Frame A: the procedure in a transaction of its own. The transaction is committed (a refusal
// included) or rolled back before any message is shown, so that no transaction stays open while a
// modal dialog lets other windows' timers write. Returns the output, or 0 after an error (entry 18).
int KeretA(TDM &dm, const QString &eljaras, const QVariantList &bemenetek, const UzenetTabla &uzenetek,
           const char *kimenet = "SIKER")
{
    int s = 0;
    {
        TDM::Tranzakcio t(dm);   // not protected: a failure to begin reaches the hook
        try {
            {
                QSqlQuery q = dm.EljarasFuttat(eljaras, bemenetek);
                s = EgeszKimenet(q, kimenet);
            }
            t.Commit();
        } catch (const std::exception &e) {
            t.Rollback();
            Naploz(eljaras, e.what());
            ShowHiba(Szoveg(18));
            return 0;
        } catch (...) {
            t.Rollback();
            Naploz(eljaras, "unknown exception");
            ShowHiba(Szoveg(18));
            return 0;
        }
    }
    UzenetMutatasa(uzenetek, s);
    return s;
}

// Frame B: the procedure in a transaction of its own, silently. Empty after an error (rolled back).
std::optional<int> KeretB(TDM &dm, const QString &eljaras, const QVariantList &bemenetek,
                          const char *kimenet = "SIKER")
{
    TDM::Tranzakcio t(dm);   // not protected: a failure to begin reaches the hook
    try {
        int s = 0;
        {
            QSqlQuery q = dm.EljarasFuttat(eljaras, bemenetek);
            s = EgeszKimenet(q, kimenet);
        }
        t.Commit();
        return s;
    } catch (const std::exception &e) {
        t.Rollback();
        Naploz(eljaras, e.what());
    } catch (...) {
        t.Rollback();
        Naploz(eljaras, "unknown exception");
    }
    return std::nullopt;
}

// Frame C: no transaction of its own. Inside the caller's transaction the procedure becomes part of
// it; without one it is committed on its own at once, so that a failed commit is seen as a failure
// instead of being lost when the query is released. Empty after an error.
std::optional<int> KeretC(TDM &dm, const QString &eljaras, const QVariantList &bemenetek,
                          const char *kimenet = "SIKER")
{
    try {
        dm.EnsureOpen();
        QSqlDatabase db = dm.ZorvaDatabase();
        // Beginning fails exactly when the caller's transaction is open (one per connection).
        const bool sajat = db.transaction();
        try {
            int s = 0;
            {
                QSqlQuery q = dm.EljarasFuttat(eljaras, bemenetek);
                s = EgeszKimenet(q, kimenet);
            }
            if (sajat && !db.commit())
                throw DbError(db.lastError(), QStringLiteral("Commit"));
            return s;
        } catch (...) {
            if (sajat)
                db.rollback();
            throw;
        }
    } catch (const std::exception &e) {
        Naploz(eljaras, e.what());
    } catch (...) {
        Naploz(eljaras, "unknown exception");
    }
    return std::nullopt;
}

// A reader's query: one value of the first row, or an invalid QVariant when there is no row. Nothing
// is caught. The query is released at once, which also ends its own transaction.
QVariant ElsoErtek(TDM &dm, const QStringList &sorok, const QString &parameter, const QVariant &ertek,
                   const QString &mezo)
{
    QSqlQuery q = dm.UjQuery(sorok);
    q.bindValue(parameter, ertek);
    TDM::Futtat(q);
    if (!q.next())
        return {};
    return TDM::Kimenet(q, mezo);
}

const QStringList qryAllapotPK = {
    QStringLiteral("select vizsgazok.*, allapotok.* from"),
    QStringLiteral("vizsgazok"),
    QStringLiteral("inner join allapotok on (VZS_ALL_PK_FK = allapotok.ALL_PK)"),
    QStringLiteral("where VZS_PK=:VZSPK"),
};
const QStringList qryFelhasznaloJogosultsag = {
    QStringLiteral("select FLH_JOG_PK_FK from felhasznalok"),
    QStringLiteral("where FLH_PK = :FLH_ID"),
};
const QStringList qryJogosultsagNev = {
    QStringLiteral("select JOG_NEV from jogosultsagok"),
    QStringLiteral("where JOG_PK = :JOG_ID"),
};
const QStringList qrySzinbeallitasok = {
    QStringLiteral("SELECT SZKB_SZIN_BETU, SZKB_SZIN_HATTER"),
    QStringLiteral("FROM SZUKITETT_KERDESBANKOK"),
    QStringLiteral("WHERE SZKB_IMPORT_IDOPONT=(SELECT MAX(SZKB_IMPORT_IDOPONT) FROM SZUKITETT_KERDESBANKOK)"),
};
const QStringList qryVizsgazoGepe = {
    QStringLiteral("SELECT GEPEK.GEP_PK"),
    QStringLiteral("FROM GEPEK"),
    QStringLiteral("WHERE GEPEK.GEP_VZS_PK_FK=:VZS_PK"),
};

} // namespace

const QStringList TDM::qryOsszerendelesekSQL = {
    QStringLiteral("select gepek.*, vizsgazok.*  from gepek"),
    QStringLiteral("inner join vizsgazok on (GEP_VZS_PK_FK = vizsgazok.VZS_PK)"),
};

const QStringList TDM::qryVizsgazoVizsgatargyaiSQL = {
    QStringLiteral("SELECT VFEJ_KTL_PK_FK"),
    QStringLiteral("FROM VIZSGANAPLOFEJEK"),
    QStringLiteral("WHERE VFEJ_VZS_PK_FK=:VZS_PK"),
    QStringLiteral("AND VFEJ_AKTIV='I'"),
};

// ==== Creation and destruction ======================================================================

TDM::TDM(QObject *parent, const QString &databasePath)
    : QObject(parent), m_path(databasePath.isEmpty() ? DefaultDatabasePath() : databasePath)
{
}

QString TDM::DefaultDatabasePath()
{
    // Before the application object exists (the engine's warm-up at start) the executable is found
    // the way Qt finds it on Linux.
    const QString program = QCoreApplication::instance()
                                ? QCoreApplication::applicationFilePath()
                                : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(program).dir().filePath(kAdatbazisFajl);
}

TDM::~TDM()
{
    DataModuleDestroy();
    if (m_letrehozva) {
        TApplication::setExceptionHandler({});
        QSqlDatabase::removeDatabase(QString::fromLatin1(KapcsolatNev));
    }
    if (DM == this)
        DM = nullptr;
}

void TDM::DataModuleCreate()
{
    // 1. Every exception that escapes an event handler comes here.
    TApplication::setExceptionHandler([this](QObject *sender, const std::exception &e) {
        AdatbazisHibaKezeles(sender, e);
    });
    // 2. There is no busy cursor during database calls to switch off. The engine's lock folder is
    // the user's own before the first attachment (the program's start has chosen it already).
    EngineLockFolder::Prepare();

    // 3-4. The parameter list of the connection, rebuilt from nothing. Only the user, the password,
    // the role and the database file have a counterpart in the embedded engine; the other lines are
    // kept as they were given.
    m_driverNev = QStringLiteral("INTRBASE");
    m_parameterek = QStringList{
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("BLOBS TO CACHE=64"),
        QStringLiteral("BLOB SIZE=32"),
        QStringLiteral("WAIT ON LOCKS=FALSE"),
        QStringLiteral("COMMIT RETAIN=FALSE"),
        QStringLiteral("ROLE NAME="),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("LANGDRIVER=anhundc"),
        QStringLiteral("USER NAME=") + QLatin1String(KapcsolatFelhasznalo),
        QStringLiteral("PASSWORD=") + AdatbazisJelszo(),
        QStringLiteral("SERVER NAME=") + m_path,
    };
    const QString nev = QString::fromLatin1(KapcsolatNev);
    QSqlDatabase db = QSqlDatabase::contains(nev) ? QSqlDatabase::database(nev, false)
                                                  : QSqlDatabase::addDatabase(kDriver, nev);
    db.close();
    db.setHostName(QString());   // no host: the embedded engine opens the file itself
    db.setDatabaseName(KapcsolatParameter(QStringLiteral("SERVER NAME")));
    db.setUserName(KapcsolatParameter(QStringLiteral("USER NAME")));
    db.setPassword(KapcsolatParameter(QStringLiteral("PASSWORD")));
    const QString szerep = KapcsolatParameter(QStringLiteral("ROLE NAME"));
    db.setConnectOptions(szerep.isEmpty() ? QString() : QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + szerep);
    m_letrehozva = true;
    m_megszunt = false;

    // 5. The message table exists before the first opening, so that the hook can word its question.
    delete Konstansok;
    Konstansok = new TKonstansok(false);

    // 6. Open; a failure goes to the hook like any later database error.
    try {
        EnsureOpen();
    } catch (const std::exception &e) {
        TApplication::handleException(this, e);
    }
}

void TDM::DataModuleDestroy()
{
    if (!m_letrehozva || m_megszunt)
        return;
    m_megszunt = true;
    delete Konstansok;
    Konstansok = nullptr;
    Close();
}

QString TDM::KapcsolatParameter(const QString &kulcs) const
{
    const QString elotag = kulcs + u'=';
    for (const QString &sor : m_parameterek)
        if (sor.startsWith(elotag))
            return sor.mid(elotag.size());
    return {};
}

// ==== Connection ====================================================================================

QSqlDatabase TDM::ZorvaDatabase() const
{
    return QSqlDatabase::database(QString::fromLatin1(KapcsolatNev), false);
}

void TDM::EnsureOpen()
{
    // An attachment opened ahead on a worker thread keeps the database in the engine until ours is
    // open; it is let go when this returns, whatever the outcome.
    const EngineWarmUp::Attachment warmUp = EngineWarmUp::Take();
    QSqlDatabase db = ZorvaDatabase();
    if (!db.isValid())
        throw DbError(QSqlError(QStringLiteral("The database connection was never set up"), QString(),
                                QSqlError::ConnectionError));
    // The embedded engine goes on working on a file that was deleted or renamed under it, and loses
    // what it writes there; a missing file is a connection failure whether the connection is open
    // or not.
    const QString fajl = db.databaseName();
    if (!QFileInfo(fajl).isFile()) {
        if (db.isOpen())
            Close();
        throw DbError(QSqlError(QStringLiteral("The database file is missing"), fajl,
                                QSqlError::ConnectionError));
    }
    if (db.isOpen())
        return;
    if (!db.open())
        throw DbError(db.lastError(), QStringLiteral("Opening ") + fajl);
    ++m_kapcsolat;
}

void TDM::Close()
{
    QSqlDatabase db = ZorvaDatabase();
    if (!db.isValid() || !db.isOpen())
        return;
    // The driver's detach fails without a word while a transaction is open, and the attachment then
    // lives on: it counts as another user of the database, and a reopened connection to a vanished
    // file would reach the ghost. The connection's own transaction is rolled back; queries that other
    // code still holds keep transactions of their own, so the attachment is aborted, which rolls those
    // back and lets the detach succeed.
    db.rollback();
    const QVariant kezelo = db.driver()->handle();
    if (kezelo.metaType() == QMetaType::fromType<isc_db_handle>()) {
        isc_db_handle h = kezelo.value<isc_db_handle>();
        ISC_STATUS_ARRAY status;
        if (h && fb_cancel_operation(status, &h, fb_cancel_abort) != 0)
            qWarning().noquote() << "Aborting the database attachment failed:" << status[1];
    }
    db.close();
}

QString TDM::SzovegErtek(const QVariant &v)
{
    QString s = v.toString();
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

QSqlQuery TDM::UjQuery(const QStringList &sorok)
{
    EnsureOpen();
    QSqlQuery q(ZorvaDatabase());
    if (!sorok.isEmpty() && !q.prepare(sorok.join(u'\n')))
        throw DbError(q.lastError(), QStringLiteral("Preparing ") + sorok.first());
    return q;
}

void TDM::Futtat(QSqlQuery &q)
{
    if (!q.exec())
        throw DbError(q.lastError(), QStringLiteral("Executing ") + q.lastQuery().section(u'\n', 0, 0));
}

QVariant TDM::Kimenet(const QSqlQuery &q, const QString &mezo)
{
    if (!q.isValid())
        throw DbError(QStringLiteral("No row to read %1 from").arg(mezo));
    const QSqlRecord r = q.record();
    const int i = r.indexOf(mezo);
    if (i < 0)
        throw DbError(QStringLiteral("No field %1 in the result").arg(mezo));
    return q.value(i);
}

QString TDM::CharMezo(const QSqlQuery &q, const QString &mezo)
{
    QString s = q.value(mezo).toString();
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

QString TDM::EljarasSzoveg(const QString &nev, qsizetype bemenetekSzama)
{
    // A procedure without inputs is called without parentheses: Firebird refuses "P()".
    if (bemenetekSzama == 0)
        return QStringLiteral("EXECUTE PROCEDURE ") + nev;
    QStringList jelek;
    for (qsizetype i = 0; i < bemenetekSzama; ++i)
        jelek << QStringLiteral("?");
    return QStringLiteral("EXECUTE PROCEDURE %1(%2)").arg(nev, jelek.join(QStringLiteral(", ")));
}

QSqlQuery TDM::EljarasFuttat(const QString &nev, const QVariantList &bemenetek)
{
    QSqlQuery q = UjQuery({EljarasSzoveg(nev, bemenetek.size())});
    for (const QVariant &v : bemenetek)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(q.lastError(), nev);
    if (q.isSelect() && !q.next())
        throw DbError(q.lastError(), nev + QStringLiteral(": no output row"));
    return q;
}

// ==== Transaction ===================================================================================

TDM::Tranzakcio::Tranzakcio(TDM &dm) : m_dm(dm)
{
    // A connection closed by the hook is opened again first: after "Igen" the next write succeeds.
    m_dm.EnsureOpen();
    QSqlDatabase db = m_dm.ZorvaDatabase();
    if (!db.transaction()) {
        const QSqlError e = db.lastError();
        throw DbError(e.isValid() ? e
                                  : QSqlError(QStringLiteral("Could not begin a transaction (another one is open)"),
                                              QString(), QSqlError::TransactionError));
    }
    m_kapcsolat = m_dm.m_kapcsolat;
}

TDM::Tranzakcio::~Tranzakcio()
{
    if (m_open)
        Rollback();
}

void TDM::Tranzakcio::Commit()
{
    if (!m_open)
        throw DbError(QStringLiteral("Commit of a transaction that has already ended"));
    QSqlDatabase db = m_dm.ZorvaDatabase();
    if (m_kapcsolat != m_dm.m_kapcsolat || !db.isOpen()) {
        m_open = false;
        throw DbError(QSqlError(QStringLiteral("The connection was closed while the transaction was open"),
                                QString(), QSqlError::TransactionError));
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        m_open = false;
        throw DbError(e, QStringLiteral("Commit"));
    }
    m_open = false;
}

void TDM::Tranzakcio::Rollback() noexcept
{
    if (!m_open)
        return;
    m_open = false;
    // A transaction of an earlier opening ended when the connection was closed.
    if (m_kapcsolat != m_dm.m_kapcsolat)
        return;
    QSqlDatabase db = m_dm.ZorvaDatabase();
    if (db.isOpen() && !db.rollback())
        qWarning().noquote() << "Rollback failed:" << db.lastError().text();
}

// ==== Error hook ====================================================================================

void TDM::AdatbazisHibaKezeles(QObject *Sender, const std::exception &E)
{
    const bool adatbazisHiba = dynamic_cast<const DbError *>(&E) != nullptr;
    if (!adatbazisHiba || HibaKezelesben || !Konstansok) {
        qWarning().noquote() << "Exception dropped:" << E.what();
        return;
    }
    qWarning().noquote() << "Database error:" << E.what();
    Close();
    HibaKezelesben = true;
    if (Megerosites(Szoveg(AktFelhasznalo > 0 ? 27 : 28)) == 1) {
        HibaKezelesben = false;
        return;   // the connection opens again at the next use
    }
    ProgramVegeHibaUtan();
}

void TDM::ProgramVegeHibaUtan()
{
    TalcaMegjelenites();
    // Ending here skips the main window's logout; without it the next start would find the user
    // still logged in.
    if (AktFelhasznalo > 0 && KilepesCsendben(AktFelhasznalo))
        AktFelhasznalo = 0;
    TApplication::terminate();
}

bool TDM::KilepesCsendben(int felhasznalo) noexcept
{
    try {
        const std::optional<int> s = KeretB(*this, QStringLiteral("P_FELHASZNALO_KILEP"), {felhasznalo});
        return s && *s == 1;
    } catch (const std::exception &e) {
        Naploz(QStringLiteral("P_FELHASZNALO_KILEP"), e.what());
    } catch (...) {
        Naploz(QStringLiteral("P_FELHASZNALO_KILEP"), "unknown exception");
    }
    return false;
}

// ==== Login and staff users =========================================================================

int TDM::Authentikacio(const QString &login, const QString &jelszo)
{
    const std::optional<int> flh = KeretC(*this, QStringLiteral("P_AUTHENTIKACIO"), {login, jelszo}, "FLH_PK");
    if (!flh) {
        ShowHiba(Szoveg(18));
        return 0;
    }
    UzenetMutatasa({{-4, {8}}, {-3, {18}}, {-2, {5, " - ", 6}}, {-1, {5, 7}}, {0, {18}}}, *flh);
    return std::max(*flh, 0);
}

bool TDM::FelhasznaloTiltott(int felhasznalo)
{
    QSqlQuery q = EljarasFuttat(QStringLiteral("P_FELHASZNALO_TILTOTT"), {felhasznalo});
    return Kimenet(q, QStringLiteral("TILTOTT")).toInt() > 0;
}

bool TDM::FelhasznaloKilep(int felhasznalo)
{
    return KeretA(*this, QStringLiteral("P_FELHASZNALO_KILEP"), {felhasznalo}, {}) == 1;
}

int TDM::UjFelhasznalo(int jog, const QString &login, const QString &jelszo, const QString &nev, int flhId)
{
    const int s = KeretA(*this, QStringLiteral("P_UJ_FELHASZNALOK"), {jog, login, jelszo, nev, flhId},
                         {{-3, {54, 29}}, {-2, {54, 19}}, {-1, {54, 22}}, {0, {18}}});
    return std::max(s, 0);
}

bool TDM::ModositFelhasznalo(int flhPk, int jog, const QString &login, const QString &nev, const QString &pass,
                             int flhId)
{
    return KeretA(*this, QStringLiteral("P_MODOSIT_FELHASZNALOK_NOPASS"), {flhPk, jog, login, nev, pass, flhId},
                  {{-2, {55, 29}}, {-1, {55, 22}}, {0, {18}}}) > 0;
}

bool TDM::TorolFelhasznalo(int flhPk, int flhId)
{
    return KeretA(*this, QStringLiteral("P_TOROL_FELHASZNALOK"), {flhPk, flhId},
                  {{-2, {56, 58}}, {-1, {56, 22}}, {0, {18}}}) > 0;
}

// ==== Candidates ====================================================================================

int TDM::UjVizsgazo(const QString &nev)
{
    const QVariant null;
    const int s = KeretA(*this, QStringLiteral("P_UJ_VIZSGAZOK"),
                         {1, null, null, null, nev, null, null, AktFelhasznalo},
                         {{-3, {54, 19}}, {-2, {54, 82}}, {-1, {54, 21}}, {0, {18}}});
    return std::max(s, 0);
}

bool TDM::ModositVizsgazo(int vzs, const QString &ujNev)
{
    const QVariant null;
    return KeretA(*this, QStringLiteral("P_MODOSIT_VIZSGAZOK"), {vzs, ujNev, null, null, null, 2, AktFelhasznalo},
                  {{-3, {55, 51}}, {-2, {55, 81, " / ", 52}}, {-1, {55, 21}}, {0, {18}}}) > 0;
}

bool TDM::TorolGyakorlo(int vzs, int flhId)
{
    return KeretA(*this, QStringLiteral("P_TOROL_GYAKORLOK"), {vzs, flhId},
                  {{-3, {56, 51}}, {-2, {56, 81}}, {-1, {56, 22}}, {0, {18}}}) > 0;
}

// ==== Machines and candidate states =================================================================

bool TDM::VizsgazoGepKapcsol(int vzs, int gep, int flhId)
{
    return KeretA(*this, QStringLiteral("P_VZSGEP_KAPCSOL"), {vzs, gep, 1, flhId, 5},
                  {{-1, {65, 66, 68}}, {0, {18}}}) > 0;
}

bool TDM::VizsgazoGepSzetkapcsol(int vzs, int gep, int flhId)
{
    return KeretA(*this, QStringLiteral("P_VZSGEP_KAPCSOL"), {vzs, gep, 0, flhId, 4},
                  {{-1, {65, 67, 68}}, {0, {18}}}) > 0;
}

int TDM::GepAktival(const QString &gepNev)
{
    return std::max(KeretA(*this, QStringLiteral("P_GEP_SETAKTIV"), {gepNev, QStringLiteral("I")},
                           {{-1, {14, 19}}, {0, {18}}}),
                    0);
}

int TDM::GepDeaktival(const QString &gepNev)
{
    return std::max(KeretA(*this, QStringLiteral("P_GEP_SETAKTIV"), {gepNev, QStringLiteral("N")},
                           {{-1, {15, 19}}, {0, {18}}}),
                    0);
}

bool TDM::SetVizsgazoAllapot(int vzs, int allapot, int flhId)
{
    return KeretA(*this, QStringLiteral("P_VIZSGAZOK_SETALLAPOT"), {vzs, allapot, flhId},
                  {{-1, {97, 81}}, {0, {18}}}) > 0;
}

// ==== Log headers ===================================================================================

bool TDM::UjVizsganaplofej(int flh, int vzs, int viz, int krcPk, int hanyKerdest, const QString &futasModja,
                           const QString &hangHallhatoE, bool nyomtathato)
{
    // The procedure declares VZS_PK, VIZ_PK, ZELKNEV, FLH_PK, NYOMTATHATO, FUTASMODJA, KRCPK,
    // HANYKERDEST, HANGHALLHATOE; the argument order differs.
    return KeretA(*this, QStringLiteral("P_UJ_VIZSGANAPLOFEJEK"),
                  {vzs, viz, QVariant(), flh, nyomtathato ? QStringLiteral("I") : QStringLiteral("N"), futasModja,
                   krcPk, hanyKerdest, hangHallhatoE},
                  {{-3, {54, 83}}, {-2, {54, 19}}, {-1, {54, 21}}, {0, {18}}}) > 0;
}

bool TDM::TorolVizsganaplofej(int vfej, int flh)
{
    return KeretA(*this, QStringLiteral("P_TOROL_VIZSGANAPLOFEJ"), {vfej, flh}, {{-1, {56, 21}}, {0, {18}}}) > 0;
}

bool TDM::VizsgazoGepLevalasztTorol(int vzs)
{
    // The machine is looked up before any transaction; no machine, nothing to do.
    const QVariant gep = ElsoErtek(*this, qryVizsgazoGepe, QStringLiteral(":VZS_PK"), vzs, QStringLiteral("GEP_PK"));
    if (!gep.isValid())
        return false;

    bool eredmeny = false;
    const QString kapcsol = QStringLiteral("P_VZSGEP_KAPCSOL");
    Tranzakcio t(*this);   // not protected: a failure to begin reaches the hook
    try {
        int szetvalasztva = 0;
        {
            QSqlQuery q = EljarasFuttat(kapcsol, {vzs, gep, 2, 0, 8});
            szetvalasztva = Kimenet(q, QStringLiteral("SIKER")).toInt();
        }
        if (szetvalasztva > 0) {
            QSqlQuery q = EljarasFuttat(QStringLiteral("P_TOROL_VIZSGAZOK"), {vzs, 0});
            eredmeny = Kimenet(q, QStringLiteral("SIKER")).toInt() == 1;
        }
        t.Commit();
    } catch (const std::exception &e) {
        t.Rollback();
        Naploz(kapcsol, e.what());
        ShowHiba(Szoveg(18));
        return false;
    }
    return eredmeny;
}

// ==== Run recording =================================================================================

bool TDM::VizsganaplofejKezdete(int pvfej)
{
    return KeretB(*this, QStringLiteral("P_MODOSIT_VIZSGANAPLOFEJEK"), {pvfej, 1}) == 1;
}

bool TDM::VizsganaplofejVege(int pvfej)
{
    return KeretB(*this, QStringLiteral("P_MODOSIT_VIZSGANAPLOFEJEK"), {pvfej, 0}) == 1;
}

bool TDM::UjVizsganaplotetelek(int ivfej)
{
    return KeretB(*this, QStringLiteral("P_VZSGNPLTETEL_LETREHOZ"), {ivfej}, nullptr).has_value();
}

bool TDM::KerdesKezd(int pvnt)
{
    return KeretB(*this, QStringLiteral("P_KERDESTKEZD"), {pvnt}) == 1;
}

bool TDM::ModositVizsganaplotetel(int pvnt, int ido, int valasz)
{
    return KeretB(*this, QStringLiteral("P_MODOSIT_VIZSGANAPLOTETELEK"), {pvnt, ido, valasz}) == 1;
}

bool TDM::KerdesBefejez(int pvnt)
{
    return KeretB(*this, QStringLiteral("P_KERDESTBEFEJEZ"), {pvnt}) == 1;
}

bool TDM::VizsganaplotBefejez(int pvfej)
{
    return KeretB(*this, QStringLiteral("P_VZSGNPL_BEFEJEZ"), {pvfej}, nullptr).has_value();
}

int TDM::VizsganaplotMasol(int pvfej)
{
    return KeretB(*this, QStringLiteral("P_VIZSGANAPLOT_MASOL"), {pvfej}, "OVFEJ_PK").value_or(0);
}

bool TDM::VizsganaplofejEsemeny(int pvfej, const QString &esemeny)
{
    return KeretB(*this, QStringLiteral("P_VIZSGANAPLOFEJEK_R_ESEMENY"), {pvfej, esemeny}) == 1;
}

// ==== Test sheets ===================================================================================

int TDM::UjKvazitesztlap(int viz, const QString &nyomtathato)
{
    return KeretB(*this, QStringLiteral("P_UJ_KVAZITESZTLAPOK"), {viz, AktFelhasznalo, nyomtathato}).value_or(0);
}

bool TDM::UjKvazitesztlapKerdes(int ktl, int krd, int sorszam, const QVariant &valasz1, const QVariant &valasz2,
                                const QVariant &valasz3, const QVariant &valasz4, const QVariant &valasz5)
{
    return KeretC(*this, QStringLiteral("P_UJ_KVAZITESZTLAP_KERDESEK"),
                  {ktl, krd, sorszam, valasz1, valasz2, valasz3, valasz4, valasz5}) == 1;
}

bool TDM::UresKvazitesztlap(int ktl)
{
    return KeretC(*this, QStringLiteral("P_URES_KVAZITESZTLAP"), {ktl}).value_or(0) > 0;
}

// ==== Logs ==========================================================================================

bool TDM::TevekenysegNaplozas(int flh, const QDateTime &idopont, const QString &muvelet)
{
    return KeretB(*this, QStringLiteral("P_TEVEKENYSEG_NAPLOZAS"), {flh, idopont, muvelet}, nullptr).has_value();
}

bool TDM::ToltHibatabla(int flh, const QDateTime &idopont, const QString &tneve, const QString &spneve,
                        const QString &txt)
{
    return KeretB(*this, QStringLiteral("P_TOLT_HIBATABLA"), {flh, idopont, tneve, spneve, txt}, nullptr)
        .has_value();
}

// ==== Readers =======================================================================================

int TDM::GetVizsgazoAllapot(int vzs)
{
    return ElsoErtek(*this, qryAllapotPK, QStringLiteral(":VZSPK"), vzs, QStringLiteral("ALL_PK")).toInt();
}

int TDM::FelhasznaloJogosultsag(int flh)
{
    return ElsoErtek(*this, qryFelhasznaloJogosultsag, QStringLiteral(":FLH_ID"), flh,
                     QStringLiteral("FLH_JOG_PK_FK"))
        .toInt();
}

QString TDM::JogosultsagNev(int jog)
{
    return SzovegErtek(ElsoErtek(*this, qryJogosultsagNev, QStringLiteral(":JOG_ID"), jog, QStringLiteral("JOG_NEV")));
}

TSzinek TDM::GetSzinek()
{
    QSqlQuery q = UjQuery(qrySzinbeallitasok);
    Futtat(q);
    if (!q.next())
        return {QStringLiteral("1"), QStringLiteral("$00C8F0F0")};
    return {SzovegErtek(Kimenet(q, QStringLiteral("SZKB_SZIN_BETU"))),
            SzovegErtek(Kimenet(q, QStringLiteral("SZKB_SZIN_HATTER")))};
}

// ==== Deletions =====================================================================================

bool TDM::AutoTorolVizsgaAdatok(int flhId)
{
    return KeretA(*this, QStringLiteral("P_TOROL_ADATOK_AUTOMAT"), {flhId},
                  {{-2, {56, 89}}, {-1, {56, 22}}, {0, {18}}, {1, {57}, Dialogus::Siker}}) > 0;
}

bool TDM::TorolVfejFizikailag(int vfejPk)
{
    const int s = KeretA(*this, QStringLiteral("P_TOROL_VNF_FIZIKAILAG"), {vfejPk}, {{0, {18}}});
    // A refused delete (no such header, a run still going on) is said, never silent.
    if (s < 0)
        ShowHiba(Szoveg(56));
    return s > 0;
}

QString AdatbazisJelszo()
{
    // The build writes the password of database/sysdba-password into the library, so that the
    // database scripts and the program read it from one place.
    return QStringLiteral(PELVANOS_DB_PASSWORD);
}
