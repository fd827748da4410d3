#pragma once
#include "platform/Application.h"

#include <QAbstractButton>
#include <exception>

// Connects a button's click to a handler of the window `ablak`, run through guarded().
template <class F>
void kotVedett(QAbstractButton *gomb, QObject *ablak, F kezelo)
{
    QObject::connect(gomb, &QAbstractButton::clicked, ablak, [ablak, kezelo] { guarded(ablak, kezelo); });
}
