#pragma once
#include "data/DontDlg.h"

#include <QPointer>

// The explanation of a question, in the colours of the scheme. It has no visible button and ignores
// Esc: only a click on the scheme's skip picture or on its "Rendben" label closes it.
class TfrmMagyarazat : public TfrmDontDlg {
    Q_OBJECT
public:
    explicit TfrmMagyarazat(QWidget *parent = nullptr);

    QLabel *imgRendben;
    QLabel *Label2;

public slots:
    void BitBtn1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
};

// The latest instance; each explanation creates a new one, released when it closes.
extern QPointer<TfrmMagyarazat> frmMagyarazat;
