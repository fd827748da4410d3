#include "import/Import.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"
#include "import/BankText.h"
#include "import/Huffmann.h"
#include "import/Progress.h"
#include "platform/Clock.h"
#include "platform/Interruption.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The progress window is redrawn, and the event loop run, at most this often: a redraw per record
// costs more than the record itself under a real window system.
constexpr qint64 kFrissitesMs = 50;

// Stores an attachment's whole file as the blob of its row, in the import's transaction.
const QStringList kUjCsatolasSQL = {
    QStringLiteral("UPDATE CSATOLASOK"),
    QStringLiteral("SET CSA_ADAT=:CSA_ADAT"),
    QStringLiteral("WHERE CSA_PK=:CSA_PK"),
};

// The whole content of a plain file. Anything else (a pipe, a device, a socket, a folder) is refused
// before a byte is read: opening a pipe waits for a writer that may never come, and a device need
// never end. The file is opened without waiting and checked again once open, so that nothing put
// in its place after the first look is read either.
QByteArray readPlainFile(const QString &path)
{
    const std::string name = path.toStdString();
    if (!QFileInfo(path).isFile())
        throw std::runtime_error(name + " is not a plain file");
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + name + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error(name + " is not a plain file");
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw std::runtime_error("cannot open " + name + ": " + f.errorString().toStdString());
    }
    QByteArray data = f.readAll();
    if (data.size() != st.st_size || f.error() != QFileDevice::NoError)
        throw std::runtime_error("cannot read " + name + ": " + f.errorString().toStdString());
    return data;
}

// Reads attachment files from the bank's attachment folder.
class AttachmentFolder {
public:
    explicit AttachmentFolder(const QString &folder) : m_folder(folder) {}

    QByteArray read(const QString &keyText, const QString &questionText)
    {
        const QString path = BankText::attachmentFile(m_folder, keyText, questionText);
        if (path.isEmpty())
            throw std::runtime_error("attachment keys are not plain integers");
        const QFileInfo info(path);
        if (!info.exists())
            throw std::runtime_error("missing attachment file " + path.toStdString());
        // A link may not lead the read outside the folder; what it leads to is read.
        if (m_canonical.isEmpty())
            m_canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
        const QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty() || QFileInfo(canonical).absolutePath() != m_canonical)
            throw std::runtime_error("attachment is not inside its folder: " + path.toStdString());
        return readPlainFile(canonical);
    }

private:
    QString m_folder;
    QString m_canonical;   // the folder with its links resolved, worked out at the first attachment
};

// The import's statements, each prepared once on the data module's connection and run in the import's
// transaction: preparing a procedure call costs more than running it, and a bank holds tens of
// thousands of records.
class Statements {
public:
    // Runs a section's procedure with its inputs and returns its SIKER. Throws DbError.
    double call(const BankText::Section &section, const QVariantList &inputs)
    {
        std::unique_ptr<QSqlQuery> &q = m_procedures[section.procedure];
        if (!q)
            q = std::make_unique<QSqlQuery>(
                DM->UjQuery({TDM::EljarasSzoveg(QString::fromLatin1(section.procedure), inputs.size())}));
        for (qsizetype i = 0; i < inputs.size(); ++i)
            q->bindValue(int(i), inputs.at(i));
        TDM::Futtat(*q);
        if (!q->next())
            throw DbError(q->lastError(), QString::fromLatin1(section.procedure) + QStringLiteral(": no output row"));
        const double siker = q->value(QStringLiteral("SIKER")).toDouble();
        q->finish();
        return siker;
    }

    // Stores an attachment's whole file as the blob of its row.
    void storeAttachment(int key, const QByteArray &data)
    {
        if (!m_attachment)
            m_attachment = std::make_unique<QSqlQuery>(DM->UjQuery(kUjCsatolasSQL));
        m_attachment->bindValue(QStringLiteral(":CSA_ADAT"), data);
        m_attachment->bindValue(QStringLiteral(":CSA_PK"), key);
        TDM::Futtat(*m_attachment);
        // The procedure has just made the row; anything but exactly one row means it did not.
        const int rows = m_attachment->numRowsAffected();
        m_attachment->finish();
        if (rows != 1)
            throw std::runtime_error("attachment row " + std::to_string(key) + " not found");
    }

private:
    std::map<const char *, std::unique_ptr<QSqlQuery>> m_procedures;
    std::unique_ptr<QSqlQuery> m_attachment;
};

// Runs one record's procedure and, for an attachment, stores its file. An error here only means
// that the record is not accepted.
bool storeRecord(Statements &statements, AttachmentFolder &folder, const BankText::Record &record)
{
    try {
        const double siker = statements.call(*record.section, record.parameters);
        if (siker != 1.0) {
            qWarning().noquote() << "Question-bank import:" << record.section->procedure << "refused the record at line"
                                 << record.firstLine + 1 << "with" << siker;
            return false;
        }
        if (qstrcmp(record.section->header, BankText::kAttachmentSection) == 0)
            statements.storeAttachment(record.parameters.at(0).toInt(), folder.read(record.fields.at(0), record.fields.at(1)));
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Question-bank import: record at line" << record.firstLine + 1 << "not accepted:" << e.what();
        return false;
    }
}

// Runs one of the import's own procedures, which take no input; true when it answers 1. An error
// counts as a refusal.
bool importStep(const QString &procedure)
{
    try {
        QSqlQuery q = DM->EljarasFuttat(procedure, {});
        return q.value(QStringLiteral("SIKER")).toDouble() == 1.0;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Question-bank import:" << procedure << "failed:" << e.what();
        return false;
    }
}

// The check after the last step: true when no active row is left pointing at a missing or inactive
// row. A bank file has no checksum, so a damaged one can decode and parse and still leave such rows.
// An error counts as a refusal.
bool referencesHold()
{
    try {
        QSqlQuery q = DM->EljarasFuttat(QStringLiteral("P_IMPORT_HIVATKOZASOK"), {});
        if (q.value(QStringLiteral("SIKER")).toDouble() == 1.0)
            return true;
        qWarning().noquote() << "Question-bank import refused: a row points at a missing or inactive row:"
                             << q.value(QStringLiteral("SOR")).toString();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Question-bank import: P_IMPORT_HIVATKOZASOK failed:" << e.what();
    }
    return false;
}

// The progress window exists only while the import reads.
struct ProgressWindow {
    ProgressWindow()
    {
        frmProgress = new TfrmProgress(nullptr);
    }
    ~ProgressWindow() { close(); }
    void close()
    {
        if (frmProgress) {
            frmProgress->close();
            delete frmProgress;
            frmProgress = nullptr;
        }
    }
};

std::unique_ptr<QBuffer> loadAndDecode(const QString &fileName)
{
    QBuffer file;
    file.setData(readPlainFile(fileName));
    return Kitomorit(file);
}

} // namespace

bool ImportEllenorzes(int Felhasznalo)
{
    int siker = 0;
    {
        QSqlQuery q = DM->EljarasFuttat(QStringLiteral("P_LEKERDEZ_FELHASZNALOK"), {Felhasznalo});
        siker = q.value(QStringLiteral("SIKER")).toInt();
    }
    switch (siker) {
    case -2:
        ShowHiba(Konstansok->Szoveg(61) + Konstansok->Szoveg(62));
        break;
    case -1:
        ShowHiba(Konstansok->Szoveg(61) + Konstansok->Szoveg(22));
        break;
    case 0:
        ShowHiba(Konstansok->Szoveg(18));
        break;
    default:
        break;
    }
    return siker == 1;
}

bool SzukitettKerdesbankImport(const QString &FajlNev)
{
    const QString folder = BankText::attachmentFolder(FajlNev);
    const int user = DM->GetAktFelhasznalo();

    TDM::Tranzakcio tranzakcio(*DM);   // a failure to begin is the caller's
    // The event loop runs inside the transaction: no click or key may reach the program until the
    // transaction has ended.
    UserInputBlocker blocker;
    std::unique_ptr<ProgressWindow> progress;
    try {
        QStringList lines;
        {
            std::unique_ptr<QBuffer> decoded = loadAndDecode(FajlNev);
            lines = BankText::splitLines(BankText::decodeCp1250(decoded->data()));
        }

        progress = std::make_unique<ProgressWindow>();
        frmProgress->lbSzoveg->setText(QStringLiteral("Szűkített kérdésbank importálása folyamatban ..."));
        frmProgress->gProgress->setMaximum(int(std::min<qsizetype>(lines.size(), std::numeric_limits<int>::max())));
        frmProgress->gProgress->setValue(0);
        frmProgress->show();

        bool hiba = !importStep(QStringLiteral("P_URIT_KAT_OSSZERENDELES"));
        {
            Statements statements;
            AttachmentFolder attachments(folder);
            BankText::Reader reader(std::move(lines), user);
            std::optional<qint64> frissitve;
            while (!hiba && !reader.atEnd()) {
                Interruption::check();
                const qint64 most = Clock::instance().elapsedMs();
                if (!frissitve || most - *frissitve >= kFrissitesMs) {
                    frmProgress->gProgress->setValue(int(reader.position()));
                    QCoreApplication::processEvents();
                    frissitve = most;
                }
                if (const auto record = reader.step())
                    hiba = !storeRecord(statements, attachments, *record);
            }
        }
        Interruption::check();
        if (!hiba)
            hiba = !importStep(QStringLiteral("P_IMPORT_BEFEJEZ"));
        Interruption::check();
        if (!hiba)
            hiba = !referencesHold();
        progress.reset();

        if (hiba) {
            tranzakcio.Rollback();
            return false;
        }
        // The last point at which an interruption undoes the import: a commit under way finishes.
        Interruption::check();
        tranzakcio.Commit();
        return true;
    } catch (const Interrupted &) {
        // The tool that was interrupted says so; the import has nothing to add.
        progress.reset();
        tranzakcio.Rollback();
        throw;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Question-bank import of" << FajlNev << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Question-bank import of" << FajlNev << "failed";
    }
    progress.reset();
    tranzakcio.Rollback();
    return false;
}
