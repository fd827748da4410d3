#pragma once
// Draws a placeable Windows metafile with QPainter. libwmf reads and plays the records (mapping
// modes, objects, clipping, text alignment); the device layer here draws what it is told, with the
// metafile's exact colours. (libwmf's own SVG layer rounds every colour to the nearest of its named
// colours and fills half-transparent under the transparent background mode, which washes the
// pictures out.)
#include <QByteArray>
#include <QImage>

// Plays the metafile into a transparent w x h image. Returns a null image when libwmf rejects the
// data.
QImage renderPlaceableWmf(const QByteArray &data, int w, int h);
