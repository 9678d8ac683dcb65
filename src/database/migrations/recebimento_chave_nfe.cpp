// Every key scanned into a goods receipt is looked for in all the company's stored receipts:
// without an index on the company and the key each scan reads the company's every received NF-e.
// The receipts' NF-e table is made by a carrier step, after the lookup indexes' step: this one
// follows the carrier steps.

#include "database/migrations/recebimento_chave_nfe.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

void cria_indice_recebimento_chave_nfe(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString tabela = QStringLiteral("MOV_IT_RECEBIMENTO_MERCAD_NOTA");
    const QString indice = QStringLiteral("IDX_IT_REC_MERC_NOTA_CHAVE");
    if (!verifica_tabela_existe(m.principal(), tabela) ||
        verifica_indice_existe(m.principal(), tabela, indice)) {
        return;
    }
    m.adiciona_linha_comando(QStringLiteral("CREATE INDEX ") + indice + QStringLiteral(" ON ") +
                                 tabela + QStringLiteral(" (EMPRESA, IDENTIFICACAO_ARQUIVO_XML)"),
                             true);
    m.executa_comando_banco_principal();
}

void registra_passo_recebimento_chave_nfe(RegistroAtualizacao& registro) {
    // Behind the newest month's gate, after the carrier steps: it runs on every update and on a
    // new installation.
    registro.registra_passo_especifico({2019, 9, 2,
                                        QStringLiteral("cria_indice_recebimento_chave_nfe"),
                                        cria_indice_recebimento_chave_nfe});
}

}  // namespace zx
