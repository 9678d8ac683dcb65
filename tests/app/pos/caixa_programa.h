#pragma once
// The session the till programs of the tests run in: the data module on the main and audit
// databases, the administrator of company 1 logged in, till "007" on its own database. The
// server folder is the caller's own, so no "work off-line" marker the test did not put there is
// found.

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"

#include <QString>

namespace zx::test {

inline void abre_caixa_programa(const db::ConnectionParams& dados,
                                const db::ConnectionParams& historico,
                                const db::ConnectionParams& caixa, const QString& pasta_servidor) {
    dm = new Tdm;
    dm->conecta(dados, historico, Tdm::Abertura::SobDemanda);
    diretorio_servidor = pasta_servidor;
    empresa_atual = 1;
    usuario_logado = 1;
    login_usuario = QStringLiteral(" ADMINISTRADOR");
    login_efetuado = true;
    inicia_sessao();
    numero_caixa = QStringLiteral("007");
    dm_frente_caixa = new Tdm_frente_caixa;
    dm_frente_caixa->Firebird.setParams(caixa);
    dm_frente_caixa->Firebird.connect();
}

}  // namespace zx::test
