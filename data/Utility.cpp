#include "data/Utility.h"

#include "data/DlgHiba.h"
#include "data/DlgMagyarazat.h"
#include "data/DlgMegerosites.h"
#include "data/DlgSiker.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Mixer.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSysInfo>
#include <stdexcept>

// ---- Message dialogs --------------------------------------------------------------------------

namespace {

// Creates a fresh dialog, stores it in its global, shows it modally and releases it when the
// showing ends, also by an exception. captionEntry 0 keeps the layout's caption.
template <class Form>
int showModal(QPointer<Form> &global, int captionEntry, const QString &text)
{
    // The program is ending: every modal loop returns at once, so there is nothing to show.
    if (TApplication::terminating())
        return QDialog::Rejected;
    Form *form = new Form;
    global = form;
    if (captionEntry > 0 && Konstansok)
        form->setWindowTitle(Konstansok->Szoveg(captionEntry));
    form->setMessage(text);
    const QPointer<Form> alive(form);
    const auto release = qScopeGuard([alive] {
        if (alive) {
            alive->hide();
            alive->deleteLater();
        }
    });
    return form->exec();
}

class ModalDialogs final : public DialogService {
public:
    void siker(const QString &text) override { showModal(frmSiker, 40, text); }
    void hiba(const QString &text) override { showModal(frmHiba, 39, text); }
    int megerosites(const QString &text) override
    {
        return showModal(frmMegerosites, 38, text) == QDialog::Accepted ? 1 : 2;
    }
    void magyarazat(const QString &text) override { showModal(frmMagyarazat, 0, text); }
};

ModalDialogs g_modalDialogs;
DialogService *g_dialogService = nullptr;

} // namespace

void setDialogService(DialogService *service) { g_dialogService = service; }

DialogService &dialogService() { return g_dialogService ? *g_dialogService : g_modalDialogs; }

void ShowSiker(const QString &text) { dialogService().siker(text); }

void ShowHiba(const QString &text) { dialogService().hiba(text); }

int Megerosites(const QString &text)
{
    const int answer = dialogService().megerosites(text);
    // Once the program is ending nothing may go ahead on a "yes".
    return answer == 1 && !TApplication::terminating() ? 1 : 2;
}

void ShowMagyarazat(const QString &text) { dialogService().magyarazat(text); }

// ---- Machine ----------------------------------------------------------------------------------

QString AktualisGepNev()
{
    // On a remote desktop CLIENTNAME names the client; "CONSOLE" means the local seat.
    QString nev = qEnvironmentVariable("CLIENTNAME");
    if (nev.isEmpty() || nev.toUpper() == QLatin1String("CONSOLE"))
        nev = qEnvironmentVariable("COMPUTERNAME");
    // The full host name: it is what the database stores for this machine, so it is never cut short.
    if (nev.isEmpty())
        nev = QSysInfo::machineHostName();
    return nev;
}

void TalcaMegjelenites()
{
    // Linux desktops have no task bar window of ours to show again: nothing is hidden, nothing to do.
}

double MasodpercbolIdo(qint32 masodperc) { return masodperc / 86400.0; }

void SetMasterMuteValue(bool mute)
{
    if (const int code = MasterMute::set(mute))
        throw std::runtime_error("SetMasterMuteValue failure, multimedia system error #" + std::to_string(code));
}

QString AlkalmazasCim()
{
    return QStringLiteral("Egyéni pelvanos");
}
