#include "database/migrations/veiculos_listas.h"

#include "common/metadados_banco.h"
#include "database/migrations/colunas_esquema_base.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {
namespace {

// A table the base schema has and the database lacks is made from the base schema.
void cria_tabela_esquema_base(MotorAtualizacao& m, const QString& tabela) {
    if (verifica_tabela_existe(m.principal(), tabela)) {
        return;
    }
    for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
        if (QString::fromStdString(t.nome) == tabela) {
            m.executa_comando_sql(QString::fromStdString(schema::ddlCriaTabela(t)));
            for (const std::string& indice : schema::ddlCriaIndices(t)) {
                m.executa_comando_sql(QString::fromStdString(indice));
            }
        }
    }
}

}  // namespace

void completa_veiculos_listas(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    for (const char* tabela : {"CAD_MODELO_VEICULO", "CAD_IT_VEICULO_PENDENCIA_VENDA"}) {
        cria_tabela_esquema_base(m, QString::fromLatin1(tabela));
    }
    for (const char* tabela : {"CAD_VEICULO", "CAD_IT_VEICULO_PENDENCIA_COMPRA", "CAD_IT_VEICULO_PENDENCIA_VENDA",
                               "CAD_MODELO_VEICULO"}) {
        adiciona_colunas_esquema_base(m, QString::fromLatin1(tabela));
    }
    m.confirma_alteracoes_pendentes();
}

void registra_passo_veiculos_listas(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while something is missing.
    registro.registra_passo({2019, 9, 93, QStringLiteral("completa_veiculos_listas"), completa_veiculos_listas});
}

}  // namespace zx
