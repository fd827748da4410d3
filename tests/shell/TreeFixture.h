#pragma once
// Walking the subject and question-group tree chooser as a user does: children by name, and the
// nodes along a path opened from the root.
#include "shell/KerdescsoportTallozo.h"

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
