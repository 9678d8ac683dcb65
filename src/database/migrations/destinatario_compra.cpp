#include "database/migrations/destinatario_compra.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

struct ColunaDestinatario {
    const char* coluna;
    int tamanho;
};

constexpr ColunaDestinatario kColunasDestinatario[] = {
    {"ENDERECO_DESTINATARIO", 50},
    {"NUMERO_ENDERECO_DESTINATARIO", 10},
    {"BAIRRO_DESTINATARIO", 50},
};

}  // namespace

void alarga_endereco_destinatario_compra(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString tabela = QStringLiteral("MOV_NOTA_FISCAL_COMPRA");
    for (const ColunaDestinatario& c : kColunasDestinatario) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // 0: a database whose earlier step did not make the column.
        const int atual = obtem_tamanho_campo(m.principal(), coluna, tabela);
        if (atual > 0 && atual < c.tamanho) {
            m.altera_tipo_campo(coluna, tabela, QStringLiteral("VARCHAR"), QString::number(c.tamanho));
        }
    }
    m.confirma_alteracoes_pendentes();
}

void registra_passo_destinatario_compra(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only on a narrow column.
    registro.registra_passo(
        {2019, 9, 80, QStringLiteral("alarga_endereco_destinatario_compra"), alarga_endereco_destinatario_compra});
}

}  // namespace zx
