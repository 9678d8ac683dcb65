/*
 * Creates the table for cheque receipts from its definition in the base schema, so the column list
 * is kept in one place and not repeated here. The registration only hands the step to the updater,
 * which calls it later.
 */
#include "database/migrations/cheque_comprovante.h"

#include "common/metadados_banco.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void cria_cheque_comprovante(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString tabela = QStringLiteral("MOV_CHEQUE_RECEBIDO_COMPROVANTE");
    // An existing table ends the step here, so a repeated run neither fails on the create nor
    // touches stored rows.
    if (verifica_tabela_existe(m.principal(), tabela)) {
        return;
    }
    for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
        if (QString::fromStdString(t.nome) == tabela) {
            m.executa_comando_sql(QString::fromStdString(schema::ddlCriaTabela(t)));
        }
    }
    m.confirma_alteracoes_pendentes();
}

void registra_passo_cheque_comprovante(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while the table is missing.
    registro.registra_passo({2019, 9, 96, QStringLiteral("cria_cheque_comprovante"), cria_cheque_comprovante});
}

}  // namespace zx
