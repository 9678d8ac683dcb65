#pragma once
// Firebird's command-line tools (gbak, gfix, isql-fb) run from the program: the installation's
// tool, the program's private Firebird root, the credentials in the environment.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace zx::db {

struct ResultadoFerramenta {
    bool iniciou = false;         // the program started at all
    bool tempo_esgotado = false;  // ended by the time limit
    int codigo = -1;              // exit code; -1 when it did not end normally
    QString saida;                // standard output and error together

    bool sucesso() const { return iniciou && !tempo_esgotado && codigo == 0; }
    // The last non-blank line of the output, for a message that names the failure.
    QString ultima_linha() const;
};

// The last non-blank line of a tool's output or log.
QString ultima_linha_texto(const QString& texto);

// The tool of the installed Firebird ("gbak" gives /usr/bin/gbak); the name itself when the
// path holds none, so the failure to start names it.
QString caminho_ferramenta_firebird(const QString& nome);

// Runs `programa` with `argumentos` as a list (a path with blanks stays one argument) and waits
// at most `limite_ms`, letting the caller's windows paint meanwhile. FIREBIRD points at the
// program's private root (its engine opens a file the program already holds open) and the user
// and password travel in ISC_USER and ISC_PASSWORD, never on the command line, which any user
// of the machine can list.
ResultadoFerramenta executa_ferramenta_firebird(const QString& programa, const QStringList& argumentos,
                                                const std::string& usuario, const std::string& senha,
                                                int limite_ms);

// Told of every run before it starts (program and arguments): tests read what a tool received,
// or put a stand-in program in its place by answering another path.
inline std::function<QString(const QString& programa, const QStringList& argumentos)> observador_ferramenta;

}  // namespace zx::db
