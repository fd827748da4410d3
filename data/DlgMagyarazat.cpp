#include "data/DlgMagyarazat.h"

#include "data/SzinBeallitas.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

QPointer<TfrmMagyarazat> frmMagyarazat;

TfrmMagyarazat::TfrmMagyarazat(QWidget *parent) : TfrmDontDlg(parent)
{
    setWindowTitle(QStringLiteral("Magyarázat"));
    setFixedSize(318, 235);

    // The button stays only as the target of the picture's click; hidden, Enter does not reach it.
    BitBtn1->setGeometry(0, 188, 97, 41);
    BitBtn1->hide();
    disconnect(BitBtn1, nullptr, this, nullptr);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMagyarazat::BitBtn1Click);

    imgRendben = new QLabel(this);
    imgRendben->setObjectName(QStringLiteral("imgRendben"));
    imgRendben->setGeometry(112, 192, 97, 41);
    imgRendben->setScaledContents(true);
    imgRendben->setCursor(Qt::PointingHandCursor);

    Label2 = new QLabel(QStringLiteral("Rendben"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(layoutFont(16));
    Label2->move(128, 200);
    Label2->adjustSize();
    Label2->setCursor(Qt::PointingHandCursor);

    imgRendben->installEventFilter(this);
    Label2->installEventFilter(this);

    FormCreate();
    centreOnScreen();
}

void TfrmMagyarazat::FormCreate()
{
    // Without a scheme (nothing chose one yet) the dialog keeps the plain look; the label still closes it.
    if (!SzinBeall)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, SzinBeall->GetHatterSzin());
    setPalette(pal);
    setAutoFillBackground(true);
    SzinBeall->KihagyGomb(imgRendben);
}

void TfrmMagyarazat::BitBtn1Click() { done(QDialog::Accepted); }

bool TfrmMagyarazat::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == imgRendben || watched == Label2) && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        // A click: released with the left button over the control it was pressed on.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            BitBtn1Click();
            return true;
        }
    }
    return TfrmDontDlg::eventFilter(watched, event);
}
