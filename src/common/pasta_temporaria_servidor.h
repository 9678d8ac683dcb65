#pragma once
// The server's temporary folder, where leaflets and documents to be mailed are written: the
// server folder up to its first "/dados" (the case of the folder kept), then "temp"; a server
// folder without "/dados" gives the relative "temp".

#include "common/uglobal.h"

#include <QString>

namespace zx {

inline QString pasta_temporaria_servidor() {
    const int i = diretorio_servidor.toLower().indexOf(QStringLiteral("/dados"));
    return (i < 0 ? QString() : diretorio_servidor.left(i + 1)) + QStringLiteral("temp");
}

}  // namespace zx
