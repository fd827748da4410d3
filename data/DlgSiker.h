#pragma once
#include "data/DontDlg.h"

#include <QPointer>

// The success message: the shared layout unchanged, captioned by its caller.
class TfrmSiker : public TfrmDontDlg {
    Q_OBJECT
public:
    explicit TfrmSiker(QWidget *parent = nullptr) : TfrmDontDlg(parent) {}
};

// The latest instance; each message creates a new one, released when it closes.
extern QPointer<TfrmSiker> frmSiker;
