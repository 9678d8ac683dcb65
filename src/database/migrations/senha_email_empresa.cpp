// CAD_EMPRESA.EMAIL_SENHA came as VARCHAR(30), room for the password in clear only. The settings
// now keep it sealed, which is longer: the column is widened where it is narrower, never narrowed
// (a database someone widened further keeps its size).

#include "database/migrations/senha_email_empresa.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

void alarga_senha_email_empresa(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString tabela = QStringLiteral("CAD_EMPRESA"), coluna = QStringLiteral("EMAIL_SENHA");
    const int atual = obtem_tamanho_campo(m.principal(), coluna, tabela);
    // 0: a database whose earlier step did not make the column.
    if (atual <= 0 || atual >= kTamanhoSenhaEmailEmpresa) {
        return;
    }
    m.altera_tipo_campo(coluna, tabela, QStringLiteral("VARCHAR"), QString::number(kTamanhoSenhaEmailEmpresa));
    m.confirma_alteracoes_pendentes();
}

void registra_passo_senha_email_empresa(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only on a narrow column.
    registro.registra_passo({2019, 9, 4, QStringLiteral("alarga_senha_email_empresa"), alarga_senha_email_empresa});
}

}  // namespace zx
