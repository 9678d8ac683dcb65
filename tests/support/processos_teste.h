#pragma once
// What tests that start helper processes share: a free loopback port found in this process,
// and waits on a child long enough for a machine under heavy load. A child that answers at all
// answers well within them; only a hung one reaches them.

class QProcess;

namespace zx::test {

inline constexpr int kEsperaProcessoMs = 5 * 60 * 1000;

// A loopback TCP port nothing listens on: bound to port 0 here, noted, and closed again.
int portaLivre();

// Each waits up to kEsperaProcessoMs and says whether the child got there: started; ended; a
// whole line ready on its standard output (false at once when the child ended without one).
bool aguardaInicio(QProcess& p);
bool aguardaFim(QProcess& p);
bool aguardaLinha(QProcess& p);

// Kills the child and waits for it to be gone.
void encerra(QProcess& p);

}  // namespace zx::test
