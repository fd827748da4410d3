#pragma once
#include "platform/Application.h"

#include <QAbstractButton>
#include <exception>

// Runs an event handler of a window; an exception that leaves it goes to the application's hook,
// as one that leaves any event handler does, instead of unwinding through the toolkit.
template <class F>
void guarded(QObject *sender, F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        TApplication::handleException(sender, e);
    }
}

// Connects a button's click to a handler of the window `ablak`, run through guarded().
template <class F>
void kotVedett(QAbstractButton *gomb, QObject *ablak, F kezelo)
{
    QObject::connect(gomb, &QAbstractButton::clicked, ablak, [ablak, kezelo] { guarded(ablak, kezelo); });
}
