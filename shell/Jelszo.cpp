/*
 * Login dialog: a name field, a masked password field, and two buttons with a fixed tab order.
 * "Rendben" authenticates through the data module; on success it stores the user and shows the
 * main window modally. The dialog therefore closes only after that window returns. An exception
 * from the login keeps the dialog open, and "Mégsem" rejects it.
 */
#include "shell/Jelszo.h"

#include "data/AdatModul.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "platform/PasswordField.h"
#include "platform/WindowHints.h"
#include "shell/Main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmJelszoDlg *frmJelszoDlg = nullptr;

TfrmJelszoDlg::TfrmJelszoDlg(QWidget *parent) : QDialog(parent)
{
    WindowHints::TitleOnly(this);
    frmJelszoDlg = this;
    setWindowTitle(QStringLiteral("Jelszó"));
    setFixedSize(233, 154);

    auto *lblLogin = new QLabel(QStringLiteral("Kérem, írja be a felhasználói nevét:"), this);
    lblLogin->setGeometry(16, 8, 209, 16);
    edtLogin = new QLineEdit(this);
    edtLogin->setObjectName("edtLogin");
    edtLogin->setGeometry(16, 26, 201, 24);
    auto *lblJelszo = new QLabel(QStringLiteral("Kérem, írja be a jelszót:"), this);
    lblJelszo->setGeometry(16, 58, 209, 16);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName("edtPassword");
    edtPassword->setGeometry(16, 76, 201, 24);
    ShowPasswordAsStars(edtPassword);

    btRendben = new QPushButton(QStringLiteral("Rendben"), this);
    btRendben->setObjectName("btRendben");
    btRendben->setGeometry(32, 116, 75, 25);
    btRendben->setDefault(true);
    btMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    btMegsem->setObjectName("btMegsem");
    btMegsem->setGeometry(126, 116, 75, 25);
    // Only "Rendben" reacts to Enter, so pressing Enter in either field submits the login.
    btMegsem->setAutoDefault(false);

    setTabOrder(edtLogin, edtPassword);
    setTabOrder(edtPassword, btRendben);
    setTabOrder(btRendben, btMegsem);

    connect(btRendben, &QPushButton::clicked, this, [this] {
        try {
            btRendbenClick();
        } catch (const std::exception &e) {
            // Like any handler: the error goes to the hook and the dialog stays open.
            TApplication::handleException(this, e);
            // Returning here skips accept(), so after an exception the user can retry.
            return;
        }
        // This is reached after btRendbenClick returns, whether the login failed or the main
        // window was shown and has closed.
        accept();
    });
    connect(btMegsem, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmJelszoDlg::~TfrmJelszoDlg()
{
    if (frmJelszoDlg == this)
        frmJelszoDlg = nullptr;
}

void TfrmJelszoDlg::btRendbenClick()
{
    const int kulcs = DM->Authentikacio(edtLogin->text(), edtPassword->text());
    // A key of zero or less is a failed login. The current user is left unchanged and no window
    // opens.
    if (kulcs <= 0)
        return;
    DM->SetAktFelhasznalo(kulcs);
    // The main window frees itself when it closes.
    auto *frm = new TfrmMain();
    // This call blocks until the main window's modal run ends.
    FoablakMutatasa(*frm);
}
