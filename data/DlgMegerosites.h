#pragma once
#include "data/DontDlg.h"

#include <QPointer>

// The yes/no question: "Igen" closes with ok and is the default; "Nem" and Esc close with cancel.
class TfrmMegerosites : public TfrmDontDlg {
    Q_OBJECT
public:
    explicit TfrmMegerosites(QWidget *parent = nullptr);

    QPushButton *BitBtn2;
};

// The latest instance; each question creates a new one, released when it closes.
extern QPointer<TfrmMegerosites> frmMegerosites;
