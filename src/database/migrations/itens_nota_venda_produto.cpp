#include "database/migrations/itens_nota_venda_produto.h"

#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void completa_itens_nota_venda_produto(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    // Only this column: the table's other base columns include some a 2017-07 step dropped.
    m.adiciona_campo_tabela(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"),
                            QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), QStringLiteral("VARCHAR"),
                            QStringLiteral("80"), QString(), QString());
    m.confirma_alteracoes_pendentes();
}

void registra_passo_itens_nota_venda_produto(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while a column is
    // missing.
    registro.registra_passo({2019, 9, 102, QStringLiteral("completa_itens_nota_venda_produto"),
                             completa_itens_nota_venda_produto});
}

}  // namespace zx
