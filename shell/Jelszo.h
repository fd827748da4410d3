#pragma once
// The login dialog: user name and password, "Rendben" logs in and opens the main window.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmJelszoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmJelszoDlg(QWidget *parent = nullptr);
    ~TfrmJelszoDlg() override;

    // Logs in with the typed name and password; on success opens the main window modally. The dialog
    // then closes with ok whether the login succeeded or not.
    void btRendbenClick();

    QLineEdit *edtLogin;
    QLineEdit *edtPassword;
    QPushButton *btRendben;
    QPushButton *btMegsem;
};

extern TfrmJelszoDlg *frmJelszoDlg;
