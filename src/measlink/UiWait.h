#pragma once
// Pauses of the link protocols. A responsive pause keeps the user interface
// (and the sockets) running; a blocking pause holds the thread, as the
// peers' timing expects.
namespace voxtrel {

void waitResponsive(int ms);
void waitBlocking(int ms);

} // namespace voxtrel
