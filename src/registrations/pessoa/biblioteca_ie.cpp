/*
 * Checks a state registration through a vendor library loaded at run time, falling back on the
 * built-in rules when the file or its routine cannot be had. The library is looked for again on
 * each call, so nothing is kept between checks.
 */
#include "registrations/pessoa/biblioteca_ie.h"

#include "common/ie/inscricao_estadual.h"
#include "common/uglobal.h"
#include "platform/os/biblioteca_fornecedor.h"

#include <QCoreApplication>
#include <QDir>

namespace zx::pessoa {

QString caminho_biblioteca_ie() {
    const QString pasta =
        diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath() : diretorio_programa;
    return QDir(QDir(pasta).absolutePath()).filePath(QStringLiteral("ConsisteIE.so"));
}

bool valida_inscricao_estadual_biblioteca(const QString& ie, const QString& uf) {
    using Consiste = int(const char*, const char*);
    os::BibliotecaFornecedor biblioteca;
    if (biblioteca.carrega(caminho_biblioteca_ie())) {
        if (auto* rotina = biblioteca.rotina_de<Consiste>("ConsisteInscricaoEstadual")) {
            const QByteArray i = ie.toLatin1();
            const QByteArray u = uf.trimmed().toLatin1();
            // The routine answers 0 for a valid number, which becomes true here.
            return rotina(i.constData(), u.constData()) == 0;
        }
    }
    return inscricao_estadual_valida(ie.toStdString(), uf.trimmed().toUpper().toStdString());
}

}  // namespace zx::pessoa
