// printsheet: prints the cover sheet, the test sheet and the answer key of one printable test sheet
// of a practice database into PDF files, through the program's own print command.
//
//   printsheet DATABASE SHEET_KEY FOLDER [SHEET_COPIES [KEY_COPIES]]
//
// The sheet must be active and marked printable. Writes "<n>-Fedlap-<key>.pdf",
// "<n>-Tesztlap-<key>.pdf" and "<n>-Megoldokulcs-<key>.pdf" into the folder, made once the sheet is
// known printable (copies from 0 to 100 as in the print window, default 1; a count of 0 leaves that
// file out), and lists on standard output the files it wrote, also when it fails or is interrupted
// part-way. Exit code 0 when everything printed, 1 on an error, 2 on wrong usage (a wrong argument
// is named, with why). A folder that cannot be made, or a file that cannot be written whole (a full
// disk, a read-only folder), is an error, reported on standard error with the system's reason; an
// older file of its name stays as it was. SIGINT, SIGTERM or SIGHUP stops it at the next copy or
// row: a file being made is not written, "interrupted" goes to standard error and the exit code is
// 128 plus the signal's number.
#include "data/EngineLockFolder.h"
#include "platform/Fonts.h"
#include "platform/Interruption.h"
#include "printing/Nyomtatas.h"
#include "printing/PrinterProvider.h"
#include "tools/ToolDatabase.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

const char *const kUsage = "usage: printsheet DATABASE SHEET_KEY FOLDER [SHEET_COPIES [KEY_COPIES]]\n";

// A whole number from `low` to `high`, written in decimal digits alone; otherwise says which argument
// is wrong and why, then the usage line.
bool number(const QString &text, const char *name, int low, int high, int &value)
{
    bool ok = !text.isEmpty();
    for (const QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    const qlonglong parsed = ok ? text.toLongLong(&ok) : 0;   // too many digits for a qlonglong: not ok
    if (ok && parsed >= low && parsed <= high) {
        value = int(parsed);
        return true;
    }
    std::fprintf(stderr, "printsheet: %s must be a whole number from %d to %d: %s\n%s", name, low, high,
                 qPrintable(text), kUsage);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Both before any thread exists: the first may set the engine's lock folder in the environment.
    EngineLockFolder::Prepare();
    Interruption::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::InstallSubstitutions();
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 6) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int sheet = 0, sheetCopies = 1, keyCopies = 1;
    if (!number(args[2], "SHEET_KEY", 1, std::numeric_limits<int>::max(), sheet)
        || (args.size() > 4 && !number(args[4], "SHEET_COPIES", kMinCopies, kMaxCopies, sheetCopies))
        || (args.size() > 5 && !number(args[5], "KEY_COPIES", kMinCopies, kMaxCopies, keyCopies)))
        return 2;
    const QString database = QFileInfo(args[1]).absoluteFilePath();
    if (!QFileInfo(database).isFile()) {
        std::fprintf(stderr, "printsheet: %s not found\n", qPrintable(database));
        return 1;
    }
    const QString folder = args[3];

    return onDatabase("printsheet", database, [&](TDM &dm) {
        PdfFilePrinter printer(folder);
        const auto listWritten = [&printer] {
            for (const QString &file : printer.written())
                std::printf("%s\n", qPrintable(file));
        };
        int rc = 0;
        try {
            // Only an active sheet marked printable is printed; any other key would give empty documents.
            QSqlQuery printable = dm.UjQuery({QStringLiteral("SELECT 1 FROM KVAZITESZTLAPOK WHERE KTL_PK = :KTLPK "
                                                             "AND KTL_AKTIV = 'I' AND KTL_NYOMTATHATO = 'I'")});
            printable.bindValue(QStringLiteral(":KTLPK"), sheet);
            TDM::Futtat(printable);
            if (!printable.next()) {
                std::fprintf(stderr, "printsheet: no printable test sheet %d in %s\n", sheet, qPrintable(database));
                return 1;
            }
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
            if (error || !QFileInfo(folder).isDir()) {
                const std::string reason =
                    error ? error.message() : std::make_error_code(std::errc::not_a_directory).message();
                std::fprintf(stderr, "printsheet: cannot create %s: %s\n", qPrintable(folder), reason.c_str());
                return 1;
            }
            TesztlapNyomtatas(sheet, sheetCopies, keyCopies, printer);
        } catch (const Interrupted &) {
            listWritten();
            throw;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "printsheet: %s\n", e.what());
            rc = 1;
        }
        listWritten();
        return rc;
    });
}
