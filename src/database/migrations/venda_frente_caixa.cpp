#include "database/migrations/venda_frente_caixa.h"

#include "common/metadados_banco.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {
namespace venda_frente_caixa {
namespace {

const schema::Tabela* tabela_base(schema::Banco banco, const char* nome) {
    for (const schema::Tabela& t : schema::definicaoBanco(banco)) {
        if (t.nome == nome) {
            return &t;
        }
    }
    return nullptr;
}

// The engine's CREATE TABLE check looks at the main database: a table both databases have
// would never reach the till, so the till's statements go straight to its connection.
void executa_caixa(MotorAtualizacao& m, const std::string& ddl) {
    m.adiciona_linha_comando(QString::fromStdString(ddl), true);
    m.executa_comando_frente_caixa();
}

// The till table as the till's base schema gives it, or its missing columns (open: rows
// already there have no value for them).
void completa_tabela_caixa(MotorAtualizacao& m, const char* nome) {
    const schema::Tabela* t = tabela_base(schema::Banco::FrenteCaixa, nome);
    db::Connection* caixa = m.frente_caixa();
    if (!t || !caixa) {
        return;
    }
    const QString tabela = QString::fromLatin1(nome);
    if (!verifica_tabela_existe(*caixa, tabela)) {
        executa_caixa(m, schema::ddlCriaTabela(*t));
        for (const std::string& indice : schema::ddlCriaIndices(*t)) {
            executa_caixa(m, indice);
        }
        return;
    }
    for (const schema::Coluna& c : t->colunas) {
        if (!m.verifica_campo_existe(tabela, QString::fromStdString(c.nome), true)) {
            executa_caixa(m, "ALTER TABLE " + t->nome + " ADD " + c.nome + " " + c.tipo);
        }
    }
}

}  // namespace
}  // namespace venda_frente_caixa

void completa_venda_frente_caixa(MotorAtualizacao& m) {
    for (const char* tabela : {"MOV_CUPOM_FISCAL_ANDAMENTO", "CAD_PESSOA",
                               "CAD_IT_PESSOA_CARTAO_FIDELIDADE", "CAD_IT_CONDICAO_PAGAMENTO"}) {
        venda_frente_caixa::completa_tabela_caixa(m, tabela);
    }
}

void completa_transferencia_frente_caixa(MotorAtualizacao& m) {
    const QString tabela = QStringLiteral("MOV_TRANSFERENCIA_FRENTE_CAIXA");
    m.confirma_alteracoes_pendentes();
    if (verifica_tabela_existe(m.principal(), tabela)) {
        return;
    }
    const schema::Tabela* t =
        venda_frente_caixa::tabela_base(schema::Banco::Dados, "MOV_TRANSFERENCIA_FRENTE_CAIXA");
    if (t) {
        m.executa_comando_sql(QString::fromStdString(schema::ddlCriaTabela(*t)));
    }
    m.confirma_alteracoes_pendentes();
}

void registra_passos_venda_frente_caixa(RegistroAtualizacao& registro) {
    // Behind the newest months' gates: they run on every update and act only while something
    // is missing.
    registro.registra_passo_frente_caixa(
        {2019, 9, 2, QStringLiteral("completa_venda_frente_caixa"), completa_venda_frente_caixa});
    registro.registra_passo({2019, 9, 97, QStringLiteral("completa_transferencia_frente_caixa"),
                             completa_transferencia_frente_caixa});
}

}  // namespace zx
