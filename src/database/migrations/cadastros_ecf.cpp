#include "database/migrations/cadastros_ecf.h"

#include "common/geradores.h"
#include "common/metadados_banco.h"
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {
namespace cadastros_ecf {
namespace {

const schema::Tabela* tabela_base(const char* nome) {
    for (const schema::Tabela& t : schema::definicaoBanco(schema::Banco::Dados)) {
        if (t.nome == nome) {
            return &t;
        }
    }
    return nullptr;
}

struct Ligacao {
    const char* origem;
    const char* coluna;
    const char* destino;
};

// A brand still named by a model, or a model by a code, is kept by the database.
const Ligacao kLigacoes[] = {
    {"CAD_MODELO_IMPRESSORA_FISCAL", "MARCA_IMPRESSORA_FISCAL", "CAD_MARCA_IMPRESSORA_FISCAL"},
    {"CAD_IDENTIFICACAO_ECF", "MODELO_IMPRESSORA_FISCAL", "CAD_MODELO_IMPRESSORA_FISCAL"},
};

}  // namespace
}  // namespace cadastros_ecf

void completa_cadastros_ecf(MotorAtualizacao& m) {
    using namespace cadastros_ecf;
    m.confirma_alteracoes_pendentes();
    for (const char* nome :
         {"CAD_MARCA_IMPRESSORA_FISCAL", "CAD_MODELO_IMPRESSORA_FISCAL", "CAD_IDENTIFICACAO_ECF"}) {
        const schema::Tabela* t = tabela_base(nome);
        if (t && !verifica_tabela_existe(m.principal(), QString::fromLatin1(nome))) {
            m.executa_comando_sql(QString::fromStdString(schema::ddlCriaTabela(*t)));
        }
    }
    m.confirma_alteracoes_pendentes();
    for (const Ligacao& l : kLigacoes) {
        if (!obtem_chave_estrangeira_tabela(m.principal(), QString::fromLatin1(l.origem),
                                            QString::fromLatin1(l.destino))
                 .isEmpty()) {
            continue;
        }
        m.executa_comando_sql(
            QStringLiteral("ALTER TABLE %1 ADD FOREIGN KEY (%2) REFERENCES %3 (CADASTRO)")
                .arg(QLatin1String(l.origem), QLatin1String(l.coluna), QLatin1String(l.destino)));
        m.confirma_alteracoes_pendentes();
    }
    // The codes are typed: only the brands and the models are numbered.
    for (const char* gerador : {"CAD_MARCA_IMPRESSORA_FISCAL", "CAD_MODELO_IMPRESSORA_FISCAL"}) {
        if (!verifica_gerador_existe(m.principal(), QString::fromLatin1(gerador))) {
            cria_gerador(m.principal(), QString::fromLatin1(gerador));
        }
    }
    m.confirma_alteracoes_pendentes();
}

void registra_passo_cadastros_ecf(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while something is
    // missing.
    registro.registra_passo(
        {2019, 9, 98, QStringLiteral("completa_cadastros_ecf"), completa_cadastros_ecf});
}

}  // namespace zx
