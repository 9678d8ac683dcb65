#pragma once
// The data folder of an installation: on the first run the main, audit and cash-register
// databases at the base schema, the first company and its administrator; on every run the
// program's whole update, when a registered step is due. Nothing here asks anything.

#include <QString>
#include <QStringList>

#include <functional>

namespace zx {

class RegistroAtualizacao;

namespace instalacao {

struct OpcoesInstalacao {
    QString pasta;
    // zentorix.ini to point at the folder when it names no server folder yet; empty: none.
    QString arquivo_ini;
    // From a setting; when empty, ZX_ADMIN_PASSWORD; when that is empty too, a random one.
    QString senha_administrador;
    // Told when this run waits for another one preparing the same folder.
    std::function<void(const QString&)> aviso;
    // Called each time the preparation has moved on (a database made, a statement of the update
    // logged, a closing step done); a kill between two calls leaves a folder the next run
    // finishes.
    std::function<void()> progresso;
};

struct ResultadoInstalacao {
    QStringList bancos_criados;  // paths of the database files this call created
    QString senha_gerada;        // made up for the administrator, to be shown once
    QString log_atualizacao;     // the update log of this call; empty when no step was due
    bool ini_gravado = false;
};

QString caminho_banco_dados(const QString& pasta);
QString caminho_banco_historico(const QString& pasta);
QString caminho_banco_frente_caixa(const QString& pasta);

// Creates what is missing in the folder and runs the update with `registro`. Throws
// std::runtime_error or db::Error with the reason; a database whose creation failed is not
// left behind half made. One run at a time per folder: a second one waits for the first. A run
// with steps due takes the update lock and leaves, changing nothing, when another holds it.
ResultadoInstalacao prepara_pasta_dados(const OpcoesInstalacao& opcoes,
                                        const RegistroAtualizacao& registro);

}  // namespace instalacao
}  // namespace zx
