#include "database/server_logic/instaladores_servicos.h"

#include "database/server_logic/catalogo.h"
#include "database/server_logic/textos_servicos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"

namespace zx {
namespace {

const logica::Catalogo& catalogo() {
    static const logica::Catalogo c{logica::objetos_ponto_venda(), logica::objetos_receber(),
                                    logica::objetos_ordem_servico_pre_venda()};
    return c;
}

bool instala(MotorAtualizacao& m, const char* nome) {
    return catalogo().instala(m, nome);
}

void situacao(MotorAtualizacao& m, const char* prefixo, int ultimo, const char* acao) {
    for (int i = 1; i <= ultimo; ++i) {
        m.altera_situacao_trigger(
            QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(i, 2, 10, QLatin1Char('0')),
            QLatin1String(acao));
    }
}

// The mirror of the service-order items references the item without a delete action, so no
// item (and no order, whose delete trigger removes its items) could ever be deleted again.
// The key is found by what it is, not by its generated name, and made to follow the item.
void ajusta_chave_espelho_ordem_servico(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    db::Statement st(m.principal(),
                     "SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                     "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                     "JOIN RDB$RELATION_CONSTRAINTS U "
                     "  ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                     "WHERE RC.RDB$RELATION_NAME = 'MOV_IT_ORDEM_SERVICO_ESPELHO' "
                     "AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
                     "AND U.RDB$RELATION_NAME = 'MOV_IT_ORDEM_SERVICO' "
                     "AND R.RDB$DELETE_RULE <> 'CASCADE'");
    st.execute();
    QStringList nomes;
    while (st.next()) {
        nomes << st.field(0).asString();
    }
    st.close();
    for (const QString& nome : nomes) {
        if (m.executa_comando_sql(QStringLiteral("ALTER TABLE MOV_IT_ORDEM_SERVICO_ESPELHO DROP "
                                                 "CONSTRAINT ") +
                                  nome)) {
            m.executa_comando_sql(QStringLiteral(
                "ALTER TABLE MOV_IT_ORDEM_SERVICO_ESPELHO ADD FOREIGN KEY (EMPRESA, NUMERO, SEQ) "
                "REFERENCES MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ) ON DELETE CASCADE"));
        }
    }
}

}  // namespace

bool cria_trigger_mov_ordem_servico_01(MotorAtualizacao& m) {
    return instala(m, "MOV_ORDEM_SERVICO_01");
}
bool cria_trigger_mov_ordem_servico_02(MotorAtualizacao& m) {
    return instala(m, "MOV_ORDEM_SERVICO_02");
}
bool cria_trigger_mov_it_ordem_servico_02(MotorAtualizacao& m) {
    ajusta_chave_espelho_ordem_servico(m);
    return instala(m, "MOV_IT_ORDEM_SERVICO_02");
}
bool cria_trigger_mov_it_ordem_servico_03(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_ORDEM_SERVICO_03");
}
bool cria_trigger_mov_registro_pre_venda_03(MotorAtualizacao& m) {
    return instala(m, "MOV_REGISTRO_PRE_VENDA_03");
}
bool cria_trigger_mov_it_registro_pre_venda_02(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_REGISTRO_PRE_VENDA_02");
}
bool cria_trigger_mov_it_registro_pre_venda_03(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_REGISTRO_PRE_VENDA_03");
}
bool cria_trigger_mov_it_registro_pre_venda_04(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_REGISTRO_PRE_VENDA_04");
}
bool cria_procedure_pro_mov_registro_pre_venda(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_REGISTRO_PRE_VENDA");
}
bool cria_procedure_pro_mov_contas_receber(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_CONTAS_RECEBER");
}
bool cria_trigger_mov_cupom_fiscal_03(MotorAtualizacao& m) {
    return instala(m, "MOV_CUPOM_FISCAL_03");
}
bool cria_trigger_mov_cupom_fiscal_cond_pagto_01(MotorAtualizacao& m) {
    return instala(m, "MOV_CUPOM_FISCAL_COND_PAGTO_01");
}
bool cria_trigger_mov_cupom_fiscal_cond_pagto_03(MotorAtualizacao& m) {
    return instala(m, "MOV_CUPOM_FISCAL_COND_PAGTO_03");
}
bool cria_trigger_mov_cupom_fiscal_reducao_z_03(MotorAtualizacao& m) {
    return instala(m, "MOV_CUPOM_FISCAL_REDUCAO_Z_03");
}
bool cria_trigger_mov_cupom_fiscal_reducao_z_04(MotorAtualizacao& m) {
    return instala(m, "MOV_CUPOM_FISCAL_REDUCAO_Z_04");
}
bool cria_trigger_mov_it_cupom_fiscal_01(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CUPOM_FISCAL_01");
}
bool cria_trigger_mov_it_cupom_fiscal_02(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_CUPOM_FISCAL_02");
}
bool cria_procedure_pro_mov_cupom_fiscal(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_CUPOM_FISCAL");
}
bool cria_procedure_pro_mov_it_cupom_fiscal(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_IT_CUPOM_FISCAL");
}

void ativa_triggers_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_ORDEM_SERVICO", 4, "Ativa");
}
void desativa_triggers_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_ORDEM_SERVICO", 4, "Desativa");
}
void ativa_triggers_item_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_IT_ORDEM_SERVICO", 3, "Ativa");
}
void desativa_triggers_item_ordem_servico(MotorAtualizacao& m) {
    situacao(m, "MOV_IT_ORDEM_SERVICO", 3, "Desativa");
}

void registra_instaladores_servicos(RegistroAtualizacao& registro) {
    // The item trigger's installer also mends the mirror's foreign key.
    catalogo().registra(registro, {{QStringLiteral("MOV_IT_ORDEM_SERVICO_02"),
                                    [](MotorAtualizacao& m) { cria_trigger_mov_it_ordem_servico_02(m); }}});
}

QStringList objetos_servicos() {
    return catalogo().nomes();
}

QString texto_objeto_servicos(const QString& nome) {
    return catalogo().texto(nome);
}

}  // namespace zx
