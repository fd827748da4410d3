#pragma once
// The edit base without a grid: the practice-parameter form stands on it.
#include "admin/base/Alap.h"

class TfrmAlapKarb : public TfrmAlap {
    Q_OBJECT
public:
    explicit TfrmAlapKarb(QWidget *parent = nullptr) : TfrmAlap(parent)
    {
        setWindowTitle(QStringLiteral("frmAlapKarb"));
    }

protected:
    void SetSzerkesztes(bool E) override { TfrmAlap::SetSzerkesztes(E); }
};
