/*
 * Guards the writing of files in the server's temporary folder: callers get the local path only if
 * it exists, and must stop on an empty text.
 */
#include "common/pasta_temporaria_servidor.h"

#include "common/mensagens.h"

#include <QDir>

namespace zx {

QString confere_pasta_temporaria_local() {
    const QString local = pasta_temporaria_local();
    if (local.isEmpty() || !QDir(local).exists()) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Localizar o Diretório Temporário "
                                       "no Servidor. Verifique...\r\rDiretório..:  ") +
                        pasta_temporaria_servidor());
        return {};
    }
    return local;
}

}  // namespace zx
