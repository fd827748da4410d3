#pragma once
// Walking the subject and question-group tree chooser as a user does: children by name, the
// nodes along a path opened from the root, and a whole choice played in an open chooser.
#include "data/KerdescsoportTallozo.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTreeWidget>

// The texts of a node's children, in order.
inline QStringList gyermekek(const QTreeWidgetItem *node)
{
    QStringList l;
    for (int i = 0; i < node->childCount(); ++i)
        l << node->child(i)->text(0);
    return l;
}

// The child of the given text, or null (also for a null node).
inline QTreeWidgetItem *gyermek(QTreeWidgetItem *node, const QString &nev)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0) == nev)
            return node->child(i);
    return nullptr;
}

// Opens the nodes along the path from the root and returns the last one (not opened itself); null
// when a name on the path is missing.
inline QTreeWidgetItem *ut(TfrmKerdescsoportTallozo &frm, const QStringList &nevek)
{
    QTreeWidgetItem *node = frm.tvFa->topLevelItem(0);
    for (const QString &nev : nevek) {
        frm.tvFa->expandItem(node);
        node = gyermek(node, nev);
        if (!node)
            return nullptr;
    }
    return node;
}

// What the user does in the tree chooser: a path to choose (empty: "Mégsem") and the parameters.
struct Valasztas {
    QStringList utvonal;
    bool magyarazo = true;
    bool hang = true;
    int darab = 0;
};

// Plays the choice in the open chooser and returns the chooser's result.
inline int valaszt(TfrmKerdescsoportTallozo &fa, const Valasztas &v)
{
    if (v.utvonal.isEmpty()) {
        fa.btMegsem->click();
        return fa.result();
    }
    fa.tvFa->setCurrentItem(ut(fa, v.utvonal));
    (v.magyarazo ? fa.rbMagyarazo : fa.rbVizsgaszigoru)->setChecked(true);
    (v.hang ? fa.rbHangIgen : fa.rbHangNem)->setChecked(true);
    fa.speKerdesSzam->setValue(v.darab);
    fa.btRendben->click();
    return fa.result();
}
