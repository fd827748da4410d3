#pragma once
#include "data/DontDlg.h"

#include <QPointer>

// The error message: the shared layout unchanged, captioned by its caller.
class TfrmHiba : public TfrmDontDlg {
    Q_OBJECT
public:
    explicit TfrmHiba(QWidget *parent = nullptr) : TfrmDontDlg(parent) {}
};

// The latest instance; each message creates a new one, released when it closes.
extern QPointer<TfrmHiba> frmHiba;
