#pragma once
// Qt reads the machine's font configuration and font caches at the first use of a font, on the GUI
// thread, when the first window is built. Start() has fontconfig do that reading on a worker thread
// right at the start of the program, while the rest of the start-up runs; Qt then finds it done.
// fontconfig's initialisation is safe against a second one running at the same time.
namespace FontConfigWarmUp {
// Starts the worker once; it is joined when the program ends. Call after
// TApplication::blockEndSignals() (the worker inherits the signal mask).
void Start();
}   // namespace FontConfigWarmUp
