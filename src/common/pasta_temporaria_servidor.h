#pragma once
// The server's temporary folder, where leaflets and documents to be mailed are written: the
// server folder up to its first "/dados" or "\dados" in any case (the case of the folder kept),
// then "temp"; a server folder without it gives the relative "temp".

#include "common/conexao_banco.h"
#include "common/uglobal.h"

#include <QString>

namespace zx {

inline QString pasta_temporaria_servidor() {
    const QString minusculas = diretorio_servidor.toLower();
    int i = minusculas.indexOf(QStringLiteral("/dados"));
    const int invertida = minusculas.indexOf(QStringLiteral("\\dados"));
    if (i < 0 || (invertida >= 0 && invertida < i)) {
        i = invertida;
    }
    return (i < 0 ? QString() : diretorio_servidor.left(i + 1)) + QStringLiteral("temp");
}

// That folder as this machine reaches it, where files are written and attached: a share
// (\\HOST\share) through `diretorio_linux`; empty when it cannot be reached from here.
inline QString pasta_temporaria_local() {
    return pasta_servidor_local(pasta_temporaria_servidor());
}
// pasta_temporaria_local() when it exists; otherwise says so, naming the server's folder, and
// gives an empty text.
QString confere_pasta_temporaria_local();

}  // namespace zx
