#pragma once
// The data module: the program's only database connection, every stored procedure and shared query,
// the login state and the application-wide database-error hook.
//
// Every failed database call becomes a thrown DbError. Writes run in one of three frames:
//   A  administrative write: own transaction, committed (also after a refusal) or rolled back before
//      the code's message is shown, so no transaction stays open under a modal dialog; an error shows
//      entry 18 and rolls back;
//   B  silent write: own transaction, rollback and false/0 on an error, nothing shown;
//   C  no transaction of its own: inside the caller's transaction when one is open, else committed on
//      its own; errors give false/0.
// Beginning a transaction reopens a connection that the hook closed; a failure to begin is not caught
// by the frames and reaches the hook. Readers let database errors through to the hook. Errors that a
// frame swallows are written to standard error.
#include "data/DbError.h"
#include "data/Utility.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <exception>

struct TSzinek {
    QString Betu;     // colour scheme of the latest bank, as the text of a number
    QString Hatter;   // its background colour, e.g. "$00C8F0F0"
};

class TDM : public QObject {
    Q_OBJECT
public:
    // databasePath empty: "egyeni.gdb" in the folder of the program's executable.
    explicit TDM(QObject *parent = nullptr, const QString &databasePath = {});
    // "egyeni.gdb" in the folder of the program's executable; usable before the application object exists.
    static QString DefaultDatabasePath();
    ~TDM() override;

    // Creation in its fixed order: hook, connection parameters, message table, open. A failure to
    // open is handed to the hook (no exception leaves it); after a "Nem" there,
    // TApplication::terminating() is true and the caller must not start its event loop.
    void DataModuleCreate();
    // Frees the message table, then closes the connection. Runs once; the destructor calls it when
    // nobody did.
    void DataModuleDestroy();

    // ---- Connection ----------------------------------------------------------------------------
    static constexpr const char *KapcsolatNev = "zorvaprogram";
    static constexpr const char *KapcsolatFelhasznalo = "SYSDBA";   // the fixed database user
    QSqlDatabase ZorvaDatabase() const;
    QString DatabasePath() const { return m_path; }
    // The connection parameter lines as they were built at creation.
    QStringList KapcsolatParameterek() const { return m_parameterek; }
    // Opens the connection when it is closed (after the hook closed it); throws DbError on failure,
    // also when the database file is missing (the embedded engine would not notice a vanished file).
    void EnsureOpen();
    // Rolls back an open transaction and closes the connection.
    void Close();
    // Counts the openings of the connection: a query prepared on an earlier opening is dead.
    quint64 KapcsolatSorszam() const { return m_kapcsolat; }

    // A query on the connection, reopened first when closed. Lines are joined with newlines and
    // prepared at once (a failure throws DbError). A query takes part in the connection's transaction
    // only when it is prepared after that transaction began: prepared earlier, it runs in a transaction
    // of its own.
    QSqlQuery UjQuery(const QStringList &sorok = {});
    // Text of a CHAR or VARCHAR column: CHAR comes back padded with blanks, which are not part of
    // the value.
    static QString SzovegErtek(const QVariant &v);
    // Executes a prepared query; throws DbError with the driver's text on failure.
    static void Futtat(QSqlQuery &q);
    // The value of an output (or column) of the current row; throws DbError when there is no row
    // or no such field, so that a procedure with a different signature is a failure, not a zero.
    static QVariant Kimenet(const QSqlQuery &q, const QString &mezo);
    // A CHAR column of the current row without the blanks that pad it to its length (null: empty).
    // Yes/no columns are read this way, which is also how the database compares them. Texts are read
    // as they are stored: their own blanks belong to them.
    static QString CharMezo(const QSqlQuery &q, const QString &mezo);

    // One transaction on the connection: begun by the constructor after reopening a closed connection
    // (a failure throws DbError and is not caught by the frames), rolled back by the destructor unless
    // Commit() was called. Only one can be open at a time. Commit() throws DbError on failure, also when
    // the connection was closed while the transaction was open; Rollback() never throws.
    class Tranzakcio {
    public:
        explicit Tranzakcio(TDM &dm);
        ~Tranzakcio();
        void Commit();
        void Rollback() noexcept;
        Tranzakcio(const Tranzakcio &) = delete;
        Tranzakcio &operator=(const Tranzakcio &) = delete;
    private:
        TDM &m_dm;
        quint64 m_kapcsolat = 0;   // the opening of the connection the transaction belongs to
        bool m_open = true;
    };

    // ---- Login state ---------------------------------------------------------------------------
    int GetAktFelhasznalo() const { return AktFelhasznalo; }
    void SetAktFelhasznalo(int key) { AktFelhasznalo = key; }
    int GetAktVizsgazo() const { return AktVizsgazo; }
    void SetAktVizsgazo(int key) { AktVizsgazo = key; }
    QString GetGepNev() const { return GepNev; }
    void SetGepNev(const QString &name) { GepNev = name; }
    bool GetHibaKezelesben() const { return HibaKezelesben; }

    // ---- Error hook ----------------------------------------------------------------------------
    // Receives every exception that escapes an event handler, a timer or the showing of a window.
    // A DbError closes the connection and asks whether to reconnect (one question at a time); "Nem"
    // logs the user out if it can and ends the program. Everything else goes to standard error only.
    void AdatbazisHibaKezeles(QObject *Sender, const std::exception &E);
    // Ends the program after a database error that is not tried again ("Nem", or the chooser's
    // last try): shows the task bar, logs the user out if it can, and asks the program to end.
    void ProgramVegeHibaUtan();

    // ---- Administrative calls ------------------------------------------------------------------
    int Authentikacio(const QString &login, const QString &jelszo);
    bool FelhasznaloTiltott(int felhasznalo);
    bool FelhasznaloKilep(int felhasznalo);
    int UjFelhasznalo(int jog, const QString &login, const QString &jelszo, const QString &nev, int flhId);
    bool ModositFelhasznalo(int flhPk, int jog, const QString &login, const QString &nev, const QString &pass, int flhId);
    bool TorolFelhasznalo(int flhPk, int flhId);

    int UjVizsgazo(const QString &nev);
    bool ModositVizsgazo(int vzs, const QString &ujNev);
    bool TorolGyakorlo(int vzs, int flhId);

    bool VizsgazoGepKapcsol(int vzs, int gep, int flhId);
    bool VizsgazoGepSzetkapcsol(int vzs, int gep, int flhId);
    int GepAktival(const QString &gepNev);
    int GepDeaktival(const QString &gepNev);

    bool SetVizsgazoAllapot(int vzs, int allapot, int flhId);
    bool SetAllapotFut(int vzs, int flhId) { return SetVizsgazoAllapot(vzs, AllapotFut(), flhId); }
    bool SetAllapotFelfuggesztett(int vzs, int flhId) { return SetVizsgazoAllapot(vzs, AllapotFelfuggesztett(), flhId); }
    bool SetAllapotBefejezett(int vzs, int flhId) { return SetVizsgazoAllapot(vzs, AllapotBefejezett(), flhId); }
    bool SetAllapotUjrainditott(int vzs, int flhId) { return SetVizsgazoAllapot(vzs, AllapotUjrainditott(), flhId); }
    static constexpr int AllapotVarakozo() { return 5; }
    static constexpr int AllapotFut() { return 7; }
    static constexpr int AllapotFelfuggesztett() { return 12; }
    static constexpr int AllapotBefejezett() { return 13; }
    static constexpr int AllapotUjrainditott() { return 14; }

    bool UjVizsganaplofej(int flh, int vzs, int viz, int krcPk, int hanyKerdest,
                          const QString &futasModja, const QString &hangHallhatoE, bool nyomtathato);
    bool TorolVizsganaplofej(int vfej, int flh);
    bool VizsgazoGepLevalasztTorol(int vzs);

    // ---- Run recording (frame B) ---------------------------------------------------------------
    bool VizsganaplofejKezdete(int pvfej);
    bool VizsganaplofejVege(int pvfej);
    bool UjVizsganaplotetelek(int ivfej);
    bool KerdesKezd(int pvnt);
    bool ModositVizsganaplotetel(int pvnt, int ido, int valasz);
    bool KerdesBefejez(int pvnt);
    bool VizsganaplotBefejez(int pvfej);
    int VizsganaplotMasol(int pvfej);
    bool VizsganaplofejEsemeny(int pvfej, const QString &esemeny);

    // ---- Test sheets ---------------------------------------------------------------------------
    int UjKvazitesztlap(int viz, const QString &nyomtathato);
    // valasz1..5: an answer key, or a null QVariant for an empty slot.
    bool UjKvazitesztlapKerdes(int ktl, int krd, int sorszam, const QVariant &valasz1, const QVariant &valasz2,
                               const QVariant &valasz3, const QVariant &valasz4, const QVariant &valasz5);
    bool UresKvazitesztlap(int ktl);

    // ---- Logs ----------------------------------------------------------------------------------
    bool TevekenysegNaplozas(int flh, const QDateTime &idopont, const QString &muvelet);
    bool ToltHibatabla(int flh, const QDateTime &idopont, const QString &tneve, const QString &spneve, const QString &txt);

    // ---- Readers (database errors reach the hook) ----------------------------------------------
    int GetVizsgazoAllapot(int vzs);
    int FelhasznaloJogosultsag(int flh);
    QString JogosultsagNev(int jog);
    TSzinek GetSzinek();

    // ---- Deletions (frame A) -------------------------------------------------------------------
    bool AutoTorolVizsgaAdatok(int flhId);
    bool TorolVfejFizikailag(int vfejPk);

    // ---- Result file ---------------------------------------------------------------------------
    // Writes the result file of the candidates whose VZS_IFAJLNEV is ifnev to the file fajlnev (a
    // full path) and tells the outcome in a dialog; asks before replacing an existing file. Nothing
    // is written after a failure, and no exception leaves it.
    void EredmenyekKivitele(const QString &ifnev, const QString &fajlnev);

    // ---- Shared query texts used by other modules ----------------------------------------------
    static const QStringList qryOsszerendelesekSQL;        // machines with their attached candidate
    static const QStringList qryVizsgazoVizsgatargyaiSQL;  // active headers' sheets of a candidate (:VZS_PK)

    // Executes "EXECUTE PROCEDURE name(?, ...)" with the inputs bound in declared order (a null
    // QVariant binds the database null) and returns the query positioned on its output row (when the
    // procedure has outputs). Reopens a closed connection first. Throws DbError.
    QSqlQuery EljarasFuttat(const QString &nev, const QVariantList &bemenetek);
    // The call text of a procedure with that many inputs, to prepare once and run many times.
    static QString EljarasSzoveg(const QString &nev, qsizetype bemenetekSzama);

private:
    QString KapcsolatParameter(const QString &kulcs) const;
    bool KilepesCsendben(int felhasznalo) noexcept;

    int AktFelhasznalo = 0;
    int AktVizsgazo = 0;
    QString GepNev;
    bool HibaKezelesben = false;
    QString m_path;
    QStringList m_parameterek;
    QString m_driverNev;
    bool m_letrehozva = false;
    bool m_megszunt = false;
    quint64 m_kapcsolat = 0;   // counts the openings of the connection
};

// The one data module of the program.
extern TDM *DM;

// The fixed password of the database user "SYSDBA", for the connection and the automatic login.
QString AdatbazisJelszo();
